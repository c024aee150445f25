// A large text's lines are made in parts side by side: whatever falls at a part's cut (a CR
// LF pair, a lone CR, a tab, a double-byte character, a line longer than a part), the lines,
// their line-end format and their lengths are those of the plain split, one line at a time.
#include "editor/SynEditTextBuffer.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The split as the store's reading describes it: bytes up to a CR or an LF make a line; a CR,
// then an LF, are stepped over; a text that ends with a break has an empty last line.
std::vector<std::string> PlainLines(const std::string& bytes, TSynLineEndFormat& format)
{
    std::vector<std::string> lines;
    bool cr = false, lf = false;
    size_t p = 0;
    while (p < bytes.size()) {
        const size_t end = std::min(bytes.find_first_of("\r\n", p), bytes.size());
        lines.push_back(bytes.substr(p, end - p));
        p = end;
        if (p < bytes.size() && bytes[p] == '\r')
            cr = true, ++p;
        if (p < bytes.size() && bytes[p] == '\n')
            lf = true, ++p;
    }
    if (!bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n'))
        lines.emplace_back();
    format = cr && !lf ? lefCR : lf && !cr ? lefLF : lefCRLF;
    return lines;
}

}  // namespace

TEST(SynEditTextLoad, LinesMadeInPartsAreThoseOfThePlainSplit)
{
    const std::string big5 = Ansi("許功蓋中文");
    const std::string breaks[] = {"\r\n", "\n", "\r", "\n\r", "\r\r\n"};
    std::mt19937 random(11);
    const auto text = [&](size_t size, bool lfOnly) {
        std::string bytes;
        while (bytes.size() < size)
            bytes += std::string(random() % 90, 'x') + (random() % 4 ? big5 : "\t") +
                     (lfOnly ? "\n" : breaks[random() % 5]);
        bytes.resize(size);
        return bytes;
    };
    struct Case {
        const char* name;
        size_t size;
        std::string cut;   // written over each place a part is cut near (the size's quarters and halves)
        std::string last;  // the text's last bytes
        bool lfOnly = false;
    };
    const size_t mb = size_t(1) << 20;
    const Case cases[] = {
        {"a CR LF pair across the cut", 9 * mb, "\r\n", "end"},
        {"a lone CR before the cut", 9 * mb, "a\rb", "\r"},
        {"an LF CR pair across the cut", 17 * mb, "\n\r", "\n"},
        {"a tab and a double-byte character across the cut", 17 * mb, "\t" + big5 + "\t", "\r\n"},
        {"LF alone", 17 * mb, "yy", "\n", true},
        {"a line longer than a part", 17 * mb, "", "z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = c.name == std::string("a line longer than a part") ? std::string(c.size, 'q') + "\r\n" + text(mb, false)
                                                                                : text(c.size, c.lfOnly);
        for (const size_t k : {1, 2, 3})
            for (const size_t parts : {2, 4}) {
                const size_t at = bytes.size() * k / parts;
                if (!c.cut.empty() && at + c.cut.size() < bytes.size())
                    bytes.replace(at - c.cut.size() / 2, c.cut.size(), c.cut);
            }
        bytes.replace(bytes.size() - c.last.size(), c.last.size(), c.last);
        TSynLineEndFormat format = lefCRLF;
        const std::vector<std::string> expected = PlainLines(bytes, format);

        TSynEditStringList loaded;
        loaded.SetTabWidth(4);
        loaded.LoadFromBytes(std::string(bytes));
        ASSERT_EQ(loaded.Count(), static_cast<int>(expected.size()));
        EXPECT_EQ(loaded.Capacity(), loaded.Count()) << "every line counted before any was made";
        int different = 0;
        for (int i = 0; i < loaded.Count(); ++i)
            different += loaded.Line(i) == expected[static_cast<size_t>(i)] ? 0 : 1;
        EXPECT_EQ(different, 0);
        EXPECT_EQ(loaded.LineEndFormat, format);

        // The parts' tallies of lengths, joined, answer as one made line by line does, also
        // once the longest lines go one after another.
        TSynEditStringList added;
        added.SetTabWidth(4);
        for (const std::string& line : expected)
            added.Add(line);
        for (int round = 0; round < 3; ++round) {
            ASSERT_EQ(loaded.LongestLineLength(), added.LongestLineLength());
            int longest = 0;
            while (loaded.ExpandedLineLength(longest) != loaded.LongestLineLength())
                ++longest;
            loaded.Delete(longest);
            added.Delete(longest);
        }
    }
}
