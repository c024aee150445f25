// The window messages the editor answers itself: the standard edit messages (cut, copy,
// paste, clear, undo), the text messages, the dialog code, the cursor, and the messages that
// end mouse tracking.
#include "editor/view/SynEditControl.h"

#include <QGuiApplication>
#include <QInputMethod>

#include <algorithm>
#include <cstring>

void TSynEditControl::Dispatch(TMessage& message)
{
    if (message.Msg == CM_FONTCHANGED)
        FontChanged();
    if (!HandleEditMessage(message) && !HandleScrollMessage(message))
        TCustomControl::Dispatch(message);
}

// Answers whether the message is done with; the others go on to the platform's handling.
bool TSynEditControl::HandleEditMessage(TMessage& m)
{
    TSynEdit& e = *editor_;
    switch (m.Msg) {
    case WM_SETCURSOR:
        if ((m.LParam & 0xFFFF) != HTCLIENT || (ComponentState() & csDesigning))
            return false;
        UpdateMouseCursor();
        m.Result = 1;
        return true;
    case WM_CANCELMODE: return true;
    case WM_CAPTURECHANGED:
        captured_ = false;
        e.ComputeScroll(0, 0, false);
        return false;
    case WM_CUT:
        if (!e.ReadOnly())
            e.CutToClipboard();
        m.Result = 1;
        return true;
    case WM_COPY:
        e.CopyToClipboard();
        m.Result = 1;
        return true;
    case WM_PASTE:
        if (!e.ReadOnly())
            e.PasteFromClipboard();
        m.Result = 1;
        return true;
    case WM_CLEAR:
        if (!e.ReadOnly())
            e.SetSelText({});
        return true;
    case WM_UNDO: e.Undo(); return true;
    case WM_GETDLGCODE:
        TCustomControl::Dispatch(m);
        m.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (e.WantTabs())
            m.Result |= DLGC_WANTTAB;
        if (e.WantReturns())
            m.Result |= DLGC_WANTALLKEYS;
        return true;
    case WM_GETTEXT: {
        // At most the buffer's size less one byte, then the NUL; no room, nothing written.
        auto* buffer = reinterpret_cast<char*>(m.LParam);
        m.Result = 0;
        if (!buffer || m.WParam <= 0)
            return true;
        const AnsiString text = e.Text();
        const size_t count = std::min(text.size(), static_cast<size_t>(m.WParam - 1));
        std::memcpy(buffer, text.data(), count);
        buffer[count] = '\0';
        m.Result = static_cast<intptr_t>(count);
        return true;
    }
    case WM_GETTEXTLENGTH:
        m.Result = ControlState().Contains(csDocking) ? 0 : static_cast<intptr_t>(e.Text().size());
        return true;
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<const char*>(m.LParam);
        e.Lines().SetText(text ? AnsiString(text) : AnsiString());
        m.Result = -1;
        return true;
    }
    case WM_IME_NOTIFY:
        // The input method takes its composition font from the editor's (the ImFont query).
        if (m.WParam == IMN_SETOPENSTATUS && TCustomControl::HandleAllocated() && Focused())
            QGuiApplication::inputMethod()->update(Qt::ImFont);
        return false;
    default: return false;
    }
}
