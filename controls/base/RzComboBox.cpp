#include "controls/base/RzComboBox.h"

#include "controls/base/RzCommonFrames.h"
#include "controls/base/RzCommonGlyphs.h"

#include "platform/classes/Keys.h"
#include "platform/system/ThemeServices.h"
#include "platform/text/Cp950.h"
#include "platform/text/Strings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// The pause after which the next key starts a new search.
constexpr int SearchResetMs = 1500;
// The drop-down button is as wide as a vertical scroll bar of the classic metrics.
constexpr int kScrollBarWidth = 17;

// Tells the box when its list window shows and hides.
class TListWatcher : public QObject {
public:
    TListWatcher(QObject* parent, std::function<void()> shown, std::function<void()> hidden)
        : QObject(parent), shown_(std::move(shown)), hidden_(std::move(hidden)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            shown_();
        else if (event->type() == QEvent::Hide)
            hidden_();
        return false;
    }

private:
    std::function<void()> shown_, hidden_;
};

void Fill(TCanvas& canvas, const TRect& r, TColor color)
{
    canvas.Brush()->SetStyle(bsSolid);
    canvas.Brush()->SetColor(color);
    canvas.FillRect(r);
}

// Where the character before byte End of S starts, a double-byte one taken whole.
size_t CharacterBefore(const AnsiString& s, size_t end)
{
    size_t i = 0, last = 0;
    while (i < end) {
        last = i;
        i += IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
    }
    return last;
}

size_t WithoutLastCharacter(const AnsiString& s) { return CharacterBefore(s, s.size()); }

// The bytes of the character at Pos of S: two for a double-byte one.
size_t CharacterLength(const AnsiString& s, size_t pos)
{
    if (pos >= s.size())
        return 0;
    return IsLeadByte(static_cast<unsigned char>(s[CharacterBefore(s, pos + 1)])) && pos + 1 < s.size() ? 2 : 1;
}

// Ctrl+V, Shift+Insert and Ctrl+X: the keys that paste or cut in an edit.
bool IsClipboardEdit(uint16_t key, TShiftState shift)
{
    if (shift.Contains(ssCtrl))
        return key == 'V' || key == 'X';
    return shift.Contains(ssShift) && key == VK_INSERT;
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
    paintsNonClient_ = true;
    auto* combo = static_cast<QComboBox*>(Handle());
    SetEditBackColor(combo, Color());
    // The completion is ours; Qt's own would complete again behind it.
    if (combo->lineEdit())
        combo->lineEdit()->setCompleter(nullptr);
    QObject::connect(combo, &QComboBox::activated, combo, [this](int) {
        listChosen_ = true;
        Perform(CN_COMMAND, CBN_SELENDOK << 16);
    });
    QWidget* list = combo->view()->window();
    list->installEventFilter(new TListWatcher(combo, [this] { listChosen_ = false; }, [this] {
        // The choice, if any, is reported after the list hides: the close-up waits for it.
        PostMessage(this, CN_COMMAND, CBN_CLOSEUP << 16);
    }));
    static_cast<TStringList*>(Items())->OnChange = [this](TObject*) { ItemsChanged(); };
}

TRzCustomComboBox::~TRzCustomComboBox()
{
    if (frameController_)
        frameController_->RemoveControl(this);
    for (TObject* data : itemObjects_)
        DeleteItem(data);
}

void TRzCustomComboBox::SetDropDownWidth(int value)
{
    dropDownWidth_ = value;
    static_cast<QComboBox*>(Handle())->view()->setMinimumWidth(std::max(value, 0));
}

void TRzCustomComboBox::Notification(TComponent* component, TOperation operation)
{
    TComboBox::Notification(component, operation);
    if (operation == opRemove && component == frameController_)
        frameController_ = nullptr;
}

void TRzCustomComboBox::ItemsChanged()
{
    std::vector<TObject*> now;
    for (int i = 0; i < Items()->Count(); ++i)
        if (TObject* data = Items()->GetObject(i))
            now.push_back(data);
    const bool removed = Items()->Count() < itemCount_;
    std::vector<TObject*> gone = itemObjects_;
    itemObjects_ = now;
    itemCount_ = Items()->Count();
    if (!removed)
        return;
    for (TObject* data : now)
        if (auto it = std::find(gone.begin(), gone.end(), data); it != gone.end())
            gone.erase(it);
    for (TObject* data : gone)
        DeleteItem(data);
}

