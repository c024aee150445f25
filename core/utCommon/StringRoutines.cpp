#include "core/utCommon/StringRoutines.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

namespace {

constexpr size_t npos = std::string_view::npos;

// An empty delimiter is never found, so it leaves a text whole.
size_t FindDelimiter(std::string_view s, std::string_view delimiter, size_t from)
{
    return delimiter.empty() ? npos : FindAnsi(s, delimiter, from);
}

}  // namespace

WideString GetField(std::string_view S, int Index, std::string_view Delimiter, bool TrimFirst)
{
    // The wide form keeps a delimiter from matching inside a double-byte character.
    WideString text = AnsiToWide(TrimFirst ? Trim(S) : AnsiString(S));
    WideString delimiter = AnsiToWide(Delimiter);
    if (delimiter.empty() || text.find(delimiter) == WideString::npos)
        return Index <= 1 ? text : WideString();
    if (Index < 1)
        return WideString();
    size_t start = 0;
    for (int piece = 1;; ++piece) {
        size_t end = text.find(delimiter, start);
        if (piece == Index)
            return text.substr(start, end == WideString::npos ? WideString::npos : end - start);
        if (end == WideString::npos)
            return WideString();
        start = end + delimiter.size();
    }
}

std::unique_ptr<TStringList> SplitToList(std::string_view S, std::string_view Delimiter, bool TrimFirst)
{
    AnsiString text = TrimFirst ? Trim(S) : AnsiString(S);
    auto list = std::make_unique<TStringList>();
    size_t start = 0;
    for (size_t end; (end = FindDelimiter(text, Delimiter, start)) != npos; start = end + Delimiter.size())
        list->Add(text.substr(start, end - start));
    if (start < text.size())
        list->Add(text.substr(start));
    return list;
}

int CountFields(std::string_view S, std::string_view Delimiter)
{
    AnsiString text = Trim(S);
    if (text.empty())
        return 0;
    int count = 1;
    for (size_t i = 0; (i = FindDelimiter(text, Delimiter, i)) != npos; i += Delimiter.size())
        ++count;
    return count;
}

int LastPos(std::string_view S, char Ch)
{
    int last = 0;
    for (size_t i = 0; i < S.size(); i += CharLength(S, i))
        if (S[i] == Ch)
            last = static_cast<int>(i) + 1;
    return last;
}

AnsiString IfEmpty(const AnsiString& A, const AnsiString& B) { return A.empty() ? B : A; }
