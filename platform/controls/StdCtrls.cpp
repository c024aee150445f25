#include "platform/controls/StdCtrls.h"

#include "platform/graphics/QtBridge.h"
#include "platform/text/AnsiStrings.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>

void TControlStrings::Changed()
{
    TStringList::Changed();
    if (UpdateCount() == 0 && changed_)
        changed_();
}

// Label.

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner)
{
    controlStyle_.Include(csOpaque);
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
}

void TLabel::SetAlignment(TAlignment a)
{
    if (alignment_ == a)
        return;
    alignment_ = a;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout l)
{
    if (layout_ == l)
        return;
    layout_ = l;
    Invalidate();
}

void TLabel::SetAutoSize(bool value)
{
    if (autoSize_ == value)
        return;
    autoSize_ = value;
    AdjustBounds();
}

void TLabel::SetWordWrap(bool value)
{
    if (wordWrap_ == value)
        return;
    wordWrap_ = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetTransparent(bool value)
{
    if (transparent_ == value)
        return;
    transparent_ = value;
    Invalidate();
}

unsigned TLabel::DrawTextFlags() const
{
    static const unsigned horizontal[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    unsigned flags = DT_EXPANDTABS | horizontal[alignment_];
    if (wordWrap_)
        flags |= DT_WORDBREAK;
    return flags;
}

void TLabel::AdjustBounds()
{
    if (!autoSize_ || HasState(csLoading))
        return;
    Canvas()->SetFont(*Font());
    TRect r = Rect(0, 0, wordWrap_ ? Width() : 0x7FFF, 0);
    AnsiString text = Caption().empty() ? AnsiString(" ") : Caption();
    Canvas()->DrawText(text, r, DrawTextFlags() | DT_CALCRECT);
    int left = Left();
    if (alignment_ == taRightJustify)
        left += Width() - r.Width();
    else if (alignment_ == taCenter)
        left += (Width() - r.Width()) / 2;
    SetBounds(wordWrap_ ? Left() : left, Top(), wordWrap_ ? Width() : r.Width(), r.Height());
}

// Sizing waits while the form file is read (caption and font arrive one by one) and
// happens once here, with the text and font the label will show.
void TLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        AdjustBounds();
        Invalidate();
        return;
    default: TGraphicControl::Dispatch(m); return;
    }
}

void TLabel::Paint()
{
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    if (!transparent_) {
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(r);
    }
    c->Brush()->SetStyle(bsClear);
    c->SetFont(*Font());
    unsigned flags = DrawTextFlags();
    if (layout_ != tlTop) {
        TRect calc = r;
        c->DrawText(Caption(), calc, flags | DT_CALCRECT);
        const int offset = layout_ == tlBottom ? r.Height() - calc.Height() : (r.Height() - calc.Height()) / 2;
        r.Top += offset;
    }
    if (!Enabled())
        c->Font()->SetColor(clGrayText);
    c->DrawText(Caption(), r, flags);
}

// Buttons.

QAbstractButton* TButtonControl::Button() const { return static_cast<QAbstractButton*>(const_cast<TButtonControl*>(this)->Handle()); }

void TButtonControl::CreateWnd()
{
    Button()->setText(ToQString(Text()));
}

TButton::TButton(TComponent* owner) : TButtonControl(owner)
{
    paintsItself_ = true;
    SetTabStop(true);
    SetBounds(0, 0, 75, 25);
    HandleNeeded();
}

QWidget* TButton::CreateWidget()
{
    auto* b = new QPushButton;
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, [this] { Click(); });
    return b;
}

void TButton::SetDefault(bool value)
{
    default_ = value;
    static_cast<QPushButton*>(Handle())->setDefault(value);
}

void TButton::Click()
{
    if (TCustomForm* form = ParentForm(); form && ModalResult != mrNone)
        form->SetModalResult(ModalResult);
    TButtonControl::Click();
}

void TButton::Dispatch(TMessage& m)
{
    if (m.Msg == CM_TEXTCHANGED) {
        Button()->setText(ToQString(Text()));
        return;
    }
    // The widget clicks itself; our own click logic must not run twice.
    if (m.Msg == WM_LBUTTONUP || m.Msg == WM_LBUTTONDOWN || m.Msg == WM_LBUTTONDBLCLK) {
        controlState_.Exclude(csClicked);
        if (m.Msg == WM_LBUTTONUP)
            MouseUp(mbLeft, KeyboardShiftState(), m.XPos(), m.YPos());
        else
            MouseDown(mbLeft, KeyboardShiftState(), m.XPos(), m.YPos());
        return;
    }
    TButtonControl::Dispatch(m);
}

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner)
{
    paintsItself_ = true;
    SetTabStop(true);
    SetBounds(0, 0, 97, 17);
    HandleNeeded();
}

