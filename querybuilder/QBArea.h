// The design area of the builder window: a grey area of table windows, each with a check
// list of its columns, and of the links drawn between two columns. The windows show the
// builder's design (QBuilderDesign.h) and change it only through its operations; when the
// design changes, from the windows, the grid or a query file, the area makes and frees its
// windows and links to match. Geometry comes from QBuilderGeometry.h.
#pragma once

#include "platform/controls/ExtCtrls.h"
#include "platform/controls/Menus.h"
#include "querybuilder/QBuilderDesign.h"
#include "querybuilder/QBuilderEngine.h"
#include "querybuilder/QBuilderGeometry.h"

class TOQBArea;
class TOQBTable;

// Item height of a column list, and the width its check box takes before the text.
inline constexpr int QBItemHeight = 15;
inline constexpr int QBCheckWidth = 15;
inline constexpr TColor QBAreaColor = RGB(128, 128, 128);

// A table window's column list: item 0 is "*"; columns used by a link are drawn bold.
class TOQBLbx : public TCustomControl {
public:
    TOQBLbx(TOQBTable* table);
    TOQBTable* Table() const { return table_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // The item at a client Y, limited to the last item.
    int ItemAt(int y) const;
    // What a click on an item's check box does: checks or unchecks it in the design.
    void ClickCheck(int index);
    void DragOver(TObject* source, int x, int y, TDragState state, bool& accept) override;
    void DragDrop(TObject* source, int x, int y) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    TOQBTable* table_;
    int itemIndex_ = -1;
};

class TOQBTable : public TCustomPanel {
public:
    TOQBTable(TOQBArea* area, const TOQBDesignTable& model);
    ~TOQBTable() override;

    const TOQBDesignTable& Model() const { return *model_; }
    const AnsiString& TableName() const { return model_->TableName; }
    const AnsiString& TableAlias() const { return model_->TableAlias; }
    TOQBArea* Area() const { return area_; }
    TOQBLbx* ColumnList;
    TPopupMenu* TablePopup;
    const TOQBTableSize& Size() const { return size_; }
    // The two buttons of the caption, in client pixels.
    TRect CloseButtonRect() const;
    TRect UnlinkButtonRect() const;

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
    TOQBArea* area_;
    const TOQBDesignTable* model_;
    TOQBTableSize size_;
    bool moving_ = false;
    TPoint grab_;
};

class TOQBLink : public TGraphicControl {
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

class TOQBArea : public TCustomControl {
public:
    TOQBArea(TComponent* owner, TOQBDesign& design, TOQBEngine& engine);
    ~TOQBArea() override;

    TOQBDesign& Design;
    TOQBEngine& Engine;
    // The builder window's table list, whose selected entry InsertTable places.
    TListBox* TableSource = nullptr;

    // Places the selected table of TableSource at (X, Y); none when it is already there or
    // its columns cannot be read (the user has been told).
    TOQBTable* InsertTable(int x, int y);
    // Places the table Name; none when its field list cannot be read (the error is shown).
    TOQBTable* ActivateTable(const AnsiString& name, int x, int y);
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
