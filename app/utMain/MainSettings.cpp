#include "app/utMain/MainSettings.h"

#include "core/utCommon/StringRoutines.h"
#include "core/utCommon/VeskINI.h"
#include "platform/text/AnsiStrings.h"
#include "platform/text/Cp950.h"

namespace {

constexpr const char* OnLoad = "OnLoad";

AnsiString Read(TVeskINI& ini, const char* section, const AnsiString& key)
{
    AnsiString value;
    ini.GetProfileString(section, key, value);
    return value;
}

AnsiString Field(const AnsiString& entry, int index) { return WideToAnsi(GetField(entry, index, "<,>", true)); }

}  // namespace

void ReadStartupSettings(TVeskINI& ini, TDBLink& link)
{
    link.SavePassword = IfEmpty(Read(ini, OnLoad, "SavePassword"), "0") != "0";
    link.DBEngine = Trim(UpperCase(IfEmpty(Read(ini, OnLoad, "DBEngine"), "BDE")));
    link.AliasName = Read(ini, OnLoad, "AliasName");

    int exportType = 0;
    if (!TryStrToInt(IfEmpty(Read(ini, OnLoad, "ExportDBType"), "0"), exportType))
        return;
    // A number the dialog does not list would select nothing there: it counts as the first.
    link.ExportDBType = exportType >= 0 && exportType < ExportDBTypeCount ? exportType : 0;

    if (link.DBEngine == "BDE") {
        AnsiString entry = Trim(Read(ini, "BDE-Link", link.AliasName));
        link.Server = Field(entry, 1);
        link.Database = Field(entry, 2);
        link.User = Field(entry, 3);
        link.Password = Field(entry, 4);
        link.Location = Field(entry, 5);
    } else {
        link.ConnectString = Read(ini, "ADO-Link", link.AliasName);
    }
}

AnsiString BDELinkEntry(const TDBLink& link)
{
    return link.Server + "<,>" + link.Database + "<,>" + link.User + "<,>" + link.Password;
}

void WritePasswordKeys(TVeskINI& ini, const TDBLink& link)
{
    ini.WriteProfileString(OnLoad, "Password", link.SavePassword ? link.Password : AnsiString());
    ini.WriteProfileString(OnLoad, "SavePassword", link.SavePassword ? "1" : "0");
}

void WriteExitSettings(TVeskINI& ini, const AnsiString& fileName, TDBLink& link)
{
    if (link.AliasName.empty())
        return;
    ini.LoadFormFile(fileName);
    link.DBEngine = Trim(UpperCase(link.DBEngine));
    if (link.DBEngine == "BDE") {
        ini.WriteProfileString(OnLoad, "DBEngine", link.DBEngine);
        ini.WriteProfileString(OnLoad, "AliasName", link.AliasName);
        if (link.SavePassword)
            ini.WriteProfileString("BDE-Link", link.AliasName, BDELinkEntry(link));
    } else {
        ini.WriteProfileString(OnLoad, "AliasName", link.AliasName);
    }
    WritePasswordKeys(ini, link);
}
