#include "editor/SynEditTextBuffer.h"
#include "editor/SynEditTextBlock.h"
#include "platform/data/PodBuffer.h"
#include "platform/testing/TempFolder.h"

#include "platform/text/Exceptions.h"
#include "platform/text/Cp950.h"
#include "platform/text/FileBytes.h"
#include "platform/text/TextFileEncoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> LinesOf(const TSynEditStringList& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.push_back(list.Get(i));
    return lines;
}

// Records the store's events in the order they fire.
class TEventLog : public TObject {
public:
    explicit TEventLog(TSynEditStringList& list)
    {
        list.OnChanging = TNotifyEvent(this, &TEventLog::Changing);
        list.OnChange = TNotifyEvent(this, &TEventLog::Change);
        list.OnLinesCleared = TNotifyEvent(this, &TEventLog::Cleared);
        list.OnLinesInserted = TSynLinesChangeEvent(this, &TEventLog::Inserted);
        list.OnLinesDeleted = TSynLinesChangeEvent(this, &TEventLog::Deleted);
        list.OnLinePut = TSynLinesChangeEvent(this, &TEventLog::Put);
    }
    std::vector<std::string> events;

private:
    void Changing(TObject*) { events.push_back("changing"); }
    void Change(TObject*) { events.push_back("change"); }
    void Cleared(TObject*) { events.push_back("cleared"); }
    void Inserted(TObject*, int i, int n) { events.push_back("inserted " + std::to_string(i) + "," + std::to_string(n)); }
    void Deleted(TObject*, int i, int n) { events.push_back("deleted " + std::to_string(i) + "," + std::to_string(n)); }
    void Put(TObject*, int i, int n) { events.push_back("put " + std::to_string(i) + "," + std::to_string(n)); }
};

}  // namespace

TEST(SynEditStringList, LoadsEveryLineEndFormatAndSavesTheSameBytes)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
        TSynLineEndFormat format;
        std::string saved;  // what saving the loaded lines writes
    };
    const Case cases[] = {
        {"a\r\nb", {"a", "b"}, lefCRLF, "a\r\nb"},
        {"a\n", {"a", ""}, lefLF, "a\n"},
        {"a\rb", {"a", "b"}, lefCR, "a\rb"},
        {"a\nb\rc", {"a", "b", "c"}, lefCRLF, "a\r\nb\r\nc"},
        {"a\n\rb", {"a", "", "b"}, lefCRLF, "a\r\n\r\nb"},
        {"x", {"x"}, lefCRLF, "x"},
        {"", {}, lefCRLF, ""},
        {"\r\n", {"", ""}, lefCRLF, "\r\n"},
        {"a\nb\n\nc\n", {"a", "b", "", "c", ""}, lefLF, "a\nb\n\nc\n"},
    };
    TTempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.bytes));
        std::istringstream in(c.bytes);
        TSynEditStringList list;
        list.LoadFromStream(in);
        EXPECT_EQ(LinesOf(list), c.lines);
        EXPECT_EQ(list.LineEndFormat, c.format);
        TSynEditStringList fromBytes;
        fromBytes.LoadFromBytes(AnsiString(c.bytes));
        EXPECT_EQ(LinesOf(fromBytes), c.lines);
        EXPECT_EQ(fromBytes.LineEndFormat, c.format);

        std::ostringstream out;
        list.SaveToStream(out);
        EXPECT_EQ(out.str(), c.saved);

        std::string file = dir.File("script.sql");
        list.SaveToFile(file);
        EXPECT_EQ(ReadFileBytes(file), c.saved);
        TSynEditStringList again;
        again.LoadFromFile(file);
        EXPECT_EQ(LinesOf(again), c.lines);
    }
}

