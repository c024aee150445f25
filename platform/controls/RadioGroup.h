// The radio group: a framed group of radio buttons, one per item, of which one (ItemIndex) is
// chosen, laid out in Columns columns. The windows only place it, so it stands on Qt's group
// box and radio buttons; the items are the system's code page 950 text.
#pragma once

#include "platform/controls/StdCtrls.h"

#include <vector>

class QGroupBox;
class QRadioButton;

class TRadioGroup : public TWinControl {
public:
    explicit TRadioGroup(TComponent* owner);

    TStrings* Items() { return &items_; }
    // -1 for no item chosen. Choosing one, by the user or in code, clicks the group.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    // 1 to 16.
    void SetColumns(int value);
    // The item's button; nullptr before the window exists or for a wrong index.
    QRadioButton* Buttons(int index) const;
    void Dispatch(TMessage& message) override;
    // A form file names ItemIndex before its items: the index is checked once all are read.
    void Loaded() override;

protected:
    QWidget* CreateWidget() override;
    void CreateWnd() override;
    void Resize() override;

private:
    QGroupBox* Box() const;
    // Makes one button per item and places them column by column.
    void UpdateButtons();
    void ArrangeButtons();

    TControlStrings items_;
    std::vector<QRadioButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool syncing_ = false;
};
