/*
 * Ties panel metaclasses to their names: each enum value is itself a string-table id, so a name is
 * found by fetching the table's texts and comparing them.
 */
#include "gemdi/panels/PanelControlMetaclass.h"

#include "gemdi/res/ZVStringTable.h"
#include "platform/geditor/IGEAXHost.h"
#include "platform/graphics/CGIItems.h"

std::string PanelMetaclassName(EPanelMetaclass metaclass)
{
    return std::string(ZVStringTable::get(static_cast<unsigned>(metaclass)));
}

EPanelMetaclass FindPanelMetaclass(const std::string& name)
{
    // TextBox is not in this list, so its name gives None although PanelMetaclassName can produce
    // it.
    static constexpr EPanelMetaclass kOrder[] = {
        EPanelMetaclass::Knob,          EPanelMetaclass::Gauge,          EPanelMetaclass::Meter,
        EPanelMetaclass::Led,           EPanelMetaclass::OnOffSwitch,    EPanelMetaclass::MatrixDisplay,
        EPanelMetaclass::DigitalDisplay, EPanelMetaclass::LevelIndicator, EPanelMetaclass::Slider,
    };
    // Without this, an empty table text would match an empty name.
    if (name.empty()) return EPanelMetaclass::None;
    for (EPanelMetaclass m : kOrder)
        if (PanelMetaclassName(m) == name) return m;
    return EPanelMetaclass::None;
}

std::string PanelMetaclassOf(IGEAXHost* host)
{
    CGIControl* item = host ? host->GetGraphicItem() : nullptr;
    return item ? item->GetMetaClassName() : std::string();
}
