#include "HelpKitFixture.h"

#include "platform/text/AnsiStrings.h"

#include <sys/stat.h>

namespace {

AnsiString Lines(std::initializer_list<AnsiString> lines)
{
    AnsiString text;
    for (const AnsiString& line : lines)
        text += line + "\r\n";
    return text;
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

using DebugLogTest = HelpKitTest;

TEST_F(DebugLogTest, RulesMarkedLinesAndStampedLines)
{
    const std::string log = root + "/app/lines.txt";
    hh_funcs::TDLogFile file(log, true, true, false, false);  // no header: nothing written yet
    EXPECT_FALSE(FileExists(log));
    file.WriteLogLine("=");
    file.WriteLogLine("-");
    file.WriteLogLine("!System block");
    file.WriteLogLine("-not a rule");
    file.WriteLogLine("Connected 100%s");  // written as it stands, never as a format
    file.WriteLogLine("");
    file.TimeStamps = false;
    file.WriteLogLine("plain");
    EXPECT_EQ(ReadFileBytes(log), Lines({AnsiString(79, '='), AnsiString(79, '-'), "System block", "not a rule",
                                         "09:05:07   Connected 100%s", "09:05:07   ", "plain"}));
}

TEST_F(DebugLogTest, TheHeaderDescribesTheSystemByteForByte)
{
    const std::string app = root + "/app";
    versions[app + "/vesknavigator"] = {1, 0, 0, 0};
    CommandLine({"/Debug", "two words"});
    hh_funcs::ProbeHelpEnvironment();
    ASSERT_TRUE(hh_funcs::DebugMode);
    EXPECT_EQ(hh_funcs::DebugLog->FileName, app + "/HHDebug.txt");
    EXPECT_EQ(ReadFileBytes(app + "/HHDebug.txt"),
              Lines({AnsiString(79, '='),
                     "Log File:             \t" + app + "/HHDebug.txt",
                     "Date:                 \t2026/12/12 09:05:07",
                     "Operating System:      \tWindows NT 10.0 (Build 19045) No Service Pack",
                     "SysLocale.DefaultLCID: \t0x0404 (1028)",
                     "SysLocale.PriLangID:   \t0x0004 (4)",
                     "SysLocale.SubLangID:   \t0x0001 (1)",
                     "DecimalSeparator:      \t.",
                     AnsiString(79, '-'),
                     "EXE Path =          \t" + app + "/vesknavigator",
                     "EXE Version =       \t1.0.0.0",
                     "Cmdline Param(s) =  \t/Debug | two words",
                     "Actual CmdLine =  \tvesknavigator /Debug \"two words\"",
                     "_RunDir =           \t" + app,
                     "_ModuleName =       \tvesknavigator",
                     "_ModuleDir =        \t" + app,
                     "_ModulePath =        \t" + app + "/vesknavigator",
                     "Module Version =       \t1.0.0.0",
                     AnsiString(79, '-'),
                     "_hhInstalled =      \tNO",
                     "_hhVerStr =         \t",
                     "_hhFriendlyVerStr = \t",
                     AnsiString(79, '-'),
                     "_ieInstalled =      \tNO",
                     "_ieVerStr =         \t",
                     "_ieFriendlyVerStr = \t",
                     AnsiString(79, '=')}));
}

TEST_F(DebugLogTest, TheHeaderShowsInstalledVersionsWithTheirLabels)
{
    WriteFileBytes(root + "/win/lib/hhctrl.ocx", "");
    WriteFileBytes(root + "/win/lib/Shdocvw.dll", "");
    versions[root + "/win/lib/hhctrl.ocx"] = {5, 2, 3669, 0};
    versions[root + "/win/lib/Shdocvw.dll"] = {4, 70, 0, 1155};
    CommandLine({"-debug"});
    hh_funcs::ProbeHelpEnvironment();
    EXPECT_EQ(hh_funcs::hhVersion.Release, 3669);
    AnsiString log = ReadFileBytes(root + "/app/HHDebug.txt");
    for (const char* line : {"_hhInstalled =      \tYES\r\n", "_hhVerStr =         \t5.2.3669.0\r\n",
                             "_hhFriendlyVerStr = \t1.4a\r\n", "_ieInstalled =      \tYES\r\n",
                             "_ieVerStr =         \t4.70.1155.0\r\n", "_ieFriendlyVerStr = \tInternet Explorer 3.0\r\n"})
        EXPECT_NE(log.find(line), AnsiString::npos) << line;
}

TEST_F(DebugLogTest, DebugModeComesFromTheMarkerFileOrTheSwitch)
{
    const struct {
        std::vector<const char*> params;
        bool debug;
    } cases[] = {
        {{"/debug"}, true},  {{"-debug"}, true},   {{"/DEBUG"}, true},   {{"-Debug"}, true},
        {{"x", "/dEbUg"}, true}, {{}, false},      {{"debug"}, false},   {{"/debugx"}, false},
        {{"--debug"}, false},
    };
    const std::string log = root + "/app/HHDebug.txt";
    for (const auto& c : cases) {
        CommandLine(c.params);
        hh_funcs::ProbeHelpEnvironment();
        EXPECT_EQ(hh_funcs::DebugMode, c.debug) << (c.params.empty() ? "(none)" : c.params.back());
        EXPECT_EQ(FileExists(log), c.debug);
    }

    CommandLine({});
    WriteFileBytes(root + "/app/debug.debug", "");
    hh_funcs::ProbeHelpEnvironment();
    EXPECT_TRUE(hh_funcs::DebugMode);
    EXPECT_TRUE(FileExists(log));
}

TEST_F(DebugLogTest, WithoutDebugModeAnOldLogIsDeletedAndNothingWritten)
{
    const std::string log = root + "/app/HHDebug.txt";
    WriteFileBytes(log, "from an earlier run\r\n");
    ::chmod(log.c_str(), 0444);
    hh_funcs::ProbeHelpEnvironment();
    EXPECT_FALSE(hh_funcs::DebugMode);
    EXPECT_FALSE(FileExists(log));
    EXPECT_EQ(FolderEntries(root + "/app"), std::vector<std::string>{"vesknavigator"});
}

TEST_F(DebugLogTest, TheLogFallsBackToTheTemporaryFolder)
{
    // A module whose folder cannot hold files: a path through a plain file.
    WriteFileBytes(root + "/blocker", "");
    SetModuleFileName(root + "/blocker/app/vesknavigator");
    CommandLine({"/debug"});
    hh_funcs::ProbeHelpEnvironment();
    EXPECT_EQ(hh_funcs::LogFolder, root + "/tmp");
    EXPECT_TRUE(FileExists(root + "/tmp/HHDebug.txt"));

    // A log named in a missing folder goes to the temporary folder under its own name.
    hh_funcs::TDLogFile file(root + "/missing/named.txt", false, false, false, false);
    EXPECT_EQ(file.FileName, root + "/tmp/named.txt");
    // An empty name is the log folder's HHDebug.txt.
    EXPECT_EQ(hh_funcs::TDLogFile("", false, false, false, true).FileName, root + "/tmp/HHDebug.txt");

    // Without a temporary folder, the system's.
    ::setenv("TMPDIR", (root + "/missing").c_str(), 1);
    EXPECT_EQ(hh_funcs::GetTempFolder(), "/tmp");
}

TEST_F(DebugLogTest, TheWritableProbeLeavesExistingFilesAlone)
{
    const std::string folder = root + "/app";
    WriteFileBytes(folder + "/$_Temp_$.$$$", "someone's data");
    EXPECT_TRUE(hh_funcs::IsFolderWritable(folder + "///"));
    EXPECT_EQ(ReadFileBytes(folder + "/$_Temp_$.$$$"), "someone's data");
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"$_Temp_$.$$$", "vesknavigator"}));
    EXPECT_FALSE(hh_funcs::IsFolderWritable(root + "/missing"));
}

