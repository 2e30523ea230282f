// Every panel control's member table as the property string uses it: each settable member takes a
// changed value and reads it back, and a fresh control given all of them, in table order or in
// name order, ends up equal to the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "gemdi/panels/CAnalogMeterHQCtrl.h"
#include "gemdi/panels/CBitmapLEDCtrl.h"
#include "gemdi/panels/CDigital7SegmentsDisplayCtrl.h"
#include "gemdi/panels/CLevelIndicatorCtrl.h"
#include "gemdi/panels/CMatrixDigitalDisplayCtrl.h"
#include "gemdi/panels/COnOffSwitchCtrl.h"
#include "gemdi/panels/CRoundGaugeCtrl.h"
#include "tests/platform/fx/FxTestApp.h"

namespace {
// A value unlike the default, inside every range the controls clamp to.
COleVariant changed(const SFxMember& m, int i)
{
    // a wider range, so that the changed values lie inside it
    const std::string name = m.name;
    // The two range members get -10 and 500, so every other changed value lies well inside: VT_R4
    // members get 0.25 to 0.75 and VT_R8 members 0.10 to 0.16.
    if (name == "MinimumValue") return m.type == VT_R8 ? COleVariant::R8(-10.0) : COleVariant::R4(-10.0f);
    if (name == "MaximumValue") return m.type == VT_R8 ? COleVariant::R8(500.0) : COleVariant::R4(500.0f);
    switch (m.type) {
    case VT_I2: return COleVariant::I2(static_cast<int16_t>(1 + i % 4));
    case VT_R4: return COleVariant::R4(0.25f + 0.125f * float(i % 5));
    case VT_R8: return COleVariant::R8(0.1 + 0.01 * (i % 7));
    case VT_BOOL: return COleVariant::Bool(i % 2 == 0);
    // Adds one to each colour byte per step, so neighbouring members never share a value: i = 2
    // gives 0x122232.
    case VT_UI4: return COleVariant::UI4(0x102030u + 0x10101u * unsigned(i));
    case VT_BSTR: return COleVariant::Str(QStringLiteral("text %1").arg(i));
    // A member type without a case gets an empty variant, so a new type in a table needs its own
    // case here to be tested with a real value.
    default: return COleVariant();
    }
}

// Takes a snapshot in table order as name and value pairs, which lets two controls be compared
// with a single ==. Object members are left out here and in checkKind alike.
std::vector<std::pair<std::string, COleVariant>> values(const COleControl& control)
{
    std::vector<std::pair<std::string, COleVariant>> out;
    for (const SFxMember& m : control.GetMembers()) {
        if (m.type == VT_DISPATCH) continue;
        COleVariant v;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(control.GetProperty(m.dispid, v)) << m.name;
        out.emplace_back(m.name, v);
    }
    return out;
}

// Takes a factory because each restore order must start from an untouched control. A failing
// ASSERT leaves only this function, so the calling test still goes on to the next kind.
void checkKind(const char* kind, const std::function<std::unique_ptr<COleControl>()>& make)
{
    auto first = make();
    int i = 0;
    for (const SFxMember& m : first->GetMembers()) {
        if (m.type == VT_DISPATCH) continue;
        const COleVariant v = changed(m, i++);
        ASSERT_TRUE(first->SetProperty(m.dispid, v)) << kind << " " << m.name;
        COleVariant back;
        ASSERT_TRUE(first->GetProperty(m.dispid, back));
        EXPECT_EQ(back, v) << kind << " " << m.name;
    }
    // Read after the last write, so it also holds whatever a later member did to an earlier one.
    const auto stored = values(*first);
    for (bool byName : {false, true}) {
        auto order = stored;
        // By name, CurrentValue comes before MaximumValue and MinimumValue, so a control with
        // these members receives its value before its range.
        if (byName) std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        auto fresh = make();
        for (const auto& [name, v] : order) ASSERT_TRUE(fresh->SetProperty(fresh->FindMember(name.c_str())->dispid, v)) << name;
        EXPECT_EQ(values(*fresh), stored) << kind << (byName ? " in name order" : " in table order");
    }
}
} // namespace

TEST(MemberTables, EveryControlRestoresWhatItHeld)
{
    fxTestApplication();
    checkKind("switch", [] { return std::make_unique<COnOffSwitchCtrl>(); });
    checkKind("led", [] { return std::make_unique<CBitmapLEDCtrl>(); });
    checkKind("digital", [] { return std::make_unique<CDigital7SegmentsDisplayCtrl>(); });
    checkKind("matrix", [] { return std::make_unique<CMatrixDigitalDisplayCtrl>(); });
    checkKind("gauge", [] { return std::make_unique<CRoundGaugeCtrl>(); });
    checkKind("meter", [] { return std::make_unique<CAnalogMeterHQCtrl>(); });
    checkKind("level", [] { return std::make_unique<CLevelIndicatorCtrl>(); });
}

TEST(MemberTables, TankWithAWideRangeReloadsInNameOrder)
{
    fxTestApplication();
    CLevelIndicatorCtrl first;
    ASSERT_TRUE(first.SetProperty(2, COleVariant::R4(200.0f)));
    // Dispid 2 is the maximum and 3 the current value; the maximum goes first so that 150 is in
    // range when it is written.
    ASSERT_TRUE(first.SetProperty(3, COleVariant::R4(150.0f)));
    CLevelIndicatorCtrl fresh;
    // The 150 is written while the fresh control still has its starting range, and it must be
    // intact once the maximum of 200 has arrived.
    for (const char* name : {"CurrentValue", "MaximumValue", "MinimumValue"}) {
        COleVariant v;
        ASSERT_TRUE(first.GetProperty(first.FindMember(name)->dispid, v));
        ASSERT_TRUE(fresh.SetProperty(fresh.FindMember(name)->dispid, v));
    }
    EXPECT_FLOAT_EQ(fresh.m_currentValue, 150.0f);
    EXPECT_FLOAT_EQ(fresh.m_maximumValue, 200.0f);
}
