// An engine over a fixed catalog, for tests of the builder's logic without a database.
// It lists the tables EMP, EMPLOYEE, DEPT, Earnings and BONUS (aliases E, E2, D, E3, B),
// and offers helpers that place tables, links and grid columns as the builder's
// windows do.
#pragma once

#include "platform/text/AnsiStrings.h"
#include "platform/text/Exceptions.h"
#include "querybuilder/QBuilderDesign.h"
#include "querybuilder/QBuilderEngine.h"

#include <utility>
#include <vector>

class TFakeEngine : public TOQBEngine {
public:
    TFakeEngine()
    {
        ReadTableList();
        GenerateAliases();
    }

    void ReadTableList() override
    {
        TableList.Clear();
        for (const auto& [name, fields] : Catalog())
            TableList.Add(name);
    }

    void ReadFieldList(const AnsiString& tableName) override
    {
        FieldList.Clear();
        for (const auto& [name, fields] : Catalog())
            if (SameText(name, tableName)) {
                FieldList.Add("*");
                for (const char* field : fields)
                    FieldList.Add(field);
                return;
            }
        throw Exception("Table does not exist: " + tableName);
    }

    bool SelectDatabase() override
    {
        SetDatabaseName("FAKE");
        return true;
    }

    void SetQuerySQL(const AnsiString& text) override { QuerySQL = text; }
    void ClearQuerySQL() override { QuerySQL.clear(); }
    TDataSet* ResultQuery() override { return nullptr; }
    void OpenResultQuery() override { QueryOpen = true; }
    void CloseResultQuery() override { QueryOpen = false; }
    void SaveResultQueryData() override {}

    std::optional<TIdentifierRules> NameRules() const override { return Rules; }

    AnsiString QuerySQL;
    bool QueryOpen = false;
    std::optional<TIdentifierRules> Rules;  // none: names go in bare, as over a folder

private:
    using TableFields = std::pair<const char*, std::vector<const char*>>;
    static const std::vector<TableFields>& Catalog()
    {
        static const std::vector<TableFields> catalog = {
            {"EMP", {"EMPNO", "ENAME", "JOB", "MGR", "SAL", "DEPTNO"}},
            {"EMPLOYEE", {"ID", "NAME"}},
            {"DEPT", {"DEPTNO", "DNAME", "LOC"}},
            {"Earnings", {"EMPNO", "AMOUNT"}},
            {"BONUS", {"EMPNO", "AMOUNT"}},
        };
        return catalog;
    }
};

// Places a table window after the others, with the engine's fields and alias.
inline const TOQBDesignTable& PlaceTable(TOQBDesign& design, TOQBEngine& engine, const AnsiString& name)
{
    engine.ReadFieldList(name);
    return design.AddTable(name, engine.TableAlias(name), engine.FieldList, 20 + 150 * design.TableCount(), 10);
}

inline int ItemIndex(const TOQBDesignTable& table, const AnsiString& field)
{
    for (size_t i = 0; i < table.Columns.size(); ++i)
        if (table.Columns[i].Name == field)
            return static_cast<int>(i);
    throw Exception("No column " + field + " in " + table.TableName);
}

inline const TOQBDesignLink& LinkColumns(TOQBDesign& design, const TOQBDesignTable& table1, const AnsiString& field1,
                                         const TOQBDesignTable& table2, const AnsiString& field2, int joinType = 0,
                                         int linkOperator = 0)
{
    const TOQBDesignLink* link = design.AddLink(table1, ItemIndex(table1, field1), table2, ItemIndex(table2, field2));
    if (!link)
        throw Exception("Already linked");
    design.SetLinkOptions(*link, linkOperator, joinType);
    return *link;
}

// Checks a column and appends it to the grid; answers its grid index.
inline int SelectColumn(TOQBDesign& design, const TOQBDesignTable& table, const AnsiString& field)
{
    design.SetChecked(table, ItemIndex(table, field), true);
    design.InsertColumn(-1, field, table.TableName);
    return static_cast<int>(design.GridColumns().size()) - 1;
}
