#include "querybuilder/QBArea.h"

#include "platform/controls/StdCtrls.h"
#include "platform/text/Exceptions.h"
#include "querybuilder/QBGlyphs.h"
#include "querybuilder/QBPopup.h"
#include "querybuilder/QBuilderFile.h"
#include "querybuilder/QBuilderMessage.h"

#include <algorithm>

namespace {

constexpr const char* SAlreadyInserted = "This table is already inserted.";
constexpr const char* SAlreadyLinked = "These tables are already linked.";
constexpr const char* SParentNotScrollBox = "Parent must be TScrollBox or its descendant.";
constexpr int ButtonSize = 12;
constexpr int CaptionX = 4, CaptionY = 4;
// The link popup's "Unlink" frees the link whose menu is still open, so it is done once
// the menu has returned.
constexpr unsigned QBM_UNLINK = QBM_CLOSETABLE + 1;

TMenuItem* AddItem(TPopupMenu* menu, const AnsiString& caption, TNotifyEvent click = nullptr)
{
    auto* item = new TMenuItem(menu);
    item->SetCaption(caption);
    item->OnClick = click;
    menu->Items()->Add(item);
    return item;
}

}  // namespace

// ---- Column list ----

TOQBLbx::TOQBLbx(TOQBTable* table) : TCheckListBox(table), table_(table)
{
    SetParentFont(false);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    Font()->SetStyle({});
    SetStyle(lbOwnerDrawFixed);
    SetItemHeight(QBItemHeight);
    SetTabStop(false);
    SetParent(table);
    SetAlign(alBottom);
}

int TOQBLbx::ItemAt(int y) const { return std::clamp(ItemAtPos({FrameWidth(), y}, false), 0, std::max(Count() - 1, 0)); }

void TOQBLbx::UpdateFromModel()
{
    const TOQBDesignTable& model = table_->Model();
    bool same = Count() == static_cast<int>(model.Columns.size());
    for (int i = 0; same && i < Count(); ++i)
        same = Items()->Strings(i) == model.Columns[static_cast<size_t>(i)].Name;
    if (!same) {
        Items()->BeginUpdate();
        Items()->Clear();
        for (const TOQBColumnItem& item : model.Columns)
            Items()->Add(item.Name);
        Items()->EndUpdate();
    }
    for (int i = 0; i < Count(); ++i)
        SetChecked(i, model.Columns[static_cast<size_t>(i)].Checked);
    Invalidate();
}

void TOQBLbx::ClickCheck()
{
    TCheckListBox::ClickCheck();
    const int index = ItemIndex();
    const TOQBDesignTable& model = table_->Model();
    if (index < 0 || index >= static_cast<int>(model.Columns.size()))
        return;
    TOQBDesign& design = table_->Area()->Design;
    if (Loading)
        design.SetChecked(model, index, Checked(index));
    else if (Checked(index))
        design.CheckColumn(model, index);
    else
        design.UncheckColumn(model, index);
}

void TOQBLbx::DrawItem(int index, const TRect& rect, TOwnerDrawState state)
{
    TCanvas* c = Canvas();
    c->FillRect(rect);
    c->Brush()->SetStyle(bsClear);
    if (table_->Area()->Design.ColumnLinked(table_->Model(), index))
        c->Font()->SetStyle({fsBold});
    c->TextOut(rect.Left + 2, rect.Top + 1, Items()->Strings(index));
    (void)state;
}

void TOQBLbx::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCheckListBox::MouseDown(button, shift, x, y);
    if (button == mbRight) {
        QBPopup(table_->TablePopup, ClientToScreen({x, y}));
        return;
    }
    // A press on a column's name drags it, to another column (a link) or to the grid.
    if (button == mbLeft && !InCheckArea(x) && ItemAtPos({x, y}, true) >= 0)
        BeginDrag(true);
}

void TOQBLbx::DragOver(TObject* source, int, int, TDragState, bool& accept)
{
    accept = source == table_->Area()->TableSource || dynamic_cast<TOQBLbx*>(source);
}

