/*
 * Checks the about box by its text getters and a modal run, then by the pixels of a rendering.
 * Both tests fetch the test application first, since Qt widgets need one before they are made.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/gui/CAboutDlg.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlVersion.h"
#include "tests/platform/fx/FxTestApp.h"

namespace {

TEST(AboutDlgTest, ShowsProductVersionAndBuildAndClosesWithOk)
{
    fxTestApplication();
    CAboutDlg box(1);
    EXPECT_EQ(box.GetProductText(), "ZeltaVine");
    EXPECT_EQ(box.GetVersionText().toStdString(), "Version " + qlGetCurrentVersionId());
    EXPECT_EQ(box.GetBuildText().toStdString(), "Build " + qlGetBuildNumber());
    EXPECT_EQ(box.windowTitle(), "About ZeltaVine");

    bool wasShown = false;
    // Queued before DoModal, which blocks until the box closes. The timer fires in the modal event
    // loop, so the box is seen open and its OK button ends the wait.
    QTimer::singleShot(0, &box, [&] {
        wasShown = box.isVisible() && QApplication::activeModalWidget() == &box;
        box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(box.DoModal(), QlMB::IdOK);
    EXPECT_TRUE(wasShown);
    EXPECT_FALSE(box.isVisible());
}

TEST(AboutDlgTest, RendersItsTextsOnThePlainBackground)
{
    fxTestApplication();
    CAboutDlg box(1);
    box.resize(320, 200);
    QImage image = box.grab().toImage();
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(image.save("about-box.png"));
    // Background in a corner; the product's bold text makes dark pixels in the upper part.
    QRgb background = image.pixel(2, 2);
    // On a background of grey 240, for example, a pixel counts when its grey is below 160.
    int dark = 0;
    for (int y = 0; y < image.height() / 3; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) + 80 < qGray(background)) ++dark;
    EXPECT_GT(dark, 50);
}

} // namespace
