// The program on a small sequence diagram, three ways: the right draws its three messages lower
// than the base; the left adds "note" after "place" and "sendInvoice" after "confirm", drawn at
// the base's heights. With the diagram taken from the right and merged graphically, both are
// taken from the left view: each lies below the message it follows and above the one it
// precedes, in the merge view's picture, in the merged collaboration and in the saved unit.
#include "tests/diagrams/gmergeapp/GraphicalMergeProgram.h"

#include <filesystem>
#include <map>

#include "gemdi/app/CZeltaVineResultSaveRegular.h"
#include "gemdi/browser/frame/ZVFrameCommands.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GIRect.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "tests/support/ModelBuilder.h"

namespace programtest {
namespace {

// Writes one diagram to disk in three versions, starts the program on them, and compares orders by
// message name after a graphical merge. The versions come from one builder function, so they
// differ only where it branches on the version. The test takes messages by mouse click and Ctrl+L
// in the left view, then reads the merged diagram twice: once as the collaboration's list, once
// sorted by arrow height. The same two readings are repeated on the project read back from the
// saved file, so the row must be decided and the messages taken before saving.
enum class Version { Base, Left, Right };

void writeTalk(const std::string& folder, Version version)
{
    ModelBuilder b{"Talk", 20261218};
    ISubsystem* package = b.package("Talk");
    IMSC* talk = b.sequenceDiagram(package, "Talk");
    std::map<std::string, IClassifierRole*> roles;
    for (const char* name : {"buyer", "order", "article"}) roles[name] = b.role(talk, name);
    auto* chart = b.make<CGIMscChart>(talk);
    std::map<std::string, CGIObject*> lines;
    // Columns are 12000 wide and start 18000 apart, at 2000, 20000 and 38000, which leaves a gap
    // of 6000 between neighbours where an arrow can be clicked clear of both columns.
    int x = 2000;
    for (const char* name : {"buyer", "order", "article"}) {
        auto* line = b.make<CGIMscColumnCR>(chart, std::string("|") + name);
        line->SetModelObject(roles[name]);
        line->setAttr("position", std::to_string(x) + ",2000," + std::to_string(x + 12000) + ",40000");
        lines[name] = line;
        x += 18000;
    }
    // Reads the column's left edge back from its position and adds half the width, so buyer gives
    // 8000, order 26000 and article 44000.
    auto middle = [&lines](const std::string& name) {
        return std::to_string(GIRect::parse(lines[name]->getAttr("position"))->left + 6000);
    };
    // Makes the model message and its arrow together. Both ends get the same y, so the arrow is
    // level: place in the base runs from 8000,8000 to 26000,8000. The model message is returned so
    // that a later one can be positioned relative to it.
    auto message = [&](const std::string& name, const std::string& from, const std::string& to, int y) {
        IMessage* m = b.message(talk, name, roles[from], roles[to]);
        auto* arrow = b.make<CGIMscMessage>(chart, "|" + name);
        arrow->SetModelObject(m);
        arrow->SetArrowSource(lines[from]);
        arrow->SetArrowTarget(lines[to]);
        arrow->setAttr("points", middle(from) + "," + std::to_string(y) + ";" + middle(to) + "," + std::to_string(y));
        return m;
    };
    // Moves the right's arrows to 20000, 21000 and 22000, below both heights that the left uses
    // for its additions.
    const int lower = version == Version::Right ? 12000 : 0;
    IMessage* place = message("place", "buyer", "order", 8000 + lower);
    message("isAvailable", "order", "article", 9000 + lower);
    message("confirm", "order", "buyer", 10000 + lower);
    // Made last, so that the other elements have the same ids on every side.
    if (version == Version::Left) {
        IMessage* note = message("note", "order", "buyer", 8500);
        // Creation order differs from the wanted message order here, so note is moved to the index
        // just after place. sendInvoice needs no move because it belongs at the end.
        note->moveTo(note->getOwner(), note->getOwner()->indexOfAggregate(place) + 1);
        message("sendInvoice", "order", "buyer", 11000);
    }
    std::filesystem::create_directories(folder);
    CurrentProject::qlxWriteProject(b.project(), folder + "/Talk.zvp");
}

class SequencePlacementApp : public GraphicalMergeProgram {
protected:
    // Runs once before the suite's first test, so what a test merges stays in the program for
    // later tests of this suite. The three files must exist before the program starts, as their
    // paths are its arguments.
    static void SetUpTestSuite()
    {
        registerGraphicsMetaclasses();
        const std::string base = s_dir->file("talk/base"), left = s_dir->file("talk/left"),
                          right = s_dir->file("talk/right");
        writeTalk(base, Version::Base);
        writeTalk(left, Version::Left);
        writeTalk(right, Version::Right);
        startProgram(ZV_EXAMPLES "/shop/", {"-recursive", "-base", base + "/Talk.zvp", left + "/Talk.zvp",
                                            right + "/Talk.zvp"});
    }
    // Gives the first arrow whose model object has the name, or null when there is no chart or no
    // match. Looking up by name lets one function serve the left, merged and saved diagrams.
    static CGIArrow* arrowOf(IDObject* diagram, const std::string& message)
    {
        if (CGIChart* chart = getChartOf(diagram))
            for (CGIObject* item : chart->GetElementList())
                if (auto* arrow = dynamic_cast<CGIArrow*>(item))
                    if (auto* shown = dynamic_cast<INObject*>(arrow->GetModelObject()); shown && shown->getName() == message)
                        return arrow;
        return nullptr;
    }
    static std::vector<std::string> messageOrder(IDObject* diagram)
    {
        std::vector<std::string> out;
        auto* msc = dynamic_cast<IMSC*>(diagram);
        if (ICollaboration* collaboration = msc ? msc->getCollaboration() : nullptr)
            for (IMessage* m : collaboration->GetMessages()) out.push_back(m->name());
        return out;
    }
    // The messages by the height of their arrows, top first.
    static std::vector<std::string> drawnOrder(IDObject* diagram)
    {
        // Keys ascend, and y grows downwards, so the topmost arrow comes first. Equal heights stay
        // in model order, and a message without an arrow is left out, which makes the result
        // shorter than expected.
        std::multimap<int, std::string> byHeight;
        for (const std::string& name : messageOrder(diagram))
            if (CGIArrow* arrow = arrowOf(diagram, name)) byHeight.emplace(arrow->GetSourceEndPoint().y, name);
        std::vector<std::string> out;
        for (const auto& [y, name] : byHeight) out.push_back(name);
        return out;
    }
    static void takeFromLeft(CZVGEView* left, const std::string& message)
    {
        frame().MDIActivate(dynamic_cast<CMDIChildWnd*>(left->GetParentFrame()));
        QTest::qWait(20);
        CGIArrow* arrow = arrowOf(left->GetCoreDiagram(), message);
        ASSERT_TRUE(arrow) << message;
        left->ClearDiffMarksAndSelections();
        // The click goes to the arrow's midpoint, converted to viewport coordinates. For note that
        // is 17000,8500, in the gap between buyer's and order's columns.
        const QPoint at = left->GetGraphicsView()->mapFromScene(
            QPointF((arrow->GetSourceEndPoint().x + arrow->GetTargetEndPoint().x) / 2.0, arrow->GetSourceEndPoint().y));
        QTest::mouseClick(left->GetGraphicsView()->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClick(left->GetGraphicsView()->viewport(), Qt::Key_L, Qt::ControlModifier);
        QTest::qWait(50);
    }
};

TEST_F(SequencePlacementApp, TakenMessagesLieBetweenTheEventsAroundThemInTheDrawingAndTheModel)
{
    ASSERT_TRUE(document());
    IZVTreeNode* talk = nodeNamed<IMSC>("Talk");
    ASSERT_TRUE(talk);
    ASSERT_TRUE(mergeGraphically(talk, ID_ZV_TAKE_FROM_RIGHT)) << ::testing::PrintToString(s_presenter.messages);
    CZVGEView* merged = viewOf(4);
    CZVGEView* left = viewOf(1);
    IDObject* mergedTalk = merged->GetCoreDiagram();

    // The left draws note at 8500 and sendInvoice at 11000, while the right's place is at 20000.
    // Copying those heights unchanged would draw both above place, so this order needs new
    // heights.
    const std::vector<std::string> expected{"place", "note", "isAvailable", "confirm", "sendInvoice"};
    // sendInvoice twice: taking it again leaves it where it is.
    for (const char* message : {"sendInvoice", "note", "sendInvoice"}) {
        SCOPED_TRACE(message);
        takeFromLeft(left, message);
        ASSERT_TRUE(arrowOf(mergedTalk, message)) << ::testing::PrintToString(s_presenter.messages);
    }
    EXPECT_EQ(messageOrder(mergedTalk), expected);
    EXPECT_EQ(drawnOrder(mergedTalk), expected);
    CGIArrow* confirm = arrowOf(mergedTalk, "confirm");
    CGIArrow* invoice = arrowOf(mergedTalk, "sendInvoice");
    // Strictly greater, because two arrows at the same height would still pass the drawn order
    // check.
    EXPECT_GT(invoice->GetSourceEndPoint().y, confirm->GetTargetEndPoint().y);

    // The merge view's picture: sendInvoice's line below confirm's.
    merged->SetZoom(1);
    merged->GetGraphicsView()->centerOn(
        QPointF((invoice->GetSourceEndPoint().x + invoice->GetTargetEndPoint().x) / 2.0, invoice->GetSourceEndPoint().y));
    QTest::qWait(20);
    const QImage shot = merged->GetGraphicsView()->viewport()->grab().toImage();
    shot.save(QString(ZV_SHOT_DIR) + "/talk-placed.png");
    // Depends on the view's zoom and scroll position, so it is used only after SetZoom and
    // centerOn, with the view unmoved since the picture was grabbed.
    auto rowOf = [merged](CGIArrow* arrow) {
        return merged->GetGraphicsView()->mapFromScene(QPointF(arrow->GetSourceEndPoint().x, arrow->GetSourceEndPoint().y)).y();
    };
    // Columns with a dark pixel on the row or next to it.
    auto darkRow = [&shot](int y) {
        // Counts a column once at most, hence the break. Rows outside the picture are skipped, so
        // an arrow scrolled out of sight counts as 0.
        int dark = 0;
        for (int x = 0; x < shot.width(); ++x)
            for (int dy = -1; dy <= 1; ++dy)
                if (y + dy >= 0 && y + dy < shot.height() && qGray(shot.pixel(x, y + dy)) < 160) {
                    ++dark;
                    break;
                }
        return dark;
    };
    const int invoiceRow = rowOf(invoice), confirmRow = rowOf(confirm);
    // At least 6 rows must separate the lines, so that the three-row bands read by darkRow cannot
    // overlap and one line cannot satisfy both counts.
    ASSERT_LT(confirmRow, invoiceRow - 5);
    EXPECT_GT(darkRow(invoiceRow), 50);
    EXPECT_GT(darkRow(confirmRow), 50);

    // The saved unit has the same order, drawn the same way.
    const std::string out = s_dir->file("merged/Talk.zvp");
    CZeltaVineResultSaveRegular::SetTargetChooser(
        [&out](const std::string&, const std::string&, const std::string&) { return SZVTargetChoice{out, 1}; });
    ASSERT_TRUE(document()->GetManager().saveMergeResultToFile()) << ::testing::PrintToString(s_presenter.messages);
    // The chooser holds a reference to the local out, so it is cleared before out goes away.
    CZeltaVineResultSaveRegular::SetTargetChooser({});
    std::unique_ptr<IProject> saved = CurrentProject::qlxReadProject(out);
    ASSERT_TRUE(saved);
    IDObject* savedTalk = elementNamed<IMSC>(saved.get(), "Talk");
    ASSERT_TRUE(savedTalk);
    EXPECT_EQ(messageOrder(savedTalk), expected);
    EXPECT_EQ(drawnOrder(savedTalk), expected);
}

} // namespace
} // namespace programtest
