// The hosting bridge: control creation by metaclass, value pushes, forwarding of value changes.
#include <gtest/gtest.h>

#include <QTest>

#include "gemdi/panels/CBubbleKnobCtrl.h"
#include "gemdi/panels/CGEAXManager.h"
#include "gemdi/panels/CGEAXWindow.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "tests/panels/PanelTestHost.h"
#include "tests/support/ModelBuilder.h"

namespace {
// Drives the hosting bridge in both directions: values pushed through the manager must arrive in
// the control's properties, and a control's change events must arrive in the recording host. The
// metaclassName attribute of a chart item decides which control is made, if any. Suite setup
// registers the metaclasses and the manager first, since the tests fetch the manager through
// Instance(). Host then builds a window and a control for one item, and SHosted takes them down
// again.
class GEAXManager : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registerGraphicsMetaclasses();
        CGEAXManager::Register();
    }
    // This builder must stay declared before chart, whose initializer uses it; members are
    // initialized in declaration order.
    ModelBuilder b;
    CGIChart* chart = b.make<CGIChart>(b.sequenceDiagram(b.package("P"), "Panel"));
    SEditorChain chain{QRect(0, 0, 10, 10), QSize(300, 300)};

    CGIControl* item(const char* metaclass)
    {
        auto* c = b.make<CGIControl>(chart);
        // A null metaclass leaves the attribute unset, which is a different case from setting it
        // to an empty string; the table below covers both.
        if (metaclass) c->setAttr("metaclassName", metaclass);
        return c;
    }
    // A host with its window, the control made over rect in the chain's viewport.
    struct SHosted {
        CRecordingHost host;
        CAxWindow* window = nullptr;
        COleControl* control = nullptr;
        // The destructor body runs before the members are destroyed, so the host still exists
        // while its window is taken down. The window may still be null, which DestroyAXWindow
        // accepts.
        ~SHosted() { CGEAXManager::Instance()->DestroyAXWindow(window); }
    };
    // The order matters: CreateControl receives the host but no window, so the new window is
    // stored in the host first. The control stays null when the item calls for none.
    void Host(SHosted& h, CGIControl* it, QRect rect = QRect(20, 20, 100, 100))
    {
        h.host.item = it;
        h.window = CGEAXManager::Instance()->CreateAXWindow(&h.host);
        h.host.window = h.window;
        h.control = CGEAXManager::Instance()->CreateControl(&h.host, &rect, chain.viewport);
        h.host.control = h.control;
    }
};

TEST_F(GEAXManager, RegisterOnceAndIsTheEditorsInterface)
{
    CGEAXManager* first = CGEAXManager::Instance();
    ASSERT_NE(first, nullptr);
    CGEAXManager::Register();
    EXPECT_EQ(CGEAXManager::Instance(), first);
    EXPECT_EQ(IGEAXCtrlInterface::GetInstance(), first);
}

TEST_F(GEAXManager, ControlsByMetaclassTable)
{
    // Matching is exact and case-sensitive: "Knob" yields a control and "knob" does not. Slider
    // yields the same class as Knob, told apart by IsSlider().
    const struct {
        const char* metaclass;
        bool made;
        bool slider;
    } cases[] = {
        {"Knob", true, false}, {"Slider", true, true}, {"knob", false, false}, {"TextBox", false, false},
        {"Led", false, false}, {"", false, false},     {nullptr, false, false},
    };
    for (const auto& c : cases) {
        SHosted h;
        Host(h, item(c.metaclass));
        // The cast gives null both for a missing control and for one of another class, so either
        // counts as not made.
        auto* knob = dynamic_cast<CBubbleKnobCtrl*>(h.control);
        EXPECT_EQ(knob != nullptr, c.made) << (c.metaclass ? c.metaclass : "-");
        if (!knob) continue;
        EXPECT_EQ(knob->IsSlider(), c.slider);
        EXPECT_EQ(knob->GetHost(), &h.host);
        EXPECT_EQ(h.window->GetControl(), knob);
        EXPECT_EQ(h.window->geometry(), QRect(20, 20, 100, 100));
        // Visibility in the editor needs at least three ancestors, so an extra or missing layer
        // between the control and the view would break this.
        EXPECT_EQ(knob->parentWidget()->parentWidget()->parentWidget(), chain.view.get()); // third ancestor
        EXPECT_EQ(static_cast<CGEAXWindow*>(h.window)->GetCookie(), 1u);
        EXPECT_EQ(CGEAXManager::Instance()->GetControlUnknown(h.window), knob);
    }
    EXPECT_EQ(CGEAXManager::Instance()->CreateControl(nullptr, nullptr, nullptr), nullptr);
}

