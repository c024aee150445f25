// A private world for each test: the module in a folder of its own, a registry store, a
// Windows folder, a temporary folder, a fixed clock and a command line, all undone after.
#pragma once

#include "helpkit/HelpKit.h"
#include "platform/testing/TempFolder.h"
#include "helpkit/hh.h"
#include "helpkit/hh_funcs.h"
#include "platform/system/CommandLine.h"
#include "platform/system/ModulePaths.h"
#include "platform/system/Registry.h"
#include "platform/system/VersionInfo.h"
#include "platform/text/DateTime.h"
#include "platform/text/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

class HelpKitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        savedTmpDir = tmp ? tmp : "";
        hadTmpDir = tmp != nullptr;
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = folder.Path() + info->name();
        for (const char* dir : {"/app", "/win/lib", "/tmp"})
            std::filesystem::create_directories(root + dir);
        WriteFileBytes(root + "/app/vesknavigator", "");
        SetModuleFileName(root + "/app/vesknavigator");
        SetRegistryStoreFileName(root + "/registry.reg");
        SetWindowsDirectory(root + "/win");
        ::setenv("TMPDIR", (root + "/tmp").c_str(), 1);
        SetClock([] { return EncodeDate(2026, 12, 12) + EncodeTime(9, 5, 7, 0); });
        SetFileVersionInfoReader([this](std::string_view fileName) -> std::optional<TVersionResource> {
            auto it = versions.find(std::string(fileName));
            if (it == versions.end())
                return std::nullopt;
            TVersionResource resource;
            const hh_funcs::TVersionParts& v = it->second;
            resource.FileVersionMS = static_cast<uint32_t>(v.Major) << 16 | v.Minor;
            resource.FileVersionLS = static_cast<uint32_t>(v.Release) << 16 | v.Build;
            return resource;
        });
        CommandLine({});
    }

    void TearDown() override
    {
        HelpKitShutdown();
        hh::UnloadHtmlHelpControl();
        hh_funcs::DebugLog.reset();
        SetModuleFileName("");
        SetRegistryStoreFileName("");
        SetWindowsDirectory("");
        SetClock(nullptr);
        SetFileVersionInfoReader(nullptr);
        SetCommandLine(0, nullptr);
        if (hadTmpDir)
            ::setenv("TMPDIR", savedTmpDir.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

    // The program's parameters after its name.
    void CommandLine(std::vector<const char*> params)
    {
        params.insert(params.begin(), "vesknavigator");
        SetCommandLine(static_cast<int>(params.size()), params.data());
    }

    void RegisterControl(const std::string& path)
    {
        TRegistry registry;
        registry.SetRootKey(HKEY_CLASSES_ROOT);
        ASSERT_TRUE(registry.OpenKey("\\CLSID\\{adb880a6-d8ff-11cf-9377-00aa003b7a11}\\InprocServer32", true));
        registry.WriteExpandString("", path);
    }

    TTempFolder folder;
    std::string root;
    std::map<std::string, hh_funcs::TVersionParts> versions;  // the files that carry a version

private:
    std::string savedTmpDir;
    bool hadTmpDir = false;
};
