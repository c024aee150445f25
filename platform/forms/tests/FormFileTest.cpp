// The form-file parser on text that is not a form file: every fault is the parser's own
// error naming a line, however the text ends or however deep it nests.
#include "platform/forms/FormFile.h"

#include <gtest/gtest.h>

namespace {

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

}  // namespace

TEST(FormFile, MalformedTextGivesTheParseErrorWithItsLine)
{
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"object f: TForm [", "']' expected on line 1"},
        {"object f: TForm [3\n  Left = 1\nend\n", "']' expected on line 2"},
        {"object f: TForm\n  Items = (", "')' expected on line 2"},
        {"object f: TForm\n  Font.Style = [fsBold", "']' expected on line 2"},
        {"object f: TForm\n  Items = " + Repeat("(", 5000), "Nesting deeper than 256 levels on line 2"},
        {"object f: TForm\n  Panels = " + Repeat("<item P = ", 5000), "Nesting deeper than 256 levels on line 2"},
        {Repeat("object a: TPanel\n", 5000), "Nesting deeper than 256 levels on line 257"},
        {"object f: TForm\n  Caption = #99999999999\nend\n", "Invalid character code 99999999999 on line 2"},
        {"object f: TForm\n  Caption = #70000\nend\n", "Invalid character code 70000 on line 2"},
        {"object f: TForm\n  Caption = #$\nend\n", "Character code expected on line 2"},
        {"object f: TForm\n  Left = -\nend\n", "Invalid number - on line 2"},
        {"object f: TForm\n  Left = $\nend\n", "Invalid number $ on line 2"},
        {"object f: TForm\n  Left = 99999999999999999999\nend\n", "Invalid number 99999999999999999999 on line 2"},
        {"object f: TForm\n  Data = {0A0B", "'}' expected on line 2"},
    };
    for (const Case& c : cases) {
        try {
            ParseFormText(c.text);
            ADD_FAILURE() << "no error for " << c.text.substr(0, 60);
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.text.substr(0, 60);
        }
    }
}

TEST(FormFile, NestingWithinTheLimitAndWideNumbersRead)
{
    // Objects and lists share the limit.
    const TFormObject form = ParseFormText(Repeat("object a: TPanel\n", 128) + "  Tag = $FFFFFFFFFFFFFFFF\n" +
                                           "  Items = " + Repeat("(", 128) + "1" + Repeat(")", 128) + "\n" +
                                           Repeat("end\n", 128));
    const TFormObject* inner = &form;
    while (!inner->Children.empty())
        inner = &inner->Children[0];
    ASSERT_EQ(inner->Properties.size(), 2u);
    EXPECT_EQ(inner->Properties[0].Value.Int, -1);
    const TFormValue* item = &inner->Properties[1].Value;
    int depth = 0;
    for (; item->ValueKind == TFormValue::List; item = &item->Items.at(0))
        ++depth;
    EXPECT_EQ(depth, 128);
    EXPECT_EQ(item->Int, 1);
}
