#include "platform/odbc/OdbcDataSet.h"

#include "platform/data/IndexDefs.h"
#include "platform/odbc/OdbcBlockReader.h"
#include "platform/odbc/OdbcError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <cmath>

struct TOdbcDataSet::Target {
    TCatalogTable table;
    AnsiString sqlName;
    std::vector<AnsiString> column;  // per field: the table's column, empty when not one
    std::vector<size_t> key;         // fields of the primary key; empty: every original value
};

TOdbcDataSet::TOdbcDataSet(TComponent* owner) : TDataSet(owner) {}

TOdbcDataSet::~TOdbcDataSet() = default;

static TDateTime StampToDateTime(const SQL_TIMESTAMP_STRUCT& ts, bool& ok)
{
    TDateTime date = 0;
    ok = true;
    if (ts.year != 0 || ts.month != 0 || ts.day != 0)
        ok = TryEncodeDate(ts.year, ts.month, ts.day, date);
    if (!ok || ts.hour > 23 || ts.minute > 59 || ts.second > 59)
        return ok = false, 0;
    double time = EncodeTime(ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000));
    return date >= 0 ? date + time : date - time;
}

static SQL_TIMESTAMP_STRUCT DateTimeToStamp(TDateTime value)
{
    int y, m, d, h, mi, s, ms;
    DecodeDate(value, y, m, d);
    DecodeTime(value, h, mi, s, ms);
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = SQLSMALLINT(y);
    ts.month = SQLUSMALLINT(m);
    ts.day = SQLUSMALLINT(d);
    ts.hour = SQLUSMALLINT(h);
    ts.minute = SQLUSMALLINT(mi);
    ts.second = SQLUSMALLINT(s);
    ts.fraction = SQLUINTEGER(ms) * 1000000u;
    return ts;
}

void TOdbcDataSet::InternalOpen() { Fetch(true); }

void TOdbcDataSet::InternalClose()
{
    columns_.clear();
    target_.reset();
}

AnsiString TOdbcDataSet::DbmsName()
{
    try {
        return OdbcConnection().DbmsName();
    } catch (const std::exception&) {
        return {};
    }
}

void TOdbcDataSet::InternalRefresh()
{
    ResetRows();
    Fetch(false);
}

void TOdbcDataSet::Fetch(bool describe)
{
    Guard([&] {
        TOdbcStatement st(OdbcConnection());
        st.SetQueryTimeout(QueryTimeout());
        st.ExecDirect(SelectSql());
        if (st.ColumnCount() == 0)
            RaiseError(SNoResultSet);
        if (describe) {
            columns_ = st.DescribeColumns();
            FieldDefs.Clear();
            for (const TOdbcColumn& c : columns_) {
                AnsiString name = c.name;
                for (int n = 1; FieldDefs.IndexOf(name) >= 0; ++n)
                    name = c.name + "_" + IntToStr(n);
                FieldDefs.Add(name, c.fieldType, c.fieldSize, false);
            }
            CreateFields();
            guessedTable_ = SingleTableOfSelect(SelectSql());
        }
        const bool classes = ReadSqliteValuesAsHeld(st, columns_);
        enum class How : uint8_t { Int, Float, Stamp, Decimal, Binary, Text };
        std::vector<How> how;
        for (const TOdbcColumn& c : columns_) {
            TFetchKind k = FetchKindOf(c.fieldType);
            how.push_back(k == TFetchKind::Int                 ? How::Int
                          : k == TFetchKind::Float             ? How::Float
                          : k == TFetchKind::Stamp || k == TFetchKind::Time ? How::Stamp
                          : k == TFetchKind::Binary            ? How::Binary
                          : IsDecimalType(c.fieldType)         ? How::Decimal
                                                               : How::Text);
        }
        TRecordStore& store = MutableStore();
        const size_t blockRows = FetchBlockRows();
        TOdbcBlockReader reader(st, columns_, blockRows, classes);
        size_t total = 0, sinceStep = 0;
        while (size_t n = reader.Fetch()) {
            for (size_t r = 0; r < n; ++r) {
                size_t row = store.AddRow();
                for (size_t c = 0; c < how.size(); ++c) {
                    if (reader.IsNull(r, c))
                        continue;
                    switch (how[c]) {
                    case How::Int: store.SetInt(row, c, reader.Int(r, c)); break;
                    case How::Float: store.SetFloat(row, c, reader.Float(r, c)); break;
                    case How::Stamp: {
                        bool ok;
                        TDateTime v = StampToDateTime(reader.Stamp(r, c), ok);
                        if (ok)
                            store.SetFloat(row, c, v);
                        break;
                    }
                    case How::Decimal: store.SetBytes(row, c, NormalDecimal(Utf8ToAnsi(reader.Text(r, c)))); break;
                    case How::Binary: store.SetBytes(row, c, reader.Bytes(r, c)); break;
                    case How::Text: store.SetBytes(row, c, reader.Text(r, c)); break;
                    }
                }
                AppendStoredRow(row);
            }
            total += n;
            // A driver that hands rows over one at a time still reports in whole blocks.
            sinceStep += n;
            if (sinceStep < blockRows)
                continue;
            sinceStep = 0;
            if (!FetchProgress(total) || !FetchStep())
                break;  // the rows so far stay
        }
        FetchComplete();
    });
}

