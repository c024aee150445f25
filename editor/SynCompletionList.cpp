#include "editor/SynCompletionList.h"

#include "editor/SynCompletionItemFormat.h"
#include "platform/text/AnsiStrings.h"

void TSynCompletionList::SetItemList(const TStrings& value)
{
    itemList_.Assign(value);
    insertList_.Assign(value);
    ResetShownItems();
    SetCurrentString(currentString_);
}

void TSynCompletionList::AddItem(const AnsiString& display, const AnsiString& insert)
{
    itemList_.Add(display);
    insertList_.Add(insert);
    shown_.push_back(itemList_.Count() - 1);
    SetCurrentString(currentString_);
}

void TSynCompletionList::Clear()
{
    itemList_.Clear();
    insertList_.Clear();
    shown_.clear();
    position_ = 0;
}

void TSynCompletionList::ResetShownItems()
{
    shown_.clear();
    for (int i = 0; i < itemList_.Count(); ++i)
        shown_.push_back(i);
}

bool TSynCompletionList::Matches(int itemIndex) const
{
    AnsiString compared;
    if (Options.UseInsertList)
        compared = itemIndex < insertList_.Count() ? insertList_.Get(itemIndex) : AnsiString();
    else if (Options.UsePrettyText)
        compared = ItemTextToPlain(itemList_.Get(itemIndex));
    else
        compared = itemList_.Get(itemIndex);
    const std::string_view head = std::string_view(compared).substr(0, currentString_.size());
    if (Options.AnsiStrings)
        return Options.CaseSensitive ? CompareStr(head, currentString_) == 0 : CompareText(head, currentString_) == 0;
    return Options.CaseSensitive ? head == currentString_ : SameText(head, currentString_);
}

void TSynCompletionList::SetCurrentString(const AnsiString& value)
{
    currentString_ = value;
    if (Options.LimitToMatchedText) {
        shown_.clear();
        for (int i = 0; i < itemList_.Count(); ++i)
            if (Matches(i))
                shown_.push_back(i);
        if (OnRowsChanged)
            OnRowsChanged();
        SelectAfterFilter(0);
        return;
    }
    int row = 0;
    for (int i = 0; i < ShownCount(); ++i)
        if (Matches(ItemIndexOfRow(i))) {
            row = i;
            break;
        }
    SelectAfterFilter(row);
}

void TSynCompletionList::SelectAfterFilter(int row)
{
    position_ = row;
    if (OnChange && row < ShownCount())
        OnChange(ItemIndexOfRow(row));
}

void TSynCompletionList::SetPosition(int value)
{
    if (value == position_ || (value <= 0 && position_ == 0) || value > ShownCount() - 1)
        return;
    position_ = std::max(value, 0);
    if (OnChange)
        OnChange(ItemIndexOfRow(position_));
}

void TSynCompletionList::MoveLine(int delta)
{
    SetPosition(std::clamp(position_ + delta, 0, std::max(ShownCount() - 1, 0)));
}
