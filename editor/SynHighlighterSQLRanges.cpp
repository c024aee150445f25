// The range at a line's end without cutting the line into tokens. Opening a large script
// and jumping to its end asks this of every line above the end: it steps over the text the
// way the token scanner does (words, numbers, strings, quoted names, comments, a double-byte
// character as one unit) but classifies nothing, so a line costs a pass over its bytes.
#include "editor/SynHighlighterSQL.h"

#include "platform/text/Cp950.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The token scanner's rules for where a line ends and what a lead byte is differ on NUL, CR
// and LF inside a line (which a line of the store never holds); such a line is left to it.
// Looked for sixteen bytes at a time: this pass is a good part of the whole.
bool NeedsTokenScan(const char* p, size_t n)
{
    size_t i = 0;
#ifdef __SSE2__
    const __m128i nul = _mm_setzero_si128(), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i found =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, nul), _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
        if (_mm_movemask_epi8(found))
            return true;
    }
#endif
    for (; i < n; ++i)
        if (p[i] == 0 || p[i] == '\r' || p[i] == '\n')
            return true;
    return false;
}

// Whether the byte at Q is the second byte of a double-byte character, reading characters
// from From (a character's start). A byte that cannot lead (up to 0x80 or past LeadLast)
// always ends a character, so the run of lead bytes just before Q starts at a character's
// start; Q is a second byte when that run is of odd length.
bool EndsDoubleByteChar(const char* p, int from, int q, unsigned char leadLast)
{
    int r = q;
    while (r > from && static_cast<unsigned char>(p[r - 1]) >= 0x81 && static_cast<unsigned char>(p[r - 1]) <= leadLast)
        --r;
    return (q - r) % 2 == 1;
}

// Bytes that start or end something in one context (up to six), and a way to find the next
// of them that starts a character: the bytes in between start and end nothing. Double-byte
// text needs no look of its own, as no second byte is taken for such a byte.
class TStops {
public:
    TStops(char b0, char b1, char b2, char b3, char b4, char b5) : c_{b0, b1, b2, b3, b4, b5}
    {
#ifdef __SSE2__
        for (int k = 0; k < 6; ++k)
            v_[k] = _mm_set1_epi8(c_[k]);
#endif
    }

    // The first such byte from I (a character's start) on that starts a character, or N.
    int Next(const char* p, int i, int n, unsigned char leadLast) const
    {
        for (;;) {
            const int q = Find(p, i, n);
            if (q >= n || !EndsDoubleByteChar(p, i, q, leadLast))
                return q;
            i = q + 1;
        }
    }

private:
    // The first such byte from I on, or N.
    int Find(const char* p, int i, int n) const
    {
#ifdef __SSE2__
        for (; i + 16 <= n; i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i hit = _mm_or_si128(
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, v_[0]), _mm_cmpeq_epi8(v, v_[1])),
                             _mm_or_si128(_mm_cmpeq_epi8(v, v_[2]), _mm_cmpeq_epi8(v, v_[3]))),
                _mm_or_si128(_mm_cmpeq_epi8(v, v_[4]), _mm_cmpeq_epi8(v, v_[5])));
            const int found = _mm_movemask_epi8(hit);
            if (found)
                return i + __builtin_ctz(static_cast<unsigned>(found));
        }
#endif
        for (; i < n; ++i) {
            const char c = p[i];
            if (c == c_[0] || c == c_[1] || c == c_[2] || c == c_[3] || c == c_[4] || c == c_[5])
                return i;
        }
        return n;
    }

    char c_[6];
#ifdef __SSE2__
    __m128i v_[6];
#endif
};

}  // namespace

