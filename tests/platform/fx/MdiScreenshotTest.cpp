/*
 * Opens two documents in a main frame with a menu and checks the outcome in two ways: through the
 * state of the tab bar, then through a grabbed image of the frame. Counting dark pixels shows
 * whether the menu and tab texts were really painted, which the widget state alone can't tell.
 */
#include <QImage>
#include <QMdiArea>
#include <QMenuBar>
#include <QTabBar>

#include "platform/fx/CMenu.h"
#include "tests/platform/fx/FxFixture.h"

using namespace fxtest;

namespace {

class MdiScreenshotTest : public FxFixture {};

// QRect's bottom() and right() are the last row and column inside it, so both loops include them:
// a 100 by 60 area reads 6000 pixels.
int darkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) ++dark;
    return dark;
}

TEST_F(MdiScreenshotTest, ChildFramesShowAsTabsUnderTheMenuBar)
{
    auto menu = std::make_unique<CMenu>();
    menu->AppendPopup("&File").AppendItem(ID_APP_EXIT, "E&xit");
    menu->AppendPopup("&Help").AppendItem(ID_APP_ABOUT, "&About");
    m_main->SetMenu(std::move(menu));
    ASSERT_NE(OpenNew("left.txt"), nullptr);
    ASSERT_NE(OpenNew("right.txt"), nullptr);
    m_main->resize(480, 320);

    auto* tabs = m_main->GetMDIArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "left.txt");
    EXPECT_EQ(tabs->tabText(1), "right.txt");
    EXPECT_EQ(tabs->currentIndex(), 1);

    QImage image = m_main->grab().toImage();
    ASSERT_TRUE(image.save("mdi-tabs.png"));
    QRect bar = m_main->menuBar()->geometry();
    // The tab bar's own coordinates start at its corner; mapped to the main frame they match those
    // of the grabbed image.
    QRect tabArea(tabs->mapTo(m_main, QPoint(0, 0)), tabs->size());
    EXPECT_GT(bar.height(), 10);
    EXPECT_GT(darkPixels(image, bar), 20);       // "File", "Help"
    EXPECT_GT(darkPixels(image, tabArea), 40);   // the two tab texts
    // Below the tabs the active view: a plain area.
    QRect view(tabArea.left() + 20, tabArea.bottom() + 20, 100, 60);
    EXPECT_EQ(darkPixels(image, view), 0);
}

} // namespace
