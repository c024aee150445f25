// The template files the working folder's preparation installs, one per database type that
// has templates: each is code page 950 text with CR LF line ends in the template format, and
// every template, expanded on a script page and completed with a table's name at the caret,
// is a statement the database of its type runs (MariaDB for "MYSQL", SQLite for
// "MSACCESS"; the others are only expanded).
#include "ScriptPageFixture.h"

#include "platform/classes/FilePaths.h"
#include "platform/testing/TestServers.h"
#include "platform/text/FileBytes.h"

#include <QApplication>
#include <QKeyEvent>

#include <cstdlib>

namespace {

struct TTemplate {
    AnsiString token, description;
    std::vector<AnsiString> body;
};

// The templates of a file as the format defines them, read independently of the editor.
std::vector<TTemplate> TemplatesOf(const std::string& bytes)
{
    std::vector<AnsiString> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    std::vector<TTemplate> templates;
    for (const AnsiString& line : lines) {
        if (line.starts_with("="))
            templates.back().body.push_back(line.substr(1));
        else if (line.starts_with("|"))
            templates.back().description = line.substr(1);
        else
            templates.push_back({line, {}, {}});
    }
    return templates;
}

class ShippedTemplates : public ScriptPage {
protected:
    void SetUp() override
    {
        ScriptPage::SetUp();
        const std::string command = std::string("bash ") + VESK_DEMO_SCRIPT + " '" + Folder() + "' >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        AppPath = Folder();
    }
    void PressCtrlJ(TfrmScriptEditor* page)
    {
        QWidget* w = page->ScriptEditor->Script->Handle();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_J, Qt::ControlModifier);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_J, Qt::ControlModifier);
        QApplication::sendEvent(w, &release);
    }
    // Each template of the type's file typed and expanded with Ctrl+J, then Table typed at
    // the caret where a name is awaited (the files' convention: a caret inside the statement
    // or after a blank; a caret right after the last word stands after a whole statement):
    // the statements, by token.
    std::vector<std::pair<AnsiString, AnsiString>> Expanded(const char* type, const AnsiString& table)
    {
        Current().DBType = type;
        TfrmScriptEditor* page = NewPage();
        std::vector<std::pair<AnsiString, AnsiString>> statements;
        if (!page)
            return statements;
        page->ScriptEditor->Script->SetFocus();
        TSynEdit& e = page->ScriptEditor->Script->Editor();
        for (const TTemplate& t : TemplatesOf(ReadFileBytes(Folder() + "Vesk-" + type + ".ctpl"))) {
            e.SetText(t.token);
            e.SetCaretXY({static_cast<int>(t.token.size()) + 1, 1});
            PressCtrlJ(page);
            const AnsiString& last = t.body.back();
            if (!last.ends_with("|") || last.ends_with(" |"))
                e.SetSelText(table);
            statements.emplace_back(t.token, e.Text());
        }
        return statements;
    }
};

TEST_F(ShippedTemplates, EachTypeHasItsFileInTheTemplateFormat)
{
    for (const char* type : {"ORACLE", "MSSQL", "MYSQL", "MSACCESS"}) {
        SCOPED_TRACE(type);
        const AnsiString file = Folder() + "Vesk-" + type + ".ctpl";
        ASSERT_TRUE(FileExists(file));
        const std::string bytes = ReadFileBytes(file);
        EXPECT_EQ(FindUndefinedAnsi(bytes), std::string::npos);
        ASSERT_TRUE(bytes.ends_with("\r\n"));
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n' || bytes[i] == '\r') {
                ASSERT_TRUE(bytes.compare(bytes[i] == '\n' ? i - 1 : i, 2, "\r\n") == 0) << "at byte " << i;
            }
        }
        const std::vector<TTemplate> templates = TemplatesOf(bytes);
        EXPECT_GE(templates.size(), 5u);
        for (const TTemplate& t : templates) {
            SCOPED_TRACE(t.token);
            EXPECT_FALSE(t.token.empty());
            EXPECT_FALSE(t.description.empty());
            ASSERT_FALSE(t.body.empty());
            // The caret is placed once, where the user types next.
            int bars = 0;
            for (const AnsiString& line : t.body)
                bars += static_cast<int>(std::count(line.begin(), line.end(), '|'));
            EXPECT_EQ(bars, 1);
        }
        // The page of that type loads them all.
        Current().DBType = type;
        TfrmScriptEditor* page = NewPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->TemplateFile, file);
        EXPECT_EQ(page->sacCodeComplete->AutoCompleteList().Text(), AnsiString(bytes));
    }
}

TEST_F(ShippedTemplates, EveryAccessTemplateRunsOnSQLite)
{
    for (const AnsiString& table : {AnsiString("parts"), Ansi("零件"), AnsiString("Mixed_Case")}) {
        SCOPED_TRACE(table);
        const AnsiString link = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" +
                                testdb::NewDatabaseFile(Folder() + "templates.db");
        Execute(link, {"create table \"" + table + "\" (id integer primary key, name varchar(20) default 'x')",
                       "create index ix_name on \"" + table + "\"(name)"});
        const auto statements = Expanded("MSACCESS", table);
        ASSERT_GE(statements.size(), 5u);
        for (const auto& [token, sql] : statements) {
            SCOPED_TRACE(token + ": " + sql);
            EXPECT_EQ(sql.find('|'), AnsiString::npos);
            try {
                Execute(link, {sql});
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
        Execute(link, {"drop table \"" + table + "\""});
    }
}

TEST_F(ShippedTemplates, EveryMySQLTemplateRunsOnMariaDB)
{
    VESK_NEED_SERVER(server, testdb::MariaDb, "MariaDB");
    const AnsiString link = "Provider=MySQLProv;Data Source=127.0.0.1;Port=" + server.port + ";Location=" +
                            server.database + ";User ID=" + server.user + ";Password=" + Quoted(server.password);
    const AnsiString table = BrName("tpl");
    Execute(link, {"create table " + table + " (id int auto_increment primary key, name varchar(20) default 'x')"});
    const auto statements = Expanded("MYSQL", table);
    ASSERT_GE(statements.size(), 5u);
    for (const auto& [token, sql] : statements) {
        SCOPED_TRACE(token + ": " + sql);
        EXPECT_EQ(sql.find('|'), AnsiString::npos);
        EXPECT_NO_THROW(Execute(link, {sql}));
    }
    Execute(link, {"drop table " + table});
}

TEST_F(ShippedTemplates, OracleAndSQLServerTemplatesExpandWhole)
{
    for (const char* type : {"ORACLE", "MSSQL"}) {
        SCOPED_TRACE(type);
        const auto statements = Expanded(type, "T");
        ASSERT_GE(statements.size(), 5u);
        for (const auto& [token, sql] : statements) {
            SCOPED_TRACE(token);
            EXPECT_EQ(sql.find('|'), AnsiString::npos);
            EXPECT_FALSE(sql.starts_with(token)) << sql;
        }
    }
}

}  // namespace
