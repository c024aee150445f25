#include "platform/odbc/OdbcCatalog.h"

#include "platform/odbc/OdbcStatement.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <algorithm>

static AnsiString Text(TOdbcStatement& st, int column) { return st.GetText(column).value_or(AnsiString()); }

static std::vector<TCatalogTable> ListTables(TOdbcConnection& connection, const AnsiString& schema,
                                             const AnsiString& name, const AnsiString& catalog = {})
{
    TOdbcStatement st(connection);
    st.Tables(schema, name, {}, catalog);
    std::vector<TCatalogTable> tables;
    while (st.FetchRow()) {
        TCatalogTable t;
        t.catalog = catalog;
        t.schema = Text(st, 2);
        t.name = Text(st, 3);
        t.type = Text(st, 4);
        tables.push_back(std::move(t));
    }
    return tables;
}

std::vector<TCatalogTable> CatalogTables(TOdbcConnection& connection) { return ListTables(connection, {}, {}); }

std::optional<TCatalogTable> ResolveTable(TOdbcConnection& connection, const AnsiString& qualifiedName)
{
    const TNameParts parts = SplitQualifiedName(qualifiedName);
    // A quoted part names exactly one object; a bare one may have been upper-cased on its
    // way here (the object tree shows names so) and is matched without regard to case when
    // no object has that very spelling.
    auto pick = [&](const std::vector<TCatalogTable>& tables, bool exact) -> std::optional<TCatalogTable> {
        for (const TCatalogTable& t : tables) {
            bool nameOk = exact || parts.nameExact ? t.name == parts.name : SameText(t.name, parts.name);
            // SQLite names its own database "main" in statements and not at all in its catalog.
            bool schemaOk = parts.schema.empty() ||
                            (t.schema.empty() && SameText(parts.schema, connection.Traits().defaultSchema)) ||
                            (exact || parts.schemaExact ? t.schema == parts.schema : SameText(t.schema, parts.schema));
            if (nameOk && schemaOk)
                return t;
        }
        return std::nullopt;
    };
    // Names are patterns for the driver ("_" matches any character): results are checked.
    if (auto t = pick(ListTables(connection, parts.schema, parts.name), true))
        return t;
    std::vector<TCatalogTable> all = CatalogTables(connection);
    if (auto t = pick(all, true))
        return t;
    return pick(all, false);
}

std::optional<TCatalogTable> ExactTable(TOdbcConnection& connection, const AnsiString& catalog,
                                        const AnsiString& schema, const AnsiString& name)
{
    // Names are patterns for the driver ("_" matches any character): results are checked.
    for (const TCatalogTable& t : ListTables(connection, schema, name, catalog))
        if (t.name == name && t.schema == schema)
            return t;
    return std::nullopt;
}

std::vector<TCatalogColumn> CatalogColumns(TOdbcConnection& connection, const TCatalogTable& table)
{
    TOdbcStatement st(connection);
    st.Columns(table.schema, table.name, table.catalog);
    std::vector<TCatalogColumn> columns;
    while (st.FetchRow()) {
        AnsiString owner = Text(st, 3);
        TCatalogColumn c;
        c.name = Text(st, 4);
        TColumnShape shape;
        shape.sqlType = int(st.GetInt(5).value_or(0));
        AnsiString typeName = Text(st, 6);
        shape.typeName = typeName;
        shape.columnSize = uint64_t(std::max<int64_t>(0, st.GetInt(7).value_or(0)));
        shape.decimalDigits = int(st.GetInt(9).value_or(0));
        c.required = st.GetInt(11).value_or(1) == 0;
        if (owner != table.name)
            continue;
        shape.isUnsigned = FindAnsi(UpperCase(typeName), "UNSIGNED") != AnsiString::npos;
        shape.autoIncrement = FindAnsi(UpperCase(typeName), "IDENTITY") != AnsiString::npos ||
                              FindAnsi(UpperCase(typeName), "SERIAL") != AnsiString::npos;
        c.type = FieldTypeOfColumn(shape);
        c.size = FieldSizeOfColumn(c.type, shape);
        columns.push_back(std::move(c));
    }
    return columns;
}

static std::vector<AnsiString> PrimaryKey(TOdbcConnection& connection, const TCatalogTable& table, AnsiString& keyName)
{
    TOdbcStatement st(connection);
    st.PrimaryKeys(table.schema, table.name, table.catalog);
    std::vector<std::pair<int64_t, AnsiString>> parts;
    while (st.FetchRow()) {
        AnsiString column = Text(st, 4);
        int64_t seq = st.GetInt(5).value_or(0);
        keyName = Text(st, 6);
        parts.emplace_back(seq, column);
    }
    std::sort(parts.begin(), parts.end());
    std::vector<AnsiString> key;
    for (auto& p : parts)
        key.push_back(p.second);
    return key;
}

AnsiString CurrentSchema(TOdbcConnection& connection)
{
    try {
        TOdbcStatement st(connection);
        st.ExecDirect("select current_schema");
        return st.FetchRow() ? Text(st, 1) : AnsiString();
    } catch (const std::exception&) {
        // A database without the value (SQLite, MariaDB) has no schema to leave out either.
        return {};
    }
}

std::vector<AnsiString> CatalogPrimaryKey(TOdbcConnection& connection, const TCatalogTable& table)
{
    AnsiString keyName;
    return PrimaryKey(connection, table, keyName);
}

static bool SameFields(const std::vector<AnsiString>& a, const std::vector<AnsiString>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameText(a[i], b[i]))
            return false;
    return true;
}

std::vector<TCatalogIndex> CatalogIndexes(TOdbcConnection& connection, const TCatalogTable& table)
{
    std::vector<TCatalogIndex> indexes;
    {
        TOdbcStatement st(connection);
        st.Statistics(table.schema, table.name);
        while (st.FetchRow()) {
            AnsiString owner = Text(st, 3);
            std::optional<int64_t> nonUnique = st.GetInt(4);
            AnsiString name = Text(st, 6);
            int64_t type = st.GetInt(7).value_or(0);
            AnsiString column = Text(st, 9);
            if (type == SQL_TABLE_STAT || owner != table.name || name.empty())
                continue;
            if (indexes.empty() || indexes.back().name != name) {
                TCatalogIndex index;
                index.name = name;
                index.unique = nonUnique.value_or(1) == 0;
                indexes.push_back(std::move(index));
            }
            indexes.back().fields.push_back(column);
        }
    }
    AnsiString keyName;
    std::vector<AnsiString> key = PrimaryKey(connection, table, keyName);
    if (key.empty())
        return indexes;
    bool found = false;
    for (TCatalogIndex& index : indexes) {
        if (!found && index.unique && (SameText(index.name, keyName) || SameFields(index.fields, key))) {
            index.primary = true;
            found = true;
        }
    }
    if (!found)
        indexes.insert(indexes.begin(), TCatalogIndex{keyName.empty() ? AnsiString("PRIMARY") : keyName, key, true, true});
    return indexes;
}

bool ReadFieldNames(TOdbcConnection& connection, const AnsiString& qualifiedName, TStrings* list)
{
    std::optional<TCatalogTable> table = ResolveTable(connection, qualifiedName);
    if (!table)
        return false;
    std::vector<TCatalogColumn> columns = CatalogColumns(connection, *table);
    list->BeginUpdate();
    list->Clear();
    for (const TCatalogColumn& c : columns)
        list->Add(c.name);
    list->EndUpdate();
    return true;
}