// A file is read whole into one block that its lines point into: line breaks at any offset
// (once the ends of the pieces a file used to be read in) and lines of megabytes stay whole.
TEST(SynEditStringList, LoadingInPiecesKeepsLinesAcrossPieceEnds)
{
    constexpr size_t kPiece = 1 << 20;
    struct Case {
        std::string head;  // the first line
        std::string tail;  // what follows it
        std::vector<std::string> rest;
        TSynLineEndFormat format;
    };
    std::vector<Case> cases = {
        {std::string(kPiece * 5 / 2, 'q'), "\r\n", {""}, lefCRLF},  // a line over two piece ends
        {std::string(kPiece * 2, 'q'), "", {}, lefCRLF},              // no break at all
    };
    // The end of the first piece, of the second, and of the first whole mebibyte piece.
    for (size_t end : {size_t(4096), size_t(4096 + 16384), size_t(4096 + 16384 + 65536 + 262144) + kPiece}) {
        cases.push_back({std::string(end - 1, 'a'), "\r\nb", {"b"}, lefCRLF});  // CR ends the piece, LF opens the next
        cases.push_back({std::string(end, 'a'), "\r\nb", {"b"}, lefCRLF});      // the break opens the next piece
        cases.push_back({std::string(end - 1, 'a'), "\r", {""}, lefCR});         // a lone CR is the file's last byte
        cases.push_back({std::string(end - 1, 'a'), "\n\nb", {"", "b"}, lefLF});
    }
    TTempFolder dir;
    const std::string file = dir.File("big.sql");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.head.size() << " + " << ::testing::PrintToString(c.tail));
        WriteFileBytes(file, c.head + c.tail);
        TSynEditStringList list;
        list.LoadFromFile(file);
        std::vector<std::string> expected{c.head};
        expected.insert(expected.end(), c.rest.begin(), c.rest.end());
        EXPECT_EQ(LinesOf(list), expected);
        EXPECT_EQ(list.LineEndFormat, c.format);
    }
    TSynEditStringList list;
    EXPECT_THROW(list.LoadFromFile(dir.File("missing.sql")), EFOpenError);
}

// A large file is mapped, or read in slices side by side: a CR LF pair, a double-byte character or one
// long line cut by a slice's start, and every slice's line feeds counted, load as the same
// bytes do from memory (the lines sized at once: no room grown for a lone CR missed).
TEST(SynEditStringList, LargeFilesReadInSlicesLoadLikeTheSameBytes)
{
    const std::string big5 = Ansi("許功蓋中文");
    const size_t size = (size_t(8) << 20) * 3 + 1234;
    std::mt19937 random(5);
    std::string lines;
    while (lines.size() < size) {
        lines += std::string(random() % 120, 'x') + (random() % 3 ? big5 : "\t") + (random() % 9 ? "\r\n" : "\n");
    }
    lines.resize(size);
    std::string oneLine(size, 'y');
    oneLine.replace(size - 2, 2, "\r\n");
    TTempFolder dir;
    const std::string file = dir.File("sliced.sql");
    const std::vector<size_t> offsets = TextSliceOffsets(size);
    for (int variant = 0; variant < 3; ++variant) {
        std::string bytes = variant == 2 ? oneLine : lines;
        for (size_t k = 1; k < offsets.size() && variant < 2; ++k) {
            const size_t at = offsets[k];
            if (variant == 0)
                bytes.replace(at - 1, 2, "\r\n");  // the pair cut by the slice's start
            else
                bytes.replace(at - 1, 2, big5.substr(0, 2));  // a character cut by it
        }
        SCOPED_TRACE(::testing::Message() << "variant " << variant << ", " << offsets.size() << " slices");
        WriteFileBytes(file, bytes);
        TSynEditStringList fromBytes;
        fromBytes.LoadFromBytes(std::string(bytes));
        // Mapped, and read (a file open for writing is not mapped).
        for (const bool held : {false, true}) {
            SCOPED_TRACE(held ? "read" : "mapped");
            const int writer = held ? ::open(file.c_str(), O_WRONLY) : -1;
            TSynEditStringList fromFile;
            fromFile.LoadFromFile(file);
            if (writer >= 0)
                ::close(writer);
            ASSERT_EQ(fromFile.Count(), fromBytes.Count());
            EXPECT_TRUE(LinesOf(fromFile) == LinesOf(fromBytes));
            EXPECT_EQ(fromFile.LineEndFormat, fromBytes.LineEndFormat);
            EXPECT_EQ(fromFile.Capacity(), fromBytes.Capacity()) << "the line feeds of every slice counted";
            EXPECT_EQ(fromFile.LongestLineLength(), fromBytes.LongestLineLength());
        }
    }
}

