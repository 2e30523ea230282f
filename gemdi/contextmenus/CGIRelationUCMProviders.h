#pragma once
// The providers of association ends and dependency arrows: the popup of the model elements the arrow may show.
#include "gemdi/contextmenus/CGIArrowUCMProvider.h"
#include "gemdi/contextmenus/IMetaLinkUCMProvider.h"

class CGIAssociationEndUCMProvider : public CGIArrowUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};

class CGIInheritanceUCMProvider : public CGIArrowUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};

class IAssociationEndUCMProvider : public IMetaLinkUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override
    {
        IMetaLinkUCMProvider::fillMenu(menu, element, context);
    }
};
