// Edits, deletes and new rows posted through a query's result, for every shape of
// statement, on every link: each reaches exactly the row and the column the result shows,
// or is refused with a message and nothing changes. What the tables hold afterwards is read
// through a second plain connection, and with the database's own shell (sqlite3, mariadb,
// psql) where a few looks tell.
#include "AdoShell.h"

#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"


namespace {

// One statement shape. In Sql, {t} is the table, {o} the table of the same name in another
// database (MariaDB) or schema (PostgreSQL; SQLite's own, qualified), {w} a view of {t}, and
// `a.b` a name quoted as the database quotes it. Ties names each result column's base
// column ("-" for an expression); Edit is the column edited.
struct Shape {
    const char* name;
    const char* sql;
    bool single;  // its rows are rows of one table
    const char* ties;
    int edit;
    bool other = false;  // it reads {o}
    bool view = false;   // it reads {w}: SQLite cannot write through a view
};

const Shape kShapes[] = {
    {"plain", "select id, b, v from {t}", true, "id,b,v", 2},
    {"star", "select * from {t}", true, "id,b,v", 1},
    {"qualified", "select * from {o}", true, "id,b,v", 2, true},
    {"table alias", "select x.id, x.b, x.v from {t} x", true, "id,b,v", 2},
    {"column alias", "select id, b as v from {t}", true, "id,b", 1},
    {"swapped aliases", "select id, b as v, v as b from {t}", true, "id,b,v", 1},
    {"swapped aliases, other one", "select id, b as v, v as b from {t}", true, "id,b,v", 2},
    {"expression", "select id, upper(b) as v from {t}", true, "id,-", 1},
    {"expression beside", "select id, id * 1.5, b from {t}", true, "id,-,b", 2},
    {"expression itself", "select id, id * 1.5, b from {t}", true, "id,-,b", 1},
    {"function", "select id, coalesce(b, 'z') as b from {t}", true, "id,-", 1},
    {"label with dots", "select id, b as `a.b` from {t}", true, "id,b", 1},
    {"repeated labels", "select id, b as v, v from {t}", true, "id,b,v", 1},
    {"repeated labels, second", "select id, b as v, v from {t}", true, "id,b,v", 2},
    {"mixed case", "SELECT ID, B AS V FROM {t}", true, "id,b", 1},
    {"Chinese label", "select id, v as 中文 from {t}", true, "id,v", 1},
    {"view", "select * from {w}", true, "id,b,v", 2, false, true},
    {"join", "select a.id, a.b, c.v from {t} a join {t} c on a.id = c.id", false, "id,b,v", 2},
    {"comma join", "select a.id, a.b from {t} a, {t} c where a.id = c.id", false, "id,b", 1},
    {"common table expression", "with c as (select id, b, v from {t}) select * from c", false, "id,b,v", 2},
    {"union", "select id, b, v from {t} union select id, b, v from {t}", false, "id,b,v", 2},
    {"group by", "select id, b from {t} group by id, b", false, "id,b", 1},
    {"distinct", "select distinct id, b from {t}", false, "id,b", 1},
    {"sub-query", "select * from (select id, b, v from {t}) s", false, "id,b,v", 2},
};

const char* const kStart = "1|one|x1\n2|two|x2\n";

std::vector<std::string> Split(const std::string& text, char at)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t i; (i = text.find(at, from)) != std::string::npos; from = i + 1)
        parts.push_back(text.substr(from, i - from));
    parts.push_back(text.substr(from));
    return parts;
}

// Start's rows ("id|b|v" lines) with Column of the row of Id set to Value ("~" null), the row
// removed when Column is empty, a row appended when Id is not there.
std::string Changed(const std::string& start, const std::string& id, const std::string& column,
                    const std::string& value)
{
    std::string out;
    bool found = false;
    for (const std::string& line : Split(start, '\n')) {
        if (line.empty())
            continue;
        std::vector<std::string> cells = Split(line, '|');
        if (cells[0] == id) {
            found = true;
            if (column.empty())
                continue;
            cells[column == "b" ? 1 : column == "v" ? 2 : 0] = value;
        }
        out += cells[0] + "|" + cells[1] + "|" + cells[2] + "\n";
    }
    if (!found)
        out += id + "|" + (column == "b" ? value : "~") + "|" + (column == "v" ? value : "~") + "\n";
    return out;
}

