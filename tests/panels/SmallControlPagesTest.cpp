// The bridge's rows of the switch, the LED and both displays, and their "Settings" pages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include "gemdi/panels/CAnalogMeterHQCtrl.h"
#include "gemdi/panels/CBitmapLEDCtrl.h"
#include "gemdi/panels/CLevelIndicatorCtrl.h"
#include "gemdi/panels/CRoundGaugeCtrl.h"
#include "gemdi/panels/CBitmapLEDSettingsPage.h"
#include "gemdi/panels/CDigital7SegmentsDisplayCtrl.h"
#include "gemdi/panels/CDigital7SegmentsSettingsPage.h"
#include "gemdi/panels/CGEAXManager.h"
#include "gemdi/panels/CMatrixDigitalDisplayCtrl.h"
#include "gemdi/panels/CMatrixDigitalSettingsPage.h"
#include "gemdi/panels/COnOffSwitchCtrl.h"
#include "gemdi/panels/COnOffSwitchSettingsPage.h"
#include "platform/geditor/CAxWindow.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "tests/panels/PanelTestHost.h"
#include "tests/support/ModelBuilder.h"

namespace {
// Drives panel controls and their settings pages through CGEAXManager, as hosted elements of a
// chart. An element's metaclass name selects the control, which is created inside a host record
// that later calls reuse. Values are pushed by window and metaclass name and then read from the
// control's fields. For pages the path is load, change a widget, take the widgets into the page's
// fields, and apply those to the control or element.
class SmallControlPages : public ::testing::Test {
protected:
    // Runs once, before the first fixture is built, because the fixture's members already create
    // model elements and the tests use the manager.
    static void SetUpTestSuite()
    {
        registerGraphicsMetaclasses();
        CGEAXManager::Register();
    }
    ModelBuilder b;
    // Built from b, so b has to be declared before it.
    CGIChart* chart = b.make<CGIChart>(b.sequenceDiagram(b.package("P"), "Panel"));
    SEditorChain chain{QRect(0, 0, 10, 10), QSize(300, 300)};