TEST_F(DebugLogTest, StartUpAndShutDownRunOnceInTheirOrder)
{
    RegisterControl(TEST_CONTROL);
    versions[TEST_CONTROL] = {5, 2, 3790, 0};
    CommandLine({"/debug"});
    HelpKitStartup();
    ASSERT_NE(hh::HtmlHelpModule, nullptr);
    ASSERT_NE(hh_funcs::DebugLog, nullptr);
    EXPECT_TRUE(hh_funcs::hhInstalled);
    EXPECT_EQ(hh_funcs::hhFriendlyVerStr, "> 1.4a");

    // A second start-up does nothing: the log is not written again.
    const std::string log = root + "/app/HHDebug.txt";
    ASSERT_TRUE(FileExists(log));
    std::filesystem::remove(log);
    TLibrary* loaded = hh::HtmlHelpModule.get();
    HelpKitStartup();
    EXPECT_FALSE(FileExists(log));
    EXPECT_EQ(hh::HtmlHelpModule.get(), loaded);

    HelpKitShutdown();
    EXPECT_EQ(hh::HtmlHelpModule, nullptr);
    EXPECT_EQ(hh_funcs::DebugLog, nullptr);
    EXPECT_EQ(hh_funcs::ModulePath, "");
    EXPECT_EQ(hh_funcs::hhVerStr, "");
    HelpKitShutdown();
}

TEST_F(DebugLogTest, OnThisPlatformTheKitReportsNeitherControlNorBrowser)
{
    SetWindowsDirectory("");  // the platform's own folders
    hh_funcs::ProbeHelpEnvironment();
    EXPECT_EQ(hh::FindHtmlHelpControl(), "/usr/lib/hhctrl.ocx");
    EXPECT_FALSE(hh_funcs::hhInstalled);
    EXPECT_FALSE(hh_funcs::ieInstalled);
    EXPECT_EQ(hh_funcs::BoolToYesNo(hh_funcs::hhInstalled), "NO");
}
