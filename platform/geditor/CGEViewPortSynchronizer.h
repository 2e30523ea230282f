#pragma once
// Couples the views added to it: zoom, horizontal and vertical scrolling. A view being destroyed
// is dropped (with SyncDestroy) and closes no other.
#include <vector>

class CGEView;

class CGEViewPortSynchronizer {
public:
    CGEViewPortSynchronizer();
    ~CGEViewPortSynchronizer();
    CGEViewPortSynchronizer(const CGEViewPortSynchronizer&) = delete;
    CGEViewPortSynchronizer& operator=(const CGEViewPortSynchronizer&) = delete;

    void SyncZoom(bool on) { m_zoom = on; }
    void SyncHScroll(bool on) { m_hScroll = on; }
    void SyncVScroll(bool on) { m_vScroll = on; }
    void SyncDestroy(bool on) { m_destroy = on; }
    // Adds a view once; it takes the zoom and scroll position of the first view already there.
    void AddView(CGEView* view);
    void RemoveView(CGEView* view);
    void RemoveAll();
    const std::vector<CGEView*>& GetViews() const { return m_views; }

private:
    void Follow(CGEView& source, int what);

    std::vector<CGEView*> m_views;
    std::vector<int> m_tickets;
    bool m_zoom = false;
    bool m_hScroll = false;
    bool m_vScroll = false;
    bool m_destroy = false;   // a view being destroyed is dropped whatever it says; no other closes
    bool m_following = false;
};
