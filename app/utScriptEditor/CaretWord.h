// The word before the caret that the object-name insertion looks up and replaces.
#pragma once

#include "platform/text/System.h"

struct TCaretWord {
    AnsiString Prefix;  // what stays before the inserted name
    AnsiString Word;    // the word before the caret after the last blank, upper-cased, trimmed
    AnsiString Tail;    // the line from the caret on
};

// Splits Line at the 1-based caret column CaretChar (bytes; past the end means after it).
TCaretWord SplitAtCaret(const AnsiString& Line, int CaretChar);
