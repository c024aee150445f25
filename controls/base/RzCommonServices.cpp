#include "controls/base/RzCommonServices.h"

#include "platform/system/WindowsVersion.h"

#include <algorithm>
#include <cctype>

namespace {

std::unique_ptr<TRzBlinkingControlsList> gBlinkingControlsList;

}  // namespace

TRzBlinkingControlsList::TRzBlinkingControlsList() : timer_(std::make_unique<TTimer>())
{
    timer_->SetInterval(500);
    timer_->OnTimer = TNotifyEvent(this, &TRzBlinkingControlsList::TimerExpired);
    timer_->SetEnabled(true);
}

TRzBlinkingControlsList::~TRzBlinkingControlsList() = default;

void TRzBlinkingControlsList::AddControl(TControl* control) { controls_.push_back(control); }

void TRzBlinkingControlsList::RemoveControl(TControl* control)
{
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it != controls_.end())
        controls_.erase(it);
}

void TRzBlinkingControlsList::TimerExpired(TObject*)
{
    phase_ = !phase_;
    timer_->SetInterval(phase_ ? BlinkIntervalOn : BlinkIntervalOff);
    // A copy: a control may leave the list while it answers.
    for (TControl* control : std::vector<TControl*>(controls_))
        if (control->Perform(CM_BLINKQUERY, 0, 0) == 1)
            control->Perform(CM_BLINKPHASE, phase_ ? 1 : 0, 0);
}

TRzBlinkingControlsList* BlinkingControlsList() { return gBlinkingControlsList.get(); }

TRzBlinkingControlsList& AcquireBlinkingControlsList()
{
    if (!gBlinkingControlsList)
        gBlinkingControlsList = std::make_unique<TRzBlinkingControlsList>();
    return *gBlinkingControlsList;
}

void ReleaseBlinkingControlsList()
{
    if (gBlinkingControlsList && gBlinkingControlsList->GetCount() == 0)
        gBlinkingControlsList.reset();
}

TRzRegIniFile::TRzRegIniFile(TComponent* owner) : TComponent(owner) {}

void TRzRegIniFile::SetPath(const AnsiString& value)
{
    if (path_ != value) {
        path_ = value;
        changed_ = true;
    }
}

void TRzRegIniFile::SetPathType(TRzPathType value)
{
    if (pathType_ != value) {
        pathType_ = value;
        changed_ = true;
    }
}

void TRzRegIniFile::SetRegKey(TRzRegKey value)
{
    if (regKey_ != value) {
        regKey_ = value;
        changed_ = true;
    }
}

void TRzRegIniFile::SetRegAccess(TRzRegAccess value)
{
    if (regAccess_ != value) {
        regAccess_ = value;
        changed_ = true;
    }
}

void TRzOldPropReader::SkipBoolean(const TFormValue& value) { AsBoolean(value); }
void TRzOldPropReader::SkipIdent(const TFormValue& value) { AsIdent(value); }
void TRzOldPropReader::SkipInteger(const TFormValue& value) { AsInteger(value); }
void TRzOldPropReader::SkipSet(const TFormValue& value)
{
    if (value.ValueKind != TFormValue::Set)
        throw EReadError("Invalid property value");
}

bool IsWindowsVersionAtLeast(int index) { return IsWindowsVersionAtLeast(index, Win32Platform, Win32MajorVersion, Win32MinorVersion); }

bool IsWindowsVersionAtLeast(int index, int platform, int majorVersion, int minorVersion)
{
    struct TVersionEntry {
        bool ntOnly;
        int major, minor;
    };
    static constexpr TVersionEntry entries[] = {
        {false, 4, 0}, {true, 4, 0}, {false, 4, 10}, {false, 4, 90},
        {true, 5, 0},  {true, 5, 1}, {true, 5, 2},   {true, 6, 0},
    };
    if (index < 0 || index >= static_cast<int>(std::size(entries)))
        return false;
    const TVersionEntry& e = entries[index];
    if (e.ntOnly ? platform != VER_PLATFORM_WIN32_NT
                 : platform != VER_PLATFORM_WIN32_NT && platform != VER_PLATFORM_WIN32_WINDOWS)
        return false;
    // Major and minor together: 6.0 is later than 5.1 although its minor is smaller.
    return majorVersion > e.major || (majorVersion == e.major && minorVersion >= e.minor);
}

void GetControlMonitorWorkArea(const TControl* control, TRect& rect)
{
    const TPoint origin = control->ClientToScreen(Point(0, 0));
    const TPoint center = Point(origin.X + control->Width() / 2, origin.Y + control->Height() / 2);
    GetMonitorWorkArea(Screen->MonitorFromPoint(center), rect);
}

int GetControlMonitorWorkAreaWidth(const TControl* control)
{
    TRect r;
    GetControlMonitorWorkArea(control, r);
    return r.Width();
}

void GetMonitorWorkArea(const TMonitor& monitor, TRect& rect) { rect = monitor.WorkareaRect; }

void GetMonitorBounds(const TMonitor& monitor, TRect& rect) { rect = monitor.BoundsRect; }

std::optional<TMonitor> FindMonitorAtPoint(TPoint point)
{
    for (int i = 0; i < Screen->MonitorCount(); ++i)
        if (PtInRect(Screen->Monitors(i).BoundsRect, point))
            return Screen->Monitors(i);
    return std::nullopt;
}

void NotifyDesignerModified(TComponent*) {}

namespace {

// The character after a single '&' of Caption, case-folded; 0 without one.
char AcceleratorOf(const AnsiString& caption)
{
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
        ++i;
    }
    return 0;
}

}  // namespace

bool IsAccelerator(intptr_t ch, const AnsiString& caption)
{
    const char a = AcceleratorOf(caption);
    return a != 0 && std::toupper(static_cast<int>(ch & 0xFF)) == static_cast<unsigned char>(a);
}
