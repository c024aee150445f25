#include "platform/odbc/SqlLexis.h"

#include "platform/text/Cp950.h"

namespace {

bool WordByte(unsigned char c)
{
    return c >= 0x80 || c == '_' || c == '$' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}
bool TagStart(unsigned char c) { return c >= 0x80 || c == '_' || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// The end of the "$tag$" that starts at At, or npos: a tag is empty or a word not
// beginning with a digit ("$1" is a parameter).
size_t DollarTagEnd(std::string_view text, size_t at)
{
    size_t i = at + 1;
    if (i < text.size() && TagStart(static_cast<unsigned char>(text[i])))
        while (i < text.size() && text[i] != '$' && WordByte(static_cast<unsigned char>(text[i])))
            i += CharLength(text, i);
    return i < text.size() && text[i] == '$' ? i + 1 : std::string_view::npos;
}

}  // namespace

// What opens at At in code: the state it leaves, and where the opening mark ends; At itself
// when nothing opens there.
size_t TSqlScan::OpenAt(std::string_view text, size_t at)
{
    const char c = text[at];
    const char next = at + 1 < text.size() ? text[at + 1] : '\n';  // what ends the text reads as a line break
    const bool wordBefore = at > 0 && WordByte(static_cast<unsigned char>(text[at - 1]));
    switch (c) {
    case '\'':
    case '"':
        state_ = TState::Quote;
        quote_ = c;
        escapes_ = lexis_.backslashEscapes ||
                   (c == '\'' && lexis_.escapeStrings && at > 0 && (text[at - 1] == 'E' || text[at - 1] == 'e') &&
                    !(at > 1 && WordByte(static_cast<unsigned char>(text[at - 2]))));
        return at + 1;
    case '`':
        state_ = TState::Quote;
        quote_ = c;
        escapes_ = false;
        return at + 1;
    case '[':
        if (!lexis_.bracketNames)
            return at;
        state_ = TState::Quote;
        quote_ = ']';
        escapes_ = false;
        return at + 1;
    case '/':
        if (next != '*')
            return at;
        state_ = TState::Block;
        depth_ = 1;
        return at + 2;
    case '-':
        if (next != '-' || (lexis_.dashCommentNeedsBlank && at + 2 < text.size() &&
                            static_cast<unsigned char>(text[at + 2]) > ' '))
            return at;
        state_ = TState::Line;
        return at + 2;
    case '#':
        if (!lexis_.hashComments)
            return at;
        state_ = TState::Line;
        return at + 1;
    case '$': {
        if (!lexis_.dollarQuotes || wordBefore)
            return at;
        const size_t end = DollarTagEnd(text, at);
        if (end == std::string_view::npos)
            return at;
        state_ = TState::Dollar;
        tag_.assign(text.substr(at, end - at));
        return end;
    }
    default: return at;
    }
}

size_t TSqlScan::ReadQuote(std::string_view text, size_t i)
{
    while (i < text.size()) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            i += CharLength(text, i);
            continue;
        }
        if (c == '\\' && escapes_) {
            // At the text's end it escapes the line break that follows.
            i = i + 1 >= text.size() ? text.size() : i + 1 + CharLength(text, i + 1);
            continue;
        }
        ++i;
        if (c == quote_) {
            if (i < text.size() && text[i] == quote_) {  // doubled: the quote itself
                ++i;
                continue;
            }
            state_ = TState::Code;
            return i;
        }
    }
    return i;
}

size_t TSqlScan::ReadBlock(std::string_view text, size_t i)
{
    while (i < text.size()) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '*' && next == '/') {
            i += 2;
            if (--depth_ == 0) {
                state_ = TState::Code;
                return i;
            }
        } else if (c == '/' && next == '*' && lexis_.nestedComments) {
            i += 2;
            ++depth_;
        } else {
            i += CharLength(text, i);
        }
    }
    return i;
}

size_t TSqlScan::ReadDollar(std::string_view text, size_t i)
{
    const size_t close = text.find(tag_, i);
    if (close == std::string_view::npos)
        return text.size();
    state_ = TState::Code;
    return close + tag_.size();
}

size_t TSqlScan::Next(std::string_view text, size_t at, TPiece& kind)
{
    pieceStart_ = at;
    size_t i = at;
    if (state_ == TState::Code) {
        i = OpenAt(text, at);
        if (i == at) {
            kind = TPiece::Code;
            return at + CharLength(text, at);
        }
    }
    switch (state_) {
    case TState::Quote: kind = TPiece::Quoted; return ReadQuote(text, i);
    case TState::Dollar: kind = TPiece::Quoted; return ReadDollar(text, i);
    case TState::Block: kind = TPiece::Comment; return ReadBlock(text, i);
    case TState::Line:
    case TState::Code: break;
    }
    // A line comment ends at the line's end, whether a line break or the end of Text.
    kind = TPiece::Comment;
    state_ = TState::Code;
    const size_t end = text.find_first_of("\r\n", i);
    return end == std::string_view::npos ? text.size() : end;
}

size_t TSqlScan::LastCodeChar(std::string_view text)
{
    size_t last = std::string_view::npos;
    TPiece kind;
    for (size_t i = 0; i < text.size();) {
        const size_t end = Next(text, i, kind);
        if (kind == TPiece::Code && static_cast<unsigned char>(text[i]) > ' ')
            last = i;
        i = end;
    }
    return last;
}

size_t LastCodeChar(std::string_view sql, const TSqlLexis& lexis)
{
    TSqlScan scan(lexis);
    return scan.LastCodeChar(sql);
}
