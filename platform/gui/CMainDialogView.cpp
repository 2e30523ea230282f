/*
 * Fills a two-column table with one element's features and manages the single shared instance of
 * that view, the hot view. ShowHotFeatures makes the frame and view on the first show, fills the
 * view from the current selection and brings the frame up; hiding keeps both for the next show.
 * The shared state sits in one static record that the static methods read. The features template
 * must be published and the main window exist before a show can make anything.
 */
#include "platform/gui/CMainDialogView.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/fx/CFrameWnd.h"
#include "platform/fx/CWinApp.h"
#include "platform/fx/IEnvironmentInterface.h"
#include "platform/gui/CFeaturesViewDockableFrame.h"
#include "platform/gui/CVWMainFrmInterface.h"
#include "platform/gui/IMultiDocTemplateExt.h"
#include "platform/repository/INObject.h"

namespace {

constexpr const char* kTitle = "Features";

// Qt owns the widgets through the main window; the QPointers turn null when they are destroyed, so
// a later show makes a new pair.
struct HotView {
    QPointer<CFeaturesViewDockableFrame> frame;
    QPointer<CMainDialogView> view;
    bool shownWithoutTemplate = false;
    std::vector<int> calls;
};
HotView& hot()
{
    static HotView state;
    return state;
}

QString text(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

IDObject* selectedElement()
{
    IEnvironmentInterface* env = IEnvironmentInterface::Instance();
    ISelectionInterface* selection = env ? env->GetSelectionInterface() : nullptr;
    return selection ? selection->GetSelectedElement() : nullptr;
}

// The hot view in its frame, docked at the right of the main window; null without a template
// or a main window.
CFeaturesViewDockableFrame* makeHotFrame()
{
    IMultiDocTemplateExt* features = CMainDialogView::m_spFeaturesTemplate;
    CFrameWnd* mainWnd = AfxGetMainWnd();
    auto* main = mainWnd ? dynamic_cast<QMainWindow*>(mainWnd->GetWidget()) : nullptr;
    if (!features || !main) return nullptr;
    auto* frame = FxCreateAs<CFeaturesViewDockableFrame>(features->GetDockableFrameClass());
    if (!frame) return nullptr;
    auto* view = FxCreateAs<CMainDialogView>(features->GetViewClass());
    if (!view) {
        // The frame has no parent yet, so nothing else would delete it.
        delete frame;
        return nullptr;
    }
    frame->setParent(main);
    frame->setWindowTitle(kTitle);
    // The frame takes ownership of the view here; deleting the frame deletes the view.
    frame->setWidget(view);
    frame->SetTemplate(features);
    main->addDockWidget(Qt::RightDockWidgetArea, frame);
    hot().frame = frame;
    hot().view = view;
    return frame;
}

} // namespace

CMainDialogView::CMainDialogView(QWidget* parent) : CView(parent), m_table(new QTreeWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    m_table->setColumnCount(2);
    m_table->setHeaderLabels({"Feature", "Value"});
    m_table->setRootIsDecorated(false);
    m_table->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

void CMainDialogView::ShowElement(const IDObject* element)
{
    // A borrowed pointer: the element must stay alive while GetElement is used.
    m_element = element;
    m_table->clear();
    if (!element) return;
    // The new row belongs to the table through its constructor, and clear() deletes it.
    auto row = [this](const QString& feature, const QString& value) { new QTreeWidgetItem(m_table, {feature, value}); };
    auto* named = dynamic_cast<const INObject*>(element);
    row("Name", named ? text(named->getName()) : QString());
    row("Kind", text(element->getUsrClassName()));
    // Without an owner the cast gives null and the row stays empty.
    auto* owner = dynamic_cast<const INObject*>(element->getOwner());
    row("Owner", owner ? text(owner->getName()) : QString());
    for (const SAttr& attribute : element->attributes()) {
        const std::string& name = attrKeyName(attribute.key);
        // Already shown as the first row.
        if (name == "name") continue;
        row(text(name), text(attribute.value));
    }
}

void CMainDialogView::ShowHotFeatures(int show)
{
    HotView& state = hot();
    // Recorded before the early returns, so requests that show nothing are counted too.
    state.calls.push_back(show);
    CFeaturesViewDockableFrame* frame = state.frame;
    if (show && !frame) frame = makeHotFrame();
    if (!frame) {
        // Nothing to show it in: only the request is kept.
        state.shownWithoutTemplate = show != 0;
        return;
    }
    if (!show) {
        frame->hide();
        return;
    }
    // Refilled on each show, since the selection may have changed while the frame was hidden.
    if (state.view) state.view->ShowElement(selectedElement());
    frame->show();
    frame->raise();
    if (CVWMainFrmInterface* helper = CVWMainFrmInterface::getHelper()) helper->SetFeaturesBar(frame);
}

bool CMainDialogView::IsHotFeaturesVisible()
{
    // Without a frame, answers the last request; with one, Qt's state, which is false while the
    // main window is hidden.
    return hot().frame ? hot().frame->isVisible() : hot().shownWithoutTemplate;
}

CMainDialogView* CMainDialogView::GetHotFeaturesView() { return hot().view; }
CFeaturesViewDockableFrame* CMainDialogView::GetHotFeaturesFrame() { return hot().frame; }
void* CMainDialogView::OpenUnpinnedFeaturesDialog() { return nullptr; }
void CMainDialogView::CloseAllUnPinnedFeaturesDialog() {}
const std::vector<int>& CMainDialogView::Calls() { return hot().calls; }

void CMainDialogView::ResetForTests()
{
    // Deleting null is harmless, and the frame's destructor leaves its template.
    delete hot().frame.data();
    hot() = {};
}
