// The statement rule of the engines: how a statement is cleaned before it runs, and whether
// it is an action statement (executed, no result set) or a query (opened into a data set).
#pragma once

#include "platform/odbc/SqlLexis.h"
#include "platform/text/System.h"

#include <span>
#include <string_view>

// Trimmed (blanks and control characters at both ends), then one final ";" dropped, then
// one final "/": "select 1;/" keeps its semicolon. Only a terminator in the statement's
// code, read by the database's Lexis, is dropped: one inside a quoted text or a comment, or
// the "/" that closes a comment ("select 1 /* note */"), stays.
WideString TrimStatement(std::u16string_view SQL, const TSqlLexis& Lexis);
// The same as a view into SQL, for a statement that must not be copied: an import line may
// be as long as the file. In code page 950 no trail byte is a blank or a control character,
// nor ";" or "/", so trimming bytes cuts no character.
std::u16string_view TrimmedStatement(std::u16string_view SQL, const TSqlLexis& Lexis);
std::string_view TrimmedStatement(std::string_view SQL, const TSqlLexis& Lexis);

// The keywords that make a statement an action statement, each followed by white space.
extern const std::span<const std::u16string_view> ADOExecKeywords;
extern const std::span<const std::u16string_view> BDEExecKeywords;  // adds "modify"

// True when one of Keywords, followed by white space (a blank, tab or line break), stands
// anywhere within the first nine characters of the trimmed statement, in any letter case.
bool ExecKeywords(std::u16string_view Statement, std::span<const std::u16string_view> Keywords);
