// The export file's lines reach the disk while the export runs, not only when it ends.
#include "app/utExchange/LineFile.h"

#include "platform/testing/TempFolder.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(LineFile, LinesReachTheFileOnceTheLastWriteIsOldEnough)
{
    TTempFolder folder;
    const AnsiString name = folder.File("out.txt");
    TLineFile file;
    ASSERT_TRUE(file.Create(name));
    file.WriteLine("a");
    std::this_thread::sleep_for(std::chrono::milliseconds(TLineFile::FlushIntervalMs + 10));
    // A line that comes after a pause goes out with the ones before it, before the close.
    file.WriteLine(Ansi("第二行"));
    EXPECT_EQ(ReadFileBytes(name), "a\r\n" + Ansi("第二行") + "\r\n");
    EXPECT_EQ(file.LinesWritten(), 2);
    file.WriteLine("c");
    file.Close();
    EXPECT_EQ(ReadFileBytes(name), "a\r\n" + Ansi("第二行") + "\r\nc\r\n");
}
