// The builder's about box: its title, three lines and an "Ok" button. It has no caption bar
// to speak of, so its whole body drags it, as its caption would.
#pragma once

#include "platform/controls/Forms.h"
#include "platform/controls/StdCtrls.h"

class TOQBAboutForm : public TForm {
public:
    explicit TOQBAboutForm(TComponent* owner);

    TLabel *lblTitle, *lblLine1, *lblLine2, *lblLine3;
    TButton* BtnOk;
    // A point of the client area answers HTCAPTION, so a press there moves the box.
    void Dispatch(TMessage& message) override;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    bool moving_ = false;
    TPoint grab_;
};

// Shows the about box modally, then frees it.
void ShowQBAbout();
