// The control set's combo box: colours that follow the state (focused, disabled, read-only),
// a read-only mode, Enter acting as Tab, and in the list styles an incremental keyboard
// search: keys typed within 1500 ms of each other search by the whole typed prefix. The
// prefix is kept in whole characters of code page 950, so a double-byte character is typed,
// searched and erased as one unit, never by half. TRzComboBox adds a value for each item.
#pragma once

#include "controls/base/RzCommonColors.h"
#include "controls/base/RzCommonWindows.h"
#include "controls/base/RzStateColors.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/Timers.h"

class TRzCustomComboBox : public TComboBox {
public:
    explicit TRzCustomComboBox(TComponent* owner);

    bool AllowEdit = true;
    bool AutoComplete = true;
    bool BeepOnInvalidKey = true;
    bool KeepSearchCase = false;
    bool TabOnEnter = false;
    TColor DisabledColor() const { return colors_.Disabled; }
    void SetDisabledColor(TColor value);
    TColor FocusColor() const { return colors_.Focus; }
    void SetFocusColor(TColor value);
    TColor ReadOnlyColor() const { return colors_.ReadOnly; }
    void SetReadOnlyColor(TColor value);
    bool ReadOnlyColorOnFocus() const { return colors_.ReadOnlyOnFocus; }
    void SetReadOnlyColorOnFocus(bool value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    // Frame settings kept for the form files; the platform draws the box's border.
    TColor FrameColor = clBtnShadow;
    TColor FrameHotColor = clBtnShadow;
    TFrameStyle FrameHotStyle = fsFlatBold;
    TFrameStyle FrameStyle = fsFlat;
    bool FrameHotTrack = false;
    bool FrameVisible = false;
    bool FlatButtons = false;
    TColor FlatButtonColor = clBtnFace;

    // The typed prefix of the keyboard search.
    const AnsiString& SearchText() const { return searchText_; }
    // The first item that starts with S, ignoring case; -1 for none.
    virtual int FindItem(const AnsiString& s);
    // Called on a rejected key (a beep when BeepOnInvalidKey).
    TNotifyEvent OnInvalidKey;
    TNotifyEvent OnNotInList;

    void Loaded() override;
    void Dispatch(TMessage& message) override;

protected:
    virtual void UpdateColors();
    virtual void InvalidKey();
    // Click and OnChange, as a selection by the user fires them.
    void Selected();

private:
    bool ListStyle() const { return Style() == csDropDownList || Style() == csOwnerDrawFixed || Style() == csOwnerDrawVariable; }
    // Handles a character of the list styles' search; true when it was taken.
    bool SearchKey(unsigned char ch);
    bool SearchAndSelect(const AnsiString& search);
    void ResetSearch() { searchText_.clear(); pendingLead_ = 0; }

    TRzStateColors colors_;
    bool readOnly_ = false;
    bool updatingColor_ = false;
    bool hasFocus_ = false;
    AnsiString searchText_;
    // The lead byte of a double-byte character whose trail byte has not come yet.
    unsigned char pendingLead_ = 0;
    TTimer searchTimer_;
};

class TRzComboBox : public TRzCustomComboBox {
public:
    explicit TRzComboBox(TComponent* owner);
    TStrings* Values() { return &values_; }
    // Values[i] when present and not empty, else Items[i], else empty.
    AnsiString GetItemValue(int index);
    AnsiString Value();
    void SetValue(const AnsiString& value);

private:
    TStringList values_;
};
