// The pages of a panel element's sheet: the scale controls' settings page, the property browser
// page and the properties page that stores the control's string.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "gemdi/panels/CBubbleKnobCtrl.h"
#include "gemdi/panels/CBubbleKnobSettingsPage.h"
#include "gemdi/panels/CGEAXPropertyPage.h"
#include "gemdi/panels/ControlPropertyString.h"
#include "gemdi/panels/propertybrowser/CGEPropBrowseWnd.h"
#include "gemdi/panels/propertybrowser/CGEPropertyBrowserPage.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/FxDefs.h"
#include "platform/geditor/CAxWindow.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/gui/PropertyPageFlag.h"
#include "tests/engine/decisions/MessageCapture.h"
#include "tests/panels/CTestPropertyCtrl.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/support/ModelBuilder.h"

namespace {
// Copies the table's text into a std::string so that it can sit in an expected vector beside the
// captured messages.
std::string text(unsigned id) { return std::string(ZVStringTable::get(id)); }

// gtest constructs a new fixture for each test, so the model, the chart and the captured messages
// start fresh. The default locale and bIsPropertyPageOK lie outside the fixture and outlive a
// test, so they need setting by hand.
class ControlPages : public ::testing::Test {
protected:
    // Runs before the first fixture object is constructed. That matters because the fixture's own
    // member initialisers already make a chart.
    static void SetUpTestSuite() { registerGraphicsMetaclasses(); }
    void SetUp() override
    {
        fxTestApplication();
        // Numbers are compared as text, such as "2.5" and "0.25". Under a locale with a decimal
        // comma the same values could read "2,5" and "0,25".
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Page code reports a bad entry by clearing this flag, so a false left behind by an
        // earlier test would look like a failure here.
        bIsPropertyPageOK = true;
    }
    // Puts the process-wide locale back so that suites run later in the same program do not
    // inherit United States English.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    ModelBuilder b;
    // Members are initialised in the order of their declaration and this initialiser calls b, so b
    // has to stay declared above it.
    CGIChart* chart = b.make<CGIChart>(b.sequenceDiagram(b.package("P"), "Panel"));
    // Tests compare the whole list of texts, so a surplus or missing message fails as surely as a
    // wrong one. Steps within one test clear it before they go on.
    MessageCapture shown;