void TOQBLbx::DragDrop(TObject* source, int x, int y)
{
    TOQBArea* area = table_->Area();
    if (source == area->TableSource) {
        area->InsertTable(x + Left() + table_->Left(), y + Top() + table_->Top());
        return;
    }
    auto* from = dynamic_cast<TOQBLbx*>(source);
    if (!from)
        return;
    const int target = ItemAt(y), dragged = from->ItemIndex();
    if (target == 0 || dragged <= 0 || (from == this && target == dragged))
        return;
    area->InsertLink(from->Table(), table_, dragged, target);
}

// ---- Table window ----

TOQBTable::TOQBTable(TOQBArea* area, const TOQBDesignTable& model) : TCustomPanel(area), area_(area), model_(&model)
{
    SetParent(area);
    SetBevelInner(bvRaised);
    SetBevelOuter(bvRaised);
    SetBorderWidth(1);
    SetShowHint(true);
    SetParentFont(false);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    Font()->SetStyle({fsBold});
    CloseButton = NewButton("Close", "CLOSEBMP", [this](TObject*) { PostMessage(area_, QBM_CLOSETABLE, 0, reinterpret_cast<intptr_t>(this)); });
    UnlinkButton = NewButton("Unlink", "UNLINKBMP", TNotifyEvent(this, &TOQBTable::UnlinkClick));
    ColumnList = new TOQBLbx(this);
    TablePopup = new TPopupMenu(this);
    AddItem(TablePopup, "Select All", TNotifyEvent(this, &TOQBTable::SelectAllClick));
    AddItem(TablePopup, "Unselect All", TNotifyEvent(this, &TOQBTable::UnselectAllClick));
    AddItem(TablePopup, "-");
    AddItem(TablePopup, "Unlink", TNotifyEvent(this, &TOQBTable::UnlinkClick));
    AddItem(TablePopup, "Close", [this](TObject*) { PostMessage(area_, QBM_CLOSETABLE, 0, reinterpret_cast<intptr_t>(this)); });
    UpdateFromModel();
}

TOQBTable::~TOQBTable() = default;

TSpeedButton* TOQBTable::NewButton(const AnsiString& hint, std::string_view bitmap, TNotifyEvent click)
{
    auto* button = new TSpeedButton(this);
    button->SetBounds(0, 0, ButtonSize, ButtonSize);
    button->SetHint(hint);
    button->SetGlyph(QBBitmap(bitmap));
    button->SetMargin(-1);
    button->SetSpacing(0);
    button->OnClick = click;
    button->SetParent(this);
    return button;
}

void TOQBTable::SetParent(TWinControl* parent)
{
    if (parent && !dynamic_cast<TOQBArea*>(parent))
        throw Exception(SParentNotScrollBox);
    TCustomPanel::SetParent(parent);
}

static AnsiString CaptionOf(const TOQBDesignTable& model, const TOQBEngine& engine)
{
    return engine.UseTableAliases ? model.TableName + " : " + model.TableAlias : model.TableName;
}

void TOQBTable::UpdateFromModel()
{
    ColumnList->UpdateFromModel();
    int widest = 0;
    for (const TOQBColumnItem& item : model_->Columns)
        widest = std::max(widest, ColumnList->Canvas()->TextWidth(item.Name));
    Canvas()->SetFont(*Font());
    const int captionWidth = Canvas()->TextWidth(CaptionOf(*model_, area_->Engine));
    size_ = TableWindowSize(static_cast<int>(model_->Columns.size()), QBItemHeight, widest, QBCheckWidth, captionWidth);
    const TPoint at = area_->ContentToClient({model_->Left, model_->Top});
    SetBounds(at.X, at.Y, size_.Width, size_.Height);
    ColumnList->SetHeight(size_.ListHeight);
    CloseButton->SetBounds(ClientWidth() - 16, 4, ButtonSize, ButtonSize);
    UnlinkButton->SetBounds(CloseButton->Left() - ButtonSize, 4, ButtonSize, ButtonSize);
    Invalidate();
}