void TRzCustomComboBox::SetHotState(bool isMouse, bool value)
{
    (isMouse ? mouseOver_ : hasFocusFrame_) = value;
    if ((flatButtons_ || frame_.HotTrack) && !DroppedDown())
        Invalidate();
    UpdateColors();
}

void TRzCustomComboBox::PaintOverPlatform(TCanvas& canvas)
{
    const bool themes = UseThemes();
    const int d = themes ? 1 : 2;
    const TRect button = Rect(Width() - kScrollBarWidth - d, d, Width() - d, Height() - d);
    if (themes && !frame_.Visible && ColorToRGB(Color()) != ColorToRGB(clWhite)) {
        TRect text = Rect(0, 0, button.Left, Height());
        InflateRect(text, -1, -1);
        DrawBevel(canvas, text, Color(), Color(), 2, sdAllSides);
    }
    if (Style() != csSimple) {
        if (themes)
            Fill(canvas, Rect(button.Left - 2, d, button.Left, Height() - d), Color());
        PaintButton(canvas, button);
    }
    if (frame_.Drawn())
        frame_.Paint(canvas, Width(), Height(), Color(), Hot());
}

void TRzCustomComboBox::PaintButton(TCanvas& canvas, const TRect& button)
{
    if (readOnly_) {
        Fill(canvas, button, Color());
        return;
    }
    if (!flatButtons_)
        return;
    const bool down = DroppedDown();
    if (!Hot()) {
        Fill(canvas, button, Color());
        DrawDropDownGlyph(canvas, button, UseThemes() ? 1 : 0, false, Enabled());
        return;
    }
    if (UseThemes()) {
        ThemeServices().DrawElement(canvas, "COMBOBOX", 1, down ? 3 : 2, button);
        return;
    }
    TRect inside;
    if (flatButtonColor_ == clBtnFace)
        inside = down ? DrawBevel(canvas, button, clBtnShadow, clBtnHighlight, 1, sdAllSides)
                      : DrawBevel(canvas, button, clBtnHighlight, clBtnShadow, 1, sdAllSides);
    else
        inside = DrawColorFrame(canvas, button, flatButtonColor_, down ? fsStatus : fsPopup);
    Fill(canvas, inside, flatButtonColor_);
    DrawDropDownGlyph(canvas, button, 0, down, Enabled());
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
    if (QLineEdit* line = static_cast<QComboBox*>(Handle())->lineEdit())
        line->setReadOnly(value);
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

void TRzCustomComboBox::DoMatch()
{
    if (OnMatch)
        OnMatch(this);
}

void TRzCustomComboBox::DoNotInList()
{
    if (OnNotInList)
        OnNotInList(this);
}

void TRzCustomComboBox::SelEndOk()
{
    if (OnSelEndOk)
        OnSelEndOk(this);
}

void TRzCustomComboBox::SelEndCancel()
{
    if (OnSelEndCancel)
        OnSelEndCancel(this);
}

void TRzCustomComboBox::CloseUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
    Invalidate();
}

void TRzCustomComboBox::DeleteItem(TObject* data)
{
    if (OnDeleteItem)
        OnDeleteItem(this, data);
}

bool TRzCustomComboBox::BeyondMaxLength(size_t typedBytes)
{
    return MaxLength() > 0 && SelLength() == 0 && Text().size() + typedBytes > static_cast<size_t>(MaxLength());
}

void TRzCustomComboBox::KeyPress(char& key)
{
    const auto ch = static_cast<unsigned char>(key);
    if (Style() == csDropDown && ch >= 32 && BeyondMaxLength(1)) {
        InvalidKey();
        key = 0;
    }
    TComboBox::KeyPress(key);
    if (!AutoDropDown || key == 0)
        return;
    if (key == VK_TAB)
        SetDroppedDown(false);
    else if (key != VK_BACK && key != VK_ESCAPE)
        SetDroppedDown(true);
}

void TRzCustomComboBox::SyncTextToItem()
{
    searchText_ = Text();
    // An empty text is no prefix to complete: it clears the box.
    const int index = searchText_.empty() ? -1 : FindItem(searchText_);
    if (index < 0)
        return;
    SetItemIndex(index);
    SetSelStart(static_cast<int>(searchText_.size()));
    SetSelLength(static_cast<int>(Text().size() - searchText_.size()));
}

void TRzCustomComboBox::ForceText(const AnsiString& s)
{
    if (Text() == s)
        return;
    const bool autoComplete = AutoComplete;
    AutoComplete = false;
    SetText(s);
    AutoComplete = autoComplete;
}

