#include "platform/odbc/StreamedResults.h"

#include <algorithm>

void TStreamedResults::Reset()
{
    streaming_ = false;
    autoCommit_ = true;
    results_.clear();
}

void TStreamedResults::Opened(const void* owner)
{
    Closed(owner);
    if (!streaming_)
        return;
    if (std::optional<AnsiString> cursor = server_.CursorName(owner))
        results_.push_back({owner, *cursor});
}

void TStreamedResults::Closed(const void* owner)
{
    std::erase_if(results_, [&](const TResult& r) { return r.owner == owner; });
}

// The driver takes a failing statement back to its savepoint, except where the savepoint went
// in one query with a statement the server could not parse, and except after a prepared
// statement failed, where it ends the whole transaction. The driver declares its cursors WITH
// HOLD: committing the transaction that opened them keeps them open, and no later rollback
// reaches them; the server then reads the rest of each result into its own storage. Leaving
// a transaction of the user's own commits, per ODBC, on the way back at the latest.
void TStreamedResults::BeforeRun(const void* owner)
{
    Closed(owner);
    auto exposed = [&](const TResult& r) { return !r.held && !r.cut; };
    if (std::none_of(results_.begin(), results_.end(), exposed))
        return;
    // A result the driver read whole has no cursor to lose; the others are cursors.
    if (std::any_of(results_.begin(), results_.end(), [](const TResult& r) { return !r.seen; })) {
        if (std::optional<std::vector<AnsiString>> cursors = server_.OpenCursors()) {
            std::erase_if(results_, [&](const TResult& r) {
                return !r.seen && std::find(cursors->begin(), cursors->end(), r.cursor) == cursors->end();
            });
            for (TResult& r : results_)
                r.seen = true;
        }
        if (std::none_of(results_.begin(), results_.end(), exposed))
            return;
    }
    if (!autoCommit_ || !server_.Commit())
        return;
    for (TResult& r : results_)
        r.held = !r.cut;
}

void TStreamedResults::Failed(const void* owner)
{
    auto watched = [&](const TResult& r) { return r.owner != owner && r.seen && !r.held && !r.cut; };
    if (std::none_of(results_.begin(), results_.end(), watched))
        return;
    // A list that cannot be read leaves no watched cursor known to be there.
    std::optional<std::vector<AnsiString>> cursors = server_.OpenCursors();
    for (TResult& r : results_)
        if (watched(r) && (!cursors || std::find(cursors->begin(), cursors->end(), r.cursor) == cursors->end()))
            r.cut = true;
}

bool TStreamedResults::Cut(const void* owner) const
{
    return std::any_of(results_.begin(), results_.end(), [&](const TResult& r) { return r.owner == owner && r.cut; });
}