QCheckBox* TCheckBox::Box() const { return static_cast<QCheckBox*>(Button()); }

QWidget* TCheckBox::CreateWidget() { return new QCheckBox; }

void TCheckBox::CreateWnd()
{
    TButtonControl::CreateWnd();
    QObject::connect(Box(), &QCheckBox::stateChanged, Box(), [this](int s) {
        if (syncing_)
            return;
        state_ = s == Qt::Checked ? cbChecked : s == Qt::PartiallyChecked ? cbGrayed : cbUnchecked;
        TButtonControl::Click();
    });
}

void TCheckBox::SetState(TCheckBoxState state)
{
    if (state_ == state)
        return;
    state_ = state;
    syncing_ = true;
    Box()->setTristate(AllowGrayed || state == cbGrayed);
    Box()->setCheckState(state == cbChecked ? Qt::Checked : state == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    syncing_ = false;
    // Setting the state in code clicks, as the user's click does.
    TButtonControl::Click();
}

void TCheckBox::Dispatch(TMessage& m)
{
    if (m.Msg == CM_TEXTCHANGED) {
        Box()->setText(ToQString(Text()));
        return;
    }
    if (m.Msg == WM_LBUTTONUP || m.Msg == WM_LBUTTONDOWN) {
        controlState_.Exclude(csClicked);
        return;
    }
    TButtonControl::Dispatch(m);
}

// Edits.

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner)
{
    paintsItself_ = true;
    SetColor(clWindow);
    SetTabStop(true);
}

void TCustomEdit::Change()
{
    Perform(CM_TEXTCHANGED);
    if (OnChange)
        OnChange(this);
}

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner)
{
    SetBounds(0, 0, 121, 21);
    HandleNeeded();
}

QLineEdit* TEdit::Line() const { return static_cast<QLineEdit*>(const_cast<TEdit*>(this)->Handle()); }

namespace {

// Qt's line edit selects its text on focus by Tab of its own accord; here AutoSelect decides.
class TAutoSelectLineEdit : public QLineEdit {
protected:
    void focusInEvent(QFocusEvent* e) override
    {
        if (e->reason() == Qt::MouseFocusReason) {
            QLineEdit::focusInEvent(e);
            return;
        }
        QFocusEvent other(e->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&other);
    }
};

}  // namespace

QWidget* TEdit::CreateWidget() { return new TAutoSelectLineEdit; }

void TEdit::Dispatch(TMessage& m)
{
    // On a click the press that gave the focus puts the caret where it lands right after.
    if (m.Msg == CM_ENTER && AutoSelect)
        SelectAll();
    TCustomEdit::Dispatch(m);
}

void TEdit::CreateWnd()
{
    QObject::connect(Line(), &QLineEdit::textChanged, Line(), [this] {
        if (!syncing_)
            Change();
    });
    QObject::connect(Line(), &QLineEdit::textEdited, Line(), [this](const QString& s) {
        if (charCase_ == TEditCharCase::ecNormal)
            return;
        const AnsiString text = FromQString(s);
        const AnsiString cased = charCase_ == TEditCharCase::ecUpperCase ? UpperCase(text) : LowerCase(text);
        if (cased != text) {
            const int pos = Line()->cursorPosition();
            Line()->setText(ToQString(cased));
            Line()->setCursorPosition(pos);
        }
    });
}

AnsiString TEdit::Text() const { return FromQString(Line()->text()); }

void TEdit::SetText(const AnsiString& text)
{
    if (Text() == text)
        return;
    Line()->setText(ToQString(text));
}

void TEdit::SetPasswordChar(char ch)
{
    passwordChar_ = ch;
    Line()->setEchoMode(ch ? QLineEdit::Password : QLineEdit::Normal);
}

void TEdit::SetCharCase(TEditCharCase value)
{
    charCase_ = value;
    if (value != TEditCharCase::ecNormal) {
        const AnsiString t = Text();
        SetText(value == TEditCharCase::ecUpperCase ? UpperCase(t) : LowerCase(t));
    }
}

void TEdit::SetReadOnly(bool value)
{
    readOnly_ = value;
    Line()->setReadOnly(value);
}

void TEdit::SetMaxLength(int value)
{
    TCustomEdit::SetMaxLength(value);
    Line()->setMaxLength(value > 0 ? value : 32767);
}

void TEdit::SelectAll() { Line()->selectAll(); }

