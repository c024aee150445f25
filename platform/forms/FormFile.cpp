#include "platform/forms/FormFile.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <cctype>
#include <cstdlib>

namespace {

class TFormParser {
public:
    explicit TFormParser(std::string_view text) : s_(text) {}

    TFormObject ParseRoot()
    {
        TFormObject root = ParseObject();
        SkipBlanks();
        if (pos_ < s_.size())
            Fail("Text after the end of the form");
        return root;
    }

private:
    [[noreturn]] void Fail(const AnsiString& what) const
    {
        throw EParserError(what + " on line " + IntToStr(line_));
    }

    void SkipBlanks()
    {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            if (c == '\n')
                ++line_;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                ++pos_;
            else if (c == '/' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '/')
                while (pos_ < s_.size() && s_[pos_] != '\n')
                    ++pos_;
            else
                break;
        }
    }

    bool AtIdentStart() const
    {
        return pos_ < s_.size() && (std::isalpha(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_');
    }

    AnsiString Ident()
    {
        SkipBlanks();
        if (!AtIdentStart())
            Fail("Identifier expected");
        size_t start = pos_;
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_' || s_[pos_] == '.'))
            ++pos_;
        return AnsiString(s_.substr(start, pos_ - start));
    }

    AnsiString PeekWord()
    {
        SkipBlanks();
        size_t p = pos_;
        while (p < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p])) || s_[p] == '_'))
            ++p;
        return AnsiString(s_.substr(pos_, p - pos_));
    }

    void Expect(char c)
    {
        SkipBlanks();
        if (pos_ >= s_.size() || s_[pos_] != c)
            Fail(AnsiString("'") + c + "' expected");
        ++pos_;
    }

    TFormObject ParseObject()
    {
        TFormObject obj;
        AnsiString kind = Ident();
        if (SameText(kind, "inherited"))
            obj.Inherited = true;
        else if (!SameText(kind, "object") && !SameText(kind, "inline"))
            Fail("'object' expected");
        obj.Line = line_;
        obj.Name = Ident();
        SkipBlanks();
        if (pos_ < s_.size() && s_[pos_] == ':') {
            ++pos_;
            obj.ClassName = Ident();
        } else {
            // An object without a name: "object TClass".
            obj.ClassName = obj.Name;
            obj.Name.clear();
        }
        SkipBlanks();
        if (pos_ < s_.size() && s_[pos_] == '[') {  // an index written by newer versions
            while (pos_ < s_.size() && s_[pos_] != ']')
                ++pos_;
            ++pos_;
        }
        while (true) {
            const AnsiString word = PeekWord();
            if (SameText(word, "end")) {
                Ident();
                return obj;
            }
            if (SameText(word, "object") || SameText(word, "inherited") || SameText(word, "inline")) {
                obj.Children.push_back(ParseObject());
                continue;
            }
            if (pos_ >= s_.size())
                Fail("'end' expected");
            obj.Properties.push_back(ParseProperty());
        }
    }

    TFormProperty ParseProperty()
    {
        TFormProperty p;
        p.Line = line_;
        p.Name = Ident();
        Expect('=');
        p.Value = ParseValue();
        return p;
    }

    AnsiString StringPart()
    {
        std::string utf8;
        bool any = false;
        while (pos_ < s_.size() && (s_[pos_] == '\'' || s_[pos_] == '#')) {
            any = true;
            if (s_[pos_] == '#') {
                ++pos_;
                int code = 0;
                if (pos_ < s_.size() && s_[pos_] == '$') {
                    ++pos_;
                    size_t start = pos_;
                    while (pos_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[pos_])))
                        ++pos_;
                    code = static_cast<int>(std::strtol(AnsiString(s_.substr(start, pos_ - start)).c_str(), nullptr, 16));
                } else {
                    size_t start = pos_;
                    while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
                        ++pos_;
                    if (start == pos_)
                        Fail("Character code expected");
                    code = std::atoi(AnsiString(s_.substr(start, pos_ - start)).c_str());
                }
                // #nnn is a Unicode code point: made UTF-8 here and converted with the rest.
                char16_t ch = static_cast<char16_t>(code);
                utf8 += WideToUtf8(std::u16string_view(&ch, 1));
                continue;
            }
            ++pos_;
            while (true) {
                if (pos_ >= s_.size() || s_[pos_] == '\n')
                    Fail("Unterminated string");
                if (s_[pos_] == '\'') {
                    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '\'') {
                        utf8 += '\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                utf8 += s_[pos_++];
            }
        }
        if (!any)
            Fail("String expected");
        return Utf8ToAnsi(utf8);
    }

    TFormValue ParseValue()
    {
        SkipBlanks();
        if (pos_ >= s_.size())
            Fail("Value expected");
        TFormValue v;
        const char c = s_[pos_];
        if (c == '\'' || c == '#') {
            v.ValueKind = TFormValue::String;
            v.Text = StringPart();
            // Long strings continue after "+" on the next line.
            while (true) {
                size_t save = pos_;
                int saveLine = line_;
                SkipBlanks();
                if (pos_ < s_.size() && s_[pos_] == '+') {
                    ++pos_;
                    SkipBlanks();
                    v.Text += StringPart();
                    continue;
                }
                pos_ = save;
                line_ = saveLine;
                break;
            }
            return v;
        }
        if (c == '[') {
            ++pos_;
            v.ValueKind = TFormValue::Set;
            SkipBlanks();
            while (pos_ < s_.size() && s_[pos_] != ']') {
                v.Names.push_back(Ident());
                SkipBlanks();
                if (pos_ < s_.size() && s_[pos_] == ',')
                    ++pos_;
                SkipBlanks();
            }
            Expect(']');
            return v;
        }
        if (c == '(') {
            ++pos_;
            v.ValueKind = TFormValue::List;
            SkipBlanks();
            while (pos_ < s_.size() && s_[pos_] != ')') {
                v.Items.push_back(ParseValue());
                SkipBlanks();
            }
            Expect(')');
            return v;
        }
        if (c == '<') {
            ++pos_;
            v.ValueKind = TFormValue::Collection;
            while (true) {
                AnsiString word = PeekWord();
                if (word.empty()) {
                    Expect('>');
                    return v;
                }
                if (!SameText(Ident(), "item"))
                    Fail("'item' expected");
                std::vector<TFormProperty> item;
                while (!SameText(PeekWord(), "end"))
                    item.push_back(ParseProperty());
                Ident();
                v.CollectionItems.push_back(std::move(item));
            }
        }
        if (c == '{') {
            ++pos_;
            v.ValueKind = TFormValue::Binary;
            while (pos_ < s_.size() && s_[pos_] != '}') {
                if (s_[pos_] == '\n')
                    ++line_;
                if (std::isxdigit(static_cast<unsigned char>(s_[pos_])))
                    v.Text += s_[pos_];
                ++pos_;
            }
            Expect('}');
            return v;
        }
        if (c == '-' || c == '+' || c == '$' || std::isdigit(static_cast<unsigned char>(c))) {
            size_t start = pos_;
            ++pos_;
            while (pos_ < s_.size() && (std::isxdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.' ||
                                        ((s_[pos_] == '-' || s_[pos_] == '+') && (s_[pos_ - 1] == 'E' || s_[pos_ - 1] == 'e'))))
                ++pos_;
            AnsiString number(s_.substr(start, pos_ - start));
            if (number.find('.') != AnsiString::npos) {
                v.ValueKind = TFormValue::Float;
                if (!TryStrToFloat(number, v.Real))
                    Fail("Invalid number " + number);
                return v;
            }
            v.ValueKind = TFormValue::Integer;
            bool negative = number[0] == '-';
            std::string_view digits(number);
            if (digits[0] == '-' || digits[0] == '+')
                digits.remove_prefix(1);
            char* end = nullptr;
            const AnsiString d(digits);
            const bool hex = !d.empty() && d[0] == '$';
            long long value = std::strtoll(d.c_str() + (hex ? 1 : 0), &end, hex ? 16 : 10);
            if (*end)
                Fail("Invalid number " + number);
            v.Int = negative ? -value : value;
            return v;
        }
        v.ValueKind = TFormValue::Ident;
        v.Text = Ident();
        return v;
    }

    std::string_view s_;
    size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

TFormObject ParseFormText(std::string_view utf8Text)
{
    if (utf8Text.size() >= 3 && utf8Text.substr(0, 3) == "\xEF\xBB\xBF")
        utf8Text.remove_prefix(3);
    return TFormParser(utf8Text).ParseRoot();
}