void TOQBTable::Paint()
{
    TCustomPanel::Paint();
    TCanvas* c = Canvas();
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(clWindowText);
    c->TextOut(CaptionX, CaptionY, CaptionOf(*model_, area_->Engine));
}

void TOQBTable::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomPanel::MouseDown(button, shift, x, y);
    if (button == mbRight) {
        QBPopup(TablePopup, ClientToScreen({x, y}));
        return;
    }
    if (button != mbLeft)
        return;
    moving_ = true;
    grab_ = {x, y};
    SetMouseCapture(true);
}

void TOQBTable::MouseMove(TShiftState shift, int x, int y)
{
    TCustomPanel::MouseMove(shift, x, y);
    if (!moving_)
        return;
    // The window stays inside the area's visible part.
    const int left = std::clamp(Left() + x - grab_.X, 0, std::max(area_->ClientWidth() - Width(), 0));
    const int top = std::clamp(Top() + y - grab_.Y, 0, std::max(area_->ClientHeight() - Height(), 0));
    if (left != Left() || top != Top()) {
        const TPoint at = area_->ClientToContent({left, top});
        area_->Design.MoveTable(*model_, at.X, at.Y);
    }
}

void TOQBTable::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomPanel::MouseUp(button, shift, x, y);
    if (moving_ && button == mbLeft) {
        moving_ = false;
        SetMouseCapture(false);
    }
}

void TOQBTable::CloseClick(TObject*) { area_->CloseTable(this); }
void TOQBTable::UnlinkClick(TObject*) { area_->UnlinkTable(this); }
void TOQBTable::SelectAllClick(TObject*) { area_->Design.SelectAll(*model_); }
void TOQBTable::UnselectAllClick(TObject*) { area_->Design.UnselectAll(*model_); }

// ---- Link ----

TOQBLink::TOQBLink(TOQBArea* area, const TOQBDesignLink& model) : TShape(area), area_(area), model_(&model)
{
    Pen()->SetColor(clBlack);
    SetBounds(0, 0, 105, 105);
    LinkPopup = new TPopupMenu(this);
    mnuLinkName = AddItem(LinkPopup, model.Table1->TableName + " :: " + model.Table2->TableName);
    AddItem(LinkPopup, "-");
    AddItem(LinkPopup, "Link options", TNotifyEvent(this, &TOQBLink::OptionsClick));
    AddItem(LinkPopup, "Unlink", TNotifyEvent(this, &TOQBLink::UnlinkClick));
    SetParent(area);
}

void TOQBLink::SetPlace(const TOQBLinkPlace& place)
{
    place_ = place;
    mnuLinkName->SetCaption(model_->Table1->TableName + " :: " + model_->Table2->TableName);
    SetBoundsRect(place.Bounds);
    Invalidate();
}

void TOQBLink::Dispatch(TMessage& message)
{
    if (message.Msg == CM_HITTEST) {
        message.Result = LinkHit(place_, {message.XPos(), message.YPos()}) ? HTCLIENT : HTNOWHERE;
        return;
    }
    TShape::Dispatch(message);
}

void TOQBLink::Paint()
{
    TCanvas* c = Canvas();
    c->SetPen(*Pen());
    c->Polyline(place_.Line);
}

void TOQBLink::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TShape::MouseDown(button, shift, x, y);
    if ((button == mbLeft || button == mbRight) && LinkHit(place_, {x, y}))
        QBPopup(LinkPopup, ClientToScreen({x, y}));
}

void TOQBLink::OptionsClick(TObject*) { area_->LinkOptions(this); }

void TOQBLink::UnlinkClick(TObject*) { PostMessage(area_, QBM_UNLINK, 0, reinterpret_cast<intptr_t>(this)); }

// ---- Area ----

