// The main window made in a working folder of its own, with scripted message boxes and
// file dialogs.
#pragma once

#include "TestQueue.h"
#include "app/common/MainState.h"
#include "app/utMain/MainForm.h"
#include "platform/classes/FilePaths.h"
#include "platform/system/Dialogs.h"
#include "platform/testing/TempFolder.h"
#include "platform/text/FileBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

// Tells when a component has been freed.
class TFreeWatch : public TComponent {
public:
    explicit TFreeWatch(TComponent* watched) : TComponent(nullptr) { watched->FreeNotification(this); }
    bool Freed = false;
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == opRemove)
            Freed = true;
    }
};

// Handles messages until Done or until a generous bound has passed (then the test fails).
inline bool PumpUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Application->ProcessMessages();
    }
    return true;
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousDir_ = GetCurrentDir();
        SetCurrentDir(folder_.Path());
    }
    void TearDown() override
    {
        if (form_ && !watch_->Freed)
            delete form_;
        watch_.reset();
        Application->ProcessMessages();
        SetCurrentDir(previousDir_);
    }

    TfrmMain* Open()
    {
        form_ = new TfrmMain(Application);
        watch_ = std::make_unique<TFreeWatch>(form_);
        return form_;
    }
    // The connection of the window opened last.
    TCurrentConnection& Current() const { return form_->Connection(); }
    AnsiString Folder() const { return folder_.Path(); }
    AnsiString Settings() const { return Folder() + "VeskNavigator.ini"; }

    TScriptedDialogs dialogs;
    TfrmMain* form_ = nullptr;
    std::unique_ptr<TFreeWatch> watch_;

private:
    AnsiString previousDir_;
    TTempFolder folder_;
};
