// The copy of a hidden tool button inside the chevron's drop-down: it looks like its source
// button, and choosing it closes the drop-down and tells the chevron which source to click.
#pragma once

#include "controls/base/RzToolButton.h"

class TRzPopupToolButton : public TRzToolButton {
public:
    TRzPopupToolButton(TRzToolbar* popupToolbar, TRzToolbarPopupButton* chevron);

    TRzToolButton* Source() const { return source_; }
    // From a tool button: the source is remembered and its look and state are copied.
    void Assign(const TPersistent* source) override;
    // Chooses the source and closes the drop-down; the copy's own click handler does not run.
    void Click() override;

private:
    TRzToolbar* popupToolbar_;
    TRzToolbarPopupButton* chevron_;
    TRzToolButton* source_ = nullptr;
};
