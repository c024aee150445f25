// The editor's keyboard and mouse handler chains. Companion components (completion,
// templates) see a key before the editor acts on it and may swallow it by setting it to 0.
#pragma once

#include "platform/classes/Keys.h"
#include "editor/SynEditTypes.h"
#include "platform/text/System.h"

#include <vector>

using TKeyEvent = TMethodPtr<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = TMethodPtr<void(TObject* Sender, char& Key)>;
using TMouseEvent = TMethodPtr<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseCursorEvent = TMethodPtr<void(TObject* Sender, const TBufferCoord& LineCharPos, TCursor& Cursor)>;

// Method pointers, oldest first. Remove takes out the newest equal entry only, so a handler
// added twice stays hooked once.
template <class Event>
class TMethodList {
public:
    void Add(const Event& method) { items_.push_back(method); }
    void Remove(const Event& method)
    {
        for (size_t i = items_.size(); i-- > 0;)
            if (items_[i] == method) {
                items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    int Count() const { return static_cast<int>(items_.size()); }
    const Event& Items(int index) const { return items_.at(static_cast<size_t>(index)); }

private:
    std::vector<Event> items_;
};

class TSynEditKbdHandler : public TObject {
public:
    void AddKeyDownHandler(const TKeyEvent& handler) { keyDownChain_.Add(handler); }
    void RemoveKeyDownHandler(const TKeyEvent& handler) { keyDownChain_.Remove(handler); }
    void AddKeyUpHandler(const TKeyEvent& handler) { keyUpChain_.Add(handler); }
    void RemoveKeyUpHandler(const TKeyEvent& handler) { keyUpChain_.Remove(handler); }
    void AddKeyPressHandler(const TKeyPressEvent& handler) { keyPressChain_.Add(handler); }
    void RemoveKeyPressHandler(const TKeyPressEvent& handler) { keyPressChain_.Remove(handler); }
    void AddMouseDownHandler(const TMouseEvent& handler) { mouseDownChain_.Add(handler); }
    void RemoveMouseDownHandler(const TMouseEvent& handler) { mouseDownChain_.Remove(handler); }
    void AddMouseUpHandler(const TMouseEvent& handler) { mouseUpChain_.Add(handler); }
    void RemoveMouseUpHandler(const TMouseEvent& handler) { mouseUpChain_.Remove(handler); }
    void AddMouseCursorHandler(const TMouseCursorEvent& handler) { mouseCursorChain_.Add(handler); }
    void RemoveMouseCursorHandler(const TMouseCursorEvent& handler) { mouseCursorChain_.Remove(handler); }

    // Newest handler first; the key chains stop once a handler has consumed the key.
    // A chain that is already running (a handler made the editor run it again) returns at once.
    void ExecuteKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
    void ExecuteKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
    void ExecuteKeyPress(TObject* sender, char& key);
    void ExecuteMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void ExecuteMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void ExecuteMouseCursor(TObject* sender, const TBufferCoord& lineCharPos, TCursor& cursor);

private:
    TMethodList<TKeyPressEvent> keyPressChain_;
    TMethodList<TKeyEvent> keyDownChain_;
    TMethodList<TKeyEvent> keyUpChain_;
    TMethodList<TMouseEvent> mouseDownChain_;
    TMethodList<TMouseEvent> mouseUpChain_;
    TMethodList<TMouseCursorEvent> mouseCursorChain_;
    bool inKeyPress_ = false;
    bool inKeyDown_ = false;
    bool inKeyUp_ = false;
    bool inMouseDown_ = false;
    bool inMouseUp_ = false;
    bool inMouseCursor_ = false;
};
