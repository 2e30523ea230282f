// The scale controls under values no page offers: not-a-number, infinities, huge and negative
// numbers in every numeric member. Each paint ends, quickly, and faults nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <typeinfo>
#include <cmath>
#include <limits>
#include <memory>

#include "gemdi/panels/CAnalogMeterHQCtrl.h"
#include "gemdi/panels/CLevelIndicatorCtrl.h"
#include "gemdi/panels/CRoundGaugeCtrl.h"
#include "tests/panels/PanelTestHost.h"
#include "tests/platform/fx/FxTestApp.h"

namespace {
template <class C>
void paintWithEveryNumberAt(double value, QSize size)
{
    C control;
    control.resize(size);
    for (const SFxMember& m : control.GetMembers()) {
        if (m.type == VT_R4 || m.type == VT_R8) control.SetProperty(m.dispid, COleVariant::R8(value));
        if (m.type == VT_I2) control.SetProperty(m.dispid, COleVariant::I2(std::isfinite(value) && value < 0 ? -32768 : 32767));
    }
    const auto start = std::chrono::steady_clock::now();
    (void)PaintToImage(control);
    (void)PaintToImage(control);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (qEnvironmentVariableIsSet("ZV_SHOW_TIMES")) std::fprintf(stderr, "%s %g: %g s\n", typeid(C).name(), value, seconds);
    EXPECT_LT(seconds, 60.0) << value; // ends; a hang would run into the test timeout
}
} // namespace

TEST(ScaleControlsHostile, EveryNumberAtOnce)
{
    fxTestApplication();
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e30, -1e30, 0.0, -1.0, 3e9};
    for (double v : values) {
        paintWithEveryNumberAt<CRoundGaugeCtrl>(v, QSize(100, 100));
        paintWithEveryNumberAt<CAnalogMeterHQCtrl>(v, QSize(200, 100));
        paintWithEveryNumberAt<CLevelIndicatorCtrl>(v, QSize(100, 200));
    }
}