class AdoResultEditShapesTest : public AdoTest {
protected:
    AnsiString t, o, w, otherPlace;
    std::unique_ptr<TADOConnection> plain_;

    void SetUp() override
    {
        AdoTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        t = DaName("shape");
        w = DaName("shape_w");
        Create(t, "create table " + t + " (id integer primary key, b varchar(20), v varchar(20))");
        Create(w, "create view " + w + " as select id, b, v from " + t);
        if (Is(AdoBackend::SQLite)) {
            o = "main." + t;
            return;
        }
        otherPlace = DaName("other");
        const char* place = IsMariaDb() ? "database " : "schema ";
        Try(AnsiString("drop ") + place + otherPlace + (IsMariaDb() ? "" : " cascade"));
        conn.Execute(AnsiString("create ") + place + otherPlace);
        o = otherPlace + "." + t;
        conn.Execute("create table " + o + " (id integer primary key, b varchar(20), v varchar(20))");
    }

    void TearDown() override
    {
        plain_.reset();
        if (!otherPlace.empty())
            Try(AnsiString("drop ") + (IsMariaDb() ? "database " : "schema ") + otherPlace +
                (IsMariaDb() ? "" : " cascade"));
        AdoTest::TearDown();
    }

    void Fill()
    {
        for (const AnsiString& table : {t, o}) {
            if (table == o && Is(AdoBackend::SQLite))
                continue;
            conn.Execute("delete from " + table);
            conn.Execute("insert into " + table + " (id, b, v) values (1, 'one', 'x1')");
            conn.Execute("insert into " + table + " (id, b, v) values (2, 'two', 'x2')");
        }
    }

    // The rows of Table as "id|b|v" lines (null as "~", UTF-8), read by a plain connection of
    // its own (the shell, started for each of hundreds of looks, took minutes).
    std::string Rows(const AnsiString& table)
    {
        if (!plain_) {
            plain_ = std::make_unique<TADOConnection>();
            plain_->SetConnectionString(conn.ConnectionString());
            plain_->LoginPrompt = false;
            plain_->Open();
        }
        TADOQuery q;
        q.SetConnection(plain_.get());
        q.SQL().SetText("select id, b, v from " + table + " order by id");
        q.Open();
        std::string rows;
        for (; !q.Eof(); q.Next())
            for (int i = 0; i < 3; ++i) {
                const TField* f = q.Fields()[i];
                rows += (f->IsNull() ? std::string("~") : AnsiToUtf8(f->AsString())) + (i < 2 ? "|" : "\n");
            }
        return rows;
    }

    std::string Shell(const std::string& sql) { return ::Shell(GetParam(), folder.File("a.db"), sql); }

    AnsiString Statement(const Shape& s) const
    {
        const char quote = IsMariaDb() ? '`' : '"';
        std::string sql = ShellReplace(ShellReplace(ShellReplace(s.sql, "{t}", t), "{o}", o), "{w}", w);
        sql = ShellReplace(sql, "`a.b`", std::string(1, quote) + "a.b" + quote);
        return Ansi(sql) + " order by 1";
    }

    // Whether the database writes rows of this shape at all.
    bool Writes(const Shape& s) const { return s.single && !(s.view && Is(AdoBackend::SQLite)); }
};

// The text of the failure of Action; empty when it did not fail.
template <class F>
AnsiString FailureOf(F&& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message().empty() ? AnsiString("(a failure without text)") : e.Message();
    }
    return {};
}

}  // namespace

