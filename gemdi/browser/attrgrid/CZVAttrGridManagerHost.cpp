/*
 * Answers the attribute grid's questions from the global comparison manager and passes its log,
 * view and status requests on to callbacks. The manager is looked up on each call and not kept, so
 * a change of manager shows at the next question. Without a manager the answers fall back to plain
 * defaults, and a callback left unset makes its request do nothing.
 */
#include "gemdi/browser/attrgrid/CZVAttrGridManagerHost.h"

#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/tree/IZVTreeNode.h"

namespace {
// Null both when there is no global manager and when the current one is not a GUI manager;
// getCaption then uses its fixed words.
CZeltaVineGUIManager* guiManager()
{
    return dynamic_cast<CZeltaVineGUIManager*>(CZeltaVineManager::getGlobal());
}
} // namespace

bool CZVAttrGridManagerHost::isBaseAware() const
{
    const CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    return manager && manager->isBaseAware();
}

std::string CZVAttrGridManagerHost::getCaption(Side side) const
{
    if (const CZeltaVineGUIManager* manager = guiManager()) {
        const std::string& caption = side == Left    ? manager->getLeftCaption()
                                     : side == Right ? manager->getRightCaption()
                                                     : manager->getBaseCaption();
        if (!caption.empty()) return caption;
    }
    return side == Left ? "Left" : side == Right ? "Right" : "Base";
}

bool CZVAttrGridManagerHost::isAttributeSelected(std::string_view name) const
{
    const CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // Without a manager no selection exists, so every attribute counts as selected and
    // CZVCtrl::isListed hides none on this ground.
    return !manager || manager->isAttributeSelected(name);
}

bool CZVAttrGridManagerHost::isOwnerDiagramMergedGraphically(IZVTreeNode* node) const
{
    return graphicallyMerged && graphicallyMerged(node);
}

bool CZVAttrGridManagerHost::getElementFileName(IZVTreeNode* node, Side side, std::string& out) const
{
    const IDObject* element = side == Left    ? node->getLeftElement()
                              : side == Right ? node->getRightElement()
                                              : node->getBase().getObject();
    const CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // On false, out stays untouched. CZVCtrl::HeaderToolTip takes false as the sign to try the
    // parent node.
    if (!element || !manager) return false;
    manager->getElementFileName(out, element);
    return true;
}

void CZVAttrGridManagerHost::logItemTakenFrom(std::string_view name, bool left)
{
    if (onItemTakenFrom) onItemTakenFrom(name, left);
}

void CZVAttrGridManagerHost::logItemMerge(std::string_view name)
{
    if (onItemMerge) onItemMerge(name);
}

void CZVAttrGridManagerHost::logAllItemsTakenFrom(bool left)
{
    if (onAllItemsTakenFrom) onAllItemsTakenFrom(left);
}

void CZVAttrGridManagerHost::updateAllViews()
{
    if (onUpdateAllViews) onUpdateAllViews();
}

void CZVAttrGridManagerHost::setStatusText(const std::string& text)
{
    if (onStatusText) onStatusText(text);
}

CZVTextMergeTool* CZVAttrGridManagerHost::getTextMergeTool()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // The caller does not own the tool; on null CZVCtrl::OnMergeText gives up.
    return manager ? &manager->textMerge() : nullptr;
}
