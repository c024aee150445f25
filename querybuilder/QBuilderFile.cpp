#include "querybuilder/QBuilderFile.h"

#include "platform/system/Dialogs.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Exceptions.h"
#include "querybuilder/QBuilderMessage.h"
#include "querybuilder/QBuilderTexts.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace {

constexpr const char* Header = "# QBuilder";
constexpr const char* SNotQueryFile = "File %s is not QBuilder's query file.";
constexpr const char* SBadLine = "Line %d of the query file %s is not valid and was skipped.";
constexpr const char* SAlreadyInserted = "This table is already inserted.";
constexpr const char* SAlreadyLinked = "These tables are already linked.";

// Positions and sizes beyond this are no window's.
constexpr int MaxCoordinate = 32767;

enum Line { lnOptions = 3, lnPanes = 4, lnDatabase = 6, lnTables = 8 };

// A name in double quotes (the quote doubled inside), followed by its separator, as the
// writer quotes names that hold a separator; nullopt when Line does not start with one,
// so that older files, which never quote, read as they always did.
std::optional<AnsiString> CutQuotedField(AnsiString& line)
{
    if (line.empty() || line[0] != '"')
        return std::nullopt;
    AnsiString field;
    // Neither the quote nor a separator is ever a trail byte, so bytes are scanned singly.
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] != '"') {
            field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            ++i;
        } else if (i + 1 < line.size() && (line[i + 1] == ',' || line[i + 1] == ';')) {
            line.erase(0, i + 2);
            return field;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::vector<AnsiString> SplitFields(AnsiString line)
{
    std::vector<AnsiString> fields;
    for (;;) {
        if (std::optional<AnsiString> quoted = CutQuotedField(line)) {
            fields.push_back(std::move(*quoted));
            continue;
        }
        const AnsiString before = line;
        AnsiString field;
        CutNextField(line, field);
        if (line == before)
            return fields;
        fields.push_back(field);
    }
}

// A database, table or column name as a field: bare as ever, unless a separator in it
// would cut it or a leading quote would be taken for quoting.
AnsiString NameField(const AnsiString& name)
{
    if (name.find_first_of(",;") == AnsiString::npos && (name.empty() || name[0] != '"'))
        return name;
    AnsiString quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

std::optional<int> Number(const AnsiString& text, int low, int high)
{
    int value = 0;
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; }) ||
        !TryStrToInt(text, value) || value < low || value > high)
        return std::nullopt;
    return value;
}

template <size_t N>
bool OneOf(const AnsiString& text, const std::array<const char*, N>& texts)
{
    return std::any_of(texts.begin(), texts.end(), [&](const char* t) { return text == t; });
}

AnsiString Flag(bool value) { return value ? "1" : "0"; }

class Reader {
public:
    Reader(const TStrings& lines, const AnsiString& fileName, TOQBQueryFileHost& host)
        : lines_(lines), fileName_(fileName), host_(host), design_(*host.Design), engine_(*host.Engine) {}

    void Run()
    {
        host_.ClearModel();
        ReadLayout();
        ReadDatabase();
        int i = lnTables;
        for (; i < lines_.Count() && lines_[i] != "[Links]"; ++i)
            Check(i, ReadTable(SplitFields(lines_[i])));
        for (++i; i < lines_.Count() && lines_[i] != "[Columns]"; ++i)
            Check(i, ReadLink(SplitFields(lines_[i])));
        for (++i; i < lines_.Count() && lines_[i] != "[End]"; ++i)
            Check(i, ReadColumn(SplitFields(lines_[i])));
    }

private:
    void Check(int line, bool good)
    {
        if (!good)
            QBShowMessage(Format(SBadLine, line + 1, fileName_.c_str()));
    }

    AnsiString LineAt(int i) const { return i < lines_.Count() ? lines_[i] : AnsiString(); }

    void ReadLayout()
    {
        TOQBWindowLayout layout;
        const AnsiString options = LineAt(lnOptions);
        if (options == "+")
            layout.Maximized = true;
        else if (!ReadRectangle(SplitFields(options), layout))
            Check(lnOptions, false);
        const std::vector<AnsiString> panes = SplitFields(LineAt(lnPanes));
        std::optional<int> tables, width, pages, height;
        if (panes.size() >= 4) {
            tables = Number(panes[0], 0, 1);
            width = Number(panes[1], 0, MaxCoordinate);
            pages = Number(panes[2], 0, 1);
            height = Number(panes[3], 0, MaxCoordinate);
        }
        if (tables && width && pages && height) {
            layout.TablesShown = *tables;
            layout.TablesWidth = *width;
            layout.PagesShown = *pages;
            layout.PagesHeight = *height;
        } else {
            Check(lnPanes, false);
        }
        host_.ApplyLayout(layout);
    }