TEST_P(AdoResultEditShapesTest, EachShapeWritesTheCellItShowsOrNothing)
{
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Fill();
        const AnsiString written = s.other ? o : t, untouched = s.other ? t : o;
        const std::string untouchedStart = Rows(untouched);
        const std::vector<std::string> ties = Split(s.ties, ',');
        const std::string column = ties[size_t(s.edit)] == "-" ? "" : ties[size_t(s.edit)];
        const bool writes = Writes(s) && !column.empty();
        TADOQuery q;
        q.SetConnection(&conn);
        q.SQL().SetText(Statement(s));
        ASSERT_NO_THROW(q.Open());
        ASSERT_EQ(q.FieldCount(), int(ties.size()));
        ASSERT_EQ(q.Fields()[0]->AsInteger(), 1);

        // An edit, then undone by editing it back, twice: each time exactly that cell.
        for (int round = 0; round < 2; ++round) {
            for (const char* value : {"新值 n", ""}) {
                if (!*value && !writes)
                    break;  // the same value again is no change to refuse
                const std::string typed = *value ? value : (column == "b" ? "one" : "x1");
                q.First();
                const AnsiString failure = FailureOf([&] {
                    q.Edit();
                    q.Fields()[s.edit]->SetAsString(Ansi(typed));
                    q.Post();
                });
                if (q.State() != dsBrowse)
                    q.Cancel();
                if (!writes) {
                    EXPECT_NE(failure, "") << "an edit that cannot be written must say so";
                    EXPECT_EQ(Rows(written), kStart);
                    continue;
                }
                EXPECT_EQ(failure, "");
                EXPECT_EQ(Rows(written), Changed(kStart, "1", column, typed)) << round;
            }
            if (!writes)
                break;
        }
        if (writes) {
            q.First();
            q.Edit();  // never posted
            q.Fields()[s.edit]->SetAsString(Ansi("取消"));
            q.Cancel();
            EXPECT_EQ(Rows(written), kStart);
        }

        // A new row: each column tied to the table gets a value; id 3.
        std::string appended = kStart;
        const AnsiString appendFailure = FailureOf([&] {
            q.Append();
            for (size_t i = 0; i < ties.size(); ++i)
                if (ties[i] != "-" && q.Fields()[int(i)]->CanModify())
                    q.Fields()[int(i)]->SetAsString(ties[i] == "id" ? "3" : Ansi("新 " + ties[i]));
            q.Post();
        });
        if (q.State() != dsBrowse)
            q.Cancel();
        appended = Changed(appended, "3", "id", "3");
        for (const std::string& tie : ties)
            if (tie == "b" || tie == "v")
                appended = Changed(appended, "3", tie, "新 " + tie);
        if (Writes(s)) {
            EXPECT_EQ(appendFailure, "");
            EXPECT_EQ(Rows(written), appended);
        } else {
            EXPECT_NE(appendFailure, "");
            EXPECT_EQ(Rows(written), kStart);
            appended = kStart;
        }

        // Deleting the first row.
        q.First();
        const AnsiString deleteFailure = FailureOf([&] { q.Delete(); });
        if (Writes(s)) {
            EXPECT_EQ(deleteFailure, "");
            EXPECT_EQ(Rows(written), Changed(appended, "1", "", ""));
        } else {
            EXPECT_NE(deleteFailure, "");
            EXPECT_EQ(Rows(written), appended);
        }
        if (!Is(AdoBackend::SQLite)) {
            EXPECT_EQ(Rows(untouched), untouchedStart) << "the table of the same name elsewhere";
        }
        // The database's own shell sees what the plain connection saw.
        EXPECT_EQ(Shell("select id, coalesce(b, '~'), coalesce(v, '~') from " + written + " order by id"),
                  Rows(written));
    }
}

// Names that differ only in case are other columns: "V" beside v, a key "ID" beside a
// column id.
TEST_P(AdoResultEditShapesTest, ColumnsOfOneNameInOtherCasesAreKeptApart)
{
    if (!Is(AdoBackend::PostgreSql))
        GTEST_SKIP() << "only PostgreSQL tells column names apart by case";
    const AnsiString cases = DaName("cases");
    Create(cases, "create table " + cases + " (\"ID\" integer primary key, id integer, \"V\" text, v text)");
    conn.Execute("insert into " + cases + " values (1, 2, 'V1', 'v1'), (2, 1, 'V2', 'v2')");
    const std::string rows = "select \"ID\", id, \"V\", v from " + cases + " order by 1";
    TADOQuery q;
    q.SetConnection(&conn);
    q.SQL().SetText("select * from " + cases + " order by 1");
    q.Open();
    for (const char* value : {"new", "V1", "again"}) {
        q.First();
        q.Edit();
        q.FieldByName("V")->SetAsString(value);
        q.Post();
        EXPECT_EQ(Shell(rows), "1|2|" + std::string(value) + "|v1\n2|1|V2|v2\n");
    }
    q.First();
    q.Delete();
    EXPECT_EQ(Shell(rows), "2|1|V2|v2\n");
}

