#include "platform/repository/UnownedElements.h"

#include <utility>

#include "platform/repository/IDObject.h"

UnownedElements::~UnownedElements()
{
    // Emptied first: a destructor that asks finds nothing kept.
    const QlPointerSet elements = std::move(m_elements);
    m_elements.reset();
    elements.forEach([](const void* element) { delete static_cast<const IDObject*>(element); });
}

void UnownedElements::keep(std::unique_ptr<IDObject> element)
{
    if (!element || contains(element.get())) return;
    m_elements.insert(element.release());
}

std::unique_ptr<IDObject> UnownedElements::take(const IDObject* element)
{
    if (!m_elements.erase(element)) return nullptr;
    return std::unique_ptr<IDObject>(const_cast<IDObject*>(element));
}
