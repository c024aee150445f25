// The choices of a completion popup and the filtering as the user types: the display items
// (item format), the texts to insert, the rows shown, the selected row and the text typed
// since the popup opened. Qt-free; the popup window shows and moves it.
#pragma once

#include "platform/text/Strings.h"

#include <functional>
#include <vector>

struct TSynCompletionMatchOptions {
    bool AnsiStrings = false;         // locale comparison, ignoring case unless CaseSensitive
    bool CaseSensitive = false;
    bool LimitToMatchedText = false;  // show only the matching rows
    bool UsePrettyText = false;       // compare display items as plain text
    bool UseInsertList = false;       // compare the texts to insert
};

class TSynCompletionList {
public:
    TSynCompletionMatchOptions Options;

    const TStringList& ItemList() const { return itemList_; }
    void SetItemList(const TStrings& value);
    const TStringList& InsertList() const { return insertList_; }
    void SetInsertList(const TStrings& value) { insertList_.Assign(value); }
    void AddItem(const AnsiString& display, const AnsiString& insert);
    void Clear();
    // Every item shown again, as when the popup opens.
    void ResetShownItems();

    int ShownCount() const { return static_cast<int>(shown_.size()); }
    // The ItemList index of row Row of the shown items.
    int ItemIndexOfRow(int row) const { return shown_.at(static_cast<size_t>(row)); }
    AnsiString ShownItem(int row) const { return itemList_.Get(ItemIndexOfRow(row)); }

    const AnsiString& CurrentString() const { return currentString_; }
    void SetCurrentString(const AnsiString& value);
    int Position() const { return position_; }
    void SetPosition(int value);
    void MoveLine(int delta);
    bool Matches(int itemIndex) const;

    // Fired with the ItemList index of the selected row when the selection moves.
    std::function<void(int)> OnChange;
    // Fired when the shown rows were rebuilt.
    std::function<void()> OnRowsChanged;

private:
    void SelectAfterFilter(int row);
    TStringList itemList_;
    TStringList insertList_;
    std::vector<int> shown_;
    AnsiString currentString_;
    int position_ = 0;
};
