// The control set's text boxes: the platform's edit and memo with a frame of their own in the
// border around the text, colours that follow the state (disabled, focused, read-only), a
// frame controller and Enter acting as Tab. The memo also reports the caret's line and column
// (1-based) and moves the caret to a line or a column.
#pragma once

#include "controls/base/RzCommonColors.h"
#include "controls/base/RzCommonFrameController.h"
#include "controls/base/RzCommonWindows.h"
#include "controls/base/RzEditFrame.h"
#include "controls/base/RzStateColors.h"
#include "platform/controls/StdCtrls.h"

using TLineColChangeEvent = TMethodPtr<void(TObject* Sender, int Line, int Column)>;
using TClipboardChangeEvent = TMethodPtr<void(TObject* Sender, bool HasSelection, bool HasText)>;
using TMouseWheelUpDownEvent = TMethodPtr<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;

// The frame, state colours and Enter-as-Tab behaviour the edit and the memo share, over
// either base.
template <class Base>
class TRzTextBox : public Base, public TRzFrameSettings<TRzTextBox<Base>>, public IRzFrameControllerNotifications {
public:
    explicit TRzTextBox(TComponent* owner) : Base(owner)
    {
        this->paintsNonClient_ = true;
        ReserveEditBorder(this->Handle());
        SetEditBackColor(this->Handle(), this->Color());
    }
    ~TRzTextBox() override
    {
        if (frameController_)
            frameController_->RemoveControl(this);
    }

    bool TabOnEnter = false;
    TColor DisabledColor() const { return colors_.Disabled; }
    void SetDisabledColor(TColor value) { colors_.Disabled = value; UpdateColors(); }
    TColor FocusColor() const { return colors_.Focus; }
    void SetFocusColor(TColor value) { colors_.Focus = value; UpdateColors(); }
    TColor ReadOnlyColor() const { return colors_.ReadOnly; }
    void SetReadOnlyColor(TColor value) { colors_.ReadOnly = value; UpdateColors(); }
    bool ReadOnlyColorOnFocus() const { return colors_.ReadOnlyOnFocus; }
    void SetReadOnlyColorOnFocus(bool value) { colors_.ReadOnlyOnFocus = value; UpdateColors(); }
    void SetReadOnly(bool value) override
    {
        if (value == this->ReadOnly())
            return;
        Base::SetReadOnly(value);
        ReadOnlyChanged();
    }

    TRzFrameController* FrameController() const { return frameController_; }
    void SetFrameController(TRzFrameController* value) { ReplaceFrameController(frameController_, value, this); }
    TRzFrameControllerNotifications FrameControllerNotifications() const override { return notifications_; }
    void SetFrameControllerNotifications(TRzFrameControllerNotifications value) { notifications_ = value; }

    void Loaded() override
    {
        Base::Loaded();
        UpdateColors();
        RepaintFrame();
    }
    void Notification(TComponent* component, TOperation operation) override
    {
        Base::Notification(component, operation);
        if (operation == opRemove && component == frameController_)
            frameController_ = nullptr;
    }
    void Dispatch(TMessage& m) override
    {
        switch (m.Msg) {
        case WM_KEYDOWN:
            // Enter goes no further: focus moves on as after Tab.
            if (TabOnEnter && m.WParam == VK_RETURN) {
                PostTabFromControl(this);
                m.Result = 1;
                return;
            }
            break;
        case WM_NCPAINT:
            if (auto* canvas = reinterpret_cast<TCanvas*>(m.WParam))
                frame_.Paint(*canvas, this->Width(), this->Height(), this->Color(), focused_ || mouseOver_);
            return;
        case CM_ENTER: UpdateFrame(false, true); break;
        case CM_EXIT: UpdateFrame(false, false); break;
        case CM_MOUSEENTER:
            Base::Dispatch(m);
            if (!this->HasState(csDesigning))
                UpdateFrame(true, true);
            return;
        case CM_MOUSELEAVE:
            Base::Dispatch(m);
            UpdateFrame(true, false);
            return;
        default: break;
        }
        Base::Dispatch(m);
        if (m.Msg == CM_ENABLEDCHANGED)
            UpdateColors();
        else if (m.Msg == CM_COLORCHANGED) {
            SetEditBackColor(this->Handle(), this->Color());
            if (!updatingColor_)
                colors_.ColorChanged(this->Color());
        }
    }

protected:
    void UpdateColors()
    {
        if (this->HasState(csLoading))
            return;
        updatingColor_ = true;
        this->SetColor(colors_.For(this->Enabled(), focused_, this->ReadOnly()));
        updatingColor_ = false;
    }
    // The mouse (ViaMouse) or the focus came or went; the frame shows it when hot tracking.
    void UpdateFrame(bool viaMouse, bool value)
    {
        (viaMouse ? mouseOver_ : focused_) = value;
        if (frame_.HotTrack)
            RepaintFrame();
        UpdateColors();
    }
    void RepaintFrame() { this->Invalidate(); }
    virtual void ReadOnlyChanged()
    {
        UpdateColors();
        RepaintFrame();
    }

private:
    using TRzFrameSettings<TRzTextBox<Base>>::frame_;

    TRzStateColors colors_;
    TRzFrameController* frameController_ = nullptr;
    TRzFrameControllerNotifications notifications_ = fccAll;
    bool focused_ = false;
    bool mouseOver_ = false;
    bool updatingColor_ = false;
};

class TRzEdit : public TRzTextBox<TEdit> {
public:
    using TRzTextBox<TEdit>::TRzTextBox;
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);

private:
    TAlignment alignment_ = taLeftJustify;
};

// The memo answers the edit control's messages (EM_SETSEL, EM_LINEINDEX, EM_LINEFROMCHAR,
// EM_LINELENGTH, EM_GETFIRSTVISIBLELINE, EM_LINESCROLL, EM_SCROLL, EM_CHARFROMPOS) with
// positions in bytes of its Text, a line break counting its two bytes CR LF, and lines
// counted from 0.
class TRzMemo : public TRzTextBox<TMemo> {
public:
    using TRzTextBox<TMemo>::TRzTextBox;
    // The caret's line and column, from 1; the column counts bytes.
    int GetLine();
    int GetColumn();
    // Moves the caret to the start of Line, scrolled to the top; a line outside the text
    // (0 or less included) leaves the caret where it is.
    void GoToLine(int line);
    // Moves the caret to Column of its line; past the line's end + 1 nothing happens.
    void GoToColumn(int column);
    TLineColChangeEvent OnLineColChange;
    TClipboardChangeEvent OnClipboardChange;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    void Dispatch(TMessage& message) override;

protected:
    virtual void LineColChange();
    virtual void ClipboardChange();
    void Change() override;
    void Click() override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void KeyUp(uint16_t& key, TShiftState shift) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

private:
    // The byte position and line of the character at a point of the window.
    struct TPlace {
        int CharIndex = -1;
        int Line = -1;
    };
    TPlace PlaceAt(TPoint p);
    TPoint CaretPos();
    bool HasSelection();
};