    // The metaclass name decides which control members the settings page works on. The inOut
    // attribute is set only on request, so otherwise it is absent and not merely zero.
    CGIControl* item(const char* metaclass, bool inOut)
    {
        auto* c = b.make<CGIControl>(chart);
        c->setAttr("metaclassName", metaclass);
        if (inOut) c->setAttr("inOut", "1");
        return c;
    }
    // The cast yields null when the id is missing or belongs to another kind of widget. Callers
    // dereference the result at once, so ask only for line edits, and only after
    // EnsureInitialized.
    static QLineEdit* editOf(CPropertyPage& page, int id) { return qobject_cast<QLineEdit*>(page.GetDlgItem(id)); }
};

// A control with the scale members of the meter (doubles 10, 11 and short 9), the gauge or the
// level indicator.
std::unique_ptr<CTestPropertyCtrl> scaleControl(DISPID min, DISPID max, DISPID div, VARTYPE real)
{
    auto c = std::make_unique<CTestPropertyCtrl>(
        std::vector<STestMember>{{min, "MinimumValue", real}, {max, "MaximumValue", real}, {div, "NumberOfDivisions", VT_I2}});
    // Both values start as doubles and are converted to the caller's type, so one helper serves
    // float and double controls. The minimum lies above the maximum, and the meter test expects
    // the page to show and write both as they are.
    COleVariant lo = COleVariant::R8(0.25), hi = COleVariant::R8(0.1);
    lo.ChangeType(real);
    hi.ChangeType(real);
    c->values[min] = lo;
    c->values[max] = hi;
    c->values[div] = COleVariant::I2(4);
    return c;
}

// Tries the limits at their edges: -1 and 10000 pass, while -2 and 10001 clear the flag and show
// one message each. A typed value is judged in OnOK, a loaded one in OnInitDialog.
TEST_F(ControlPages, SettingsDivisionsRange)
{
    CAxWindow window;
    // The window is given the raw pointer and the test never deletes the knob. The pointer is kept
    // only to inspect members while the window is alive.
    auto* knob = new CBubbleKnobCtrl;
    window.AttachControl(knob);
    CBubbleKnobSettingsPage page(&window, item("Knob", false));
    page.EnsureInitialized();
    EXPECT_EQ(editOf(page, IDC_DIVISIONS)->text(), "10");
    const struct {
        const char* divisions;
        bool ok;
    } cases[] = {{"-1", true}, {"10000", true}, {"-2", false}, {"10001", false}, {"7", true}};
    // The flag is raised again in each round, since the false left by 10001 could otherwise fail
    // the valid 7. The last row is valid on purpose: its 7 stays in the page for the OnApply check
    // after the loop.
    for (const auto& k : cases) {
        bIsPropertyPageOK = true;
        shown.texts.clear();
        editOf(page, IDC_DIVISIONS)->setText(k.divisions);
        page.OnOK();
        EXPECT_EQ(bIsPropertyPageOK, k.ok) << k.divisions;
        if (k.ok) EXPECT_TRUE(shown.texts.empty()) << k.divisions;
        else EXPECT_EQ(shown.texts, (std::vector<std::string>{"Please enter an integer between -1 and 10000."})) << k.divisions;
    }
    // Reaching 7 also shows that the refused -2 and 10001 left nothing behind that blocks a later
    // valid entry.
    page.OnApply();
    EXPECT_EQ(knob->m_numberOfDivisions, 7);
    // a control value out of range clears the flag when loaded, with no message
    knob->m_numberOfDivisions = -5;
    bIsPropertyPageOK = true;
    shown.texts.clear();
    // Called directly to load the page a second time from the same control, whose -5 lies below
    // the lower limit of -1.
    page.OnInitDialog();
    EXPECT_FALSE(bIsPropertyPageOK);
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(ControlPages, SettingsWriteMinimumMaximumDivisionsOfTheKnob)
{
    CAxWindow window;
    auto* knob = new CBubbleKnobCtrl;
    window.AttachControl(knob);
    // Set before the page is initialised, because that is when the control's values are loaded. A
    // float holds 2.5 exactly, so the text shows no rounding digits.
    knob->m_minimumValue = 2.5f;
    CGIControl* it = item("Knob", false);
    CBubbleKnobSettingsPage page(&window, it);
    // The template depends on inOut: without it the page is built from IDD_SETTINGS, with it from
    // IDD_SETTINGS_INOUT, which carries the direction buttons.
    EXPECT_EQ(page.GetTemplateId(), IDD_SETTINGS);
    EXPECT_EQ(page.GetCaption(), "Settings");
    EXPECT_EQ(page.GetDlgItem(IDC_DIRECTION_IN), nullptr);
    page.EnsureInitialized();
    EXPECT_EQ(editOf(page, IDC_MINIMUM)->text(), "2.5");
    EXPECT_EQ(editOf(page, IDC_MAXIMUM)->text(), "100");
    editOf(page, IDC_MAXIMUM)->setText("10");
    // The text 10 is only in the edit until UpdateData(true) takes it over into the page. OnApply
    // then writes it to the knob, and the untouched minimum must come through as 2.5.
    ASSERT_TRUE(page.UpdateData(true));
    page.OnApply();
    EXPECT_FLOAT_EQ(knob->m_maximumValue, 10.0f);
    EXPECT_FLOAT_EQ(knob->m_minimumValue, 2.5f);
    EXPECT_EQ(it->findAttr("direction"), nullptr); // not in/out: no direction written
}

// The way from control to text and back must keep double precision. 0.25 would survive a detour
// through float, 0.1 would not, so the maximum is the value that tells.
TEST_F(ControlPages, SettingsOfTheMeterAreDoubles)
{
    auto meter = scaleControl(10, 11, 9, VT_R8);
    CAxWindow window;
    // After release() the unique_ptr is empty, so the control is fetched back from the window. The
    // static_cast holds because this very object was attached.
    window.AttachControl(meter.release());
    auto* control = static_cast<CTestPropertyCtrl*>(window.GetControl());
    CBubbleKnobSettingsPage page(&window, item("Meter", false));
    page.EnsureInitialized();
    EXPECT_EQ(editOf(page, IDC_MINIMUM)->text(), "0.25");
    EXPECT_EQ(editOf(page, IDC_MAXIMUM)->text(), "0.1");
    EXPECT_EQ(editOf(page, IDC_DIVISIONS)->text(), "4");
    ASSERT_TRUE(page.UpdateData(true));
    page.OnApply();
    EXPECT_EQ(control->values[10], COleVariant::R8(0.25));
    EXPECT_EQ(control->values[11], COleVariant::R8(0.1)); // not 0.100000001
    EXPECT_EQ(control->values[9], COleVariant::I2(4));
}

TEST_F(ControlPages, SettingsRowsOfGaugeAndLevelIndicator)
{
    const struct {
        const char* metaclass;
        // The dispids differ by metaclass: the minimum is 9 for a gauge, 1 for a level indicator
        // and 3 for a slider. Each control is built with just the ids of its row, so the right
        // values appear only when the page picks the ids that match.
        DISPID min, max, div;
    } rows[] = {{"Gauge", 9, 10, 5}, {"LevelIndicator", 1, 2, 5}, {"Slider", 3, 4, 1}};
    for (const auto& r : rows) {
        // Declared before the page and so destroyed after it, which keeps the page's window
        // pointer valid for the whole round.
        CAxWindow window;
        window.AttachControl(scaleControl(r.min, r.max, r.div, VT_R4).release());
        auto* control = static_cast<CTestPropertyCtrl*>(window.GetControl());
        CBubbleKnobSettingsPage page(&window, item(r.metaclass, false));
        page.EnsureInitialized();
        EXPECT_EQ(editOf(page, IDC_MINIMUM)->text(), "0.25") << r.metaclass;
        editOf(page, IDC_MAXIMUM)->setText("50");
        editOf(page, IDC_DIVISIONS)->setText("6");
        ASSERT_TRUE(page.UpdateData(true));
        // Counting starts here so that the 3 stands for OnApply alone: one put each for minimum,
        // maximum and divisions.
        control->puts = 0;
        page.OnApply();
        EXPECT_EQ(control->puts, 3) << r.metaclass; // written whether changed or not
        EXPECT_EQ(control->values[r.max], COleVariant::R4(50.0f)) << r.metaclass;
        EXPECT_EQ(control->values[r.div], COleVariant::I2(6)) << r.metaclass;
    }
}

// The direction is kept on the graphic item, not on the control. A stored 2 shows as the in/out
// button, and choosing the out button leaves 1 in the item after UpdateData and OnApply.
TEST_F(ControlPages, SettingsDirectionOfAnInOutElement)
{
    CAxWindow window;
    window.AttachControl(new CBubbleKnobCtrl);
    CGIControl* it = item("Knob", true);
    it->SetDirection(2);
    CBubbleKnobSettingsPage page(&window, it);
    EXPECT_EQ(page.GetTemplateId(), IDD_SETTINGS_INOUT);
    page.EnsureInitialized();
    EXPECT_TRUE(qobject_cast<QRadioButton*>(page.GetDlgItem(IDC_DIRECTION_INOUT))->isChecked());
    qobject_cast<QRadioButton*>(page.GetDlgItem(IDC_DIRECTION_OUT))->setChecked(true);
    ASSERT_TRUE(page.UpdateData(true));
    page.OnApply();
    EXPECT_EQ(it->GetDirection(), 1);
}

// A null window means there is no control to read or write. The page then shows 10, 100 and 10,
// and OnApply still succeeds and passes the direction to the item.
TEST_F(ControlPages, SettingsWithoutHostWindowShowDefaultsAndWriteOnlyTheDirection)
{
    CGIControl* it = item("Knob", true);
    CBubbleKnobSettingsPage page(nullptr, it);
    page.EnsureInitialized();
    EXPECT_EQ(editOf(page, IDC_MINIMUM)->text(), "10");
    EXPECT_EQ(editOf(page, IDC_MAXIMUM)->text(), "100");
    EXPECT_EQ(editOf(page, IDC_DIVISIONS)->text(), "10");
    qobject_cast<QRadioButton*>(page.GetDlgItem(IDC_DIRECTION_OUT))->setChecked(true);
    ASSERT_TRUE(page.UpdateData(true));
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(it->GetDirection(), 1);
    // made without anything: template 447 and the defaults
    CBubbleKnobSettingsPage bare;
    EXPECT_EQ(bare.GetTemplateId(), IDD_SETTINGS_INOUT);
    // Read without EnsureInitialized, so the default must already be in place after construction.
    EXPECT_DOUBLE_EQ(bare.m_minimum, 10.0);
    EXPECT_TRUE(bare.OnApply());
}

// A site that counts status changes.
class CCountingSite : public IPropertyPageSite {
public:
    // Tells one notice from two; the flags beside it keep just the value of the latest notice.
    int changes = 0;
    uint32_t flags = 0;
    HRESULT OnStatusChange(uint32_t f) override
    {
        ++changes;
        flags = f;
        return S_OK;
    }
    HRESULT GetLocaleID(uint32_t*) override { return S_OK; }
    HRESULT GetPageContainer(void**) override { return E_FAIL; }
    // S_FALSE is the COM answer for a key that was not handled.
    HRESULT TranslateAccelerator(QEvent*) override { return S_FALSE; }
};

// Count can be written, while Locked refuses a put. Their starting values 1 and 2 differ, so a
// refused write shows as Locked still holding 2.
std::unique_ptr<CTestPropertyCtrl> twoProperties()
{
    auto c = std::make_unique<CTestPropertyCtrl>(
        std::vector<STestMember>{{1, "Count", VT_I4}, {2, "Locked", VT_I4, nullptr, 0, INVOKE_VARIABLE, true}});
    c->values[1] = COleVariant::I4(1);
    c->values[2] = COleVariant::I4(2);
    return c;
}

TEST_F(ControlPages, BrowserPageObjects)
{
    CGEPropertyBrowserPage page;
    QWidget parent;
    parent.resize(400, 400);
    // Two controls with equal members: the grid must show 2 rows for the shared properties, not 4.
    auto a = twoProperties(), second = twoProperties();
    QObject* objects[] = {a.get(), second.get()};
    ASSERT_EQ(page.SetObjects(2, objects), S_OK);
    ASSERT_EQ(page.Activate(&parent, QRect(0, 0, 300, 300), true), S_OK);
    // The grid exists from Activate until Deactivate, after which GetGrid gives null again. This
    // pointer may be used only in between.
    CGEPropBrowseWnd* grid = page.GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->count(), 2);
    // the grid lies 4 dialog units inside the page
    EXPECT_GT(grid->geometry().left(), 0);
    EXPECT_LT(grid->geometry().right(), 299);
    // A count of 1 without an array is refused before anything changes, so the two rows stay.
    EXPECT_EQ(page.SetObjects(1, nullptr), E_POINTER);
    EXPECT_EQ(grid->count(), 2);
    QObject plain;
    QObject* notControl[] = {&plain};
    // An object that is no control fails too, but here the holder and the grid are emptied, so no
    // row of the earlier selection remains.
    EXPECT_EQ(page.SetObjects(1, notControl), E_FAIL);
    EXPECT_EQ(page.GetHolder().GetCount(), 0);
    EXPECT_EQ(grid->count(), 0);
    // A count of 0 is a valid empty selection and succeeds, although the array itself holds two
    // controls.
    ASSERT_EQ(page.SetObjects(0, objects), S_OK);
    EXPECT_EQ(page.GetHolder().GetCount(), 0);
    ASSERT_EQ(page.SetObjects(2, objects), S_OK);
    EXPECT_EQ(grid->count(), 2);
    // a change, committed: dirty; Apply writes both controls and is clean again
    CCountingSite site;
    page.SetPageSite(&site);
    // Fetched after the last SetObjects, because that call refills the holder and an earlier
    // pointer would belong to the old properties.
    CGEProperty* count = page.GetHolder().FindByDispID(1);
    ASSERT_TRUE(count->SetText("5"));
    page.OnPropertyChanged();
    // The second call finds the page already dirty and must not notify the site again, hence one
    // change below.
    page.OnPropertyChanged();
    EXPECT_EQ(page.IsPageDirty(), S_OK);
    EXPECT_EQ(site.changes, 1);
    EXPECT_EQ(site.flags, PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE);
    EXPECT_EQ(page.Apply(), S_OK);
    EXPECT_EQ(a->values[1], COleVariant::I4(5));
    EXPECT_EQ(second->values[1], COleVariant::I4(5));
    // Clean is reported as S_FALSE, which is also a success code, so the result has to be compared
    // by value and not with SUCCEEDED.
    EXPECT_EQ(page.IsPageDirty(), S_FALSE);
    EXPECT_EQ(count->m_modified, 0u);
    EXPECT_TRUE(shown.texts.empty());
    EXPECT_EQ(page.Deactivate(), S_OK);
    EXPECT_EQ(page.GetGrid(), nullptr);
}

// One refused write must not hold up the others: Count goes from 1 to 3, while Locked keeps 2,
// stays marked and so keeps the page dirty. Apply still returns S_OK and tells of the failure by a
// message.
TEST_F(ControlPages, BrowserPageRefusedPropertyStaysMarked)
{
    CGEPropertyBrowserPage page;
    auto c = twoProperties();
    QObject* objects[] = {c.get()};
    // The page is never activated in this test; editing and applying through the holder work
    // without a grid.
    ASSERT_EQ(page.SetObjects(1, objects), S_OK);
    CGEProperty* locked = page.GetHolder().FindByDispID(2);
    CGEProperty* count = page.GetHolder().FindByDispID(1);
    // SetText changes the page's copy of the value and succeeds even for Locked. The refusal comes
    // only when Apply puts the value into the control.
    ASSERT_TRUE(locked->SetText("9"));
    ASSERT_TRUE(count->SetText("3"));
    page.OnPropertyChanged();
    EXPECT_EQ(page.Apply(), S_OK);
    EXPECT_EQ(shown.texts, (std::vector<std::string>{text(46941)}));
    EXPECT_EQ(shown.flags, (std::vector<unsigned>{16}));
    // Pins the wording, since the comparison by id would pass with whatever text the table holds.
    EXPECT_EQ(text(46941), "Failed to apply properties!\nError");
    EXPECT_EQ(locked->m_modified, 1u);
    EXPECT_EQ(count->m_modified, 0u);
    EXPECT_EQ(page.IsPageDirty(), S_OK);
    EXPECT_EQ(c->values[1], COleVariant::I4(3));
    EXPECT_EQ(c->values[2], COleVariant::I4(2));
}

// While an edit is open, its text has not yet reached the property. Apply has to take it over
// first, or the typed 42 would be lost.
TEST_F(ControlPages, BrowserPageAppliesTheTextStillBeingEditedAndEscapeCancels)
{
    CGEPropertyBrowserPage page;
    QWidget parent;
    parent.resize(400, 400);
    // A child widget counts as visible only when its ancestors are shown, and the test checks the
    // edit with isVisible.
    parent.show();
    auto c = twoProperties();
    QObject* objects[] = {c.get()};
    ASSERT_EQ(page.SetObjects(1, objects), S_OK);
    ASSERT_EQ(page.Activate(&parent, QRect(0, 0, 300, 300), true), S_OK);
    page.Show(SW_SHOW);
    CGEPropBrowseWnd* grid = page.GetGrid();
    const int row = 0; // Count
    ASSERT_EQ(grid->PropertyAt(row)->m_name, "Count");
    const QRect r = grid->visualItemRect(grid->item(row));
    // The point lies 10 pixels to the right of the name column and at mid-height of the row, so
    // the click lands on the value of Count.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(grid->GetNameColumnWidth() + 10, r.center().y()));
    // Runs the event loop for a moment, so that work put off by the click is done before the edit
    // is checked.
    QTest::qWait(5);
    ASSERT_TRUE(grid->GetEdit()->isVisible());
    grid->GetEdit()->setText("42");
    EXPECT_EQ(page.Apply(), S_OK);
    EXPECT_EQ(c->values[1], COleVariant::I4(42));
    // Escape through the page's accelerator translation cancels the next edit
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(grid->GetNameColumnWidth() + 10, r.center().y()));
    QTest::qWait(5);
    ASSERT_TRUE(grid->GetEdit()->isVisible());
    grid->GetEdit()->setText("77");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // S_OK says that the page used the key; S_FALSE, as for the letter A below, leaves it to the
    // caller. The cancelled 77 must not reach the property, which keeps 42.
    EXPECT_EQ(page.TranslateAccelerator(&escape), S_OK);
    EXPECT_FALSE(grid->GetEdit()->isVisible());
    EXPECT_EQ(grid->GetCurrentProperty(), nullptr);
    EXPECT_EQ(page.GetHolder().FindByDispID(1)->m_value, COleVariant::I4(42));
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(page.TranslateAccelerator(&other), S_FALSE);
    // refilling while an edit runs leaves no row or edit on the old properties
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(grid->GetNameColumnWidth() + 10, r.center().y()));
    QTest::qWait(5);
    ASSERT_NE(grid->GetCurrentProperty(), nullptr);
    ASSERT_EQ(page.SetObjects(1, objects), S_OK);
    EXPECT_EQ(grid->GetCurrentProperty(), nullptr);
    EXPECT_FALSE(grid->GetEdit()->isVisible());
    EXPECT_EQ(grid->count(), 2);
}

