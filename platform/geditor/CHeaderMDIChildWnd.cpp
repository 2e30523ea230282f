/*
 * Builds a child frame whose client widget holds the view and leaves the header's placement to its
 * controller. OnCreateClient makes the view and, for a CGEView, the controller; PlaceView wraps
 * the view in a CHeaderClient. Each resize of that client calls back into RecalcLayout, which
 * sizes the view and then lets the controller lay out the header.
 */
#include "platform/geditor/CHeaderMDIChildWnd.h"

#include <QResizeEvent>
#include <QWidget>
#include <functional>

#include "platform/geditor/CGEHeaderController.h"
#include "platform/geditor/CGEView.h"

namespace {
// The frame's client area: the header strip above the view, laid out by the frame.
class CHeaderClient : public QWidget {
public:
    explicit CHeaderClient(std::function<void()> relayout) : m_relayout(std::move(relayout)) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        m_relayout();
    }

private:
    std::function<void()> m_relayout;
};
} // namespace

CHeaderMDIChildWnd::CHeaderMDIChildWnd() = default;

CHeaderMDIChildWnd::~CHeaderMDIChildWnd() = default;

void CHeaderMDIChildWnd::PlaceView(CView* view)
{
    // Only the first view is wrapped; once a widget is set, later calls change nothing.
    if (widget()) return;
    m_client = new CHeaderClient([this] { RecalcLayout(); });
    view->setParent(m_client);
    setWidget(m_client);
}

bool CHeaderMDIChildWnd::OnCreateClient(CCreateContext* context)
{
    if (!context || !context->m_pNewViewClass) return false;
    CView* view = CreateView(context);
    if (!view) return false;
    if (auto* editorView = dynamic_cast<CGEView*>(view)) {
        // The frame owns the controller and the view gets only a raw pointer. A view of another
        // class still succeeds, without a header.
        m_header = std::make_unique<CGEHeaderController>(this, editorView);
        editorView->SetHeaderController(m_header.get());
        SetView(editorView);
    }
    return true;
}

void CHeaderMDIChildWnd::RecalcLayout()
{
    QWidget* header = m_header ? m_header->GetHeaderWindow() : nullptr;
    // Painting is held back until view and header are both in place, which avoids drawing
    // half-finished layouts.
    if (header) header->setUpdatesEnabled(false);
    if (m_client)
        if (CView* view = GetActiveView() ? GetActiveView() : (GetViews().empty() ? nullptr : GetViews().front()))
            view->setGeometry(m_client->rect());
    if (m_header) {
        m_header->RecalcLayout();
        // Fetched again, so a header window that first appears during the layout is painted too.
        header = m_header->GetHeaderWindow();
    }
    if (header) {
        header->setUpdatesEnabled(true);
        header->update();
    }
}
