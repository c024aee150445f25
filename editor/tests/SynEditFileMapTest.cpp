// A large script is seen where the file cache holds it, under a read lease: whoever writes the
// file afterwards (another program or this one) waits until the editor holds a copy of its
// own, so the lines stay as they were loaded and the writer's bytes reach the file.
#include "editor/SynEditTextBuffer.h"
#include "platform/data/PodBuffer.h"
#include "platform/testing/TempFolder.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Double-byte text, tabs, a line of a few hundred kilobytes and a last line without a break,
// over a few megabytes: a file the store maps.
std::string LargeScript()
{
    const std::string big5 = Ansi("許功蓋中文");
    std::string bytes;
    for (int i = 0; bytes.size() < HugeBlockThreshold * 3; ++i)
        bytes += "INSERT INTO t VALUES (" + std::to_string(i) + ", '" + big5 + "');\t-- " + big5 + "\r\n";
    bytes += std::string(300000, 'x') + "\r\n";
    return bytes + "select 1 " + big5;
}

// Whether the program maps the file now (as the system lists its mappings).
bool Mapped(const std::string& file)
{
    char resolved[PATH_MAX];
    if (!::realpath(file.c_str(), resolved))
        return false;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.ends_with(std::string(" ") + resolved))
            return true;
    return false;
}

// Runs the writer as another program would: in a process of its own, waited for. A child of
// a program with threads calls only what is safe there.
void InAnotherProcess(const std::function<bool()>& writer)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(writer() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

bool WriteAll(int fd, const char* bytes, size_t size, off_t at)
{
    return fd >= 0 && ::pwrite(fd, bytes, size, at) == static_cast<ssize_t>(size) && ::close(fd) == 0;
}

}  // namespace

TEST(SynEditFileMap, WritersOfAMappedScriptWaitUntilItsLinesAreTheEditorsOwn)
{
    const std::string script = LargeScript();
    struct Case {
        const char* name;
        bool anotherProcess;
        std::function<bool(const std::string& file)> write;
        std::string after;  // the file's bytes after the writer
    };
    const std::string half = script.substr(0, script.size() / 2);
    const Case cases[] = {
        {"emptied and written anew", true,
         [](const std::string& f) { return WriteAll(::open(f.c_str(), O_WRONLY | O_TRUNC), "short", 5, 0); }, "short"},
        {"cut to half", true, [&](const std::string& f) { return ::truncate(f.c_str(), static_cast<off_t>(half.size())) == 0; },
         half},
        {"written over in place", true,
         [&](const std::string& f) {
             const int fd = ::open(f.c_str(), O_WRONLY);
             return fd >= 0 && ::pwrite(fd, "ZZ", 2, 0) == 2 &&
                    WriteAll(fd, "ZZ", 2, static_cast<off_t>(script.size() - 2));
         },
         "ZZ" + script.substr(2, script.size() - 4) + "ZZ"},
        {"emptied by this program", false,
         [](const std::string& f) { return WriteAll(::open(f.c_str(), O_WRONLY | O_TRUNC), "mine", 4, 0); }, "mine"},
    };
    TTempFolder dir;
    const std::string file = dir.File("mapped.sql");
    TSynEditStringList fromBytes;
    fromBytes.LoadFromBytes(std::string(script));
    const AnsiString loaded = fromBytes.Text();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(file, script);
        TSynEditStringList lines;
        lines.LoadFromFile(file);
        ASSERT_TRUE(Mapped(file)) << "a large script is mapped, not read";
        ASSERT_EQ(lines.Text(), loaded);
        if (c.anotherProcess)
            InAnotherProcess([&] { return c.write(file); });
        else
            ASSERT_TRUE(c.write(file));
        EXPECT_FALSE(Mapped(file)) << "the lines were copied before the writer went on";
        EXPECT_EQ(ReadFileBytes(file), c.after);
        EXPECT_EQ(lines.Count(), fromBytes.Count());
        EXPECT_TRUE(lines.Text() == loaded) << "a line changed with the file";
        EXPECT_EQ(lines.LongestLineLength(), fromBytes.LongestLineLength());
        // The lines stay editable, and saved and read back they are the loaded ones.
        lines.Put(0, "edited");
        lines.SaveToFile(file);
        TSynEditStringList again;
        again.LoadFromFile(file);
        EXPECT_EQ(again.Get(0), "edited");
        EXPECT_EQ(again.Get(again.Count() - 1), fromBytes.Get(fromBytes.Count() - 1));
    }
}