// A page object that cannot report its page information.
class CNoInfoPage : public CGEPropertyBrowserPage {
public:
    // Only this answer differs from the base page, so a different caption can be put down to it
    // alone.
    HRESULT GetPageInfo(PROPPAGEINFO*) override { return E_FAIL; }
};

// OnApply writes the complete string even when nothing was edited. The stored text is compared
// with a fresh save of the same knob, which works because nothing changes the knob in between.
TEST_F(ControlPages, PropertiesPageStoresTheFullStringEvenUnedited)
{
    // Declared before the pages that point to it, so it outlives them all.
    CBubbleKnobCtrl knob;
    CGIControl* it = item("Knob", false);
    CGEAXPropertyPage page(&knob, std::make_unique<CAllPrpPage>(), it);
    EXPECT_EQ(page.GetCaption(), "Properties");
    page.resize(500, 500);
    page.EnsureInitialized();
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(QString::fromStdString(it->GetFormatProperty(kControlPropertiesFormat)), SaveAXControlProperties(&knob));
    // Guards the comparison above, which two empty strings would pass as well.
    EXPECT_TRUE(QString::fromStdString(it->GetFormatProperty(kControlPropertiesFormat)).contains("MaximumValue;100;"));
    // without page information the title stays the template's
    CGEAXPropertyPage noInfo(&knob, std::make_unique<CNoInfoPage>(), it);
    EXPECT_EQ(noInfo.GetCaption(), "AX");
    // without graphic item: the edits reach the control, nothing is stored
    CGEAXPropertyPage noItem(&knob, std::make_unique<CAllPrpPage>(), nullptr);
    noItem.EnsureInitialized();
    auto* browser = static_cast<CGEPropertyBrowserPage*>(noItem.GetEmbeddedPage());
    // A grid here shows that EnsureInitialized has activated the embedded page.
    ASSERT_NE(browser->GetGrid(), nullptr);
    CGEProperty* value = nullptr;
    for (int i = 0; i < browser->GetHolder().GetCount(); ++i)
        if (browser->GetHolder().GetAt(i)->m_name == "Value") value = browser->GetHolder().GetAt(i);
    ASSERT_NE(value, nullptr);
    ASSERT_TRUE(value->SetText("5"));
    EXPECT_TRUE(noItem.OnApply());
    EXPECT_FLOAT_EQ(knob.m_value, 5.0f);
    EXPECT_TRUE(shown.texts.empty());
}

