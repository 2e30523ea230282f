#pragma once
// The provider of packages: the records of the package's activity and, when asked, "Format...".
#include <string>

#include "gemdi/contextmenus/IClassifierUCMProvider.h"

class IClassifier;

class ISubsystemUCMProvider : public IClassifierUCMProvider {
public:
    void fillMenu(MenuStructure* menu, IDObject* element, unsigned context) override;
    virtual void fillMenuWithFormatItem(MenuStructure* menu, IDObject* element, unsigned context,
                                        bool withFormatItem);

    // The classifier of that user class name that belongs to the element; null when none.
    static IClassifier* findRelatedClassifier(const std::string& usrClassName, IDObject* element);
};
