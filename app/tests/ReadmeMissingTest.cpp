// What the README tells a user is missing, one line each, held against the program: a line
// for every topic, and what a line shows (the export's date text, the dialog's first export
// target, which database types have templates) is what the program does.
#include "ConnectionFixture.h"

#include "app/utExchange/ExchangeFormat.h"
#include "app/utScriptEditor/ScriptDialect.h"
#include "platform/text/Cp950.h"

#include <filesystem>
#include <sstream>

namespace {

// The lines of the README's list of what a user finds missing.
std::vector<std::string> MissingLines()
{
    const std::string text = ReadFileBytes(VESK_README);
    const size_t start = text.find("## What a user finds missing\n");
    std::vector<std::string> lines;
    if (start == std::string::npos)
        return lines;
    const size_t end = text.find("\n## ", start + 1);
    std::istringstream in(text.substr(start, end - start));
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("- "))
            lines.push_back(line);
    return lines;
}

bool Says(const std::vector<std::string>& lines, std::initializer_list<const char*> words)
{
    for (const std::string& line : lines) {
        bool all = true;
        for (const char* word : words)
            all = all && line.find(word) != std::string::npos;
        if (all)
            return true;
    }
    return false;
}

TEST(ReadmeMissing, EachTopicHasItsLine)
{
    const std::vector<std::string> lines = MissingLines();
    ASSERT_FALSE(lines.empty()) << "no section \"What a user finds missing\"";
    const std::initializer_list<const char*> topics[] = {
        {"Big5", "\"?\"", "how many"}, {"replace", "find box"}, {"word-wrap"}, {"F1", "help"},
        {"column-value window", "double-click", "read-only"}, {"\"Oracle\"", "to_Date(", "ISO"},
        {"PostgreSQL", "no templates"}, {"Ctrl+I", "\".\"", "never filled", "Ctrl+J"},
    };
    for (const auto& words : topics)
        EXPECT_TRUE(Says(lines, words)) << *words.begin();
}

TEST(ReadmeMissing, TheExportDateItShowsIsTheOneWritten)
{
    TExportValue value;
    value.kind = TExportValue::DateTime;
    value.year = 2008, value.month = 3, value.day = 26, value.hour = 9, value.minute = 30;
    const std::vector<std::string> lines = MissingLines();
    std::string ado, bde;
    AppendValueText(ado, value, ExportDialect(0, TExportEngine::ADO));
    AppendValueText(bde, value, ExportDialect(0, TExportEngine::BDE));
    EXPECT_TRUE(Says(lines, {("`" + ado + "`").c_str()})) << ado;
    ASSERT_TRUE(bde.starts_with("To_Date(")) << bde;
    EXPECT_TRUE(Says(lines, {"`To_Date(`"}));
    // What the import writes of it into a database other than Oracle.
    AnsiString imported = ado;
    PlainDates(imported);
    EXPECT_TRUE(Says(lines, {("(" + imported + ")").c_str()})) << imported;
    // Not written that way for the other targets.
    for (int target : {1, 2}) {
        std::string literal;
        AppendValueText(literal, value, ExportDialect(target, TExportEngine::ADO));
        EXPECT_EQ(literal, "'2008/03/26 09:30:00'");
    }
}

TEST_F(ConnectionDialog, TheReadmesFirstExportTargetIsTheDialogsFirst)
{
    TfrmDBSource* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cbExportDBType->ItemIndex(), 0);
    EXPECT_EQ(dialog->cbExportDBType->Items()->Strings(0), "Oracle");
    EXPECT_EQ(dialog->cbExportDBType->Items()->Strings(1), "MSSQL");
    EXPECT_EQ(dialog->cbExportDBType->Items()->Strings(2), "MySQL");
}

TEST(ReadmeMissing, OnlyTheODBCProvidersLinksGoWithoutTemplates)
{
    // The type each kind of link gets, and whether it has a template file.
    for (const char* type : {"ORACLE", "MSSQL", "MYSQL", "MSACCESS"})
        EXPECT_FALSE(TemplateFileOfDBType(type).empty()) << type;
    EXPECT_TRUE(TemplateFileOfDBType("OLDBODBC").empty());
}

// The layout table names the folders a newcomer looks for, and each folder it names is there.
TEST(ReadmeLayout, TheTableNamesFoldersThatExist)
{
    const std::string text = ReadFileBytes(VESK_README);
    const size_t start = text.find("## Layout\n");
    ASSERT_NE(start, std::string::npos);
    const std::string table = text.substr(start, text.find("\n## ", start + 1) - start);
    for (const char* folder : {"`app/common`", "`tools`", "`cmake`", "`app`", "`core`", "`bench`"})
        EXPECT_NE(table.find("| " + std::string(folder)), std::string::npos) << folder;
    const std::filesystem::path root = std::filesystem::path(VESK_README).parent_path();
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("| `"))
            continue;
        const std::string folder = line.substr(3, line.find('`', 3) - 3);
        EXPECT_TRUE(std::filesystem::is_directory(root / folder)) << folder;
    }
}

}  // namespace
