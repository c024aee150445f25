// The Qt clipboard on the offscreen platform: what the editor hands over is what other
// programs read as Unicode text, and the private block comes back byte for byte.
#include "platform/system/QtClipboard.h"

#include "platform/text/Cp950.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

QGuiApplication& App()
{
    static int argc = 1;
    static char name[] = "platform_system_qt_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

}  // namespace

TEST(QtClipboard, PlainTextReachesOtherProgramsAsUnicodeAndThePrivateBlockAsBytes)
{
    App();
    TQtClipboard clipboard;
    const TClipboardFormat block = RegisterClipboardFormat("SynEdit Control Block Type");
    // 許 and 尚 have the trail bytes "\" and "|".
    const AnsiString text = Ansi("許功|尚 x");
    ASSERT_TRUE(clipboard.Open());
    clipboard.Empty();
    ASSERT_TRUE(clipboard.SetData(CF_TEXT, text + '\0'));
    ASSERT_TRUE(clipboard.SetData(block, '\2' + text + '\0'));
    clipboard.Close();

    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "許功|尚 x");
    EXPECT_TRUE(clipboard.HasFormat(CF_TEXT));
    EXPECT_TRUE(clipboard.HasFormat(block));
    EXPECT_EQ(clipboard.GetData(CF_TEXT), text + '\0');
    EXPECT_EQ(clipboard.GetData(block), '\2' + text + '\0');

    // Text put there by another program has no private block.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("客戶"));
    EXPECT_FALSE(clipboard.HasFormat(block));
    EXPECT_EQ(clipboard.GetData(CF_TEXT), Ansi("客戶") + '\0');
    EXPECT_EQ(clipboard.GetData(block), std::nullopt);
}
