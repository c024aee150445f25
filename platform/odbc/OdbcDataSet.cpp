#include "platform/odbc/OdbcDataSet.h"

#include "platform/data/IndexDefs.h"
#include "platform/odbc/OdbcBlockReader.h"
#include "platform/odbc/OdbcError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <cmath>
#include <cstdio>

struct TOdbcDataSet::Target {
    TCatalogTable table;
    AnsiString sqlName;
    std::vector<AnsiString> column;  // per field: the table's column, empty when not one
    std::vector<size_t> key;         // fields of the primary key; empty: every original value
    AnsiString rowIdentity;          // the database's own row address, for a table without a key
};

TOdbcDataSet::TOdbcDataSet(TComponent* owner) : TDataSet(owner) {}

TOdbcDataSet::~TOdbcDataSet() = default;

static bool StampOfStruct(const SQL_TIMESTAMP_STRUCT& ts, TMicroStamp& stamp)
{
    TDateTime date = 0;
    if (ts.year != 0 || ts.month != 0 || ts.day != 0)
        if (!TryEncodeDate(ts.year, ts.month, ts.day, date))
            return false;
    if (ts.hour > 23 || ts.minute > 59 || ts.second > 59 || ts.fraction > 999999999)
        return false;
    int64_t seconds = (ts.hour * 60 + ts.minute) * 60 + ts.second;
    stamp = int64_t(date) * kMicrosPerDay + seconds * 1000000 + ts.fraction / 1000;
    return true;
}

static SQL_TIMESTAMP_STRUCT StructOfStamp(TMicroStamp stamp)
{
    int64_t days, micros;
    SplitMicroStamp(stamp, days, micros);
    int y, m, d;
    DecodeDate(double(days), y, m, d);
    int64_t seconds = micros / 1000000;
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = SQLSMALLINT(y);
    ts.month = SQLUSMALLINT(m);
    ts.day = SQLUSMALLINT(d);
    ts.hour = SQLUSMALLINT(seconds / 3600);
    ts.minute = SQLUSMALLINT(seconds / 60 % 60);
    ts.second = SQLUSMALLINT(seconds % 60);
    ts.fraction = SQLUINTEGER(micros % 1000000 * 1000);
    return ts;
}

// "yyyy-mm-dd hh:nn:ss.ffffff", as SQLite's date functions read it.
static AnsiString StampText(TMicroStamp stamp)
{
    SQL_TIMESTAMP_STRUCT ts = StructOfStamp(stamp);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02u:%02u:%02u.%06u", int(ts.year), unsigned(ts.month),
                  unsigned(ts.day), unsigned(ts.hour), unsigned(ts.minute), unsigned(ts.second),
                  unsigned(ts.fraction / 1000));
    return text;
}

namespace {

// How a column's values go from the block reader into the record store.
enum class How : uint8_t { Int, Float, Stamp, Decimal, Binary, Text };

std::vector<How> HowToStore(const std::vector<TOdbcColumn>& columns)
{
    std::vector<How> how;
    for (const TOdbcColumn& c : columns) {
        TFetchKind k = FetchKindOf(c.fieldType);
        how.push_back(k == TFetchKind::Int                                ? How::Int
                      : k == TFetchKind::Float                            ? How::Float
                      : k == TFetchKind::Stamp || k == TFetchKind::Time   ? How::Stamp
                      : k == TFetchKind::Binary                           ? How::Binary
                      : IsDecimalType(c.fieldType)                        ? How::Decimal
                                                                          : How::Text);
    }
    return how;
}

// A value the column's kind cannot carry is kept as the database's text of it. SQLite's
// date columns hold text, kept as it is: '2020-01-02' written back as a stamp would no longer
// be the text SQLite's date functions and comparisons see.
bool StoreHeld(const TOdbcBlockReader& reader, size_t r, size_t c, TRecordStore& store, size_t row)
{
    std::string_view text;
    const THeld held = reader.Held(r, c, text);
    if (held == THeld::No)
        return false;
    store.SetHeld(row, c, char(held), text);
    return true;
}

// A long value's pieces, written straight into the store.
struct StorePieces final : TPieceSink {
    TRecordStore& store;
    size_t row, column;
    StorePieces(TRecordStore& s, size_t r, size_t c) : store(s), row(r), column(c) {}
    char* Room(size_t most) override { return store.PieceRoom(column, most); }
    void Keep(size_t used) override { store.KeepPiece(row, column, used); }
};

void StoreRow(TOdbcBlockReader& reader, size_t r, const std::vector<How>& how, TRecordStore& store, size_t row)
{
    for (size_t c = 0; c < how.size(); ++c) {
        if (StoreHeld(reader, r, c, store, row))
            continue;
        if ((how[c] == How::Text || how[c] == How::Binary) && reader.Streams(c)) {
            store.BeginBytes(row, c);
            StorePieces pieces(store, row, c);
            if (!reader.ReadInto(c, pieces))
                store.SetNull(row, c);
            continue;
        }
        if (reader.IsNull(r, c))
            continue;
        switch (how[c]) {
        case How::Int: store.SetInt(row, c, reader.Int(r, c)); break;
        case How::Float: store.SetFloat(row, c, reader.Float(r, c)); break;
        case How::Stamp: {
            TMicroStamp stamp;
            if (StampOfStruct(reader.Stamp(r, c), stamp))
                store.SetInt(row, c, stamp);
            break;  // a date the calendar lacks reads as null
        }
        case How::Decimal: store.SetBytes(row, c, NormalDecimal(Utf8ToAnsi(reader.Text(r, c)))); break;
        case How::Binary: store.SetBytes(row, c, reader.Bytes(r, c)); break;
        case How::Text: store.SetBytes(row, c, reader.Text(r, c)); break;
        }
    }
}

}  // namespace

