#pragma once
// The stereotypes a user may apply to an element: those of its project whose metaclass list names
// the element's user class name, the applied ones first (in the order applied), then the others in
// model order.
#include <vector>

class INObject;
class IStereotype;

class CSelectStereotypesDialog {
public:
    CSelectStereotypesDialog() = delete;

    // `applied` (may be null) receives how many of the candidates, the first ones, are applied.
    static std::vector<IStereotype*> GetUCMSelectStereotypes(const INObject* element, int* applied);
};
