// A file replaced whole through an unfinished file beside it keeps what a direct write of the
// target did: links followed, a target the user may not write refused with its reason, a
// folder that takes no new file written in place, a long name kept, a leftover of a writer
// that died removed, and no file named that is not there. Permission cases run as the
// unprivileged user "nobody" in a child process, since root writes whatever the modes say.
#include "platform/testing/SmallDisk.h"
#include "platform/testing/TempFolder.h"
#include "platform/text/Cp950.h"
#include "platform/text/Exceptions.h"
#include "platform/text/FileBytes.h"
#include "platform/text/ReplacingFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

std::vector<std::string> Unfinished(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().string().ends_with(TReplacingFile::UnfinishedSuffix))
            found.push_back(entry.path().string());
    return found;
}

// Runs Check in a child process as nobody (when the test runs as root) and answers what it
// returned: 0 for what the check wanted, else a code of its own.
int AsUser(const std::function<int()>& check)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// The errno a whole-file write of Bytes to File meets, 0 when it succeeds.
int WriteError(const std::string& file, const std::string& bytes)
{
    TReplacingFile out;
    if (!out.Open(file))
        return out.Error();
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = out.Write(bytes.data() + done, bytes.size() - done);
        if (n < 0)
            return errno;
        done += size_t(n);
    }
    return out.Commit() ? 0 : out.Error();
}

// A folder of the test's user (nobody, when run as root), reachable by it.
class TUserFolder {
public:
    explicit TUserFolder(const TTempFolder& base, const std::string& name) : path_(base.File(name))
    {
        ::chmod(base.Path().c_str(), 0755);
        std::filesystem::create_directories(path_);
        Own(path_);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }
    // A file of the user's own with Bytes and Mode.
    std::string Make(const std::string& name, const std::string& bytes, mode_t mode) const
    {
        const std::string file = File(name);
        TTempFolder::Write(file, bytes);
        Own(file);
        ::chmod(file.c_str(), mode);
        return file;
    }
    static void Own(const std::string& path)
    {
        if (::geteuid() == 0) {
            EXPECT_EQ(::chown(path.c_str(), Nobody, Nobody), 0);
        }
    }

private:
    std::string path_;
};

