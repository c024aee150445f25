#include "controls/containers/RzDBNav.h"

#include "platform/classes/Keys.h"
#include "platform/system/Dialogs.h"

namespace {

constexpr int kMinButtonWidth = 20;
constexpr int kMinButtonHeight = 18;
constexpr int kDefaultWidth = 241;
constexpr int kDefaultHeight = 25;
// A held Prior or Next clicks once at the press, again after the first delay, then at the pace.
constexpr int kRepeatDelayMs = 400;
constexpr int kRepeatPaceMs = 100;
constexpr int kFocusInset = 3;

struct TButtonResources {
    const char* Image;
    const char* DisabledImage;
    const char* Hint;
};
const TButtonResources kButtonResources[NavigatorButtonCount] = {
    {"RZDBNAV_FIRST", "RZDBNAV_FIRST_DISABLED", "Go to First record"},
    {"RZDBNAV_PREVIOUS", "RZDBNAV_PREVIOUS_DISABLED", "Go to Previous record"},
    {"RZDBNAV_NEXT", "RZDBNAV_NEXT_DISABLED", "Go to Next record"},
    {"RZDBNAV_LAST", "RZDBNAV_LAST_DISABLED", "Go to Last record"},
    {"RZDBNAV_INSERT", "RZDBNAV_INSERT_DISABLED", "Insert a new record"},
    {"RZDBNAV_DELETE", "RZDBNAV_DELETE_DISABLED", "Delete selected record"},
    {"RZDBNAV_EDIT", "RZDBNAV_EDIT_DISABLED", "Edit selected record"},
    {"RZDBNAV_POST", "RZDBNAV_POST_DISABLED", "Post Changes"},
    {"RZDBNAV_CANCEL", "RZDBNAV_CANCEL_DISABLED", "Cancel Changes"},
    {"RZDBNAV_REFRESH", "RZDBNAV_REFRESH_DISABLED", "Refresh record data"},
};
constexpr const char* kDeleteConfirmation = "Delete selected record?";
constexpr const char* kConfirmCaption = "Confirm";

constexpr TRzNavigatorButtons AllButtons()
{
    return {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh};
}

}  // namespace

class TRzDBNavigator::TNavigatorDataLink : public TDataLink {
public:
    explicit TNavigatorDataLink(TRzDBNavigator* navigator) : navigator_(navigator) { VisualControl = true; }
    ~TNavigatorDataLink() override { navigator_ = nullptr; }

protected:
    void ActiveChanged() override
    {
        if (navigator_)
            navigator_->ActiveChanged();
    }
    void DataSetChanged() override
    {
        if (navigator_)
            navigator_->DataChanged();
    }
    void EditingChanged() override
    {
        if (navigator_)
            navigator_->EditingChanged();
    }

private:
    TRzDBNavigator* navigator_;
};

TRzDBNavigatorImageIndexes::TRzDBNavigatorImageIndexes(TRzDBNavigator* navigator) : navigator_(navigator)
{
    indexes_.fill(-1);
}

int TRzDBNavigatorImageIndexes::GetImageIndex(int index) const
{
    return index >= 0 && index < Count ? indexes_[size_t(index)] : -1;
}

void TRzDBNavigatorImageIndexes::SetImageIndex(int index, int value)
{
    if (index < 0 || index >= Count)
        return;
    indexes_[size_t(index)] = value;
    navigator_->SetButtonImages(TRzNavigatorButton(index / 2));
}

TRzNavigatorToolButton::TRzNavigatorToolButton(TRzDBNavigator* navigator, TRzNavigatorButton button)
    : TRzToolButton(navigator), navigator_(navigator), button_(button)
{
}

TRzNavigatorToolButton::~TRzNavigatorToolButton() = default;

void TRzNavigatorToolButton::Paint()
{
    TRzToolButton::Paint();
    if (!navigator_->Focused() || navigator_->FocusedButton() != button_)
        return;
    TRect r = Rect(kFocusInset, kFocusInset, Width() - kFocusInset, Height() - kFocusInset);
    if (State() == stDown)
        r = OffsetRect(r, 1, 1);
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->DrawFocusRect(r);
}

void TRzNavigatorToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TRzToolButton::MouseDown(button, shift, x, y);
    if (!repeats_)
        return;
    if (!repeatTimer_) {
        repeatTimer_ = std::make_unique<TTimer>();
        repeatTimer_->SetEnabled(false);
        repeatTimer_->OnTimer = TNotifyEvent(this, &TRzNavigatorToolButton::RepeatTick);
    }
    repeatTimer_->SetInterval(kRepeatDelayMs);
    repeatTimer_->SetEnabled(true);
}

void TRzNavigatorToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TRzToolButton::MouseUp(button, shift, x, y);
    if (repeatTimer_)
        repeatTimer_->SetEnabled(false);
}

void TRzNavigatorToolButton::RepeatTick(TObject*)
{
    repeatTimer_->SetInterval(kRepeatPaceMs);
    if (State() != stDown || !MouseCapture())
        return;
    try {
        Click();
    } catch (...) {
        repeatTimer_->SetEnabled(false);
        throw;
    }
}

TRzDBNavigator::TRzDBNavigator(TComponent* owner)
    : TRzCustomPanel(owner), dataLink_(std::make_unique<TNavigatorDataLink>(this)), visibleButtons_(AllButtons()),
      hints_(std::make_unique<TStringList>())
{
    hints_->OnChange = TNotifyEvent([this](TObject*) { InitHints(); });
    CreateDefaultImages();
    CreateButtons();
    InitHints();
    SetBorderOuter(fsNone);
    SetBounds(Left(), Top(), kDefaultWidth, kDefaultHeight);
    buttonWidth_ = 0;
    focusedButton_ = nbFirst;
    ConfirmDelete = true;
    SetFlat(true);
}

TRzDBNavigator::~TRzDBNavigator()
{
    if (images_)
        images_->UnRegisterChanges(imagesLink_.get());
    dataLink_->SetDataSource(nullptr);
}

void TRzDBNavigator::CreateDefaultImages()
{
    defaultImages_ = std::make_unique<TImageList>();
    TBitmap bitmap(16, 16);
    for (const TButtonResources& r : kButtonResources) {
        LoadNavigatorBitmap(r.Image, bitmap);
        defaultImages_->AddMasked(bitmap, clFuchsia);
        LoadNavigatorBitmap(r.DisabledImage, bitmap);
        defaultImages_->AddMasked(bitmap, clFuchsia);
    }
    imageIndexes_ = std::make_unique<TRzDBNavigatorImageIndexes>(this);
    imagesLink_ = std::make_unique<TChangeLink>();
    imagesLink_->OnChange = TNotifyEvent(this, &TRzDBNavigator::ImagesChanged);
}

void TRzDBNavigator::CreateButtons()
{
    int x = 0;
    for (int i = 0; i < NavigatorButtonCount; ++i) {
        const auto b = TRzNavigatorButton(i);
        auto* button = new TRzNavigatorToolButton(this, b);
        button->SetFlat(flat_);
        button->SetImages(defaultImages_.get());
        button->SetImageIndex(2 * i);
        button->SetDisabledIndex(2 * i + 1);
        button->SetVisible(visibleButtons_.Contains(b));
        button->SetEnabled(true);
        button->SetBounds(x, 0, kMinButtonWidth, kMinButtonHeight);
        button->SetEnabled(false);
        button->SetEnabled(true);
        button->OnClick = TNotifyEvent([this, b](TObject*) { BtnClick(b); });
        button->OnMouseDown = TMouseEvent(
            [this, button](TObject*, TMouseButton, TShiftState, int, int) { BtnMouseDown(button); });
        button->SetParent(this);
        buttons_[size_t(i)] = button;
        x += kMinButtonWidth;
    }
    buttons_[nbPrior]->SetRepeats(true);
    buttons_[nbNext]->SetRepeats(true);
}

TDataSource* TRzDBNavigator::DataSource() const { return dataLink_->DataSource(); }

