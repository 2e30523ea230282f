// The on/off switch: its picture pair and place, the clamp of IconSet, clicks and their events.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "gemdi/panels/COnOffSwitchCtrl.h"
#include "gemdi/res/ZVPanelPictures.h"
#include "tests/panels/PanelTestHost.h"

namespace {
// A switch inside the shown window chain, with its events recorded. The member order matters: the
// spy connects to the control while it is constructed, so the control must be declared before it.
struct SSwitchBench {
    SEditorChain chain;
    CRecordingHost host;
    COnOffSwitchCtrl control;
    QSignalSpy events{&control, &COleControl::Event};
    explicit SSwitchBench(QSize size = QSize(100, 50)) : chain(QRect(QPoint(0, 0), size))
    {
        control.SetHost(&host);
        chain.Adopt(control);
    }
    // Qt deletes the children of a widget, but this control is a member of the bench, so it leaves
    // its parent before the members are destroyed.
    ~SSwitchBench() { control.setParent(nullptr); }
    int Count(int dispid) const
    {
        int n = 0;
        // The first argument of an event is its dispid; the comparison adds 1 for a match and 0
        // otherwise.
        for (const QList<QVariant>& e : events) n += e.at(0).toInt() == dispid;
        return n;
    }
};

bool showsPair(const QImage& image, int picture, int left)
{
    const QImage& p = ZVPanelPicture(picture);
    // A null picture has an empty rectangle, for which ShowsPicture compares no pixel and returns
    // true, so it has to be ruled out first.
    return !p.isNull() && ShowsPicture(image, QRect(QPoint(left, 0), p.size()), p);
}
} // namespace

TEST(OnOffSwitch, NewSwitchShowsPairNineOffAndTakesClicks)
{
    SSwitchBench b;
    EXPECT_EQ(b.control.m_iconSet, 9);
    EXPECT_EQ(b.control.m_state, 0);
    EXPECT_EQ(b.control.m_userInteractionEnabled, 1);
    // 100 wide at zoom 1: the 32-pixel lever at (100 - 32) / 2
    EXPECT_TRUE(showsPair(ThroughPng(PaintToImage(b.control), "switch_new"), 347, 34));
    // x = 50 is on the lever, which covers 34 to 65. The one click has to give both the control's
    // own event 1 and the stock click.
    QTest::mouseClick(&b.control, Qt::LeftButton, {}, QPoint(50, 20));
    EXPECT_EQ(b.control.m_state, 1);
    EXPECT_EQ(b.Count(1), 1);
    EXPECT_EQ(b.Count(DISPID_CLICK), 1);
    EXPECT_TRUE(showsPair(ThroughPng(PaintToImage(b.control), "switch_on"), 335, 34));
}

TEST(OnOffSwitch, PictureLeftAtTheHostsZoom)
{
    // The width is scaled first and the picture is not: 100 * 1.5 = 150, and (150 - 32) / 2 = 59.
    EXPECT_EQ(COnOffSwitchCtrl::PictureLeft(100, 1.5f, 32), 59);
    // (10 - 33) / 2 is -11.5; rounding down would give -12 instead.
    EXPECT_EQ(COnOffSwitchCtrl::PictureLeft(10, 1.0f, 33), -11); // halved toward zero
    // 100 logical pixels at zoom 1.5: the host window is 150 wide
    SSwitchBench b(QSize(150, 75));
    b.host.zoom = 1.5f;
    // Grabbed through the paint event, because the host's zoom has no part in the expected place
    // when a painter is handed in.
    EXPECT_TRUE(showsPair(ThroughPng(GrabImage(b.control), "switch_zoom"), 347, 59));
}

TEST(OnOffSwitch, IconSetBroughtIntoThePairs)
{
    const struct {
        int16_t set;
        int16_t after;
        int off, on;
    } cases[] = {{12, 9, 347, 335}, {-3, 0, 340, 348}, {7, 7, 345, 355}, {3, 3, 342, 351}};
    // 12 comes down to 9 and -3 up to 0, while 7 and 3 stay. Each case has a new bench, so each
    // starts in the off state.
    for (const auto& c : cases) {
        SSwitchBench b;
        ASSERT_TRUE(b.control.SetProperty(2, COleVariant::I2(c.set)));
        const QImage off = PaintToImage(b.control);
        // Checked only after a paint, so the test does not tell whether the clamp happens on
        // storing or on drawing.
        EXPECT_EQ(b.control.m_iconSet, c.after) << c.set;
        // The left edge is worked out for each picture from its own width, as the off and on
        // pictures need not be equally wide.
        const int left = (100 - ZVPanelPicture(c.off).width()) / 2;
        EXPECT_TRUE(showsPair(off, c.off, left)) << c.set;
        b.control.ToggleState();
        EXPECT_TRUE(showsPair(PaintToImage(b.control), c.on, (100 - ZVPanelPicture(c.on).width()) / 2)) << c.set;
    }
}

TEST(OnOffSwitch, ClicksDoubleClicksAndRefusals)
{
    {
        SSwitchBench b;
        // as the window system sends a double click: press, release, double click, release
        QTest::mouseClick(&b.control, Qt::LeftButton, {}, QPoint(50, 20));
        QTest::mouseDClick(&b.control, Qt::LeftButton, {}, QPoint(50, 20));
        EXPECT_EQ(b.control.m_state, 0); // flipped twice
        EXPECT_EQ(b.Count(1), 2);
        EXPECT_EQ(b.Count(DISPID_DBLCLICK), 1);
    }
    {
        SSwitchBench b;
        // Dispid 3 is UserInteractionEnabled. Turning it off stops the flip and event 1.
        ASSERT_TRUE(b.control.SetProperty(3, COleVariant::Bool(false)));
        QTest::mouseClick(&b.control, Qt::LeftButton, {}, QPoint(50, 20));
        EXPECT_EQ(b.control.m_state, 0);
        EXPECT_EQ(b.Count(1), 0);
        EXPECT_EQ(b.Count(DISPID_CLICK), 1); // the stock click still comes
    }
    {
        SSwitchBench b;
        // Here the property stays on and the host refuses instead; the state and event 1 must
        // react in the same way.
        b.host.allowInteraction = false;
        QTest::mouseClick(&b.control, Qt::LeftButton, {}, QPoint(50, 20));
        EXPECT_EQ(b.control.m_state, 0);
        EXPECT_EQ(b.Count(1), 0);
    }
    {
        SSwitchBench b;
        // A toggle from code changes the state, and property 1 reads it back as true, but no event
        // of any kind is sent.
        b.control.ToggleState();
        EXPECT_EQ(b.control.m_state, 1);
        EXPECT_EQ(b.events.count(), 0);
        COleVariant v;
        ASSERT_TRUE(b.control.GetProperty(1, v));
        EXPECT_TRUE(v.boolVal());
    }
}

TEST(OnOffSwitch, TypeInformationListsTheProperties)
{
    COnOffSwitchCtrl control;
    std::vector<std::pair<DISPID, std::string>> members;
    for (const SFxMember& m : control.GetMembers()) members.emplace_back(m.dispid, m.name);
    // Order, dispids and names are all compared, so renumbering, renaming or moving a member fails
    // here.
    const std::vector<std::pair<DISPID, std::string>> expected = {
        {1, "State"}, {2, "IconSet"}, {3, "UserInteractionEnabled"}, {-501, "BackColor"}};
    EXPECT_EQ(members, expected);
}
