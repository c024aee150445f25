// Loading a line store from a file and saving it to one.
#include "editor/SynEditTextBuffer.h"

#include "editor/SynEditTextBlock.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// The file read whole into a block, LineFeeds set to the LF bytes it holds: a large file in
// slices side by side, a small one as a string.
std::unique_ptr<TSynTextBlock> ReadFileBlock(const AnsiString& fileName, size_t& lineFeeds)
{
    const int fd = ::open(OsPath(fileName).c_str(), O_RDONLY | O_CLOEXEC);
    const auto fail = [&fileName](int error) {
        return EFOpenError("Cannot open file \"" + fileName + "\". " + Utf8ToAnsi(std::strerror(error)));
    };
    if (fd < 0)
        throw fail(errno);
    struct stat st {};
    const bool large = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) >= HugeBlockThreshold;
    std::unique_ptr<TSynTextBlock> block;
    if (!large) {
        ::close(fd);
        block = std::make_unique<TSynTextBlock>(ReadFileBytes(fileName));
        lineFeeds = CountLineFeeds(block->Data, block->Data + block->Size);
        return block;
    }
    int error = 0;
    try {
        error = ReadTextBlock(fd, static_cast<size_t>(st.st_size), block, lineFeeds);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    if (error)
        throw fail(error);
    return block;
}

}  // namespace

void TSynEditStringList::LoadFromFile(const AnsiString& fileName)
{
    size_t lineFeeds = 0;
    std::unique_ptr<TSynTextBlock> block = ReadFileBlock(fileName, lineFeeds);
    LoadBlock(std::move(block), lineFeeds);
}

TDecodedText TSynEditStringList::LoadFromTextFile(const AnsiString& fileName)
{
    size_t lineFeeds = 0;
    std::unique_ptr<TSynTextBlock> block = ReadFileBlock(fileName, lineFeeds);
    const std::string_view bytes(block->Data, block->Size);
    if (DetectTextFileEncoding(bytes) == TTextFileEncoding::Ansi) {
        LoadBlock(std::move(block), lineFeeds);
        return {};
    }
    TDecodedText decoded = DecodeTextFile(bytes);
    block.reset();
    LoadFromBytes(std::move(decoded.Text));
    decoded.Text.clear();  // the store holds the text now
    return decoded;
}

namespace {

// The file a chain of symbolic links ends at, so that saving through a link writes the
// linked file instead of replacing the link with a file of its own.
AnsiString LinkTarget(const AnsiString& fileName)
{
    namespace fs = std::filesystem;
    fs::path path(OsPath(fileName));
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(path, error); ++hops) {
        fs::path next = fs::read_symlink(path, error);
        if (error)
            break;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return Utf8ToAnsi(path.string());
}

// Truncates and writes the file where it stands: the way to save when its folder cannot
// take the temporary file of a whole replacement.
bool WriteInPlace(const AnsiString& fileName, std::string_view bytes)
{
    int fd = ::open(OsPath(fileName).c_str(), O_WRONLY | O_TRUNC | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    return ::close(fd) == 0 && ok;
}

}  // namespace

void TSynEditStringList::SaveToFile(const AnsiString& fileName) const
{
    const AnsiString target = LinkTarget(fileName);
    const AnsiString bytes = SaveToBytes();
    try {
        WriteFileBytes(target, bytes);
    } catch (const EFCreateError&) {
        if (!WriteInPlace(target, bytes))
            throw;
    }
}