TOQBArea::TOQBArea(TComponent* owner, TOQBDesign& design, TOQBEngine& engine)
    : TScrollBox(owner), Design(design), Engine(engine), handler_(this, &TOQBArea::DesignChanged)
{
    SetColor(QBAreaColor);
    Design.AddChangeHandler(handler_);
    SyncTables();
}

TOQBArea::~TOQBArea() { Design.RemoveChangeHandler(handler_); }

int TOQBArea::TableCount() const
{
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        n += dynamic_cast<TOQBTable*>(Controls(i)) != nullptr;
    return n;
}

TOQBTable* TOQBArea::Tables(int index) const
{
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* t = dynamic_cast<TOQBTable*>(Controls(i)); t && index-- == 0)
            return t;
    return nullptr;
}

int TOQBArea::LinkCount() const
{
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        n += dynamic_cast<TOQBLink*>(Controls(i)) != nullptr;
    return n;
}

TOQBLink* TOQBArea::Links(int index) const
{
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* l = dynamic_cast<TOQBLink*>(Controls(i)); l && index-- == 0)
            return l;
    return nullptr;
}

TOQBTable* TOQBArea::WindowOf(const TOQBDesignTable& model) const
{
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* t = dynamic_cast<TOQBTable*>(Controls(i)); t && &t->Model() == &model)
            return t;
    return nullptr;
}

TOQBLink* TOQBArea::LinkOf(const TOQBDesignLink& model) const
{
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* l = dynamic_cast<TOQBLink*>(Controls(i)); l && &l->Model() == &model)
            return l;
    return nullptr;
}

TOQBTable* TOQBArea::FindTable(const AnsiString& name) const
{
    const TOQBDesignTable* model = Design.FindTable(name);
    return model ? WindowOf(*model) : nullptr;
}

TOQBTable* TOQBArea::InsertTable(int x, int y)
{
    if (!TableSource || TableSource->ItemIndex() < 0)
        return nullptr;
    const AnsiString name = TableSource->Items()->Strings(TableSource->ItemIndex());
    if (FindTable(name)) {
        QBShowMessage(SAlreadyInserted);
        return nullptr;
    }
    const TPoint at = ClientToContent({x, y});
    return ActivateTable(name, at.X, at.Y);
}

TPoint TOQBArea::ContentToClient(TPoint p) const
{
    return {p.X - HorzScrollBar()->Position(), p.Y - VertScrollBar()->Position()};
}

TPoint TOQBArea::ClientToContent(TPoint p) const
{
    return {p.X + HorzScrollBar()->Position(), p.Y + VertScrollBar()->Position()};
}

TOQBTable* TOQBArea::ActivateTable(const AnsiString& name, int x, int y)
{
    const TOQBDesignTable* model = nullptr;
    try {
        model = ActivateDesignTable(Design, Engine, name, x, y);
    } catch (const std::exception&) {
        // Anything but a database error leaves no window and no message.
    }
    return model ? WindowOf(*model) : nullptr;
}

TOQBLink* TOQBArea::InsertLink(TOQBTable* table1, TOQBTable* table2, int index1, int index2)
{
    const TOQBDesignLink* link = Design.AddLink(table1->Model(), index1, table2->Model(), index2);
    if (!link) {
        QBShowMessage(SAlreadyLinked);
        return nullptr;
    }
    return LinkOf(*link);
}

void TOQBArea::SetLinkBounds(TOQBLink* link)
{
    const TOQBDesignLink& model = link->Model();
    TOQBTable* window1 = WindowOf(*model.Table1);
    TOQBTable* window2 = WindowOf(*model.Table2);
    if (!window1 || !window2)
        return;
    const int anchor1 = ColumnAnchor(window1->Top(), window1->Size(), QBItemHeight, model.ColumnIndex1);
    const int anchor2 = ColumnAnchor(window2->Top(), window2->Size(), QBItemHeight, model.ColumnIndex2);
    link->SetPlace(PlaceLink(window1->BoundsRect(), window2->BoundsRect(), window1 == window2, anchor1, anchor2));
}

