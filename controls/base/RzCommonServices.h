// Services several controls of the control set share: the one process-wide list of blinking
// controls with its timer, the settings-store component, the readers that drop obsolete
// properties of old form files, and small platform queries (Windows version, monitors and
// their work areas, the designer's change notice).
#pragma once

#include "platform/classes/Component.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Forms.h"
#include "platform/controls/Timers.h"
#include "platform/forms/FormReader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Every listed control is asked CM_BLINKQUERY on each phase change; one that answers 1 is
// sent CM_BLINKPHASE with the new phase (0 or 1). The timer runs from creation to destruction,
// whether or not a control blinks; both phases last 500 ms unless changed.
class TRzBlinkingControlsList : public TObject {
public:
    TRzBlinkingControlsList();
    ~TRzBlinkingControlsList() override;
    TRzBlinkingControlsList(const TRzBlinkingControlsList&) = delete;
    TRzBlinkingControlsList& operator=(const TRzBlinkingControlsList&) = delete;

    void AddControl(TControl* control);     // no duplicate check
    void RemoveControl(TControl* control);  // the first entry
    virtual int GetCount() const { return static_cast<int>(controls_.size()); }
    bool Phase() const { return phase_; }

    // Shared by every status pane: the panes' properties of these names read and write them.
    uint16_t BlinkIntervalOff = 500;
    uint16_t BlinkIntervalOn = 500;

private:
    void TimerExpired(TObject* sender);
    bool phase_ = true;
    std::vector<TControl*> controls_;
    std::unique_ptr<TTimer> timer_;
};

// The process-wide list: none until the first status pane asks for it.
TRzBlinkingControlsList* BlinkingControlsList();
TRzBlinkingControlsList& AcquireBlinkingControlsList();
// Frees the list when it holds no control any more.
void ReleaseBlinkingControlsList();

enum TRzPathType { ptIniFile, ptRegistry };
enum TRzRegKey { hkeyClassesRoot, hkeyCurrentUser, hkeyLocalMachine, hkeyUsers, hkeyPerformanceData,
                 hkeyCurrentConfig, hkeyDynData };
enum TRzRegAccessKey { keyQueryValue, keySetValue, keyCreateSubKey, keyEnumerateSubKeys, keyNotify,
                       keyCreateLink, keyRead, keyWrite, keyExecute, keyAllAccess };
using TRzRegAccess = TSet<TRzRegAccessKey>;

// Where a frame controller would keep its settings. No window of the program makes one; its
// properties are kept so that a form naming one reads.
class TRzRegIniFile : public TComponent {
public:
    explicit TRzRegIniFile(TComponent* owner = nullptr);
    const AnsiString& Path() const { return path_; }
    void SetPath(const AnsiString& value);
    TRzPathType PathType() const { return pathType_; }
    void SetPathType(TRzPathType value);
    TRzRegKey RegKey() const { return regKey_; }
    void SetRegKey(TRzRegKey value);
    TRzRegAccess RegAccess() const { return regAccess_; }
    void SetRegAccess(TRzRegAccess value);
    // Set by every change, so the store is opened afresh before its next use.
    bool Changed() const { return changed_; }

private:
    AnsiString path_;
    TRzPathType pathType_ = ptIniFile;
    TRzRegKey regKey_ = hkeyCurrentUser;
    TRzRegAccess regAccess_ = {keyAllAccess};
    bool changed_ = true;
};

// Readers for properties that old form files hold and the controls drop: each takes one value
// of its kind (a value of another kind is a read error) and keeps nothing.
class TRzOldPropReader {
public:
    static void SkipBoolean(const TFormValue& value);
    static void SkipIdent(const TFormValue& value);
    static void SkipInteger(const TFormValue& value);
    static void SkipSet(const TFormValue& value);

    // Registers Skip for each name of T's obsolete properties.
    template <class T>
    static void Register(std::initializer_list<const char*> names, void (*skip)(const TFormValue&))
    {
        for (const char* name : names)
            TFormRegistry::Instance().RegisterOldProperty<T>(
                name, [skip](T*, const TFormValue& v, TReadContext&) { skip(v); });
    }
};

// 0 Windows 95, 1 NT 4, 2 Windows 98, 3 Me, 4 2000, 5 XP, 6 Server 2003, 7 Vista; above 7 false.
bool IsWindowsVersionAtLeast(int index);
bool IsWindowsVersionAtLeast(int index, int platform, int majorVersion, int minorVersion);

// The work area of the monitor nearest to the control's window.
void GetControlMonitorWorkArea(const TControl* control, TRect& rect);
int GetControlMonitorWorkAreaWidth(const TControl* control);
void GetMonitorWorkArea(const TMonitor& monitor, TRect& rect);
void GetMonitorBounds(const TMonitor& monitor, TRect& rect);
std::optional<TMonitor> FindMonitorAtPoint(TPoint point);

// Ch is the character after a single '&' of Caption, without regard to case.
bool IsAccelerator(intptr_t ch, const AnsiString& caption);

// Tells a form designer that the component's form changed; at run time (always, on this
// platform, which has no designer) it does nothing.
void NotifyDesignerModified(TComponent* component);
