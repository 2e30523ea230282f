/*
 * Keeps the set of control hosts in step with the chart's control items and the view's position.
 * Sync sets the old hosts aside, walks the chart's elements in order, and takes back a host whose
 * item is still there or makes a new one. View events then lay the hosts out again, until the
 * view's destruction clears them.
 */
#include "platform/geditor/CGEControlHosts.h"

#include <unordered_set>

#include <QPainter>
#include <QTransform>

#include "platform/geditor/CGEControlHost.h"
#include "platform/geditor/CGEView.h"
#include "platform/geditor/IGEAXCtrlInterface.h"
#include "platform/graphics/CGIItems.h"

CGEControlHosts::CGEControlHosts(CGEView& view) : m_view(view)
{
    view.AddListener([this](CGEView&, GEViewEvent event) {
        if (event == GEViewEvent::Destroyed) Clear();
        else PlaceAll();
    });
}

CGEControlHosts::~CGEControlHosts() = default;

void CGEControlHosts::Sync(CGIChart* chart)
{
    std::unordered_map<const CGIControl*, std::unique_ptr<CGEControlHost>> old;
    // Keyed by item, so that a control whose item stays keeps its widget and state through a
    // rebuild.
    for (auto& host : m_hosts) old.emplace(host->GetGraphicItem(), std::move(host));
    m_hosts.clear();
    m_byItem.clear();
    // Without a chart or a hosting interface the lists stay empty, and the old hosts are destroyed
    // below.
    if (chart && IGEAXCtrlInterface::GetInstance()) {
        for (CGIObject* object : chart->GetElementList()) {
            auto* item = dynamic_cast<CGIControl*>(object);
            // An item listed twice still gets one host.
            if (!item || m_byItem.count(item)) continue;
            auto kept = old.find(item);
            std::unique_ptr<CGEControlHost> host =
                kept != old.end() ? std::move(kept->second) : std::make_unique<CGEControlHost>(m_view, *item);
            m_byItem.emplace(item, host.get());
            m_hosts.push_back(std::move(host));
        }
    }
    old.clear(); // hosts of items gone
    PlaceAll();
}

void CGEControlHosts::PlaceAll()
{
    for (auto& host : m_hosts) host->Place();
}

void CGEControlHosts::Clear()
{
    // The map holds plain pointers to hosts owned by m_hosts, so both are emptied together.
    m_byItem.clear();
    m_hosts.clear();
}

void CGEControlHosts::PaintAll(QPainter& painter, const QTransform& sceneToTarget) const
{
    for (const auto& host : m_hosts) host->PaintInto(painter, sceneToTarget.mapRect(host->SceneRect()));
}

CGEControlHost* CGEControlHosts::Find(const CGIControl* item) const
{
    auto it = m_byItem.find(item);
    return it == m_byItem.end() ? nullptr : it->second;
}