TEST(ReplacingFile, WritesTheFileThatALinkNamesAndKeepsTheLink)
{
    TTempFolder dir;
    const std::string real = dir.File("real.txt");
    TTempFolder::Write(real, "old");
    ::chmod(real.c_str(), 0640);
    std::filesystem::create_directories(dir.File("sub"));
    struct Case {
        const char* what;
        std::string link, target;  // the link's own text
    } cases[] = {
        {"a relative link", dir.File("rel.txt"), "real.txt"},
        {"an absolute link", dir.File("abs.txt"), real},
        {"a link to a link, from another folder", dir.File("sub/chain.txt"), "../rel.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::symlink(c.target.c_str(), c.link.c_str()), 0);
        for (int round = 0; round < 2; ++round) {
            const std::string bytes = std::string(c.what) + " " + std::to_string(round);
            WriteFileBytes(c.link, bytes);
            struct stat st {};
            ASSERT_EQ(::lstat(c.link.c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
            ASSERT_EQ(::stat(real.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0640u);
            EXPECT_EQ(TTempFolder::Read(real), bytes);
        }
    }
    // A link to a file not there yet makes the file, as a direct write would.
    ASSERT_EQ(::symlink("later.txt", dir.File("dangling.txt").c_str()), 0);
    WriteFileBytes(dir.File("dangling.txt"), "made");
    EXPECT_EQ(TTempFolder::Read(dir.File("later.txt")), "made");
    // A loop of links is refused with its reason.
    ASSERT_EQ(::symlink("loop2", dir.File("loop1").c_str()), 0);
    ASSERT_EQ(::symlink("loop1", dir.File("loop2").c_str()), 0);
    EXPECT_EQ(WriteError(dir.File("loop1"), "x"), ELOOP);
    EXPECT_TRUE(Unfinished(dir.Path()).empty());
    EXPECT_TRUE(Unfinished(dir.File("sub")).empty());
}

TEST(ReplacingFile, AFileWithOtherNamesIsWrittenInPlaceUnderAllOfThem)
{
    TTempFolder dir;
    const std::string a = dir.File("a.txt"), b = dir.File("b.txt");
    TTempFolder::Write(a, "a much longer old content");
    ASSERT_EQ(::link(a.c_str(), b.c_str()), 0);
    WriteFileBytes(b, "new");
    EXPECT_EQ(TTempFolder::Read(a), "new");
    EXPECT_EQ(TTempFolder::Read(b), "new");
    EXPECT_TRUE(Unfinished(dir.Path()).empty());
}

// What the user may write and where, as a direct write would decide it.
TEST(ReplacingFile, PermissionsDecideAsForADirectWrite)
{
    TTempFolder base;
    TUserFolder own(base, "own");
    const std::string readOnly = own.Make("ro.txt", "read only", 0444);
    TUserFolder locked(base, "locked");
    const std::string writable = locked.Make("w.txt", "a longer old content", 0640);
    ::chmod(locked.Path().c_str(), 0555);

    // A read-only file in the user's own folder is refused, and stays as it was.
    EXPECT_EQ(AsUser([&] { return WriteError(readOnly, "new") == EACCES ? 0 : 1; }), 0);
    EXPECT_EQ(TTempFolder::Read(readOnly), "read only");
    EXPECT_EQ(TTempFolder::Mode(readOnly), 0444u);
    // A writable file in a folder that takes no new file is written where it stands.
    EXPECT_EQ(AsUser([&] { return WriteError(writable, "new") == 0 ? 0 : 1; }), 0);
    EXPECT_EQ(TTempFolder::Read(writable), "new");
    EXPECT_EQ(TTempFolder::Mode(writable), 0640u);
    // The same through WriteFileBytes, with its message; and a new file there is refused.
    EXPECT_EQ(AsUser([&] {
                  WriteFileBytes(writable, "again");
                  try {
                      WriteFileBytes(locked.File("new.txt"), "x");
                  } catch (const EFCreateError& e) {
                      return std::string(e.what()).ends_with(SystemReason(EACCES)) ? 0 : 2;
                  }
                  return 1;
              }),
              0);
    EXPECT_EQ(TTempFolder::Read(writable), "again");
    EXPECT_FALSE(std::filesystem::exists(locked.File("new.txt")));
    EXPECT_TRUE(Unfinished(own.Path()).empty());
    EXPECT_TRUE(Unfinished(locked.Path()).empty());
    ::chmod(locked.Path().c_str(), 0755);
}

// In place, a writer that knows its size has the room before the old contents go: a full
// disk refuses the write and leaves the old file whole.
TEST(ReplacingFile, InPlaceAFullDiskLeavesTheOldContentsWhole)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a small file system needs root to mount";
    TTempFolder base;
    ::chmod(base.Path().c_str(), 0755);
    testdb::TSmallDisk disk(base.File("disk"), "256k");
    ASSERT_TRUE(disk.Mounted());
    ::chmod(base.File("disk").c_str(), 0755);
    TUserFolder locked(base, "disk/locked");
    const std::string old(10000, 'o');
    const std::string file = locked.Make("w.txt", old, 0644);
    ASSERT_TRUE(disk.Fill(base.File("disk/filler")));
    ::chmod(locked.Path().c_str(), 0555);
    EXPECT_EQ(AsUser([&] {
                  try {
                      WriteFileBytes(file, std::string(100000, 'n'));
                  } catch (const EFCreateError& e) {
                      return std::string(e.what()).ends_with(SystemReason(ENOSPC)) ? 0 : 2;
                  }
                  return 1;
              }),
              0);
    EXPECT_EQ(TTempFolder::Read(file), old);
    // A smaller text fits where the old one was.
    EXPECT_EQ(AsUser([&] { return WriteError(file, "short") == 0 ? 0 : 1; }), 0);
    EXPECT_EQ(TTempFolder::Read(file), "short");
    ::chmod(locked.Path().c_str(), 0755);
}

TEST(ReplacingFile, ALongNameKeepsItsUnfinishedNameWithinTheLimit)
{
    TTempFolder dir;
    // 79 Chinese characters and ".txt": 241 bytes as the system names files (UTF-8).
    std::string name;
    for (int i = 0; i < 79; ++i)
        name += "\xE4\xB8\xAD";  // 中
    name += ".txt";
    ASSERT_EQ(name.size(), 241u);
    const AnsiString file = Utf8ToAnsi(dir.File(name));
    for (const char* bytes : {"first", "second"}) {
        WriteFileBytes(file, bytes);
        EXPECT_EQ(TTempFolder::Read(dir.File(name)), bytes);
    }
    // A leftover of that name is recognised as the target's.
    TReplacingFile open;
    ASSERT_TRUE(open.Open(file)) << SystemReason(open.Error());
    ASSERT_FALSE(open.UnfinishedName().empty());
    EXPECT_LE(std::filesystem::path(AnsiToUtf8(open.UnfinishedName())).filename().string().size(), 255u);
    open.Discard();
    EXPECT_TRUE(Unfinished(dir.Path()).empty());
}

// A writer killed midway leaves its unfinished file; the next write to the target removes
// it and says so. A writer still at work keeps its own.
TEST(ReplacingFile, TheNextWriteRemovesWhatAWriterThatDiedLeft)
{
    TTempFolder dir;
    const std::string target = dir.File("out.txt");
    TTempFolder::Write(target, "old");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        TReplacingFile dying;
        if (!dying.Open(target) || dying.Write("part", 4) != 4)
            ::_exit(1);
        (void)!::write(ready[1], "r", 1);
        for (;;)
            ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::vector<std::string> left = Unfinished(dir.Path());
    ASSERT_EQ(left.size(), 1u);

    TReplacingFile live;
    ASSERT_TRUE(live.Open(target));
    EXPECT_EQ(live.RemovedLeftovers(), std::vector<AnsiString>{Utf8ToAnsi(left[0])});
    EXPECT_FALSE(std::filesystem::exists(left[0]));
    // Another writer of the same target leaves the live one's file alone.
    TReplacingFile second;
    ASSERT_TRUE(second.Open(target));
    EXPECT_TRUE(second.RemovedLeftovers().empty());
    EXPECT_EQ(Unfinished(dir.Path()).size(), 2u);
    second.Discard();
    ASSERT_EQ(live.Write("new", 3), 3);
    ASSERT_TRUE(live.Commit());
    EXPECT_EQ(TTempFolder::Read(target), "new");
    EXPECT_TRUE(Unfinished(dir.Path()).empty());
}

// The folder removed under a writer: the commit fails, and no unfinished file is named,
// since it went with the folder.
TEST(ReplacingFile, AFolderRemovedMidwayNamesNoFile)
{
    TTempFolder dir;
    std::filesystem::create_directories(dir.File("gone"));
    TReplacingFile file;
    ASSERT_TRUE(file.Open(dir.File("gone/out.txt")));
    ASSERT_FALSE(file.UnfinishedName().empty());
    ASSERT_EQ(file.Write("rows", 4), 4);
    std::filesystem::remove_all(dir.File("gone"));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.Error(), ENOENT);
    EXPECT_TRUE(file.UnfinishedName().empty());
}

}  // namespace
