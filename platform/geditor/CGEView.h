#pragma once
// The graphic editor's diagram view: a QGraphicsView over a scene drawn from a chart's items
// (boxes, lifelines, arrows, compartments, names; chart coordinates in 1/100 mm, y downwards).
// The comparison marks items in it, walks it, zooms, scrolls, prints and previews it.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/fx/CView.h"
#include "platform/geditor/CGESceneBuilder.h"
#include "platform/geditor/CGEMenuHost.h"
#include "platform/graphics/CGIChart.h"
#include "platform/gui/IGEMainFrameInterface.h"

class CGEControlHosts;
class CGEHeaderController;
class CGIControl;
class CGIObject;
class IDObject;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class QImage;
class QMenu;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

// The mark of one item.
struct SGEMark {
    std::uint32_t colour = 0;   // 0x00bbggrr
    int lineStyle = 0;          // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    bool current = false;       // drawn thicker
    bool blink = false;         // blink phase on
    bool highlight = false;
};

// One call of MarkElementForZeltaVine, as a recorder sees it.
struct SGEMarkCall {
    IDObject* element = nullptr;
    bool current = false;
    bool blink = false;
    bool highlight = false;
    std::uint32_t colour = 0;
    int lineStyle = 0;
};

// What a view tells the viewport synchronizers.
enum class GEViewEvent { Zoomed, HScrolled, VScrolled, Destroyed };

class CGEView : public CView {
    FX_DECLARE_DYNCREATE(CGEView)
public:
    explicit CGEView(QWidget* parent = nullptr);
    ~CGEView() override;

    // Shows the chart (null: an empty scene) and registers the view under the view key handed
    // over (setTheViewKey, else the chart's diagram) and under the chart.
    virtual void SetGIChart(CGIChart* chart);
    CGIChart* GetGIChart() const { return m_chart; }
    void setDiagramType(IGEMainFrameInterface::DiagramType type) { m_diagramType = type; }
    IGEMainFrameInterface::DiagramType getDiagramType() const { return m_diagramType; }
    // The diagram the chart belongs to, or null.
    IDObject* GetCoreDiagram() const;

    // Selection: the selected graphic items in chart order.
    void GetSelectedGIObjects(CListGIObject& items) const;
    void SelectGIObjects(const CListGIObject& items);

    // Marks the element: a graphic item of the chart directly, any other element through every
    // item that shows it. A current mark replaces the previous current one of the view (which goes
    // back to its own mark, or to none). Marks stay until cleared.
    virtual void MarkElementForZeltaVine(IDObject* element, bool current, bool blink, bool highlight,
                                         std::uint32_t colour, int lineStyle);
    // Drops every mark and the selection.
    virtual void ClearDiffMarksAndSelections();
    // Repaints; full also rebuilds the scene from the chart (items added or moved), marks kept.
    virtual void refreshCGEView(bool full);
    // Scrolls the first item that shows the element (or the graphic item itself) into sight.
    virtual void EnsureVisibility(IDObject* element);

    // The context menu at a point of the viewport: an item there that is not selected becomes the
    // only selection; the main frame fills the popup list (IGEMainFrameInterface), its update
    // handlers enable the entries, and an entry sends its command to the main frame. Null when the
    // list stays empty. The caller owns the menu.
    QMenu* CreateContextMenu(QPoint viewportPos);

    // The chart of the diagram an item leads to: the item shows a diagram, a statechart, or a state
    // with a nested statechart. Null for other items and for the view's own chart.
    CGIChart* ChartReferredBy(const CGIObject* item) const;
    // Opens the diagram the item leads to (a double click on it): the main frame opens it as merged
    // from a view of a merge, else on the side of the project that owns it. False when the item
    // leads nowhere or no main frame is registered.
    bool OpenReferredDiagram(const CGIObject* item);
    // Whether the view shows a merge (its diagrams then open as merged ones).
    virtual bool ShowsMerge() const { return false; }

    // Sees every mark call of every view before it is carried out (tests); empty: none.
    static void SetMarkRecorder(std::function<void(const CGEView& view, const SGEMarkCall& call)> recorder);

