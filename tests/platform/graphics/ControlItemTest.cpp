// Panel element items: metaclass name, in/out flag and direction over stored attributes; a
// chart's edit mode.
#include <gtest/gtest.h>

#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/Undoer.h"
#include "tests/support/ModelBuilder.h"

namespace {
// Each test gets a new model, chart and control, since gtest makes a fixture object for each test.
// The members depend on one another in the order given: builder, diagram, chart, control. The
// shared undo history is cleared separately.
class ControlItem : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerGraphicsMetaclasses(); }
    void SetUp() override { Undoer::instance()->clearHistory(); }
    void TearDown() override { Undoer::instance()->clearHistory(); }
    ModelBuilder b;
    IMSC* diagram = b.sequenceDiagram(b.package("P"), "Panel");
    CGIChart* chart = b.make<CGIChart>(diagram);
    CGIControl* control = b.make<CGIControl>(chart);
};
} // namespace

TEST_F(ControlItem, StoredAttributesTable)
{
    // A null entry means that the attribute is not stored. Of the in/out texts here just "1" reads
    // as true. Directions outside 0..2 read as 0, and "12" shows that the whole text counts, not
    // its first digit.
    const struct {
        const char* inOut;
        const char* direction;
        bool isInOut;
        int readDirection;
    } cases[] = {
        {nullptr, nullptr, false, 0}, {"1", "2", true, 2}, {"0", "1", false, 1},
        {"yes", "7", false, 0},       {"1", "-1", true, 0}, {"1", "12", true, 0},
    };
    EXPECT_EQ(control->GetMetaClassName(), "");
    control->setAttr("metaclassName", "Knob");
    EXPECT_EQ(control->GetMetaClassName(), "Knob");
    for (const auto& c : cases) {
        // A new item for each row keeps attributes of the row before from filling in for the ones
        // this row leaves out.
        CGIControl* item = b.make<CGIControl>(chart);
        if (c.inOut) item->setAttr("inOut", c.inOut);
        if (c.direction) item->setAttr("direction", c.direction);
        EXPECT_EQ(item->IsInOutControl(), c.isInOut) << (c.inOut ? c.inOut : "-");
        EXPECT_EQ(item->GetDirection(), c.readDirection) << (c.direction ? c.direction : "-");
    }
}

TEST_F(ControlItem, SetDirectionIsUndoneAndRefusesOtherValues)
{
    // Stored before the transaction begins, so that undo has an explicit "0" to go back to.
    control->setAttr("direction", "0");
    Undoer::instance()->startTransaction();
    control->SetDirection(2);
    Undoer::instance()->endTransaction();
    EXPECT_EQ(control->GetDirection(), 2);
    ASSERT_TRUE(Undoer::instance()->undo());
    EXPECT_EQ(control->GetDirection(), 0);
    control->SetDirection(3);
    // The raw attribute is checked because GetDirection reads values such as "7" as 0 and could
    // hide a bad value that had been stored.
    EXPECT_EQ(control->getAttr("direction"), "0");
}

TEST_F(ControlItem, ChartIsNotInEditModeUntilSet)
{
    EXPECT_FALSE(chart->IsInEditMode());
    chart->SetEditMode(true);
    EXPECT_TRUE(chart->IsInEditMode());
}
