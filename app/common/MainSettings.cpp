#include "app/common/MainSettings.h"

#include "app/common/LinkEngine.h"
#include "app/common/LinkEntry.h"
#include "core/utCommon/StringRoutines.h"
#include "core/utCommon/VeskINI.h"
#include "platform/text/AnsiStrings.h"

namespace {

AnsiString Read(TVeskINI& ini, const char* section, const AnsiString& key)
{
    AnsiString value;
    ini.GetProfileString(section, key, value);
    return value;
}

}  // namespace

void ReadStartupSettings(TVeskINI& ini, TDBLink& link)
{
    link.SavePassword = IfEmpty(Read(ini, OnLoadSection, SavePasswordKey), "0") != "0";
    link.DBEngine = Trim(UpperCase(IfEmpty(Read(ini, OnLoadSection, DBEngineKey), LinkEngineName(TLinkEngine::BDE))));
    link.AliasName = Read(ini, OnLoadSection, AliasNameKey);

    int exportType = 0;
    if (!TryStrToInt(IfEmpty(Read(ini, OnLoadSection, ExportDBTypeKey), "0"), exportType))
        return;
    // A number the dialog does not list would select nothing there: it counts as the first.
    link.ExportDBType = exportType >= 0 && exportType < ExportDBTypeCount ? exportType : 0;

    if (LinkEngineNamed(link.DBEngine) == TLinkEngine::BDE) {
        const TLinkEntry entry = ParseLinkEntry(Read(ini, BDELinkSection, link.AliasName));
        link.Server = entry.Server;
        link.Database = entry.Database;
        link.User = entry.User;
        link.Password = entry.Password;
        link.Location = entry.Location;
    } else {
        link.ConnectString = Read(ini, ADOLinkSection, link.AliasName);
    }
}

void WritePasswordKeys(TVeskINI& ini, const TDBLink& link)
{
    ini.WriteProfileString(OnLoadSection, PasswordKey, link.SavePassword ? link.Password : AnsiString());
    ini.WriteProfileString(OnLoadSection, SavePasswordKey, link.SavePassword ? "1" : "0");
}

void WriteExitSettings(TVeskINI& ini, const AnsiString& fileName, TDBLink& link)
{
    if (link.AliasName.empty())
        return;
    ini.LoadFormFile(fileName);
    link.DBEngine = Trim(UpperCase(link.DBEngine));
    if (LinkEngineNamed(link.DBEngine) == TLinkEngine::BDE) {
        ini.WriteProfileString(OnLoadSection, DBEngineKey, link.DBEngine);
        ini.WriteProfileString(OnLoadSection, AliasNameKey, link.AliasName);
        if (link.SavePassword)
            ini.WriteProfileString(BDELinkSection, link.AliasName, FormatLinkEntry(link));
    } else {
        ini.WriteProfileString(OnLoadSection, AliasNameKey, link.AliasName);
    }
    WritePasswordKeys(ini, link);
}
