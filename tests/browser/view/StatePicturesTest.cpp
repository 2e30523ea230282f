// Bitmap 28013: the strip of difference and decision icons and the state image list made from it,
// with and without "UseDefaultDisplayColor".
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "gemdi/browser/grid/CSuperGridImageList.h"
#include "gemdi/browser/rows/ZVBrowserIcon.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/res/ZVBrowserPictures.h"
#include "tests/browser/grid/GridTestApp.h"
#include "tests/engine/common/ZVTestProfile.h"

namespace {

TEST(StatePictures, TheStripHoldsTwentyThreeIconsIn24BitColourOnWhite)
{
    const QImage strip = ZVStateImageStrip();
    EXPECT_EQ(strip.size(), QSize(16 * 23, 16));
    EXPECT_EQ(strip.depth(), 24);
    // The last picture has no meaning: white only.
    for (int y = 0; y < 16; ++y)
        for (int x = 16 * 22; x < 16 * 23; ++x) ASSERT_EQ(strip.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    // Every meaningful icon shows its own colour somewhere.
    for (int icon = 0; icon < 22; ++icon) {
        int coloured = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) coloured += strip.pixelColor(icon * 16 + x, y) == ZVStateIconColour(icon);
        EXPECT_GT(coloured, 0) << icon;
    }
}

TEST(StatePictures, TheListKeepsWhiteTransparentInEitherColourDepth)
{
    for (const char* value : {"FALSE", "TRUE"}) {
        SCOPED_TRACE(value);
        ZVTestProfile profile("pictures");
        ASSERT_TRUE(ZVSettingsAccess::writeGeneralProfileString("UseDefaultDisplayColor", value));
        std::unique_ptr<CSuperGridImageList> list = ZVLoadStateImageList();
        ASSERT_EQ(list->GetImageCount(), 23);
        QImage canvas(16, 16, QImage::Format_RGB32);
        canvas.fill(QColor(10, 200, 10));
        {
            QPainter painter(&canvas);
            list->Draw(painter, ZVBrowserIcon::ModifiedBoth, 0, QPoint(0, 0));
        }
        EXPECT_EQ(canvas.pixelColor(0, 0), QColor(10, 200, 10));
        EXPECT_EQ(canvas.pixelColor(8, 8), ZVStateIconColour(ZVBrowserIcon::ModifiedBoth));
    }
}

} // namespace