bool TOdbcDataSet::GetCanModify() const
{
    if (ReadOnlyResult())
        return false;
    if (!UpdateTableName().empty() || !guessedTable_.empty())
        return true;
    for (const TOdbcColumn& c : columns_)
        if (!c.baseTable.empty())
            return true;
    return false;
}

AnsiString TOdbcDataSet::Quote(const AnsiString& identifier) const
{
    char q = const_cast<TOdbcDataSet*>(this)->OdbcConnection().IdentifierQuote();
    if (q == ' ')
        return identifier;
    AnsiString out(1, q);
    for (size_t i = 0; i < identifier.size(); i += CharLength(identifier, i)) {
        out.append(identifier, i, CharLength(identifier, i));
        if (identifier[i] == q)  // "`" may be a trail byte: only a character of its own is doubled
            out += q;
    }
    return out + q;
}

TOdbcDataSet::Target& TOdbcDataSet::ResolveTarget()
{
    if (target_)
        return *target_;
    AnsiString name = UpdateTableName();
    if (name.empty()) {
        for (const TOdbcColumn& c : columns_) {
            if (c.baseTable.empty())
                continue;
            AnsiString qualified = c.baseSchema.empty() ? c.baseTable : c.baseSchema + "." + c.baseTable;
            if (name.empty())
                name = qualified;
            else if (!SameText(name, qualified))
                RaiseError(SNoTableName);  // columns of several tables
        }
    }
    if (name.empty())
        name = guessedTable_;
    if (name.empty())
        RaiseError(SNoTableName);
    TOdbcConnection& conn = OdbcConnection();
    auto t = std::make_unique<Target>();
    std::optional<TCatalogTable> table = ResolveTable(conn, name);
    if (!table)
        RaiseError(Format("Table '%s' does not exist", name.c_str()));
    t->table = *table;
    t->sqlName = table->schema.empty() ? Quote(table->name) : Quote(table->schema) + "." + Quote(table->name);
    std::vector<TCatalogColumn> tableColumns = CatalogColumns(conn, *table);
    for (size_t i = 0; i < columns_.size(); ++i) {
        AnsiString base = columns_[i].baseColumn.empty() ? columns_[i].name : columns_[i].baseColumn;
        AnsiString found;
        for (const TCatalogColumn& c : tableColumns)
            if (SameText(c.name, base))
                found = c.name;
        t->column.push_back(found);
    }
    for (const AnsiString& part : CatalogPrimaryKey(conn, *table)) {
        size_t at = SIZE_MAX;
        for (size_t i = 0; i < t->column.size(); ++i)
            if (SameText(t->column[i], part))
                at = i;
        if (at == SIZE_MAX) {  // the result lacks a key column: compare whole rows instead
            t->key.clear();
            break;
        }
        t->key.push_back(at);
    }
    target_ = std::move(t);
    return *target_;
}