void TRzDBNavigator::SetDataSource(TDataSource* value)
{
    dataLink_->SetDataSource(value);
    if (!HasState(csLoading))
        ActiveChanged();
    if (value)
        value->FreeNotification(this);
}

void TRzDBNavigator::SetVisibleButtons(TRzNavigatorButtons value)
{
    visibleButtons_ = value;
    for (int i = 0; i < NavigatorButtonCount; ++i)
        buttons_[size_t(i)]->SetVisible(value.Contains(TRzNavigatorButton(i)));
    int w = Width(), h = Height();
    AdjustSize(w, h);
    if (w != Width() || h != Height())
        TRzCustomPanel::SetBounds(Left(), Top(), w, h);
    Invalidate();
}

void TRzDBNavigator::SetFlat(bool value)
{
    if (flat_ == value)
        return;
    flat_ = value;
    SetOnButtons(&TRzToolButton::SetFlat, value);
}

template <class V>
void TRzDBNavigator::SetOnButtons(void (TRzToolButton::*set)(V), V value)
{
    for (TRzNavigatorToolButton* button : buttons_)
        (button->*set)(value);
}

void TRzDBNavigator::SetHints(const TStrings& value)
{
    if (defaultHints_ && value.Text() == defaultHints_->Text())
        hints_->Clear();
    else
        hints_->Assign(value);
}

void TRzDBNavigator::SetImages(TCustomImageList* value)
{
    if (images_)
        images_->UnRegisterChanges(imagesLink_.get());
    images_ = value;
    if (value) {
        value->RegisterChanges(imagesLink_.get());
        value->FreeNotification(this);
    }
    Invalidate();
}

void TRzDBNavigator::ImagesChanged(TObject*) { UpdateButtonImages(); }

TRzGradientColorStyle TRzDBNavigator::ButtonGradientColorStyle() const { return buttons_[nbFirst]->GradientColorStyle(); }
TColor TRzDBNavigator::ButtonSelectionColorStart() const { return buttons_[nbFirst]->SelectionColorStart(); }
TColor TRzDBNavigator::ButtonSelectionColorStop() const { return buttons_[nbFirst]->SelectionColorStop(); }
TColor TRzDBNavigator::ButtonSelectionFrameColor() const { return buttons_[nbFirst]->SelectionFrameColor(); }
TRzVisualStyle TRzDBNavigator::ButtonVisualStyle() const { return buttons_[nbFirst]->VisualStyle(); }

void TRzDBNavigator::SetButtonGradientColorStyle(TRzGradientColorStyle value)
{
    if (value != ButtonGradientColorStyle())
        SetOnButtons(&TRzToolButton::SetGradientColorStyle, value);
}
void TRzDBNavigator::SetButtonSelectionColorStart(TColor value)
{
    if (value != ButtonSelectionColorStart())
        SetOnButtons(&TRzToolButton::SetSelectionColorStart, value);
}
void TRzDBNavigator::SetButtonSelectionColorStop(TColor value)
{
    if (value != ButtonSelectionColorStop())
        SetOnButtons(&TRzToolButton::SetSelectionColorStop, value);
}
void TRzDBNavigator::SetButtonSelectionFrameColor(TColor value)
{
    if (value != ButtonSelectionFrameColor())
        SetOnButtons(&TRzToolButton::SetSelectionFrameColor, value);
}
void TRzDBNavigator::SetButtonVisualStyle(TRzVisualStyle value)
{
    if (value != ButtonVisualStyle())
        SetOnButtons(&TRzToolButton::SetVisualStyle, value);
}

void TRzDBNavigator::SetButtonImages(TRzNavigatorButton b)
{
    TRzNavigatorToolButton* button = buttons_[b];
    const int enabled = imageIndexes_->GetImageIndex(2 * b);
    if (images_ && enabled != -1) {
        button->SetImages(images_);
        button->SetImageIndex(enabled);
        button->SetDisabledIndex(imageIndexes_->GetImageIndex(2 * b + 1));
    } else {
        button->SetImages(defaultImages_.get());
        button->SetImageIndex(2 * b);
        button->SetDisabledIndex(2 * b + 1);
    }
}