bool TRzCustomComboBox::AutoCompleteText(const AnsiString& search)
{
    const int old = ItemIndex();
    const int index = FindItem(search);
    if (index < 0)
        return false;
    const AnsiString item = Items()->Get(index);
    if (KeepSearchCase) {
        ForceText(search + item.substr(std::min(search.size(), item.size())));
    } else {
        SetItemIndex(-1);
        SetItemIndex(index);
    }
    searchText_ = search;
    Selected();
    SetSelStart(static_cast<int>(search.size()));
    SetSelLength(static_cast<int>(Text().size() - search.size()));
    if (ItemIndex() != old)
        DoMatch();
    return true;
}

void TRzCustomComboBox::SyncSearchText()
{
    const AnsiString text = Text();
    const bool prefix = searchText_.size() <= text.size() && UpperCase(text.substr(0, searchText_.size())) == UpperCase(searchText_);
    if (!prefix || static_cast<size_t>(SelStart()) > searchText_.size())
        searchText_ = text;
}

void TRzCustomComboBox::TypedText(const AnsiString& search, int caret)
{
    searchText_ = search;
    ForceText(search);
    SetSelStart(caret);
    if (OnChange)
        OnChange(this);
}

bool TRzCustomComboBox::CompletionKey(unsigned char ch)
{
    // A lead byte waits for its trail: the pair is typed as one character.
    if (pendingLead_ == 0 && IsLeadByte(ch)) {
        pendingLead_ = ch;
        return true;
    }
    AnsiString typed;
    if (pendingLead_)
        typed += static_cast<char>(pendingLead_);
    typed += static_cast<char>(ch);
    pendingLead_ = 0;
    if (typed.size() == 1) {
        // The key-press handler may change or cancel a single-byte key.
        char key = typed[0];
        KeyPress(key);
        if (static_cast<unsigned char>(key) < 32)
            return true;
        typed[0] = key;
    } else if (Style() == csDropDown && BeyondMaxLength(typed.size())) {
        InvalidKey();
        return true;
    }
    SyncSearchText();
    const size_t start = std::min<size_t>(SelStart(), searchText_.size());
    const size_t end = std::min<size_t>(start + SelLength(), searchText_.size());
    AnsiString search = searchText_;
    search.replace(start, end - start, typed);
    if (AutoCompleteText(search))
        return true;
    if (!AllowEdit) {
        InvalidKey();
        return true;
    }
    TypedText(search, static_cast<int>(start + typed.size()));
    return true;
}

bool TRzCustomComboBox::CompletionBackspace()
{
    SyncSearchText();
    if (searchText_.empty()) {
        InvalidKey();
        return false;
    }
    AnsiString search = searchText_;
    const size_t start = std::min<size_t>(SelStart(), search.size());
    const size_t length = SelLength();
    // A selection (the completed part, most often) is taken away and not completed again:
    // completing it would bring back at once what the key removed.
    if (length > 0 && AllowEdit) {
        search.erase(start, std::min(length, search.size() - start));
        TypedText(search, static_cast<int>(start));
        if (search.empty())
            SetItemIndex(-1);
        return true;
    }
    size_t caret = start;
    if (start >= search.size())
        search.resize(caret = WithoutLastCharacter(search));
    else if (AllowEdit && start > 0) {
        caret = CharacterBefore(search, start);
        search.erase(caret, start - caret);
    }
    if (search.empty()) {
        SetItemIndex(-1);
        searchText_.clear();
        Selected();
        return true;
    }
    if (!AutoCompleteText(search))
        TypedText(search, static_cast<int>(caret));
    return true;
}

bool TRzCustomComboBox::CompletionDelete()
{
    AnsiString text = Text();
    const size_t start = std::min<size_t>(SelStart(), text.size());
    const size_t length = std::max<size_t>(SelLength(), CharacterLength(text, start));
    // Without AllowEdit the text stays an item: only a Delete of all of it passes.
    if (!AllowEdit && !(start == 0 && length >= text.size()))
        return true;
    searchText_ = text.erase(start, length);
    return false;
}

bool TRzCustomComboBox::SearchAndSelect(const AnsiString& search, char key)
{
    const int index = FindItem(search);
    if (index < 0) {
        InvalidKey();
        return false;
    }
    SetItemIndex(index);
    searchText_ = search;
    Selected();
    if (key)
        KeyPress(key);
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
            char key = VK_BACK;
            KeyPress(key);
            return true;
        }
        SearchAndSelect(shorter, VK_BACK);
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
    // A double-byte character is no key of its own for the key-press handler.
    SearchAndSelect(searchText_ + typed, typed.size() == 1 ? typed[0] : 0);
    searchTimer_.SetEnabled(false);
    searchTimer_.SetEnabled(true);
    return true;
}

