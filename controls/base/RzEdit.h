// The control set's text boxes: the platform's edit and memo with colours that follow the
// state (disabled, focused, read-only) and Enter acting as Tab. The memo also reports the
// caret's line and column (1-based) and moves the caret to a line or a column.
#pragma once

#include "controls/base/RzCommonColors.h"
#include "controls/base/RzCommonWindows.h"
#include "controls/base/RzStateColors.h"
#include "platform/controls/StdCtrls.h"

using TLineColChangeEvent = TMethodPtr<void(TObject* Sender, int Line, int Column)>;

// The state-colour and Enter-as-Tab behaviour the edit and the memo share, over either base.
template <class Base>
class TRzTextBox : public Base {
public:
    explicit TRzTextBox(TComponent* owner) : Base(owner) {}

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
        Base::SetReadOnly(value);
        UpdateColors();
    }
    // Frame settings kept for the form files; the platform draws the box's border.
    TColor FrameColor = clBtnShadow;
    TColor FrameHotColor = clBtnShadow;
    TFrameStyle FrameHotStyle = fsFlatBold;
    TFrameStyle FrameStyle = fsFlat;
    bool FrameHotTrack = false;
    bool FrameVisible = false;

    void Loaded() override
    {
        Base::Loaded();
        UpdateColors();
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
        case CM_ENTER: focused_ = true; UpdateColors(); break;
        case CM_EXIT: focused_ = false; UpdateColors(); break;
        default: break;
        }
        Base::Dispatch(m);
        if (m.Msg == CM_ENABLEDCHANGED)
            UpdateColors();
        else if (m.Msg == CM_COLORCHANGED && !updatingColor_)
            colors_.ColorChanged(this->Color());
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

private:
    TRzStateColors colors_;
    bool focused_ = false;
    bool updatingColor_ = false;
};

class TRzEdit : public TRzTextBox<TEdit> {
public:
    using TRzTextBox<TEdit>::TRzTextBox;
};

class TRzMemo : public TRzTextBox<TMemo> {
public:
    using TRzTextBox<TMemo>::TRzTextBox;
    // The caret's line and column, from 1.
    int GetLine() const;
    int GetColumn() const;
    // Moves the caret to the start of Line, scrolled to the top; a line outside the text
    // (0 or less included) leaves the caret where it is.
    void GoToLine(int line);
    // Moves the caret to Column of its line; past the line's end + 1 nothing happens.
    void GoToColumn(int column);
    TLineColChangeEvent OnLineColChange;

protected:
    void LineColChange();
};