void TRzDBNavigator::UpdateButtonImages()
{
    for (int i = 0; i < NavigatorButtonCount; ++i)
        SetButtonImages(TRzNavigatorButton(i));
}

void TRzDBNavigator::InitHints()
{
    if (!defaultHints_) {
        defaultHints_ = std::make_unique<TStringList>();
        for (const TButtonResources& r : kButtonResources)
            defaultHints_->Add(r.Hint);
    }
    for (int i = 0; i < NavigatorButtonCount; ++i)
        buttons_[size_t(i)]->SetHint(defaultHints_->Strings(i));
    for (int i = 0; i < hints_->Count() && i < NavigatorButtonCount; ++i)
        if (!hints_->Strings(i).empty())
            buttons_[size_t(i)]->SetHint(hints_->Strings(i));
}

bool TRzDBNavigator::Laying() const { return HasState(csLoading) || !buttons_[nbRefresh]; }

int TRzDBNavigator::VisibleCount() const
{
    int count = 0;
    for (int i = 0; i < NavigatorButtonCount; ++i)
        count += visibleButtons_.Contains(TRzNavigatorButton(i));
    return std::max(count, 1);
}

void TRzDBNavigator::CalcMinSize(int& w, int& h) const
{
    if (Laying())
        return;
    const int count = VisibleCount();
    w = std::max(w, count * kMinButtonWidth);
    h = std::max(h, kMinButtonHeight);
    if (Align() == alNone)
        w = (w / count) * count;
}

void TRzDBNavigator::AdjustSize(int& w, int& h)
{
    if (Laying())
        return;
    CalcMinSize(w, h);
    const int count = VisibleCount();
    buttonWidth_ = w / count;
    const int used = count * buttonWidth_;
    if (Align() == alNone)
        w = used;
    // The spare pixels go one each to the visible buttons, spread evenly along the row.
    const int remain = w - used;
    int acc = count / 2;
    int x = 0;
    for (TRzNavigatorToolButton* button : buttons_) {
        if (!button->Visible()) {
            button->SetBounds(Width() + 1, 0, buttonWidth_, Height());
            continue;
        }
        int extra = 0;
        if (remain != 0) {
            acc -= remain;
            if (acc < 0) {
                acc += count;
                extra = 1;
            }
        }
        button->SetBounds(x, 0, buttonWidth_ + extra, Height());
        x += buttonWidth_ + extra;
    }
}

void TRzDBNavigator::SetBounds(int left, int top, int width, int height)
{
    if (!HandleAllocated())
        AdjustSize(width, height);
    else if (width != Width() || height != Height())
        CalcMinSize(width, height);
    TRzCustomPanel::SetBounds(left, top, width, height);
}

void TRzDBNavigator::Dispatch(TMessage& m)
{
    switch (m.Msg) {
    case WM_SIZE: {
        TRzCustomPanel::Dispatch(m);
        int w = Width(), h = Height();
        AdjustSize(w, h);
        return;
    }
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS; return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        TRzCustomPanel::Dispatch(m);
        buttons_[focusedButton_]->Invalidate();
        return;
    case CM_ENABLEDCHANGED:
        TRzCustomPanel::Dispatch(m);
        if (!HasState(csLoading))
            ActiveChanged();
        return;
    default: TRzCustomPanel::Dispatch(m); return;
    }
}

void TRzDBNavigator::Loaded()
{
    TRzCustomPanel::Loaded();
    int w = Width(), h = Height();
    AdjustSize(w, h);
    if (w != Width() || h != Height())
        TRzCustomPanel::SetBounds(Left(), Top(), w, h);
    UpdateButtonImages();
    InitHints();
    ActiveChanged();
}

void TRzDBNavigator::Notification(TComponent* component, TOperation operation)
{
    TRzCustomPanel::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (dataLink_ && component == DataSource())
        SetDataSource(nullptr);
    if (component == images_)
        SetImages(nullptr);
}

void TRzDBNavigator::ActiveChanged()
{
    if (Enabled() && dataLink_->Active()) {
        DataChanged();
        EditingChanged();
        return;
    }
    for (TRzNavigatorToolButton* button : buttons_)
        button->SetEnabled(false);
}

