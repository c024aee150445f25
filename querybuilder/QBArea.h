// The design area of the builder window: a grey area of table windows, each with a check
// list of its columns, and of the links drawn between two columns. The windows show the
// builder's design (QBuilderDesign.h) and change it only through its operations; when the
// design changes, from the windows, the grid or a query file, the area makes and frees its
// windows and links to match. Geometry comes from QBuilderGeometry.h.
#pragma once

#include "platform/controls/Buttons.h"
#include "platform/controls/CheckLst.h"
#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Menus.h"
#include "platform/controls/ScrollBox.h"
#include "platform/controls/Shape.h"
#include "querybuilder/QBuilderDesign.h"
#include "querybuilder/QBuilderEngine.h"
#include "querybuilder/QBuilderGeometry.h"

#include <string_view>

class TOQBArea;
class TOQBTable;

// Item height of a column list, and the width its check box takes before the text.
inline constexpr int QBItemHeight = 15;
inline constexpr int QBCheckWidth = 15;
inline constexpr TColor QBAreaColor = RGB(128, 128, 128);

// A table window's column list: item 0 is "*"; columns used by a link are drawn bold. Its
// items and check marks are the table's in the design.
class TOQBLbx : public TCheckListBox {
public:
    TOQBLbx(TOQBTable* table);
    TOQBTable* Table() const { return table_; }
    // The item at a client Y, limited to the last item.
    int ItemAt(int y) const;
    // While set, a check mark changes only the mark, not the grid (a query file being read).
    bool Loading = false;
    // Shows the design's columns and check marks.
    void UpdateFromModel();
    void DragOver(TObject* source, int x, int y, TDragState state, bool& accept) override;
    void DragDrop(TObject* source, int x, int y) override;

protected:
    // The user checked or unchecked ItemIndex: the design follows.
    void ClickCheck() override;
    void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    TOQBTable* table_;
};

class TOQBTable : public TCustomPanel {
public:
    TOQBTable(TOQBArea* area, const TOQBDesignTable& model);
    ~TOQBTable() override;

    const TOQBDesignTable& Model() const { return *model_; }
    const AnsiString& TableName() const { return model_->TableName; }
    const AnsiString& TableAlias() const { return model_->TableAlias; }
    TOQBArea* Area() const { return area_; }
    TSpeedButton* CloseButton;
    TSpeedButton* UnlinkButton;
    TOQBLbx* ColumnList;
    TPopupMenu* TablePopup;
    const TOQBTableSize& Size() const { return size_; }

    // Places the window where its model stands, sized for its columns and caption.
    void UpdateFromModel();
    void CloseClick(TObject* Sender);
    void UnlinkClick(TObject* Sender);
    void SelectAllClick(TObject* Sender);
    void UnselectAllClick(TObject* Sender);
    // Only the design area holds table windows.
    void SetParent(TWinControl* parent) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    // A 12-pixel caption button with its hint, its glyph and its click.
    TSpeedButton* NewButton(const AnsiString& hint, std::string_view bitmap, TNotifyEvent click);
    TOQBArea* area_;
    const TOQBDesignTable* model_;
    TOQBTableSize size_;
    bool moving_ = false;
    TPoint grab_;
};

class TOQBLink : public TShape {
public:
    TOQBLink(TOQBArea* area, const TOQBDesignLink& model);
    const TOQBDesignLink& Model() const { return *model_; }
    const TOQBLinkPlace& Place() const { return place_; }
    void SetPlace(const TOQBLinkPlace& place);
    TPopupMenu* LinkPopup;
    TMenuItem* mnuLinkName;
    void Dispatch(TMessage& message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void OptionsClick(TObject* Sender);
    void UnlinkClick(TObject* Sender);
    TOQBArea* area_;
    const TOQBDesignLink* model_;
    TOQBLinkPlace place_;
};

class TOQBArea : public TScrollBox {
public:
    TOQBArea(TComponent* owner, TOQBDesign& design, TOQBEngine& engine);
    ~TOQBArea() override;

    TOQBDesign& Design;
    TOQBEngine& Engine;
    // The builder window's table list, whose selected entry InsertTable places.
    TListBox* TableSource = nullptr;

    // Places the selected table of TableSource at the client point (X, Y); none when it is
    // already there or its columns cannot be read (the user has been told).
    TOQBTable* InsertTable(int x, int y);
    // Places the table Name at (X, Y) of the scrolled content, where the design keeps its
    // windows; none when its field list cannot be read (the error is shown).
    TOQBTable* ActivateTable(const AnsiString& name, int x, int y);
    // The client point of a content point, and back.
    TPoint ContentToClient(TPoint p) const;
    TPoint ClientToContent(TPoint p) const;
    // Links two columns; none, with a message, when they are linked already.
    TOQBLink* InsertLink(TOQBTable* table1, TOQBTable* table2, int index1, int index2);
    TOQBTable* FindTable(const AnsiString& name) const;
    TOQBTable* WindowOf(const TOQBDesignTable& model) const;
    TOQBLink* LinkOf(const TOQBDesignLink& model) const;
    int TableCount() const;
    TOQBTable* Tables(int index) const;
    int LinkCount() const;
    TOQBLink* Links(int index) const;
    void SetLinkBounds(TOQBLink* link);
    void ReboundLinks(TOQBTable* table);
    void UnlinkTable(TOQBTable* table);
    void CloseTable(TOQBTable* table);
    void LinkOptions(TOQBLink* link);
    void Unlink(TOQBLink* link);

    void DragOver(TObject* source, int x, int y, TDragState state, bool& accept) override;
    void DragDrop(TObject* source, int x, int y) override;
    void Dispatch(TMessage& message) override;

private:
    void DesignChanged(TOQBDesignPart part);
    void SyncTables();
    void SyncLinks();
    TOQBDesignChangeEvent handler_;
};

// The message a table window posts to the area to be closed once its own click is over.
inline constexpr unsigned QBM_CLOSETABLE = WM_USER + 0x171;
