#include "controls/base/RzComboBox.h"

#include "platform/classes/Keys.h"
#include "platform/text/Cp950.h"
#include "platform/text/Strings.h"

#include <QApplication>

namespace {

// The pause after which the next key starts a new search.
constexpr int SearchResetMs = 1500;

// The length of S without its last character, a double-byte one taken whole.
size_t WithoutLastCharacter(const AnsiString& s)
{
    size_t i = 0, last = 0;
    while (i < s.size()) {
        last = i;
        i += IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
    }
    return last;
}

}  // namespace

TRzCustomComboBox::TRzCustomComboBox(TComponent* owner) : TComboBox(owner), searchTimer_(this)
{
    searchTimer_.SetEnabled(false);
    searchTimer_.SetInterval(SearchResetMs);
    searchTimer_.OnTimer = [this](TObject*) {
        searchTimer_.SetEnabled(false);
        ResetSearch();
    };
}

void TRzCustomComboBox::SetDisabledColor(TColor value)
{
    colors_.Disabled = value;
    if (!Enabled())
        UpdateColors();
}

void TRzCustomComboBox::SetFocusColor(TColor value)
{
    colors_.Focus = value;
    if (hasFocus_)
        UpdateColors();
}

void TRzCustomComboBox::SetReadOnlyColor(TColor value)
{
    colors_.ReadOnly = value;
    if (readOnly_)
        UpdateColors();
}

void TRzCustomComboBox::SetReadOnlyColorOnFocus(bool value)
{
    colors_.ReadOnlyOnFocus = value;
    UpdateColors();
}

void TRzCustomComboBox::SetReadOnly(bool value)
{
    readOnly_ = value;
    UpdateColors();
    Invalidate();
}

void TRzCustomComboBox::Loaded()
{
    TComboBox::Loaded();
    UpdateColors();
}

void TRzCustomComboBox::UpdateColors()
{
    if (HasState(csLoading))
        return;
    updatingColor_ = true;
    SetColor(colors_.For(Enabled(), hasFocus_, readOnly_));
    updatingColor_ = false;
}

void TRzCustomComboBox::InvalidKey()
{
    if (!BeepOnInvalidKey)
        return;
    if (OnInvalidKey)
        OnInvalidKey(this);
    else
        QApplication::beep();
}

int TRzCustomComboBox::FindItem(const AnsiString& s)
{
    const AnsiString prefix = UpperCase(s);
    for (int i = 0; i < Items()->Count(); ++i)
        if (UpperCase(Items()->Get(i)).compare(0, prefix.size(), prefix) == 0)
            return i;
    return -1;
}

void TRzCustomComboBox::Selected()
{
    Click();
    if (OnChange)
        OnChange(this);
}

bool TRzCustomComboBox::SearchAndSelect(const AnsiString& search)
{
    const int index = FindItem(search);
    if (index < 0) {
        InvalidKey();
        return false;
    }
    SetItemIndex(index);
    searchText_ = search;
    Selected();
    return true;
}

bool TRzCustomComboBox::SearchKey(unsigned char ch)
{
    if (ch == VK_BACK) {
        pendingLead_ = 0;
        if (searchText_.empty()) {
            InvalidKey();
            return true;
        }
        const AnsiString shorter = searchText_.substr(0, WithoutLastCharacter(searchText_));
        if (shorter.empty()) {
            SetItemIndex(0);
            Selected();
            searchText_.clear();
            return true;
        }
        SearchAndSelect(shorter);
        return true;
    }
    if (ch < 32)
        return false;
    // A lead byte waits for its trail: half a character matches items it is no prefix of.
    if (pendingLead_ == 0 && IsLeadByte(ch)) {
        pendingLead_ = ch;
        return true;
    }
    AnsiString typed;
    if (pendingLead_)
        typed += static_cast<char>(pendingLead_);
    typed += static_cast<char>(ch);
    pendingLead_ = 0;
    SearchAndSelect(searchText_ + typed);
    searchTimer_.SetEnabled(false);
    searchTimer_.SetEnabled(true);
    return true;
}

void TRzCustomComboBox::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_KEYDOWN:
        if (readOnly_ && m.WParam != VK_TAB) {
            m.Result = 1;
            return;
        }
        if (TabOnEnter && m.WParam == VK_RETURN) {
            PostTabFromControl(this);
            m.Result = 1;
            return;
        }
        // Backspace reaches the control as a key, not as a character.
        if (m.WParam == VK_BACK && ListStyle() && SearchKey(VK_BACK)) {
            m.Result = 1;
            return;
        }
        switch (m.WParam) {
        case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME:
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: ResetSearch(); break;
        default: break;
        }
        break;
    case WM_CHAR:
        if (readOnly_) {
            m.Result = 1;
            return;
        }
        if (ListStyle() && SearchKey(static_cast<unsigned char>(m.WParam))) {
            m.Result = 1;
            return;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
        if (readOnly_) {
            m.Result = 1;
            return;
        }
        break;
    case CM_ENTER:
        TComboBox::Dispatch(m);
        hasFocus_ = true;
        UpdateColors();
        return;
    case CM_EXIT:
        TComboBox::Dispatch(m);
        hasFocus_ = false;
        ResetSearch();
        UpdateColors();
        if (Style() == csDropDown && !Text().empty() && Items()->IndexOf(Text()) < 0 && OnNotInList)
            OnNotInList(this);
        return;
    case CM_ENABLEDCHANGED:
        TComboBox::Dispatch(m);
        UpdateColors();
        return;
    case CM_COLORCHANGED:
        TComboBox::Dispatch(m);
        if (!updatingColor_)
            colors_.ColorChanged(Color());
        return;
    default: break;
    }
    TComboBox::Dispatch(m);
}

TRzComboBox::TRzComboBox(TComponent* owner) : TRzCustomComboBox(owner) {}

AnsiString TRzComboBox::GetItemValue(int index)
{
    if (index >= 0 && index < values_.Count() && !values_.Get(index).empty())
        return values_.Get(index);
    if (index >= 0 && index < Items()->Count())
        return Items()->Get(index);
    return "";
}

AnsiString TRzComboBox::Value()
{
    const bool editable = Style() == csDropDown || Style() == csSimple;
    const int index = editable ? (Text().empty() ? -1 : Items()->IndexOf(Text())) : ItemIndex();
    if (index >= 0 && index < values_.Count() && !values_.Get(index).empty())
        return values_.Get(index);
    return Text();
}

void TRzComboBox::SetValue(const AnsiString& value)
{
    for (int i = 0; i < Items()->Count(); ++i)
        if (GetItemValue(i) == value) {
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}
