#include "querybuilder/QBuilderSQL.h"

#include "platform/text/AnsiStrings.h"
#include "querybuilder/QBuilderTexts.h"

#include <algorithm>
#include <utility>

namespace {

// How the statement writes the design's names: by aliases or by table names; every name
// lower-cased and bare where it may stand so (the builder's way), exactly and between the
// database's quotes where it may not: a blank, a quote, a reserved word, or letters the
// database would fold to the other case ("MixedCase" on PostgreSQL). Where the database
// tells the cases of bare names apart (MariaDB as Linux installs it) a name stays exactly as
// it is held: lower-cased, MyTable would name another table or none.
struct TStatementNames {
    const TOQBEngine& engine;
    bool useAliases = true;
    std::optional<TIdentifierRules> rules;

    AnsiString Name(std::string_view name) const
    {
        if (!rules || name == "*" || (IsBareIdentifier(*rules, name) && BareNamesIgnoreCase(*rules)))
            return LowerCase(name);
        return SqlIdentifier(*rules, name);
    }
    // A table by the parts the database lists it with: a dot inside a name is the name's.
    AnsiString Table(std::string_view name) const
    {
        const TOQBTableName parts = engine.TableNameOf(name);
        return parts.Schema.empty() ? Name(parts.Name) : Name(parts.Schema) + "." + Name(parts.Name);
    }
    // The alias a table goes by in the statement; none for a table the database does not
    // list (a query file from elsewhere), which is then named in full.
    AnsiString Alias(std::string_view name) const
    {
        return useAliases ? LowerCase(engine.TableAlias(name)) : AnsiString();
    }
};

// How a table is named in the statement: by its alias, or by its name without one.
AnsiString TableKey(const TOQBDesignTable& table, const TStatementNames& names)
{
    const AnsiString alias = names.Alias(table.TableName);
    return alias.empty() ? names.Table(table.TableName) : alias;
}

AnsiString TableItem(const TOQBDesignTable& table, const TStatementNames& names)
{
    const AnsiString alias = names.Alias(table.TableName);
    return names.Table(table.TableName) + (alias.empty() ? AnsiString() : " " + alias);
}

AnsiString LinkCondition(const TOQBDesignLink& link, const TStatementNames& names)
{
    return TableKey(*link.Table1, names) + "." + names.Name(link.ColumnName1) +
           LinkOperatorTexts.at(link.LinkOperator) + TableKey(*link.Table2, names) + "." +
           names.Name(link.ColumnName2);
}

// A link between two windows that the statement names alike (a window with itself, the
// same table placed twice under one alias, "EMP" and "Emp" without aliases where bare names
// ignore case) compares two columns of the same row; there is no second copy of the table
// to join, so even an outer one is written as a condition.
bool IsWhereCondition(const TOQBDesignLink& link, const TStatementNames& names)
{
    return link.JoinType == jtInner || TableKey(*link.Table1, names) == TableKey(*link.Table2, names);
}

// The prefix of a column: its table's alias, or its table.
AnsiString ColumnPrefix(const TStatementNames& names, const TOQBGridColumn& column)
{
    const AnsiString alias = names.Alias(column.Table);
    return alias.empty() ? names.Table(column.Table) : alias;
}

AnsiString ColumnReference(const TStatementNames& names, const TOQBGridColumn& column)
{
    return ColumnPrefix(names, column) + "." + names.Name(column.Field);
}

bool IsShown(const TOQBGridColumn& column) { return column.Show == ShowText; }

int Mirrored(int joinType)
{
    return joinType == jtLeftOuter ? jtRightOuter : joinType == jtRightOuter ? jtLeftOuter : joinType;
}

// One FROM item made of outer joins: a first table, then each further table (or a whole
// chain, in parentheses) with the join that brought it in and its ON conditions. Each
// table of the design stands in at most one chain, once, so several outer links of one
// table extend its chain instead of naming the table again.
class JoinChain {
public:
    JoinChain(const AnsiString& key, AnsiString item) : head_(std::move(item)) { keys_.push_back({key, -1}); }

    bool Holds(const AnsiString& key) const { return StepOf(key).has_value(); }

    void Join(int joinType, AnsiString source, const std::vector<AnsiString>& keys, AnsiString condition)
    {
        const int step = static_cast<int>(steps_.size());
        steps_.push_back({joinType, std::move(source), {std::move(condition)}});
        for (const AnsiString& key : keys)
            keys_.push_back({key, step});
    }

    // Both tables are in the chain already: the condition belongs to the join that
    // brought in the later of the two, the first point where both can be named.
    void AddCondition(const AnsiString& key1, const AnsiString& key2, AnsiString condition)
    {
        const int step = std::max(*StepOf(key1), *StepOf(key2));
        steps_[step].conditions.push_back(std::move(condition));
    }

    std::vector<AnsiString> Keys() const
    {
        std::vector<AnsiString> keys;
        for (const auto& [key, step] : keys_)
            keys.push_back(key);
        return keys;
    }

    AnsiString Text() const
    {
        AnsiString text = head_;
        for (const Step& step : steps_) {
            text += JoinTypeTexts.at(step.joinType) + step.source + " ON ";
            for (size_t i = 0; i < step.conditions.size(); ++i)
                text += (i > 0 ? " AND " : "") + step.conditions[i];
        }
        return text;
    }

private:
    struct Step {
        int joinType;
        AnsiString source;
        std::vector<AnsiString> conditions;
    };

    std::optional<int> StepOf(const AnsiString& key) const
    {
        for (const auto& [held, step] : keys_)
            if (held == key)
                return step;
        return std::nullopt;
    }