    static bool ReadRectangle(const std::vector<AnsiString>& fields, TOQBWindowLayout& layout)
    {
        if (fields.size() < 4)
            return false;
        const auto top = Number(fields[0], -MaxCoordinate, MaxCoordinate);
        const auto left = Number(fields[1], -MaxCoordinate, MaxCoordinate);
        const auto height = Number(fields[2], 0, MaxCoordinate);
        const auto width = Number(fields[3], 0, MaxCoordinate);
        if (!top || !left || !height || !width)
            return false;
        layout.Top = *top;
        layout.Left = *left;
        layout.Height = *height;
        layout.Width = *width;
        return true;
    }

    void ReadDatabase()
    {
        const std::vector<AnsiString> fields = SplitFields(LineAt(lnDatabase));
        const auto system = fields.size() >= 2 ? Number(fields[1], 0, 1) : std::nullopt;
        if (!system) {
            Check(lnDatabase, false);
            return;
        }
        // The ADO engine's database is its connection, so its files carry no name.
        if (!fields[0].empty())
            engine_.SetDatabaseName(fields[0]);
        engine_.ShowSystemTables = *system;
        host_.OpenDatabase();
    }

    bool ReadTable(const std::vector<AnsiString>& fields)
    {
        if (fields.size() < 3 || fields[0].empty())
            return false;
        const auto top = Number(fields[1], INT_MIN, INT_MAX);
        const auto left = Number(fields[2], INT_MIN, INT_MAX);
        if (!top || !left)
            return false;
        for (size_t i = 3; i < fields.size(); ++i)
            if (!fields[i].empty() && !Number(fields[i], 0, 1))
                return false;
        if (design_.FindTable(fields[0])) {
            QBShowMessage(SAlreadyInserted);
            return true;
        }
        // A window dragged past the area's origin, or far beyond any screen, is placed
        // where the area shows it.
        const TOQBDesignTable* table =
            host_.ActivateTable(fields[0], std::clamp(*left, 0, MaxCoordinate), std::clamp(*top, 0, MaxCoordinate));
        if (!table)
            return true;  // its error was shown
        // Extra stored marks are ignored; extra items stay unchecked.
        const size_t marks = std::min(fields.size() - 3, table->Columns.size());
        for (size_t i = 0; i < marks; ++i)
            if (!fields[3 + i].empty())
                design_.SetChecked(*table, static_cast<int>(i), fields[3 + i] == "1");
        return true;
    }

    bool ReadLink(const std::vector<AnsiString>& fields)
    {
        if (fields.size() < 6)
            return false;
        const TOQBDesignTable* table1 = design_.FindTable(fields[0]);
        const TOQBDesignTable* table2 = design_.FindTable(fields[2]);
        if (!table1 || !table2)
            return false;
        // Item 0 is "*", which no link joins.
        const auto index1 = Number(fields[1], 1, static_cast<int>(table1->Columns.size()) - 1);
        const auto index2 = Number(fields[3], 1, static_cast<int>(table2->Columns.size()) - 1);
        const auto linkOperator = Number(fields[4], 0, static_cast<int>(LinkOperatorTexts.size()) - 1);
        const auto joinType = Number(fields[5], 0, static_cast<int>(JoinTypeTexts.size()) - 1);
        if (!index1 || !index2 || !linkOperator || !joinType || (table1 == table2 && *index1 == *index2))
            return false;
        const TOQBDesignLink* link = design_.AddLink(*table1, *index1, *table2, *index2);
        if (!link) {
            QBShowMessage(SAlreadyLinked);
            return true;
        }
        design_.SetLinkOptions(*link, *linkOperator, *joinType);
        return true;
    }

    bool ReadColumn(const std::vector<AnsiString>& fields)
    {
        if (fields.size() < 7)
            return false;
        const int count = static_cast<int>(design_.GridColumns().size());
        const auto column = Number(fields[0], 1, MaxCoordinate);
        const AnsiString &field = fields[1], &table = fields[2];
        if (!column || field.empty() || !design_.FindTable(table))
            return false;
        if ((!fields[3].empty() && fields[3] != ShowText) || !OneOf(fields[4], SortTexts) ||
            !OneOf(fields[5], FunctionTexts) || (!fields[6].empty() && fields[6] != GroupText))
            return false;
        // A position past the end appends, so a skipped line does not drop those after it.
        const int index = std::min(*column - 1, count);
        design_.InsertColumn(index, field, table);
        design_.SetCell(index, grShow, fields[3]);
        design_.SetCell(index, grSort, fields[4]);
        design_.SetCell(index, grFunction, fields[5]);
        design_.SetCell(index, grGroup, fields[6]);
        return true;
    }