void TOQBArea::ReboundLinks(TOQBTable* table)
{
    for (int i = 0; i < LinkCount(); ++i) {
        TOQBLink* link = Links(i);
        if (link->Model().Table1 == &table->Model() || link->Model().Table2 == &table->Model())
            SetLinkBounds(link);
    }
}

void TOQBArea::UnlinkTable(TOQBTable* table)
{
    for (int i = Design.LinkCount() - 1; i >= 0; --i) {
        const TOQBDesignLink& link = Design.Link(i);
        if (link.Table1 == &table->Model() || link.Table2 == &table->Model())
            Design.RemoveLink(link);
    }
}

void TOQBArea::CloseTable(TOQBTable* table) { Design.RemoveTable(table->Model()); }

void TOQBArea::LinkOptions(TOQBLink* link)
{
    const TOQBDesignLink& model = link->Model();
    TOQBLinkOptions options{model.Table1->TableName, model.ColumnName1, model.Table2->TableName,
                            model.ColumnName2,       model.LinkOperator, model.JoinType};
    if (QBLinkOptions(options))
        Design.SetLinkOptions(model, options.LinkOperator, options.JoinType);
}

void TOQBArea::Unlink(TOQBLink* link) { Design.RemoveLink(link->Model()); }

void TOQBArea::DragOver(TObject* source, int, int, TDragState, bool& accept)
{
    accept = source && source == TableSource;
}

void TOQBArea::DragDrop(TObject* source, int x, int y)
{
    if (source && source == TableSource)
        InsertTable(x, y);
}

void TOQBArea::Dispatch(TMessage& message)
{
    if (message.Msg == QBM_CLOSETABLE || message.Msg == QBM_UNLINK) {
        // The window or link may have gone since the message was posted.
        auto* target = reinterpret_cast<TControl*>(message.LParam);
        for (int i = 0; i < ControlCount(); ++i)
            if (Controls(i) == target) {
                if (message.Msg == QBM_CLOSETABLE)
                    CloseTable(static_cast<TOQBTable*>(target));
                else
                    Unlink(static_cast<TOQBLink*>(target));
                break;
            }
        return;
    }
    TScrollBox::Dispatch(message);
}

void TOQBArea::DesignChanged(TOQBDesignPart part)
{
    if (part == dpTables)
        SyncTables();
    else if (part == dpLinks)
        SyncLinks();
}

namespace {

template <class Model, class Count, class At>
bool InDesign(const Model* model, Count count, At at)
{
    for (int i = 0; i < count(); ++i)
        if (&at(i) == model)
            return true;
    return false;
}

}  // namespace

void TOQBArea::SyncTables()
{
    auto count = [this] { return Design.TableCount(); };
    auto at = [this](int i) -> const TOQBDesignTable& { return Design.Table(i); };
    for (int i = ControlCount() - 1; i >= 0; --i)
        if (auto* t = dynamic_cast<TOQBTable*>(Controls(i)); t && !InDesign(&t->Model(), count, at))
            delete t;
    for (int i = 0; i < Design.TableCount(); ++i)
        if (TOQBTable* window = WindowOf(Design.Table(i)))
            window->UpdateFromModel();
        else
            new TOQBTable(this, Design.Table(i));
    SyncLinks();
}

void TOQBArea::SyncLinks()
{
    auto count = [this] { return Design.LinkCount(); };
    auto at = [this](int i) -> const TOQBDesignLink& { return Design.Link(i); };
    for (int i = ControlCount() - 1; i >= 0; --i)
        if (auto* l = dynamic_cast<TOQBLink*>(Controls(i)); l && !InDesign(&l->Model(), count, at))
            delete l;
    for (int i = 0; i < Design.LinkCount(); ++i) {
        TOQBLink* link = LinkOf(Design.Link(i));
        SetLinkBounds(link ? link : new TOQBLink(this, Design.Link(i)));
    }
    for (int i = 0; i < TableCount(); ++i)
        Tables(i)->ColumnList->Invalidate();
}
