/*
 * Shows one chart as a scene of items and lets the user select, mark, zoom, open and print them.
 * Every change of the chart's contents goes through RebuildScene, which has the scene builder draw
 * afresh and then puts the marks back, since marks are kept by graphic item and not in the scene.
 * Lookups between graphic items, model elements and scene items all go through the builder, so its
 * tables and the scene must stay in step. Commands, the viewport's event filter and the main frame
 * lead to the same few methods, and Notify passes zooming, scrolling and destruction on to the
 * listeners.
 */
#include "platform/geditor/CGEView.h"

#include <QAction>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_map>

#include "platform/fx/CCmdUI.h"
#include "platform/fx/CDocument.h"
#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CMDIChildWnd.h"
#include "platform/fx/CMDIFrameWnd.h"
#include "platform/gui/IGEMainFrameInterface.h"
#include "platform/repository/Undoer.h"
#include "platform/fx/CMenu.h"
#include "platform/fx/CQtMenuAdapter.h"
#include "platform/fx/CWinApp.h"
#include "platform/fx/FxPrinting.h"
#include "platform/geditor/CGEMenuHost.h"
#include "platform/repository/IUCMProviderFactory.h"
#include "platform/repository/INObject.h"
#include "platform/geditor/CGEControlHosts.h"
#include "platform/geditor/CGESceneBuilder.h"
#include "platform/geditor/GECommands.h"
#include "platform/geditor/GEMarkPen.h"
#include "platform/geditor/GEViewLibrary.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/Metaclasses.h"

namespace {

// Pixels per 1/100 mm at zoom 1 (96 dots per inch).
constexpr double kBaseScale = 96.0 / 2540.0;
// Steps multiply, so one step in and one step out cancel: 1 goes to 1.25 and back to 1.
constexpr double kZoomStep = 1.25;
// SetZoom clamps to these limits, also for ZoomToFit, so a very large chart stops shrinking at
// 0.02 even if it does not fit yet.
constexpr double kMinZoom = 0.02;
constexpr double kMaxZoom = 50.0;
// The margin around a chart, in 1/100 mm.
constexpr int kSceneMargin = 1000;
// Mark widths are in pixels, because ApplyMark uses a cosmetic pen.
constexpr int kMarkWidth = 2;
constexpr int kCurrentMarkWidth = 4;

// How QGraphicsScene::render with KeepAspectRatio maps source onto target.
QTransform sceneToTarget(const QRectF& source, const QRectF& target)
{
    // An empty source would make the divisions below divide by zero; the identity is answered
    // instead.
    if (source.isEmpty()) return QTransform();
    // The smaller ratio lets both sides fit, and the other side is centred. A source of 2000 x
    // 1000 on a target of 400 x 400 gives scale 0.2 and an offset of (0, 100).
    const double scale = std::min(target.width() / source.width(), target.height() / source.height());
    const QPointF offset((target.width() - source.width() * scale) / 2, (target.height() - source.height() * scale) / 2);
    QTransform t;
    // The calls read backwards: a point is first moved by the source's corner, then scaled, then
    // moved to its place in the target.
    t.translate(target.left() + offset.x(), target.top() + offset.y());
    t.scale(scale, scale);
    t.translate(-source.left(), -source.top());
    return t;
}

// One runner for all views, held in a function's static so that it exists at the first call. It is
// empty until SetPrintRunner fills it.
std::function<bool(QPrinter&, bool, CGEView&)>& printRunner()
{
    static std::function<bool(QPrinter&, bool, CGEView&)> runner;
    return runner;
}

std::function<void(const CGEView&, const SGEMarkCall&)>& markRecorder()
{
    static std::function<void(const CGEView&, const SGEMarkCall&)> recorder;
    return recorder;
}

// The overlay that draws a mark over its item.
class CGEMarkOverlay : public QGraphicsPathItem {
public:
    // A type number of its own lets ApplyMark tell the overlay from the other children of a drawn
    // item, and makes its static_cast valid.
    static constexpr int Type = UserType + 1;
    int type() const override { return Type; }
    using QGraphicsPathItem::QGraphicsPathItem;
};

} // namespace

