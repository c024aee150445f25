// What the builder window's tests share: a window over the ADO engine on two tables made by
// the test, and the user's moves (dropping a table, dragging a column, checking one).
#pragma once

#include "platform/ado/tests/AdoBackends.h"
#include "platform/system/Dialogs.h"
#include "querybuilder/QBForm.h"
#include "querybuilder/QBPopup.h"
#include "querybuilder/QBuilderADO.h"
#include "querybuilder/tests/DataSetRows.h"

#include <memory>
#include <string>
#include <vector>

// The middle of a column list's item, in the list's client pixels.
inline int ItemY(int index) { return ListBorder + index * QBItemHeight + QBItemHeight / 2; }

inline int ItemOf(const TOQBTable* table, const AnsiString& column)
{
    const auto& columns = table->Model().Columns;
    for (size_t i = 0; i < columns.size(); ++i)
        if (SameText(columns[i].Name, column))
            return static_cast<int>(i);
    return -1;
}

// The table list's entry for a table (with its schema where the database gives one).
inline AnsiString ListedTable(TOQBForm& form, const AnsiString& table)
{
    TStrings* items = form.QBTables->Items();
    for (int i = 0; i < items->Count(); ++i)
        if (SameText(items->Strings(i), table) || SameText(items->Strings(i).substr(items->Strings(i).rfind('.') + 1), table))
            return items->Strings(i);
    return "";
}

// Drops the table list's entry of Table on the design area.
inline TOQBTable* DropTable(TOQBForm& form, const AnsiString& table, int x, int y)
{
    const AnsiString listed = ListedTable(form, table);
    form.QBTables->SetItemIndex(form.QBTables->Items()->IndexOf(listed));
    form.QBArea->DragDrop(form.QBTables, x, y);
    return form.QBArea->FindTable(listed);
}

// Drags column From of one window onto column To of another.
inline void DragColumn(TOQBTable* from, const AnsiString& fromColumn, TOQBTable* to, const AnsiString& toColumn)
{
    from->ColumnList->SetItemIndex(ItemOf(from, fromColumn));
    to->ColumnList->DragDrop(from->ColumnList, 30, ItemY(ItemOf(to, toColumn)));
}

inline TMenuItem* MenuItem(TPopupMenu* menu, const AnsiString& caption)
{
    for (int i = 0; i < menu->Items()->Count(); ++i)
        if (menu->Items()->Items(i)->Caption() == caption)
            return menu->Items()->Items(i);
    return nullptr;
}

// Clicks a column's check box, as the user does.
inline void CheckColumn(TOQBTable* table, const AnsiString& column)
{
    const intptr_t at = MakeLParam(TCheckListBox::FrameWidth() + 4, ItemY(ItemOf(table, column)));
    table->ColumnList->Perform(WM_LBUTTONDOWN, MK_LBUTTON, at);
    table->ColumnList->Perform(WM_LBUTTONUP, 0, at);
}

// Records the menus the windows open instead of showing them.
struct PopupLog {
    std::vector<TPopupMenu*> Shown;
    TOQBPopupPresenter previous = SetQBPopupPresenter([this](TPopupMenu* m, TPoint) { Shown.push_back(m); });
    ~PopupLog() { SetQBPopupPresenter(previous); }
};

class QBWindowTest : public AdoTest {
protected:
    AnsiString emp, dept;
    TScriptedDialogs dialogs;
    TOQBEngineADO engine;
    std::unique_ptr<TOQBForm> form;

    void SetUp() override
    {
        AdoTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        emp = DaName("qbwemp");
        dept = DaName("qbwdept");
        Create(emp, "create table " + emp + " (empno integer, ename varchar(20), deptno integer)");
        Create(dept, "create table " + dept + " (deptno integer, dname varchar(20))");
        conn.Execute("insert into " + emp + " values (1, 'Cy', 20), (2, 'Ann', 10), (3, 'Bob', 10)");
        conn.Execute("insert into " + dept + " values (10, 'Sales'), (20, 'Research')");
        engine.SetConnection(&conn);
        form = std::make_unique<TOQBForm>(nullptr, engine);
        form->SetWindowState(wsNormal);
        form->SetBounds(0, 0, 900, 700);
        form->OpenDatabase();
    }

    void TearDown() override
    {
        form.reset();
        AdoTest::TearDown();
    }

    AnsiString Listed(const AnsiString& table) { return ListedTable(*form, table); }
    TOQBTable* Drop(const AnsiString& table, int x, int y) { return DropTable(*form, table, x, y); }
};