    const SGEMark* GetMark(const CGIObject* item) const;
    std::size_t GetMarkCount() const;
    const CGIObject* GetCurrentMarkedItem() const { return m_current; }

    // Zoom (1 = 1 pixel per 1/100 mm times the base scale); the scroll bars are the view's.
    double GetZoom() const { return m_zoom; }
    void SetZoom(double zoom);
    void ZoomIn();
    void ZoomOut();
    // The whole chart in the viewport (command 44560).
    void ZoomToFit();
    QGraphicsView* GetGraphicsView() const { return m_view; }
    QGraphicsScene* GetScene() const { return m_scene; }
    // The scene item drawn for a graphic item, or null.
    QGraphicsItem* FindSceneItem(const CGIObject* item) const;

    // The chart drawn into an image (marks included) at the given zoom, white behind it.
    QImage RenderPicture(double zoom = 1.0) const;
    // Printing: the chart fitted to the page.
    void Print(QPagedPaintDevice& printer) const;
    void OnFilePrint();
    void OnFilePrintPreview();
    bool IsInPrintPreview() const { return m_inPrintPreview; }
    // The printer dialogs and the preview are replaced by this in tests (printer given, the answer
    // is whether to print).
    static void SetPrintRunner(std::function<bool(QPrinter& printer, bool preview, CGEView& view)> runner);

    // The lifelines drawn (a sequence chart's), left to right.
    const std::vector<CGESceneBuilder::Lifeline>& GetLifelines() const;

    // The sequence chart's lifeline header (owned by the frame).
    void SetHeaderController(CGEHeaderController* controller) { m_header = controller; }
    CGEHeaderController* GetHeaderController() const { return m_header; }

    // Listeners of zoom, scrolling and destruction (viewport synchronizers). Answers a ticket.
    int AddListener(std::function<void(CGEView& view, GEViewEvent event)> listener);
    void RemoveListener(int ticket);

    // The hosts of the chart's panel controls.
    CGEControlHosts& GetControlHosts() const { return *m_controlHosts; }
    // The property sheet of a panel control item (its host's pages), only while the chart is edited;
    // false when none opens. A double click on the control and command 5435 on the one selected
    // control item open it.
    bool OpenControlProperties(CGIControl* item);
    // The one selected item when it is a panel control item with a control and the chart is edited.
    CGIControl* GetEditableControlSelection() const;

    // Repaints (after an undo draws the scene again) and sets the frame's text to the diagram's name.
    void OnUpdate(CView* sender, intptr_t hint, CObject* hintObject) override;

    // The view takes part in undo: the last one activated is the view undo refreshes first.
    void OnActivateView(bool activate, CView* activateView, CView* deactiveView) override;

protected:
    void OnInitialUpdate() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The print or preview dialog, or the print runner, through the print module.
    void RunPrint(bool preview);
    void Notify(GEViewEvent event);
    // The one selected item, or null.
    CGIObject* SingleSelectedItem() const;
    void FitWhenLaidOut();
    void RebuildScene();
    void ApplyMark(const CGIObject* item);
    // The topmost graphic item drawn at the viewport point, or null.
    const CGIObject* ItemAt(QPoint viewportPos) const;
    std::vector<const CGIObject*> ItemsShowing(IDObject* element) const;

    CGIChart* m_chart = nullptr;
    IGEMainFrameInterface::DiagramType m_diagramType = IGEMainFrameInterface::NoDiagram;
    QGraphicsView* m_view = nullptr;
    QGraphicsScene* m_scene = nullptr;
    std::unique_ptr<CGESceneBuilder> m_builder;
    std::unordered_map<const CGIObject*, SGEMark> m_marks;
    // The dynamic commands of the latest unified context menu, with their targets.
    CGEMenuHost::DynamicCommands m_dynamicCommands;
    const CGIObject* m_current = nullptr;
    double m_zoom = 1.0;
    bool m_inPrintPreview = false;
    bool m_zoomToFitPending = false;
    CGEHeaderController* m_header = nullptr;
    std::vector<std::pair<int, std::function<void(CGEView&, GEViewEvent)>>> m_listeners;
    int m_nextTicket = 1;
    std::unique_ptr<CGEControlHosts> m_controlHosts; // last: listens to the view
};
