/*
 * Tests what the GUI manager adds to a comparison: savers and the modified mark they clear, side
 * captions, unit lists, the single live instance, the search for the node of a merged element, and
 * the modification times given to merged units. The earlier tests drive a bare manager with
 * recording savers or hand-made nodes. The last group compares two real models, ties their nodes
 * to units of a third one and lets the manager choose times from the nodes' sides. Profile folder,
 * profile caches and isOnSaveMergeFromZV outlive a manager, so the tests that touch them put them
 * back.
 */
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/merge/CZeltaVineResultSave.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/manager/IZVGUIManagerHost.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"
#include "platform/repository/IProject.h"
#include "platform/repository/QlSaveFlags.h"
#include "platform/util/IAppProfileService.h"
#include "tests/support/ModelBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kSession = 4;

// A saver that records which of them ran.
class RecordingSaver : public CZeltaVineResultSave {
public:
    // The log is held by reference and has to outlive the saver; the tests declare it before the
    // manager, which owns the savers.
    RecordingSaver(int id, std::vector<int>& log, bool succeeds = true, bool mergeBack = false)
        : CZeltaVineResultSave(nullptr), m_id(id), m_log(log), m_succeeds(succeeds), m_mergeBack(mergeBack)
    {
    }
    bool Save() override
    {
        // Logged before the result is returned, so a saver that fails still shows up as having
        // run.
        m_log.push_back(m_id);
        return m_succeeds;
    }
    bool isMergeBack() const override { return m_mergeBack; }

private:
    int m_id;
    std::vector<int>& m_log;
    bool m_succeeds;
    bool m_mergeBack;
};

class CountingHost : public IZVGUIManagerHost {
public:
    void refreshAllViews() override { ++refreshes; }
    bool getIgnoreGraphDiffs() const override { return false; }
    int refreshes = 0;
};

