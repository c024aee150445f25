// The control set's combo box: colours that follow the state (focused, disabled, read-only),
// a read-only mode, Enter acting as Tab, and in the list styles an incremental keyboard
// search: keys typed within 1500 ms of each other search by the whole typed prefix. The
// prefix is kept in whole characters of code page 950, so a double-byte character is typed,
// searched and erased as one unit, never by half. In the edit styles typing completes the
// text from the first item it starts (the completed part selected, so the next key replaces
// it), by the same whole characters. TRzComboBox adds a value for each item.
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
    int IndexOf(const AnsiString& s) { return Items()->IndexOf(s); }
    // Completes the edit text from the first item that Search starts; false when none does.
    virtual bool AutoCompleteText(const AnsiString& search);
    // Sets Text when it differs, without completing it.
    void ForceText(const AnsiString& s);
    // Called on a rejected key (a beep when BeepOnInvalidKey).
    TNotifyEvent OnInvalidKey;
    TNotifyEvent OnMatch;
    TNotifyEvent OnNotInList;
    TNotifyEvent OnSelEndOk;

    void Loaded() override;
    void Dispatch(TMessage& message) override;

protected:
    virtual void UpdateColors();
    virtual void InvalidKey();
    // Click and OnChange, as a selection by the user fires them.
    void Selected();
    virtual void DoMatch();
    virtual void DoNotInList();
    virtual void SelEndOk();

private:
    bool ListStyle() const { return Style() == csDropDownList || Style() == csOwnerDrawFixed || Style() == csOwnerDrawVariable; }
    // Handles a character of the list styles' search; true when it was taken.
    bool SearchKey(unsigned char ch);
    bool SearchAndSelect(const AnsiString& search);
    void ResetSearch() { searchText_.clear(); pendingLead_ = 0; }
    bool EditStyle() const { return Style() == csDropDown || Style() == csSimple; }
    // The edit styles' completion: a typed character, Backspace and Delete.
    bool CompletionKey(unsigned char ch);
    bool CompletionBackspace();
    bool CompletionDelete();
    // Takes the text as the typed prefix when the caret is outside the prefix known so far
    // (text set by the program, pasted, or clicked into).
    void SyncSearchText();
    // Shows Search as typed, without completion, the caret at Caret; OnChange.
    void TypedText(const AnsiString& search, int caret);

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
