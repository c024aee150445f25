// Failures that no window shows go to the dated log of the working folder, beside the lines
// the database layer writes there: one line naming where it happened and what was raised.
#pragma once

#include "platform/text/System.h"

#include <exception>

// Appends "Where: what" to the dated log in AppPath. Before start-up has set AppPath there is
// no working folder to write into, and nothing is written.
void LogFailure(const AnsiString& Where, const std::exception& Failure);
// The same for a failure that is no std::exception.
void LogFailure(const AnsiString& Where, const AnsiString& What);
