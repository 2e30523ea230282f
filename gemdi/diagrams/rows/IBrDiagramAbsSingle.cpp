/*
 * Offers and opens the view of a one-sided diagram. The menu puts the entry above those of the
 * base class, and openDiagramView later carries the command out on the node's element.
 */
#include "gemdi/diagrams/rows/IBrDiagramAbsSingle.h"

#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "platform/fx/CMenu.h"
#include "gemdi/diagrams/rows/ZVDiagramRowViews.h"
#include "gemdi/engine/manager/CZVUndoGuard.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

void IBrDiagramAbsSingle::buildContextMenu(CMenu& menu)
{
    const IUnit* unit = m_node ? qlCast<IUnit>(m_node->getObject()) : nullptr;
    // Only a unit flagged as not loaded loses the entry; an element that is no unit gives a null
    // cast and keeps it.
    if (!unit || !unit->hasFlag(UnitFlags::NotLoaded)) {
        menu.AppendItem(ID_ZV_VIEW_DIAGRAM, std::string(ZVStringTable::get(49783)));
        menu.AppendSeparator();
    }
    IBrSingle::buildContextMenu(menu);
}

void IBrDiagramAbsSingle::openDiagramView()
{
    if (!m_node) return;
    CZVUndoGuard undo;
    ZVDiagramRowViews::open(m_node->getObject(), 1, true);
}
