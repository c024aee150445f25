#include "FakeEngine.h"

#include "querybuilder/QBuilderTexts.h"

#include <gtest/gtest.h>

namespace {

class DesignTest : public ::testing::Test {
protected:
    TFakeEngine engine;
    TOQBDesign design;
    std::vector<TOQBDesignPart> changes;
    void Record(TOQBDesignPart part) { changes.push_back(part); }
    const TOQBDesignChangeEvent recorder{this, &DesignTest::Record};

    void SetUp() override { design.AddChangeHandler(recorder); }

    std::vector<AnsiString> GridFields() const
    {
        std::vector<AnsiString> fields;
        for (const TOQBGridColumn& column : design.GridColumns())
            fields.push_back(column.Table + "." + column.Field);
        return fields;
    }
};

}  // namespace

TEST_F(DesignTest, EachChangeTellsWhichPartChangedAndUnchangedValuesTellNothing)
{
    const TOQBDesignTable& emp = PlaceTable(design, engine, "EMP");
    const TOQBDesignTable& dept = PlaceTable(design, engine, "DEPT");
    EXPECT_EQ(changes, (std::vector{dpTables, dpTables}));
    changes.clear();

    design.SetChecked(emp, 1, true);
    design.SetChecked(emp, 1, true);
    design.MoveTable(emp, emp.Left, emp.Top);
    design.InsertColumn(-1, "ENAME", "EMP");
    design.SetCell(0, grSort, "Asc");
    design.SetCell(0, grSort, "Asc");
    const TOQBDesignLink* link = design.AddLink(emp, 6, dept, 1);
    design.SetLinkOptions(*link, 0, jtInner);
    EXPECT_EQ(changes, (std::vector{dpTables, dpGrid, dpGrid, dpLinks}));

    changes.clear();
    design.RemoveChangeHandler(recorder);
    design.Clear();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(design.TableCount(), 0);
    EXPECT_EQ(design.LinkCount(), 0);
    EXPECT_TRUE(design.GridColumns().empty());
}

TEST_F(DesignTest, TheSameTwoColumnsAreLinkedOnceInEitherDirection)
{
    const TOQBDesignTable& emp = PlaceTable(design, engine, "EMP");
    const TOQBDesignTable& dept = PlaceTable(design, engine, "DEPT");
    ASSERT_TRUE(design.AddLink(emp, 6, dept, 1));
    EXPECT_FALSE(design.AddLink(emp, 6, dept, 1));
    EXPECT_FALSE(design.AddLink(dept, 1, emp, 6));
    ASSERT_TRUE(design.AddLink(emp, 4, emp, 1));  // MGR to EMPNO of the same table
    EXPECT_FALSE(design.AddLink(emp, 1, emp, 4));
    EXPECT_TRUE(design.AddLink(emp, 1, dept, 1)) << "another column of the same tables";
    EXPECT_EQ(design.LinkCount(), 3);
    EXPECT_EQ(design.Link(0).ColumnName1, "DEPTNO");
    EXPECT_EQ(design.Link(0).ColumnName2, "DEPTNO");
}

TEST_F(DesignTest, AColumnStaysLinkedUntilItsLastLinkGoes)
{
    const TOQBDesignTable& emp = PlaceTable(design, engine, "EMP");
    const TOQBDesignTable& dept = PlaceTable(design, engine, "DEPT");
    const TOQBDesignTable& bonus = PlaceTable(design, engine, "BONUS");
    const TOQBDesignLink& first = LinkColumns(design, emp, "EMPNO", bonus, "EMPNO");
    LinkColumns(design, dept, "DEPTNO", emp, "EMPNO");
    design.RemoveLink(first);
    EXPECT_TRUE(design.ColumnLinked(emp, 1));
    EXPECT_FALSE(design.ColumnLinked(bonus, 1));
    design.RemoveTable(dept);
    EXPECT_FALSE(design.ColumnLinked(emp, 1)) << "closing a table removes its links";
}

TEST_F(DesignTest, RemovingATableTakesItsLinksAndGridColumnsAlong)
{
    const TOQBDesignTable& emp = PlaceTable(design, engine, "EMP");
    const TOQBDesignTable& dept = PlaceTable(design, engine, "DEPT");
    SelectColumn(design, emp, "ENAME");
    SelectColumn(design, dept, "DNAME");
    SelectColumn(design, emp, "SAL");
    LinkColumns(design, emp, "DEPTNO", dept, "DEPTNO");
    changes.clear();
    design.RemoveTable(emp);
    EXPECT_EQ(changes, (std::vector{dpLinks, dpGrid, dpTables}));
    EXPECT_EQ(GridFields(), (std::vector<AnsiString>{"DEPT.DNAME"}));
    EXPECT_EQ(design.LinkCount(), 0);
    ASSERT_EQ(design.TableCount(), 1);
    EXPECT_EQ(design.FindTable("DEPT"), &design.Table(0));
    EXPECT_EQ(design.FindTable("dept"), nullptr) << "names are found exactly";
}