// The graphics view and the scene are Qt children of this widget and are deleted by the QWidget
// base, after the destructor's body and the members are done.
CGEView::CGEView(QWidget* parent)
    : CView(parent), m_view(new QGraphicsView(this)), m_scene(new QGraphicsScene(this)),
      m_builder(std::make_unique<CGESceneBuilder>())
{
    m_controlHosts = std::make_unique<CGEControlHosts>(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setScene(m_scene);
    m_view->setRenderHint(QPainter::Antialiasing, true);
    m_view->setDragMode(QGraphicsView::RubberBandDrag);
    // Zooming keeps the middle of the viewport in place.
    m_view->setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    m_view->setBackgroundBrush(Qt::white);
    // A scene smaller than the viewport sits at the top left instead of in the middle.
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Matches the initial m_zoom of 1. It has to be set here, because SetZoom(1) would return
    // early without touching the transform.
    m_view->setTransform(QTransform::fromScale(kBaseScale, kBaseScale));
    QObject::connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_view,
                     [this] { Notify(GEViewEvent::HScrolled); });
    QObject::connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, m_view,
                     [this] { Notify(GEViewEvent::VScrolled); });
    MapCommand(ID_GE_ZOOM_IN, [this] { ZoomIn(); });
    MapCommand(ID_GE_ZOOM_OUT, [this] { ZoomOut(); });
    MapCommand(ID_GE_ZOOM_TO_FIT, [this] { ZoomToFit(); });
    MapCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    MapCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    MapCommand(ID_ZV_REFRESH, [this] { refreshCGEView(true); });
    MapCommand(ID_GE_CONTROL_PROPERTIES, [this] { OpenControlProperties(GetEditableControlSelection()); });
    MapUpdate(ID_GE_CONTROL_PROPERTIES, [this](CCmdUI* ui) { ui->Enable(GetEditableControlSelection() != nullptr); });
    // With no or several items selected this passes null, which ChartReferredBy answers with null,
    // so nothing opens.
    MapCommand(ID_GE_OPEN_SUB_STATECHART, [this] { OpenReferredDiagram(SingleSelectedItem()); });
    MapUpdate(ID_GE_OPEN_SUB_STATECHART, [this](CCmdUI* ui) { ui->Enable(ChartReferredBy(SingleSelectedItem()) != nullptr); });
    // Mouse and context menu events arrive at the viewport widget, not at this view, hence the
    // filter.
    m_view->viewport()->installEventFilter(this);
    // The main frame hears of every change of the selection (toolbars, current project).
    QObject::connect(m_scene, &QGraphicsScene::selectionChanged, this, [] {
        if (IGEMainFrameInterface* frame = IGEMainFrameInterface::m_instance) frame->OnSelectionChanged();
    });
}

namespace {
// The views of the undo manager: this view last, once.
void registerForUndo(CGEView* view, bool keep)
{
    // Removing before adding moves a known view to the end without a duplicate. Entries are
    // compared as void*, so the pointer must be converted from CGEView* each time; one converted
    // from a base class could have another address.
    std::vector<void*>& views = Undoer::instance()->views();
    views.erase(std::remove(views.begin(), views.end(), static_cast<void*>(view)), views.end());
    if (keep) views.push_back(static_cast<void*>(view));
}
} // namespace

void CGEView::OnActivateView(bool activate, CView* activateView, CView* deactiveView)
{
    if (activate && m_chart) registerForUndo(this, true);
    CView::OnActivateView(activate, activateView, deactiveView);
}

CGEView::~CGEView()
{
    // Comes first, so that taking the scene apart no longer reports selection changes to the main
    // frame through a view that is being destroyed.
    m_scene->disconnect(this);
    if (Undoer::The_undoer) registerForUndo(this, false);
    // The hosts are cleared while the scene and the graphics view still exist.
    m_controlHosts->Clear();
    // Listeners hear of the end while the view's members are still usable; only then is the list
    // emptied.
    Notify(GEViewEvent::Destroyed);
    m_listeners.clear();
    DeregisterView(this);
    m_view->setScene(nullptr);
}

