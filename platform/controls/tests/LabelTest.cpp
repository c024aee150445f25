#include "platform/controls/StdCtrls.h"
#include "platform/graphics/Bitmap.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

int TextWidth(const TFont& font, const AnsiString& text)
{
    TBitmap bitmap(1, 1);
    bitmap.Canvas()->SetFont(font);
    return bitmap.Canvas()->TextWidth(text);
}

}  // namespace

TEST(Label, AutoSizeFitsTheTextOnceLoadedAndOnEveryChange)
{
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    label->SetParent(&form);

    // While the form file is read the label keeps its size; Loaded fits it.
    form.BeginLoading();
    label->SetCaption(Ansi("選用資料庫引擎"));
    label->Font()->SetName("MingLiU");
    label->Font()->SetHeight(-12);
    EXPECT_EQ(label->Width(), 65);
    label->Loaded();
    form.Loaded();
    EXPECT_EQ(label->Width(), TextWidth(*label->Font(), label->Caption()));
    EXPECT_GT(label->Width(), 65);

    label->SetCaption("DataBase Name");
    EXPECT_EQ(label->Width(), TextWidth(*label->Font(), "DataBase Name"));
    label->Font()->SetHeight(-24);
    EXPECT_EQ(label->Width(), TextWidth(*label->Font(), "DataBase Name"));
    EXPECT_EQ(label->Height(), label->Canvas()->TextHeight("D"));

    label->SetAutoSize(false);
    label->SetCaption("x");
    EXPECT_EQ(label->Width(), TextWidth(*label->Font(), "DataBase Name"));
}
