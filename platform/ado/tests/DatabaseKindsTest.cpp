// The kind table says every fact of a kind once: what its name picks in the script pages,
// which export target it is and the product whose description spells the exports to it.
#include "platform/ado/AdoProviders.h"
#include "platform/odbc/DatabaseTraits.h"
#include "platform/text/AnsiStrings.h"

#include <gtest/gtest.h>

TEST(DatabaseKinds, EachKindIsFoundByItsTypeAndNamesAKnownProduct)
{
    for (const TDatabaseKindRow& row : DatabaseKinds()) {
        SCOPED_TRACE(row.DBType);
        EXPECT_EQ(DBTypeKindRow(row.DBType), &row);
        EXPECT_EQ(DBTypeKindRow(LowerCase(row.DBType)), &row);
        // Templates go with a dialect: a kind that completes its words colours them too.
        EXPECT_TRUE(!row.Templates || row.Dialect);
        if (*row.DbmsName) {
            EXPECT_FALSE(DatabaseTraitsOf(row.DbmsName).names.empty());
        }
    }
    EXPECT_EQ(DBTypeKindRow("NOSUCHKIND"), nullptr);
}

// The connection dialog's export targets, in its list's order, and how exports to each spell
// what is not plain: Oracle's date calls, MySQL's backslash escapes.
TEST(DatabaseKinds, TheExportTargetsAreKindsWhoseProductsSpellTheirValues)
{
    struct Case {
        int target;
        const char* type;
        bool oracleDates, backslashEscapes;
    };
    const Case cases[] = {{0, "ORACLE", true, false}, {1, "MSSQL", false, false}, {2, "MYSQL", false, true}};
    for (const Case& c : cases) {
        const TDatabaseKindRow* row = ExportTargetKindRow(c.target);
        ASSERT_NE(row, nullptr) << c.target;
        EXPECT_EQ(row->DBType, c.type);
        const TDatabaseTraits& traits = DatabaseTraitsOf(row->DbmsName);
        EXPECT_EQ(traits.readsOracleDateCalls, c.oracleDates) << c.type;
        EXPECT_EQ(traits.lexis.backslashEscapes, c.backslashEscapes) << c.type;
    }
    EXPECT_EQ(ExportTargetKindRow(3), nullptr);
    EXPECT_EQ(ExportTargetKindRow(-1), nullptr);
}