void TRzDBNavigator::DataChanged()
{
    TDataSet* ds = dataLink_->DataSet();
    const bool live = Enabled() && dataLink_->Active() && ds;
    const bool up = live && !ds->Bof();
    const bool down = live && !ds->Eof();
    buttons_[nbFirst]->SetEnabled(up);
    buttons_[nbPrior]->SetEnabled(up);
    buttons_[nbNext]->SetEnabled(down);
    buttons_[nbLast]->SetEnabled(down);
    buttons_[nbDelete]->SetEnabled(live && ds->CanModify() && !(ds->Bof() && ds->Eof()));
}

void TRzDBNavigator::EditingChanged()
{
    TDataSet* ds = dataLink_->DataSet();
    const bool canModify = Enabled() && dataLink_->Active() && ds && ds->CanModify();
    const bool editing = dataLink_->Editing();
    buttons_[nbInsert]->SetEnabled(canModify);
    buttons_[nbEdit]->SetEnabled(canModify && !editing);
    buttons_[nbPost]->SetEnabled(canModify && editing);
    buttons_[nbCancel]->SetEnabled(canModify && editing);
    buttons_[nbRefresh]->SetEnabled(canModify);
}

void TRzDBNavigator::BtnClick(TRzNavigatorButton b)
{
    const bool designing = HasState(csDesigning);
    TDataSource* source = DataSource();
    if (source && source->State() != dsInactive) {
        if (!designing && BeforeAction)
            BeforeAction(this, b);
        TDataSet* ds = source->DataSet();
        switch (b) {
        case nbFirst: ds->First(); break;
        case nbPrior: ds->Prior(); break;
        case nbNext: ds->Next(); break;
        case nbLast: ds->Last(); break;
        case nbInsert: ds->Insert(); break;
        case nbEdit: ds->Edit(); break;
        case nbPost: ds->Post(); break;
        case nbCancel: ds->Cancel(); break;
        case nbRefresh: ds->Refresh(); break;
        case nbDelete:
            if (!ConfirmDelete ||
                Dialogs().MessageBox({kDeleteConfirmation, kConfirmCaption, MB_OKCANCEL | MB_ICONQUESTION}) != IDCANCEL)
                ds->Delete();
            break;
        }
    }
    if (!designing && OnClick)
        OnClick(this, b);
}

void TRzDBNavigator::FocusButton(TRzNavigatorButton button)
{
    const TRzNavigatorButton old = focusedButton_;
    focusedButton_ = button;
    buttons_[old]->Invalidate();
    buttons_[button]->Invalidate();
}

void TRzDBNavigator::BtnMouseDown(TRzNavigatorToolButton* sender)
{
    const TRzNavigatorButton old = focusedButton_;
    focusedButton_ = sender->Button();
    if (TabStop() && !Focused() && CanFocus()) {
        SetFocus();
        return;
    }
    if (TabStop() && Focused() && old != focusedButton_) {
        buttons_[old]->Invalidate();
        buttons_[focusedButton_]->Invalidate();
    }
}

void TRzDBNavigator::KeyDown(uint16_t& key, TShiftState)
{
    switch (key) {
    case VK_RIGHT: {
        if (focusedButton_ >= nbRefresh)
            return;
        int b = focusedButton_ + 1;
        while (b < nbRefresh && !buttons_[size_t(b)]->Visible())
            ++b;
        if (buttons_[size_t(b)]->Visible())
            FocusButton(TRzNavigatorButton(b));
        return;
    }
    case VK_LEFT: {
        int b = focusedButton_;
        if (b > nbFirst)
            --b;
        while (b > nbFirst && !buttons_[size_t(b)]->Visible())
            --b;
        if (b != focusedButton_)
            FocusButton(TRzNavigatorButton(b));
        return;
    }
    case VK_SPACE:
        if (buttons_[focusedButton_]->Enabled())
            buttons_[focusedButton_]->Click();
        return;
    default: return;
    }
}