TOdbcParam TOdbcDataSet::ParamOf(size_t row, size_t column) const
{
    const TOdbcColumn& c = columns_[column];
    const TRecordStore& s = Store();
    int sqlType = c.shape.sqlType;
    if (s.IsNull(row, column)) {
        TOdbcParam p = TOdbcParam::OfNull(sqlType);
        p.columnSize = c.shape.columnSize;
        p.digits = c.shape.decimalDigits;
        return p;
    }
    switch (FetchKindOf(c.fieldType)) {
    case TFetchKind::Int: return TOdbcParam::OfInt(s.Int(row, column), sqlType);
    case TFetchKind::Float: return TOdbcParam::OfFloat(s.Float(row, column), sqlType);
    case TFetchKind::Stamp:
    case TFetchKind::Time: return TOdbcParam::OfStamp(DateTimeToStamp(s.Float(row, column)), sqlType);
    case TFetchKind::Binary: return TOdbcParam::OfBinary(std::string(s.Bytes(row, column)), sqlType);
    case TFetchKind::Text: break;
    }
    if (IsDecimalType(c.fieldType)) {
        TOdbcParam p = TOdbcParam::OfText(AnsiToWide(s.Bytes(row, column)), sqlType);
        p.columnSize = c.shape.columnSize;
        p.digits = c.shape.decimalDigits;
        return p;
    }
    int wideType = sqlType == SQL_CHAR ? SQL_WCHAR : sqlType == SQL_VARCHAR ? SQL_WVARCHAR
                 : sqlType == SQL_LONGVARCHAR ? SQL_WLONGVARCHAR : sqlType;
    return TOdbcParam::OfText(Utf8ToWide(s.Bytes(row, column)), wideType);
}

void TOdbcDataSet::AddKeyCondition(AnsiString& sql, std::vector<TOdbcParam>& params, size_t row)
{
    Target& t = *target_;
    std::vector<size_t> fields = t.key;
    if (fields.empty()) {
        // Without a key every original value names the row; floats and large objects
        // cannot be compared exactly and are left out while anything else remains.
        std::vector<size_t> exact, all;
        for (size_t i = 0; i < t.column.size(); ++i) {
            if (t.column[i].empty())
                continue;
            TFieldType ft = columns_[i].fieldType;
            all.push_back(i);
            if (!IsBlobType(ft) && !IsBinaryType(ft) && !IsFloatType(ft))
                exact.push_back(i);
        }
        fields = exact.empty() ? all : exact;
    }
    sql += " WHERE ";
    for (size_t n = 0; n < fields.size(); ++n) {
        size_t i = fields[n];
        if (n)
            sql += " AND ";
        sql += Quote(t.column[i]);
        if (Store().IsNull(row, i)) {
            sql += " IS NULL";
        } else {
            sql += " = ?";
            params.push_back(ParamOf(row, i));
        }
    }
}

void TOdbcDataSet::ExecuteWrite(const AnsiString& sql, const std::vector<TOdbcParam>& params, bool mustTouchOneRow)
{
    TOdbcConnection& conn = OdbcConnection();
    Guard([&] {
        conn.SetAutoCommit(false);
        try {
            TOdbcStatement st(conn);
            st.SetQueryTimeout(QueryTimeout());
            st.Prepare(sql);
            st.BindParams(params);
            st.Execute();
            int64_t touched = st.RowCount();
            if (mustTouchOneRow && touched == 0)
                RaiseError(SRecordChanged);
            if (mustTouchOneRow && touched > 1)
                RaiseError("Key column information is insufficient or incorrect. Too many rows were affected by update");
            conn.EndTransaction(true);
            conn.SetAutoCommit(true);
        } catch (...) {
            try {
                conn.EndTransaction(false);
                conn.SetAutoCommit(true);
            } catch (...) {
                // The connection may be gone; the first failure is the one to report.
            }
            throw;
        }
    });
}

