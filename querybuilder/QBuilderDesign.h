// The query builder's design: the table windows of the design area in their order, each
// with its column list and check marks; the links between two columns; the columns of
// the column grid. The design area and the grid show this model and change it only
// through its operations, each of which tells the registered handlers which parts
// changed. Positions and indexes here are 0-based; the grid shows column i as its
// column i + 1, after the title column.
#pragma once

#include "platform/text/Strings.h"

#include <memory>
#include <string_view>
#include <vector>

enum TOQBDesignPart { dpTables, dpLinks, dpGrid };
using TOQBDesignChangeEvent = TMethodPtr<void(TOQBDesignPart part)>;

struct TOQBColumnItem {
    AnsiString Name;
    bool Checked = false;
};

struct TOQBDesignTable {
    AnsiString TableName;
    AnsiString TableAlias;
    int Left = 0;
    int Top = 0;
    std::vector<TOQBColumnItem> Columns;  // item 0 is "*"
};

struct TOQBDesignLink {
    const TOQBDesignTable* Table1 = nullptr;
    const TOQBDesignTable* Table2 = nullptr;  // equal to Table1 for a link of a table with itself
    int ColumnIndex1 = 0;
    int ColumnIndex2 = 0;
    AnsiString ColumnName1;
    AnsiString ColumnName2;
    int LinkOperator = 0;  // index into LinkOperatorTexts
    int JoinType = 0;      // TOQBJoinType
};

// The six rows of a grid column, in the grid's row order.
enum TOQBGridRow { grField, grTable, grShow, grSort, grFunction, grGroup };

struct TOQBGridColumn {
    AnsiString Field;
    AnsiString Table;
    AnsiString Show;      // ShowText or empty
    AnsiString Sort;      // one of SortTexts
    AnsiString Function;  // one of FunctionTexts
    AnsiString Group;     // GroupText or empty
    const AnsiString& Cell(TOQBGridRow row) const;
};

class TOQBDesign {
public:
    TOQBDesign() = default;
    TOQBDesign(const TOQBDesign&) = delete;
    TOQBDesign& operator=(const TOQBDesign&) = delete;

    void AddChangeHandler(const TOQBDesignChangeEvent& handler);
    void RemoveChangeHandler(const TOQBDesignChangeEvent& handler);

    // ---- Table windows ----
    int TableCount() const { return static_cast<int>(tables_.size()); }
    const TOQBDesignTable& Table(int index) const;
    // A new window after the others; its column list is Fields ("*" first), none checked.
    const TOQBDesignTable& AddTable(const AnsiString& name, const AnsiString& alias, const TStrings& fields,
                                    int left, int top);
    // The window of that exact name, searched from the last; nullptr when none.
    const TOQBDesignTable* FindTable(std::string_view name) const;
    void MoveTable(const TOQBDesignTable& table, int left, int top);
    // Sets a check mark only; what checking means for the grid is the caller's business.
    void SetChecked(const TOQBDesignTable& table, int index, bool checked);
    // What the user's check marks mean: checking a column appends it to the grid;
    // unchecking removes that table's grid columns of that field, never another table's.
    void CheckColumn(const TOQBDesignTable& table, int index);
    void UncheckColumn(const TOQBDesignTable& table, int index);
    // "Select All" checks the columns not yet checked and appends only those; "Unselect
    // All" unchecks every column and removes the table's grid columns. Item 0 ("*") is
    // left alone by both.
    void SelectAll(const TOQBDesignTable& table);
    void UnselectAll(const TOQBDesignTable& table);
    // Removes the window with its links and the grid columns of its name.
    void RemoveTable(const TOQBDesignTable& table);

    // ---- Links ----
    int LinkCount() const { return static_cast<int>(links_.size()); }
    const TOQBDesignLink& Link(int index) const;
    // A new inner "=" link after the others; nullptr when another link already joins the
    // same two columns, in either direction.
    const TOQBDesignLink* AddLink(const TOQBDesignTable& table1, int index1, const TOQBDesignTable& table2,
                                  int index2);
    void SetLinkOptions(const TOQBDesignLink& link, int linkOperator, int joinType);
    void RemoveLink(const TOQBDesignLink& link);
    // True while any link uses that column (the list draws it bold).
    bool ColumnLinked(const TOQBDesignTable& table, int index) const;

    // ---- Grid columns ----
    const std::vector<TOQBGridColumn>& GridColumns() const { return columns_; }
    // Inserts before Index (-1 appends) a column that is shown, unsorted, without
    // function and not grouped.
    void InsertColumn(int index, const AnsiString& field, const AnsiString& table);
    void RemoveColumn(int index);
    void RemoveColumnsOfTable(std::string_view table);
    void MoveColumn(int from, int to);
    // Another grid column than Index shows the same field of the same table.
    bool FieldUsedElsewhere(int index) const;
    void SetCell(int index, TOQBGridRow row, const AnsiString& text);

    // Empties tables, links and grid.
    void Clear();

private:
    TOQBDesignTable& Owned(const TOQBDesignTable& table);
    std::vector<std::unique_ptr<TOQBDesignLink>>::iterator FindLink(const TOQBDesignLink& link);
    TOQBGridColumn& Column(int index);
    bool RemoveLinksOf(const TOQBDesignTable& table);
    bool EraseColumnsOfTable(std::string_view table);
    void Changed(TOQBDesignPart part);

    std::vector<std::unique_ptr<TOQBDesignTable>> tables_;
    std::vector<std::unique_ptr<TOQBDesignLink>> links_;
    std::vector<TOQBGridColumn> columns_;
    std::vector<TOQBDesignChangeEvent> handlers_;
};
