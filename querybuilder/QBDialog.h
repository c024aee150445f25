// TOQBuilderDialog: how the rest of the program uses the query builder. The caller gives it
// an engine and calls Execute; on OK the built statement stands in SQL.
#pragma once

#include "platform/classes/Component.h"
#include "platform/text/Strings.h"
#include "querybuilder/QBuilderEngine.h"

#include <cstdint>
#include <functional>

class TOQBForm;

enum TOQBbutton { bSelectDBDialog, bOpenDialog, bSaveDialog, bRunQuery, bSaveResultsDialog };
// One bit per button (bit n for value n), as the dialog stores the set.
using TOQBbuttons = uint8_t;
inline constexpr TOQBbuttons AllOQBButtons = 31;

class TOQBuilderDialog : public TComponent {
public:
    explicit TOQBuilderDialog(TComponent* owner = nullptr);
    ~TOQBuilderDialog() override;

    TOQBForm* Form() const { return form_; }
    TStringList SQL;
    TOQBEngine* OQBEngine() const { return engine_; }
    void SetOQBEngine(TOQBEngine* engine);
    TOQBbuttons ShowButtons = AllOQBButtons;

    // Shows the builder window modally; true when the user left it with OK. False at once
    // while a window of this dialog is open or without an engine.
    virtual bool Execute();

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TOQBForm* form_ = nullptr;
    TOQBEngine* engine_ = nullptr;
};
