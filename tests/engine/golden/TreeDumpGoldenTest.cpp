// The dump of small comparisons against expected dumps in tests/fixtures/golden/. Run with
// ZV_UPDATE_GOLDEN=1 to rewrite them (then read the changes before committing them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "gemdi/engine/tree/ZVTreeDump.h"
#include "tests/engine/golden/ThreeWayComparison.h"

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

void describeOrder(ModelBuilder& b, const char* base, const char* left, const char* right, ModelSide side)
{
    Shop s = shop(b);
    ModelBuilder::describe(s.order, side == S::Base ? base : side == S::Left ? left : right);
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
    {"changed_one_side", true, true,
     [](ModelBuilder& b, S side) { describeOrder(b, "An order", "A customer order", "An order", side); }},
    {"changed_one_side_two_way", false, true,
     [](ModelBuilder& b, S side) { describeOrder(b, "An order", "A customer order", "An order", side); }},
    {"changed_both_conflict", true, true,
     [](ModelBuilder& b, S side) { describeOrder(b, "An order", "A customer order", "A shop order", side); }},
    {"changed_both_identically", true, true,
     [](ModelBuilder& b, S side) { describeOrder(b, "An order", "A customer order", "A customer order", side); }},
    {"added_one_side", true, true,
     [](ModelBuilder& b, S side) {
         Shop s = shop(b);
         if (side == S::Left) b.attribute(b.cls(s.shop, "Invoice"), "amount", s.number);
     }},
    {"added_one_side_two_way", false, true,
     [](ModelBuilder& b, S side) {
         Shop s = shop(b);
         if (side == S::Left) b.attribute(b.cls(s.shop, "Invoice"), "amount", s.number);
     }},
    {"deleted_and_modified", true, true,
     [](ModelBuilder& b, S side) {
         Shop s = shop(b);
         if (side == S::Left) return;   // Coupon deleted on the left
         IClass* coupon = b.cls(s.shop, "Coupon");
         b.attribute(coupon, "code");
         if (side == S::Right) ModelBuilder::describe(coupon, "A discount");
     }},
    {"renamed_default_rule", true, true,
     [](ModelBuilder& b, S side) {
         Shop s = shop(b);
         if (side == S::Left) ModelBuilder::rename(s.customer, "Client");
     }},
    {"renamed_without_rule", true, false,
     [](ModelBuilder& b, S side) {
         Shop s = shop(b);
         if (side == S::Left) ModelBuilder::rename(s.customer, "Client");
     }},
    {"overloaded_operations", true, true,
     [](ModelBuilder& b, S side) {
         Shop s = shop(b);
         IType* text = b.type(s.shop, "Text", "char*");
         b.operation(s.customer, "notify", {{"code", s.number}});
         IPrimitiveOperation* byText = b.operation(s.customer, "notify", {{"message", text}});
         if (side == S::Left) ModelBuilder::describe(byText, "Sends a message");
         if (side == S::Right) b.operation(s.customer, "notify", {{"code", s.number}, {"message", text}});
     }},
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
    {"unnamed_elements", true, true,
     [](ModelBuilder& b, S side) {
         Shop s = shop(b);
         b.dependency(s.order, s.customer);
         b.comment(s.order, side == S::Left ? "Checked nightly" : "Checked daily");
         if (side == S::Right) b.dependency(s.customer, s.order);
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
