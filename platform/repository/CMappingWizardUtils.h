#pragma once
// The mapping kept for the pair-matching wizard.
class INObject;

class CMappingWizardUtils {
public:
    // Whether a mapping is set for the element: its property Mapping::Element::IsMappingSet is true.
    // False for null and when the property is not set.
    static bool IsMappingSet(const INObject* element);
};
