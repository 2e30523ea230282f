/*
 * Keeps the zoom and scroll positions of a group of views in step. Each added view gets a
 * listener, and its zoom and scroll events go to Follow, which copies the new state to the other
 * views. The flag m_following is up during copying, so events caused by the copying are not passed
 * on again. A view and its listener ticket share one index in m_views and m_tickets.
 */
#include "platform/geditor/CGEViewPortSynchronizer.h"

#include <QGraphicsView>
#include <QScrollBar>
#include <algorithm>

#include "platform/geditor/CGEView.h"

CGEViewPortSynchronizer::CGEViewPortSynchronizer() = default;

// The listeners capture this, so they must be taken off the views before the object goes.
CGEViewPortSynchronizer::~CGEViewPortSynchronizer() { RemoveAll(); }

void CGEViewPortSynchronizer::AddView(CGEView* view)
{
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
    // Read before the push_back; afterwards the first view would find itself as leader.
    CGEView* leader = m_views.empty() ? nullptr : m_views.front();
    m_views.push_back(view);
    m_tickets.push_back(view->AddListener([this](CGEView& source, GEViewEvent event) {
        switch (event) {
        case GEViewEvent::Zoomed: Follow(source, 0); break;
        case GEViewEvent::HScrolled: Follow(source, 1); break;
        case GEViewEvent::VScrolled: Follow(source, 2); break;
        case GEViewEvent::Destroyed:
            // Dropped either way; with SyncDestroy the others stay open and coupled.
            RemoveView(&source);
            break;
        }
    }));
    if (leader) {
        // Without the flag, adjusting the newcomer would send its events back to the group.
        m_following = true;
        if (m_zoom) view->SetZoom(leader->GetZoom());
        if (m_hScroll) view->GetGraphicsView()->horizontalScrollBar()->setValue(leader->GetGraphicsView()->horizontalScrollBar()->value());
        if (m_vScroll) view->GetGraphicsView()->verticalScrollBar()->setValue(leader->GetGraphicsView()->verticalScrollBar()->value());
        m_following = false;
    }
}

void CGEViewPortSynchronizer::RemoveView(CGEView* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) return;
    // Taken before the erase, which invalidates the iterator; the ticket is still needed at this
    // index.
    const std::size_t index = std::size_t(it - m_views.begin());
    view->RemoveListener(m_tickets[index]);
    m_views.erase(it);
    m_tickets.erase(m_tickets.begin() + std::ptrdiff_t(index));
}

void CGEViewPortSynchronizer::RemoveAll()
{
    while (!m_views.empty()) RemoveView(m_views.back());
}

void CGEViewPortSynchronizer::Follow(CGEView& source, int what)
{
    if (m_following) return;
    // The codes in what are 0 for zoom, 1 for horizontal and 2 for vertical scrolling.
    if ((what == 0 && !m_zoom) || (what == 1 && !m_hScroll) || (what == 2 && !m_vScroll)) return;
    m_following = true;
    QGraphicsView* from = source.GetGraphicsView();
    for (CGEView* view : m_views) {
        if (view == &source) continue;
        QGraphicsView* to = view->GetGraphicsView();
        if (what == 0) {
            // Zoom goes first because a scroll bar clamps setValue to its current range. Both
            // positions are copied here even when scroll coupling is off.
            view->SetZoom(source.GetZoom());
            // The same chart position after the zoom.
            to->horizontalScrollBar()->setValue(from->horizontalScrollBar()->value());
            to->verticalScrollBar()->setValue(from->verticalScrollBar()->value());
        } else if (what == 1) {
            to->horizontalScrollBar()->setValue(from->horizontalScrollBar()->value());
        } else {
            to->verticalScrollBar()->setValue(from->verticalScrollBar()->value());
        }
    }
    m_following = false;
}