void TOdbcDataSet::InternalOpen() { Fetch(true); }

void TOdbcDataSet::InternalClose()
{
    columns_.clear();
    target_.reset();
}

const TDatabaseTraits& TOdbcDataSet::DatabaseTraits()
{
    try {
        return OdbcConnection().Traits();
    } catch (const std::exception&) {
        // Not connected: nothing is known of the database.
        return DatabaseTraitsOf("");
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
        const AnsiString sql = SelectSql();
        BeginReadingAsHeld(st, sql);
        if (st.ColumnCount() == 0)
            RaiseError(SNoResultSet);
        if (describe) {
            columns_ = DescribeResult(st, sql);
            FieldDefs.Clear();
            for (const TOdbcColumn& c : columns_) {
                AnsiString name = c.name;
                for (int n = 1; FieldDefs.IndexOf(name) >= 0; ++n)
                    name = c.name + "_" + IntToStr(n);
                FieldDefs.Add(name, c.fieldType, c.fieldSize, false);
            }
            CreateFields();
            guessedTable_ = SingleTableOfSelect(sql);
        }
        const bool classes = ReadValuesAsHeld(st, sql, columns_);
        const std::vector<How> how = HowToStore(columns_);
        TRecordStore& store = MutableStore();
        const size_t blockRows = FetchBlockRows();
        TOdbcBlockReader reader(st, columns_, blockRows, classes);
        size_t total = 0, sinceStep = 0;
        while (size_t n = reader.Fetch()) {
            for (size_t r = 0; r < n; ++r) {
                size_t row = store.AddRow();
                StoreRow(reader, r, how, store, row);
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
    return QuoteIdentifier(identifier, const_cast<TOdbcDataSet*>(this)->OdbcConnection().IdentifierQuote());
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
    if (t->key.empty() && SameText(table->type, "TABLE"))
        t->rowIdentity = conn.Traits().rowIdentity;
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
    if (s.HeldMark(row, column)) {
        // The database's own text of the value; it converts the text back as it stored it.
        const TFetchKind kind = FetchKindOf(c.fieldType);
        return TOdbcParam::OfText(Utf8ToWide(s.HeldText(row, column)),
                                  kind == TFetchKind::Text || kind == TFetchKind::Binary ? SQL_WVARCHAR : 0);
    }
    switch (FetchKindOf(c.fieldType)) {
    case TFetchKind::Int: return TOdbcParam::OfInt(s.Int(row, column), sqlType);
    case TFetchKind::Float: return TOdbcParam::OfFloat(s.Float(row, column), sqlType);
    case TFetchKind::Stamp:
    case TFetchKind::Time: {
        TMicroStamp stamp = s.Int(row, column);
        // A driver that writes a stamp to the millisecond gets finer ones as the text it reads.
        if (stamp % 1000 != 0 && const_cast<TOdbcDataSet*>(this)->OdbcConnection().Traits().stampParamsToMillisecond)
            return TOdbcParam::OfText(AnsiToWide(StampText(stamp)), SQL_WVARCHAR);
        return TOdbcParam::OfStamp(StructOfStamp(stamp), sqlType);
    }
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

void TOdbcDataSet::AddValueCondition(AnsiString& sql, std::vector<TOdbcParam>& params, size_t row,
                                     const std::vector<size_t>& fields, bool bytewise) const
{
    const Target& t = *target_;
    for (size_t n = 0; n < fields.size(); ++n) {
        size_t i = fields[n];
        sql += n ? " AND " : " WHERE ";
        TFieldType ft = columns_[i].fieldType;
        // MariaDB's usual collations take "a" for "A" and "ab " for "ab".
        if (bytewise && Store().Kind(i) == TStoreKind::Bytes && !IsBinaryType(ft) && !IsDecimalType(ft))
            sql += "BINARY ";
        sql += Quote(t.column[i]);
        if (Store().IsNull(row, i)) {
            sql += " IS NULL";
        } else {
            sql += " = ?";
            params.push_back(ParamOf(row, i));
        }
    }
}

static bool SameValue(const TRecordStore& a, size_t rowA, size_t columnA, const TRecordStore& b, size_t rowB,
                      size_t columnB)
{
    if (a.IsNull(rowA, columnA) || b.IsNull(rowB, columnB))
        return a.IsNull(rowA, columnA) == b.IsNull(rowB, columnB);
    const char markA = a.HeldMark(rowA, columnA), markB = b.HeldMark(rowB, columnB);
    if (markA && markB)
        return markA == markB && a.HeldText(rowA, columnA) == b.HeldText(rowB, columnB);
    if (markA || markB) {
        // A stamp written by an edit against the text it reads back as (SQLite's): the same
        // moment. A text beside it of another spelling also matches, and two such rows are
        // refused as indistinguishable rather than one guessed.
        TMicroStamp stamp;
        return a.Kind(columnA) == TStoreKind::Stamp &&
               (markA ? TryStrToMicroStamp(a.HeldText(rowA, columnA), stamp) && stamp == b.Int(rowB, columnB)
                      : TryStrToMicroStamp(b.HeldText(rowB, columnB), stamp) && stamp == a.Int(rowA, columnA));
    }
    if (a.Kind(columnA) == TStoreKind::Bytes)
        return a.Bytes(rowA, columnA) == b.Bytes(rowB, columnB);
    return a.Int(rowA, columnA) == b.Int(rowB, columnB);  // the same 64 bits, for floats too
}

void TOdbcDataSet::AddRowCondition(AnsiString& sql, std::vector<TOdbcParam>& params, size_t row)
{
    const Target& t = *target_;
    if (!t.key.empty())
        return AddValueCondition(sql, params, row, t.key);
    // Without a key the row is the one holding every value exactly as it was read. The
    // server narrows the search by the values it compares without doubt (integers and
    // text; its collation may let more rows through, never fewer); the candidates are read
    // back the way the record was and compared here, bit for bit.
    std::vector<size_t> all, narrowing;
    for (size_t i = 0; i < t.column.size(); ++i) {
        if (t.column[i].empty())
            continue;
        all.push_back(i);
        TStoreKind kind = Store().Kind(i);
        TFieldType ft = columns_[i].fieldType;
        if (kind == TStoreKind::Int || (kind == TStoreKind::Bytes && !IsBlobType(ft) && !IsBinaryType(ft) &&
                                        !IsDecimalType(ft)))
            narrowing.push_back(i);
    }
    // Read as the record was: SQLite's values with their storage classes, PostgreSQL's dates
    // as its text.
    const TDatabaseTraits& traits = OdbcConnection().Traits();
    const bool withClasses = traits.heldValues == TValueReading::AsHeldWithClass,
               stampsAsText = traits.heldValues == TValueReading::StampsAsText;
    AnsiString select = "SELECT " + (t.rowIdentity.empty() ? AnsiString() : t.rowIdentity + ", ");
    std::vector<AnsiString> names;
    std::vector<TFieldType> types;
    if (!t.rowIdentity.empty()) {
        names.push_back(t.rowIdentity);
        types.push_back(ftLargeint);
    }
    for (size_t n = 0; n < all.size(); ++n) {
        AnsiString name = Quote(t.column[all[n]]);
        names.push_back(name);
        const TFieldType type = columns_[all[n]].fieldType;
        types.push_back(type);
        select += (n ? ", " : "") + (withClasses                                              ? SqliteValueAsHeld(name, type)
                                     : stampsAsText && FetchKindOf(type) == TFetchKind::Stamp ? name + "::text"
                                                                                              : name);
    }
    if (withClasses)
        select += ", " + SqliteStorageClasses(names, types);
    select += " FROM " + t.sqlName;
    std::vector<TOdbcParam> selectParams;
    AddValueCondition(select, selectParams, row, narrowing);

    TOdbcStatement st(OdbcConnection());
    st.SetQueryTimeout(QueryTimeout());
    st.Prepare(select);
    st.BindParams(selectParams);
    st.Execute();
    std::vector<TOdbcColumn> read = st.DescribeColumns();
    const size_t first = t.rowIdentity.empty() ? 0 : 1;
    read.resize(first + all.size());  // SQLite's storage classes are the reader's to read
    for (size_t n = 0; n < all.size(); ++n)
        read[first + n] = columns_[all[n]];  // read as the record was, to compare alike
    TRecordStore candidates;
    std::vector<TStoreKind> kinds;
    if (first)
        kinds.push_back(FetchKindOf(read[0].fieldType) == TFetchKind::Int ? TStoreKind::Int : TStoreKind::Bytes);
    for (size_t i : all)
        kinds.push_back(Store().Kind(i));
    candidates.Reset(kinds);
    if (first && kinds[0] == TStoreKind::Bytes)
        read[0].fieldType = ftString;  // PostgreSQL's ctid, read as its text "(page,item)"
    const std::vector<How> how = HowToStore(read);
    TOdbcBlockReader reader(st, read, 64, withClasses);
    size_t seen = 0, matching = 0, match = SIZE_MAX;
    while (size_t n = reader.Fetch()) {
        for (size_t r = 0; r < n; ++r, ++seen) {
            size_t c = candidates.AddRow();
            StoreRow(reader, r, how, candidates, c);
            bool same = true;
            for (size_t k = 0; k < all.size() && same; ++k)
                same = SameValue(Store(), row, all[k], candidates, c, first + k);
            if (same) {
                ++matching;
                match = c;
            }
        }
    }
    if (matching == 0)
        RaiseError(SRecordChanged);
    if (matching > 1)
        RaiseError(Format(SRowNotSingle, int(matching), t.table.name.c_str()));
    if (first) {
        sql += " WHERE " + t.rowIdentity + (kinds[0] == TStoreKind::Int ? " = ?" : " = CAST(? AS tid)");
        params.push_back(kinds[0] == TStoreKind::Int ? TOdbcParam::OfInt(candidates.Int(match, 0))
                                                     : TOdbcParam::OfText(Utf8ToWide(candidates.Bytes(match, 0))));
        return;
    }
    // No address to write to: the values name the row, narrowed where they already single it out.
    if (seen == 1)
        return AddValueCondition(sql, params, row, narrowing);
    AddValueCondition(sql, params, row, all, traits.textComparesLoosely);
}

void TOdbcDataSet::ExecuteWrite(AnsiString sql, std::vector<TOdbcParam> params, size_t row)
{
    TOdbcConnection& conn = OdbcConnection();
    Guard([&] {
        conn.SetAutoCommit(false);
        try {
            if (row != SIZE_MAX)
                AddRowCondition(sql, params, row);
            TOdbcStatement st(conn);
            st.SetQueryTimeout(QueryTimeout());
            st.Prepare(sql);
            st.BindParams(params);
            st.Execute();
            int64_t touched = st.RowCount();
            if (touched == 0)
                RaiseError(SRecordChanged);
            if (touched > 1)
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
        if (!names.empty())
            sql = "INSERT INTO " + t.sqlName + " (" + names + ") VALUES (" + marks + ")";
        else
            sql = "INSERT INTO " + t.sqlName + " " + OdbcConnection().Traits().emptyInsert;
        ExecuteWrite(sql, std::move(params), SIZE_MAX);
        FillIdentity(newRow);
        return;
    }
    AnsiString sets;
    for (size_t i = 0; i < t.column.size(); ++i) {
        if (t.column[i].empty() || SameValue(Store(), originalRow, i, Store(), newRow, i))
            continue;
        sets += (sets.empty() ? "" : ", ") + Quote(t.column[i]) + " = ?";
        params.push_back(ParamOf(newRow, i));
    }
    if (sets.empty())
        return;
    ExecuteWrite("UPDATE " + t.sqlName + " SET " + sets, std::move(params), originalRow);
}

void TOdbcDataSet::InternalDelete(size_t row)
{
    Guard([&] { ResolveTarget(); });
    ExecuteWrite("DELETE FROM " + target_->sqlName, {}, row);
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
    const char* query = OdbcConnection().Traits().lastInsertIdQuery;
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
