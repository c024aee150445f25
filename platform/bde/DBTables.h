// The BDE classes over ODBC: the session with its alias file, databases opened by alias or
// by folder, queries, tables (database tables, and dBase and ASCII files written as real
// files), and batch moves. A "STANDARD" alias is a folder of tables held by one SQLite file
// in that folder; SQL drivers reach their servers through ODBC drivers.
#pragma once

#include "platform/data/IndexDefs.h"
#include "platform/odbc/OdbcDataSet.h"

#include <memory>
#include <string_view>

VESK_DECLARE_EXCEPTION(EDBEngineError, EDatabaseError)

// The SQLite file that holds the tables of a "STANDARD" folder.
inline constexpr const char* StandardTablesFile = "tables.sqlite3";
// The alias file in the working folder unless the session is given another.
inline constexpr const char* DefaultAliasFile = "VeskAliases.ini";
// An alias name, driver or parameter that the alias file cannot hold as given.
inline constexpr const char* SInvalidAliasText = "Invalid alias %s: %s";

class TDatabase;

struct TBDETableEntry {
    AnsiString Name;  // "SCHEMA.NAME" where the database has schemas
    AnsiString Schema, Table;  // its parts as the database holds them; no schema: empty
    bool View = false;
};

class TSession : public TComponent {
public:
    explicit TSession(TComponent* owner = nullptr);
    ~TSession() override;

    // The alias file; read at every question, so that edits take effect at once.
    AnsiString ConfigFile() const;
    void SetConfigFile(const AnsiString& fileName) { configFile_ = fileName; }
    bool IsAlias(const AnsiString& name) const;
    void GetAliasNames(TStrings* list) const;
    AnsiString GetAliasDriverName(const AnsiString& alias) const;  // raises for an unknown alias
    void GetAliasParams(const AnsiString& alias, TStrings* list) const;
    // Adds or replaces an alias in the alias file; raises EDBEngineError for a name, driver
    // or parameter ("NAME=value") that would not read back as given.
    void AddAlias(const AnsiString& name, const AnsiString& driver, const TStrings& params);
    void DeleteAlias(const AnsiString& name);

    // A database by its DatabaseName, an alias or a folder; opened and counted. Every
    // OpenDatabase needs one CloseDatabase; a database the session made itself is freed
    // with the last.
    TDatabase* OpenDatabase(const AnsiString& databaseName);
    void CloseDatabase(TDatabase* database);
    TDatabase* FindDatabase(const AnsiString& databaseName) const;
    // Table names; Pattern with "*" and "?", or empty for all.
    void GetTableNames(const AnsiString& databaseName, const AnsiString& pattern, bool extensions,
                       bool systemTables, TStrings* list);

private:
    friend class TDatabase;
    AnsiString configFile_;
    std::vector<TDatabase*> databases_;
};

// The process's default session.
TSession& Session();

class TBDEDataSet;

class TDatabase : public TComponent {
public:
    explicit TDatabase(TComponent* owner = nullptr);
    ~TDatabase() override;

    const AnsiString& AliasName() const { return aliasName_; }
    void SetAliasName(const AnsiString& value);
    const AnsiString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const AnsiString& value);
    // Alias parameters of this database ("NAME=value"), over the alias file's.
    TStringList Params;
    bool LoginPrompt = true;
    bool HandleShared = false;
    bool KeepConnection = true;

    void Open();
    void Close();
    bool Connected() const { return odbc_.Connected(); }
    // The server dropped the open link; Open connects again.
    bool Lost() const { return odbc_.Lost(); }
    void SetConnected(bool value);
    TSession& GetSession() const { return Session(); }

    // The driver of the alias ("STANDARD", "MSSQL", an ODBC driver's name); "STANDARD" for a
    // folder given as the database name.
    AnsiString DriverName() const;
    bool IsSQLBased() const;
    // The folder of a STANDARD database; empty otherwise.
    AnsiString Directory() const;

    void GetFieldNames(const AnsiString& tableName, TStrings* list);
    // The table's field definitions from the catalog; the table is not read.
    void GetFieldDefs(const AnsiString& tableName, TFieldDefs& defs);
    void GetTableNames(TStrings* list, bool systemTables = false);
    std::vector<TBDETableEntry> TableList(bool systemTables);

    TOdbcConnection& Odbc();  // opens on demand; raises EDBEngineError

