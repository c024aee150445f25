// How the builder's windows open their popup menus and ask for link options. Both wait for
// the user, so the windows go through these two routines and tests put their own answers
// in place.
#pragma once

#include "platform/graphics/Types.h"
#include "platform/text/Strings.h"

#include <functional>

class TPopupMenu;

// Shows Menu at a screen point until the user chooses an item or leaves it.
using TOQBPopupPresenter = std::function<void(TPopupMenu* menu, TPoint screen)>;
void QBPopup(TPopupMenu* menu, TPoint screen);
// Installs a presenter (nullptr restores the menu's own); answers the one in force before.
TOQBPopupPresenter SetQBPopupPresenter(TOQBPopupPresenter presenter);

// What the link options dialog shows and what the user leaves in it.
struct TOQBLinkOptions {
    AnsiString Table1, Column1, Table2, Column2;
    int LinkOperator = 0;
    int JoinType = 0;
};
// True when the user confirmed; Options then holds the chosen operator and join type.
using TOQBLinkOptionsDialog = std::function<bool(TOQBLinkOptions& options)>;
bool QBLinkOptions(TOQBLinkOptions& options);
TOQBLinkOptionsDialog SetQBLinkOptionsDialog(TOQBLinkOptionsDialog dialog);
