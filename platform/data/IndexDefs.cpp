#include "platform/data/IndexDefs.h"

#include "platform/text/AnsiStrings.h"

void TIndexDefs::Add(const AnsiString& name, const AnsiString& fields, TIndexOptions options)
{
    items_.push_back({name, fields, options});
}

int TIndexDefs::IndexOf(std::string_view name) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (SameText(items_[i].Name, name))
            return int(i);
    return -1;
}

void TIndexDefs::GetItemNames(TStrings* list) const
{
    list->BeginUpdate();
    list->Clear();
    for (const TIndexDef& d : items_)
        list->Add(d.Name);
    list->EndUpdate();
}
