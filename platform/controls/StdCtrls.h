// The plain controls that the windows place: label (painted by its parent), and thin
// wrappers of Qt's button, check box, edit, memo, list box and combo box. Their texts are
// the system's code page 950 and are converted at the widget.
#pragma once

#include "platform/classes/Alignment.h"
#include "platform/classes/ScrollStyle.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/text/Strings.h"

#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

enum TTextLayout { tlTop, tlCenter, tlBottom };
// Scoped: the editor control's commands have the names ecUpperCase and ecLowerCase too.
enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// A string list that tells its control of every change, so the widget shows the items.
class TControlStrings : public TStringList {
public:
    explicit TControlStrings(std::function<void()> changed) : changed_(std::move(changed)) {}

protected:
    void Changed() override;

private:
    std::function<void()> changed_;
};

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout l);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TWinControl* FocusControl = nullptr;
    void Dispatch(TMessage& message) override;
    void Loaded() override;

protected:
    void Paint() override;
    void AdjustBounds();

private:
    unsigned DrawTextFlags() const;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool autoSize_ = true;
    bool wordWrap_ = false;
    bool transparent_ = false;
};

class TButtonControl : public TWinControl {
public:
    using TWinControl::TWinControl;

protected:
    void CreateWnd() override;
    virtual QAbstractButton* Button() const;
};

class TButton : public TButtonControl {
public:
    explicit TButton(TComponent* owner);
    TModalResult ModalResult = mrNone;
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel = false;
    // Clicks the button as the user would.
    void Click() override;
    void Dispatch(TMessage& message) override;

protected:
    QWidget* CreateWidget() override;

private:
    bool default_ = false;
};

class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TComponent* owner);
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);
    bool AllowGrayed = false;
    void Dispatch(TMessage& message) override;

protected:
    QWidget* CreateWidget() override;
    void CreateWnd() override;

private:
    QCheckBox* Box() const;
    TCheckBoxState state_ = cbUnchecked;
    bool syncing_ = false;
};

class TCustomEdit : public TWinControl {
public:
    explicit TCustomEdit(TComponent* owner);
    bool ReadOnly() const { return readOnly_; }
    virtual void SetReadOnly(bool value) = 0;
    int MaxLength() const { return maxLength_; }
    virtual void SetMaxLength(int value) { maxLength_ = value; }
    virtual void SelectAll() = 0;
    virtual void Clear() { SetText(""); }
    TNotifyEvent OnChange;

protected:
    virtual void Change();
    bool readOnly_ = false;
    int maxLength_ = 0;
    int dropDownCount_ = 8;
    bool syncing_ = false;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* owner);
    AnsiString Text() const override;
    void SetText(const AnsiString& text) override;
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char ch);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase value);
    void SetReadOnly(bool value) override;
    void SetMaxLength(int value) override;
    void SelectAll() override;
    int SelStart() const;
    void SetSelStart(int value);
    int SelLength() const;
    void SetSelLength(int value);
    // The whole text is selected when the edit takes the focus other than by a click.
    bool AutoSelect = true;
    void Dispatch(TMessage& message) override;

protected:
    QWidget* CreateWidget() override;
    void CreateWnd() override;

private:
    QLineEdit* Line() const;
    char passwordChar_ = 0;
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
};

class TMemo : public TCustomEdit {
public:
    explicit TMemo(TComponent* owner);
    TStrings* Lines() { return &lines_; }
    AnsiString Text() const override;
    void SetText(const AnsiString& text) override;
    void SetReadOnly(bool value) override;
    void SelectAll() override;
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    void Dispatch(TMessage& message) override;

protected:
    QWidget* CreateWidget() override;
    void CreateWnd() override;

private:
    QPlainTextEdit* Editor() const;
    void LinesChanged();
    TControlStrings lines_;
    bool wordWrap_ = true;
    TScrollStyle scrollBars_ = ssNone;
};

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);
    TStrings* Items() { return &items_; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool value) { items_.SetSorted(value); }
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value);
    bool Selected(int index) const;
    void SetSelected(int index, bool value);
    int Count() const { return items_.Count(); }
    void Clear() { items_.Clear(); }

protected:
    QWidget* CreateWidget() override;
    void CreateWnd() override;

private:
    QListWidget* List() const;
    void ItemsChanged();
    TControlStrings items_;
    bool multiSelect_ = false;
    bool syncing_ = false;
};

class TComboBox : public TWinControl {
public:
    explicit TComboBox(TComponent* owner);
    TStrings* Items() { return &items_; }
    int ItemIndex() const;
    void SetItemIndex(int index);
    AnsiString Text() const override;
    void SetText(const AnsiString& text) override;
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool value) { items_.SetSorted(value); }
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase value) { charCase_ = value; }
    // The most items the dropped-down list shows before it scrolls.
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int value);
    // Typing drops the list down.
    bool AutoDropDown = false;
    // The longest text the user may type, in bytes; 0 for no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value) { maxLength_ = value; }
    // The edit part's selection in bytes of the text, as TEdit's.
    int SelStart() const;
    void SetSelStart(int value);
    int SelLength() const;
    void SetSelLength(int value);
    // The list is shown.
    bool DroppedDown() const;
    void SetDroppedDown(bool value);
    void Clear();
    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;

protected:
    QWidget* CreateWidget() override;
    void CreateWnd() override;

private:
    QComboBox* Combo() const;
    void ItemsChanged();
    TControlStrings items_;
    TComboBoxStyle style_ = csDropDown;
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
    int maxLength_ = 0;
    int dropDownCount_ = 8;
    bool syncing_ = false;
};