// The first saver does the merge back; saving to file goes to the second if there is one, else to
// the first. With savers 1, 2 and 3, saveMergeResult runs 1 and saveMergeResultToFile runs 2, and
// neither falls back to another saver on failure. With no saver both return false.
TEST(GUIManagerSavers, WhichSaverRuns)
{
    struct Row {
        const char* name;
        std::vector<bool> savers;  // each saver's result, in registration order
        std::vector<int> mergeBackRuns;
        bool mergeBackResult;
        std::vector<int> fileRuns;
        bool fileResult;
    };
    const std::vector<Row> rows{
        {"none", {}, {}, false, {}, false},
        {"one", {true}, {1}, true, {1}, true},
        {"two: the secondary saves to file", {true, true}, {1}, true, {2}, true},
        {"a third is ignored", {true, true, true}, {1}, true, {2}, true},
        {"failing primary", {false, true}, {1}, false, {2}, true},
        {"failing secondary", {true, false}, {1}, true, {2}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> log;
        CZeltaVineGUIManager manager(kSession);
        int id = 0;
        // Ids count from 1 in registration order, matching the numbers in the expected runs.
        for (bool succeeds : row.savers) manager.addResultSaver(std::make_unique<RecordingSaver>(++id, log, succeeds));

        // Set ahead of both saves, because a successful save clears the mark. A failed save, or
        // one with no saver to run, has to leave it set so that the changes still count as
        // unsaved.
        manager.setMergeModified(true);
        EXPECT_EQ(manager.saveMergeResult(), row.mergeBackResult);
        EXPECT_EQ(log, row.mergeBackRuns);
        EXPECT_EQ(manager.isMergeModified(), !row.mergeBackResult);

        log.clear();
        manager.setMergeModified(true);
        EXPECT_EQ(manager.saveMergeResultToFile(), row.fileResult);
        EXPECT_EQ(log, row.fileRuns);
        EXPECT_EQ(manager.isMergeModified(), !row.fileResult);
    }
}

TEST(GUIManagerSavers, SavingToFileMarksTheRepositoryWithTheServerModeForTheCallOnly)
{
    // The flag as the saver sees it; a saver that throws leaves it restored too.
    class FlagSaver : public CZeltaVineResultSave {
    public:
        explicit FlagSaver(bool throws) : CZeltaVineResultSave(nullptr), m_throws(throws) {}
        bool Save() override
        {
            seen.push_back(isOnSaveMergeFromZV);
            if (m_throws) throw std::runtime_error("fault");
            return true;
        }
        std::vector<bool> seen;

    private:
        bool m_throws;
    };
    for (const bool server : {false, true}) {
        for (const bool throws : {false, true}) {
            CZeltaVineGUIManager manager(kSession);
            manager.setServerMode(server);
            auto saver = std::make_unique<FlagSaver>(throws);
            // The manager takes the saver over; this pointer is good only while the manager lives.
            FlagSaver* seen = saver.get();
            manager.addResultSaver(std::move(saver));
            // Starts as the opposite of the server mode, so that both the change during the call
            // and the return to the old value can be seen.
            isOnSaveMergeFromZV = !server;
            if (throws)
                EXPECT_THROW(manager.saveMergeResultToFile(), std::runtime_error);
            else
                EXPECT_TRUE(manager.saveMergeResultToFile());
            // A single element also proves that Save ran once.
            EXPECT_EQ(seen->seen, std::vector<bool>{server});
            EXPECT_EQ(isOnSaveMergeFromZV, !server);
            // Merge back leaves it alone.
            if (!throws) {
                manager.saveMergeResult();
                EXPECT_EQ(seen->seen.back(), !server);
            }
            // The flag is global, so it is cleared for the tests that follow.
            isOnSaveMergeFromZV = false;
        }
    }
}

TEST(GUIManagerSavers, MergeBackSessionAndSavingWithoutAsking)
{
    struct Row {
        const char* name;
        bool primaryMergeBack, secondaryMergeBack, unitsCompare;
        const char* mergeFile;
        bool mergeBackSession, withoutAsking;
    };
    // Only the first saver decides whether this is a merge back session. Saving without asking is
    // possible in such a session, in a units compare or once a merge file name is set; one of the
    // three is enough.
    const std::vector<Row> rows{
        {"plain", false, false, false, "", false, false},
        {"merge back primary", true, false, false, "", true, true},
        {"merge back only secondary", false, true, false, "", false, false},
        {"units compare", false, false, true, "", false, true},
        {"merge file known", false, false, false, "/out/m.sbs", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<int> log;
        CZeltaVineGUIManager manager(kSession);
        manager.addResultSaver(std::make_unique<RecordingSaver>(1, log, true, row.primaryMergeBack));
        manager.addResultSaver(std::make_unique<RecordingSaver>(2, log, true, row.secondaryMergeBack));
        manager.setUnitsCompare(row.unitsCompare);
        manager.setMergeFileName(row.mergeFile);
        EXPECT_EQ(manager.isMergeBackSession(), row.mergeBackSession);
        EXPECT_EQ(manager.canSaveWithoutAsking(), row.withoutAsking);
    }
    CZeltaVineGUIManager bare(kSession);
    EXPECT_FALSE(bare.isMergeBackSession());
    EXPECT_FALSE(bare.canSaveWithoutAsking());
}

TEST(GUIManagerCaptions, FromSideNames)
{
    CZeltaVineGUIManager manager(kSession);
    EXPECT_EQ(manager.getLeftCaption(), "Left");
    EXPECT_EQ(manager.getRightCaption(), "Right");
    EXPECT_EQ(manager.getBaseCaption(), "Base");

    // A given name goes in front of the quoted side name, as in Theirs 'Right'; a blank one leaves
    // the side name alone and unquoted.
    manager.setSideCaptions("", "Theirs", "Common ancestor");
    EXPECT_EQ(manager.getLeftCaption(), "Left");
    EXPECT_EQ(manager.getRightCaption(), "Theirs 'Right'");
    EXPECT_EQ(manager.getBaseCaption(), "Common ancestor 'Base'");

    // A call replaces all three names: blank arguments drop the earlier Theirs and Common ancestor
    // instead of keeping them.
    manager.setSideCaptions("Mine", "", "");
    EXPECT_EQ(manager.getLeftCaption(), "Mine 'Left'");
    EXPECT_EQ(manager.getRightCaption(), "Right");
    EXPECT_EQ(manager.getBaseCaption(), "Base");
}

TEST(GUIManagerState, OneRefreshPerChangeOfTheMergeModifiedMark)
{
    CountingHost host;
    CZeltaVineGUIManager manager(kSession);
    // The manager calls the host through this pointer, so the host is declared first and outlives
    // it.
    manager.setHost(&host);
    manager.setMergeModified(true);
    // The value is the same as before, so the host must not be told again.
    manager.setMergeModified(true);
    EXPECT_TRUE(manager.isMergeModified());
    EXPECT_EQ(host.refreshes, 1);
    manager.setMergeModified(false);
    manager.setMergeModified(false);
    EXPECT_FALSE(manager.isMergeModified());
    EXPECT_EQ(host.refreshes, 2);
}

TEST(GUIManagerState, OneInstanceWhileItLives)
{
    // Holds only if no manager of an earlier test is still alive, so a fixture has to destroy its
    // own in TearDown.
    EXPECT_EQ(CZeltaVineGUIManager::instance(), nullptr);
    {
        CZeltaVineGUIManager manager(kSession);
        EXPECT_EQ(CZeltaVineGUIManager::instance(), &manager);
    }
    EXPECT_EQ(CZeltaVineGUIManager::instance(), nullptr);
}

TEST(GUIManagerState, UnitListsPerSideEmptiedByReset)
{
    ModelBuilder model;
    IDObject* a = model.package("A");
    IDObject* b = model.package("B");
    IDObject* c = model.package("C");
    CZeltaVineGUIManager manager(kSession);
    manager.addUnit(true, a);
    manager.addUnit(false, b);
    manager.addUnit(true, c);
    // A side keeps its units in the order they were added, whatever the other side got in between.
    EXPECT_EQ(manager.getLeftUnits(), (std::vector<IDObject*>{a, c}));
    EXPECT_EQ(manager.getRightUnits(), (std::vector<IDObject*>{b}));
    manager.fixReferencesAfterLoad();
    EXPECT_EQ(manager.getLeftUnits().size(), 2u);
    manager.reset();
    EXPECT_TRUE(manager.getLeftUnits().empty());
    EXPECT_TRUE(manager.getRightUnits().empty());
}

// Grants tests the node's merged element and decision.
struct NodeAccess : IZVTreeNode {
    // Naming the member through NodeAccess satisfies the access check, while the member pointer
    // has the base class type, so it applies to a node of any class without a cast.
    static void setMerged(IZVTreeNode& node, IDObject* element)
    {
        node.*(&NodeAccess::m_mergedElement) = element;
        // Set for a null element too: the node then counts as applied with nothing merged.
        node.*(&NodeAccess::m_applied) = true;
    }
    // Writes the field directly, going around the node's own setDecision and whatever follows from
    // it.
    static void setDecision(IZVTreeNode& node, enumZVMergeSide d) { node.*(&NodeAccess::m_decision) = d; }
};

// A node with nothing but structure and a merged element.
class PlainNode : public IZVTreeNode {
public:
    explicit PlainNode(IZVTreeNode* parent) : IZVTreeNode(parent, IZVCmpObject()) {}
    IDObject* createMergedElement() override { return nullptr; }
    void getSides(SZVCmpNode&) const override {}
    void getElement(IZVCmpObject&) const override {}
    std::uint32_t getSide() const override { return 0; }
    void refreshShownValue(const std::string&, IDObject*) override {}
    void setDecision(enumZVMergeSide, bool) override {}
    // Building adds nothing, so the tree holds just the nodes that addPlain attached.
    void doBuildChildren() override {}
    std::string getLabel() override { return {}; }
    std::string getName() override { return {}; }
    IDObject* getLeftElement() const override { return nullptr; }
    IDObject* getRightElement() const override { return nullptr; }
    std::string getMetaClassName() override { return {}; }
    bool isPairNode() const override { return false; }
    bool isEqual(bool) override { return true; }
    bool agreesWithDecision(enumZVMergeSide&) override { return true; }
};

IZVTreeNode* addPlain(IZVTreeNode& parent)
{
    // Ownership moves into the tree; the returned pointer is good as long as the tree lives.
    return IZVTreeNode::attachToParent(std::make_unique<PlainNode>(&parent), parent);
}

TEST(GUIManagerFind, DepthFirstFirstHit)
{
    ModelBuilder model;
    IDObject* x = model.package("X");
    IDObject* y = model.package("Y");
    PlainNode root(nullptr);
    // The tree: root has the children a and b, a has a1, and a1 has a1i.
    IZVTreeNode* a = addPlain(root);
    IZVTreeNode* a1 = addPlain(*a);
    IZVTreeNode* a1i = addPlain(*a1);
    IZVTreeNode* b = addPlain(root);
    NodeAccess::setMerged(*b, x);
    NodeAccess::setMerged(*a1i, x);  // deeper, but searched before the later sibling
    NodeAccess::setMerged(*a, y);

    // Both a1i and b hold x. The search visits root, a, a1 and a1i before b, so the deeper node
    // wins.
    EXPECT_EQ(CZeltaVineGUIManager::findNodeOfElement(&root, x), a1i);
    EXPECT_EQ(CZeltaVineGUIManager::findNodeOfElement(&root, y), a);
    EXPECT_EQ(CZeltaVineGUIManager::findNodeOfElement(b, x), b);
    // Node a holds y but lies above the starting node, and the search does not go up.
    EXPECT_EQ(CZeltaVineGUIManager::findNodeOfElement(a1, y), nullptr);
    EXPECT_EQ(CZeltaVineGUIManager::findNodeOfElement(nullptr, x), nullptr);
    // Now root and a both hold y, and root wins: a node is tested before its children.
    NodeAccess::setMerged(root, y);
    EXPECT_EQ(CZeltaVineGUIManager::findNodeOfElement(&root, y), &root);
}

// Left and right models with an unchanged unit "Same" and a unit "Changed" that gained a class
// on the right; the merge model holds the units the result is built of.
class MarkModifiedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, hence the writable buffer, and returns null
        // on failure.
        m_folder = (std::filesystem::temp_directory_path() / "zv-guimanager-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(m_folder.data()));
        // A fresh profile folder keeps the user's settings out of the test. The caches are dropped
        // after the switch, so that values read from the former folder are not used.
        IAppProfileService::SetProfileFolder(m_folder);
        CZeltaVineGUIManager::resetProcessCaches();

        ModelBuilder left("Model"), right("Model");
        for (ModelBuilder* side : {&left, &right}) {
            side->package("Same");
            ISubsystem* changed = side->package("Changed");
            if (side == &right) side->cls(changed, "Added");
        }
        // Stamping goes through the builders' projects, so it comes before their release. Changed
        // gets no times on the right, and the test of the newest times starts from that.
        stamp(left, "Same", "2020-01-01T00:00:00Z", "2020-01-02T00:00:00Z");
        stamp(right, "Same", "2021-01-01T00:00:00Z", "2021-01-02T00:00:00Z");
        stamp(left, "Changed", "2020-01-01T00:00:00Z", "2020-01-02T00:00:00Z");
        // The first release takes the project out of the builder, the second gives up the smart
        // pointer, since a session manager owns the compared projects.
        IProject* l = left.release().release();
        IProject* r = right.release().release();
        m_manager = std::make_unique<CZeltaVineGUIManager>(kSession);
        CZeltaVineManager::setGlobal(m_manager.get());
        m_manager->setComparedModels(l, l, r, r, false, nullptr, nullptr);
        m_manager->createRoot();
        IZVChildrenIterator children(m_manager->getRoot(), IZVChildrenIterator::ChildrenOnly);
        for (IZVTreeNode* node = children.first(); node; node = children.next()) m_nodes[node->getName()] = node;
        ASSERT_TRUE(m_nodes.count("Same") && m_nodes.count("Changed")) << ::testing::PrintToString(names());
        // The tests below rely on these two results; a fatal failure in SetUp keeps the test body
        // from running.
        ASSERT_TRUE(m_nodes["Same"]->isEqual(false));
        ASSERT_FALSE(m_nodes["Changed"]->isEqual(false));

        // Unmatched is never tied to a node. The marker texts are not times, so a unit that was
        // left untouched is easy to recognise.
        for (const char* name : {"Same", "Changed", "Unmatched"}) {
            m_merged[name] = m_result.package(name);
            stamp(m_merged[name], "merged-weak", "merged-strong");
        }
        NodeAccess::setMerged(*m_nodes["Same"], m_merged["Same"]);
        NodeAccess::setMerged(*m_nodes["Changed"], m_merged["Changed"]);
    }
    void TearDown() override
    {
        // The manager's nodes point into the merge model, so it is destroyed while that model
        // still exists.
        m_manager.reset();
        CZeltaVineGUIManager::resetProcessCaches();
        IAppProfileService::SetProfileFolder("");
        std::filesystem::remove_all(m_folder);
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& [name, node] : m_nodes) out.push_back(name + "/" + node->getMetaClassName());
        return out;
    }
    static void stamp(IDObject* unit, const char* weak, const char* strong)
    {
        unit->setAttr("modifiedTimeWeak", weak);
        unit->setAttr("modifiedTimeStrong", strong);
    }
    static void stamp(ModelBuilder& side, const char* name, const char* weak, const char* strong)
    {
        // Looks at top-level elements only. Those without a name interface fail the cast and are
        // skipped, and a name that is not found stamps nothing.
        for (const auto& child : side.project().aggregates())
            if (auto* named = dynamic_cast<INObject*>(child.get()); named && named->getName() == name)
                stamp(named, weak, strong);
    }
    static std::pair<std::string, std::string> times(IDObject* unit)
    {
        return {unit->getAttr("modifiedTimeWeak"), unit->getAttr("modifiedTimeStrong")};
    }
    static bool stampedNow(IDObject* unit)
    {
        // Checks the shape, not the clock: both times equal, 20 characters as in
        // 2020-01-01T00:00:00Z, and a year that begins with 20.
        const auto [weak, strong] = times(unit);
        return weak == strong && weak.size() == 20 && weak.starts_with("20") && weak.ends_with("Z") &&
               weak != "merged-weak";
    }

    std::string m_folder;
    ModelBuilder m_result{"Result"};
    std::unique_ptr<CZeltaVineGUIManager> m_manager;
    std::map<std::string, IZVTreeNode*> m_nodes;
    std::map<std::string, IDObject*> m_merged;
};

