#pragma once
// A compared class diagram shown in a browser view's model side, with graphic-item rows, and
// recording diagram views: every call the marker makes on a view is kept as one line.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gemdi/app/ZVSettings.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/IBrNodeFactory.h"
#include "gemdi/browser/rows/IDBrowserViewHost.h"
#include "gemdi/diagrams/marker/CZVDiagramMarker.h"
#include "gemdi/diagrams/marker/IZVMarkerViews.h"
#include "gemdi/nodes/IZVCGIObjectDouble.h"
#include "gemdi/nodes/IZVCGIObjectSingle.h"
#include "platform/util/IAppProfileService.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"
#include "tests/diagrams/DiagramTestModel.h"

namespace markertest {

// The name an element or graphic item is recorded under.
inline std::string nameOf(IDObject* object)
{
    // Graphic items are tested first because they are model objects too. A box showing class A
    // becomes "g:A" and the class itself "A"; an item without an element uses its own name, and
    // null gives "-".
    if (auto* graphic = dynamic_cast<CGIObject*>(object)) {
        IDObject* element = graphic->GetModelObject();
        return "g:" + (element ? IZVTreeNode::getElementName(element) : graphic->getName());
    }
    return object ? IZVTreeNode::getElementName(object) : "-";
}

class RecordingView : public IZVMarkedView {
public:
    // The log is held by reference and belongs to RecordingViews, so it must outlive the view.
    RecordingView(std::string side, std::vector<std::string>& log) : m_side(std::move(side)), m_log(log) {}
    void ShowFrame() override { m_log.push_back(m_side + " show"); }
    void ClearDiffMarksAndSelections() override { m_log.push_back(m_side + " clear"); }
    void MarkElementForZeltaVine(IDObject* element, bool current, bool blink, bool highlight, std::uint32_t colour,
                                 int lineStyle) override
    {
        char text[64];
        // The three places stand for current, blink and highlight, with a dash for off, then the
        // colour as at least six hex digits and the line style. A current, blinking, highlighted
        // red-value mark on A reads "L mark g:A CBH 0000ff 0".
        std::snprintf(text, sizeof text, " %c%c%c %06x %d", current ? 'C' : '-', blink ? 'B' : '-', highlight ? 'H' : '-',
                      unsigned(colour), lineStyle);
        m_log.push_back(m_side + " mark " + nameOf(element) + text);
    }
    void refreshCGEView(bool) override { m_log.push_back(m_side + " refresh"); }
    const std::string& side() const { return m_side; }

private:
    std::string m_side;
    std::vector<std::string>& m_log;
};

class RecordingSynchronizer : public IZVViewSynchronizer {
public:
    explicit RecordingSynchronizer(std::vector<std::string>& log) : m_log(log) {}
    void SyncZoom(bool on) override { m_log.push_back(std::string("sync zoom ") + (on ? "on" : "off")); }
    void SyncHScroll(bool on) override { m_log.push_back(std::string("sync h ") + (on ? "on" : "off")); }
    void SyncVScroll(bool on) override { m_log.push_back(std::string("sync v ") + (on ? "on" : "off")); }
    void SyncDestroy(bool on) override { m_log.push_back(std::string("sync destroy ") + (on ? "on" : "off")); }
    void AddView(IZVMarkedView* view) override
    {
        // The cast holds because the views installed here hand out nothing but RecordingView
        // objects.
        m_log.push_back("sync add " + static_cast<RecordingView*>(view)->side());
    }
    void RemoveAll() override { m_log.push_back("sync remove all"); }

private:
    std::vector<std::string>& m_log;
};

// Views by diagram: a diagram is open when a view was opened for it.
class RecordingViews : public IZVMarkerViews {
public:
    IZVMarkedView* FindView(IDObject* diagram) override
    {
        auto it = views.find(diagram);
        // Null tells the marker that the diagram is not open.
        return it == views.end() ? nullptr : it->second.get();
    }
    std::unique_ptr<IZVViewSynchronizer> MakeSynchronizer() override
    {
        ++synchronizers;
        return std::make_unique<RecordingSynchronizer>(log);
    }
    void open(IDObject* diagram, const std::string& side)
    {
        // A missing diagram, such as one with no base, is skipped. Opening a diagram again
        // replaces its view, so pointers to the former one become invalid.
        if (diagram) views[diagram] = std::make_unique<RecordingView>(side, log);
    }
    // Destroys the view; a pointer obtained from FindView before must not be used any more.
    void close(IDObject* diagram) { views.erase(diagram); }
    // The log since the last call.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::map<IDObject*, std::unique_ptr<RecordingView>> views;
    std::vector<std::string> log;
    // Counts how many were made, which the log does not show.
    int synchronizers = 0;
};

// Keeps notices and questions in one list and answers without waiting. One-time questions are
// answered with OK but not recorded, so they do not show up in the notices.
class NoticePresenter : public IQlMessagePresenter {
public:
    void notify(const std::string& text, int) override { notices.push_back(text); }
    int ask(const std::string& text, unsigned flags, int) override
    {
        notices.push_back(text);
        lastFlags = flags;
        return QlMB::IdOK;
    }
    QlOneTimeReply askOneTime(const QlOneTimeRequest&) override { return {QlOneTime::OK, false}; }
    std::vector<std::string> notices;
    unsigned lastFlags = 0;
};

// The row of a graphic item (the browser's diagram rows stand in for these in the program).
class GraphicRow : public IBrNode {
public:
    // The node belongs to the comparison, so the row must not outlive it.
    GraphicRow(CDBrowserViewModel* view, IZVTreeNode* node) : IBrNode(view), m_node(node) {}
    std::string getText() override { return m_node->getName(); }
    IZVTreeNode* getTreeNode() const override { return m_node; }
    int getStateIcon() override { return 0; }

private:
    IZVTreeNode* m_node;
};

class MarkerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The metaclasses and test set-up come first; presenter, views and row makers have to be
        // in place before open() builds rows and a marker.
        diagramtest::install();
        qlResetNotifyForTests();
        qlSetMessagePresenter(&presenter);
        IZVMarkerViews::Install(&views);
        using R = IBrNodeFactory::Rule;
        // One maker serves both rules: paired and one-sided graphic items get the same kind of
        // row, and just the test of the node type differs.
        auto make = [](CDBrowserViewModel* view, IZVTreeNode* node) -> std::unique_ptr<IBrNode> {
            return std::make_unique<GraphicRow>(view, node);
        };
        IBrNodeFactory::installMaker(R::CGIObjectDouble,
                                     {[](IZVTreeNode* node) { return dynamic_cast<IZVCGIObjectDouble*>(node) != nullptr; }, make});
        IBrNodeFactory::installMaker(R::CGIObjectSingle,
                                     {[](IZVTreeNode* node) { return dynamic_cast<IZVCGIObjectSingle*>(node) != nullptr; }, make});
    }
    void TearDown() override
    {
        // The marker uses a row of the browser view, and the rows use nodes of the comparison, so
        // they go in this order.
        marker.reset();
        view.reset();
        comparison.reset();
        // The views are a member of the fixture, so the installed pointer is withdrawn before they
        // are destroyed.
        IZVMarkerViews::Install(nullptr);
        IBrNodeFactory::removeMakers();
        ZVSettings::ResetForTests();
        qlResetNotifyForTests();
    }

    // Compares the model, roots a browser view at its diagram and makes the marker from its row.
    void open(const ModelVersion& version, bool threeWay, bool ignoreGraphical = false)
    {
        // Settings kept in pending can be written once the comparison exists. They are loaded
        // before the browser view and the marker are made, so both start with the values the test
        // asked for.
        comparison = std::make_unique<ThreeWayComparison>(version, threeWay, false);
        for (const auto& [section, key, value] : pending)
            IAppProfileService::ProcessService().WriteProfileString(section, key, value);
        ZVSettings::Load(nullptr);
        view = std::make_unique<CDBrowserViewModel>();
        view->SetHost(&host);
        view->OnInitialUpdate();
        view->SetIgnoreGraphDiffs(false);
        IZVTreeNode* diagram = diagramtest::diagramNode(*comparison);
        // A failed assertion leaves just this function: marker then stays null and the calling
        // test goes on.
        ASSERT_NE(diagram, nullptr);
        ASSERT_TRUE(view->SetRootNode(diagram));
        marker = std::make_unique<CZVDiagramMarker>(view->GetRootRow(), ignoreGraphical);
    }
    void openViews()
    {
        // Needs the marker, so open() comes first. Diagrams the marker does not have are passed
        // over.
        views.open(marker->GetLeftDiagram(), "L");
        views.open(marker->GetRightDiagram(), "R");
        views.open(marker->GetBaseDiagram(), "B");
        views.take();
    }
    // A profile setting of the comparison (written once it exists).
    void setting(const char* section, const char* key, const char* value)
    {
        // Kept even when it is also written at once, so a later open() applies it again. The value
        // is stored as a bare pointer and must stay valid until then; string literals do.
        pending.push_back({section, key, value});
        if (!comparison) return;
        IAppProfileService::ProcessService().WriteProfileString(section, key, value);
        ZVSettings::Load(nullptr);
    }
    // The lines of the log that mark something.
    std::vector<std::string> marks()
    {
        std::vector<std::string> out;
        // Takes the whole log, so lines of other kinds, such as clear or refresh, are lost. A test
        // that needs them has to call take() instead.
        for (std::string& line : views.take())
            if (line.find(" mark ") != std::string::npos) out.push_back(line);
        return out;
    }

    std::vector<std::tuple<std::string, std::string, const char*>> pending;
    NoticePresenter presenter;
    RecordingViews views;
    IDBrowserViewHost host;
    // Declared in order of dependence: view needs comparison and marker needs view.
    std::unique_ptr<ThreeWayComparison> comparison;
    std::unique_ptr<CDBrowserViewModel> view;
    std::unique_ptr<CZVDiagramMarker> marker;
};

} // namespace markertest