static bool SameValue(const TRecordStore& s, size_t a, size_t b, size_t c)
{
    if (s.IsNull(a, c) || s.IsNull(b, c))
        return s.IsNull(a, c) == s.IsNull(b, c);
    if (s.Kind(c) == TStoreKind::Bytes)
        return s.Bytes(a, c) == s.Bytes(b, c);
    return s.Int(a, c) == s.Int(b, c);  // the same 64 bits, for floats too
}

void TOdbcDataSet::InternalPost(size_t originalRow, size_t newRow)
{
    Target& t = Guard([&]() -> Target& { return ResolveTarget(); });
    std::vector<TOdbcParam> params;
    AnsiString sql;
    if (originalRow == SIZE_MAX) {
        AnsiString names, marks;
        for (size_t i = 0; i < t.column.size(); ++i) {
            if (t.column[i].empty() || Store().IsNull(newRow, i))
                continue;
            names += (names.empty() ? "" : ", ") + Quote(t.column[i]);
            marks += marks.empty() ? "?" : ", ?";
            params.push_back(ParamOf(newRow, i));
        }
        AnsiString dbms = OdbcConnection().DbmsName();
        if (!names.empty())
            sql = "INSERT INTO " + t.sqlName + " (" + names + ") VALUES (" + marks + ")";
        else if (StartsText("MySQL", dbms) || StartsText("MariaDB", dbms))
            sql = "INSERT INTO " + t.sqlName + " () VALUES ()";
        else
            sql = "INSERT INTO " + t.sqlName + " DEFAULT VALUES";
        ExecuteWrite(sql, params, true);
        FillIdentity(newRow);
        return;
    }
    AnsiString sets;
    for (size_t i = 0; i < t.column.size(); ++i) {
        if (t.column[i].empty() || SameValue(Store(), originalRow, newRow, i))
            continue;
        sets += (sets.empty() ? "" : ", ") + Quote(t.column[i]) + " = ?";
        params.push_back(ParamOf(newRow, i));
    }
    if (sets.empty())
        return;
    sql = "UPDATE " + t.sqlName + " SET " + sets;
    AddKeyCondition(sql, params, originalRow);
    ExecuteWrite(sql, params, true);
}

void TOdbcDataSet::InternalDelete(size_t row)
{
    Guard([&] { ResolveTarget(); });
    std::vector<TOdbcParam> params;
    AnsiString sql = "DELETE FROM " + target_->sqlName;
    AddKeyCondition(sql, params, row);
    ExecuteWrite(sql, params, true);
}

void TOdbcDataSet::FillIdentity(size_t row)
{
    const Target& t = *target_;
    size_t field = SIZE_MAX;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].fieldType == ftAutoInc && Store().IsNull(row, i))
            field = i;
    if (field == SIZE_MAX && t.key.size() == 1 && IsIntegerType(columns_[t.key[0]].fieldType) &&
        Store().IsNull(row, t.key[0]))
        field = t.key[0];
    if (field == SIZE_MAX)
        return;
    AnsiString dbms = OdbcConnection().DbmsName();
    const char* query = dbms == "SQLite"                                            ? "SELECT last_insert_rowid()"
                        : StartsText("MySQL", dbms) || StartsText("MariaDB", dbms) ? "SELECT LAST_INSERT_ID()"
                        : StartsText("PostgreSQL", dbms)                            ? "SELECT lastval()"
                        : StartsText("Microsoft SQL Server", dbms)                  ? "SELECT @@IDENTITY"
                                                                                    : nullptr;
    if (!query)
        return;
    try {
        TOdbcStatement st(OdbcConnection());
        st.ExecDirect(query);
        if (st.FetchRow())
            if (std::optional<int64_t> id = st.GetInt(1))
                MutableStore().SetInt(row, field, *id);
    } catch (const EOdbcError&) {
        // No generated value in this session (a key given by the user): nothing to fill.
    }
}

