// The object tree frame on the main window's left: the tree of the connected database's
// schemas, tables and views.
#pragma once

#include "platform/controls/ComCtrls.h"
#include "platform/controls/Forms.h"

class TfraObjectList : public TFrame {
public:
    explicit TfraObjectList(TComponent* owner);

    TTreeView* tvDB;
};