bool TSynSQLSyn::LineEndRange(std::string_view line, TSynEditRange& range) const
{
    const char* const p = line.data();
    const int n = static_cast<int>(line.size());
    if (NeedsTokenScan(p, line.size()))
        return false;
    const auto at = [p, n](int i) -> unsigned char { return i < n ? static_cast<unsigned char>(p[i]) : 0; };
    // What IsLeadByte answers, without a call per byte.
    const unsigned char leadLast = SingleByteMode() ? 0 : 0xFE;
    const auto isLead = [leadLast](unsigned char c) { return c >= 0x81 && c <= leadLast; };
    // A lead byte with a byte after it is one character with it.
    const auto charLength = [&](int i) { return i + 1 < n && isLead(at(i)) ? 2 : 1; };
    const bool mySql = dialect_ == sqlMySQL;
    const bool sqlServer = dialect_ == sqlMSSQL7 || dialect_ == sqlMSSQL2K;

    TSQLRangeState state = static_cast<TSQLRangeState>(range);
    int i = 0;
    // The stops are made once for the whole program: a line is often shorter than their making.
    static const TStops commentStops('*', '*', '*', '*', '*', '*');
    static const TStops stringStops[2] = {{'\'', '\'', '\'', '\'', '\'', '\''}, {'\'', '\\', '\'', '\'', '\'', '\''}};
    const TStops& strings = stringStops[mySql ? 1 : 0];
    // Steps over a block comment's text from I; false when the line ends inside it.
    const auto closeComment = [&]() {
        while (i < n) {
            i = commentStops.Next(p, i, n, leadLast);
            if (i >= n)
                break;
            if (at(i + 1) == '/') {
                i += 2;
                return true;
            }
            ++i;
        }
        return false;
    };
    // Steps over a string's text from I; false when the line ends inside it.
    const auto closeString = [&]() {
        while (i < n) {
            i = strings.Next(p, i, n, leadLast);
            if (i >= n)
                break;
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
            else if (i + 1 < n && isLead(c))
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
    // No word, number or variable swallows what starts a string, a comment or a quoted name,
    // and a lead byte always takes the byte after it: only those bytes need a look. Two
    // comments are the exception, as words hold them: MySQL's "#", and Oracle's REM and
    // REMARK, looked for at each "r" followed by the rest of either. There the tokens from the
    // last such byte on are stepped one by one, and tell whether a comment starts.
    const bool oracle = dialect_ == sqlOracle;
    static const TStops tokenStopsOf[4] = {
        {'\'', '/', '-', '"', '"', '"'},  // the other dialects
        {'\'', '/', '-', '"', '[', '"'},  // SQL Server
        {'\'', '/', '-', '"', '`', '#'},  // MySQL
        {'\'', '/', '-', '"', 'r', 'R'},  // Oracle
    };
    const TStops& tokenStops = tokenStopsOf[sqlServer ? 1 : mySql ? 2 : oracle ? 3 : 0];
    // Whether the "r" at I and what follows spell REM or REMARK cut short after REM (the
    // comment words), the word ending there.
    const auto spellsRem = [&]() {
        static constexpr char kRemark[] = "remark";
        int end = i + 1;
        while (end < n && end - i < 6 && static_cast<char>(at(end) | 0x20) == kRemark[end - i])
            ++end;
        if (end - i < 3)
            return false;
        return end >= n || !(tables_->ident[at(end)] || (end + 1 < n && isLead(at(end))));
    };
    int tokensUntil = -1;
    while (i < n) {
        if (i >= tokensUntil) {
            const int from = i;  // a token's start
            for (;;) {
                i = tokenStops.Next(p, i, n, leadLast);
                if (i >= n || !oracle || (at(i) | 0x20) != 'r' || spellsRem())
                    break;
                ++i;
            }
            if (i >= n)
                break;
            if (oracle && (at(i) | 0x20) == 'r') {
                tokensUntil = i + 1;  // stepped one by one up to the word that may start here
                i = from;
            } else if (mySql && at(i) == '#' && i > from) {
                tokensUntil = i;
                i = from;
            }
        }
        const unsigned char c = at(i);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (i + 1 < n && isLead(c))) {
            const int start = i;
            const int length = skipWord();
            // REM and REMARK comment out the rest of the line.
            if (dialect_ == sqlOracle && length <= 6) {
                char word[8] = {};
                for (int k = 0; k < length; ++k)
                    word[k] = p[start + k];
                int read = 0;
                if (WordKind(word, read) == tkComment)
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
