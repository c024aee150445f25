// A file that replaces its target whole or not at all: it is written under a name of its own
// beside the target ("<target>.XXXXXX.unfinished") and moved into the target's place only
// when its writer commits it. Until then the target stays as it was; a writer that dies
// leaves the unfinished file beside it, where its name says what it is, and the next write
// to the target removes it.
//
// What a direct write of the target did still holds: a symbolic link is followed and the
// file it names is written, the link stays; a target the user may not write is refused
// with the reason a direct write would meet; a target with other names (hard links), one
// that is no plain file, or one in a folder that takes no new file is written in place.
#pragma once

#include "platform/text/System.h"

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

enum class TFileAccess { Default, OwnerOnly };

class TReplacingFile {
public:
    static constexpr std::string_view UnfinishedSuffix = ".unfinished";

    TReplacingFile() = default;
    ~TReplacingFile();  // discards a file still open
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    // Makes the unfinished file, or opens the target to write in place. A new target gets
    // the access given; an existing one keeps its own. False with Error() set when neither
    // can be done.
    bool Open(std::string_view fileName, TFileAccess access = TFileAccess::Default);
    bool IsOpen() const { return fd_ >= 0; }
    // The target's own bytes are being written, with no unfinished file: its old contents
    // go with the first write (or with the commit, after Reserve).
    bool InPlace() const { return inPlace_; }
    // Room on the disk for Size bytes, taken before anything is written: in place, a disk
    // that lacks it refuses while the old contents are still whole. False with Error() set.
    bool Reserve(size_t size);
    // Writes after what was written; answers the bytes written, or -1 with errno set.
    ssize_t Write(const char* data, size_t size);
    // Cuts the file back to its first Size bytes (a write that stopped midway).
    void CutBack(int64_t size);
    // The unfinished file's name (the system's text), empty when there is none on disk.
    const AnsiString& UnfinishedName() const { return unfinished_; }
    // Unfinished files that writers which died left beside the target, removed by Open.
    const std::vector<AnsiString>& RemovedLeftovers() const { return leftovers_; }
    // Syncs and closes the file and moves it into the target's place. False with Error() set
    // when it cannot: the unfinished file then stays on disk under its name until Discard.
    bool Commit();
    // Closes and removes the unfinished file; the target stays as it was (in place, it
    // keeps what was written).
    void Discard();
    // The errno of the last failure.
    int Error() const { return error_; }

private:
    bool Fail(int error);
    void RemoveLeftovers(const std::string& folder, const std::string& head, const std::string& stem);
    int fd_ = -1;
    bool inPlace_ = false;
    bool reserved_ = false;  // in place: room taken, the old bytes are written over
    bool emptied_ = false;   // in place: the old contents went with the first write
    bool regular_ = true;    // a plain file, which can be cut, synced and replaced
    int64_t written_ = 0;
    std::string path_, temp_;  // the system's paths
    AnsiString unfinished_;
    std::vector<AnsiString> leftovers_;
    int error_ = 0;
};

// The system's reason for an errno, in the system's text.
AnsiString SystemReason(int error);
