// Decisions, graphical-merge records and results of diagram nodes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"
#include "gemdi/nodes/ZVDiagramNodes.h"
#include "tests/diagrams/DiagramTestModel.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {
using namespace diagramtest;

// The node classes are installed once, before a test builds its comparison, because the tests cast
// tree nodes to them. The notification state is shared by the whole process, so it is reset on
// both sides of each test: messages left by earlier code cannot be counted here, and none are
// passed on.
class DiagramNodes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install(); }
    void SetUp() override { qlResetNotifyForTests(); }
    void TearDown() override { qlResetNotifyForTests(); }
};

// Answers every question with one button.
class Answering : public IQlMessagePresenter {
public:
    // Registers itself for as long as it lives. The destructor sets the presenter to null and does
    // not restore an earlier one, so these objects must not be nested.
    explicit Answering(int answer) : m_answer(answer) { qlSetMessagePresenter(this); }
    ~Answering() override { qlSetMessagePresenter(nullptr); }
    void notify(const std::string&, int) override {}
    // Keeps the text so that a test can check both that a question was asked and what it said. The
    // answer is the same whichever buttons are offered.
    int ask(const std::string& text, unsigned, int) override
    {
        asked.push_back(text);
        return m_answer;
    }
    QlOneTimeReply askOneTime(const QlOneTimeRequest&) override { return {}; }
    std::vector<std::string> asked;

private:
    int m_answer;
};

// Box of A moved by each side as given (null: not moved).
ModelVersion moved(const char* left, const char* right)
{
    // The function runs once per side, and a side that is neither left nor right keeps the default
    // rectangle. For example, moved(nullptr, "5,0,15,10") leaves left and base at 0,0,10,10 and
    // shifts only the right box by 5.
    return [=](ModelBuilder& b, ModelSide side) {
        // Takes no part in the diagram; the write test looks for this class to prove that the
        // default package is not lost.
        b.cls(b.defaultPackage(), "Kept");
        ISubsystem* shop = b.package("Shop");
        IClass* a = b.cls(shop, "A");
        auto* chart = b.make<CGIClassChart>(b.make<IDiagram>(shop, "D"));
        const char* rect = side == ModelSide::Left && left ? left : side == ModelSide::Right && right ? right : "0,0,10,10";
        // The same id on every side makes this one box that moved, and not one box removed and
        // another added.
        box(b, chart, a, rect, fixedId(1));
    };
}

TEST_F(DiagramNodes, AutomaticMergeTakesTheChangedSideWholeAndLeavesConflicts)
{
    {
        // Only the right side differs from the base, so an automatic merge can decide for it
        // without a question.
        ThreeWayComparison cmp(moved(nullptr, "5,0,15,10"), true, false);
        cmp.manager().startMerge(true);
        IZVTreeNode* diagram = diagramNode(cmp);
        EXPECT_EQ(diagram->getMergeDecision(), enumZVMergeSide::TakeRight);
        EXPECT_TRUE(diagram->isDecidedAutomatically());
    }
    {
        // Both sides moved the same box away from the base, to different places. That is the
        // conflict an automatic merge must leave open.
        ThreeWayComparison cmp(moved("1,0,11,10", "5,0,15,10"), true, false);
        cmp.manager().startMerge(true);
        IZVTreeNode* diagram = diagramNode(cmp);
        EXPECT_FALSE(diagram->isDecidedAutomatically()) << "a conflict inside stays undecided";
        EXPECT_NE(diagram->getMergeDecision(), enumZVMergeSide::TakeRight);
    }
}

TEST_F(DiagramNodes, AGraphicalMergeRecordReadsAgainAndResetsOnlyWhenAgreed)
{
    ThreeWayComparison cmp(moved(nullptr, "5,0,15,10"), true, false);
    // Passing false starts the merge without automatic decisions, so what the diagram reports
    // below comes from the graphical merge alone.
    cmp.manager().startMerge(false);
    auto* diagram = dynamic_cast<IZVDiagramDouble*>(diagramNode(cmp));
    ASSERT_NE(diagram, nullptr);
    EXPECT_TRUE(diagram->canMergeGraphically(false));
    IDObject* merged = diagram->openMergedDiagram();
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetMyProject(), cmp.manager().getMergeProject());
    EXPECT_TRUE(diagram->isMergedGraphically());
    EXPECT_FALSE(diagram->isResolvable()) << "decided in the browser only after a reset";
    {
        // Lives only in this block. The reset at the end of the test therefore runs with no
        // presenter installed and is still expected to succeed.
        Answering no(QlMB::IdNo);
        EXPECT_FALSE(diagram->resetGraphicalMerge(true));
        ASSERT_EQ(no.asked.size(), 1u);
        EXPECT_NE(no.asked[0].find("merged graphically"), std::string::npos);
        EXPECT_TRUE(diagram->isMergedGraphically()) << "No keeps the graphical merge";
    }
    // An element deleted from the merge project behind the record's back.
    merged->getOwner()->removeAggregate(merged);
    // The state is checked against the merge project each time it is asked, not remembered as a
    // flag. The pointer to the removed diagram must not be used from here on.
    EXPECT_FALSE(diagram->isMergedGraphically()) << "a stale record reads as not merged";
    EXPECT_TRUE(diagram->resetGraphicalMerge(true));
}

