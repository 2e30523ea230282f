#pragma once
// The pseudo-attribute row "Graphical differences" of a diagram pair node, filled by the
// difference browser from the diagram's graphic items.
#include <string>

#include "gemdi/engine/compare/SZVModification.h"

class IZVTreeNode;

class IZVDiagramGraphics {
public:
    static constexpr const char* kRowName = "Graphical differences";

    virtual ~IZVDiagramGraphics() = default;
    // The pair node that shows the row.
    virtual IZVTreeNode* getOwnerNode() = 0;

    // Hands out the texts and the status for filling; the row then has differences.
    void beginGraphicalDifferences(std::string*& leftText, std::string*& rightText, SZVModification*& status);
    bool hasGraphicalDifferences() const { return m_hasDifferences; }
    // remove: takes the row away when shown; else adds it once when a text is not empty.
    void updateGraphicalDifferencesRow(bool remove, bool withShownValue);

private:
    SZVModification m_status;
    bool m_hasDifferences = false;
    bool m_rowShown = false;
    std::string m_leftText;
    std::string m_rightText;
};
