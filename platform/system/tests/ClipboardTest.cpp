#include "platform/system/Clipboard.h"

#include <gtest/gtest.h>

TEST(Clipboard, PrivateFormatsKeepTheirNumberForTheRun)
{
    TClipboardFormat block = RegisterClipboardFormat("SynEdit Control Block Type");
    EXPECT_GE(block, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("SynEdit Control Block Type"), block);
    EXPECT_NE(RegisterClipboardFormat("Another Format"), block);
    EXPECT_EQ(ClipboardFormatName(block), "SynEdit Control Block Type");
    EXPECT_EQ(ClipboardFormatName(CF_TEXT), "");
}

TEST(Clipboard, MemoryClipboardHoldsTheBlocksOfOneOpeningAndCanBeMadeToFail)
{
    TScopedMemoryClipboard memory;
    ASSERT_EQ(&Clipboard(), &memory);
    EXPECT_FALSE(memory.SetData(CF_TEXT, "x")) << "handing over needs the clipboard open";
    ASSERT_TRUE(memory.Open());
    EXPECT_FALSE(memory.Open()) << "one opening at a time";
    memory.Empty();
    EXPECT_TRUE(memory.SetData(CF_TEXT, std::string("ab\0", 3)));
    memory.Close();
    EXPECT_TRUE(memory.HasFormat(CF_TEXT));
    EXPECT_EQ(memory.GetData(CF_TEXT), std::string("ab\0", 3));

    memory.FailOpen = true;
    EXPECT_FALSE(memory.Open());
    memory.FailOpen = false;
    memory.FailFormat = CF_TEXT;
    ASSERT_TRUE(memory.Open());
    EXPECT_FALSE(memory.SetData(CF_TEXT, "y"));
    memory.Close();
    memory.FailRead = true;
    EXPECT_EQ(memory.GetData(CF_TEXT), std::nullopt);
}
