#include "core/utCommon/FormRoutines.h"

#include "platform/controls/Threads.h"
#include "platform/system/Dialogs.h"
#include "platform/text/Cp950.h"

#include <gtest/gtest.h>

namespace {

class TfrmProbe : public TForm {
public:
    explicit TfrmProbe(TComponent* owner) : TForm(owner)
    {
        SetName("frmProbe");
        ++made;
    }
    static inline int made = 0;
};

class TfrmBroken : public TForm {
public:
    explicit TfrmBroken(TComponent* owner) : TForm(owner) { throw EComponentError("cannot read form"); }
};

class TfrmMisnamed : public TForm {
public:
    explicit TfrmMisnamed(TComponent* owner) : TForm(owner) { SetName("frmOther"); }
};

}  // namespace

TEST(ShowFormByName, FindsTheFormInAnyCaseAndMakesItOnlyOnce)
{
    TScriptedDialogs dialogs;
    TfrmProbe* frmProbe = nullptr;
    TfrmProbe::made = 0;
    int index = ShowFormByName(frmProbe, "FRMPROBE", 0);
    ASSERT_NE(frmProbe, nullptr);
    EXPECT_EQ(index, frmProbe->ComponentIndex());
    EXPECT_EQ(Application->Components(index), frmProbe);
    EXPECT_TRUE(frmProbe->Visible());

    TfrmProbe* again = nullptr;
    EXPECT_EQ(ShowFormByName(again, "frmprobe", 0), index);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(TfrmProbe::made, 1);

    EXPECT_EQ(ShowFormByName(frmProbe, "frmProbe", 3), index);
    EXPECT_FALSE(frmProbe->Visible());
    EXPECT_EQ(ShowFormByName(frmProbe, "frmProbe", 2), index);  // no such mode: left hidden
    EXPECT_FALSE(frmProbe->Visible());
    EXPECT_TRUE(dialogs.Boxes.empty());
    delete frmProbe;
}

TEST(ShowFormByName, ShowsModallyAndReturnsWhenTheWindowCloses)
{
    TfrmProbe* frmProbe = nullptr;
    Application->CreateForm(frmProbe);
    bool shownModal = false;
    frmProbe->OnShow = [&](TObject*) {
        shownModal = frmProbe->FormState().Contains(fsModal);
        QueueOnMainThread([&] { frmProbe->SetModalResult(mrOk); });
    };
    EXPECT_EQ(ShowFormByName(frmProbe, "frmProbe", 1), frmProbe->ComponentIndex());
    EXPECT_TRUE(shownModal);
    EXPECT_FALSE(frmProbe->Visible());
    delete frmProbe;
}

TEST(ShowFormByName, AFailureShowsTheInformationBoxAndAnswersMinusOne)
{
    TScriptedDialogs dialogs;
    TfrmBroken* broken = nullptr;
    TfrmMisnamed* misnamed = nullptr;
    EXPECT_EQ(ShowFormByName(broken, "frmBroken", 0), -1);
    EXPECT_EQ(ShowFormByName(misnamed, "frmMisnamed", 0), -1);
    ASSERT_EQ(dialogs.Boxes.size(), 2u);
    EXPECT_EQ(dialogs.Boxes[0].Caption, Ansi("訊息！"));
    EXPECT_EQ(dialogs.Boxes[0].Text, Ansi("呼叫[frmBroken]表單失敗!"));
    EXPECT_EQ(dialogs.Boxes[0].Flags, 0x40u);
    EXPECT_EQ(dialogs.Boxes[1].Text, Ansi("呼叫[frmMisnamed]表單失敗!"));
    delete misnamed;
}

TEST(GetImageListBitmap, CopiesOneImageIntoANewBitmap)
{
    TImageList images(4, 3);
    TBitmap strip(8, 3);
    strip.Canvas()->Brush()->SetColor(clRed);
    strip.Canvas()->FillRect(Rect(0, 0, 4, 3));
    strip.Canvas()->Brush()->SetColor(clBlue);
    strip.Canvas()->FillRect(Rect(4, 0, 8, 3));
    ASSERT_EQ(images.Add(strip, nullptr), 0);

    std::unique_ptr<TBitmap> second = GetImageListBitmap(images, 1);
    EXPECT_EQ(second->Width(), 4);
    EXPECT_EQ(second->Height(), 3);
    EXPECT_EQ(second->Canvas()->Pixel(0, 0), clBlue);
    EXPECT_EQ(second->Canvas()->Pixel(3, 2), clBlue);
    EXPECT_EQ(GetImageListBitmap(images, 0)->Canvas()->Pixel(1, 1), clRed);
}

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
