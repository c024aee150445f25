// The range at a line's end without cutting the line into tokens. Opening a large script
// and jumping to its end asks this of every line above the end: it steps over the text the
// way the token scanner does (words, numbers, strings, quoted names, comments, a double-byte
// character as one unit) but classifies nothing, so a line costs a pass over its bytes.
#include "editor/SynHighlighterSQL.h"

#include "platform/text/Cp950.h"

namespace {

// The token scanner's rules for where a line ends and what a lead byte is differ on NUL, CR
// and LF inside a line (which a line of the store never holds); such a line is left to it.
inline bool NeedsTokenScan(unsigned char c) { return c == 0 || c == '\r' || c == '\n'; }

}  // namespace

bool TSynSQLSyn::LineEndRange(std::string_view line, TSynEditRange& range) const
{
    const char* const p = line.data();
    const int n = static_cast<int>(line.size());
    const auto at = [p, n](int i) -> unsigned char { return i < n ? static_cast<unsigned char>(p[i]) : 0; };
    // A lead byte with a byte after it is one character with it.
    const auto charLength = [&](int i) { return i + 1 < n && at(i) >= 0x81 && IsLeadByte(at(i)) ? 2 : 1; };
    const bool mySql = dialect_ == sqlMySQL;
    const bool sqlServer = dialect_ == sqlMSSQL7 || dialect_ == sqlMSSQL2K;
    for (int i = 0; i < n; ++i)
        if (NeedsTokenScan(at(i)))
            return false;

    TSQLRangeState state = static_cast<TSQLRangeState>(range);
    int i = 0;
    // Steps over a block comment's text from I; false when the line ends inside it.
    const auto closeComment = [&]() {
        while (i < n) {
            if (at(i) == '*' && at(i + 1) == '/') {
                i += 2;
                return true;
            }
            i += charLength(i);
        }
        return false;
    };
    // Steps over a string's text from I; false when the line ends inside it.
    const auto closeString = [&]() {
        while (i < n) {
            const unsigned char c = at(i);
            if (c == '\'') {
                ++i;
                return true;
            }
            if (mySql && c == '\\' && i + 1 < n)
                ++i;  // the escaped character stays inside the string
            i += charLength(i);
        }
        return false;
    };
    const auto skipWord = [&]() {
        const int start = i;
        for (;;) {
            const unsigned char c = at(i);
            if (i < n && tables_->ident[c])
                ++i;
            else if (i + 1 < n && c >= 0x81 && IsLeadByte(c))
                i += 2;
            else
                break;
        }
        return i - start;
    };

    if (state == rsComment || state == rsConditionalComment) {
        if (!closeComment()) {
            range = state;
            return true;
        }
    } else if (state == rsString) {
        if (!closeString()) {
            range = rsString;
            return true;
        }
    }
    while (i < n) {
        const unsigned char c = at(i);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0x81 && i + 1 < n && IsLeadByte(c))) {
            const int start = i;
            const int length = skipWord();
            // REM and REMARK comment out the rest of the line.
            if (dialect_ == sqlOracle && length <= 6) {
                char word[8] = {};
                for (int k = 0; k < length; ++k)
                    word[k] = p[start + k];
                if (IdentKind(word) == tkComment)
                    break;
            }
            continue;
        }
        if (c >= '0' && c <= '9') {
            ++i;
            while ((at(i) >= '0' && at(i) <= '9') || at(i) == '.' || at(i) == '-') {
                if ((at(i) == '.' && at(i + 1) == '.') || (at(i) == '-' && at(i + 1) == '-'))
                    break;
                ++i;
            }
            continue;
        }
        switch (c) {
        case '\'':
            ++i;
            if (!closeString()) {
                range = rsString;
                return true;
            }
            continue;
        case '/':
            if (at(i + 1) == '*') {
                const bool conditional = mySql && at(i + 2) == '!';
                i += 2;
                if (!closeComment()) {
                    range = conditional ? rsConditionalComment : rsComment;
                    return true;
                }
                continue;
            }
            break;
        case '-':
            if (at(i + 1) == '-')
                i = n;
            break;
        case '#':
            if (mySql)
                i = n;
            break;
        case '"':
        case '`':
        case '[':
            if (c == '"' || (c == '`' && mySql) || (c == '[' && sqlServer)) {
                const unsigned char closer = c == '[' ? ']' : c;
                ++i;
                while (i < n) {
                    if (at(i) == closer) {
                        if (at(i + 1) != closer) {
                            ++i;
                            break;
                        }
                        i += 2;
                        continue;
                    }
                    i += charLength(i);
                }
                continue;
            }
            break;
        case ':':
        case '@':
            // A variable: the word characters after its mark.
            if ((sqlServer && c == '@' && at(i + 1) == '@')) {
                skipWord();
                continue;
            }
            if ((c == '@' && (mySql || dialect_ == sqlOracle)) || (c == ':' && dialect_ != sqlOracle && dialect_ != sqlIngres))
                break;
            ++i;
            while (i < n && tables_->ident[at(i)])
                ++i;
            continue;
        default:
            break;
        }
        if (i < n)
            ++i;  // a symbol, a blank or a byte of no token of its own: nothing it starts spans bytes
    }
    range = rsNone;
    return true;
}
