/*
 * Shows a pair of types by name, falling back on the declaration text of a classifier without a
 * name. The node's name uses the left type alone, while its label names both when they differ.
 */
#include "gemdi/nodes/IZVTypeDouble.h"

#include <typeinfo>

#include "gemdi/engine/manager/ZVStrings.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

std::string getTypeShownName(const IDObject* type)
{
    auto* named = qlCast<INObject>(type);
    if (!named) return {};
    std::string name = named->name();
    if (name.empty()) {
        auto* classifier = qlCast<IClassifier>(type);
        return classifier ? classifier->getTypeDecl() : std::string();
    }
    // Reached with a non-empty name only, so a declaration text never carries the suffix.
    if (type->isUR()) name += ZVStr::UnresolvedSuffix;
    return name;
}

IZVTypeDouble::IZVTypeDouble(IDObject* left, IDObject* right, IZVTreeNode* parent, IDObject* baseElement)
    : IZVTNDouble(left, right, parent, baseElement)
{
}

IZVTypeDouble::~IZVTypeDouble() = default;

bool IZVTypeDouble::mergesOnAnyThread() const { return typeid(*this) == typeid(IZVTypeDouble); }

std::string IZVTypeDouble::getName() { return "(" + getTypeShownName(m_left) + ")"; }

std::string IZVTypeDouble::getLabel()
{
    const std::string left = getTypeShownName(m_left);
    const std::string right = getTypeShownName(m_right);
    std::string label = getMetaClassName() + " (" + left + ")";
    // For "int" and "long" the label ends in "(int) : (long)"; equal names appear once.
    if (left != right) label += " : (" + right + ")";
    return label;
}
