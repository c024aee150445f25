// Finding the token before the caret, for the completion list and the code templates.
// Scans run leftwards a whole character at a time: a double-byte character is part of the
// token, and its trail byte is never taken for a delimiter.
#pragma once

#include "editor/SynEditMiscProcs.h"

// The word-break characters when the editor has no highlighter.
TSynCharSet DefaultWordBreakChars();

struct TCompletionInput {
    AnsiString Text;  // from the token's start to the caret
    int Start = 1;    // 1-based byte index of the token's first byte
};

// The token that ends at the caret (CaretX, 1-based) on Line: it starts after the nearest
// character below 33 or in EndSet. Past the line's end the input is empty and starts at
// the caret.
TCompletionInput CurrentInput(const AnsiString& line, int caretX, const TSynCharSet& endSet);

// The number of characters (not bytes) of Text.
int CharCount(const AnsiString& text);
