// The settings file of the working folder and the names in it, for the main window's
// start-up and exit and the connection dialog. Sections and keys are matched without
// regard to case by the settings file; they are written as they stand here.
#pragma once

inline constexpr const char* SettingsFileName = "VeskNavigator.ini";

// The last choices.
inline constexpr const char* OnLoadSection = "OnLoad";
inline constexpr const char* SavePasswordKey = "SavePassword";  // "1" or "0"
inline constexpr const char* DBEngineKey = "DBEngine";          // "BDE" or "ADO"
inline constexpr const char* AliasNameKey = "AliasName";
inline constexpr const char* ExportDBTypeKey = "ExportDBType";  // decimal index
inline constexpr const char* PasswordKey = "Password";          // written, never read

// One key per link name: the ADO connection string as typed, or the BDE link entry
// (LinkEntry.h).
inline constexpr const char* ADOLinkSection = "ADO-Link";
inline constexpr const char* BDELinkSection = "BDE-Link";