// The knob is destroyed while the page is still open. Saving a null control gives an empty string,
// and storing that would wipe the item's settings, so OnApply must leave "Value;3;" alone and
// still return true.
TEST_F(ControlPages, PropertiesPageOfAControlThatWentStoresNothing)
{
    // Held by a unique_ptr so that the test can destroy it at a chosen moment, after the page is
    // initialised.
    auto knob = std::make_unique<CBubbleKnobCtrl>();
    CGIControl* it = item("Knob", false);
    it->SetFormatProperty(kControlPropertiesFormat, "Value;3;");
    CGEAXPropertyPage page(knob.get(), std::make_unique<CAllPrpPage>(), it);
    page.resize(400, 400);
    page.EnsureInitialized();
    knob.reset();
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(it->GetFormatProperty(kControlPropertiesFormat), "Value;3;");
}

// A failed save returns a single blank instead of a property string. The page must not store that
// over the item's good text, though OnApply itself still returns true.
TEST_F(ControlPages, PropertiesPageKeepsTheStoredStringWhenTheWriterFails)
{
    // a font member whose value is no font object: the writer fails
    CTestPropertyCtrl control({{-512, "Font", VT_DISPATCH, FxFontType()}, {1, "Count", VT_I4}});
    control.values[-512] = COleVariant::Str("no font");
    control.values[1] = COleVariant::I4(1);
    CGIControl* it = item("Knob", false);
    it->SetFormatProperty(kControlPropertiesFormat, "Count;1;");
    CGEAXPropertyPage page(&control, std::make_unique<CAllPrpPage>(), it);
    EXPECT_TRUE(page.OnApply());
    EXPECT_EQ(it->GetFormatProperty(kControlPropertiesFormat), "Count;1;");
    // The order matters: 46735 is what the writer shows for such a font when called alone, and
    // 46743 follows it when the page drops the result.
    EXPECT_EQ(shown.texts, (std::vector<std::string>{text(46735), text(46743)}));
}
} // namespace
