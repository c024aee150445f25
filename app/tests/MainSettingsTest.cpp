#include "app/common/MainSettings.h"
#include "platform/testing/TempFolder.h"

#include "core/utCommon/VeskINI.h"
#include "platform/text/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class MainSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = dir_.File("VeskNavigator.ini");
    }

    TDBLink Read(const std::string& bytes)
    {
        WriteFileBytes(file_, bytes);
        TVeskINI ini(file_);
        TDBLink link;
        ReadStartupSettings(ini, link);
        return link;
    }

    AnsiString Exit(const std::string& bytes, TDBLink link)
    {
        WriteFileBytes(file_, bytes);
        TVeskINI ini(file_);
        WriteExitSettings(ini, file_, link);
        return ReadFileBytes(file_);
    }

    TTempFolder dir_;
    AnsiString file_;
};

}  // namespace

TEST_F(MainSettings, FirstStartWithoutAFileGivesTheDefaults)
{
    TVeskINI ini(file_);
    TDBLink link;
    ReadStartupSettings(ini, link);
    EXPECT_EQ(link.DBEngine, "BDE");
    EXPECT_EQ(link.AliasName, "");
    EXPECT_EQ(link.ExportDBType, 0);
    EXPECT_FALSE(link.SavePassword);
    EXPECT_FALSE(FileExists(file_));
}

TEST_F(MainSettings, ReadsTheEngineInAnyCaseAndTheADOLink)
{
    TDBLink link = Read("[onload]\nsavepassword = 1\ndbengine =  ado \nALIASNAME = Sales\nExportDBType = 2\n\n"
                        "[ADO-Link]\nsales = Provider=MSDASQL.1;Data Source=x=y\n");
    EXPECT_TRUE(link.SavePassword);
    EXPECT_EQ(link.DBEngine, "ADO");
    EXPECT_EQ(link.AliasName, "Sales");
    EXPECT_EQ(link.ExportDBType, 2);
    EXPECT_EQ(link.ConnectString, "Provider=MSDASQL.1;Data Source=x=y");
}

TEST_F(MainSettings, ReadsFourOrFiveFieldsOfABDELink)
{
    const char* head = "[OnLoad]\r\nAliasName = DB1\r\n\r\n[BDE-Link]\r\n";
    TDBLink four = Read(std::string(head) + "DB1 = srv<,>db<,>scott<,>tiger\r\n");
    EXPECT_EQ(four.Server + "|" + four.Database + "|" + four.User + "|" + four.Password + "|" + four.Location,
              "srv|db|scott|tiger|");
    TDBLink five = Read(std::string(head) + "DB1 = srv<,>db<,>scott<,>tiger<,>/data\r");
    EXPECT_EQ(five.Location, "/data");
}

TEST_F(MainSettings, ABadExportTypeCountsAsTheFirst)
{
    // Not a number: reading stops there, so the link is not read either.
    TDBLink bad = Read("[OnLoad]\nDBEngine = ADO\nAliasName = A\nExportDBType = x\n[ADO-Link]\nA = s\n");
    EXPECT_EQ(bad.ExportDBType, 0);
    EXPECT_EQ(bad.ConnectString, "");
    TDBLink outOfRange = Read("[OnLoad]\nDBEngine = ADO\nAliasName = A\nExportDBType = 7\n[ADO-Link]\nA = s\n");
    EXPECT_EQ(outOfRange.ExportDBType, 0);
    EXPECT_EQ(outOfRange.ConnectString, "s");
}

TEST_F(MainSettings, ExitWithAnADOLinkWritesTheAliasAndThePasswordKeys)
{
    TDBLink link;
    link.DBEngine = "ado";
    link.AliasName = "DEMO";
    link.Password = "pw";
    link.SavePassword = true;
    EXPECT_EQ(Exit("[OnLoad]\r\nDBEngine = ADO\r\n\r\n[ADO-Link]\r\nDEMO = x\r\n", link),
              "[OnLoad]\r\nDBEngine = ADO\r\nAliasName = DEMO\r\nPassword = pw\r\nSavePassword = 1\r\n\r\n"
              "[ADO-Link]\r\nDEMO = x\r\n");
}

TEST_F(MainSettings, ExitWithABDEAliasWritesItsLinkOnlyWhenThePasswordIsSaved)
{
    const std::string start = "[OnLoad]\r\nAliasName = OLD\r\n\r\n[BDE-Link]\r\nDB1 = a<,>b<,>c<,>d\r\n";
    TDBLink link;
    link.DBEngine = "BDE";
    link.AliasName = "DB1";
    link.Server = "srv";
    link.Database = "db";
    link.User = "u";
    link.Password = "p";
    EXPECT_EQ(Exit(start, link),
              "[OnLoad]\r\nAliasName = DB1\r\nDBEngine = BDE\r\nPassword = \r\nSavePassword = 0\r\n\r\n"
              "[BDE-Link]\r\nDB1 = a<,>b<,>c<,>d\r\n");
    link.SavePassword = true;
    EXPECT_EQ(Exit(start, link),
              "[OnLoad]\r\nAliasName = DB1\r\nDBEngine = BDE\r\nPassword = p\r\nSavePassword = 1\r\n\r\n"
              "[BDE-Link]\r\nDB1 = srv<,>db<,>u<,>p\r\n");
}

TEST_F(MainSettings, ExitWithoutAnAliasWritesNothing)
{
    TDBLink link;
    link.DBEngine = "ADO";
    link.Password = "p";
    EXPECT_EQ(Exit("[OnLoad]\r\nDBEngine = ADO\r\n", link), "[OnLoad]\r\nDBEngine = ADO\r\n");
}