// Marks are keyed by items of the previous chart, so they and the current item are dropped before
// the rebuild, which would otherwise try to apply them. A null chart gives an empty scene and ends
// before any registration.
void CGEView::SetGIChart(CGIChart* chart)
{
    m_chart = chart;
    m_marks.clear();
    m_current = nullptr;
    RebuildScene();
    if (!chart) return;
    registerForUndo(this, true);
    // The key handed over wins, else the diagram is used. The second registration under the chart
    // is skipped when the key already is the chart.
    const void* key = getTheViewKey();
    if (!key) key = GetCoreDiagram();
    RegisterView(key, getTheSecViewKey(), this);
    if (key != chart) RegisterView(chart, getTheSecViewKey(), this);
}

IDObject* CGEView::GetCoreDiagram() const { return m_chart ? m_chart->getDiagram() : nullptr; }

void CGEView::RebuildScene()
{
    m_controlHosts->Sync(m_chart); // first: hosts of deleted items go before the scene moves
    m_builder->Build(*m_scene, m_chart);
    QRectF bounds = m_scene->itemsBoundingRect();
    // The unit square keeps the bounds from being empty for an empty chart and makes them include
    // the origin.
    bounds = bounds.united(QRectF(0, 0, 1, 1)).adjusted(0, 0, kSceneMargin, kSceneMargin);
    // Moves only the top left corner; the bottom right stays. Items from x 500 to 4000 give a
    // scene from -1000 to 5000.
    bounds.setTopLeft(QPointF(std::min(0.0, bounds.left() - kSceneMargin), std::min(0.0, bounds.top() - kSceneMargin)));
    m_scene->setSceneRect(bounds);
    // Building cleared the scene and the overlays with it. ApplyMark skips marked items that are
    // no longer drawn, while their marks stay in the map.
    for (const auto& [item, mark] : m_marks) ApplyMark(item);
    m_controlHosts->PlaceAll();
}

void CGEView::GetSelectedGIObjects(CListGIObject& items) const
{
    // The scene reports its selection in no defined order, so the items are sorted by their
    // position in the chart. The lookup relies on the builder's Find knowing each item that ItemOf
    // answers.
    items.clear();
    std::vector<std::pair<int, const CGIObject*>> found;
    for (QGraphicsItem* selected : m_scene->selectedItems())
        if (const CGIObject* item = m_builder->ItemOf(selected)) found.emplace_back(m_builder->Find(item)->order, item);
    std::sort(found.begin(), found.end());
    for (const auto& entry : found) items.push_back(const_cast<CGIObject*>(entry.second));
}

void CGEView::SelectGIObjects(const CListGIObject& items)
{
    // Clearing and each setSelected can emit selectionChanged, so the main frame may be told
    // several times in one call. Items that are not drawn are skipped.
    m_scene->clearSelection();
    for (const CGIObject* item : items)
        if (const CGESceneBuilder::Drawn* drawn = m_builder->Find(item)) drawn->item->setSelected(true);
}

std::vector<const CGIObject*> CGEView::ItemsShowing(IDObject* element) const
{
    if (!element) return {};
    // A graphic item drawn here stands for itself; anything else is looked up as a model element.
    if (auto* item = dynamic_cast<const CGIObject*>(element); item && m_builder->Find(item)) return {item};
    return m_builder->ItemsShowing(element);
}

void CGEView::MarkElementForZeltaVine(IDObject* element, bool current, bool blink, bool highlight, std::uint32_t colour,
                                      int lineStyle)
{
    // The recorder sees the call even when no item shows the element.
    if (markRecorder()) markRecorder()(*this, SGEMarkCall{element, current, blink, highlight, colour, lineStyle});
    const std::vector<const CGIObject*> items = ItemsShowing(element);
    if (items.empty()) return;
    // Repeating the call for the current element, as when the blink phase changes, skips this,
    // because m_current is then among the items.
    if (current && m_current && std::find(items.begin(), items.end(), m_current) == items.end()) {
        // The previous current item keeps its colour, drawn as an ordinary mark.
        const CGIObject* previous = m_current;
        m_current = nullptr;
        if (auto it = m_marks.find(previous); it != m_marks.end()) {
            it->second.current = false;
            it->second.blink = false;
        }
        ApplyMark(previous);
    }
    // Replaces an earlier mark as a whole; nothing of the old colour or style is merged in.
    SGEMark mark{colour, lineStyle, current, blink, highlight};
    for (const CGIObject* item : items) {
        m_marks[item] = mark;
        ApplyMark(item);
    }
    if (current) m_current = items.front();
}

