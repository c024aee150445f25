// The export file's lines reach the disk while the export runs, not only when it ends, in a
// file beside the target that takes the target's place only when it is committed.
#include "app/utExchange/LineFile.h"

#include "platform/testing/TempFolder.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

TEST(LineFile, LinesReachTheFileOnceTheLastWriteIsOldEnough)
{
    TTempFolder folder;
    const AnsiString name = folder.File("out.txt");
    TTempFolder::Write(name, "old\r\n");
    TLineFile file;
    ASSERT_TRUE(file.Create(name));
    const AnsiString unfinished = file.UnfinishedName();
    EXPECT_TRUE(unfinished.starts_with(name + ".") && unfinished.ends_with(".unfinished")) << unfinished;
    file.WriteLine("a");
    std::this_thread::sleep_for(std::chrono::milliseconds(TLineFile::FlushIntervalMs + 10));
    // A line that comes after a pause goes out with the ones before it, before the commit.
    file.WriteLine(Ansi("第二行"));
    EXPECT_EQ(ReadFileBytes(unfinished), "a\r\n" + Ansi("第二行") + "\r\n");
    EXPECT_EQ(file.LinesWritten(), 2);
    EXPECT_EQ(file.LastLine(), Ansi("第二行"));
    EXPECT_EQ(ReadFileBytes(name), "old\r\n");
    file.WriteLine("c");
    file.Commit();
    EXPECT_EQ(ReadFileBytes(name), "a\r\n" + Ansi("第二行") + "\r\nc\r\n");
    EXPECT_FALSE(FileExists(unfinished));
    EXPECT_EQ(file.LastLine(), "c");
}

TEST(LineFile, ADiscardedFileLeavesTheTargetAsItWas)
{
    TTempFolder folder;
    const AnsiString name = folder.File("out.txt");
    TTempFolder::Write(name, "old\r\n");
    {
        TLineFile file;
        ASSERT_TRUE(file.Create(name));
        file.WriteLine("new");
        file.Flush();
        file.Discard();
        EXPECT_EQ(file.UnfinishedName(), "");
    }
    {
        TLineFile file;  // neither committed nor discarded
        ASSERT_TRUE(file.Create(name));
        file.WriteLine("new");
    }
    EXPECT_EQ(ReadFileBytes(name), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// The last line kept for the log is cut to LastLineBytes, never inside a double-byte character.
TEST(LineFile, TheLastLineIsCutOnAWholeCharacter)
{
    TTempFolder folder;
    TLineFile file;
    ASSERT_TRUE(file.Create(folder.File("out.txt")));
    const AnsiString wide = Ansi("字");
    AnsiString line = "x";  // one byte ahead, so a character straddles the cut
    while (line.size() < TLineFile::LastLineBytes + 10)
        line += wide;
    file.WriteLine("first");
    file.WriteLine(line);
    file.Flush();
    EXPECT_EQ(file.LastLine().size(), TLineFile::LastLineBytes - 1);
    EXPECT_EQ(file.LastLine(), line.substr(0, TLineFile::LastLineBytes - 1));
    file.WriteLine("");
    file.Flush();
    EXPECT_EQ(file.LastLine(), "");
    file.Discard();
}
