#include "platform/repository/UnownedElements.h"

#include <mutex>
#include <utility>

#include "platform/repository/IDObject.h"

UnownedElements::~UnownedElements()
{
    // Emptied first: a destructor that asks finds nothing kept.
    const QlPointerSet elements = [this] {
        const std::lock_guard lock(m_mutex);
        QlPointerSet out = std::move(m_elements);
        m_elements.reset();
        return out;
    }();
    elements.forEach([](const void* element) { delete static_cast<const IDObject*>(element); });
}

void UnownedElements::keep(std::unique_ptr<IDObject> element)
{
    if (!element) return;
    const std::lock_guard lock(m_mutex);
    if (m_elements.contains(element.get())) return;
    m_elements.insert(element.release());
}

std::unique_ptr<IDObject> UnownedElements::take(const IDObject* element)
{
    {
        const std::lock_guard lock(m_mutex);
        if (!m_elements.erase(element)) return nullptr;
    }
    return std::unique_ptr<IDObject>(const_cast<IDObject*>(element));
}

bool UnownedElements::contains(const IDObject* element) const
{
    const std::lock_guard lock(m_mutex);
    return m_elements.contains(element);
}

std::size_t UnownedElements::size() const
{
    const std::lock_guard lock(m_mutex);
    return m_elements.size();
}
