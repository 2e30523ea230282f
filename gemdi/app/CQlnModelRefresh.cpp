/*
 * Holds one slot of pending work, with separate flags for elements and for views. A graphics
 * request first lets the affected charts refresh at once through a hook, then fills the slot like
 * a plain request. The flush empties it, sending graphic-editor views a command and finding the
 * elements again by handle, since raw pointers could go stale during the wait.
 */
#include "gemdi/app/CQlnModelRefresh.h"

#include <algorithm>

#include <QGuiApplication>

#include "platform/fx/CDocument.h"
#include "platform/fx/CView.h"
#include "platform/graphics/CGIChart.h"
#include "platform/repository/IAbsEnvironmentInterface.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/Undoer.h"

namespace {
constexpr unsigned kRefreshCommand = 36792;

CQlnModelRefresh::Hooks& hooks()
{
    static CQlnModelRefresh::Hooks h;
    return h;
}
} // namespace

CQlnModelRefresh& CQlnModelRefresh::Instance()
{
    static CQlnModelRefresh instance;
    return instance;
}

void CQlnModelRefresh::SetHooks(const Hooks& h) { hooks() = h; }
const CQlnModelRefresh::Hooks& CQlnModelRefresh::GetHooks() { return hooks(); }

void CQlnModelRefresh::Reset()
{
    m_pending = m_viewsPending = m_hasHandles = false;
    m_kind = m_value = 0;
    m_objects.clear();
    m_handles.clear();
}

void CQlnModelRefresh::request(std::uintptr_t kind, std::uintptr_t value, const std::vector<IDObject*>* objects,
                               bool alsoViews)
{
    // If kind 1 is requested and then kind 2 with views before a flush, the slot keeps kind 1 and
    // its elements but the views flag is set.
    if (!m_pending) {
        m_handles.clear();
        m_kind = kind;
        m_value = value;
        m_objects = objects ? *objects : std::vector<IDObject*>();
        m_hasHandles = objects != nullptr;
        if (objects)
            for (IDObject* object : *objects)
                if (object) m_handles.push_back(object->getHandle());
        m_pending = true;
    }
    if (alsoViews) m_viewsPending = true;
}

void CQlnModelRefresh::requestGraphicsRefresh(std::uintptr_t kind, std::uintptr_t value,
                                              const std::vector<IDObject*>* objects, bool alsoViews)
{
    if (objects) {
        std::vector<CGIChart*> charts;
        for (IDObject* object : *objects) {
            auto* item = dynamic_cast<CGIObject*>(object);
            if (!item) continue;
            CGIChart* chart = dynamic_cast<CGIChart*>(item);
            if (!chart) chart = item->GetChart();
            // Two items on one chart and a third on another give two hook calls, each with the
            // full object list.
            if (chart && std::find(charts.begin(), charts.end(), chart) == charts.end()) charts.push_back(chart);
        }
        if (hooks().refreshChart)
            for (CGIChart* chart : charts) hooks().refreshChart(*chart, *objects);
    }
    request(kind, value, objects, alsoViews);
}

void CQlnModelRefresh::flush(CDocument* document)
{
    // Leaves before any flag is cleared, so the work waits for a later flush.
    if (QGuiApplication::mouseButtons() & Qt::LeftButton) return;
    if (document && m_viewsPending) {
        // Cleared before the commands go out, so a views request raised while a view handles its
        // command stays pending for the next flush.
        m_viewsPending = false;
        if (hooks().isGraphicEditorView) {
            const std::vector<CView*> views = document->GetViews();
            for (CView* view : views)
                if (view && hooks().isGraphicEditorView(*view)) view->SendMessage(WM_COMMAND, kRefreshCommand);
        }
    }
    if (document && m_pending) {
        m_pending = false;
        if (m_hasHandles) {
            m_objects.clear();
            // Handles that no longer find an element drop out: three handles with one lost leave
            // two objects.
            for (const IHandle& handle : m_handles)
                if (IDObject* element = handle.doGetObject()) m_objects.push_back(element);
        }
        // The editor interface of this program's main frame does nothing with the refresh.
    }
    // Needs neither a document nor a pending refresh. The inner braces end the transaction object
    // before the pending mark is cleared.
    if (Undoer* undo = Undoer::instance(); undo && undo->hasPendingTransaction()) {
        { UnUndoableTransaction transaction; }
        undo->setPendingTransaction(false);
    }
}
