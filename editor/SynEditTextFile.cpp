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

namespace {

// The file read whole into a block: a large file mapped where a lease can hold it, else read
// in slices side by side; a small one as a string.
std::unique_ptr<TSynTextBlock> ReadFileBlock(const AnsiString& fileName)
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
        return std::make_unique<TSynTextBlock>(ReadFileBytes(fileName));
    }
    int error = 0;
    try {
        if (auto map = TSynFileMap::Open(fd, static_cast<size_t>(st.st_size))) {
            ::close(fd);
            return std::make_unique<TSynTextBlock>(std::move(map));
        }
        error = ReadTextBlock(fd, static_cast<size_t>(st.st_size), block);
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
    LoadBlock(ReadFileBlock(fileName));
}

TDecodedText TSynEditStringList::LoadFromTextFile(const AnsiString& fileName)
{
    std::unique_ptr<TSynTextBlock> block = ReadFileBlock(fileName);
    const std::string_view bytes(block->Data, block->Size);
    if (DetectTextFileEncoding(bytes) == TTextFileEncoding::Ansi) {
        LoadBlock(std::move(block));
        return {};
    }
    TDecodedText decoded = DecodeTextFile(bytes);
    block.reset();
    LoadFromBytes(std::move(decoded.Text));
    decoded.Text.clear();  // the store holds the text now
    return decoded;
}

void TSynEditStringList::SaveToFile(const AnsiString& fileName) const
{
    // A link is followed and a folder that takes no new file written in place, as a direct
    // write would.
    WriteFileBytes(fileName, SaveToBytes());
}