TEST_F(MarkModifiedTest, UnchangedUnitKeepsTheTimesOfTheSideItWasTakenFrom)
{
    // With no decision set, the left side's times are used; TakeRight below switches to the right
    // side's.
    m_manager->markMergedElementModified(m_merged["Same"]);
    EXPECT_EQ(times(m_merged["Same"]), std::make_pair(std::string("2020-01-01T00:00:00Z"), std::string("2020-01-02T00:00:00Z")));

    NodeAccess::setDecision(*m_nodes["Same"], enumZVMergeSide::TakeRight);
    m_manager->markMergedElementModified(m_merged["Same"]);
    EXPECT_EQ(times(m_merged["Same"]), std::make_pair(std::string("2021-01-01T00:00:00Z"), std::string("2021-01-02T00:00:00Z")));
}

// A changed unit gets the newest times of its sides, never the time of the run: two runs of
// one merge write the same files. A unit without a node keeps what it has.
TEST_F(MarkModifiedTest, ChangedUnitTakesTheNewestTimesOfItsSides)
{
    // The right side has no times yet, so those of the left are the newest.
    m_manager->markMergedElementModified(m_merged["Changed"]);
    EXPECT_EQ(times(m_merged["Changed"]), std::make_pair(std::string("2020-01-01T00:00:00Z"), std::string("2020-01-02T00:00:00Z")));
    // The two times are chosen separately: 2022 beats 2020 for the weak one, while 2019 loses to
    // 2020 for the strong one, so the result mixes both sides.
    stamp(m_nodes["Changed"]->getRightElement(), "2022-01-01T00:00:00Z", "2019-01-01T00:00:00Z");
    m_manager->markMergedElementModified(m_merged["Changed"]);
    EXPECT_EQ(times(m_merged["Changed"]), std::make_pair(std::string("2022-01-01T00:00:00Z"), std::string("2020-01-02T00:00:00Z")));
    m_manager->markMergedElementModified(m_merged["Unmatched"]);
    EXPECT_EQ(times(m_merged["Unmatched"]), std::make_pair(std::string("merged-weak"), std::string("merged-strong")));
}

