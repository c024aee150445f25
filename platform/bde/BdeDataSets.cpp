#include "platform/bde/DBTables.h"
#include "platform/bde/FileTables.h"

#include "platform/classes/FilePaths.h"
#include "platform/odbc/OdbcCatalog.h"
#include "platform/odbc/OdbcError.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/FileBytes.h"

#include <algorithm>
#include <utility>

TBDEDataSet::~TBDEDataSet()
{
    Destroying();
    Close();
    ReleaseDatabase();
}

void TBDEDataSet::SetDatabaseName(const AnsiString& value)
{
    if (databaseName_ == value)
        return;
    Close();
    ReleaseDatabase();
    databaseName_ = value;
}

TDatabase* TBDEDataSet::Database()
{
    if (!database_) {
        database_ = Session().OpenDatabase(databaseName_);
        database_->users_.push_back(this);
    }
    return database_;
}

void TBDEDataSet::ReleaseDatabase()
{
    TDatabase* db = std::exchange(database_, nullptr);
    if (!db)
        return;
    std::erase(db->users_, this);
    Session().CloseDatabase(db);
}

TOdbcConnection& TBDEDataSet::OdbcConnection() { return Database()->Odbc(); }

void TBDEDataSet::RaiseError(const AnsiString& message) const { throw EDBEngineError(message); }

void TBDEDataSet::InternalClose()
{
    TOdbcDataSet::InternalClose();
    ReleaseDatabase();
}

TQuery::TQuery(TComponent* owner) : TBDEDataSet(owner) {}

TQuery::~TQuery() { prepared_.reset(); }

// A single line goes to the driver as it stands, not copied (an import line may be as long
// as its file); its missing final line end changes nothing for the database. Several lines
// are joined by CR LF into Joined.
std::string_view TQuery::StatementText(AnsiString& joined) const
{
    if (sql_.Count() == 1)
        return sql_.At(0);
    joined = sql_.Text();
    return joined;
}

void TQuery::Prepare()
{
    AnsiString joined;
    std::string_view text = StatementText(joined);
    Guard([&] {
        auto st = std::make_unique<TOdbcStatement>(OdbcConnection());
        st->Prepare(text);
        prepared_ = std::move(st);
    });
}

void TQuery::UnPrepare()
{
    prepared_.reset();
    if (!Active())
        ReleaseDatabase();
}

namespace {

void RequireStatement(std::string_view text)
{
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
        throw EDBEngineError("No SQL statement available");
}

}  // namespace

void TQuery::ExecSQL()
{
    AnsiString joined;
    std::string_view text = StatementText(joined);
    if (!prepared_)
        return ExecSQL(text);
    RequireStatement(text);
    Guard([&] {
        prepared_->CloseCursor();
        prepared_->Execute();
        rowsAffected_ = prepared_->RunToEnd();
    });
}

void TQuery::ExecSQL(std::string_view statement)
{
    RequireStatement(statement);
    Guard([&] {
        TOdbcStatement st(OdbcConnection());
        st.ExecDirect(statement);
        rowsAffected_ = st.RunToEnd();
    });
}

TTable::TTable(TComponent* owner) : TBDEDataSet(owner) {}

void TTable::SetTableName(const AnsiString& value)
{
    if (tableName_ == value)
        return;
    Close();
    tableName_ = value;
    indexDefs_.Clear();
    indexDefs_.Updated = false;
}

bool TTable::IsFileTable() const
{
    if (TableType == ttDBase || TableType == ttFoxPro || TableType == ttASCII)
        return true;
    AnsiString ext = LowerCase(ExtractFileExt(tableName_));
    return TableType == ttDefault && (ext == ".dbf" || ext == ".txt");
}

AnsiString TTable::FilePath() const
{
    AnsiString path = tableName_;
    if (path.empty() || path[0] != '/') {
        TDatabase* db = Session().FindDatabase(databaseName_);
        AnsiString folder = db ? db->Directory() : IncludeTrailingPathDelimiter(databaseName_);
        path = folder + path;
    }
    if (ExtractFileExt(path).empty())
        path += TableType == ttASCII ? ".txt" : ".dbf";
    return path;
}

// A STANDARD folder's table: the file's base name ("/out/result.db" is table "result").
AnsiString TTable::SqlTableName() const
{
    TTable* self = const_cast<TTable*>(this);
    if (self->Database()->IsSQLBased())
        return tableName_;
    AnsiString base = ChangeFileExt(ExtractFileName(tableName_), "");
    return QuoteIdentifier(base, self->OdbcConnection().IdentifierQuote());
}