// A script is read as what it was saved as, small or large (read in slices): the lines are
// those of the decoded text, the answer says the encoding and the characters the code page
// lacks, and the store saved and read again gives the same lines as code page 950.
TEST(SynEditStringList, TextFilesLoadAsTheirEncodingAtEverySize)
{
    const std::u16string line = u"select '\u8A31\u529F\u84CB', '\u00E9' from t; -- \u4E2D\u6587";
    const auto utf16 = [](const std::u16string& text, bool bigEndian, bool mark) {
        std::string out = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
        for (char16_t u : text) {
            const char hi = char(u >> 8), lo = char(u & 0xFF);
            out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
        }
        return out;
    };
    struct Case {
        const char* name;
        std::function<std::string(const std::u16string&)> encode;
        TTextFileEncoding encoding;
    };
    const std::vector<Case> cases = {
        {"950", [](const std::u16string& t) { return WideToAnsi(t); }, TTextFileEncoding::Ansi},
        {"UTF-8 marked", [](const std::u16string& t) { return "\xEF\xBB\xBF" + WideToUtf8(t); }, TTextFileEncoding::Utf8},
        {"UTF-8 bare", [](const std::u16string& t) { return WideToUtf8(t); }, TTextFileEncoding::Utf8},
        {"UTF-16LE marked", [&](const std::u16string& t) { return utf16(t, false, true); }, TTextFileEncoding::Utf16LE},
        {"UTF-16BE marked", [&](const std::u16string& t) { return utf16(t, true, true); }, TTextFileEncoding::Utf16BE},
        {"UTF-16LE bare", [&](const std::u16string& t) { return utf16(t, false, false); }, TTextFileEncoding::Utf16LE},
    };
    TTempFolder dir;
    const std::string file = dir.File("script.sql");
    for (const Case& c : cases)
        for (const size_t lines : {size_t(1), size_t(3), HugeBlockThreshold / line.size() * 3}) {
            SCOPED_TRACE(::testing::Message() << c.name << ", " << lines << " lines");
            std::u16string text;
            for (size_t i = 0; i < lines; ++i)
                text += line + u"\r\n";
            const std::string bytes = c.encode(text);
            WriteFileBytes(file, bytes);
            TSynEditStringList loaded;
            const TDecodedText answer = loaded.LoadFromTextFile(file);
            TDecodedText decoded = DecodeTextFile(std::string_view(bytes));
            EXPECT_EQ(answer.Encoding, c.encoding);
            EXPECT_EQ(answer.Unrepresentable, decoded.Unrepresentable);
            EXPECT_TRUE(answer.Text.empty());
            TSynEditStringList expected;
            expected.LoadFromBytes(std::move(decoded.Text));
            ASSERT_EQ(loaded.Count(), expected.Count());
            EXPECT_TRUE(LinesOf(loaded) == LinesOf(expected));
            EXPECT_EQ(loaded.LongestLineLength(), expected.LongestLineLength());
            loaded.SaveToFile(file);
            TSynEditStringList again;
            EXPECT_EQ(again.LoadFromTextFile(file).Encoding, TTextFileEncoding::Ansi);
            EXPECT_TRUE(LinesOf(again) == LinesOf(expected));
        }
}

