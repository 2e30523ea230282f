// The property sheet of a view's panel control items.
#include "platform/geditor/CGEView.h"

#include "platform/geditor/CGEControlHost.h"
#include "platform/geditor/CGEControlHosts.h"
#include "platform/geditor/CGEPropertySheet.h"
#include "platform/geditor/IGEAXCtrlInterface.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"

// Gives the selected item only when a property sheet could work on it: the chart is in edit mode
// and the item's host already has a control. A selected item of another kind fails the cast and
// yields null.
CGIControl* CGEView::GetEditableControlSelection() const
{
    const CGIChart* chart = GetGIChart();
    if (!chart || !chart->IsInEditMode()) return nullptr;
    auto* item = dynamic_cast<CGIControl*>(SingleSelectedItem());
    CGEControlHost* host = item ? GetControlHosts().Find(item) : nullptr;
    return host && host->GetControl() ? item : nullptr;
}

// Repeats the edit-mode and host checks because item may come from any caller. True means the
// sheet was shown, whatever the user did in it, as the result of DoModal is not read.
bool CGEView::OpenControlProperties(CGIControl* item)
{
    const CGIChart* chart = GetGIChart();
    IGEAXCtrlInterface* hosting = IGEAXCtrlInterface::GetInstance();
    if (!item || !chart || !chart->IsInEditMode() || !hosting) return false;
    CGEControlHost* host = GetControlHosts().Find(item);
    if (!host || !host->GetControl()) return false;
    std::vector<QWidget*> pages;
    hosting->GetPropertyPages(pages, host);
    if (pages.empty()) return false;
    CGEPropertySheet sheet(QString::fromStdString(item->getName()), pages, this);
    sheet.DoModal();
    return true;
}
