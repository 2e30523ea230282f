#pragma once
// The control hosts of one diagram view: one per panel control item of the chart, made when the
// scene is built, kept while their item stays, laid over their items on scrolling and zooming.
#include <memory>
#include <unordered_map>
#include <vector>

class CGEControlHost;
class CGEView;
class CGIChart;
class CGIControl;
class QPainter;
class QTransform;

class CGEControlHosts {
public:
    explicit CGEControlHosts(CGEView& view);
    ~CGEControlHosts();

    // Hosts for the chart's control items: new items get one, hosts of items gone are destroyed.
    void Sync(CGIChart* chart);
    void PlaceAll();
    void Clear();
    // Draws every control at zoom 1 over its item, sceneToTarget mapping scene to painter coordinates.
    void PaintAll(QPainter& painter, const QTransform& sceneToTarget) const;

    CGEControlHost* Find(const CGIControl* item) const;
    std::size_t Count() const { return m_hosts.size(); }

private:
    CGEView& m_view;
    std::vector<std::unique_ptr<CGEControlHost>> m_hosts; // in chart order
    std::unordered_map<const CGIControl*, CGEControlHost*> m_byItem;
};
