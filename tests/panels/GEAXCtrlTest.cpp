// The control base: visibility in the editor view, zoom factors and the two painting paths.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "gemdi/panels/CGEAXCtrl.h"
#include "tests/panels/PanelTestHost.h"
#include "tests/platform/fx/FxTestApp.h"

namespace {
// Checks when a control counts as visible, which zoom it draws at and when it defers to its host,
// using a probe that fills its bounds blue. Each draw raises a counter and copies m_zoomY, so a
// test can tell whether a paint happened and at what zoom. Tests that need a real view adopt the
// probe into an SEditorChain, wait for exposure or refresh, compare the counters and then unparent
// the stack-allocated control while the chain still exists.
class ProbeCtrl : public CGEAXCtrl {
public:
    int draws = 0;
    float zoomAtDraw = 0.0f;
    const std::vector<SFxMember>& GetMembers() const override
    {
        static const std::vector<SFxMember> none;
        return none;
    }

protected:
    void OnDraw(QPainter& dc, const QRect& bounds, const QRect&) override
    {
        ++draws;
        zoomAtDraw = m_zoomY;
        dc.fillRect(bounds, Qt::blue);
    }
};

TEST(GEAXCtrl, BottomMarginOfTheViewHidesTheControl)
{
    // The row at y 170 spans 170 to 184 and so overlaps the band where the y 181 row is hidden,
    // yet it counts as visible: a control is hidden only when it lies wholly inside the margin.
    const struct {
        QRect host;
        bool visible;
    } cases[] = {
        {QRect(10, 10, 50, 50), true},
        {QRect(10, 181, 50, 15), false}, // within the bottom 20 pixels
        {QRect(181, 10, 15, 50), false}, // within the right 20 pixels
        {QRect(10, 170, 50, 15), true},  // reaches above the margin
        {QRect(10, 250, 50, 20), false}, // scrolled out of sight
    };
    for (const auto& c : cases) {
        SEditorChain chain(c.host);
        ProbeCtrl control;
        chain.Adopt(control);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chain.view.get()));
        // The count is taken after exposure because showing the window may already have painted
        // the control.
        const int before = control.draws;
        EXPECT_EQ(control.IsVisibleInEditor(), c.visible) << c.host.y();
        control.RefreshIfVisible();
        EXPECT_EQ(control.IsModified(), c.visible);
        // No events are processed between the call and this check, so RefreshIfVisible has to
        // paint before it returns; a merely queued update would fail here.
        if (c.visible) EXPECT_GT(control.draws, before);
        else EXPECT_EQ(control.draws, before);
        control.setParent(nullptr);
    }
}

// The control has just two ancestors, host and top. Both are shown and exposed, so the missing
// third ancestor is what makes the answer false. A control with no parent at all must also answer
// false.
TEST(GEAXCtrl, FewerThanThreeAncestorsIsNeverVisible)
{
    fxTestApplication();
    QWidget top;
    top.resize(100, 100);
    auto* host = new QWidget(&top);
    host->setGeometry(0, 0, 100, 100);
    ProbeCtrl control;
    control.setParent(host);
    control.setGeometry(0, 0, 50, 50);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    EXPECT_FALSE(control.IsVisibleInEditor());
    control.RefreshIfVisible();
    EXPECT_FALSE(control.IsModified());
    ProbeCtrl alone;
    EXPECT_FALSE(alone.IsVisibleInEditor());
    control.setParent(nullptr);
}

TEST(GEAXCtrl, ZoomFactors)
{
    fxTestApplication();
    ProbeCtrl control;
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setWindow(0, 0, 100, 200);
    painter.setViewport(0, 0, 100, 100);
    // The window-to-viewport ratio is 200/100 vertically but 100/100 horizontally, so the expected
    // 2 shows that the factor comes from the heights.
    EXPECT_FLOAT_EQ(control.GetZoomFactor(&painter), 2.0f);
    // With no painter the host's zoom is used, and with no host either the factor falls back to 1.
    EXPECT_FLOAT_EQ(control.GetZoomFactor(nullptr), 1.0f);
    CRecordingHost host;
    host.zoom = 1.5f;
    control.SetHost(&host);
    EXPECT_FLOAT_EQ(control.GetZoomFactor(nullptr), 1.5f);
}

TEST(GEAXCtrl, PainterHandedInDrawsAtZoomOne)
{
    SEditorChain chain(QRect(0, 0, 40, 40));
    CRecordingHost host;
    host.zoom = 2.0f;
    ProbeCtrl control;
    control.SetHost(&host);
    chain.Adopt(control);
    control.Refresh(); // an ordinary paint: the host's zoom and preparation
    EXPECT_FLOAT_EQ(control.zoomAtDraw, 2.0f);
    ASSERT_FALSE(host.preparePaintFlags.empty());
    EXPECT_TRUE(host.preparePaintFlags.back());
    // Remembering the count lets the later check prove that painting through a supplied painter
    // skips the host's preparation as well as its zoom of 2.
    const int prepared = host.prepareDrawCalls;
    const QImage image = PaintToImage(control);
    EXPECT_FLOAT_EQ(control.zoomAtDraw, 1.0f);
    EXPECT_EQ(host.prepareDrawCalls, prepared);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::blue));
    control.setParent(nullptr);
}

// Without a host both questions are answered no. Once a host is set, its own answer decides about
// interaction.
TEST(GEAXCtrl, WithoutHostNoInteractionNoBlinking)
{
    fxTestApplication();
    ProbeCtrl control;
    EXPECT_FALSE(control.IsInteractionAllowed(MK_LBUTTON, QPoint(1, 1)));
    EXPECT_FALSE(control.IsBlinkingAllowed());
    CRecordingHost host;
    control.SetHost(&host);
    EXPECT_TRUE(control.IsInteractionAllowed(MK_LBUTTON, QPoint(1, 1)));
    host.allowInteraction = false;
    EXPECT_FALSE(control.IsInteractionAllowed(MK_LBUTTON, QPoint(1, 1)));
}
} // namespace
