/*
 * Picks attributes by name; commas around both list and name make the search match whole entries:
 * "a,bc" is kept as ",a,bc,", where ",b," is not found, so "b" is selected.
 */
#include "gemdi/engine/compare/IZVMetaAttributeSelector.h"

bool IZVMetaAttributeSelector::isSelected(std::string_view) const { return true; }

IZVListAttributesSelector::IZVListAttributesSelector(std::string_view list)
{
    m_list.reserve(list.size() + 2);
    m_list += ',';
    m_list += list;
    m_list += ',';
}

bool IZVListAttributesSelector::isSelected(std::string_view name) const
{
    std::string needle;
    needle.reserve(name.size() + 2);
    needle += ',';
    needle += name;
    needle += ',';
    return m_list.find(needle) == std::string::npos;
}
