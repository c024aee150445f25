// Query files (".qb"). An input whose first byte is even is a file: it is refused or read
// into a design, which then writes and reads back to the same lines without a message. An
// odd first byte makes the rest a design: lines alternate a table name and its field names
// (separated by tabs), the first line naming the database; every table is placed, linked
// to the one before and all its fields put in the grid. The design must write and read
// back the same, whatever bytes its names hold but line breaks.
#include "FuzzSupport.h"

#include "platform/system/Dialogs.h"
#include "querybuilder/QBuilderFile.h"
#include "querybuilder/QBuilderTexts.h"

#include <utility>
#include <vector>

namespace {

// The tables an input names; any other table has the fields A, B and C, so that a file's
// tables all open.
class TNamedTablesEngine : public TOQBEngine {
public:
    void ReadTableList() override
    {
        TableList.Clear();
        for (const auto& [name, fields] : Tables)
            TableList.Add(name);
    }
    void ReadFieldList(const AnsiString& tableName) override
    {
        FieldList.Clear();
        FieldList.Add("*");
        for (const auto& [name, fields] : Tables)
            if (name == tableName) {
                for (const AnsiString& field : fields)
                    FieldList.Add(field);
                return;
            }
        for (const char* field : {"A", "B", "C"})
            FieldList.Add(field);
    }
    bool SelectDatabase() override { return false; }
    void SetQuerySQL(const AnsiString&) override {}
    void ClearQuerySQL() override {}
    TDataSet* ResultQuery() override { return nullptr; }
    void OpenResultQuery() override {}
    void CloseResultQuery() override {}
    void SaveResultQueryData() override {}

    std::vector<std::pair<AnsiString, std::vector<AnsiString>>> Tables;
};

class Host : public TOQBQueryFileHost {
public:
    explicit Host(const TNamedTablesEngine& like)
    {
        engine.Tables = like.Tables;
        Design = &design;
        Engine = &engine;
    }
    void ClearModel() override { design.Clear(); }
    void ApplyLayout(const TOQBWindowLayout& l) override { layout = l; }
    void OpenDatabase() override
    {
        engine.ReadTableList();
        engine.GenerateAliases();
    }

    TNamedTablesEngine engine;
    TOQBDesign design;
    TOQBWindowLayout layout;
};

TStringList Written(const Host& host)
{
    TStringList lines;
    WriteQueryFile(lines, host.design, host.engine, host.layout);
    return lines;
}

// Reads Lines into a new host like Saved and checks that it writes them again, silently.
void CheckReadsBack(const Host& saved, const TStringList& lines)
{
    TScriptedDialogs boxes;
    Host opened(saved.engine);
    FUZZ_CHECK(ReadQueryFile(lines, "fuzz.qb", opened));
    FUZZ_CHECK(boxes.Boxes.empty());
    FUZZ_CHECK(Written(opened).Text() == lines.Text());
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1))
        parts.push_back(text.substr(0, at));
    parts.push_back(text);
    return parts;
}

void BuildDesign(Host& host, std::string_view text)
{
    const std::vector<std::string_view> lines = Split(text, '\n');
    for (size_t i = 1; i + 1 < lines.size() && host.engine.Tables.size() < 40; i += 2) {
        AnsiString name(lines[i]);
        if (name.empty() || name.find('\r') != AnsiString::npos || host.design.FindTable(name))
            continue;
        std::vector<AnsiString> fields;
        for (std::string_view field : Split(lines[i + 1], '\t'))
            if (!field.empty() && field.find('\r') == std::string_view::npos)
                fields.emplace_back(field);
        host.engine.Tables.push_back({name, fields});
        host.engine.ReadTableList();
        host.engine.GenerateAliases();
        const TOQBDesignTable* table = ActivateDesignTable(host.design, host.engine, name,
                                                          20 + 150 * host.design.TableCount(), 10);
        FUZZ_CHECK(table);
        for (size_t f = 1; f < table->Columns.size(); ++f) {
            host.design.SetChecked(*table, static_cast<int>(f), true);
            host.design.InsertColumn(-1, table->Columns[f].Name, name);
            const int c = static_cast<int>(host.design.GridColumns().size()) - 1;
            const size_t pick = f + name.size();
            host.design.SetCell(c, grSort, SortTexts[pick % SortTexts.size()]);
            host.design.SetCell(c, grFunction, FunctionTexts[pick % FunctionTexts.size()]);
            host.design.SetCell(c, grGroup, pick % 2 ? GroupText : "");
        }
        const int count = host.design.TableCount();
        if (count > 1 && table->Columns.size() > 1) {
            const TOQBDesignTable& previous = host.design.Table(count - 2);
            if (previous.Columns.size() > 1)
                if (const TOQBDesignLink* link = host.design.AddLink(previous, 1, *table, 1))
                    host.design.SetLinkOptions(*link, count % 6, count % 4);
        }
    }
    const AnsiString database(lines[0]);
    if (database.find('\r') == AnsiString::npos)
        host.engine.SetDatabaseName(database);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    TScriptedDialogs boxes;
    Host host{TNamedTablesEngine()};
    if (bytes[0] % 2 == 0) {
        TStringList lines;
        lines.SetText(text);
        if (!ReadQueryFile(lines, "fuzz.qb", host))
            return 0;
    } else {
        BuildDesign(host, text);
    }
    const TStringList written = Written(host);
    CheckReadsBack(host, written);
    return 0;
}
