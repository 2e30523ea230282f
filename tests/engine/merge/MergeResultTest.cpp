// Applying the merge of small three-way comparisons, checked on the written unit files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/compare/SZVModification.h"
#include "platform/repository/IPN.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/QlNotify.h"
#include "tests/engine/common/ThreeWayComparison.h"
#include "tests/platform/util/UtilTestDir.h"
#include "tests/support/WrittenFiles.h"

namespace fs = std::filesystem;

namespace {

using S = ModelSide;

// The unit files of a written project by file name relative to its folder (the project file
// itself under "<project>").
std::map<std::string, std::string> unitTexts(const fs::path& folder)
{
    std::map<std::string, std::string> out;
    for (auto& [name, text] : filesBelow(folder))
        out[fs::path(name).extension() == ".zvp" ? "<project>" : name] = std::move(text);
    return out;
}

std::map<std::string, std::string> written(IProject& project, const fs::path& folder)
{
    CurrentProject::qlxWriteProject(project, folder.string(), FormatVersion::Current);
    return unitTexts(folder);
}

// The merge, written below folder, has the left (or right) project's units. The project file is
// left out: it also holds the project's properties, which the project node merges.
void expectSideUnitsWritten(CZeltaVineManager& manager, const fs::path& folder, bool left)
{
    ASSERT_TRUE(manager.writeMerge((folder / "merged").string(), FormatVersion::Current));
    auto got = unitTexts(folder / "merged");
    auto want = left ? written(*manager.getLeftProject(), folder / "left")
                     : written(*manager.getRightProject(), folder / "right");
    got.erase("<project>");
    want.erase("<project>");
    EXPECT_EQ(got, want);
}

void expectLeftUnitsWritten(CZeltaVineManager& manager, const fs::path& folder)
{
    expectSideUnitsWritten(manager, folder, true);
}

// The versions of a test model.
enum class Version { Base, Left, Right };
using VersionOf = void (*)(ModelBuilder&, Version);

ModelVersion sides(VersionOf version)
{
    return [version](ModelBuilder& b, S side) {
        version(b, side == S::Base ? Version::Base : side == S::Left ? Version::Left : Version::Right);
    };
}

// Taking all from the left, then all from the right, writes that side's units.
void expectTakingEachSideWritesItsUnits(VersionOf version, bool threeWay)
{
    for (const bool left : {true, false}) {
        SCOPED_TRACE(std::string(threeWay ? "three-way, " : "two-way, ") + (left ? "left" : "right"));
        UtilTestDir folder;
        ThreeWayComparison comparison(sides(version), threeWay, true);
        CZeltaVineManager& manager = comparison.manager();
        manager.startMerge(false);
        manager.decideAll(left ? enumZVMergeSide::TakeLeft : enumZVMergeSide::TakeRight);
        expectSideUnitsWritten(manager, folder.path(), left);
    }
}

class MergeResultTest : public ::testing::Test {
protected:
    void SetUp() override { qlResetNotifyForTests(); }
    void TearDown() override { qlResetNotifyForTests(); }
    UtilTestDir dir;
};

// A chain of classes, each with an attribute typed by the next: comparing and merging follow
// the references from class to class, far deeper than a thread's usual stack allows.
constexpr int kChainLength = 20000;

void chainVersion(ModelBuilder& b, Version v)
{
    ISubsystem* chain = b.package("Chain");
    std::vector<IClass*> classes;
    classes.reserve(kChainLength);
    for (int i = 0; i < kChainLength; ++i) classes.push_back(b.cls(chain, "C" + std::to_string(i)));
    for (int i = 0; i + 1 < kChainLength; ++i) b.attribute(classes[std::size_t(i)], "next", classes[std::size_t(i) + 1]);
    if (v != Version::Base) ModelBuilder::describe(classes.back(), v == Version::Right ? "changed" : "end");
}

TEST_F(MergeResultTest, ReferenceChainsDeeperThanTheStackCompareAndMerge)
{
    ThreeWayComparison comparison(sides(chainVersion), true, true);
    CZeltaVineManager& manager = comparison.manager();
    manager.startMerge(false);
    manager.decideAll(enumZVMergeSide::TakeLeft);
    expectLeftUnitsWritten(manager, dir.path());
}

// Two classes typed by each other, in two packages: merging one creates the other's merged
// element while its own is still being made.
void cycleVersion(ModelBuilder& b, Version v)
{
    IClass* order = b.cls(b.package("Sales"), "Order");
    IClass* customer = b.cls(b.package("People"), "Customer");
    b.attribute(order, "buyer", customer);
    b.attribute(customer, "lastOrder", order);
    if (v == Version::Left) ModelBuilder::describe(order, "changed on the left");
    if (v == Version::Right) ModelBuilder::describe(customer, "changed on the right");
}

TEST_F(MergeResultTest, ClassesTypedByEachOtherKeepTheirReferencesInTheMerge)
{
    expectTakingEachSideWritesItsUnits(cycleVersion, true);
}

// Left adds class Invoice with an attribute typed by Order, and Order.invoice typed by it, and
// renames Customer (same id); right adds package Places with a class Address whose attribute is
// typed by Customer. (Its automatic merge is the case added_elements_refer_to_each_other.)
void renameAndAddVersion(ModelBuilder& b, Version v)
{
    ISubsystem* sales = b.package("Sales");
    ISubsystem* people = b.package("People");
    IClass* order = b.cls(sales, "Order");
    IClass* customer = b.cls(people, "Customer");
    b.attribute(order, "buyer", customer);
    if (v == Version::Left) {
        IClass* invoice = b.cls(sales, "Invoice");
        b.attribute(invoice, "order", order);
        b.attribute(order, "invoice", invoice);
        ModelBuilder::rename(customer, "Client");
    }
    if (v == Version::Right) b.attribute(b.cls(b.package("Places"), "Address"), "resident", customer);
}

TEST_F(MergeResultTest, TakingAllFromEitherSideWritesThatSidesUnits)
{
    for (const bool threeWay : {true, false}) expectTakingEachSideWritesItsUnits(renameAndAddVersion, threeWay);
}

// Customer has an event and a reception of one signature, and an operation whose argument is
// typed by the event; the right describes Customer. (Its automatic merge is the case
// event_and_reception_merged.)
void signalVersion(ModelBuilder& b, Version v)
{
    ISubsystem* shop = b.package("Shop");
    IClass* customer = b.cls(shop, "Customer");
    auto* event = b.make<IEvent>(customer, "SignalA");
    b.make<IReception>(customer, "SignalA");
    b.operation(customer, "notify", {{"signal", event}});
    if (v == Version::Right) ModelBuilder::describe(customer, "Gets signals");
}

TEST_F(MergeResultTest, AnEventAndAReceptionOfOneSignatureAreBothMerged)
{
    for (const bool threeWay : {true, false}) expectTakingEachSideWritesItsUnits(signalVersion, threeWay);
}

// Order has the stereotypes Audited and Persistent; the right lists them the other way round
// and adds Cached before them.
void stereotypeOrderVersion(ModelBuilder& b, Version v)
{
    ISubsystem* shop = b.package("Shop");
    auto* audited = b.make<IStereotype>(shop, "Audited");
    auto* persistent = b.make<IStereotype>(shop, "Persistent");
    auto* cached = b.make<IStereotype>(shop, "Cached");
    IClass* order = b.cls(shop, "Order");
    std::vector<IHandle> list;
    if (v == Version::Right) {
        for (const IDObject* s : {static_cast<IDObject*>(cached), static_cast<IDObject*>(persistent),
                                  static_cast<IDObject*>(audited)})
            list.emplace_back(s);
    } else {
        for (const IDObject* s : {static_cast<IDObject*>(audited), static_cast<IDObject*>(persistent)})
            list.emplace_back(s);
    }
    order->setRefs(IPN::StereotypeReference, std::move(list));
}

TEST_F(MergeResultTest, ATakenSidesReferenceListsKeepThatSidesOrder)
{
    for (const bool threeWay : {true, false}) expectTakingEachSideWritesItsUnits(stereotypeOrderVersion, threeWay);
}

// Order has the stereotypes Audited, Persistent and Cached; the right lists the same ones as
// Cached, Audited, Persistent, and nothing else differs.
void stereotypeReorderVersion(ModelBuilder& b, Version v)
{
    ISubsystem* shop = b.package("Shop");
    std::vector<IDObject*> stereotypes;
    for (const char* name : {"Audited", "Persistent", "Cached"}) stereotypes.push_back(b.make<IStereotype>(shop, name));
    if (v == Version::Right) std::rotate(stereotypes.begin(), stereotypes.begin() + 2, stereotypes.end());
    std::vector<IHandle> list;
    for (const IDObject* s : stereotypes) list.emplace_back(s);
    b.cls(shop, "Order")->setRefs(IPN::StereotypeReference, std::move(list));
}

// A pure reorder is a difference of the element (an order row) and follows the decision.
TEST_F(MergeResultTest, APureReorderOfAReferenceListShowsAndFollowsTheDecision)
{
    for (const bool threeWay : {true, false}) {
        SCOPED_TRACE(threeWay ? "three-way" : "two-way");
        ThreeWayComparison comparison(sides(stereotypeReorderVersion), threeWay, true);
        IZVTreeNode* root = comparison.root();
        ASSERT_NE(root, nullptr);
        IDObject* order = nullptr;
        for (const auto& unit : comparison.manager().getLeftProject()->aggregates())
            for (const auto& child : unit->aggregates())
                if (auto* named = dynamic_cast<INObject*>(child.get()); named && named->name() == "Order") order = child.get();
        ASSERT_NE(order, nullptr);
        IZVTreeNode* node = comparison.manager().findNode(IZVCmpObject(order));
        ASSERT_NE(node, nullptr);
        const int row = node->findAttributeIndex("Reference Order - stereotypes");
        ASSERT_GE(row, 0);
        EXPECT_EQ(node->getAttributeRows()->left(std::size_t(row)), "Audited\nPersistent\nCached");
        EXPECT_EQ(node->getAttributeRows()->right(std::size_t(row)), "Cached\nAudited\nPersistent");
        EXPECT_FALSE(node->isEqual(false));
        if (threeWay) {
            EXPECT_EQ(node->getStatus(false), SZVModification(enumZVDiffKind::Modified, 1));
        }
    }
    for (const bool threeWay : {true, false}) expectTakingEachSideWritesItsUnits(stereotypeReorderVersion, threeWay);
}

// Order has an activity graph and Customer a statechart, each with states and a transition;
// each side changes a state and a transition of its own, and the left describes Order and adds
// a class with a statechart.
void behaviourVersion(ModelBuilder& b, Version v)
{
    ISubsystem* shop = b.package("Shop");
    IClass* order = b.cls(shop, "Order");
    auto* graph = b.make<IActivityGraph>(order, "activity_0");
    b.make<IState>(graph, "ROOT");
    IState* check = b.state(graph, "Check");
    IState* ship = b.state(graph, "Ship");
    b.transition(graph, check, ship, v == Version::Right ? "paid" : "");
    if (v == Version::Left) ModelBuilder::describe(order, "changed on the left");
    IStateChart* chart = b.statechart(b.cls(shop, "Customer"));
    IState* idle = b.state(chart, "Idle");
    IState* busy = b.state(chart, v == Version::Left ? "Working" : "Busy");
    b.transition(chart, idle, busy, "start", v == Version::Right ? "ready" : "");
    // A class with its statechart that only the left has.
    if (v == Version::Left) b.state(b.statechart(b.cls(shop, "Refund")), "Open");
}

TEST_F(MergeResultTest, StatechartsAndActivityGraphsAreMergedWithTheirStates)
{
    for (const bool threeWay : {true, false}) expectTakingEachSideWritesItsUnits(behaviourVersion, threeWay);
}

// Both sides change Order's description and add a class; right also changes Customer's and
// makes Order abstract.
void conflictVersion(ModelBuilder& b, Version v)
{
    ISubsystem* shop = b.package("Shop");
    IType* number = b.type(shop, "Number", "int");
    IClass* order = b.cls(shop, "Order");
    b.attribute(order, "total", number);
    IClass* customer = b.cls(shop, "Customer");
    ModelBuilder::describe(customer, v == Version::Right ? "Who buys" : "Buyer");
    if (v == Version::Left) {
        ModelBuilder::describe(order, "A customer order");
        b.operation(b.cls(shop, "Invoice"), "send");
    }
    if (v == Version::Right) {
        ModelBuilder::describe(order, "A shop order");
        ModelBuilder::describe(customer, "Who buys");
        order->setAttr("isAbstract", "1");   // only the right sets it; taking the left drops it
        b.cls(shop, "Refund");
    }
}

TEST_F(MergeResultTest, TakingAllFromTheLeftWritesTheLeftUnits)
{
    ThreeWayComparison comparison(sides(conflictVersion), true, true);
    CZeltaVineManager& manager = comparison.manager();
    manager.startMerge(false);
    manager.decideAll(enumZVMergeSide::TakeLeft);
    EXPECT_EQ(manager.checkDecisionsConsistent(), enumZVMergeSide::TakeLeft);
    expectLeftUnitsWritten(manager, dir.path());
}

IZVTreeNode* nodeNamed(IZVTreeNode* node, const std::string& name)
{
    if (!node->isLinkNode() && node->getName() == name) return node;
    for (const auto& child : node->getChildren())
        if (IZVTreeNode* found = nodeNamed(child.get(), name)) return found;
    return nullptr;
}

TEST_F(MergeResultTest, AConflictStaysUndecidedAndDecisionsAreChecked)
{
    ThreeWayComparison comparison(sides(conflictVersion), true, true);
    CZeltaVineManager& manager = comparison.manager();
    manager.startMerge(true);
    IZVTreeNode* order = nodeNamed(comparison.root(), "Order");
    IZVTreeNode* customer = nodeNamed(comparison.root(), "Customer");
    ASSERT_TRUE(order && customer);
    EXPECT_TRUE(order->getStatus(false).is(enumZVDiffKind::Conflict));
    EXPECT_FALSE(order->isResolved());
    EXPECT_FALSE(comparison.root()->isResolved());
    EXPECT_TRUE(customer->isResolved());
    EXPECT_EQ(customer->getMergeDecision(), enumZVMergeSide::TakeRight);
    EXPECT_EQ(manager.findInconsistency(), nullptr);
    // Customer takes the right, the added classes their own sides: the tree does not agree.
    EXPECT_EQ(manager.checkDecisionsConsistent(), enumZVMergeSide::None);
    EXPECT_EQ(order->checkDecisionsConsistent(), enumZVMergeSide::TakeLeft);

    order->setDecision(enumZVMergeSide::TakeRight, false);
    EXPECT_TRUE(order->isResolved());
    EXPECT_EQ(order->checkDecisionsConsistent(), enumZVMergeSide::TakeRight);
    EXPECT_EQ(customer->checkDecisionsConsistent(), enumZVMergeSide::TakeRight);
}

// Left adds class Receipt and Order.print returning it.
void returnTypeVersion(ModelBuilder& b, Version v)
{
    ISubsystem* shop = b.package("Shop");
    IClass* order = b.cls(shop, "Order");
    if (v == Version::Left) b.operation(order, "print", {}, b.cls(shop, "Receipt"));
}

TEST_F(MergeResultTest, AnExcludedReturnTypeOfAnIncludedOperationIsReported)
{
    ThreeWayComparison comparison(sides(returnTypeVersion), true, true);
    CZeltaVineManager& manager = comparison.manager();
    manager.startMerge(true);
    EXPECT_EQ(manager.findInconsistency(), nullptr);
    EXPECT_TRUE(qlCollectedMessages().empty());

    auto* receipt = dynamic_cast<IZVTNSingle*>(nodeNamed(comparison.root(), "Receipt"));
    ASSERT_NE(receipt, nullptr);
    receipt->exclude(false);
    IZVTreeNode* failing = manager.findInconsistency();
    ASSERT_NE(failing, nullptr);
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    EXPECT_EQ(qlCollectedMessages()[0], "Inconsistency encountered:\nThe return type of PrimitiveOperation print is "
                                        "not included in the merge. Please correct your decision and try again");
}

} // namespace