TEST_F(DiagramNodes, AssociationsCanBeLeftOut)
{
    // The round with associations enabled goes first, because nothing in the loop writes the
    // setting back.
    for (bool disabled : {false, true}) {
        ThreeWayComparison cmp(
            [&](ModelBuilder& b, ModelSide side) {
                if (disabled) ZVSettingsAccess::writeGeneralProfileString("DisableDiagramAssociations", "1");
                ISubsystem* shop = b.package("Shop");
                IClass* a = b.cls(shop, "A");
                IClass* c = b.cls(shop, "C");
                auto* diagram = b.make<IDiagram>(shop, "D");
                // The right side documents C and the other sides A, so there is a changed
                // reference that can show up as a link.
                diagram->setRef("documents", side == ModelSide::Right ? c : a);
            },
            false, false);
        IZVTreeNode* diagram = diagramNode(cmp);
        ASSERT_NE(diagram, nullptr);
        // diagramNode returns as soon as it meets the diagram and does not walk its children, so
        // they are built here before the links are read.
        diagram->buildChildren();
        EXPECT_EQ(diagram->getLinks().empty(), disabled);
    }
}

std::string readAll(const std::filesystem::path& file)
{
    // A file that cannot be opened yields an empty string and no error.
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(DiagramNodes, AGraphicallyMergedDiagramIsWrittenOnceAndNothingIsLost)
{
    ThreeWayComparison cmp(moved(nullptr, "5,0,15,10"), true, false);
    // The automatic merge has already taken the right side, so the diagram opened next is the
    // right one and the position written must be 5,0,15,10.
    cmp.manager().startMerge(true);
    auto* diagram = dynamic_cast<IZVDiagramDouble*>(diagramNode(cmp));
    ASSERT_NE(diagram->openMergedDiagram(), nullptr);
    UtilTestDir dir;
    const std::filesystem::path out = std::filesystem::path(dir.path()) / "merged";
    ASSERT_TRUE(cmp.manager().writeMerge(out.string(), FormatVersion::Current));
    std::string all;
    int diagrams = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const std::string text = readAll(entry.path());
        all += text;
        // Counts every occurrence in every file, since the units may be spread over several. The
        // blank at the end of the search text keeps longer metaclass names with the same beginning
        // from being counted.
        for (std::size_t at = text.find("+ IDiagram "); at != std::string::npos; at = text.find("+ IDiagram ", at + 1))
            ++diagrams;
    }
    // The diagram is both decided for a side and merged graphically; a count of 2 would mean that
    // it was written once for each.
    EXPECT_EQ(diagrams, 1) << all;
    EXPECT_NE(all.find(". name Kept"), std::string::npos) << "the default package is written: " << all;
    EXPECT_NE(all.find(". position 5,0,15,10"), std::string::npos) << "the merged diagram is the right one";
}
} // namespace

namespace {
TEST_F(DiagramNodes, AnItemMergesGraphicallyOnlyWhenItsEndsAreThere)
{
    ThreeWayComparison cmp(lineToNewBox, true, false);
    cmp.manager().startMerge(false);
    auto* diagram = dynamic_cast<IZVDiagramDouble*>(diagramNode(cmp));
    std::vector<IZVCGIObject*> nodes = graphicChildren(diagram);
    // The indexes used below follow the order in which the right side creates its items: 0 is the
    // box of A, 1 the box Target and 2 the line.
    ASSERT_EQ(nodes.size(), 3u);
    IZVCGIObject* line = nodes[2];
    EXPECT_EQ(line->mergeGraphically(enumZVMergeSide::TakeRight), nullptr) << "no merged diagram yet";
    ASSERT_NE(diagram->openMergedDiagram(), nullptr);   // the left diagram: the source box only
    SilenceMessageObject silent;
    EXPECT_EQ(line->mergeGraphically(enumZVMergeSide::TakeRight), nullptr) << "its target is not merged";
    EXPECT_EQ(line->getGraphicallyMergedElement(), nullptr);
    // One refusal gives one message, listing the missing ends by name. The line's source is not
    // missing, because the box of A is already in the merged diagram.
    ASSERT_EQ(qlCollectedMessages().size(), 1u);
    EXPECT_NE(qlCollectedMessages()[0].find("\n* Target"), std::string::npos);
    IDObject* target = nodes[1]->mergeGraphically(enumZVMergeSide::TakeRight);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetMyProject(), cmp.manager().getMergeProject());
    EXPECT_EQ(target->getId(), fixedId(2)) << "the copy keeps the item's id";
    IDObject* merged = line->mergeGraphically(enumZVMergeSide::TakeRight);
    ASSERT_NE(merged, nullptr);
    // The copied line must point to the copy of the target in the merge project, not to the box in
    // the right model that it was copied from.
    EXPECT_EQ(merged->getRefObject("target"), target);
}
} // namespace

namespace {
TEST_F(DiagramNodes, ElementsKnowWhetherTheirDiagramIsMergedGraphically)
{
    ThreeWayComparison cmp(lineToNewBox, true, false);
    cmp.manager().startMerge(false);
    auto* diagram = dynamic_cast<IZVDiagramDouble*>(diagramNode(cmp));
    // The first child is the box of A, which exists on both sides and so has a left item.
    IDObject* item = graphicChildren(diagram).front()->getLeftItem();
    IDObject* outside = diagram->getParent()->getLeftElement();   // package Shop
    EXPECT_TRUE(hasComparedOwnerDiagram(item));
    EXPECT_FALSE(hasComparedOwnerDiagram(outside));
    EXPECT_FALSE(isOwnerDiagramMergedGraphically(item));
    // Opening the merged diagram is the only change between the two groups of checks. It alters
    // the answer for the item inside the diagram and leaves the package outside it unaffected.
    ASSERT_NE(diagram->openMergedDiagram(), nullptr);
    EXPECT_TRUE(isOwnerDiagramMergedGraphically(item));
    EXPECT_FALSE(isOwnerDiagramMergedGraphically(outside));
}
} // namespace
