// The balloon hints component's published properties as form files name them.
#include "controls/containers/RzBHintsClasses.h"

#include "controls/base/RzCommonServices.h"
#include "controls/containers/RzBHints.h"
#include "platform/forms/PropertyKinds.h"

void RzRegisterBalloonHintClasses()
{
    using H = TRzBalloonHints;
    TFormRegistry& r = TFormRegistry::Instance();
    RegisterFormClass<H>("TRzBalloonHints");
    RegisterSetter<H>(r, "CaptionWidth", &H::SetCaptionWidth, ReadInt);
    RegisterSetter<H>(r, "CenterThreshold", &H::SetCenterThreshold, ReadInt);
    RegisterSetter<H>(r, "Color", &H::SetColor, ReadColor);
    RegisterSetter<H>(r, "FrameColor", &H::SetFrameColor, ReadColor);
    RegisterSetter<H>(r, "ShowBalloon", &H::SetShowBalloon, ReadBool);
    RegisterSetter<H>(r, "HintPause", &H::SetHintPause, ReadInt);
    RegisterSetter<H>(r, "HintShortPause", &H::SetHintShortPause, ReadInt);
    r.RegisterProperty<H>("Alignment", [](H* h, const TFormValue& v, TReadContext&) {
        h->SetAlignment(static_cast<TAlignment>(AsEnum(v, {"taLeftJustify", "taRightJustify", "taCenter"})));
    });
    r.RegisterProperty<H>("Corner", [](H* h, const TFormValue& v, TReadContext&) {
        h->SetCorner(static_cast<TRzHintCorner>(AsEnum(v, {"hcLowerRight", "hcLowerLeft", "hcUpperLeft", "hcUpperRight", "hcNone"})));
    });
    RegisterFontProperties<H>(r, "Font", [](H* h) { return h->Font(); });
    r.RegisterProperty<H>("Bitmaps.TransparentColor", [](H* h, const TFormValue& v, TReadContext&) {
        h->Bitmaps()->TransparentColor = AsColor(v);
    });
    r.RegisterEvent<H>("OnShowHint", &H::OnShowHint);
    r.RegisterEvent<H>("OnSetHintRect", &H::OnSetHintRect);
    r.RegisterEvent<H>("OnSetHintWinSize", &H::OnSetHintWinSize);
    TRzOldPropReader::Register<H>({"BalloonStyle"}, TRzOldPropReader::SkipIdent);
    TRzOldPropReader::Register<H>({"Shadow"}, TRzOldPropReader::SkipBoolean);
}
