#include "querybuilder/QBPopup.h"

#include "platform/controls/Menus.h"
#include "querybuilder/QBLnkFrm.h"

namespace {

TOQBPopupPresenter& Presenter()
{
    static TOQBPopupPresenter presenter;
    return presenter;
}

TOQBLinkOptionsDialog& LinkDialog()
{
    static TOQBLinkOptionsDialog dialog;
    return dialog;
}

}  // namespace

void QBPopup(TPopupMenu* menu, TPoint screen)
{
    if (Presenter())
        Presenter()(menu, screen);
    else
        menu->Popup(screen.X, screen.Y);
}

TOQBPopupPresenter SetQBPopupPresenter(TOQBPopupPresenter presenter)
{
    return std::exchange(Presenter(), std::move(presenter));
}

bool QBLinkOptions(TOQBLinkOptions& options)
{
    return LinkDialog() ? LinkDialog()(options) : ShowLinkOptionsForm(options);
}

TOQBLinkOptionsDialog SetQBLinkOptionsDialog(TOQBLinkOptionsDialog dialog)
{
    return std::exchange(LinkDialog(), std::move(dialog));
}