// Lines loaded into the block and lines of their own, edited every way the store allows, read
// the same as a plain list given the same edits; and lines left after every loaded line is
// gone do not point into a freed block.
TEST(SynEditStringList, LoadedLinesEditLikeAPlainList)
{
    const std::string big5 = Ansi("許功蓋");
    const std::string text = "select 1\r\n" + big5 + "\r\n\r\n" + std::string(70000, 'w') + "\r\nend";
    for (int variant = 0; variant < 6; ++variant) {
        SCOPED_TRACE(variant);
        TSynEditStringList list;
        list.LoadFromBytes(AnsiString(text));
        std::vector<std::string> model{"select 1", big5, "", std::string(70000, 'w'), "end"};
        switch (variant) {
        case 0:
            list.Put(1, "changed");
            model[1] = "changed";
            break;
        case 1:
            list.Insert(2, big5 + "x");
            model.insert(model.begin() + 2, big5 + "x");
            break;
        case 2:
            list.DeleteLines(1, 3);
            model.erase(model.begin() + 1, model.begin() + 4);
            break;
        case 3:
            list.Exchange(0, 4);
            std::swap(model[0], model[4]);
            break;
        case 4: {
            list.InsertStrings(5, {"a", "", "b"});
            model.insert(model.end(), {"a", "", "b"});
            break;
        }
        default:
            // Every loaded line replaced or deleted: what is left owns its bytes.
            list.Put(0, "own");
            list.Insert(1, "also own");
            for (int i = 0; i < 4; ++i)
                list.Delete(2);
            model = {"own", "also own"};
            break;
        }
        EXPECT_EQ(LinesOf(list), model);
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list.Line(i), model[static_cast<size_t>(i)]);
        list.LoadFromBytes("next\nload");
        EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"next", "load"}));
    }
}

TEST(SynEditStringList, SaveToFileReplacesTheFileWholeOrRaises)
{
    TTempFolder dir;
    std::string file = dir.File("a.sql");
    WriteFileBytes(file, "a much longer old content\r\nline two");
    TSynEditStringList list;
    list.Add("new");
    list.SaveToFile(file);
    EXPECT_EQ(ReadFileBytes(file), "new");

    EXPECT_THROW(list.SaveToFile(dir.File("missing/b.sql")), EFCreateError);
}

TEST(SynEditStringList, SavingThroughALinkWritesTheLinkedFileAndKeepsItsMode)
{
    TTempFolder dir;
    const std::string file = dir.File("real.sql"), link = dir.File("link.sql"), link2 = dir.File("link2.sql");
    WriteFileBytes(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real.sql", link.c_str()), 0);
    ASSERT_EQ(::symlink(link.c_str(), link2.c_str()), 0);
    TSynEditStringList list;
    list.Add("new");
    list.SaveToFile(link2);
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    ASSERT_EQ(::lstat(link2.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFileBytes(file), "new");
}

TEST(SynEditStringList, SavesWhereNoTemporaryFileCanBeMade)
{
    // A name so long that no temporary name beside it fits the file system's limit.
    TTempFolder dir;
    const std::string file = dir.File(std::string(250, 'n'));
    std::ofstream(file, std::ios::binary) << "old content";
    ASSERT_EQ(ReadFileBytes(file), "old content");
    TSynEditStringList list;
    list.Add("new");
    list.Add("");
    list.SaveToFile(file);
    EXPECT_EQ(ReadFileBytes(file), "new\r\n");
}

TEST(SynEditStringList, TextJoinsWithoutAFinalLineBreak)
{
    TSynEditStringList list;
    EXPECT_EQ(list.Text(), "");
    list.Add("a");
    list.Add("b");
    EXPECT_EQ(list.Text(), "a\r\nb");
    list.SetText("x\ny\r\n");
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"x", "y"}));
}