    AnsiString head_;
    std::vector<Step> steps_;
    std::vector<std::pair<AnsiString, int>> keys_;  // table key, the step that joined it (-1: the head)
};

void AddOuterJoin(std::vector<JoinChain>& chains, const TOQBDesignLink& link, const TStatementNames& names)
{
    const AnsiString key1 = TableKey(*link.Table1, names);
    const AnsiString key2 = TableKey(*link.Table2, names);
    AnsiString condition = LinkCondition(link, names);
    auto holding = [&](const AnsiString& key) {
        return std::find_if(chains.begin(), chains.end(), [&](const JoinChain& chain) { return chain.Holds(key); });
    };
    const auto chain1 = holding(key1);
    const auto chain2 = holding(key2);
    if (chain1 == chains.end() && chain2 == chains.end()) {
        chains.emplace_back(key1, TableItem(*link.Table1, names));
        chains.back().Join(link.JoinType, TableItem(*link.Table2, names), {key2}, std::move(condition));
    } else if (chain1 == chain2) {
        chain1->AddCondition(key1, key2, std::move(condition));
    } else if (chain2 == chains.end()) {
        chain1->Join(link.JoinType, TableItem(*link.Table2, names), {key2}, std::move(condition));
    } else if (chain1 == chains.end()) {
        // Table1 joins a chain from the right: T1 LEFT JOIN T2 is T2 RIGHT JOIN T1.
        chain2->Join(Mirrored(link.JoinType), TableItem(*link.Table1, names), {key1}, std::move(condition));
    } else {
        chain1->Join(link.JoinType, "(" + chain2->Text() + ")", chain2->Keys(), std::move(condition));
        chains.erase(chain2);
    }
}

void AddSelectItems(const TOQBDesign& design, TOQBEngine& engine, const TStatementNames& names)
{
    for (const TOQBGridColumn& column : design.GridColumns()) {
        if (!IsShown(column))
            continue;
        engine.SQLColumns.Add(ColumnReference(names, column));
        engine.SQLColumnsFunc.Add(UpperCase(column.Function));
        engine.SQLColumnsTable.Add(ColumnPrefix(names, column));
    }
}

// Outer joins first, then every table window that no outer join names. Windows named
// alike are one table to the statement and stand in it once.
void AddFromItems(const TOQBDesign& design, TOQBEngine& engine, const TStatementNames& names)
{
    std::vector<JoinChain> chains;
    for (int i = 0; i < design.LinkCount(); ++i)
        if (!IsWhereCondition(design.Link(i), names))
            AddOuterJoin(chains, design.Link(i), names);
    for (const JoinChain& chain : chains)
        engine.SQLFrom.Add(chain.Text());
    std::vector<AnsiString> listed;
    for (int i = 0; i < design.TableCount(); ++i) {
        const TOQBDesignTable& table = design.Table(i);
        const AnsiString key = TableKey(table, names);
        if (std::find(listed.begin(), listed.end(), key) != listed.end() ||
            std::any_of(chains.begin(), chains.end(), [&](const JoinChain& chain) { return chain.Holds(key); }))
            continue;
        listed.push_back(key);
        engine.SQLFrom.Add(TableItem(table, names));
    }
}

void AddWhereConditions(const TOQBDesign& design, TOQBEngine& engine, const TStatementNames& names)
{
    for (int i = 0; i < design.LinkCount(); ++i)
        if (IsWhereCondition(design.Link(i), names))
            engine.SQLWhere.Add(LinkCondition(design.Link(i), names));
}

void AddGroupByItems(const TOQBDesign& design, TOQBEngine& engine, const TStatementNames& names)
{
    for (const TOQBGridColumn& column : design.GridColumns())
        if (!column.Group.empty())
            engine.SQLGroupBy.Add(ColumnReference(names, column));
}

// An aggregate is ordered by its position in the select list, which counts shown
// columns only; an aggregate that is not shown has no position and is ordered by
// its expression.
void AddOrderByItems(const TOQBDesign& design, TOQBEngine& engine, const TStatementNames& names)
{
    int selectPosition = 0;
    for (const TOQBGridColumn& column : design.GridColumns()) {
        const bool shown = IsShown(column);
        if (shown)
            ++selectPosition;
        if (column.Sort.empty())
            continue;
        AnsiString item;
        if (column.Function.empty())
            item = ColumnReference(names, column);
        else if (shown)
            item = IntToStr(selectPosition);
        else
            item = UpperCase(column.Function) + "(" + ColumnReference(names, column) + ")";
        if (column.Sort == SortTexts[2])
            item += " DESC";
        engine.SQLOrderBy.Add(item);
    }
}

}  // namespace

std::optional<AnsiString> AssembleSQL(const TOQBDesign& design, TOQBEngine& engine)
{
    const auto& columns = design.GridColumns();
    if (columns.empty())
        return std::nullopt;
    for (TStringList* list : {&engine.SQLColumns, &engine.SQLColumnsTable, &engine.SQLColumnsFunc, &engine.SQLFrom,
                              &engine.SQLWhere, &engine.SQLGroupBy, &engine.SQLOrderBy})
        list->Clear();
    if (std::none_of(columns.begin(), columns.end(), IsShown))
        return std::nullopt;
    const TStatementNames names{engine, engine.UseTableAliases, engine.NameRules()};
    AddSelectItems(design, engine, names);
    AddFromItems(design, engine, names);
    AddWhereConditions(design, engine, names);
    AddGroupByItems(design, engine, names);
    AddOrderByItems(design, engine, names);
    return engine.GenerateSQL();
}
