#include "app/utScriptEditor/CaretWord.h"

#include "platform/text/AnsiStrings.h"

#include <algorithm>

TCaretWord SplitAtCaret(const AnsiString& Line, int CaretChar)
{
    const size_t cut = std::min(Line.size(), size_t(std::max(1, CaretChar) - 1));
    const AnsiString head = Line.substr(0, cut);
    TCaretWord w;
    w.Tail = Line.substr(cut);
    const size_t blank = head.rfind(' ');
    if (blank == AnsiString::npos) {
        w.Word = Trim(UpperCase(head));
        return w;
    }
    w.Prefix = Trim(head).empty() ? head : head.substr(0, blank + 1);
    w.Word = Trim(UpperCase(head.substr(blank + 1)));
    return w;
}