AnsiString SingleTableOfSelect(const AnsiString& sql)
{
    // Words outside quotes and brackets, lower-cased; "(" and "," kept as words.
    std::vector<AnsiString> words;
    size_t i = 0, n = sql.size();
    while (i < n) {
        char ch = sql[i];
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == ';') {
            ++i;
        } else if (ch == '(' || ch == ')' || ch == ',') {
            words.emplace_back(1, ch);
            ++i;
        } else if (ch == '\'') {
            size_t end = sql.find('\'', i + 1);
            i = end == AnsiString::npos ? n : end + 1;
            words.emplace_back("''");
        } else {
            size_t start = i;
            while (i < n && !strchr(" \t\r\n;(),'", sql[i])) {
                char open = sql[i];
                if (open == '"' || open == '`' || open == '[') {
                    char close = open == '[' ? ']' : open;
                    size_t end = FindAnsi(sql, AnsiString(1, close), i + 1);
                    i = end == AnsiString::npos ? n : end + 1;
                } else {
                    i += CharLength(sql, i);
                }
            }
            words.push_back(sql.substr(start, i - start));
        }
    }
    int depth = 0;
    size_t from = SIZE_MAX;
    for (size_t w = 0; w < words.size(); ++w) {
        if (words[w] == "(")
            ++depth;
        else if (words[w] == ")")
            --depth;
        else if (depth == 0 && SameText(words[w], "from")) {
            if (from != SIZE_MAX)
                return {};
            from = w;
        } else if (depth == 0 && (SameText(words[w], "union") || SameText(words[w], "group") ||
                                  SameText(words[w], "join") || SameText(words[w], "having")))
            return {};
    }
    if (words.empty() || !SameText(words[0], "select") || from == SIZE_MAX || from + 1 >= words.size())
        return {};
    const AnsiString& table = words[from + 1];
    if (table == "(")
        return {};
    size_t next = from + 2;
    static const char* const ends[] = {"where", "order", "limit", "for"};
    auto isEnd = [&](size_t w) {
        if (w >= words.size())
            return true;
        for (const char* e : ends)
            if (SameText(words[w], e))
                return true;
        return false;
    };
    if (isEnd(next))
        return table;
    if (SameText(words[next], "as"))
        ++next;
    return words[next] != "," && isEnd(next + 1) ? table : AnsiString();
}

void ReadFieldDefs(TOdbcConnection& connection, const AnsiString& tableName, TFieldDefs& defs)
{
    defs.Clear();
    std::optional<TCatalogTable> table = ResolveTable(connection, tableName);
    if (!table)
        throw EDatabaseError(Format("Table '%s' does not exist", tableName.c_str()));
    for (const TCatalogColumn& column : CatalogColumns(connection, *table))
        defs.Add(column.name, column.type, column.size, column.required);
}

void ReadIndexDefs(TOdbcConnection& connection, const AnsiString& tableName, TIndexDefs& defs)
{
    defs.Clear();
    std::optional<TCatalogTable> table = ResolveTable(connection, tableName);
    if (!table)
        throw EDatabaseError(Format("Table '%s' does not exist", tableName.c_str()));
    for (const TCatalogIndex& index : CatalogIndexes(connection, *table)) {
        AnsiString fields;
        for (const AnsiString& f : index.fields)
            fields += (fields.empty() ? "" : ";") + f;
        TIndexOptions options = (index.primary ? TIndexOptions(ixPrimary | ixUnique) : TIndexOptions(0)) | (index.unique ? TIndexOptions(ixUnique) : TIndexOptions(0));
        defs.Add(index.name, fields, options);
    }
    defs.Updated = true;
}