TEST_F(DesignTest, GridColumnsGoWhereTheyAreInsertedOrMoved)
{
    design.InsertColumn(-1, "A", "T");
    design.InsertColumn(-1, "B", "T");
    design.InsertColumn(-1, "C", "T");
    design.InsertColumn(1, "X", "U");  // before the column it was dropped on
    EXPECT_EQ(GridFields(), (std::vector<AnsiString>{"T.A", "U.X", "T.B", "T.C"}));
    const AnsiString cells[] = {"X", "U", ShowText, "", "", ""};
    for (int row = grField; row <= grGroup; ++row)
        EXPECT_EQ(design.GridColumns()[1].Cell(TOQBGridRow(row)), cells[row]) << "row " << row;
    design.MoveColumn(0, 3);
    EXPECT_EQ(GridFields(), (std::vector<AnsiString>{"U.X", "T.B", "T.C", "T.A"}));
    design.RemoveColumnsOfTable("T");
    EXPECT_EQ(GridFields(), (std::vector<AnsiString>{"U.X"}));
    design.RemoveColumn(0);
    EXPECT_TRUE(design.GridColumns().empty());
    EXPECT_THROW(design.RemoveColumn(0), EListError);
    EXPECT_THROW(design.InsertColumn(2, "Z", "T"), EListError);
}

TEST_F(DesignTest, UncheckingAColumnRemovesOnlyThatTablesColumn)
{
    const TOQBDesignTable& emp = PlaceTable(design, engine, "EMP");
    const TOQBDesignTable& dept = PlaceTable(design, engine, "DEPT");
    design.CheckColumn(emp, ItemIndex(emp, "DEPTNO"));
    design.CheckColumn(dept, ItemIndex(dept, "DEPTNO"));
    design.CheckColumn(emp, ItemIndex(emp, "ENAME"));

    design.UncheckColumn(emp, ItemIndex(emp, "DEPTNO"));
    EXPECT_EQ(GridFields(), (std::vector<AnsiString>{"DEPT.DEPTNO", "EMP.ENAME"}));
    EXPECT_FALSE(emp.Columns[ItemIndex(emp, "DEPTNO")].Checked);
    EXPECT_TRUE(dept.Columns[ItemIndex(dept, "DEPTNO")].Checked);
}

TEST_F(DesignTest, SelectAllAddsOnlyUncheckedColumnsAndUnselectAllTakesTheTablesColumns)
{
    const TOQBDesignTable& dept = PlaceTable(design, engine, "DEPT");
    const TOQBDesignTable& emp = PlaceTable(design, engine, "EMP");
    design.CheckColumn(dept, ItemIndex(dept, "LOC"));
    design.CheckColumn(emp, ItemIndex(emp, "ENAME"));
    design.SelectAll(dept);
    EXPECT_EQ(GridFields(), (std::vector<AnsiString>{"DEPT.LOC", "EMP.ENAME", "DEPT.DEPTNO", "DEPT.DNAME"}));
    EXPECT_FALSE(dept.Columns[0].Checked);  // "*" is not a column of its own here

    design.UnselectAll(dept);
    EXPECT_EQ(GridFields(), (std::vector<AnsiString>{"EMP.ENAME"}));
    for (const TOQBColumnItem& item : dept.Columns)
        EXPECT_FALSE(item.Checked) << item.Name;
}

TEST_F(DesignTest, AFieldIsUsedElsewhereOnlyByAnotherColumnOfTheSameTable)
{
    const TOQBDesignTable& emp = PlaceTable(design, engine, "EMP");
    const TOQBDesignTable& dept = PlaceTable(design, engine, "DEPT");
    const int empDeptno = SelectColumn(design, emp, "DEPTNO");
    SelectColumn(design, dept, "DEPTNO");
    EXPECT_FALSE(design.FieldUsedElsewhere(empDeptno));
    design.InsertColumn(-1, "DEPTNO", "EMP");
    EXPECT_TRUE(design.FieldUsedElsewhere(empDeptno));
}
