/*
 * Builds the bracketed texts of a one-sided type node, the label adding the metaclass name.
 */
#include "gemdi/nodes/IZVTypeSingle.h"

#include <typeinfo>

#include "gemdi/nodes/IZVTypeDouble.h"

IZVTypeSingle::IZVTypeSingle(IDObject* element, std::uint32_t side, IZVTreeNode* parent, IDObject* baseElement)
    : IZVTNSingle(element, side, parent, baseElement)
{
}

IZVTypeSingle::~IZVTypeSingle() = default;

// The exact class is compared, so a derived class gets false unless it overrides this.
bool IZVTypeSingle::mergesOnAnyThread() const { return typeid(*this) == typeid(IZVTypeSingle); }

std::string IZVTypeSingle::getName() { return "(" + getTypeShownName(m_element) + ")"; }

std::string IZVTypeSingle::getLabel() { return "(" + getMetaClassName() + " " + getTypeShownName(m_element) + ")"; }
