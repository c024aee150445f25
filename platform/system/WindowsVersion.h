// What the system learns of the operating system it runs on. The platform answers one
// fixed, recent Windows version, so that version-dependent code takes its modern paths;
// the locale is the one the system is written for: Traditional Chinese, Taiwan.
#pragma once

enum { VER_PLATFORM_WIN32s = 0, VER_PLATFORM_WIN32_WINDOWS = 1, VER_PLATFORM_WIN32_NT = 2 };

inline constexpr int Win32Platform = VER_PLATFORM_WIN32_NT;
inline constexpr int Win32MajorVersion = 10;
inline constexpr int Win32MinorVersion = 0;
inline constexpr int Win32BuildNumber = 19045;
inline constexpr const char* Win32CSDVersion = "";  // no service pack

struct TSysLocale {
    int DefaultLCID;
    int PriLangID;
    int SubLangID;
    bool FarEast;
    bool MiddleEast;
};

// zh-TW: LCID 0x0404, primary language Chinese (0x04), sublanguage Traditional (0x01).
inline constexpr TSysLocale SysLocale{0x0404, 0x04, 0x01, true, false};
inline constexpr char DecimalSeparator = '.';
