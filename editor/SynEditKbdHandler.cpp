#include "editor/SynEditKbdHandler.h"

namespace {

// Holds a chain's busy flag for one run; a handler that raises does not leave it set.
class TBusyGuard {
public:
    explicit TBusyGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~TBusyGuard() { flag_ = false; }
    TBusyGuard(const TBusyGuard&) = delete;
    TBusyGuard& operator=(const TBusyGuard&) = delete;

private:
    bool& flag_;
};

// Calls the handlers newest first on a snapshot, so a handler may unhook itself safely;
// stops early once Consumed answers true.
template <class Event, class Call, class Consumed>
void RunChain(const TMethodList<Event>& chain, bool& busy, Call call, Consumed consumed)
{
    if (busy)
        return;
    TBusyGuard guard(busy);
    std::vector<Event> handlers;
    handlers.reserve(static_cast<size_t>(chain.Count()));
    for (int i = 0; i < chain.Count(); ++i)
        handlers.push_back(chain.Items(i));
    for (size_t i = handlers.size(); i-- > 0;) {
        call(handlers[i]);
        if (consumed())
            return;
    }
}

}  // namespace

void TSynEditKbdHandler::ExecuteKeyDown(TObject* sender, uint16_t& key, TShiftState shift)
{
    RunChain(keyDownChain_, inKeyDown_, [&](const TKeyEvent& h) { h(sender, key, shift); }, [&] { return key == 0; });
}

void TSynEditKbdHandler::ExecuteKeyUp(TObject* sender, uint16_t& key, TShiftState shift)
{
    RunChain(keyUpChain_, inKeyUp_, [&](const TKeyEvent& h) { h(sender, key, shift); }, [&] { return key == 0; });
}

void TSynEditKbdHandler::ExecuteKeyPress(TObject* sender, char& key)
{
    RunChain(keyPressChain_, inKeyPress_, [&](const TKeyPressEvent& h) { h(sender, key); }, [&] { return key == 0; });
}

void TSynEditKbdHandler::ExecuteMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)
{
    RunChain(mouseDownChain_, inMouseDown_, [&](const TMouseEvent& h) { h(sender, button, shift, x, y); },
             [] { return false; });
}

void TSynEditKbdHandler::ExecuteMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)
{
    RunChain(mouseUpChain_, inMouseUp_, [&](const TMouseEvent& h) { h(sender, button, shift, x, y); },
             [] { return false; });
}

void TSynEditKbdHandler::ExecuteMouseCursor(TObject* sender, const TBufferCoord& lineCharPos, TCursor& cursor)
{
    RunChain(mouseCursorChain_, inMouseCursor_, [&](const TMouseCursorEvent& h) { h(sender, lineCharPos, cursor); },
             [] { return false; });
}