void TRzCustomComboBox::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_KEYDOWN:
        // Read-only takes no key but Tab and Ctrl+C, which copies.
        if (readOnly_ && m.WParam != VK_TAB && !(m.WParam == 'C' && KeyboardShiftState().Contains(ssCtrl))) {
            m.Result = 1;
            return;
        }
        if (TabOnEnter && m.WParam == VK_RETURN) {
            PostTabFromControl(this);
            m.Result = 1;
            return;
        }
        if (EditStyle() && AutoComplete && IsClipboardEdit(static_cast<uint16_t>(m.WParam), KeyboardShiftState())) {
            // Without AllowEdit the text stays an item; with it, pasted text is completed.
            if (!AllowEdit) {
                m.Result = 1;
                return;
            }
            QTimer::singleShot(0, Handle(), [this] {
                searchText_ = Text();
                AutoCompleteText(searchText_);
            });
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
        if (EditStyle() && AutoComplete) {
            switch (m.WParam) {
            case VK_HOME: case VK_END: case VK_LEFT: case VK_RIGHT: searchText_ = Text(); break;
            case VK_RETURN:
                if (DroppedDown())
                    SelEndOk();
                break;
            case VK_BACK:
            case VK_DELETE:
                if (m.WParam == VK_BACK ? CompletionBackspace() : CompletionDelete()) {
                    m.Result = 1;
                    return;
                }
                break;
            default: break;
            }
        }
        break;
    case WM_SYSKEYDOWN:
        // Alt+Down would drop the list of a read-only box down; Alt+F4 still closes the window.
        if (readOnly_ && m.WParam != VK_F1 + 3) {  // F4
            m.Result = 1;
            return;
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
        if (EditStyle() && AutoComplete && m.WParam >= 32 && CompletionKey(static_cast<unsigned char>(m.WParam))) {
            m.Result = 1;
            return;
        }
        break;
    case WM_LBUTTONDOWN:
        if (!readOnly_ && EditStyle())
            searchText_ = Text();
        [[fallthrough]];
    case WM_LBUTTONDBLCLK:
        if (readOnly_) {
            m.Result = 1;
            return;
        }
        break;
    case WM_MOUSEWHEEL:
        if (readOnly_ || (!DroppedDown() && Items()->Count() > 0)) {
            // Closed, the wheel steps through the items: down to the next, up to the previous.
            if (!readOnly_) {
                const int delta = static_cast<int16_t>(m.WParam >> 16);
                const int index = delta < 0 ? std::min(ItemIndex() + 1, Items()->Count() - 1) : std::max(ItemIndex() - 1, 0);
                SetItemIndex(index);
                Selected();
            }
            m.Result = 1;
            return;
        }
        break;
    case WM_NCPAINT:
        if (auto* canvas = reinterpret_cast<TCanvas*>(m.WParam))
            PaintOverPlatform(*canvas);
        return;
    case CN_COMMAND:
        TComboBox::Dispatch(m);
        switch (m.WParam >> 16) {
        case CBN_SELENDOK: SelEndOk(); break;
        case CBN_SELENDCANCEL: SelEndCancel(); break;
        case CBN_CLOSEUP:
            if (!listChosen_)
                SelEndCancel();
            CloseUp();
            break;
        default: break;
        }
        return;
    case CM_TEXTCHANGED:
        TComboBox::Dispatch(m);
        if (AutoComplete && Style() == csDropDown && !HasState(csDesigning) && !DroppedDown())
            SyncTextToItem();
        return;
    case CM_MOUSEENTER:
        if (HasState(csDesigning))
            return;
        TComboBox::Dispatch(m);
        SetHotState(true, true);
        return;
    case CM_MOUSELEAVE:
        TComboBox::Dispatch(m);
        SetHotState(true, false);
        return;
    case CM_ENTER:
        TComboBox::Dispatch(m);
        hasFocus_ = true;
        SetHotState(false, true);
        return;
    case CM_EXIT:
        TComboBox::Dispatch(m);
        hasFocus_ = false;
        ResetSearch();
        SetHotState(false, false);
        if (Style() == csDropDown && !Text().empty() && IndexOf(Text()) < 0)
            DoNotInList();
        return;
    case CM_ENABLEDCHANGED:
        TComboBox::Dispatch(m);
        UpdateColors();
        return;
    case CM_COLORCHANGED:
        TComboBox::Dispatch(m);
        SetEditBackColor(Handle(), Color());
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