TEST(SynEditStringList, ChangeEventsFireAroundTheLineEvent)
{
    TSynEditStringList list;
    TEventLog log(list);
    list.Add("a");
    list.Insert(0, "b");
    list.Put(1, "c");
    list.Delete(0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"changing", "inserted 0,1", "change", "changing", "inserted 0,1",
                                                    "change", "changing", "put 1,1", "change", "changing",
                                                    "deleted 0,1", "change"}));
    log.events.clear();
    list.BeginUpdate();
    list.Add("x");
    list.Add("y");
    list.EndUpdate();
    EXPECT_EQ(log.events, (std::vector<std::string>{"changing", "inserted 1,1", "inserted 2,1", "change"}));
    log.events.clear();
    list.Clear();
    EXPECT_EQ(log.events, (std::vector<std::string>{"changing", "cleared", "change"}));
    log.events.clear();
    list.Clear();
    EXPECT_TRUE(log.events.empty()) << "clearing an empty store fires nothing";
}

TEST(SynEditStringList, BatchOperationsFireOneLineEvent)
{
    TSynEditStringList list;
    TEventLog log(list);
    TStringList source;
    source.Add("a");
    source.Add("b");
    source.Add("c");
    list.AddStrings(source);
    list.InsertLines(1, 2);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"a", "", "", "b", "c"}));
    EXPECT_EQ(list.Capacity(), 16) << "capacity grows by the growth step, not to exactly what is needed";
    EXPECT_EQ(log.events, (std::vector<std::string>{"changing", "inserted 0,3", "change", "changing", "inserted 1,2",
                                                    "change"}));
    log.events.clear();
    list.DeleteLines(4, 5);  // reaches past the end: cut to one line, no update
    EXPECT_EQ(log.events, (std::vector<std::string>{"deleted 4,1"}));
    log.events.clear();
    list.DeleteLines(0, list.Count());
    EXPECT_EQ(log.events, (std::vector<std::string>{"changing", "change", "deleted 0,4"}));
    EXPECT_EQ(list.Count(), 0);
    list.InsertLines(0, 0);
    list.DeleteLines(0, 0);
    log.events.clear();
    list.InsertStrings(0, {"x", "y"});
    list.InsertStrings(2, {});
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"changing", "inserted 0,2", "change"}));
    EXPECT_THROW(list.InsertStrings(3, {"z"}), ESynEditStringList);
}

TEST(SynEditStringList, DeleteLinesWithAHugeCountCutsItToWhatRemains)
{
    TSynEditStringList list;
    TEventLog log(list);
    for (const char* s : {"a", "b", "c"})
        list.Add(s);
    log.events.clear();
    list.DeleteLines(1, std::numeric_limits<int>::max());
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"a"}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"deleted 1,2"}));
}

// Counts reallocations of the record block instead of timing: a run of one-line inserts
// must reallocate a logarithmic number of times, whichever operation adds the line.
TEST(SynEditStringList, OneLineInsertsReallocateLogarithmicallyOften)
{
    constexpr int kLines = 20000;
    const std::function<void(TSynEditStringList&)> adders[] = {
        [](TSynEditStringList& l) { l.Add("x"); },
        [](TSynEditStringList& l) { l.Insert(l.Count(), "x"); },
        [](TSynEditStringList& l) { l.InsertLines(l.Count(), 1); },
        [](TSynEditStringList& l) {
            TStringList one;
            one.Add("x");
            l.AddStrings(one);
        },
    };
    for (size_t k = 0; k < std::size(adders); ++k) {
        TSynEditStringList list;
        int reallocations = 0;
        for (int i = 0; i < kLines; ++i) {
            int before = list.Capacity();
            adders[k](list);
            reallocations += list.Capacity() != before;
        }
        EXPECT_EQ(list.Count(), kLines);
        EXPECT_LT(reallocations, 45) << "adder " << k;
    }
}

