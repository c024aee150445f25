// Code templates: the template list format (".ctpl" files) and the expansion of a template
// in an editor. A token line names a template; an optional "|" line describes it; the "="
// lines that follow are its body, the last "|" of the body marking the caret. Expansion goes
// through the editor's commands between two undo markers, so it is undone in one step.
#pragma once

#include "editor/SynEdit.h"

#include <vector>

// A line that names a template: not empty, not starting with "=" or "|".
bool IsTemplateTokenLine(const AnsiString& line);

// The index of the token line equal to Token in any letter case; -1 when none.
int FindTemplate(const TStrings& list, const AnsiString& token);

struct TTemplateEntry {
    AnsiString Token;
    AnsiString Description;  // the token again when the template has no description line
};
std::vector<TTemplateEntry> TemplateEntries(const TStrings& list);

// The indent of a continuation line for a token that started at column Column (1-based):
// tabs and blanks unless the editor turns tabs into blanks.
AnsiString TemplateIndent(int column, int tabWidth, bool tabsToSpaces);

// Replaces Token (the text just before the caret) with the template whose token line is
// TokenLine.
void ExpandTemplate(TCustomSynEdit& editor, const TStrings& list, int tokenLine, const AnsiString& token);

// Reads a template file into List (CR LF, LF or CR line ends); a missing or unreadable file
// leaves the list empty.
void LoadTemplateFile(const AnsiString& fileName, TStrings& list);