    CGIControl* item(const char* metaclass, bool inOut = false)
    {
        auto* c = b.make<CGIControl>(chart);
        c->setAttr("metaclassName", metaclass);
        if (inOut) c->setAttr("inOut", "1");
        return c;
    }
    struct SHosted {
        CRecordingHost host;
        CAxWindow* window = nullptr;
        COleControl* control = nullptr;
        // Also runs when an ASSERT ends a test early. The body runs before the members go, so the
        // host is still alive while its window is destroyed.
        ~SHosted() { CGEAXManager::Instance()->DestroyAXWindow(window); }
    };
    // The manager's calls are handed the host, so it is filled in step: the item before the window
    // is made, the window before the control.
    void Host(SHosted& h, CGIControl* it, QRect rect = QRect(20, 20, 100, 60))
    {
        h.host.item = it;
        h.window = CGEAXManager::Instance()->CreateAXWindow(&h.host);
        h.host.window = h.window;
        h.control = CGEAXManager::Instance()->CreateControl(&h.host, &rect, chain.viewport);
        h.host.control = h.control;
    }
    template <class Page>
    std::unique_ptr<Page> Settings(SHosted& h)
    {
        // Owned as a plain widget until the cast has succeeded, so a page of the wrong type is
        // still deleted. The check is an EXPECT because ASSERT cannot be used in a function that
        // returns a value; callers assert on the pointer.
        std::unique_ptr<QWidget> page(CGEAXManager::Instance()->CreateSettingsPage(&h.host));
        auto* typed = dynamic_cast<Page*>(page.get());
        EXPECT_NE(typed, nullptr);
        if (!typed) return nullptr;
        page.release();
        EXPECT_EQ(typed->GetCaption(), QStringLiteral("Settings"));
        // Loads the control's values into the widgets, so callers get a page that is ready to
        // read.
        typed->OnInitDialog();
        return std::unique_ptr<Page>(typed);
    }
};

TEST_F(SmallControlPages, BridgeRowsMakeTheControlsAndPushTheirValues)
{
    CGEAXManager& m = *CGEAXManager::Instance();
    SHosted led, sw, seg, mx;
    Host(led, item("Led"));
    Host(sw, item("OnOffSwitch"));
    Host(seg, item("DigitalDisplay"));
    Host(mx, item("MatrixDisplay"));
    ASSERT_NE(dynamic_cast<CBitmapLEDCtrl*>(led.control), nullptr);
    ASSERT_NE(dynamic_cast<COnOffSwitchCtrl*>(sw.control), nullptr);
    ASSERT_NE(dynamic_cast<CDigital7SegmentsDisplayCtrl*>(seg.control), nullptr);
    ASSERT_NE(dynamic_cast<CMatrixDigitalDisplayCtrl*>(mx.control), nullptr);
    m.SetBoolValue(led.window, true, "Led");
    m.SetBoolValue(sw.window, true, "OnOffSwitch");
    m.SetStringValue(seg.window, "3.14", "DigitalDisplay");
    m.SetStringValue(mx.window, "HELLO", "MatrixDisplay");
    EXPECT_EQ(static_cast<CBitmapLEDCtrl*>(led.control)->m_state, 1);
    EXPECT_EQ(static_cast<COnOffSwitchCtrl*>(sw.control)->m_state, 1);
    EXPECT_EQ(static_cast<CDigital7SegmentsDisplayCtrl*>(seg.control)->m_displayedString, QStringLiteral("3.14"));
    EXPECT_EQ(mx.control->GetText(), QStringLiteral("HELLO"));
    // pushed while out of sight, the text is dropped
    SHosted far;
    // The viewport is 300 x 300, so a control at (900, 900) is wholly outside it.
    Host(far, item("MatrixDisplay"), QRect(900, 900, 66, 30));
    m.SetStringValue(far.window, "LOST", "MatrixDisplay");
    EXPECT_EQ(far.control->GetText(), QString());
    // a click on the switch reaches the host as its new state
    QTest::mouseClick(sw.control, Qt::LeftButton, {}, QPoint(50, 20));
    // The switch was pushed on above, so the click turns it off and false arrives. A count of one
    // also shows that the push itself was not reported back to the host.
    ASSERT_EQ(sw.host.boolValues.size(), 1u);
    EXPECT_FALSE(sw.host.boolValues[0]);
    // pages: "Settings" only, the properties page is the sheet's
    std::vector<QWidget*> pages;
    m.GetPropertyPages(pages, &led.host);
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(dynamic_cast<CBitmapLEDSettingsPage*>(pages.front()), nullptr);
    // The list hands the pages over to the caller, who must delete them.
    for (QWidget* p : pages) delete p;
}

TEST_F(SmallControlPages, BridgeRowsMakeTheScaleControlsAndPushTheirValues)
{
    CGEAXManager& m = *CGEAXManager::Instance();
    SHosted gauge, meter, level;
    Host(gauge, item("Gauge"));
    Host(meter, item("Meter"));
    Host(level, item("LevelIndicator"));
    auto* g = dynamic_cast<CRoundGaugeCtrl*>(gauge.control);
    auto* mt = dynamic_cast<CAnalogMeterHQCtrl*>(meter.control);
    auto* lv = dynamic_cast<CLevelIndicatorCtrl*>(level.control);
    ASSERT_TRUE(g && mt && lv);
    m.SetDoubleValue(gauge.window, 42.5, "Gauge");
    m.SetDoubleValue(meter.window, 0.1, "Meter");
    m.SetDoubleValue(level.window, 33.25, "LevelIndicator");
    // 42.5 and 33.25 are exact as floats, but 0.1 is not: the exact comparison for the meter would
    // fail if the value had passed through a float on its way.
    EXPECT_FLOAT_EQ(g->m_value, 42.5f);
    EXPECT_EQ(mt->m_value, 0.1); // the meter's value arrives as a double, unrounded
    EXPECT_FLOAT_EQ(lv->m_currentValue, 33.25f);
    for (COleControl* c : {gauge.control, meter.control, level.control}) EXPECT_FALSE(static_cast<CGEAXCtrl*>(c)->FiresOnChangedValue());
}

TEST_F(SmallControlPages, MatrixPageSplitsAndJoinsTheStyle)
{
    SHosted h;
    Host(h, item("MatrixDisplay"));
    // One style number holds both colour and size: 20 shows as Red on black and Narrow, and Yellow
    // on black with Small joins to 13.
    ASSERT_TRUE(h.control->SetProperty(1, COleVariant::I2(20)));
    // Declared after the hosted control, so the page is destroyed before the host it was made for.
    auto page = Settings<CMatrixDigitalSettingsPage>(h);
    ASSERT_TRUE(page);
    auto* colours = page->Item<QComboBox>(1268);
    auto* sizes = page->Item<QComboBox>(1269);
    ASSERT_TRUE(colours && sizes);
    EXPECT_EQ(colours->count(), 9);
    EXPECT_EQ(colours->currentText(), QStringLiteral("Red on black"));
    EXPECT_EQ(sizes->currentText(), QStringLiteral("Narrow"));
    // Entries are looked up by text, so the test does not depend on their order in the box.
    colours->setCurrentIndex(colours->findText(QStringLiteral("Yellow on black")));
    sizes->setCurrentIndex(sizes->findText(QStringLiteral("Small")));
    // Two steps, in this order: UpdateData(true) moves the widgets into the page's fields, then
    // OnApply writes the fields to the control.
    page->UpdateData(true);
    page->OnApply();
    EXPECT_EQ(static_cast<CMatrixDigitalDisplayCtrl*>(h.control)->m_style, 13);
}

TEST_F(SmallControlPages, SwitchPageTemplatesPicturesAndDirection)
{
    {
        SHosted h;
        CGIControl* plain = item("OnOffSwitch");
        plain->setAttr("direction", "2");
        Host(h, plain);
        auto page = Settings<COnOffSwitchSettingsPage>(h);
        ASSERT_TRUE(page);
        // An element without the in/out mark gets the template that has no direction buttons,
        // hence the null for 5455.
        EXPECT_EQ(page->GetTemplateId(), 455u);
        EXPECT_EQ(page->Item<QAbstractButton>(5455), nullptr);
        // The radio ids are 1220 plus the icon set: set 9 checks 1229, and clicking 1222 chooses
        // set 2.
        EXPECT_EQ(page->m_iconSet, 9);
        EXPECT_TRUE(page->Item<QAbstractButton>(1229)->isChecked());
        page->Item<QAbstractButton>(1222)->click();
        page->UpdateData(true);
        page->OnApply();
        EXPECT_EQ(static_cast<COnOffSwitchCtrl*>(h.control)->m_iconSet, 2);
        EXPECT_EQ(plain->GetDirection(), 2); // left alone
        // each radio shows its own pair's picture
        for (int set = 0; set < 10; ++set) {
            auto* picture = page->findChild<QLabel*>(QStringLiteral("picture%1").arg(1220 + set));
            ASSERT_NE(picture, nullptr);
            const int id = picture->property("pictureId").toInt();
            EXPECT_TRUE(id == COnOffSwitchCtrl::OnPictureId(set) || id == COnOffSwitchCtrl::OffPictureId(set)) << set << " " << id;
        }
    }
    {
        // an in/out element without host window: no property written, the direction still set
        CGIControl* io = item("OnOffSwitch", true);
        COnOffSwitchSettingsPage page(nullptr, io);
        EXPECT_EQ(page.GetTemplateId(), 443u);
        page.OnInitDialog();
        // With no control to read from, no icon set is chosen.
        EXPECT_EQ(page.m_iconSet, -1);
        page.Item<QAbstractButton>(5456)->click();
        page.UpdateData(true);
        page.OnApply();
        EXPECT_EQ(io->GetDirection(), 1);
    }
}

TEST_F(SmallControlPages, LedPageWritesAllFive)
{
    SHosted h;
    Host(h, item("Led"));
    auto* led = static_cast<CBitmapLEDCtrl*>(h.control);
    auto page = Settings<CBitmapLEDSettingsPage>(h);
    ASSERT_TRUE(page);
    auto* colours = page->Item<QComboBox>(1211);
    EXPECT_EQ(colours->count(), 3);
    EXPECT_EQ(colours->currentText(), QStringLiteral("Red"));
    EXPECT_TRUE(page->Item<QAbstractButton>(1212)->isChecked());
    // the control changes behind the page: apply writes the page's five values back
    led->m_blinking = 1;
    led->m_style = 4;
    colours->setCurrentIndex(colours->findText(QStringLiteral("Green")));
    page->Item<QCheckBox>(1219)->setChecked(true);
    page->UpdateData(true);
    page->OnApply();
    EXPECT_EQ(led->m_color, 0);
    EXPECT_EQ(led->m_state, 1);
    // Style and blinking return to the loaded 0 although nobody touched them on the page: apply
    // writes every value, not just the changed ones.
    EXPECT_EQ(led->m_style, 0);
    EXPECT_EQ(led->m_blinking, 0);
    EXPECT_EQ(led->m_blackWhenOff, 0);
    // without window the initial values show and nothing is written
    CBitmapLEDSettingsPage lone(nullptr, nullptr);
    lone.OnInitDialog();
    EXPECT_EQ(lone.Item<QComboBox>(1211)->currentText(), QStringLiteral("Yellow"));
    EXPECT_TRUE(lone.Item<QAbstractButton>(1213)->isChecked());
    // Applying without a control still reports success.
    EXPECT_TRUE(lone.OnApply());
}

TEST_F(SmallControlPages, SevenSegmentPageOffersFiveStyles)
{
    SHosted h;
    Host(h, item("DigitalDisplay"));
    auto page = Settings<CDigital7SegmentsSettingsPage>(h);
    ASSERT_TRUE(page);
    // Radio ids are 1230 plus the style, so style 4 is 1234, the last one; 1235 does not exist.
    EXPECT_EQ(page->m_style, 4);
    EXPECT_TRUE(page->Item<QAbstractButton>(1234)->isChecked());
    EXPECT_EQ(page->Item<QAbstractButton>(1235), nullptr);
    page->Item<QAbstractButton>(1230)->click(); // takes the dialog at once
    // No UpdateData call is needed here, as the click has already updated the field.
    EXPECT_EQ(page->m_style, 0);
    page->OnApply();
    EXPECT_EQ(static_cast<CDigital7SegmentsDisplayCtrl*>(h.control)->m_style, 0);
    // Without a host there is no page to make, and the result is null.
    EXPECT_EQ(CGEAXManager::Instance()->CreateSettingsPage(nullptr), nullptr);
}
} // namespace