TEST(SynEditStringList, BadIndexesRaiseBeforeAnythingChangesAndReadsAnswerEmpty)
{
    TSynEditStringList list;
    list.Put(0, "first");  // Put at Count appends
    EXPECT_EQ(list.Count(), 1);
    try {
        list.Put(2, "x");
        FAIL();
    } catch (const ESynEditStringList& e) {
        EXPECT_STREQ(e.what(), "Invalid stringlist index 2");
    }
    EXPECT_THROW(list.Insert(2, "x"), ESynEditStringList);
    EXPECT_THROW(list.Delete(1), ESynEditStringList);
    EXPECT_THROW(list.DeleteLines(-1, 1), ESynEditStringList);
    EXPECT_THROW(list.InsertLines(3, 1), ESynEditStringList);
    EXPECT_THROW(list.Exchange(0, 1), ESynEditStringList);
    EXPECT_THROW(list.SetLineRange(1, 0), ESynEditStringList);
    EXPECT_THROW(list.PutObject(-1, nullptr), ESynEditStringList);
    EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"first"}));

    EXPECT_EQ(list.Get(5), "");
    EXPECT_EQ(list.GetObject(5), nullptr);
    EXPECT_EQ(list.LineRange(5), 0);
    EXPECT_EQ(list.ExpandedLine(-1), "");
    EXPECT_EQ(list.ExpandedLineLength(9), 0);

    try {
        list.SetCapacity(0);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "Stringlist capacity cannot be smaller than count");
    }
}

TEST(SynEditStringList, CapacityGrowsBySixteenThenByAQuarter)
{
    TSynEditStringList list;
    std::vector<int> capacities;
    for (int i = 0; i < 100; ++i) {
        list.Add("");
        if (capacities.empty() || capacities.back() != list.Capacity())
            capacities.push_back(list.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{16, 32, 48, 64, 80, 100}));
}

TEST(SynEditStringList, TabExpansionIsCachedPerLine)
{
    TSynEditStringList list;
    list.SetTabWidth(4);
    list.Add("a\tb");
    list.Add("plain");
    EXPECT_EQ(list.LineFlags(0), slfExpandedLengthUnknown);
    EXPECT_EQ(list.ExpandedLine(0), "a\t\t\tb");
    EXPECT_EQ(list.ExpandedLineLength(0), 5);
    EXPECT_EQ(list.LineFlags(0), slfHasTabs);
    EXPECT_EQ(list.ExpandedLineLength(1), 5);
    EXPECT_EQ(list.LineFlags(1), slfHasNoTabs);

    list.SetTabWidth(1);
    EXPECT_EQ(list.LineFlags(0), slfHasTabs | slfExpandedLengthUnknown);
    EXPECT_EQ(list.LineFlags(1), slfExpandedLengthUnknown);
    EXPECT_EQ(list.ExpandedLine(0), "a b");
    EXPECT_EQ(list.ExpandedLineLength(0), 3);

    list.SetTabWidth(8);
    list.InsertLines(1, 1);
    list.Put(1, "\tx");
    EXPECT_EQ(list.ExpandedLineLength(1), 9) << "a line put after a width change is measured afresh";
    list.Add("ab\tc");
    EXPECT_EQ(list.ExpandedLineLength(3), 9);
    EXPECT_EQ(list.ExpandedLine(3), "ab\t\t\t\t\t\tc");

    list.SetTabWidth(3);
    list.Put(1, "\tx");
    EXPECT_EQ(list.LineFlags(1), slfExpandedLengthUnknown);
    EXPECT_EQ(list.ExpandedLineLength(1), 4);
}

TEST(SynEditStringList, LongestLineIsCachedUntilLinesChange)
{
    TSynEditStringList list;
    list.Add("ab");
    list.Add("cd");
    list.Add("x");
    EXPECT_EQ(list.LongestLineLength(), 2);
    list.Exchange(0, 2);  // the cache follows the line
    EXPECT_EQ(list.LongestLineLength(), 2);
    list.Put(2, "longer");
    EXPECT_EQ(list.LongestLineLength(), 6);
    list.DeleteLines(2, 1);
    EXPECT_EQ(list.LongestLineLength(), 2);

    TSynEditStringList empties;
    empties.Add("");
    empties.Add("");
    EXPECT_EQ(empties.LongestLineLength(), 0);
    empties.Put(1, "abc");
    EXPECT_EQ(empties.LongestLineLength(), 3);
}

