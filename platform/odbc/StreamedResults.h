// The results of one connection that are still coming through server cursors, and what a
// statement run beside them may cost them. PostgreSQL's driver, when it streams, reads a
// query through a cursor that lives in a transaction of the driver's even in autocommit
// mode; a statement that fails beside it may roll that transaction back and take the cursor
// with it. What the bookkeeping knows of each result changes only by what it is told (a
// result opened or closed, a statement about to run or failed, the commit mode) and by what
// the server answers its questions, so that its rules hold without a server to ask.
#pragma once

#include "platform/text/System.h"

#include <optional>
#include <vector>

// What the bookkeeping asks of the server. Results are told apart by their owner, the
// statement that reads them; the bookkeeping only compares owners.
class TCursorServer {
public:
    virtual ~TCursorServer() = default;
    // The name of the cursor that Owner's result comes through; nullopt when the driver
    // does not say.
    virtual std::optional<AnsiString> CursorName(const void* owner) = 0;
    // The names of the cursors open on the server; nullopt when they cannot be read.
    virtual std::optional<std::vector<AnsiString>> OpenCursors() = 0;
    // Commits the transaction that the open cursors live in, in autocommit mode; false
    // when it could not.
    virtual bool Commit() = 0;
};

class TStreamedResults {
public:
    struct TResult {
        const void* owner;
        AnsiString cursor;  // its name on the server
        bool seen = false;  // found on the server: a cursor, not a result the driver holds whole
        bool held = false;  // committed: no later rollback can close it
        bool cut = false;   // its cursor ended before the result was read to its end
    };

    explicit TStreamedResults(TCursorServer& server) : server_(server) {}

    // Whether results opened from now on come through cursors.
    bool Streaming() const { return streaming_; }
    void SetStreaming(bool on) { streaming_ = on; }
    // Where the user holds a transaction of his own, nothing is committed on his behalf.
    void SetAutoCommit(bool on) { autoCommit_ = on; }
    // The link closed: nothing streams, and no result is left.
    void Reset();

    // Owner's statement answered with columns; watched only while results stream.
    void Opened(const void* owner);
    // Owner's result ended, or the statement went: nothing of it is watched any more.
    void Closed(const void* owner);
    // Owner's statement is about to run: its own result ends, and the results of the others
    // leave the transaction that a failure of it could end.
    void BeforeRun(const void* owner);
    // Owner's statement failed: the results whose cursors went with it are cut.
    void Failed(const void* owner);
    // Whether Owner's result was cut: its next fetch must raise instead of reporting the
    // rows so far as the whole result.
    bool Cut(const void* owner) const;

    const std::vector<TResult>& Results() const { return results_; }

private:
    TCursorServer& server_;
    bool streaming_ = false;
    bool autoCommit_ = true;
    std::vector<TResult> results_;
};