// Selection positions count bytes of the system's text, as the edit control of Windows does.
namespace {

int CharIndexOfByte(const AnsiString& text, int byte)
{
    return static_cast<int>(ToQString(std::string_view(text).substr(0, std::min<size_t>(text.size(), std::max(0, byte)))).size());
}

int LineSelStart(const QLineEdit* line)
{
    const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    return static_cast<int>(FromQString(line->text().left(start)).size());
}

int LineSelLength(const QLineEdit* line)
{
    return line->hasSelectedText() ? static_cast<int>(FromQString(line->selectedText()).size()) : 0;
}

void SetLineSelStart(QLineEdit* line, int value)
{
    line->setCursorPosition(CharIndexOfByte(FromQString(line->text()), value));
}

void SetLineSelLength(QLineEdit* line, int value)
{
    const AnsiString t = FromQString(line->text());
    const int startByte = LineSelStart(line);
    const int start = CharIndexOfByte(t, startByte);
    const int end = CharIndexOfByte(t, startByte + value);
    line->setSelection(start, end - start);
}

}  // namespace

int TEdit::SelStart() const { return LineSelStart(Line()); }
int TEdit::SelLength() const { return LineSelLength(Line()); }
void TEdit::SetSelStart(int value) { SetLineSelStart(Line(), value); }
void TEdit::SetSelLength(int value) { SetLineSelLength(Line(), value); }

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner), lines_([this] { LinesChanged(); })
{
    SetBounds(0, 0, 185, 89);
    HandleNeeded();
}

QPlainTextEdit* TMemo::Editor() const { return static_cast<QPlainTextEdit*>(const_cast<TMemo*>(this)->Handle()); }

QWidget* TMemo::CreateWidget() { return new QPlainTextEdit; }

void TMemo::CreateWnd()
{
    QObject::connect(Editor(), &QPlainTextEdit::textChanged, Editor(), [this] {
        if (syncing_)
            return;
        syncing_ = true;
        lines_.SetText(FromQString(Editor()->toPlainText()));
        syncing_ = false;
        Change();
    });
}

void TMemo::LinesChanged()
{
    if (syncing_)
        return;
    syncing_ = true;
    AnsiString text = lines_.Text();
    if (text.size() >= 2)
        text.resize(text.size() - 2);
    Editor()->setPlainText(ToQString(StringReplace(text, "\r\n", "\n", rfReplaceAll)));
    syncing_ = false;
    Change();
}

AnsiString TMemo::Text() const { return lines_.Text(); }
void TMemo::SetText(const AnsiString& text) { lines_.SetText(text); }

void TMemo::SetReadOnly(bool value)
{
    readOnly_ = value;
    Editor()->setReadOnly(value);
}

void TMemo::SelectAll() { Editor()->selectAll(); }

void TMemo::Dispatch(TMessage& m)
{
    // Return and Escape belong to the text, not to the dialog's buttons.
    if (m.Msg == WM_GETDLGCODE) {
        m.Result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    }
    TCustomEdit::Dispatch(m);
}

