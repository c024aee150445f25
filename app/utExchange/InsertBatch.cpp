#include "app/utExchange/InsertBatch.h"

#include "platform/text/AnsiStrings.h"

#include <array>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Characters outside literals that could change how a text reads once joined.
bool Unsafe(std::string_view s, size_t i)
{
    char c = s[i];
    if (c == ';' || c == '"' || c == '`' || c == '\\')
        return true;
    return i + 1 < s.size() && ((c == '-' && s[i + 1] == '-') || (c == '/' && s[i + 1] == '*'));
}

// The bytes RowEnd decides on (those Unsafe looks at among them); it passes over the others.
constexpr std::array<bool, 256> RowEndStops = [] {
    std::array<bool, 256> stops{};
    for (char c : std::string_view("'();\"`\\-/"))
        stops[static_cast<unsigned char>(c)] = true;
    return stops;
}();

// Where the row's parenthesized list that starts at S[0] closes, or npos when it does not
// close safely. Literals are '...' with '' inside; a backslash before a quote is refused, as
// some databases read it as an escaped quote.
size_t RowEnd(std::string_view s)
{
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (!RowEndStops[static_cast<unsigned char>(c)])
            continue;
        if (c == '\'') {
            // To the quote that closes the literal. The byte before each quote inside is the
            // literal's own, or the quote that opens it or doubles this one.
            for (;;) {
                i = s.find('\'', i + 1);
                if (i == std::string_view::npos || s[i - 1] == '\\')
                    return std::string_view::npos;
                if (i + 1 < s.size() && s[i + 1] == '\'') {
                    ++i;
                    continue;
                }
                break;
            }
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth == 0)
                return i;
        } else if (Unsafe(s, i)) {
            return std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

// Where the row of a single-row INSERT opens: the "(" after the first word "values", with
// nothing before it that could end the statement or hide a word; npos when there is none.
size_t RowOpen(std::string_view statement)
{
    size_t start = 0;
    while (start < statement.size() && IsBlank(statement[start]))
        ++start;
    if (!SameText(statement.substr(start, 6), "insert") ||
        (start + 6 < statement.size() && IsWordChar(statement[start + 6])))
        return std::string_view::npos;
    // The first word "values": the head before it holds names only, nothing quoted.
    size_t at = start + 6;
    for (;; ++at) {
        if (at + 6 > statement.size() || statement[at] == '\'' || Unsafe(statement, at))
            return std::string_view::npos;
        if ((statement[at] | 0x20) != 'v' || IsWordChar(statement[at - 1]) ||
            !SameText(statement.substr(at, 6), "values") ||
            (at + 6 < statement.size() && IsWordChar(statement[at + 6])))
            continue;
        break;
    }
    size_t open = at + 6;
    while (open < statement.size() && IsBlank(statement[open]))
        ++open;
    return open < statement.size() && statement[open] == '(' ? open : std::string_view::npos;
}

// The split at Open, where the row opens: False when the row does not end the statement.
bool SplitAt(std::string_view statement, size_t open, TInsertShape& shape)
{
    std::string_view row = statement.substr(open);
    size_t close = RowEnd(row);
    if (close == std::string_view::npos)
        return false;
    for (size_t i = close + 1; i < row.size(); ++i)
        if (!IsBlank(row[i]))
            return false;
    shape.head = statement.substr(0, open);
    shape.row = row;
    return true;
}

}  // namespace

bool SplitSingleRowInsert(std::string_view statement, TInsertShape& shape)
{
    size_t open = RowOpen(statement);
    return open != std::string_view::npos && SplitAt(statement, open, shape);
}

bool TInsertSplitter::Split(std::string_view statement, TInsertShape& shape)
{
    // RowOpen reads nothing past the row's "(": a statement that starts with the last head
    // found and goes on with "(" has its row there too.
    if (head_.empty() || statement.size() <= head_.size() || !statement.starts_with(head_) ||
        statement[head_.size()] != '(') {
        size_t open = RowOpen(statement);
        if (open == std::string_view::npos)
            return false;
        head_.assign(statement.substr(0, open));
    }
    return SplitAt(statement, head_.size(), shape);
}

std::string_view InsertTable(std::string_view head)
{
    size_t at = 0;
    auto skipBlanks = [&] {
        while (at < head.size() && IsBlank(head[at]))
            ++at;
    };
    auto word = [&](std::string_view w) {
        skipBlanks();
        if (!SameText(head.substr(at, w.size()), w) || (at + w.size() < head.size() && IsWordChar(head[at + w.size()])))
            return false;
        at += w.size();
        return true;
    };
    if (!word("insert") || !word("into"))
        return {};
    skipBlanks();
    size_t start = at;
    while (at < head.size() && (IsWordChar(head[at]) || head[at] == '.'))
        ++at;
    return head.substr(start, at - start);
}

bool TInsertBatch::Accepts(const TInsertShape& shape) const
{
    if (Empty())
        return true;
    return lines_.size() < maxRows_ && sql_.size() + shape.row.size() < maxBytes_ &&
           std::string_view(sql_).substr(0, headSize_) == shape.head;
}

void TInsertBatch::Add(const TInsertShape& shape, int64_t line)
{
    if (Empty()) {
        sql_.assign(shape.head);
        headSize_ = shape.head.size();
    } else {
        sql_ += ',';
    }
    starts_.push_back(sql_.size());
    sql_.append(shape.row);
    lines_.push_back(line);
}

AnsiString TInsertBatch::Statement(size_t i) const
{
    size_t end = i + 1 < starts_.size() ? starts_[i + 1] - 1 : sql_.size();
    AnsiString s(sql_, 0, headSize_);
    s.append(sql_, starts_[i], end - starts_[i]);
    return s;
}

void TInsertBatch::Clear()
{
    sql_.clear();
    starts_.clear();
    lines_.clear();
    headSize_ = 0;
}
