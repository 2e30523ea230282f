#pragma once
// The providers of relation arrows: the popup of the model elements the arrow may show.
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

// A collaboration message and its label: "Change direction" and the operation the message realizes.
class CGIMessageUCMProvider : public CGIArrowUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};

class CGIMessageLabelUCMProvider : public CGIObjectUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};

// A collaboration link: the associations it may realize (diagram context only).
class CGIAssociationRoleUCMProvider : public CGIArrowUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};

// An information flow: the flows between the same ends and ports, and "Flip Flow Direction".
class CGIInformationFlowUCMProvider : public CGIArrowUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
};

// An object link: the links between the same ends and ports, and the associations it may instantiate.
class CGIObjectLinkUCMProvider : public CGIArrowUCMProvider {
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