void TMemo::SetWordWrap(bool value)
{
    wordWrap_ = value;
    Editor()->setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetScrollBars(TScrollStyle value)
{
    scrollBars_ = value;
    const bool h = value == ssHorizontal || value == ssBoth, v = value == ssVertical || value == ssBoth;
    Editor()->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    Editor()->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

// Lists.

TListBox::TListBox(TComponent* owner) : TWinControl(owner), items_([this] { ItemsChanged(); })
{
    paintsItself_ = true;
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 121, 97);
    HandleNeeded();
}

QListWidget* TListBox::List() const { return static_cast<QListWidget*>(const_cast<TListBox*>(this)->Handle()); }

QWidget* TListBox::CreateWidget() { return new QListWidget; }

void TListBox::CreateWnd()
{
    QObject::connect(List(), &QListWidget::itemSelectionChanged, List(), [this] {
        if (!syncing_)
            Click();
    });
    QObject::connect(List(), &QListWidget::itemDoubleClicked, List(), [this] { DblClick(); });
}

void TListBox::ItemsChanged()
{
    syncing_ = true;
    const int keep = List()->currentRow();
    List()->clear();
    for (int i = 0; i < items_.Count(); ++i)
        List()->addItem(ToQString(items_.At(i)));
    if (keep < items_.Count())
        List()->setCurrentRow(keep);
    syncing_ = false;
}

int TListBox::ItemIndex() const { return List()->currentRow(); }

void TListBox::SetItemIndex(int index)
{
    syncing_ = true;
    List()->setCurrentRow(index >= 0 && index < Count() ? index : -1);
    syncing_ = false;
}

void TListBox::SetMultiSelect(bool value)
{
    multiSelect_ = value;
    List()->setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TListBox::Selected(int index) const
{
    QListWidgetItem* item = List()->item(index);
    if (!item)
        throw EListError(Format("List index out of bounds (%d)", index));
    return item->isSelected();
}

void TListBox::SetSelected(int index, bool value)
{
    QListWidgetItem* item = List()->item(index);
    if (!item)
        throw EListError(Format("List index out of bounds (%d)", index));
    item->setSelected(value);
}

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), items_([this] { ItemsChanged(); })
{
    paintsItself_ = true;
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(0, 0, 145, 21);
    HandleNeeded();
}

QComboBox* TComboBox::Combo() const { return static_cast<QComboBox*>(const_cast<TComboBox*>(this)->Handle()); }

namespace {

// The list drops down below the box and shows DropDownCount rows, as the platform's does,
// rather than opening over the current item as some styles open a box that cannot be typed in.
class TDropDownListStyle : public QProxyStyle {
public:
    TDropDownListStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override
    {
        return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

QWidget* TComboBox::CreateWidget()
{
    auto* c = new QComboBox;
    auto* style = new TDropDownListStyle;
    style->setParent(c);
    c->setStyle(style);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMaxVisibleItems(std::max(dropDownCount_, 1));
    return c;
}

void TComboBox::CreateWnd()
{
    QObject::connect(Combo(), &QComboBox::activated, Combo(), [this](int) {
        if (syncing_)
            return;
        if (OnSelect)
            OnSelect(this);
        Click();
        if (OnChange)
            OnChange(this);
    });
    QObject::connect(Combo(), &QComboBox::editTextChanged, Combo(), [this](const QString& s) {
        if (syncing_)
            return;
        if (charCase_ != TEditCharCase::ecNormal) {
            const AnsiString t = FromQString(s);
            const AnsiString cased = charCase_ == TEditCharCase::ecUpperCase ? UpperCase(t) : LowerCase(t);
            if (cased != t) {
                syncing_ = true;
                Combo()->setEditText(ToQString(cased));
                syncing_ = false;
            }
        }
        if (OnChange)
            OnChange(this);
    });
}

void TComboBox::ItemsChanged()
{
    syncing_ = true;
    const QString text = Combo()->currentText();
    Combo()->clear();
    for (int i = 0; i < items_.Count(); ++i)
        Combo()->addItem(ToQString(items_.At(i)));
    Combo()->setCurrentIndex(-1);
    if (Combo()->isEditable())
        Combo()->setEditText(text);
    syncing_ = false;
}

int TComboBox::ItemIndex() const
{
    const int i = Combo()->currentIndex();
    if (i < 0 || (Combo()->isEditable() && Combo()->currentText() != Combo()->itemText(i)))
        return -1;
    return i;
}

void TComboBox::SetItemIndex(int index)
{
    syncing_ = true;
    Combo()->setCurrentIndex(index >= 0 && index < items_.Count() ? index : -1);
    if (index < 0 && Combo()->isEditable())
        Combo()->setEditText("");
    syncing_ = false;
}

AnsiString TComboBox::Text() const { return FromQString(Combo()->currentText()); }

void TComboBox::SetText(const AnsiString& text)
{
    syncing_ = true;
    const int i = items_.IndexOf(text);
    if (Combo()->isEditable()) {
        Combo()->setCurrentIndex(i);
        Combo()->setEditText(ToQString(text));
    } else {
        Combo()->setCurrentIndex(i);
    }
    syncing_ = false;
    Perform(CM_TEXTCHANGED);
}

void TComboBox::SetStyle(TComboBoxStyle style)
{
    style_ = style;
    syncing_ = true;
    Combo()->setEditable(style == csDropDown || style == csSimple);
    syncing_ = false;
}

// The edit part's selection; the list styles have none.
int TComboBox::SelStart() const { return Combo()->lineEdit() ? LineSelStart(Combo()->lineEdit()) : 0; }
int TComboBox::SelLength() const { return Combo()->lineEdit() ? LineSelLength(Combo()->lineEdit()) : 0; }

void TComboBox::SetSelStart(int value)
{
    if (Combo()->lineEdit())
        SetLineSelStart(Combo()->lineEdit(), value);
}

void TComboBox::SetSelLength(int value)
{
    if (Combo()->lineEdit())
        SetLineSelLength(Combo()->lineEdit(), value);
}

void TComboBox::SetDropDownCount(int value)
{
    // The list shows at least one item, as the platform's list does for a count below 1.
    dropDownCount_ = value;
    Combo()->setMaxVisibleItems(std::max(value, 1));
}

bool TComboBox::DroppedDown() const { return Combo()->view()->isVisible(); }

void TComboBox::SetDroppedDown(bool value)
{
    if (value == DroppedDown())
        return;
    if (value)
        Combo()->showPopup();
    else
        Combo()->hidePopup();
}

void TComboBox::Clear()
{
    items_.Clear();
    SetText("");
}
