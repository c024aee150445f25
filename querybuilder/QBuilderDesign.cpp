#include "querybuilder/QBuilderDesign.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Exceptions.h"
#include "querybuilder/QBuilderTexts.h"

#include <algorithm>
#include <utility>

namespace {

[[noreturn]] void IndexError(int index)
{
    throw EListError(Format(SListIndexError, index));
}

void CheckIndex(int index, size_t count)
{
    if (index < 0 || static_cast<size_t>(index) >= count)
        IndexError(index);
}

AnsiString TOQBGridColumn::* RowMember(TOQBGridRow row)
{
    static constexpr AnsiString TOQBGridColumn::* members[] = {
        &TOQBGridColumn::Field, &TOQBGridColumn::Table,    &TOQBGridColumn::Show,
        &TOQBGridColumn::Sort,  &TOQBGridColumn::Function, &TOQBGridColumn::Group};
    CheckIndex(row, std::size(members));
    return members[row];
}

bool SameColumn(const TOQBDesignLink& link, const TOQBDesignTable* table, int index)
{
    return (link.Table1 == table && link.ColumnIndex1 == index) ||
           (link.Table2 == table && link.ColumnIndex2 == index);
}

}  // namespace

const AnsiString& TOQBGridColumn::Cell(TOQBGridRow row) const { return this->*RowMember(row); }

// ---- Notification ----

void TOQBDesign::AddChangeHandler(const TOQBDesignChangeEvent& handler) { handlers_.push_back(handler); }

void TOQBDesign::RemoveChangeHandler(const TOQBDesignChangeEvent& handler)
{
    auto it = std::find(handlers_.begin(), handlers_.end(), handler);
    if (it != handlers_.end())
        handlers_.erase(it);
}

void TOQBDesign::Changed(TOQBDesignPart part)
{
    // A copy, so that a handler may remove itself.
    const auto handlers = handlers_;
    for (const auto& handler : handlers)
        handler(part);
}

// ---- Table windows ----

const TOQBDesignTable& TOQBDesign::Table(int index) const
{
    CheckIndex(index, tables_.size());
    return *tables_[index];
}

TOQBDesignTable& TOQBDesign::Owned(const TOQBDesignTable& table)
{
    for (auto& owned : tables_)
        if (owned.get() == &table)
            return *owned;
    throw EListError("Table window not in the design");
}

const TOQBDesignTable& TOQBDesign::AddTable(const AnsiString& name, const AnsiString& alias,
                                            const TStrings& fields, int left, int top)
{
    auto table = std::make_unique<TOQBDesignTable>();
    table->TableName = name;
    table->TableAlias = alias;
    table->Left = left;
    table->Top = top;
    for (int i = 0; i < fields.Count(); ++i)
        table->Columns.push_back({fields.Get(i), false});
    tables_.push_back(std::move(table));
    Changed(dpTables);
    return *tables_.back();
}

const TOQBDesignTable* TOQBDesign::FindTable(std::string_view name) const
{
    for (auto it = tables_.rbegin(); it != tables_.rend(); ++it)
        if ((*it)->TableName == name)
            return it->get();
    return nullptr;
}

void TOQBDesign::MoveTable(const TOQBDesignTable& table, int left, int top)
{
    TOQBDesignTable& owned = Owned(table);
    if (owned.Left == left && owned.Top == top)
        return;
    owned.Left = left;
    owned.Top = top;
    Changed(dpTables);
}

void TOQBDesign::SetChecked(const TOQBDesignTable& table, int index, bool checked)
{
    TOQBDesignTable& owned = Owned(table);
    CheckIndex(index, owned.Columns.size());
    if (owned.Columns[index].Checked == checked)
        return;
    owned.Columns[index].Checked = checked;
    Changed(dpTables);
}

void TOQBDesign::CheckColumn(const TOQBDesignTable& table, int index)
{
    SetChecked(table, index, true);
    InsertColumn(-1, table.Columns[index].Name, table.TableName);
}

void TOQBDesign::UncheckColumn(const TOQBDesignTable& table, int index)
{
    SetChecked(table, index, false);
    const AnsiString& field = table.Columns[index].Name;
    if (std::erase_if(columns_, [&](const TOQBGridColumn& c) { return c.Field == field && c.Table == table.TableName; }))
        Changed(dpGrid);
}

void TOQBDesign::SelectAll(const TOQBDesignTable& table)
{
    Owned(table);
    for (int i = 1; i < static_cast<int>(table.Columns.size()); ++i)
        if (!table.Columns[i].Checked)
            CheckColumn(table, i);
}

void TOQBDesign::UnselectAll(const TOQBDesignTable& table)
{
    Owned(table);
    for (int i = 1; i < static_cast<int>(table.Columns.size()); ++i)
        SetChecked(table, i, false);
    RemoveColumnsOfTable(table.TableName);
}

void TOQBDesign::RemoveTable(const TOQBDesignTable& table)
{
    Owned(table);  // refuses a window of another design before anything changes
    if (RemoveLinksOf(table))
        Changed(dpLinks);
    if (EraseColumnsOfTable(table.TableName))
        Changed(dpGrid);
    std::erase_if(tables_, [&](const auto& owned) { return owned.get() == &table; });
    Changed(dpTables);
}

