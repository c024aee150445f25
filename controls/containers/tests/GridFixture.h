// A small table (id, name, kind) in a real SQLite file or on the test servers, shown in a
// borderless grid of 18-pixel rows under an 18-pixel title row, with a navigator on the same
// data source, on a shown form of the offscreen platform.
#pragma once

#include "controls/containers/RzDBGrid.h"
#include "controls/containers/RzDBNav.h"

#include "platform/ado/ADODB.h"
#include "platform/controls/Forms.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestServers.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

enum class Backend { SQLite, MariaDB, PostgreSQL };

class GridFixture {
public:
    TTempFolder folder;
    TADOConnection conn;
    TForm form{nullptr};
    TADODataSet ds;
    TDataSource source;
    TRzDBGrid* grid = nullptr;
    TRzDBNavigator* nav = nullptr;

    // Answers an empty text when connected, else why not.
    std::string Connect(Backend backend)
    {
        AnsiString link;
        if (backend == Backend::SQLite) {
            link = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + testdb::NewDatabaseFile(folder.File("g.db"));
        } else {
            auto server = backend == Backend::MariaDB ? testdb::MariaDb() : testdb::PostgreSql();
            if (!server)
                return "server not running";
            const AnsiString driver = backend == Backend::MariaDB ? "MariaDB Unicode" : "PostgreSQL Unicode";
            link = "Provider=MSDASQL.1;Driver={" + driver + "};Server=127.0.0.1;Port=" + server->port +
                   ";Database=" + server->database + ";UID=" + server->user + ";PWD={" + server->password + "}";
        }
        conn.SetConnectionString(link);
        conn.LoginPrompt = false;
        conn.Open();
        return {};
    }

    void Open(int rows, const std::string& table = "rzgrid_t")
    {
        try {
            conn.Execute("drop table " + table);
        } catch (const std::exception&) {
        }
        conn.Execute("create table " + table + " (id integer primary key, name varchar(20), kind varchar(10))");
        for (int i = 1; i <= rows; ++i)
            conn.Execute("insert into " + table + " values (" + std::to_string(i) + ", 'name " + std::to_string(i) +
                         "', '" + (i % 2 ? "odd" : "even") + "')");
        ds.SetConnection(&conn);
        ds.CursorType = ctStatic;
        ds.LockType = ltOptimistic;
        ds.SetCommandText("select id, name, kind from " + table + " order by id");
        ds.Open();
        source.SetDataSet(&ds);
        form.SetBounds(0, 0, 340, 160);
        grid = new TRzDBGrid(&form);
        grid->SetParent(&form);
        grid->SetBorderStyle(bsNone);
        grid->SetDefaultRowHeight(18);
        grid->SetColor(clWhite);
        grid->Font()->SetName("DejaVu Sans");
        grid->Font()->SetHeight(-10);
        grid->SetBounds(0, 0, 300, 114);  // the title row and five data rows, each 18 and a line
        grid->SetDataSource(&source);
        grid->SetRowHeights(0, 18);
        nav = new TRzDBNavigator(&form);
        nav->SetParent(&form);
        nav->SetBounds(0, 120, 240, 25);
        nav->SetDataSource(&source);
        form.Show();
    }

    std::string Read(const std::string& sql)
    {
        TADODataSet q;
        q.SetConnection(&conn);
        q.SetCommandText(sql);
        q.Open();
        return q.Fields()[0]->IsNull() ? "NULL" : q.Fields()[0]->AsString();
    }

    QImage Shot() { return grid->Handle()->grab().toImage(); }
    static TColor At(const QImage& image, int x, int y)
    {
        const QColor c(image.pixel(x, y));
        return RGB(c.red(), c.green(), c.blue());
    }
    // A pixel inside data row Row (0-based) of the name column, clear of its text.
    TPoint InRow(int row) const
    {
        const TRect r = grid->CellRect(2, row + 1);
        return {r.Right - 2, r.Top + 2};
    }

    void Click(TControl* parent, int x, int y)
    {
        parent->Perform(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(x, y));
        parent->Perform(WM_LBUTTONUP, 0, MakeLParam(x, y));
    }
    void ClickButton(TRzNavigatorButton b)
    {
        TControl* button = nav->Buttons(b);
        Click(nav, button->Left() + button->Width() / 2, button->Top() + button->Height() / 2);
    }
};