// A file someone holds open for writing could change under a mapping: it is read into the
// program's own memory, and what is written through that handle later changes no line.
TEST(SynEditFileMap, AScriptOpenForWritingIsReadNotMapped)
{
    const std::string script = LargeScript();
    TTempFolder dir;
    const std::string file = dir.File("written.sql");
    WriteFileBytes(file, script);
    const int writer = ::open(file.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    TSynEditStringList lines;
    lines.LoadFromFile(file);
    EXPECT_FALSE(Mapped(file));
    ASSERT_EQ(::ftruncate(writer, 0), 0);
    ::close(writer);
    TSynEditStringList fromBytes;
    fromBytes.LoadFromBytes(std::string(script));
    EXPECT_TRUE(lines.Text() == fromBytes.Text());
}

// Once the store lets the lines go (cleared, another file loaded, freed), the file is no
// longer held: a writer goes on at once, and the mapping is gone.
TEST(SynEditFileMap, TheLeaseGoesWithTheLines)
{
    TTempFolder dir;
    const std::string file = dir.File("held.sql");
    const std::string other = dir.File("other.sql");
    WriteFileBytes(other, "select 2");
    const std::function<void(TSynEditStringList&)> letGo[] = {
        [](TSynEditStringList& lines) { lines.Clear(); },
        [&](TSynEditStringList& lines) { lines.LoadFromFile(other); },
        [](TSynEditStringList& lines) { lines.DeleteLines(0, lines.Count()); },
    };
    for (size_t k = 0; k <= std::size(letGo); ++k) {
        SCOPED_TRACE(k);
        WriteFileBytes(file, LargeScript());
        {
            TSynEditStringList lines;
            lines.LoadFromFile(file);
            ASSERT_TRUE(Mapped(file));
            if (k < std::size(letGo)) {
                letGo[k](lines);
                EXPECT_FALSE(Mapped(file));
            }
        }
        EXPECT_FALSE(Mapped(file));
        InAnotherProcess([&] { return WriteAll(::open(file.c_str(), O_WRONLY | O_TRUNC), "new", 3, 0); });
        EXPECT_EQ(ReadFileBytes(file), "new");
    }
}

// A script whose folder takes no file beside it is saved over itself: that write, this
// program's own, also waits for the copy, and the file read back holds the lines.
TEST(SynEditFileMap, AMappedScriptSavedOverItselfKeepsItsLines)
{
    const std::string script = LargeScript();
    TTempFolder dir;
    // A name so long that no temporary name beside it fits the file system's limit.
    const std::string file = dir.File(std::string(250, 'n'));
    WriteFileBytes(file, script);
    TSynEditStringList lines;
    lines.LoadFromFile(file);
    ASSERT_TRUE(Mapped(file));
    TSynEditStringList fromBytes;
    fromBytes.LoadFromBytes(std::string(script));
    for (const char* edit : {"-- first", "-- second, longer than the first"}) {
        lines.Put(1, edit);
        fromBytes.Put(1, edit);
        lines.SaveToFile(file);
        EXPECT_FALSE(Mapped(file));
        EXPECT_TRUE(lines.Text() == fromBytes.Text());
        TSynEditStringList again;
        again.LoadFromFile(file);
        EXPECT_TRUE(again.Text() == fromBytes.Text());
    }
}
