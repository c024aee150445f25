// Brackets one change of a line store, so that an unnested change fires OnChanging first and
// OnChange last.
#pragma once

#include "platform/text/Strings.h"

class TUpdateBracket {
public:
    explicit TUpdateBracket(TStrings& list) : list_(list) { list_.BeginUpdate(); }
    ~TUpdateBracket() { list_.EndUpdate(); }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

private:
    TStrings& list_;
};