// SQLite's 1 and '1' are two keys of a column without type: each row is its own.
TEST_P(AdoResultEditShapesTest, AKeyOfOneStorageClassIsNotTheSameKeyOfAnother)
{
    if (!Is(AdoBackend::SQLite))
        GTEST_SKIP() << "only SQLite keeps values of several classes in one column";
    const AnsiString keys = DaName("keys");
    Create(keys, "create table " + keys + " (id primary key, b text)");
    conn.Execute("insert into " + keys + " values (1, 'integer'), ('1', 'text')");
    const std::string rows = "select typeof(id), id, b from " + keys + " order by 1";
    TADOQuery q;
    q.SetConnection(&conn);
    q.SQL().SetText("select id, b from " + keys + " order by typeof(id)");
    q.Open();
    for (const char* value : {"changed", "integer", "again"}) {
        q.First();
        q.Edit();
        q.FieldByName("b")->SetAsString(value);
        q.Post();
        EXPECT_EQ(Shell(rows), "integer|1|" + std::string(value) + "\ntext|1|text\n");
    }
    q.Last();
    q.Edit();
    q.FieldByName("b")->SetAsString("text 2");
    q.Post();
    EXPECT_EQ(Shell(rows), "integer|1|again\ntext|1|text 2\n");
    q.First();
    q.Delete();
    EXPECT_EQ(Shell(rows), "text|1|text 2\n");
}

// A new row shows the key the database gave it, even when a trigger drew from another
// sequence after its own; a later edit reaches that row.
TEST_P(AdoResultEditShapesTest, ANewRowShowsItsOwnKey)
{
    const AnsiString keyed = DaName("keyed"), seq = DaName("drawn"), log = DaName("log");
    if (Is(AdoBackend::PostgreSql)) {
        Create(keyed, "create table " + keyed + " (id serial primary key, b text)");
        Try("drop sequence " + seq);
        conn.Execute("create sequence " + seq + " start 2");
        conn.Execute("create or replace function " + seq + "_f() returns trigger language plpgsql as $$ begin "
                     "perform nextval('" + seq + "'); return new; end $$");
        conn.Execute("create trigger " + seq + "_t before insert on " + keyed + " for each row execute function " +
                     seq + "_f()");
    } else {
        Create(log, Is(AdoBackend::SQLite) ? "create table " + log + " (n integer primary key, at text)"
                                           : "create table " + log + " (n integer auto_increment primary key, at text)");
        Create(keyed, Is(AdoBackend::SQLite) ? "create table " + keyed + " (id integer primary key, b text)"
                                             : "create table " + keyed + " (id integer auto_increment primary key, b text)");
        conn.Execute("insert into " + log + " (at) values ('a'), ('b'), ('c'), ('d'), ('e'), ('f'), ('g')");
        conn.Execute(Is(AdoBackend::SQLite)
                         ? "create trigger " + seq + " after insert on " + keyed + " begin insert into " + log +
                               " (at) values ('row'); end"
                         : "create trigger " + seq + " after insert on " + keyed + " for each row insert into " + log +
                               " (at) values ('row')");
    }
    conn.Execute("insert into " + keyed + " (b) values ('one'), ('two'), ('three')");
    TADOQuery q;
    q.SetConnection(&conn);
    q.SQL().SetText("select id, b from " + keyed + " order by id");
    q.Open();
    q.Append();
    q.FieldByName("b")->SetAsString("new");
    q.Post();
    EXPECT_EQ(q.FieldByName("id")->AsString(), "4");
    q.Edit();
    q.FieldByName("b")->SetAsString("edited");
    q.Post();
    EXPECT_EQ(Shell("select id, b from " + keyed + " order by id"), "1|one\n2|two\n3|three\n4|edited\n");
    if (Is(AdoBackend::PostgreSql)) {
        Try("drop table " + keyed);
        Try("drop function " + seq + "_f() cascade");
        Try("drop sequence " + seq);
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, AdoResultEditShapesTest, ::testing::ValuesIn(AllBackends),
                         [](const auto& info) { return std::string(info.param.name); });