private:
    friend class TSession;
    friend class TBDEDataSet;
    template <class F>
    auto Guard(F&& action) -> decltype(action());
    void CloseDataSets();
    AnsiString aliasName_;
    AnsiString databaseName_;
    TOdbcConnection odbc_;
    int refCount_ = 0;
    bool temporary_ = false;
    // The data sets holding this database: closed with it, let go of it when it is freed.
    std::vector<TBDEDataSet*> users_;
};

class TBDEDataSet : public TOdbcDataSet {
public:
    explicit TBDEDataSet(TComponent* owner = nullptr) : TOdbcDataSet(owner) {}
    ~TBDEDataSet() override;
    const AnsiString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const AnsiString& value);
    TDatabase* Database();  // the open database of DatabaseName (found or opened by the session)

protected:
    friend class TDatabase;
    TOdbcConnection& OdbcConnection() override;
    [[noreturn]] void RaiseError(const AnsiString& message) const override;
    void InternalClose() override;
    void ReleaseDatabase();
    AnsiString databaseName_;
    TDatabase* database_ = nullptr;
};

class TQuery : public TBDEDataSet {
public:
    explicit TQuery(TComponent* owner = nullptr);
    ~TQuery() override;
    TStringList& SQL() { return sql_; }
    bool RequestLive = false;

    void Prepare();
    void UnPrepare();
    bool Prepared() const { return prepared_ != nullptr; }
    void ExecSQL();
    // Runs Statement as it stands, leaving SQL and a prepared statement alone: a caller that
    // holds a long statement already hands it over without a copy in SQL.
    void ExecSQL(std::string_view statement);
    int64_t RowsAffected() const { return rowsAffected_; }

protected:
    AnsiString SelectSql() const override { return sql_.Text(); }
    bool ReadOnlyResult() const override { return !RequestLive; }

private:
    std::string_view StatementText(AnsiString& joined) const;
    TStringList sql_;
    std::unique_ptr<TOdbcStatement> prepared_;
    int64_t rowsAffected_ = -1;
};

enum TTableType { ttDefault, ttParadox, ttDBase, ttFoxPro, ttASCII };

class TTable : public TBDEDataSet {
public:
    explicit TTable(TComponent* owner = nullptr);
    const AnsiString& TableName() const { return tableName_; }
    void SetTableName(const AnsiString& value);
    TTableType TableType = ttDefault;
    bool ReadOnly = false;

    TIndexDefs& IndexDefs();
    void GetIndexNames(TStrings* list);
    // Creates the table anew (dropping one of the name) from FieldDefs.
    void CreateTable();
    bool Exists();

protected:
    AnsiString SelectSql() const override;
    AnsiString UpdateTableName() const override { return CatalogTableName(); }
    bool ReadOnlyResult() const override { return ReadOnly; }
    void InternalOpen() override;

private:
    friend class TBatchMove;
    // A writer that appends rows to the table as it stands.
    std::unique_ptr<class TTableWriter> CreateWriter();
    // dBase or ASCII: a file of the file system rather than a table of the database.
    bool IsFileTable() const;
    AnsiString FilePath() const;  // the table's file, extension added by type
    AnsiString SqlTableName() const;
    // The name the catalog is asked for: the table name of a SQL database, a folder table's
    // base name as written (its file may be named in any case).
    AnsiString CatalogTableName() const;
    AnsiString tableName_;
    TIndexDefs indexDefs_;
};

enum TBatchMode { batAppend, batUpdate, batAppendUpdate, batDelete, batCopy };

class TBatchMove : public TComponent {
public:
    explicit TBatchMove(TComponent* owner = nullptr) : TComponent(owner) {}
    TDataSet* Source = nullptr;
    TTable* Destination = nullptr;
    TBatchMode Mode = batAppend;
    // Copy creates the destination from the source's fields and fills it; append adds the
    // source's rows to the destination as it stands.
    void Execute();
    int64_t MovedCount() const { return moved_; }

private:
    int64_t moved_ = 0;
};
