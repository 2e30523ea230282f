// The dump of small comparisons against expected dumps in tests/fixtures/golden/. Run with
// ZV_UPDATE_GOLDEN=1 to rewrite them (then read the changes before committing them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "gemdi/engine/tree/ZVTreeDump.h"
#include "tests/engine/common/ThreeWayComparison.h"

namespace {

using S = ModelSide;

// Package Shop: class Order (attribute total, operation submit) and class Customer.
struct Shop {
    ISubsystem* shop;
    IClass* order;
    IClass* customer;
    IType* number;
};

Shop shop(ModelBuilder& b)
{
    Shop s{};
    s.shop = b.package("Shop");
    s.number = b.type(s.shop, "Number", "int");
    s.order = b.cls(s.shop, "Order");
    b.attribute(s.order, "total", s.number);
    b.operation(s.order, "submit");
    s.customer = b.cls(s.shop, "Customer");
    return s;
}

// Shop with Customer's attributes name, email; swapped reverses them.
void orderCustomer(ModelBuilder& b, bool swapped)
{
    Shop s = shop(b);
    const char* first = swapped ? "email" : "name";
    const char* second = swapped ? "name" : "email";
    b.attribute(s.customer, first, s.number);
    b.attribute(s.customer, second, s.number);
}

void renameAndDeleteCoupon(ModelBuilder& b, ModelSide side)
{
    Shop s = shop(b);
    if (side == S::Left) return;
    IClass* coupon = b.cls(s.shop, "Coupon");
    if (side == S::Right) ModelBuilder::rename(coupon, "Voucher");
}

struct GoldenCase {
    const char* name;
    bool threeWay;
    bool defaultRule;
    ModelVersion version;
};

const GoldenCase kCases[] = {
    // Order-only differences: the attributes of Customer stand in another order.
    {"order_only_two_way", false, true,
     [](ModelBuilder& b, S side) { orderCustomer(b, side == S::Right); }},
    {"order_only_right", true, true,
     [](ModelBuilder& b, S side) { orderCustomer(b, side == S::Right); }},
    // An event and a reception of one signature under one class, alike on every side.
    {"event_and_reception", true, true,
     [](ModelBuilder& b, S) {
         Shop s = shop(b);
         b.make<IEvent>(s.customer, "SignalA");
         b.make<IReception>(s.customer, "SignalA");
     }},
    // Coupon deleted on the left and renamed on the right, with and without the Default rule.
    {"renamed_and_deleted", true, true, [](ModelBuilder& b, S side) { renameAndDeleteCoupon(b, side); }},
    {"renamed_and_deleted_without_rule", true, false, [](ModelBuilder& b, S side) { renameAndDeleteCoupon(b, side); }},
    // A statechart whose right version has one more state and a transition into it.
    {"statechart_changed_right", true, true,
     [](ModelBuilder& b, S side) {
         Shop s = shop(b);
         IStateChart* chart = b.statechart(s.customer);
         IState* idle = b.state(chart, "Idle");
         if (side == S::Right) b.transition(chart, idle, b.state(chart, "Busy"), "start");
     }},
};

std::string goldenPath(const char* name)
{
    const char* fixtures = std::getenv("ZV_FIXTURES");
    return std::string(fixtures ? fixtures : "tests/fixtures") + "/golden/" + name + ".txt";
}

bool updating()
{
    const char* v = std::getenv("ZV_UPDATE_GOLDEN");
    return v && std::string(v) == "1";
}

std::string dumpOf(const GoldenCase& c)
{
    ThreeWayComparison comparison(c.version, c.threeWay, c.defaultRule);
    std::string out = "== compared\n" + ZVTreeDump::dump(comparison.root());
    comparison.manager().startMerge(true);
    out += "== automatic merge decisions\n" + ZVTreeDump::dump(comparison.root());
    return out;
}

class TreeDumpGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(TreeDumpGoldenTest, DumpMatchesTheExpectedOne)
{
    const GoldenCase& c = GetParam();
    const std::string actual = dumpOf(c);
    const std::string path = goldenPath(c.name);
    if (updating()) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path << " is missing; run with ZV_UPDATE_GOLDEN=1 to write it";
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str()) << "dump differs from " << path;
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeDumpGoldenTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

} // namespace
