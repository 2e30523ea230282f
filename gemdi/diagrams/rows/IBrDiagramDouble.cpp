/*
 * Puts the view commands of a matched diagram at the top of its menu, above the entries of the
 * parent classes.
 */
#include "gemdi/diagrams/rows/IBrDiagramDouble.h"

#include "gemdi/browser/rows/ZVBrowserCommands.h"
#include "platform/fx/CMenu.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/res/ZVStringTable.h"

void IBrDiagramDouble::buildContextMenu(CMenu& menu)
{
    // diagramNode() is a cast of m_node, so a result that is not null also proves m_node is set
    // for the calls below.
    if (diagramNode() && !m_node->isInStubUnit()) {
        const auto item = [&menu](unsigned text, unsigned command) {
            menu.AppendItem(command, std::string(ZVStringTable::get(text)));
        };
        item(28021, ID_ZV_VIEW_ALL_DIAGRAMS);
        item(28022, ID_ZV_VIEW_LEFT_DIAGRAM);
        item(28023, ID_ZV_VIEW_RIGHT_DIAGRAM);
        if (m_node->getBase().isValid()) item(28024, ID_ZV_VIEW_BASE_DIAGRAM);
        menu.AppendSeparator();
    }
    IBrDiagramAbsDouble::buildContextMenu(menu);
}
