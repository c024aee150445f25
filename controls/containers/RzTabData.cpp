#include "controls/containers/RzTabData.h"

void TRzTabData::Assign(const TPersistent* source)
{
    auto* other = dynamic_cast<const TRzTabData*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    Caption = other->Caption;
    DisabledIndex = other->DisabledIndex;
    ImageIndex = other->ImageIndex;
    Color = other->Color;
    Enabled = other->Enabled;
    Visible = other->Visible;
    Hint = other->Hint;
}

TRzTabData* TRzTabDataList::Add(std::unique_ptr<TRzTabData> item)
{
    items_.push_back(std::move(item));
    return items_.back().get();
}

void TRzTabDataList::Assign(const TRzTabDataList& other)
{
    Clear();
    for (const auto& item : other.items_) {
        auto copy = std::make_unique<TRzTabData>();
        copy->Assign(item.get());
        Add(std::move(copy));
    }
}
