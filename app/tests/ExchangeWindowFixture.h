// Export and import runs as the user starts them from the main window: the command, the
// file dialog's scripted answer, the run once the handler has returned, and what the run
// leaves on its log page, in the status panes and in the database.
#pragma once

#include "MainWindowFixture.h"
#include "app/utMain/MainForm.h"
#include "app/utObjectList/ObjectListFrame.h"
#include "app/utScriptEditor/ScriptEditorForm.h"
#include "platform/ado/ADODB.h"
#include "platform/text/Cp950.h"

#include <optional>
#include <utility>
#include <vector>

// The script form on the page captioned Caption; none without such a page.
inline TfrmScriptEditor* PageCaptioned(TfrmMain* main, const AnsiString& caption)
{
    const int index = main->FindPageByCaption(caption);
    if (index < 0)
        return nullptr;
    TRzTabSheet* sheet = main->pcPages->Pages(index);
    for (int i = 0; i < sheet->ComponentCount(); ++i)
        if (auto* page = dynamic_cast<TfrmScriptEditor*>(sheet->Components(i)))
            return page;
    return nullptr;
}

inline std::vector<AnsiString> LinesOf(TStrings* strings)
{
    std::vector<AnsiString> lines;
    for (int i = 0; i < strings->Count(); ++i)
        lines.push_back(strings->Strings(i));
    return lines;
}

struct TLogPage {
    std::vector<AnsiString> log, memo;
    bool Holds(const char* utf8) const
    {
        for (const AnsiString& line : log)
            if (line == Ansi(utf8))
                return true;
        return false;
    }
    bool HoldsStart(const char* start) const
    {
        for (const AnsiString& line : log)
            if (line.starts_with(start))
                return true;
        return false;
    }
};

// Presses Command with File (and its filter) as the dialog's answer and handles messages
// until the run has written its count to the log page Page ("Export : " or "Import : ").
inline std::optional<TLogPage> RunFromWindow(TfrmMain* main, TScriptedDialogs& dialogs, const std::function<void()>& command,
                                             const AnsiString& file, int filter, const AnsiString& page, const char* count)
{
    if (TfrmScriptEditor* old = PageCaptioned(main, page))
        old->ScriptEditor->meMessage->Lines()->Clear();
    dialogs.AnswerFile({true, file, filter});
    command();
    const bool ended = PumpUntil([&] {
        TfrmScriptEditor* p = PageCaptioned(main, page);
        if (!p)
            return false;
        for (const AnsiString& line : LinesOf(p->ScriptEditor->meMessage->Lines()))
            if (line.starts_with(count))
                return true;
        return false;
    });
    if (!ended)
        return std::nullopt;
    TfrmScriptEditor* p = PageCaptioned(main, page);
    return TLogPage{LinesOf(p->Lines()), LinesOf(p->ScriptEditor->meMessage->Lines())};
}

// A table's rows (id, name) in id order, read on a connection of the test's own.
using TRows = std::vector<std::pair<int, std::optional<AnsiString>>>;
inline TRows ReadRows(const AnsiString& connectionString, const AnsiString& table)
{
    TADOConnection connection;
    connection.LoginPrompt = false;
    connection.SetConnectionString(connectionString);
    TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().SetText("select id, name from " + table + " order by id");
    query.Open();
    TRows rows;
    for (; !query.Eof(); query.Next()) {
        TField* name = query.Fields()[1];
        rows.emplace_back(query.Fields()[0]->AsInteger(),
                          name->IsNull() ? std::nullopt : std::optional<AnsiString>(name->AsString()));
    }
    return rows;
}