// ---- Links ----

const TOQBDesignLink& TOQBDesign::Link(int index) const
{
    CheckIndex(index, links_.size());
    return *links_[index];
}

std::vector<std::unique_ptr<TOQBDesignLink>>::iterator TOQBDesign::FindLink(const TOQBDesignLink& link)
{
    auto it = std::find_if(links_.begin(), links_.end(), [&](const auto& owned) { return owned.get() == &link; });
    if (it == links_.end())
        throw EListError("Link not in the design");
    return it;
}

const TOQBDesignLink* TOQBDesign::AddLink(const TOQBDesignTable& table1, int index1,
                                          const TOQBDesignTable& table2, int index2)
{
    const TOQBDesignTable& owned1 = Owned(table1);
    const TOQBDesignTable& owned2 = Owned(table2);
    CheckIndex(index1, owned1.Columns.size());
    CheckIndex(index2, owned2.Columns.size());
    using ColumnRef = std::pair<const TOQBDesignTable*, int>;
    const ColumnRef a{&table1, index1}, b{&table2, index2};
    for (const auto& link : links_) {
        const ColumnRef c{link->Table1, link->ColumnIndex1}, d{link->Table2, link->ColumnIndex2};
        if ((a == c && b == d) || (a == d && b == c))
            return nullptr;
    }
    auto link = std::make_unique<TOQBDesignLink>();
    link->Table1 = &table1;
    link->Table2 = &table2;
    link->ColumnIndex1 = index1;
    link->ColumnIndex2 = index2;
    link->ColumnName1 = owned1.Columns[index1].Name;
    link->ColumnName2 = owned2.Columns[index2].Name;
    links_.push_back(std::move(link));
    Changed(dpLinks);
    return links_.back().get();
}

void TOQBDesign::SetLinkOptions(const TOQBDesignLink& link, int linkOperator, int joinType)
{
    TOQBDesignLink& owned = **FindLink(link);
    CheckIndex(linkOperator, LinkOperatorTexts.size());
    CheckIndex(joinType, JoinTypeTexts.size());
    if (owned.LinkOperator == linkOperator && owned.JoinType == joinType)
        return;
    owned.LinkOperator = linkOperator;
    owned.JoinType = joinType;
    Changed(dpLinks);
}

void TOQBDesign::RemoveLink(const TOQBDesignLink& link)
{
    links_.erase(FindLink(link));
    Changed(dpLinks);
}

bool TOQBDesign::RemoveLinksOf(const TOQBDesignTable& table)
{
    return std::erase_if(links_, [&](const auto& link) { return link->Table1 == &table || link->Table2 == &table; }) > 0;
}

bool TOQBDesign::ColumnLinked(const TOQBDesignTable& table, int index) const
{
    return std::any_of(links_.begin(), links_.end(), [&](const auto& link) { return SameColumn(*link, &table, index); });
}

// ---- Grid columns ----

TOQBGridColumn& TOQBDesign::Column(int index)
{
    CheckIndex(index, columns_.size());
    return columns_[index];
}

void TOQBDesign::InsertColumn(int index, const AnsiString& field, const AnsiString& table)
{
    if (index == -1)
        index = static_cast<int>(columns_.size());
    else
        CheckIndex(index, columns_.size() + 1);
    columns_.insert(columns_.begin() + index, TOQBGridColumn{field, table, ShowText, "", "", ""});
    Changed(dpGrid);
}

void TOQBDesign::RemoveColumn(int index)
{
    Column(index);
    columns_.erase(columns_.begin() + index);
    Changed(dpGrid);
}

bool TOQBDesign::EraseColumnsOfTable(std::string_view table)
{
    return std::erase_if(columns_, [&](const TOQBGridColumn& column) { return column.Table == table; }) > 0;
}

void TOQBDesign::RemoveColumnsOfTable(std::string_view table)
{
    if (EraseColumnsOfTable(table))
        Changed(dpGrid);
}

void TOQBDesign::MoveColumn(int from, int to)
{
    TOQBGridColumn moved = Column(from);
    CheckIndex(to, columns_.size());
    if (from == to)
        return;
    columns_.erase(columns_.begin() + from);
    columns_.insert(columns_.begin() + to, std::move(moved));
    Changed(dpGrid);
}

bool TOQBDesign::FieldUsedElsewhere(int index) const
{
    CheckIndex(index, columns_.size());
    const TOQBGridColumn& column = columns_[index];
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
        if (i != index && columns_[i].Field == column.Field && columns_[i].Table == column.Table)
            return true;
    return false;
}

void TOQBDesign::SetCell(int index, TOQBGridRow row, const AnsiString& text)
{
    AnsiString& cell = Column(index).*RowMember(row);
    if (cell == text)
        return;
    cell = text;
    Changed(dpGrid);
}

void TOQBDesign::Clear()
{
    const bool hadLinks = !links_.empty();
    const bool hadColumns = !columns_.empty();
    const bool hadTables = !tables_.empty();
    links_.clear();
    columns_.clear();
    tables_.clear();
    if (hadLinks)
        Changed(dpLinks);
    if (hadColumns)
        Changed(dpGrid);
    if (hadTables)
        Changed(dpTables);
}
