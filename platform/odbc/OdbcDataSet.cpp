#include "platform/odbc/OdbcDataSet.h"
#include "platform/odbc/OdbcEditTarget.h"

#include "platform/data/IndexDefs.h"
#include "platform/odbc/OdbcBlockReader.h"
#include "platform/odbc/OdbcError.h"
#include "platform/odbc/StorageClasses.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdio>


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
    origins_.clear();
    refusal_.clear();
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

bool TOdbcDataSet::StampsHeldAsText() const
{
    return const_cast<TOdbcDataSet*>(this)->DatabaseTraits().heldValues == TValueReading::AsHeldWithClass;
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
            TieColumns(sql);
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

AnsiString TOdbcDataSet::Quote(const AnsiString& identifier) const
{
    return QuoteIdentifier(identifier, const_cast<TOdbcDataSet*>(this)->OdbcConnection().IdentifierQuote());
}

TOdbcParam TOdbcDataSet::ParamOf(size_t row, size_t column) const
{
    const TOdbcColumn& c = columns_[column];
    const TDatabaseTraits& traits = const_cast<TOdbcDataSet*>(this)->OdbcConnection().Traits();
    const TRecordStore& s = Store();
    int sqlType = c.shape.sqlType;
    if (s.IsNull(row, column)) {
        TOdbcParam p = TOdbcParam::OfNull(sqlType);
        p.columnSize = c.shape.columnSize;
        p.digits = c.shape.decimalDigits;
        return p;
    }
    if (const char mark = s.HeldMark(row, column)) {
        // SQLite's integer or real in a column of another kind goes back as that class: as
        // text it would be another value to SQLite (1 is not '1' in a column without type).
        const std::string_view held = s.HeldText(row, column);
        if (traits.heldValues == TValueReading::AsHeldWithClass) {
            int64_t whole = 0;
            const auto [end, error] = std::from_chars(held.data(), held.data() + held.size(), whole);
            if (mark == 'i' && error == std::errc() && end == held.data() + held.size())
                return TOdbcParam::OfInt(whole);
            if (mark == 'r')
                return TOdbcParam::OfFloat(std::strtod(AnsiString(held).c_str(), nullptr));
        }
        // The database's own text of the value; it converts the text back as it stored it.
        const TFetchKind kind = FetchKindOf(c.fieldType);
        return TOdbcParam::OfText(Utf8ToWide(held),
                                  kind == TFetchKind::Text || kind == TFetchKind::Binary ? SQL_WVARCHAR : 0);
    }
    switch (FetchKindOf(c.fieldType)) {
    case TFetchKind::Int: return TOdbcParam::OfInt(s.Int(row, column), sqlType);
    case TFetchKind::Float: return TOdbcParam::OfFloat(s.Float(row, column), sqlType);
    case TFetchKind::Stamp:
    case TFetchKind::Time: {
        TMicroStamp stamp = s.Int(row, column);
        // A driver that writes a stamp to the millisecond gets finer ones as the text it reads.
        if (stamp % 1000 != 0 && traits.stampParamsToMillisecond)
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
    const bool withClasses =
        const_cast<TOdbcDataSet*>(this)->OdbcConnection().Traits().heldValues == TValueReading::AsHeldWithClass;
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
            continue;
        }
        sql += " = ?";
        params.push_back(ParamOf(row, i));
        // SQLite compares 1 with '1' as unequal only in some columns: the class says which row.
        if (withClasses)
            sql += " AND typeof(" + Quote(t.column[i]) + ") IN (" + StorageClassesOf(row, i) + ")";
    }
}

AnsiString TOdbcDataSet::StorageClassesOf(size_t row, size_t column) const
{
    switch (Store().HeldMark(row, column)) {
    case 'i': return "'integer'";
    case 'r': return "'real'";
    case 't': return "'text'";
    case 'b': return "'blob'";
    default: return UsualClass(FetchKindOf(columns_[column].fieldType), IsDecimalType(columns_[column].fieldType)).classes;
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
               stampsAsText = traits.heldValues == TValueReading::StampsAsText,
               functions = OdbcConnection().HeldValueFunctions();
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
        select += (n ? ", " : "") + (withClasses                                              ? SqliteValueAsHeld(name, type, functions)
                                     : stampsAsText && FetchKindOf(type) == TFetchKind::Stamp ? name + "::text"
                                                                                              : name);
    }
    if (withClasses)
        select += ", " + SqliteStorageClasses(names, types, functions);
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

void TOdbcDataSet::ExecuteWrite(AnsiString sql, std::vector<TOdbcParam> params, size_t row,
                                const std::function<void(TOdbcStatement&)>& read)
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
            if (read)
                read(st);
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
    // A changed value with no column to go to is refused, never dropped.
    for (size_t i = 0; i < t.column.size(); ++i)
        if (t.column[i].empty() &&
            (originalRow == SIZE_MAX ? !Store().IsNull(newRow, i)
                                     : !SameValue(Store(), originalRow, i, Store(), newRow, i)))
            RaiseError(Format(SColumnNotInTable, Fields()[int(i)]->FieldName().c_str(), t.table.name.c_str()));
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
        if (!OdbcConnection().Traits().insertReturning) {
            ExecuteWrite(sql, std::move(params), SIZE_MAX);
            FillIdentity(newRow);
            return;
        }
        // The key and generated values the database gave the new row, as it gave them.
        std::vector<size_t> given;
        AnsiString returning;
        for (size_t i = 0; i < t.column.size(); ++i) {
            const bool key = std::find(t.key.begin(), t.key.end(), i) != t.key.end();
            if (t.column[i].empty() || !Store().IsNull(newRow, i) || !(key || columns_[i].fieldType == ftAutoInc))
                continue;
            returning += (returning.empty() ? " RETURNING " : ", ") + Quote(t.column[i]);
            given.push_back(i);
        }
        ExecuteWrite(sql + returning, std::move(params), SIZE_MAX,
                     [&](TOdbcStatement& st) { StoreReturned(st, newRow, given); });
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

void TOdbcDataSet::StoreReturned(TOdbcStatement& st, size_t row, const std::vector<size_t>& fields)
{
    if (fields.empty() || !st.FetchRow())
        return;
    TRecordStore& store = MutableStore();
    for (size_t n = 0; n < fields.size(); ++n) {
        const size_t i = fields[n];
        const int column = int(n + 1);
        if (IsIntegerType(columns_[i].fieldType)) {
            if (std::optional<int64_t> v = st.GetInt(column))
                store.SetInt(row, i, *v);
        } else if (store.Kind(i) == TStoreKind::Bytes) {
            if (std::optional<AnsiString> v = st.GetText(column))
                store.SetBytes(row, i, AnsiToUtf8(*v));
        }
    }
}

void TOdbcDataSet::FillIdentity(size_t row)
{
    const Target& t = *target_;
    const TDatabaseTraits& traits = OdbcConnection().Traits();
    if (!traits.lastInsertIdQuery)
        return;
    // The session's last generated value is the new row's only for a column that draws it;
    // where it is the row's address (SQLite's rowid) the key is read from that row.
    size_t field = SIZE_MAX;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].fieldType == ftAutoInc && Store().IsNull(row, i) && !t.column[i].empty())
            field = i;
    const bool addressed = *traits.rowIdentity != 0;
    if (field == SIZE_MAX && addressed && t.key.size() == 1 && Store().IsNull(row, t.key[0]))
        field = t.key[0];
    if (field == SIZE_MAX)
        return;
    try {
        TOdbcStatement st(OdbcConnection());
        if (addressed) {
            st.ExecDirect("SELECT " + Quote(t.column[field]) + " FROM " + t.sqlName + " WHERE " + traits.rowIdentity +
                          " = (" + traits.lastInsertIdQuery + ")");
            StoreReturned(st, row, {field});
            return;
        }
        st.ExecDirect(traits.lastInsertIdQuery);
        if (st.FetchRow())
            if (std::optional<int64_t> id = st.GetInt(1))
                MutableStore().SetInt(row, field, *id);
    } catch (const EOdbcError&) {
        // No generated value in this session (a key given by the user): nothing to fill.
    }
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
