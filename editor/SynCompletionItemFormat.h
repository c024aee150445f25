// The item format of the completion lists: plain text with commands "\name{parameter}"
// (COLOR, STYLE, COLUMN, HSPACE, IMAGE) and "\\" for one backslash. Parsing is Qt-free;
// the popup paints the chunks. Scans step over double-byte characters whole, so a Big5
// trail byte that equals "\", "{" or "}" is text, never part of a command.
#pragma once

#include "platform/graphics/Colors.h"
#include "platform/text/System.h"

#include <vector>

enum TFormatChunkKind : int { fkText = 0, fkColor = 1, fkStyle = 2, fkColumn = 3, fkHSpace = 4, fkImage = 5 };

// A font style letter (B, I, S or U, upper case) and its action: +1 add, -1 remove, 0 toggle.
struct TFormatStyle {
    char Style = 'B';
    int Action = 0;
};

struct TFormatChunk {
    AnsiString Str;  // the text of a text chunk
    TFormatChunkKind Kind = fkText;
    TColor Color = 0;
    TFormatStyle Style;
    int Number = 0;  // HSPACE pixels or IMAGE index
};

using TFormatChunkList = std::vector<TFormatChunk>;

// A set of chunk kinds, bit (1 << kind).
using TFormatKinds = unsigned;
inline constexpr TFormatKinds fkAllCommands =
    (1u << fkColor) | (1u << fkStyle) | (1u << fkColumn) | (1u << fkHSpace) | (1u << fkImage);

// Splits Text into chunks, leaving out the command kinds in LeaveOut. A command with an
// unknown name, a malformed parameter (a COLUMN with one, a bad STYLE, a COLOR that is no
// colour, an HSPACE or IMAGE that is no decimal number) or no closing brace adds nothing:
// item texts come from template files, and a bad one must not fail every paint.
TFormatChunkList FormattedTextParse(const AnsiString& text, TFormatKinds leaveOut = 0);

// The text without commands, doubled backslashes reduced to one; used for filtering.
AnsiString ItemTextToPlain(const AnsiString& text);

// Text shown as it stands: every backslash doubled, so that nothing in it reads as a command.
AnsiString EscapeItemText(const AnsiString& text);

// The comma-separated parameters joined by blanks, the one at Index wrapped in "\style{~B}"
// on both sides (bold toggled on and off again).
AnsiString BoldCurrentParam(const AnsiString& params, int index);

// The number of comma-separated parameters in Params (0 for an empty text).
int ParamCount(const AnsiString& params);