void CGEView::SetMarkRecorder(std::function<void(const CGEView&, const SGEMarkCall&)> recorder)
{
    markRecorder() = std::move(recorder);
}

// Brings the scene in line with m_marks for one item: creates, restyles or deletes its overlay.
// Callers change m_marks first and then call this.
void CGEView::ApplyMark(const CGIObject* item)
{
    const CGESceneBuilder::Drawn* drawn = m_builder->Find(item);
    if (!drawn) return;
    CGEMarkOverlay* overlay = nullptr;
    for (QGraphicsItem* child : drawn->item->childItems())
        if (child->type() == CGEMarkOverlay::Type) overlay = static_cast<CGEMarkOverlay*>(child);
    const SGEMark* mark = GetMark(item);
    if (!mark) {
        // Deleting an item takes it out of its parent and the scene; with no overlay this deletes
        // null, which does nothing.
        delete overlay;
        return;
    }
    if (!overlay) {
        // The outline is in scene coordinates, but a child is drawn in its parent's, hence the
        // mapping. As a child, the overlay goes away with the drawn item.
        overlay = new CGEMarkOverlay(drawn->item->mapFromScene(drawn->outline), drawn->item);
        overlay->setFlag(QGraphicsItem::ItemStacksBehindParent, false);
        overlay->setZValue(10);
        // Clicks pass through to the item beneath, so a marked item can still be selected.
        overlay->setAcceptedMouseButtons(Qt::NoButton);
    }
    // Lines have no fill to blink with: the blink widens the pen too.
    const int width = mark->current ? kCurrentMarkWidth + (mark->blink ? 2 : 0) : kMarkWidth;
    // Widths come out as 2 for an ordinary mark, 4 for the current one and 6 for the current one
    // in its blink phase.
    QPen pen(geColour(mark->colour), width, gePenStyle(mark->lineStyle));
    // Keeps the width in pixels at any zoom. Scaled with the chart, a width of 4 would be only
    // about 0.15 pixels at zoom 1.
    pen.setCosmetic(true);
    overlay->setPen(pen);
    QColor fill = geColour(mark->colour);
    // Partly transparent, so that the item's names stay readable under the blinking fill.
    fill.setAlpha(96);
    overlay->setBrush(mark->current && mark->blink ? QBrush(fill) : QBrush(Qt::NoBrush));
}

void CGEView::ClearDiffMarksAndSelections()
{
    // The items are noted before the map is emptied, because ApplyMark removes an overlay only
    // once GetMark finds no mark.
    std::vector<const CGIObject*> marked;
    for (const auto& entry : m_marks) marked.push_back(entry.first);
    m_marks.clear();
    m_current = nullptr;
    for (const CGIObject* item : marked) ApplyMark(item);
    m_scene->clearSelection();
}

void CGEView::refreshCGEView(bool full)
{
    if (full) RebuildScene();
    m_view->viewport()->update();
}

void CGEView::EnsureVisibility(IDObject* element)
{
    const std::vector<const CGIObject*> items = ItemsShowing(element);
    if (items.empty()) return;
    const CGESceneBuilder::Drawn* drawn = m_builder->Find(items.front());
    if (!drawn) return;
    // An item larger than the viewport shows its top left part.
    QRectF rect = drawn->outline.boundingRect();
    // The visible part of the scene in chart units, reduced to leave room for the margins. If
    // 10000 units are visible, an item 15000 wide is cut to its left 8000.
    const QSizeF port = m_view->mapToScene(m_view->viewport()->rect()).boundingRect().size() * 0.8;
    rect.setWidth(std::min(rect.width(), port.width()));
    rect.setHeight(std::min(rect.height(), port.height()));
    m_view->ensureVisible(rect, 20, 20);
}

const CGIObject* CGEView::ItemAt(QPoint viewportPos) const
{
    // Hits come topmost first. A hit may be a child, such as a mark overlay, so its parents are
    // tried until one belongs to a graphic item.
    for (const QGraphicsItem* hit : m_view->items(viewportPos))
        for (; hit; hit = hit->parentItem())
            if (const CGIObject* item = m_builder->ItemOf(hit)) return item;
    return nullptr;
}

