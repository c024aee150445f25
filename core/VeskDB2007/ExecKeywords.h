// The statement rule of the engines: how a statement is cleaned before it runs, and whether
// it is an action statement (executed, no result set) or a query (opened into a data set).
#pragma once

#include "platform/text/System.h"

#include <span>
#include <string_view>

// Trimmed (blanks and control characters at both ends), then one final ";" dropped, then
// one final "/": "select 1;/" keeps its semicolon.
WideString TrimStatement(std::u16string_view SQL);

// The keywords that make a statement an action statement, each followed by white space.
extern const std::span<const std::u16string_view> ADOExecKeywords;
extern const std::span<const std::u16string_view> BDEExecKeywords;  // adds "modify"

// True when one of Keywords, followed by white space (a blank, tab or line break), stands
// anywhere within the first nine characters of the trimmed statement, in any letter case.
bool ExecKeywords(std::u16string_view Statement, std::span<const std::u16string_view> Keywords);
