#include "platform/forms/FormFile.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <cctype>
#include <charconv>

namespace {

// Objects, lists and collections nest by recursion; real forms nest a dozen levels, and
// a limit far above that keeps a hostile file from exhausting the stack.
constexpr int kMaxNesting = 256;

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

    // Holds one level of nesting while an object, list or collection is read.
    class TNesting {
    public:
        explicit TNesting(TFormParser& parser) : parser_(parser)
        {
            if (++parser_.depth_ > kMaxNesting)
                parser_.Fail("Nesting deeper than " + IntToStr(kMaxNesting) + " levels");
        }
        ~TNesting() { --parser_.depth_; }
        TNesting(const TNesting&) = delete;
        TNesting& operator=(const TNesting&) = delete;

    private:
        TFormParser& parser_;
    };

    void Expect(char c)
    {
        SkipBlanks();
        if (pos_ >= s_.size() || s_[pos_] != c)
            Fail(AnsiString("'") + c + "' expected");
        ++pos_;
    }

    TFormObject ParseObject()
    {
        TNesting nesting(*this);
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
            while (pos_ < s_.size() && s_[pos_] != ']' && s_[pos_] != '\n')
                ++pos_;
            Expect(']');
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
                const bool hex = pos_ < s_.size() && s_[pos_] == '$';
                if (hex)
                    ++pos_;
                const size_t start = pos_;
                while (pos_ < s_.size() && (hex ? std::isxdigit(static_cast<unsigned char>(s_[pos_]))
                                                : std::isdigit(static_cast<unsigned char>(s_[pos_]))))
                    ++pos_;
                if (start == pos_)
                    Fail("Character code expected");
                unsigned code = 0;
                const std::from_chars_result read = std::from_chars(s_.data() + start, s_.data() + pos_, code, hex ? 16 : 10);
                if (read.ec != std::errc() || code > 0xFFFF)
                    Fail("Invalid character code " + AnsiString(s_.substr(start, pos_ - start)));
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
            TNesting nesting(*this);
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
            TNesting nesting(*this);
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
            std::string_view digits(number);
            const bool negative = digits[0] == '-';
            if (digits[0] == '-' || digits[0] == '+')
                digits.remove_prefix(1);
            const bool hex = !digits.empty() && digits[0] == '$';
            if (hex)
                digits.remove_prefix(1);
            // Hexadecimal is a bit pattern ($FFFFFFFFFFFFFFFF is -1); decimal must fit.
            uint64_t magnitude = 0;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, hex ? 16 : 10);
            if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
                (!hex && magnitude > uint64_t(INT64_MAX)))
                Fail("Invalid number " + number);
            v.Int = static_cast<int64_t>(negative ? 0 - magnitude : magnitude);
            return v;
        }
        v.ValueKind = TFormValue::Ident;
        v.Text = Ident();
        return v;
    }

    std::string_view s_;
    size_t pos_ = 0;
    int line_ = 1;
    int depth_ = 0;
};

}  // namespace

TFormObject ParseFormText(std::string_view utf8Text)
{
    if (utf8Text.size() >= 3 && utf8Text.substr(0, 3) == "\xEF\xBB\xBF")
        utf8Text.remove_prefix(3);
    return TFormParser(utf8Text).ParseRoot();
}