AnsiString TTable::CatalogTableName() const
{
    TTable* self = const_cast<TTable*>(this);
    if (self->Database()->IsSQLBased())
        return tableName_;
    return ChangeFileExt(ExtractFileName(tableName_), "");
}

AnsiString TTable::SelectSql() const { return "select * from " + SqlTableName(); }

void TTable::InternalOpen()
{
    if (IsFileTable())
        RaiseError("dBase and ASCII tables are written by batch moves and cannot be opened: " + FilePath());
    TBDEDataSet::InternalOpen();
}

TIndexDefs& TTable::IndexDefs()
{
    if (!indexDefs_.Updated && !IsFileTable())
        Guard([&] { ReadIndexDefs(OdbcConnection(), CatalogTableName(), indexDefs_); });
    return indexDefs_;
}

void TTable::GetIndexNames(TStrings* list)
{
    indexDefs_.Updated = false;
    IndexDefs().GetItemNames(list);
}

bool TTable::Exists()
{
    if (IsFileTable())
        return FileExists(FilePath());
    return Guard([&] { return ResolveTable(OdbcConnection(), CatalogTableName()).has_value(); });
}

void TTable::CreateTable()
{
    if (FieldDefs.Count() == 0)
        RaiseError("Table has no field definitions: " + tableName_);
    Close();
    if (IsFileTable()) {
        if (TableType == ttASCII || LowerCase(ExtractFileExt(FilePath())) == ".txt")
            CreateAsciiFile(FilePath(), FieldDefs);
        else
            CreateDbfFile(FilePath(), FieldDefs);
        return;
    }
    Guard([&] {
        TOdbcConnection& conn = OdbcConnection();
        AnsiString name = SqlTableName();
        try {
            TOdbcStatement drop(conn);
            drop.ExecDirect("DROP TABLE " + name);
        } catch (const EOdbcError&) {
            // No table of that name yet.
        }
        AnsiString columns;
        char q = conn.IdentifierQuote();
        for (int i = 0; i < FieldDefs.Count(); ++i)
            columns += (i ? ", " : "") + QuoteIdentifier(FieldDefs[i].Name, q) + " " +
                       SqlColumnType(FieldDefs[i], conn.Traits());
        TOdbcStatement create(conn);
        create.ExecDirect("CREATE TABLE " + name + " (" + columns + ")");
    });
    indexDefs_.Updated = false;
}

std::unique_ptr<TTableWriter> TTable::CreateWriter()
{
    if (IsFileTable()) {
        AnsiString path = FilePath();
        if (!FileExists(path))
            RaiseError("Table does not exist: " + path);
        bool ascii = TableType == ttASCII || LowerCase(ExtractFileExt(path)) == ".txt";
        return ascii ? OpenAsciiWriter(path) : OpenDbfWriter(path);
    }
    return Guard([&] {
        TOdbcConnection& conn = OdbcConnection();
        std::optional<TCatalogTable> table = ResolveTable(conn, ChangeFileExt(ExtractFileName(tableName_), ""));
        if (Database()->IsSQLBased())
            table = ResolveTable(conn, tableName_);
        if (!table)
            RaiseError("Table does not exist: " + tableName_);
        std::vector<AnsiString> columns;
        for (const TCatalogColumn& c : CatalogColumns(conn, *table))
            columns.push_back(c.name);
        return OpenSqlWriter(conn, SqlTableName(), columns);
    });
}

void TBatchMove::Execute()
{
    if (!Source || !Destination)
        throw EDBEngineError("Batch move needs a source and a destination");
    if (Mode != batCopy && Mode != batAppend)
        throw EDBEngineError("Batch move mode not available: only copy and append");
    Source->Open();
    moved_ = 0;
    if (Mode == batCopy) {
        Destination->FieldDefs.Clear();
        for (int i = 0; i < Source->FieldCount(); ++i) {
            TField* f = Source->Fields()[i];
            Destination->FieldDefs.Add(f->FieldName(), f->DataType(), f->Size());
        }
        Destination->CreateTable();
    }
    std::unique_ptr<TTableWriter> writer = Destination->CreateWriter();
    Source->DisableControls();
    try {
        for (Source->First(); !Source->Eof(); Source->Next()) {
            writer->Append(Source->Fields());
            ++moved_;
        }
        writer->Finish();
    } catch (const EOdbcError& e) {
        Source->EnableControls();
        throw EDBEngineError(e.Message());
    } catch (...) {
        Source->EnableControls();
        throw;
    }
    Source->EnableControls();
}
