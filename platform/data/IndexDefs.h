// Index definitions of a table: name, the indexed fields separated by ";", and the options.
// A primary-key index has both ixPrimary and ixUnique; a unique index ixUnique; others none.
#pragma once

#include "platform/text/Strings.h"

#include <vector>

enum TIndexOption : unsigned {
    ixPrimary = 1u << 0,
    ixUnique = 1u << 1,
    ixDescending = 1u << 2,
    ixCaseInsensitive = 1u << 3,
    ixExpression = 1u << 4,
    ixNonMaintained = 1u << 5,
};
using TIndexOptions = unsigned;

struct TIndexDef {
    AnsiString Name;
    AnsiString Fields;  // "A;B"
    TIndexOptions Options = 0;
};

class TIndexDefs {
public:
    int Count() const { return int(items_.size()); }
    const TIndexDef& operator[](int index) const { return items_.at(size_t(index)); }
    const TIndexDef& Items(int index) const { return items_.at(size_t(index)); }
    void Add(const AnsiString& name, const AnsiString& fields, TIndexOptions options);
    void Clear() { items_.clear(); }
    int IndexOf(std::string_view name) const;  // without regard to case; -1 when absent
    void GetItemNames(TStrings* list) const;
    // False until the owning table has read its indexes.
    bool Updated = false;

private:
    std::vector<TIndexDef> items_;
};
