// The control set's combo box: colours that follow the state (focused, disabled, read-only),
// a read-only mode, Enter acting as Tab, and in the list styles an incremental keyboard
// search: keys typed within 1500 ms of each other search by the whole typed prefix. The
// prefix is kept in whole characters of code page 950, so a double-byte character is typed,
// searched and erased as one unit, never by half. In the edit styles typing completes the
// text from the first item it starts (the completed part selected, so the next key replaces
// it), by the same whole characters. The box draws the edit's frame over the platform's
// border and, with FlatButtons, a flat drop-down button that lights up while the mouse is
// over the box or it has the focus. TRzComboBox adds a value for each item.
#pragma once

#include "controls/base/RzCommonColors.h"
#include "controls/base/RzCommonFrameController.h"
#include "controls/base/RzCommonWindows.h"
#include "controls/base/RzEditFrame.h"
#include "controls/base/RzStateColors.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/Timers.h"

#include <vector>

// Data is the object of an item leaving the list.
using TDeleteItemEvent = TMethodPtr<void(TObject* Sender, TObject* Data)>;

class TRzCustomComboBox : public TComboBox,
                          public TRzFrameSettings<TRzCustomComboBox>,
                          public IRzFrameControllerNotifications {
public:
    explicit TRzCustomComboBox(TComponent* owner);
    ~TRzCustomComboBox() override;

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
    bool FlatButtons() const { return flatButtons_; }
    void SetFlatButtons(bool value) { ChangeFrame(flatButtons_, value); }
    TColor FlatButtonColor() const { return flatButtonColor_; }
    void SetFlatButtonColor(TColor value) { ChangeFrame(flatButtonColor_, value); }
    TRzFrameController* FrameController() const { return frameController_; }
    void SetFrameController(TRzFrameController* value) { ReplaceFrameController(frameController_, value, this); }
    TRzFrameControllerNotifications FrameControllerNotifications() const override { return notifications_; }
    void SetFrameControllerNotifications(TRzFrameControllerNotifications value) { notifications_ = value; }
    // The width of the dropped-down list; 0 leaves it the box's.
    int DropDownWidth() const { return dropDownWidth_; }
    void SetDropDownWidth(int value);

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
    TNotifyEvent OnSelEndCancel;
    TNotifyEvent OnCloseUp;
    TDeleteItemEvent OnDeleteItem;

    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    void Dispatch(TMessage& message) override;

protected:
    virtual void UpdateColors();
    // The mouse (IsMouse) or the focus came or went: the flat button and the hot frame show it.
    virtual void SetHotState(bool isMouse, bool value);
    virtual void InvalidKey();
    // Click and OnChange, as a selection by the user fires them.
    void Selected();
    virtual void DoMatch();
    virtual void DoNotInList();
    virtual void SelEndOk();
    virtual void SelEndCancel();
    // The list closed (after SelEndOk or SelEndCancel).
    virtual void CloseUp();
    virtual void DeleteItem(TObject* data);
    void KeyPress(char& key) override;

private:
    bool Hot() const { return mouseOver_ || hasFocusFrame_; }
    // Paints the frame and the button over what the platform painted.
    void PaintOverPlatform(TCanvas& canvas);
    void PaintButton(TCanvas& canvas, const TRect& button);
    // Items whose object left the list are deleted items.
    void ItemsChanged();
    // A printable key would make the text longer than MaxLength.
    bool BeyondMaxLength(size_t typedBytes);
    // The text set by the program selects the item it starts, the rest of it selected.
    void SyncTextToItem();
    void ListShown();
    void ListHidden();

    bool ListStyle() const { return Style() == csDropDownList || Style() == csOwnerDrawFixed || Style() == csOwnerDrawVariable; }
    // Handles a character of the list styles' search; true when it was taken.
    bool SearchKey(unsigned char ch);
    // Selects the first item Search starts; the key that made it goes on to KeyPress.
    bool SearchAndSelect(const AnsiString& search, char key);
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
    TRzFrameController* frameController_ = nullptr;
    TRzFrameControllerNotifications notifications_ = fccAll;
    bool flatButtons_ = false;
    TColor flatButtonColor_ = clBtnFace;
    int dropDownWidth_ = 0;
    bool readOnly_ = false;
    bool updatingColor_ = false;
    bool hasFocus_ = false;
    bool hasFocusFrame_ = false;
    bool mouseOver_ = false;
    // The list was closed by a choice, not cancelled.
    bool listChosen_ = false;
    std::vector<TObject*> itemObjects_;
    int itemCount_ = 0;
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
