/*
 * Holds the chart and keys handed to the next view, and tracks which views are registered under
 * which key and name. RegisterView writes to a local list and to the main frame's registry;
 * LookupView reads only the latter. The local list keeps duplicates of a (key, name), which lets
 * DeregisterView hand the entry back to an older view.
 */
#include "platform/geditor/GEViewLibrary.h"

#include "platform/geditor/CGEView.h"
#include "platform/gui/CVWMainFrmInterface.h"
#include "platform/gui/IGEMainFrameInterface.h"

#include <QPointer>

#include <vector>

namespace {
// Every registration made here, oldest first: a view going away gives its (key, name) back to the
// latest other view registered under it, so a hidden view made for a picture does not leave the
// open view unfindable.
struct Registration {
    const void* key;
    std::string name;
    CObject* view;
};
std::vector<Registration>& registrations()
{
    // A function-local static is built on first use, so callers running during static
    // initialization also find it ready.
    static std::vector<Registration> list;
    return list;
}

struct HandOver {
    CGIChart* chart = nullptr;
    const void* key = nullptr;
    std::string secondaryKey;
};
HandOver& handOver()
{
    static HandOver state;
    return state;
}
} // namespace

void setTheChart(CGIChart* chart) { handOver().chart = chart; }
CGIChart* getTheChart() { return handOver().chart; }
void setTheViewKey(const void* key) { handOver().key = key; }
const void* getTheViewKey() { return handOver().key; }
void setTheSecViewKey(std::string key) { handOver().secondaryKey = std::move(key); }
// The reference is to the shared string, so a later setTheSecViewKey changes what the caller sees.
const std::string& getTheSecViewKey() { return handOver().secondaryKey; }

namespace {
void addToFrame(const void* key, const std::string& name, CObject* view)
{
    // The main frame interface takes precedence; the helper serves only when there is none. With
    // neither, the view stays in the local list alone.
    if (IGEMainFrameInterface* frame = IGEMainFrameInterface::m_instance)
        frame->AddViewName(key, name, view);
    else if (CVWMainFrmInterface* helper = CVWMainFrmInterface::getHelper())
        helper->AddViewNameToMap(key, name, view);
}
} // namespace

void RegisterView(const void* key, const std::string& name, CObject* view)
{
    if (!key || !view) return;
    registrations().push_back({key, name, view});
    addToFrame(key, name, view);
}

CObject* LookupView(const void* key, const std::string& name)
{
    CVWMainFrmInterface* helper = CVWMainFrmInterface::getHelper();
    return helper && key ? helper->LookupViewName(key, name) : nullptr;
}

void DeregisterView(CObject* view)
{
    if (!view) return;
    std::vector<Registration>& list = registrations();
    // The entries are copied before the erase, because their keys and names are needed below to
    // find successors.
    std::vector<Registration> gone;
    for (const Registration& r : list)
        if (r.view == view) gone.push_back(r);
    std::erase_if(list, [view](const Registration& r) { return r.view == view; });
    CVWMainFrmInterface* helper = CVWMainFrmInterface::getHelper();
    if (!helper) return;
    helper->RemoveViewFromMap(view);
    for (const Registration& r : gone) {
        // Example: A, then B, registered under (k, "x"). When B goes and the lookup finds nothing,
        // the backward search reaches A and registers it again. If the lookup still finds a view,
        // the entry is left alone.
        if (helper->LookupViewName(r.key, r.name)) continue;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (it->key == r.key && it->name == r.name) {
                addToFrame(it->key, it->name, it->view);
                break;
            }
    }
}

void CloseViewsOfChart(CGIChart* chart)
{
    CVWMainFrmInterface* helper = CVWMainFrmInterface::getHelper();
    if (!chart || !helper) return;
    // Collected before CloseChartViews, and as QPointers, which turn null if closing deletes a
    // view.
    std::vector<QPointer<CGEView>> views;
    for (CObject* object : helper->GetViewListForKey(chart))
        if (auto* view = dynamic_cast<CGEView*>(object)) views.emplace_back(view);
    helper->CloseChartViews(chart);
    // Out of the registry and off the chart before their frames take them away.
    for (const QPointer<CGEView>& view : views)
        if (view) {
            DeregisterView(view.data());
            view->SetGIChart(nullptr);
        }
}
