// The field routines that every settings value, connection string and object-list entry
// goes through. They work on the system's 8-bit text (GetField on its wide form), never
// raise, and never match a delimiter inside a double-byte character.
#pragma once

#include "platform/text/Strings.h"

#include <memory>
#include <string_view>

// Piece Index (1-based) of S split at Delimiter; '' beyond the last piece or below 1.
// A text without the delimiter is its own piece 1 (and answers whole for Index <= 1).
WideString GetField(std::string_view S, int Index, std::string_view Delimiter, bool TrimFirst);

// Every piece before a delimiter (empty ones too), then the rest when it is not empty.
std::unique_ptr<TStringList> SplitToList(std::string_view S, std::string_view Delimiter, bool TrimFirst);

// 0 for a blank text, else 1 + the delimiters met left to right without overlap.
int CountFields(std::string_view S, std::string_view Delimiter);

// 1-based position of the last Ch in S, 0 when absent.
int LastPos(std::string_view S, char Ch);

AnsiString IfEmpty(const AnsiString& A, const AnsiString& B);
