// How a script run reads the editor's text: the statement it sends (leading comments
// stripped) and whether that statement is an action statement or a query.
#pragma once

#include "platform/text/System.h"

struct TSqlLexis;

// The statement of Text (already trimmed): leading "--" lines dropped, then one leading block
// comment, read by the connected database's Lexis, that ends its line; the comments after the
// last code dropped (not one whose text MariaDB runs); the rest trimmed, each line ended by
// CR LF; empty when nothing but comments was left.
AnsiString ScriptStatement(const AnsiString& Text, const TSqlLexis& Lexis);

// True when the statement begins, in any letter case, with one of the page's action keywords
// (DELETE, CREATE, UPDATE, INSERT, ALTER, DROP, EXEC, BEGIN, MODIFY, TRUNCATE). Only the leading
// characters count, so "EXECUTE" and "DROPS" are actions as well.
bool IsScriptCommand(const AnsiString& Statement);

// "花費 " + seconds (shortest float text) + " 秒." for Milliseconds.
AnsiString ElapsedText(uint32_t Milliseconds);
// "共 " + Count + " 筆".
AnsiString CountText(const AnsiString& Count);