QMenu* CGEView::CreateContextMenu(QPoint viewportPos)
{
    // The frame's callbacks work on the active view.
    if (auto* child = dynamic_cast<CMDIChildWnd*>(GetParentFrame()))
        if (CMDIFrameWnd* main = child->GetMDIFrame(); main && main->MDIGetActive() != child) child->MDIActivate();
    const CGIObject* item = ItemAt(viewportPos);
    if (item) {
        // An item that is already selected keeps the whole selection, so the menu can act on
        // several items.
        const CGESceneBuilder::Drawn* drawn = m_builder->Find(item);
        if (drawn && !drawn->item->isSelected()) SelectGIObjects({const_cast<CGIObject*>(item)});
    }
    CPopUpItemList popup;
    IGEMainFrameInterface* mainFrame = IGEMainFrameInterface::m_instance;
    if (mainFrame) mainFrame->AddDiagramPopupItems(popup);
    // The entries as a menu model, enabled by the main frame's update handlers.
    CMenu model;
    // Keyed by command; if a command occurs twice, the first text stays.
    std::unordered_map<unsigned, std::string> tips;
    for (const CPopUpItem* entry : popup) {
        if (!entry) continue;
        if (entry->separator) {
            model.AppendSeparator();
            continue;
        }
        model.AppendItem(entry->command, entry->text ? entry->text : "");
        tips.emplace(entry->command, entry->secondText ? entry->secondText : "");
    }
    // Handed back only after the loop above has read the entries and their texts.
    if (mainFrame) mainFrame->RemoveDiagramPopupItems(popup);
    // With one item (or none: the chart) and a registered factory, the unified menu around the entries.
    CListGIObject selected;
    GetSelectedGIObjects(selected);
    IUCMProviderFactory* factory = IUCMProviderFactory::instance();
    // Where no item was hit, the chart itself is the target of the unified menu.
    IDObject* element = item ? const_cast<CGIObject*>(item) : static_cast<IDObject*>(m_chart);
    if (factory && element && selected.size() <= 1) {
        CMenu unified;
        CMenu classic = model;
        // The host lives only in this block, while the menu is used later, so the dynamic commands
        // are kept in a member.
        CGEMenuHost host(element, GetCoreDiagram(), model, m_dynamicCommands);
        factory->buildMenu(&unified, &host);
        factory->mergeMenus(&classic, &unified);
        factory->cleanupMenu(&unified);
        model = std::move(unified);
    }
    if (model.GetMenuItemCount() == 0) return nullptr;
    // Runs on the finished model, before the Qt menu is filled from it, so that the enabled states
    // carry over.
    if (CFrameWnd* main = AfxGetMainWnd()) main->UpdateMenuTree(model);
    auto* menu = new QMenu(this);
    // The main window is looked up when an entry is chosen, not when the menu is built.
    CQtMenuAdapter::Fill(menu, &model, [](unsigned id) {
        if (CFrameWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, id);
    });
    for (QAction* action : menu->actions())
        if (auto tip = tips.find(action->data().toUInt()); tip != tips.end() && !action->isSeparator())
            action->setStatusTip(QString::fromStdString(tip->second));
    return menu;
}

bool CGEView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        auto* click = static_cast<QMouseEvent*>(event);
        // A double click is swallowed only if it opened a diagram; otherwise it goes on to the
        // graphics view.
        if (click->button() == Qt::LeftButton && OpenReferredDiagram(ItemAt(click->position().toPoint()))) return true;
    }
    if (watched == m_view->viewport() && event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        if (QMenu* menu = CreateContextMenu(request->pos())) {
            // popup returns at once, so the menu deletes itself when it closes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(request->globalPos());
        }
        // The request counts as handled even when there was no menu to show.
        return true;
    }
    return CView::eventFilter(watched, event);
}

CGIObject* CGEView::SingleSelectedItem() const
{
    CListGIObject selected;
    GetSelectedGIObjects(selected);
    return selected.size() == 1 ? selected.front() : nullptr;
}