// The longest line is followed through every kind of change, long lines and tabs included,
// and always equals a fresh look at every line.
TEST(SynEditStringList, LongestLineFollowsRandomEditsWithoutALookAtEveryLine)
{
    std::mt19937 random(7);
    const auto text = [&random] {
        const int kinds[] = {0, 3, 40, 5000, 9000};  // 5000 and 9000 lie past the array of counts
        std::string s(static_cast<size_t>(kinds[random() % 5] + random() % 3), 'x');
        if (!s.empty() && random() % 4 == 0)
            s[random() % s.size()] = '\t';
        return s;
    };
    TSynEditStringList list;
    for (int i = 0; i < 20; ++i)
        list.Add(text());
    const auto longest = [&list] {
        int most = 0;
        for (int i = 0; i < list.Count(); ++i)
            most = std::max(most, list.ExpandedLineLength(i));
        return most;
    };
    for (int step = 0; step < 2000; ++step) {
        const int at = list.Count() > 0 ? static_cast<int>(random() % static_cast<unsigned>(list.Count())) : 0;
        switch (random() % 8) {
        case 0: list.Insert(at, text()); break;
        case 1: list.Add(text()); break;
        case 2: if (list.Count() > 0) list.Delete(at); break;
        case 3: list.DeleteLines(at, 1 + static_cast<int>(random() % 3)); break;
        case 4: list.InsertLines(at, 2); break;
        case 5: list.InsertText(at, "ab\r\n" + text() + "\r\n", 2, text()); break;
        case 6: if (step % 50 == 0) list.SetTabWidth(2 + static_cast<int>(random() % 7)); break;
        default: list.Put(at, text()); break;
        }
        ASSERT_EQ(list.LongestLineLength(), longest()) << "step " << step;
    }
}

// A load measures its lines as it splits them: tabs anywhere in a line (first, last, in
// runs), lines past the array of counts, double-byte text, every kind of line end and a
// final line break all give the lengths a look at every line gives, and edits after the
// load keep following them.
TEST(SynEditStringList, LoadingMeasuresEveryLineAsALookAtEachWould)
{
    const std::string big5 = Ansi("許功蓋中文");
    const std::string texts[] = {
        "\tlead", "trail\t", "a\t\t\tb", std::string(5000, 'w') + "\t", big5 + "\t" + big5, "", std::string(9000, 'x'),
        "\t", std::string(17, 'y') + "\t" + std::string(15, 'z'),
    };
    const char* ends[] = {"\r\n", "\n", "\r"};
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        std::string bytes;
        const int lines = static_cast<int>(random() % 12);
        for (int i = 0; i < lines; ++i)
            bytes += texts[random() % std::size(texts)] + ends[random() % 3];
        if (round % 2)
            bytes += texts[random() % std::size(texts)];
        TSynEditStringList list;
        list.SetTabWidth(2 + round % 7);
        list.LoadFromBytes(std::string(bytes));
        const auto longest = [&list] {
            int most = 0;
            for (int i = 0; i < list.Count(); ++i) {
                bool hasTabs = false;
                most = std::max(most, static_cast<int>(
                    SelectTabConversion(list.TabWidth())(list.Get(i), list.TabWidth(), hasTabs).size()));
            }
            return most;
        };
        ASSERT_EQ(list.LongestLineLength(), longest()) << ::testing::PrintToString(bytes);
        for (int i = 0; i < list.Count(); ++i)
            ASSERT_EQ(list.ExpandedLineLength(i), static_cast<int>(list.ExpandedLine(i).size())) << "line " << i;
        for (int step = 0; step < 6 && list.Count() > 0; ++step) {
            const int at = static_cast<int>(random() % static_cast<unsigned>(list.Count()));
            if (step % 2)
                list.Delete(at);
            else
                list.Put(at, texts[random() % std::size(texts)]);
            ASSERT_EQ(list.LongestLineLength(), longest()) << "edit " << step << " of " << ::testing::PrintToString(bytes);
        }
    }
}