// Sides without times give a changed unit none.
TEST_F(MarkModifiedTest, ChangedUnitOfUnstampedSidesHasNoTimes)
{
    for (IDObject* side : {m_nodes["Changed"]->getLeftElement(), m_nodes["Changed"]->getRightElement()}) {
        side->removeAttr("modifiedTimeWeak");
        side->removeAttr("modifiedTimeStrong");
    }
    m_manager->markMergedElementModified(m_merged["Changed"]);
    // The marker texts from setup must be gone as well: a null result means the attribute is
    // absent, not merely blank.
    EXPECT_EQ(m_merged["Changed"]->findAttr("modifiedTimeWeak"), nullptr);
    EXPECT_EQ(m_merged["Changed"]->findAttr("modifiedTimeStrong"), nullptr);
}

TEST_F(MarkModifiedTest, SettingMarksEvenUnchangedUnits)
{
    IAppProfileService::ProcessService().WriteProfileString("General", "SetMergeModified", "1");
    // Drops cached settings, so that the value just written is the one read.
    CZeltaVineGUIManager::resetProcessCaches();
    // Without the setting this unit would get its left side's times, as in the first test of this
    // group.
    m_manager->markMergedElementModified(m_merged["Same"]);
    EXPECT_TRUE(stampedNow(m_merged["Same"]));
}

TEST_F(MarkModifiedTest, LookupFollowsAMergedElementThatMoved)
{
    m_manager->markMergedElementModified(m_merged["Same"]);  // first lookup after the apply
    // The call above gives the manager a chance to remember which node holds the element. Moving
    // the element to Changed makes such a memory wrong, and the next call has to notice.
    NodeAccess::setMerged(*m_nodes["Same"], nullptr);
    NodeAccess::setMerged(*m_nodes["Changed"], m_merged["Same"]);
    // The first call wrote the 2020 times of Same; the markers return so that a second call that
    // does nothing would show.
    stamp(m_merged["Same"], "merged-weak", "merged-strong");
    // These times are newer than the left ones of Changed and differ from both sides of Same, so
    // the expected values can come only from here.
    stamp(m_nodes["Changed"]->getRightElement(), "2022-01-01T00:00:00Z", "2022-01-02T00:00:00Z");
    m_manager->markMergedElementModified(m_merged["Same"]);
    // The times of Changed's sides, not of Same's.
    EXPECT_EQ(times(m_merged["Same"]), std::make_pair(std::string("2022-01-01T00:00:00Z"), std::string("2022-01-02T00:00:00Z")));
}

} // namespace