CGIChart* CGEView::ChartReferredBy(const CGIObject* item) const
{
    IDObject* element = item ? item->GetModelObject() : nullptr;
    // Each step may replace the element for the next one: a state leads to its nested statechart,
    // and that to its diagram. A null on the way ends in a null chart.
    if (auto* state = dynamic_cast<IState*>(element)) element = state->getNestedStateChart();
    if (auto* statechart = dynamic_cast<IStateChart*>(element)) element = statechart->getStateChartDiagram();
    CGIChart* chart = dynamic_cast<IVeryAbsDiagram*>(element) ? getChartOf(element) : nullptr;
    return chart == m_chart ? nullptr : chart;
}

bool CGEView::OpenReferredDiagram(const CGIObject* item)
{
    CGIChart* chart = ChartReferredBy(item);
    IGEMainFrameInterface* frame = IGEMainFrameInterface::m_instance;
    if (!chart || !frame) return false;
    auto* diagram = dynamic_cast<INObject*>(chart->getDiagram());
    const std::string name = diagram ? diagram->getName() : std::string();
    if (ShowsMerge())
        frame->OpenDiagramViewAsMerged(chart, name);
    else
        frame->OpenDiagramView(chart, name);
    return true;
}

const SGEMark* CGEView::GetMark(const CGIObject* item) const
{
    // The pointer answered stays valid while other marks are added, but not once the marks are
    // cleared.
    auto it = m_marks.find(item);
    return it == m_marks.end() ? nullptr : &it->second;
}

std::size_t CGEView::GetMarkCount() const { return m_marks.size(); }

QGraphicsItem* CGEView::FindSceneItem(const CGIObject* item) const
{
    const CGESceneBuilder::Drawn* drawn = m_builder->Find(item);
    return drawn ? drawn->item : nullptr;
}

const std::vector<CGESceneBuilder::Lifeline>& CGEView::GetLifelines() const { return m_builder->Lifelines(); }

void CGEView::SetZoom(double zoom)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // An unchanged zoom is not announced, so views that pass their zoom on to one another come to
    // rest once they agree.
    if (zoom == m_zoom) return;
    m_zoom = zoom;
    m_view->setTransform(QTransform::fromScale(kBaseScale * zoom, kBaseScale * zoom));
    // Sent after the member and the transform are set, so listeners read the new zoom.
    Notify(GEViewEvent::Zoomed);
}

void CGEView::ZoomIn() { SetZoom(m_zoom * kZoomStep); }
void CGEView::ZoomOut() { SetZoom(m_zoom / kZoomStep); }

void CGEView::ZoomToFit()
{
    const QSize area = m_view->viewport()->size();
    // The drawn items with a margin, not lifelines running on far below the last message.
    QRectF rect = m_builder->FitRect();
    if (!rect.isEmpty()) rect.adjust(-kSceneMargin, -kSceneMargin, kSceneMargin, kSceneMargin);
    else rect = m_scene->sceneRect();
    // Without a visible, laid out viewport the size means nothing; the request is kept and
    // FitWhenLaidOut repeats it after a show or resize.
    if (!m_view->isVisible() || area.width() < 2 || area.height() < 2 || rect.isEmpty()) {
        m_zoomToFitPending = true;
        return;
    }
    m_zoomToFitPending = false;
    // Dividing by the base scale turns pixels per unit into a zoom. A viewport of 800 x 600 and a
    // rectangle of 40000 x 20000 give min(0.02, 0.03) = 0.02, so a zoom of about 0.53.
    const double fit = std::min(area.width() / rect.width(), area.height() / rect.height()) / kBaseScale;
    SetZoom(fit);
    // Starting from the top left makes the result independent of the earlier scroll position;
    // ensureVisible then scrolls only as far as needed.
    m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->minimum());
    m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->minimum());
    m_view->ensureVisible(rect, 0, 0);
}

void CGEView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    FitWhenLaidOut();
}

void CGEView::showEvent(QShowEvent* event)
{
    CView::showEvent(event);
    FitWhenLaidOut();
}

void CGEView::FitWhenLaidOut()
{
    if (!m_zoomToFitPending) return;
    // After the layout has given the viewport its size.
    QTimer::singleShot(0, m_view, [this] {
        if (m_zoomToFitPending) ZoomToFit();
    });
}