    const TStrings& lines_;
    const AnsiString& fileName_;
    TOQBQueryFileHost& host_;
    TOQBDesign& design_;
    TOQBEngine& engine_;
};

}  // namespace

const TOQBDesignTable* ActivateDesignTable(TOQBDesign& design, TOQBEngine& engine, const AnsiString& name, int left,
                                           int top)
{
    try {
        engine.ReadFieldList(name);
    } catch (const Exception& e) {
        QBShowMessage(e.Message());
        return nullptr;
    }
    return &design.AddTable(name, engine.TableAlias(name), engine.FieldList, left, top);
}

const TOQBDesignTable* TOQBQueryFileHost::ActivateTable(const AnsiString& name, int left, int top)
{
    return ActivateDesignTable(*Design, *Engine, name, left, top);
}

void CutNextField(AnsiString& line, AnsiString& field)
{
    field.clear();
    size_t at = line.find(',');
    if (at == AnsiString::npos)
        at = line.find(';');
    if (at == AnsiString::npos)
        return;
    field = line.substr(0, at);
    line.erase(0, at + 1);
}

void WriteQueryFile(TStrings& lines, const TOQBDesign& design, const TOQBEngine& engine,
                    const TOQBWindowLayout& layout)
{
    lines.Clear();
    lines.Add(Header);
    lines.Add("# Don't change this file !");
    lines.Add("[Options]");
    lines.Add(layout.Maximized ? AnsiString("+")
                               : Format("%d,%d,%d,%d;", layout.Top, layout.Left, layout.Height, layout.Width));
    lines.Add(Format("%d,%d,%d,%d;", int(layout.TablesShown), layout.TablesWidth, int(layout.PagesShown),
                     layout.PagesHeight));
    lines.Add("[Database]");
    lines.Add(NameField(engine.DatabaseName()) + "," + Flag(engine.ShowSystemTables) + ";");
    lines.Add("[Tables]");
    for (int i = 0; i < design.TableCount(); ++i) {
        const TOQBDesignTable& table = design.Table(i);
        AnsiString line = NameField(table.TableName) + Format(",%d,%d", table.Top, table.Left);
        for (const TOQBColumnItem& item : table.Columns)
            line += "," + Flag(item.Checked);
        lines.Add(line + ";");
    }
    lines.Add("[Links]");
    for (int i = 0; i < design.LinkCount(); ++i) {
        const TOQBDesignLink& link = design.Link(i);
        lines.Add(NameField(link.Table1->TableName) + Format(",%d,", link.ColumnIndex1) +
                  NameField(link.Table2->TableName) +
                  Format(",%d,%d,%d;", link.ColumnIndex2, link.LinkOperator, link.JoinType));
    }
    lines.Add("[Columns]");
    const auto& columns = design.GridColumns();
    for (size_t c = 0; c < columns.size(); ++c) {
        const TOQBGridColumn& column = columns[c];
        lines.Add(Format("%d,", static_cast<int>(c) + 1) + NameField(column.Field) + "," + NameField(column.Table) +
                  "," + column.Show + "," + column.Sort + "," + column.Function + "," + column.Group + ";");
    }
    lines.Add("[End]");
}

bool ReadQueryFile(const TStrings& lines, const AnsiString& fileName, TOQBQueryFileHost& host)
{
    if (lines.Count() == 0 || lines[0] != Header) {
        QBShowMessage(Format(SNotQueryFile, fileName.c_str()));
        return false;
    }
    Reader(lines, fileName, host).Run();
    return true;
}

namespace {

TFileDialogRequest QueryFileRequest(TFileDialogRequest::Kind kind, const char* title)
{
    TFileDialogRequest request;
    request.DialogKind = kind;
    request.Title = title;
    request.Filter = QueryFileFilter;
    request.DefaultExt = QueryFileExt;
    request.OverwritePrompt = kind == TFileDialogRequest::Save;
    return request;
}

}  // namespace

bool SaveQueryFile(const TOQBDesign& design, const TOQBEngine& engine, const TOQBWindowLayout& layout)
{
    const TFileDialogAnswer answer = Dialogs().FileDialog(QueryFileRequest(TFileDialogRequest::Save, "Save Query"));
    if (!answer.Accepted)
        return false;
    TStringList lines;
    WriteQueryFile(lines, design, engine, layout);
    lines.SaveToFile(answer.FileName);
    return true;
}

bool OpenQueryFile(TOQBQueryFileHost& host)
{
    const TFileDialogAnswer answer = Dialogs().FileDialog(QueryFileRequest(TFileDialogRequest::Open, "Open Query"));
    if (!answer.Accepted)
        return false;
    TStringList lines;
    lines.LoadFromFile(answer.FileName);
    return ReadQueryFile(lines, answer.FileName, host);
}