TEST_F(GEAXManager, NoItemOrNoPagesYet)
{
    SHosted h;
    Host(h, nullptr);
    EXPECT_EQ(h.control, nullptr);
    // The list starts with one null entry so that the test can tell a cleared list from one left
    // untouched.
    std::vector<QWidget*> pages{nullptr};
    CGEAXManager::Instance()->GetPropertyPages(pages, &h.host);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(CGEAXManager::Instance()->GetPropertiesString(nullptr), "");
}

TEST_F(GEAXManager, ValuePushesTable)
{
    SHosted h;
    Host(h, item("Knob"));
    auto* knob = static_cast<CBubbleKnobCtrl*>(h.control);
    CGEAXManager& m = *CGEAXManager::Instance();
    // The metaclass name passed with the push selects the property, not the item's own: a push as
    // "Slider" still changes the value of this Knob.
    m.SetDoubleValue(h.window, 42.0, "Knob");
    EXPECT_FLOAT_EQ(knob->m_value, 42.0f);
    m.SetDoubleValue(h.window, 43.0, "Slider");
    EXPECT_FLOAT_EQ(knob->m_value, 43.0f);
    // None of these four pushes matches: an unlisted name, a wrong case, then a bool and a string
    // for a Knob. The value therefore stays at 43.
    m.SetDoubleValue(h.window, 50.0, "TextBox");
    m.SetDoubleValue(h.window, 50.0, "knob");
    m.SetBoolValue(h.window, true, "Knob");
    m.SetStringValue(h.window, "7", "Knob");
    EXPECT_FLOAT_EQ(knob->m_value, 43.0f);
    m.SetDoubleValue(h.window, 44.0, "Gauge"); // dispid 14 of a knob is ValueFormatString: text "44"
    EXPECT_EQ(knob->m_valueFormatString, "44");
    m.SetDoubleValue(nullptr, 1.0, "Knob");
    CAxWindow* none = nullptr;
    m.DestroyAXWindow(none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(GEAXManager, TurnedKnobReachesTheHost)
{
    SHosted h;
    Host(h, item("Knob"));
    auto* knob = static_cast<CBubbleKnobCtrl*>(h.control);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chain.view.get()));
    PaintToImage(*knob);
    QTest::mousePress(knob, Qt::LeftButton, {}, QPoint(50, 10));
    QTest::mouseMove(knob, QPoint(50, 10));
    // The press and the move to the same point together forward exactly one value. The point lies
    // straight above the middle of the 100 by 100 window, which gives 50.
    ASSERT_EQ(h.host.floatValues.size(), 1u);
    EXPECT_FLOAT_EQ(h.host.floatValues[0], 50.0f);
    auto* window = static_cast<CGEAXWindow*>(h.window);
    window->Unadvise();
    EXPECT_EQ(window->GetCookie(), GEAX_NOT_ADVISED);
    // After Unadvise the event has no listener, so the host's list keeps its single entry.
    knob->FireEvent(1);
    EXPECT_EQ(h.host.floatValues.size(), 1u);
}

// A control whose property calls fail by throwing.
class CThrowingCtrl : public CGEAXCtrl {
public:
    bool FiresOnChangedValue() const override { return true; }
    const std::vector<SFxMember>& GetMembers() const override
    {
        // Reading and writing both throw, so the event path meets the failing getter and the push
        // path the failing setter.
        static const std::vector<SFxMember> members = {
            {11, "Value", VT_R4, 0, [](const CFxDispatch&) -> COleVariant { throw std::runtime_error("get"); },
             [](CFxDispatch&, const COleVariant&) { throw std::runtime_error("put"); }, {}},
        };
        return members;
    }

protected:
    void OnDraw(QPainter&, const QRect&, const QRect&) override {}
};

TEST_F(GEAXManager, FailingPropertyCallsSetAndForwardNothing)
{
    CRecordingHost host;
    host.item = item("Knob");
    auto* window = static_cast<CGEAXWindow*>(CGEAXManager::Instance()->CreateAXWindow(&host));
    auto* control = new CThrowingCtrl;
    window->AttachControl(control);
    // This control is attached by hand instead of through CreateControl, so the test makes the
    // event connection itself.
    ASSERT_TRUE(window->Advise());
    control->FireEvent(1);
    EXPECT_TRUE(host.floatValues.empty());
    // DestroyAXWindow takes the pointer by reference and sets it to null, which needs a variable
    // of the base pointer type; a CGEAXWindow pointer would not bind.
    CAxWindow* w = window;
    CGEAXManager::Instance()->SetDoubleValue(w, 3.0, "Knob");
    CGEAXManager::Instance()->DestroyAXWindow(w);
    EXPECT_EQ(w, nullptr);
}
} // namespace
