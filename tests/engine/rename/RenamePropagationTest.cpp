/*
 * Checks how renames found in a comparison explain other differences, so that these echoes can be
 * cleared while the rename itself stays. The first tests feed hand-made records to mergeRecords()
 * and query them; the next ones build a tree of RowsNode and run the whole suppression over it,
 * reading the result through differingRows(). The last ones prune single records, with a finder
 * that maps model elements to nodes.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gemdi/engine/compare/CZVRenamePropagation.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "tests/engine/common/ZVTestNodes.h"
#include "tests/support/ModelBuilder.h"

namespace {

struct Row {
    std::string name, left, right;
};

// A pair node with given attribute rows; each differing row is a pending conflict.
class RowsNode : public IZVTNDouble {
public:
    explicit RowsNode(std::vector<Row> rows, IZVTreeNode* parent = nullptr, IDObject* left = nullptr,
                      IDObject* right = nullptr)
        : IZVTNDouble(left, right, parent, nullptr), m_spec(std::move(rows))
    {
    }
    // The parent takes over the new node through the unique_ptr; the returned pointer is for
    // access only. The downcast holds because the object was created as a RowsNode just here.
    RowsNode* child(std::vector<Row> rows)
    {
        return static_cast<RowsNode*>(attachToParent(std::make_unique<RowsNode>(std::move(rows), this), *this));
    }
    // Replaces the comparison of real elements by the texts in m_spec. Row i of m_spec is row i of
    // m_rows, and the same number keys the pending mark and the modification.
    void computeAttributeDifferences() override
    {
        m_rows = std::make_unique<CZVAttrRows>();
        for (std::size_t i = 0; i < m_spec.size(); ++i) {
            m_rows->append(m_spec[i].name, m_spec[i].left, m_spec[i].right, {});
            // Equal texts still get a row, so the numbering stays aligned, but no pending mark and
            // no modification.
            if (m_spec[i].left == m_spec[i].right) continue;
            addPendingAttribute(std::int64_t(i));
            m_modifications.setModification(std::int64_t(i), SZVModification(enumZVDiffKind::Conflict));
        }
        // Comes after the loop because it needs the finished rows and their count.
        m_modifications.createShownValues(m_spec.size(), m_rows.get());
    }
    // Adds no children here, since child() has attached them already.
    void doBuildChildren() override { beginChildrenBuild(); }

    // Names of the rows that still carry a pending difference.
    std::vector<std::string> differingRows()
    {
        std::vector<std::string> names;
        const CZVAttrRows* all = getAttributeRows();
        // Without rows the loop does not start and the result is empty. A row counts only if it is
        // pending and also has a modification, so losing either one drops it from the list.
        for (std::size_t i = 0; all && i < all->size(); ++i)
            if (isAttributePending(std::int64_t(i)) && getModifications().hasModification(std::int64_t(i)))
                names.push_back(all->name(i));
        return names;
    }

private:
    std::vector<Row> m_spec;
};

using Names = std::vector<std::string>;

CZVAttrValDifference rename(IZVTreeNode* node, std::string from, std::string to)
{
    CZVAttrValDifference record;
    record.init(node, std::move(from), std::move(to));
    return record;
}

TEST(RenamePropagationTest, ARenameExplainsOnlyValuesItTurnsIntoEachOther)
{
    ZVTestNode classA, varX, fieldTotal, pump, member, other;
    CZVRenamePropagation renames;
    // The records cover a capitalised name, lowercase ones and one that starts with an underscore,
    // because the expected matches depend on that form.
    renames.mergeRecords({rename(&classA, "A", "B"), rename(&varX, "x", "y"), rename(&fieldTotal, "total", "sum"),
                          rename(&pump, "Pump", "Motor"), rename(&member, "_x", "_y")});
    struct Case {
        const IZVTreeNode* node;
        const char* left;
        const char* right;
        bool isName;
        bool explained;
    };
    // Each occurrence has to change: "_x_x" to "_y_y" is explained by _x to _y, but "_x_x" to
    // "_x_y" is not. The rename must also account for the whole difference: x to y turns "x +
    // count" into "y + count", never into "y + total". A lowercase name matches capitalised inside
    // a word, as in "getX" to "getY", but not at its start, as in "Xcount" to "Ycount". Two empty
    // texts are not explained.
    const Case cases[] = {
        {&other, "A_ptr", "B_ptr", false, true},
        {&other, "A_ptr", "B_ptr", true, true},
        {&other, "A_ptr", "C_ptr", false, false},
        {&other, "A and A", "B and A", false, false},
        {&other, "getX", "getY", false, true},
        {&other, "X", "Y", false, false},
        {&other, "Xcount", "Ycount", false, false},
        {&other, "x + count", "y + total", false, false},
        {&other, "x + count", "y + count", false, true},
        {&other, "setTotal", "setSum", false, true},
        {&other, "thePumpX", "theMotorX", false, true},
        {&other, "pumpCtrl", "motorCtrl", false, false},
        {&other, "x", "z", false, false},
        {&other, "_x_x", "_x_y", false, false},
        {&other, "_x_x", "_y_y", false, true},
        {&other, "", "", false, false},
        // A node's own name row is not an echo of its own rename, but its other rows can be.
        {&classA, "A", "B", true, false},
        {&classA, "A", "B", false, true},
        {&other, "A", "B", true, true},
        {&classA, "A_ptr", "B_ptr", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(renames.isRenamePropagatedDiff(c.node, c.left, c.right, c.isName), c.explained)
            << c.left << " / " << c.right << (c.isName ? " (name)" : "");

    // With no records nothing is explained, not even the pair that heads the table above.
    CZVRenamePropagation none;
    EXPECT_FALSE(none.isRenamePropagatedDiff(&other, "A_ptr", "B_ptr", false));
}

TEST(RenamePropagationTest, MergingKeepsOneRecordPerRenameAndPrefersTheShorter)
{
    ZVTestNode n[4];
    struct Expected {
        std::string from, to;
        std::vector<const IZVTreeNode*> nodes;
    };
    struct Case {
        const char* what;
        std::vector<CZVAttrValDifference> found;
        std::vector<Expected> kept;
    };
    // The order of found matters. With AX to BX, AY to BY and then A to B twice, the first A to B
    // takes the place of the AX record and n[0] is dropped with it; the second A to B adds n[3] to
    // that record, and AY to BY stays although it contains the shorter rename too. PumpCtrl to
    // Engine is not replaced by Pump to Motor, because "Engine" does not contain "Motor".
    const std::vector<Case> cases = {
        {"equal renames share a record",
         {rename(&n[0], "A", "B"), rename(&n[1], "A", "B")},
         {{"A", "B", {&n[0], &n[1]}}}},
        {"the shorter replaces the longer",
         {rename(&n[0], "PumpCtrl", "MotorCtrl"), rename(&n[1], "Pump", "Motor")},
         {{"Pump", "Motor", {&n[1]}}}},
        {"a longer one after the shorter is kept",
         {rename(&n[0], "Pump", "Motor"), rename(&n[1], "PumpCtrl", "MotorCtrl")},
         {{"Pump", "Motor", {&n[0]}}, {"PumpCtrl", "MotorCtrl", {&n[1]}}}},
        {"both texts must contain the shorter",
         {rename(&n[0], "PumpCtrl", "Engine"), rename(&n[1], "Pump", "Motor")},
         {{"PumpCtrl", "Engine", {&n[0]}}, {"Pump", "Motor", {&n[1]}}}},
        {"the first fitting record takes it",
         {rename(&n[0], "AX", "BX"), rename(&n[1], "AY", "BY"), rename(&n[2], "A", "B"), rename(&n[3], "A", "B")},
         {{"A", "B", {&n[2], &n[3]}}, {"AY", "BY", {&n[1]}}}},
        {"an equal record before a longer one takes it",
         {rename(&n[0], "A", "B"), rename(&n[1], "AX", "BX"), rename(&n[2], "A", "B")},
         {{"A", "B", {&n[0], &n[2]}}, {"AX", "BX", {&n[1]}}}},
    };
    for (const Case& c : cases) {
        CZVRenamePropagation renames;
        renames.mergeRecords(c.found);
        const auto& records = renames.getRecords();
        // Stops the test on a size mismatch, since the loop below indexes both lists with the same
        // i. The comparison by index also makes the order of the records part of the expectation.
        ASSERT_EQ(records.size(), c.kept.size()) << c.what;
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].getLeftValue(), c.kept[i].from) << c.what;
            EXPECT_EQ(records[i].getRightValue(), c.kept[i].to) << c.what;
            EXPECT_EQ(std::vector<const IZVTreeNode*>(records[i].getNodes().begin(), records[i].getNodes().end()),
                      c.kept[i].nodes)
                << c.what;
        }
    }
}

TEST(RenamePropagationTest, SuppressionClearsTheEchoesAndKeepsTheRename)
{
    RowsNode root({});
    // The name row supplies the rename A to B. It explains "uses A" to "uses B", while "s1" to
    // "s2" has nothing to do with it and must stay.
    RowsNode* classA =
        root.child({{"name", "A", "B"}, {"description", "uses A", "uses B"}, {"stereotype", "s1", "s2"}});
    // This name differs too, but A to B from the parent turns "A_ptr" into "B_ptr", so it counts
    // as an echo and only "type" is left.
    RowsNode* pointer = classA->child({{"name", "A_ptr", "B_ptr"}, {"type", "int", "long"}});
    RowsNode* note = root.child({{"description", "see A", "see B"}});
    RowsNode* varX = root.child({{"name", "x", "y"}});
    // With x to y, "getX" to "getY" is cleared. The body stays because "count" to "total" is left
    // over, and the flag stays because a lone "X" does not match the lowercase name.
    RowsNode* user = root.child({{"body", "x + count", "y + total"}, {"getter", "getX", "getY"}, {"flag", "X", "Y"}});

    std::unique_ptr<CZVRenamePropagation> renames = CZVRenamePropagation::suppressRenamePropagatedDiffs(&root, {});
    ASSERT_NE(renames, nullptr);
    EXPECT_EQ(classA->differingRows(), (Names{"name", "stereotype"}));
    EXPECT_EQ(pointer->differingRows(), (Names{"type"}));
    EXPECT_EQ(note->differingRows(), Names{});
    EXPECT_EQ(varX->differingRows(), (Names{"name"}));
    EXPECT_EQ(user->differingRows(), (Names{"body", "flag"}));
    // The cleared node is equal now, and its parent was told.
    EXPECT_TRUE(note->isEqual(false));
    // Other rows below the root still differ, so clearing the note does not make the root equal.
    EXPECT_FALSE(root.isEqual(false));
}

TEST(RenamePropagationTest, NoUsableRenameLeavesTheTreeAlone)
{
    // Neither child offers a rename: the first has no name row, and the name of the second is
    // empty on the left. Their descriptions alone must not be taken for renames, so the result is
    // null and the rows remain as they were.
    RowsNode root({});
    RowsNode* a = root.child({{"description", "A", "B"}});
    RowsNode* b = root.child({{"name", "", "B"}, {"description", "see A", "see B"}});
    EXPECT_EQ(CZVRenamePropagation::suppressRenamePropagatedDiffs(&root, {}), nullptr);
    EXPECT_EQ(a->differingRows(), (Names{"description"}));
    EXPECT_EQ(b->differingRows(), (Names{"name", "description"}));
    EXPECT_EQ(CZVRenamePropagation::suppressRenamePropagatedDiffs(nullptr, {}), nullptr);
}

// Holds two separate models and a hand-filled lookup, so that a test decides which node prune()
// gets for an element.
class RenamePruneTest : public ::testing::Test {
protected:
    // The node registered for each element.
    IZVTreeNode* find(IDObject* element) const
    {
        auto it = registered.find(element);
        // An element registered with a null node gives the same answer as one that was not
        // registered.
        return it == registered.end() ? nullptr : it->second;
    }
    CZVAttrValDifference::NodeFinder finder() const
    {
        // Captures the fixture, not a copy of the map, so a finder sees the entries that are in
        // registered when it is called.
        return [this](IDObject* e) { return find(e); };
    }

    ModelBuilder left{"Left"};
    ModelBuilder right{"Right"};
    std::map<IDObject*, IZVTreeNode*> registered;
};

TEST_F(RenamePruneTest, ADependencyOnARenamedElementLeavesTheRecord)
{
    IClass* lTarget = left.cls(left.defaultPackage(), "Pump");
    IClass* rTarget = right.cls(right.defaultPackage(), "Motor");
    IClass* lUser = left.cls(left.defaultPackage(), "User");
    IClass* rUser = right.cls(right.defaultPackage(), "User");
    IDependency* lDep = left.dependency(lUser, lTarget);
    IDependency* rDep = right.dependency(rUser, rTarget);
    RowsNode targetNode({}, nullptr, lTarget, rTarget);
    // Also a pair, but with the right class on both sides, so it is not the node that joins
    // lTarget with rTarget.
    RowsNode otherNode({}, nullptr, rTarget, rTarget);
    ZVTestNode notAPair;
    RowsNode depNode({}, nullptr, lDep, rDep);

    struct Case {
        IZVTreeNode* leftNode;
        IZVTreeNode* rightNode;
        bool pruned;
    };
    // The dependency leaves the record only when both targets lead to the same pair node.
    // Different nodes do not do it, nor does one shared ZVTestNode, nor null for both.
    const Case cases[] = {
        {&targetNode, &targetNode, true},
        {&targetNode, &otherNode, false},
        {&notAPair, &notAPair, false},
        {nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        // Replaces all entries, so no case sees those of the one before; the record is fresh for
        // the same reason.
        registered = {{lTarget, c.leftNode}, {rTarget, c.rightNode}};
        CZVAttrValDifference record = rename(&depNode, "Pump", "Motor");
        record.prune(finder());
        EXPECT_EQ(record.containsNode(&depNode), !c.pruned);
    }
}

TEST_F(RenamePruneTest, APartTypedByTheRenamedClassTakesTheClassOut)
{
    IClass* lType = left.cls(left.defaultPackage(), "Pump");
    IClass* rType = right.cls(right.defaultPackage(), "Motor");
    IClass* lOwner = left.cls(left.defaultPackage(), "Plant");
    IClass* rOwner = right.cls(right.defaultPackage(), "Plant");
    IPart* lPart = left.make<IPart>(lOwner, "itsPump");
    IPart* rPart = right.make<IPart>(rOwner, "itsMotor");
    // These references link the parts to the renamed class on each side; the part names differ as
    // well, "itsPump" and "itsMotor".
    lPart->setRef("otherClass", lType);
    rPart->setRef("otherClass", rType);
    RowsNode typeNode({}, nullptr, lType, rType);
    RowsNode partNode({}, nullptr, lPart, rPart);
    registered = {{lType, &typeNode}, {rType, &typeNode}};

    CZVAttrValDifference record = rename(&partNode, "Pump", "Motor");
    record.addNode(&typeNode);
    record.prune(finder());
    // The opposite of the dependency case: here the referring node stays and the node of the
    // renamed class goes.
    EXPECT_EQ(record.getNodes(), (std::vector<IZVTreeNode*>{&partNode}));
}

} // namespace