void CGEView::OnInitialUpdate() { CView::OnInitialUpdate(); }

void CGEView::OnUpdate(CView* sender, intptr_t hint, CObject* hintObject)
{
    CView::OnUpdate(sender, hint, hintObject);
    // An undo may have changed the chart's items, so a repaint of the old scene is not enough.
    if (hint == GE_HINT_UNDO) RebuildScene();
    m_view->viewport()->update();
    CFrameWnd* frame = GetParentFrame();
    const auto* diagram = dynamic_cast<const INObject*>(GetCoreDiagram());
    if (frame && diagram) frame->SetWindowText(diagram->getName());
}

QImage CGEView::RenderPicture(double zoom) const
{
    const QRectF source = m_scene->sceneRect();
    const double scale = kBaseScale * zoom;
    // Rounded to whole pixels and at least 1 x 1, which a QImage needs to be paintable. A scene
    // 25400 units wide becomes 960 pixels at zoom 1.
    const QSize size(std::max(1, int(source.width() * scale + 0.5)), std::max(1, int(source.height() * scale + 0.5)));
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    m_scene->render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), source, Qt::KeepAspectRatio);
    // Controls are painted in a second pass over the scene, with the same mapping that render
    // used, so both line up.
    m_controlHosts->PaintAll(painter, sceneToTarget(source, QRectF(QPointF(0, 0), QSizeF(size))));
    return image;
}

void CGEView::Print(QPagedPaintDevice& printer) const
{
    QPainter painter;
    // A device that cannot be painted on leaves nothing to do.
    if (!painter.begin(&printer)) return;
    // Only the size of the paint area is used; the target starts at (0, 0). The whole scene is
    // scaled onto one page.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.logicalDpiY());
    m_scene->render(&painter, QRectF(QPointF(0, 0), page.size()), m_scene->sceneRect(), Qt::KeepAspectRatio);
    m_controlHosts->PaintAll(painter, sceneToTarget(m_scene->sceneRect(), QRectF(QPointF(0, 0), page.size())));
}

void CGEView::SetPrintRunner(std::function<bool(QPrinter&, bool, CGEView&)> runner) { printRunner() = std::move(runner); }

void CGEView::RunPrint(bool preview)
{
    // Both functions are locals passed by address, so they are valid only until RunPrint returns.
    const std::function<void(QPagedPaintDevice&)> paint = [this](QPagedPaintDevice& printer) { Print(printer); };
    std::function<bool(QPrinter&)> setUp;
    // Without a runner setUp stays an empty function, though its address is still passed.
    if (printRunner()) setUp = [this, preview](QPrinter& printer) { return printRunner()(printer, preview, *this); };
    QlPrintRequest request;
    request.parent = this;
    request.highResolution = true;
    request.preview = preview;
    request.setUp = &setUp;
    request.paint = &paint;
    FxPrinting::Run(request);
}

void CGEView::OnFilePrint() { RunPrint(false); }

void CGEView::OnFilePrintPreview()
{
    // Set just for the duration of the run, so IsInPrintPreview answers true to code called from
    // within it.
    m_inPrintPreview = true;
    RunPrint(true);
    m_inPrintPreview = false;
}

int CGEView::AddListener(std::function<void(CGEView&, GEViewEvent)> listener)
{
    // Tickets count up from 1 and are not reused after a removal, so an old ticket cannot remove a
    // newer listener.
    m_listeners.emplace_back(m_nextTicket, std::move(listener));
    return m_nextTicket++;
}

void CGEView::RemoveListener(int ticket)
{
    std::erase_if(m_listeners, [ticket](const auto& entry) { return entry.first == ticket; });
}

void CGEView::Notify(GEViewEvent event)
{
    const auto listeners = m_listeners;   // a listener may remove itself
    // The ticket is looked up in the live list before each call, so a listener removed by an
    // earlier one is not called any more. One added meanwhile hears only the next event.
    for (const auto& [ticket, listener] : listeners)
        if (std::any_of(m_listeners.begin(), m_listeners.end(), [t = ticket](const auto& e) { return e.first == t; }))
            listener(*this, event);
}
