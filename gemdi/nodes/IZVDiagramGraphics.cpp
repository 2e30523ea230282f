/*
 * Keeps the texts and status of the differences row until updateGraphicalDifferencesRow shows or
 * removes it on the owner pair node; beginGraphicalDifferences must come first.
 */
#include "gemdi/nodes/IZVDiagramGraphics.h"

#include "gemdi/engine/tree/IZVTNDouble.h"

void IZVDiagramGraphics::beginGraphicalDifferences(std::string*& leftText, std::string*& rightText,
                                                   SZVModification*& status)
{
    leftText = &m_leftText;
    rightText = &m_rightText;
    status = &m_status;
    m_hasDifferences = true;
}

void IZVDiagramGraphics::updateGraphicalDifferencesRow(bool remove, bool withShownValue)
{
    auto* owner = dynamic_cast<IZVTNDouble*>(getOwnerNode());
    if (!owner || !m_hasDifferences) return;
    if (remove) {
        if (m_rowShown) owner->removeAttributeRow(kRowName);
        // Clearing the flag lets a later call add the row again with the texts held by then.
        m_rowShown = false;
        return;
    }
    if (m_rowShown || (m_leftText.empty() && m_rightText.empty())) return;
    owner->addAttributeRowOnce(kRowName, m_leftText, m_rightText, std::string(), withShownValue, m_status);
    m_rowShown = true;
}
