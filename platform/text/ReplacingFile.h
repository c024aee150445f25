// A file that replaces its target whole or not at all: it is written under a name of its own
// beside the target ("<target>.XXXXXX.unfinished") and moved into the target's place only
// when its writer commits it. Until then the target stays as it was; a writer that dies
// leaves the unfinished file beside it, where its name says what it is.
#pragma once

#include "platform/text/System.h"

#include <string>
#include <string_view>

enum class TFileAccess { Default, OwnerOnly };

class TReplacingFile {
public:
    static constexpr std::string_view UnfinishedSuffix = ".unfinished";

    TReplacingFile() = default;
    ~TReplacingFile();  // discards a file still open
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    // Makes the unfinished file. A new target gets the access given; an existing one keeps
    // its own. False with Error() set when it cannot be made, or when the target is a folder.
    bool Open(std::string_view fileName, TFileAccess access = TFileAccess::Default);
    int Handle() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // The unfinished file's name (the system's text), empty when there is none on disk.
    const AnsiString& UnfinishedName() const { return unfinished_; }
    // Syncs and closes the file and moves it into the target's place. False with Error() set
    // when it cannot: the unfinished file then stays on disk under its name until Discard.
    bool Commit();
    // Closes and removes the unfinished file; the target stays as it was.
    void Discard();
    // The errno of the last failure.
    int Error() const { return error_; }

private:
    int fd_ = -1;
    std::string path_, temp_;  // the system's paths
    AnsiString unfinished_;
    int error_ = 0;
};

// The system's reason for an errno, in the system's text.
AnsiString SystemReason(int error);
