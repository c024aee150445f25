// Where a data set's edits go: each result column tied to the table column it reads as it
// is, and the one table of those columns found in the catalog.
#include "platform/odbc/OdbcEditTarget.h"

#include "platform/text/AnsiStrings.h"

bool TOdbcDataSet::GetCanModify() const
{
    if (ReadOnlyResult())
        return false;
    for (const Origin& o : origins_)
        if (o.Tied())
            return true;
    // A result read from tables (a join, a UNION the driver traces) still lets Edit begin,
    // to say why it cannot be changed; one read from none is plainly read-only.
    for (const TOdbcColumn& c : columns_)
        if (!c.baseTable.empty())
            return true;
    return false;
}

void TOdbcDataSet::InternalEdit()
{
    if (!refusal_.empty())
        RaiseError(Format(SNotOneTable, refusal_.c_str()));
}

void TOdbcDataSet::TieColumns(const AnsiString& sql)
{
    origins_.assign(columns_.size(), {});
    originCatalog_.clear();
    originSchema_.clear();
    originTable_.clear();
    writtenTable_.clear();
    refusal_.clear();
    const AnsiString update = UpdateTableName();
    if (!update.empty()) {
        // A table opened as it is: every column is its own.
        writtenTable_ = update;
        for (size_t i = 0; i < columns_.size(); ++i)
            origins_[i].place = i;
    } else {
        const TSelectShape shape = ShapeOfSelect(sql);
        if (!shape.refusal.empty())
            refusal_ = shape.refusal;
        else if (DatabaseTraits().labelsAsBaseColumns)
            TieToStatement(shape);
        else
            for (size_t i = 0; i < columns_.size(); ++i) {
                const TOdbcColumn& c = columns_[i];
                if (c.baseTable.empty() || c.baseColumn.empty())
                    continue;  // an expression's value
                if (originTable_.empty()) {
                    originCatalog_ = c.baseCatalog;
                    originSchema_ = c.baseSchema;
                    originTable_ = c.baseTable;
                } else if (c.baseCatalog != originCatalog_ || c.baseSchema != originSchema_ ||
                           c.baseTable != originTable_) {
                    refusal_ = "columns of several tables";
                    break;
                }
                origins_[i].column = c.baseColumn;
            }
    }
    bool tied = false;
    for (const Origin& o : origins_)
        tied = tied || o.Tied();
    if (!tied && refusal_.empty())
        refusal_ = "no column of a table";
    if (!refusal_.empty())
        origins_.assign(columns_.size(), {});
    for (size_t i = 0; i < columns_.size(); ++i)
        if (!origins_[i].Tied() && refusal_.empty())
            Fields()[int(i)]->ReadOnly = true;
}

void TOdbcDataSet::TieToStatement(const TSelectShape& shape)
{
    size_t stars = 0;
    for (const TSelectItem& item : shape.items)
        stars += item.star;
    const size_t plain = shape.items.size() - stars;
    const size_t width = stars && columns_.size() >= plain ? (columns_.size() - plain) / stars : 0;
    if (plain + width * stars != columns_.size()) {
        refusal_ = "columns that cannot be told apart";
        return;
    }
    writtenTable_ = shape.table;
    size_t i = 0;
    for (const TSelectItem& item : shape.items) {
        if (!item.star) {
            origins_[i++].column = item.column;
            continue;
        }
        for (size_t n = 0; n < width; ++n)
            origins_[i++].place = n;
    }
}

TOdbcDataSet::Target& TOdbcDataSet::ResolveTarget()
{
    if (target_)
        return *target_;
    if (!refusal_.empty())
        RaiseError(Format(SNotOneTable, refusal_.c_str()));
    TOdbcConnection& conn = OdbcConnection();
    auto t = std::make_unique<Target>();
    std::optional<TCatalogTable> table =
        writtenTable_.empty() ? ExactTable(conn, originCatalog_, originSchema_, originTable_)
                              : ResolveTable(conn, writtenTable_);
    const AnsiString shown = writtenTable_.empty() ? originTable_ : writtenTable_;
    if (!table)
        RaiseError(Format("Table '%s' does not exist", shown.c_str()));
    t->table = *table;
    t->sqlName = table->schema.empty() ? Quote(table->name) : Quote(table->schema) + "." + Quote(table->name);
    if (!table->catalog.empty() && table->catalog != conn.CurrentCatalog())
        t->sqlName = Quote(table->catalog) + "." + t->sqlName;  // another database on the server
    const std::vector<TCatalogColumn> tableColumns = CatalogColumns(conn, *table);
    const bool anyCase = conn.Traits().namesIgnoreCase;
    for (const Origin& o : origins_) {
        AnsiString found;
        if (o.place != SIZE_MAX) {
            if (o.place < tableColumns.size())
                found = tableColumns[o.place].name;
        } else if (!o.column.empty()) {
            for (const TCatalogColumn& c : tableColumns)
                if (c.name == o.column)
                    found = c.name;
            // A database whose names match in any case has no two columns differing in case.
            for (const TCatalogColumn& c : tableColumns)
                if (found.empty() && anyCase && SameText(c.name, o.column))
                    found = c.name;
        }
        t->column.push_back(found);
    }
    for (const AnsiString& part : CatalogPrimaryKey(conn, *table)) {
        size_t at = SIZE_MAX;
        for (size_t i = 0; i < t->column.size(); ++i)
            if (t->column[i] == part)
                at = i;
        if (at == SIZE_MAX) {  // the result lacks a key column: compare whole rows instead
            t->key.clear();
            break;
        }
        t->key.push_back(at);
    }
    if (t->key.empty() && SameText(table->type, "TABLE"))
        t->rowIdentity = conn.Traits().rowIdentity;
    target_ = std::move(t);
    return *target_;
}
