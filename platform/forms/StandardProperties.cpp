// The published properties and events of the platform's classes, as form files name them.
#include "platform/controls/ComCtrls.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Menus.h"
#include "platform/controls/StdCtrls.h"
#include "platform/controls/Timers.h"
#include "platform/forms/FormReader.h"
#include "platform/forms/PropertyKinds.h"

namespace {

// A property whose value the form files hold but the platform has no use for.
template <class T>
void Ignore(TFormRegistry& r, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        r.RegisterOldProperty<T>(n, [](T*, const TFormValue&, TReadContext&) {});
}

void RegisterControl(TFormRegistry& r)
{
    r.RegisterProperty<TComponent>("Tag", [](TComponent* c, const TFormValue& v, TReadContext&) { c->Tag = static_cast<int>(AsInteger(v)); });
    r.RegisterProperty<TControl>("Left", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetLeft(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TControl>("Top", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetTop(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TControl>("Width", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetWidth(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TControl>("Height", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetHeight(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TControl>("ClientWidth", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetClientWidth(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TControl>("ClientHeight", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetClientHeight(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TControl>("Align", [](TControl* c, const TFormValue& v, TReadContext&) {
        c->SetAlign(static_cast<TAlign>(AsEnum(v, {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"})));
    });
    r.RegisterProperty<TControl>("Anchors", [](TControl* c, const TFormValue& v, TReadContext&) {
        c->SetAnchors(TAnchors::FromBits(AsSetBits(v, {"akLeft", "akTop", "akRight", "akBottom"})));
    });
    r.RegisterProperty<TControl>("Visible", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetVisible(AsBoolean(v)); });
    r.RegisterProperty<TControl>("Enabled", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetEnabled(AsBoolean(v)); });
    r.RegisterProperty<TControl>("Color", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetColor(AsColor(v)); });
    r.RegisterProperty<TControl>("ParentColor", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetParentColor(AsBoolean(v)); });
    r.RegisterProperty<TControl>("ParentFont", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetParentFont(AsBoolean(v)); });
    RegisterFontProperties<TControl>(r, "Font", [](TControl* c) { return c->Font(); });
    r.RegisterProperty<TControl>("Caption", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetCaption(AsString(v)); });
    r.RegisterProperty<TControl>("Text", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetText(AsString(v)); });
    r.RegisterProperty<TControl>("Hint", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetHint(AsString(v)); });
    r.RegisterProperty<TControl>("ShowHint", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetShowHint(AsBoolean(v)); });
    r.RegisterProperty<TControl>("ParentShowHint", [](TControl* c, const TFormValue& v, TReadContext&) { c->SetParentShowHint(AsBoolean(v)); });
    r.RegisterProperty<TControl>("DragMode", [](TControl* c, const TFormValue& v, TReadContext&) {
        c->SetDragMode(static_cast<TDragMode>(AsEnum(v, {"dmManual", "dmAutomatic"})));
    });
    r.RegisterProperty<TControl>("Cursor", [](TControl* c, const TFormValue& v, TReadContext&) {
        if (v.ValueKind == TFormValue::Integer) {
            c->SetCursor(static_cast<TCursor>(AsInteger(v)));
            return;
        }
        // The names in the order of their numbers: crDefault 0, crNone -1 ... crSizeAll -22.
        c->SetCursor(-AsEnum(v, {"crDefault", "crNone", "crArrow", "crCross", "crIBeam", "crSize", "crSizeNESW", "crSizeNS",
                                  "crSizeNWSE", "crSizeWE", "crUpArrow", "crHourGlass", "crDrag", "crNoDrop", "crHSplit",
                                  "crVSplit", "crMultiDrag", "crSQLWait", "crNo", "crAppStart", "crHelp", "crHandPoint",
                                  "crSizeAll"}));
    });
    RegisterReference<TControl>(r, "PopupMenu", [](TControl* c, TComponent* m) { c->SetPopupMenu(dynamic_cast<TPopupMenu*>(m)); });
    r.RegisterEvent<TControl>("OnClick", &TControl::OnClick);
    r.RegisterEvent<TControl>("OnDblClick", &TControl::OnDblClick);
    r.RegisterEvent<TControl>("OnResize", &TControl::OnResize);
    r.RegisterEvent<TControl>("OnMouseEnter", &TControl::OnMouseEnter);
    r.RegisterEvent<TControl>("OnMouseLeave", &TControl::OnMouseLeave);
    r.RegisterEvent<TControl>("OnMouseDown", &TControl::OnMouseDown);
    r.RegisterEvent<TControl>("OnMouseUp", &TControl::OnMouseUp);
    r.RegisterEvent<TControl>("OnMouseMove", &TControl::OnMouseMove);
    r.RegisterEvent<TControl>("OnMouseWheel", &TControl::OnMouseWheel);
    r.RegisterEvent<TControl>("OnContextPopup", &TControl::OnContextPopup);
    r.RegisterEvent<TControl>("OnDragOver", &TControl::OnDragOver);
    r.RegisterEvent<TControl>("OnDragDrop", &TControl::OnDragDrop);
    r.RegisterEvent<TControl>("OnEndDrag", &TControl::OnEndDrag);
    r.RegisterEvent<TControl>("OnStartDrag", &TControl::OnStartDrag);
    r.RegisterProperty<TWinControl>("TabStop", [](TWinControl* c, const TFormValue& v, TReadContext&) { c->SetTabStop(AsBoolean(v)); });
    r.RegisterProperty<TWinControl>("TabOrder", [](TWinControl* c, const TFormValue& v, TReadContext&) { c->SetTabOrder(static_cast<int>(AsInteger(v))); });
    r.RegisterEvent<TWinControl>("OnEnter", &TWinControl::OnEnter);
    r.RegisterEvent<TWinControl>("OnExit", &TWinControl::OnExit);
    r.RegisterEvent<TWinControl>("OnKeyDown", &TWinControl::OnKeyDown);
    r.RegisterEvent<TWinControl>("OnKeyUp", &TWinControl::OnKeyUp);
    r.RegisterEvent<TWinControl>("OnKeyPress", &TWinControl::OnKeyPress);
    Ignore<TControl>(r, {"Ctl3D", "ParentCtl3D", "ParentBiDiMode", "BiDiMode", "HelpContext", "ImeName", "ImeMode", "DragCursor", "DragKind"});
}

void RegisterForms(TFormRegistry& r)
{
    r.RegisterProperty<TCustomForm>("BorderStyle", [](TCustomForm* f, const TFormValue& v, TReadContext&) {
        f->SetBorderStyle(static_cast<TFormBorderStyle>(AsEnum(v, {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"})));
    });
    r.RegisterProperty<TCustomForm>("Position", [](TCustomForm* f, const TFormValue& v, TReadContext&) {
        f->SetPosition(static_cast<TPosition>(AsEnum(v, {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"})));
    });
    r.RegisterProperty<TCustomForm>("FormStyle", [](TCustomForm* f, const TFormValue& v, TReadContext&) {
        f->SetFormStyle(static_cast<TFormStyle>(AsEnum(v, {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"})));
    });
    r.RegisterProperty<TCustomForm>("WindowState", [](TCustomForm* f, const TFormValue& v, TReadContext&) {
        f->SetWindowState(static_cast<TWindowState>(AsEnum(v, {"wsNormal", "wsMinimized", "wsMaximized"})));
    });
    r.RegisterProperty<TCustomForm>("KeyPreview", [](TCustomForm* f, const TFormValue& v, TReadContext&) { f->SetKeyPreview(AsBoolean(v)); });
    RegisterReference<TCustomForm>(r, "ActiveControl", [](TCustomForm* f, TComponent* c) { f->SetActiveControl(dynamic_cast<TWinControl*>(c)); });
    RegisterReference<TCustomForm>(r, "Menu", [](TCustomForm* f, TComponent* c) { f->SetMenu(dynamic_cast<TMainMenu*>(c)); });
    r.RegisterEvent<TCustomForm>("OnCreate", &TCustomForm::OnCreate);
    r.RegisterEvent<TCustomForm>("OnDestroy", &TCustomForm::OnDestroy);
    r.RegisterEvent<TCustomForm>("OnShow", &TCustomForm::OnShow);
    r.RegisterEvent<TCustomForm>("OnHide", &TCustomForm::OnHide);
    r.RegisterEvent<TCustomForm>("OnActivate", &TCustomForm::OnActivate);
    r.RegisterEvent<TCustomForm>("OnDeactivate", &TCustomForm::OnDeactivate);
    r.RegisterEvent<TCustomForm>("OnClose", &TCustomForm::OnClose);
    r.RegisterEvent<TCustomForm>("OnCloseQuery", &TCustomForm::OnCloseQuery);
    Ignore<TCustomForm>(r, {"PixelsPerInch", "TextHeight", "OldCreateOrder", "Scaled", "DesignSize", "Icon", "AutoScroll"});
}

void RegisterStdControls(TFormRegistry& r)
{
    r.RegisterProperty<TLabel>("Alignment", [](TLabel* l, const TFormValue& v, TReadContext&) {
        l->SetAlignment(static_cast<TAlignment>(AsEnum(v, {"taLeftJustify", "taRightJustify", "taCenter"})));
    });
    r.RegisterProperty<TLabel>("Layout", [](TLabel* l, const TFormValue& v, TReadContext&) {
        l->SetLayout(static_cast<TTextLayout>(AsEnum(v, {"tlTop", "tlCenter", "tlBottom"})));
    });
    r.RegisterProperty<TLabel>("AutoSize", [](TLabel* l, const TFormValue& v, TReadContext&) { l->SetAutoSize(AsBoolean(v)); });
    r.RegisterProperty<TLabel>("WordWrap", [](TLabel* l, const TFormValue& v, TReadContext&) { l->SetWordWrap(AsBoolean(v)); });
    r.RegisterProperty<TLabel>("Transparent", [](TLabel* l, const TFormValue& v, TReadContext&) { l->SetTransparent(AsBoolean(v)); });
    RegisterReference<TLabel>(r, "FocusControl", [](TLabel* l, TComponent* c) { l->FocusControl = dynamic_cast<TWinControl*>(c); });
    r.RegisterProperty<TButton>("ModalResult", [](TButton* b, const TFormValue& v, TReadContext&) {
        b->ModalResult = v.ValueKind == TFormValue::Integer ? static_cast<int>(AsInteger(v))
                                                              : AsEnum(v, {"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry", "mrIgnore", "mrYes", "mrNo", "mrAll", "mrNoToAll", "mrYesToAll"});
    });
    r.RegisterProperty<TButton>("Default", [](TButton* b, const TFormValue& v, TReadContext&) { b->SetDefault(AsBoolean(v)); });
    r.RegisterProperty<TButton>("Cancel", [](TButton* b, const TFormValue& v, TReadContext&) { b->Cancel = AsBoolean(v); });
    r.RegisterProperty<TCheckBox>("Checked", [](TCheckBox* b, const TFormValue& v, TReadContext&) { b->SetChecked(AsBoolean(v)); });
    r.RegisterProperty<TCheckBox>("State", [](TCheckBox* b, const TFormValue& v, TReadContext&) {
        b->SetState(static_cast<TCheckBoxState>(AsEnum(v, {"cbUnchecked", "cbChecked", "cbGrayed"})));
    });
    r.RegisterProperty<TCheckBox>("AllowGrayed", [](TCheckBox* b, const TFormValue& v, TReadContext&) { b->AllowGrayed = AsBoolean(v); });
    r.RegisterProperty<TCustomEdit>("ReadOnly", [](TCustomEdit* e, const TFormValue& v, TReadContext&) { e->SetReadOnly(AsBoolean(v)); });
    r.RegisterProperty<TCustomEdit>("MaxLength", [](TCustomEdit* e, const TFormValue& v, TReadContext&) { e->SetMaxLength(static_cast<int>(AsInteger(v))); });
    r.RegisterEvent<TCustomEdit>("OnChange", &TCustomEdit::OnChange);
    r.RegisterProperty<TEdit>("PasswordChar", [](TEdit* e, const TFormValue& v, TReadContext&) {
        const AnsiString s = AsString(v);
        e->SetPasswordChar(s.empty() ? 0 : s[0]);
    });
    r.RegisterProperty<TEdit>("AutoSelect", [](TEdit* e, const TFormValue& v, TReadContext&) { e->AutoSelect = AsBoolean(v); });
    r.RegisterProperty<TEdit>("CharCase", [](TEdit* e, const TFormValue& v, TReadContext&) {
        e->SetCharCase(static_cast<TEditCharCase>(AsEnum(v, {"ecNormal", "ecUpperCase", "ecLowerCase"})));
    });
    r.RegisterProperty<TMemo>("Lines.Strings", [](TMemo* m, const TFormValue& v, TReadContext&) {
        m->Lines()->BeginUpdate();
        m->Lines()->Clear();
        for (const AnsiString& s : AsStrings(v))
            m->Lines()->Add(s);
        m->Lines()->EndUpdate();
    });
    r.RegisterProperty<TMemo>("WordWrap", [](TMemo* m, const TFormValue& v, TReadContext&) { m->SetWordWrap(AsBoolean(v)); });
    r.RegisterProperty<TMemo>("ScrollBars", [](TMemo* m, const TFormValue& v, TReadContext&) {
        m->SetScrollBars(static_cast<TScrollStyle>(AsEnum(v, {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"})));
    });
    r.RegisterProperty<TListBox>("Items.Strings", [](TListBox* l, const TFormValue& v, TReadContext&) {
        l->Items()->Clear();
        for (const AnsiString& s : AsStrings(v))
            l->Items()->Add(s);
    });
    r.RegisterProperty<TListBox>("Sorted", [](TListBox* l, const TFormValue& v, TReadContext&) { l->SetSorted(AsBoolean(v)); });
    r.RegisterProperty<TListBox>("MultiSelect", [](TListBox* l, const TFormValue& v, TReadContext&) { l->SetMultiSelect(AsBoolean(v)); });
    Ignore<TListBox>(r, {"ItemHeight"});
    r.RegisterProperty<TComboBox>("Items.Strings", [](TComboBox* c, const TFormValue& v, TReadContext&) {
        c->Items()->Clear();
        for (const AnsiString& s : AsStrings(v))
            c->Items()->Add(s);
    });
    r.RegisterProperty<TComboBox>("Style", [](TComboBox* c, const TFormValue& v, TReadContext&) {
        c->SetStyle(static_cast<TComboBoxStyle>(AsEnum(v, {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"})));
    });
    r.RegisterProperty<TComboBox>("ItemIndex", [](TComboBox* c, const TFormValue& v, TReadContext&) { c->SetItemIndex(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TComboBox>("Sorted", [](TComboBox* c, const TFormValue& v, TReadContext&) { c->SetSorted(AsBoolean(v)); });
    r.RegisterProperty<TComboBox>("CharCase", [](TComboBox* c, const TFormValue& v, TReadContext&) {
        c->SetCharCase(static_cast<TEditCharCase>(AsEnum(v, {"ecNormal", "ecUpperCase", "ecLowerCase"})));
    });
    r.RegisterProperty<TComboBox>("MaxLength", [](TComboBox* c, const TFormValue& v, TReadContext&) { c->SetMaxLength(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TComboBox>("AutoDropDown", [](TComboBox* c, const TFormValue& v, TReadContext&) { c->AutoDropDown = AsBoolean(v); });
    r.RegisterProperty<TComboBox>("DropDownCount", [](TComboBox* c, const TFormValue& v, TReadContext&) { c->SetDropDownCount(static_cast<int>(AsInteger(v))); });
    r.RegisterEvent<TComboBox>("OnChange", &TComboBox::OnChange);
    r.RegisterEvent<TComboBox>("OnSelect", &TComboBox::OnSelect);
    Ignore<TComboBox>(r, {"ItemHeight"});
}

void RegisterContainers(TFormRegistry& r)
{
    r.RegisterProperty<TCustomPanel>("BevelOuter", [](TCustomPanel* p, const TFormValue& v, TReadContext&) {
        p->SetBevelOuter(static_cast<TBevelCut>(AsEnum(v, {"bvNone", "bvLowered", "bvRaised", "bvSpace"})));
    });
    r.RegisterProperty<TCustomPanel>("BevelInner", [](TCustomPanel* p, const TFormValue& v, TReadContext&) {
        p->SetBevelInner(static_cast<TBevelCut>(AsEnum(v, {"bvNone", "bvLowered", "bvRaised", "bvSpace"})));
    });
    r.RegisterProperty<TCustomPanel>("BevelWidth", [](TCustomPanel* p, const TFormValue& v, TReadContext&) { p->SetBevelWidth(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TCustomPanel>("BorderWidth", [](TCustomPanel* p, const TFormValue& v, TReadContext&) { p->SetBorderWidth(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TCustomPanel>("Alignment", [](TCustomPanel* p, const TFormValue& v, TReadContext&) {
        p->SetAlignment(static_cast<TAlignment>(AsEnum(v, {"taLeftJustify", "taRightJustify", "taCenter"})));
    });
    r.RegisterProperty<TSplitter>("MinSize", [](TSplitter* s, const TFormValue& v, TReadContext&) { s->MinSize = static_cast<int>(AsInteger(v)); });
    r.RegisterEvent<TSplitter>("OnMoved", &TSplitter::OnMoved);
    RegisterReference<TToolBar>(r, "Images", [](TToolBar* t, TComponent* c) { t->SetImages(dynamic_cast<TCustomImageList*>(c)); });
    r.RegisterProperty<TToolBar>("ButtonWidth", [](TToolBar* t, const TFormValue& v, TReadContext&) { t->SetButtonWidth(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TToolBar>("ButtonHeight", [](TToolBar* t, const TFormValue& v, TReadContext&) { t->SetButtonHeight(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TToolBar>("ShowCaptions", [](TToolBar* t, const TFormValue& v, TReadContext&) { t->SetShowCaptions(AsBoolean(v)); });
    r.RegisterProperty<TToolBar>("Flat", [](TToolBar* t, const TFormValue& v, TReadContext&) { t->Flat = AsBoolean(v); });
    r.RegisterProperty<TToolButton>("ImageIndex", [](TToolButton* b, const TFormValue& v, TReadContext&) { b->SetImageIndex(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TToolButton>("Style", [](TToolButton* b, const TFormValue& v, TReadContext&) {
        b->SetStyle(static_cast<TToolButtonStyle>(AsEnum(v, {"tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator", "tbsDivider"})));
    });
    r.RegisterProperty<TToolButton>("Down", [](TToolButton* b, const TFormValue& v, TReadContext&) { b->SetDown(AsBoolean(v)); });
    r.RegisterProperty<TToolButton>("Grouped", [](TToolButton* b, const TFormValue& v, TReadContext&) { b->Grouped = AsBoolean(v); });
    RegisterReference<TPageControl>(r, "ActivePage", [](TPageControl* p, TComponent* c) { p->SetActivePage(dynamic_cast<TTabSheet*>(c)); });
    RegisterReference<TPageControl>(r, "Images", [](TPageControl* p, TComponent* c) { p->SetImages(dynamic_cast<TCustomImageList*>(c)); });
    r.RegisterProperty<TPageControl>("ShowCloseButton", [](TPageControl* p, const TFormValue& v, TReadContext&) { p->SetShowCloseButton(AsBoolean(v)); });
    r.RegisterProperty<TPageControl>("TabIndex", [](TPageControl* p, const TFormValue& v, TReadContext&) { p->SetTabIndex(static_cast<int>(AsInteger(v))); });
    r.RegisterEvent<TPageControl>("OnChange", &TPageControl::OnChange);
    r.RegisterEvent<TPageControl>("OnChanging", &TPageControl::OnChanging);
    r.RegisterEvent<TPageControl>("OnClose", &TPageControl::OnClose);
    r.RegisterProperty<TTabSheet>("TabVisible", [](TTabSheet* s, const TFormValue& v, TReadContext&) { s->SetTabVisible(AsBoolean(v)); });
    r.RegisterProperty<TTabSheet>("ImageIndex", [](TTabSheet* s, const TFormValue& v, TReadContext&) { s->SetImageIndex(static_cast<int>(AsInteger(v))); });
    RegisterReference<TTabSheet>(r, "PageControl", [](TTabSheet* s, TComponent* c) { s->SetPageControl(dynamic_cast<TPageControl*>(c)); });
    RegisterReference<TStatusBar>(r, "Images", [](TStatusBar* s, TComponent* c) { s->SetImages(dynamic_cast<TCustomImageList*>(c)); });
    r.RegisterProperty<TStatusBar>("SimplePanel", [](TStatusBar* s, const TFormValue& v, TReadContext&) { s->SetSimplePanel(AsBoolean(v)); });
    r.RegisterProperty<TStatusBar>("SimpleText", [](TStatusBar* s, const TFormValue& v, TReadContext&) { s->SetSimpleText(AsString(v)); });
    r.RegisterProperty<TStatusBar>("Panels", [](TStatusBar* s, const TFormValue& v, TReadContext&) {
        if (v.ValueKind != TFormValue::Collection)
            throw EReadError("Invalid property value");
        s->ClearPanels();
        for (const auto& item : v.CollectionItems) {
            TStatusPanel* p = s->AddPanel();
            for (const TFormProperty& prop : item) {
                if (SameText(prop.Name, "Text"))
                    p->Text = AsString(prop.Value);
                else if (SameText(prop.Name, "Width"))
                    p->Width = static_cast<int>(AsInteger(prop.Value));
                else if (SameText(prop.Name, "Alignment"))
                    p->Alignment = static_cast<TAlignment>(AsEnum(prop.Value, {"taLeftJustify", "taRightJustify", "taCenter"}));
                else if (SameText(prop.Name, "Bevel"))
                    p->Bevel = static_cast<TStatusPanelBevel>(AsEnum(prop.Value, {"pbNone", "pbLowered", "pbRaised"}));
                else if (SameText(prop.Name, "ImageIndex"))
                    p->ImageIndex = static_cast<int>(AsInteger(prop.Value));
                else if (SameText(prop.Name, "Hint"))
                    p->Hint = AsString(prop.Value);
                else
                    throw EReadError("Property Panels." + prop.Name + " does not exist");
            }
        }
    });
    r.RegisterProperty<TProgressBar>("Min", [](TProgressBar* p, const TFormValue& v, TReadContext&) { p->SetMin(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TProgressBar>("Max", [](TProgressBar* p, const TFormValue& v, TReadContext&) { p->SetMax(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TProgressBar>("Position", [](TProgressBar* p, const TFormValue& v, TReadContext&) { p->SetPosition(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TProgressBar>("Step", [](TProgressBar* p, const TFormValue& v, TReadContext&) { p->Step = static_cast<int>(AsInteger(v)); });
    RegisterReference<TTreeView>(r, "Images", [](TTreeView* t, TComponent* c) { t->SetImages(dynamic_cast<TCustomImageList*>(c)); });
    r.RegisterProperty<TTreeView>("RightClickSelect", [](TTreeView* t, const TFormValue& v, TReadContext&) { t->RightClickSelect = AsBoolean(v); });
    r.RegisterProperty<TTreeView>("ReadOnly", [](TTreeView* t, const TFormValue& v, TReadContext&) { t->ReadOnly = AsBoolean(v); });
    r.RegisterEvent<TTreeView>("OnChange", &TTreeView::OnChange);
    r.RegisterEvent<TTreeView>("OnChanging", &TTreeView::OnChanging);
    r.RegisterEvent<TTreeView>("OnExpanding", &TTreeView::OnExpanding);
    r.RegisterEvent<TTreeView>("OnExpanded", &TTreeView::OnExpanded);
    r.RegisterEvent<TTreeView>("OnCollapsing", &TTreeView::OnCollapsing);
    Ignore<TTreeView>(r, {"Indent", "HideSelection", "ShowLines", "ShowRoot", "ShowButtons"});
}

void RegisterComponents(TFormRegistry& r)
{
    r.RegisterProperty<TCustomImageList>("Width", [](TCustomImageList* l, const TFormValue& v, TReadContext&) { l->SetWidth(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TCustomImageList>("Height", [](TCustomImageList* l, const TFormValue& v, TReadContext&) { l->SetHeight(static_cast<int>(AsInteger(v))); });
    // The images themselves come from the program's resources, not from the form file.
    Ignore<TCustomImageList>(r, {"Bitmap", "BkColor", "DrawingStyle", "ImageType", "Masked", "ShareImages", "AllocBy"});
    r.RegisterProperty<TTimer>("Enabled", [](TTimer* t, const TFormValue& v, TReadContext&) { t->SetEnabled(AsBoolean(v)); });
    r.RegisterProperty<TTimer>("Interval", [](TTimer* t, const TFormValue& v, TReadContext&) { t->SetInterval(static_cast<int>(AsInteger(v))); });
    r.RegisterEvent<TTimer>("OnTimer", &TTimer::OnTimer);
    RegisterReference<TMenu>(r, "Images", [](TMenu* m, TComponent* c) { m->SetImages(dynamic_cast<TCustomImageList*>(c)); });
    r.RegisterProperty<TPopupMenu>("AutoPopup", [](TPopupMenu* m, const TFormValue& v, TReadContext&) { m->SetAutoPopup(AsBoolean(v)); });
    r.RegisterEvent<TPopupMenu>("OnPopup", &TPopupMenu::OnPopup);
    r.RegisterProperty<TMenuItem>("Caption", [](TMenuItem* m, const TFormValue& v, TReadContext&) { m->SetCaption(AsString(v)); });
    r.RegisterProperty<TMenuItem>("ShortCut", [](TMenuItem* m, const TFormValue& v, TReadContext&) { m->SetShortCut(static_cast<TShortCut>(AsInteger(v))); });
    r.RegisterProperty<TMenuItem>("ImageIndex", [](TMenuItem* m, const TFormValue& v, TReadContext&) { m->SetImageIndex(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TMenuItem>("Checked", [](TMenuItem* m, const TFormValue& v, TReadContext&) { m->SetChecked(AsBoolean(v)); });
    r.RegisterProperty<TMenuItem>("Enabled", [](TMenuItem* m, const TFormValue& v, TReadContext&) { m->SetEnabled(AsBoolean(v)); });
    r.RegisterProperty<TMenuItem>("Visible", [](TMenuItem* m, const TFormValue& v, TReadContext&) { m->SetVisible(AsBoolean(v)); });
    r.RegisterProperty<TMenuItem>("RadioItem", [](TMenuItem* m, const TFormValue& v, TReadContext&) { m->SetRadioItem(AsBoolean(v)); });
    r.RegisterProperty<TMenuItem>("GroupIndex", [](TMenuItem* m, const TFormValue& v, TReadContext&) { m->SetGroupIndex(static_cast<int>(AsInteger(v))); });
    r.RegisterProperty<TMenuItem>("Hint", [](TMenuItem* m, const TFormValue& v, TReadContext&) { m->SetHint(AsString(v)); });
    r.RegisterEvent<TMenuItem>("OnClick", &TMenuItem::OnClick);
}

template <class T>
void MakeClass(TFormRegistry& r, const char* name)
{
    r.RegisterClass(name, [](TComponent* owner) -> TComponent* { return new T(owner); });
}

}  // namespace

void RegisterFileDialogs(TFormRegistry& r);
void RegisterActions(TFormRegistry& r);
void RegisterExtControls(TFormRegistry& r);

void RegisterStandardClasses(TFormRegistry& r)
{
    MakeClass<TLabel>(r, "TLabel");
    MakeClass<TButton>(r, "TButton");
    MakeClass<TCheckBox>(r, "TCheckBox");
    MakeClass<TEdit>(r, "TEdit");
    MakeClass<TMemo>(r, "TMemo");
    MakeClass<TListBox>(r, "TListBox");
    MakeClass<TComboBox>(r, "TComboBox");
    MakeClass<TPanel>(r, "TPanel");
    MakeClass<TSplitter>(r, "TSplitter");
    MakeClass<TToolBar>(r, "TToolBar");
    MakeClass<TToolButton>(r, "TToolButton");
    MakeClass<TPageControl>(r, "TPageControl");
    MakeClass<TTabSheet>(r, "TTabSheet");
    MakeClass<TStatusBar>(r, "TStatusBar");
    MakeClass<TProgressBar>(r, "TProgressBar");
    MakeClass<TTreeView>(r, "TTreeView");
    MakeClass<TImageList>(r, "TImageList");
    MakeClass<TTimer>(r, "TTimer");
    MakeClass<TMainMenu>(r, "TMainMenu");
    MakeClass<TPopupMenu>(r, "TPopupMenu");
    MakeClass<TMenuItem>(r, "TMenuItem");
    RegisterControl(r);
    RegisterForms(r);
    RegisterStdControls(r);
    RegisterContainers(r);
    RegisterComponents(r);
    RegisterFileDialogs(r);
    RegisterActions(r);
    RegisterExtControls(r);
}
