/*
 * Keeps the texts shown for a node's rows in one of two modes: attach() hands everything to an
 * outside vector, while create() keeps small references that point to a row's left or right value
 * or to a stored text. Either call resets what the other set up, and the remaining methods check
 * for the outside vector first. In the second mode the reference list may be shorter than the
 * size, and positions past its end read as empty.
 */
#include "gemdi/engine/compare/CZVShownValues.h"

#include "gemdi/engine/compare/CZVAttrRows.h"

void CZVShownValues::attach(std::vector<std::string>* values)
{
    m_external = values;
    m_created = false;
    m_refs.clear();
    m_size = 0;
    m_stored.reset();
}

void CZVShownValues::create(std::size_t count, const CZVAttrRows* rows)
{
    m_external = nullptr;
    m_rows = rows;
    m_created = true;
    m_stored.reset();
    m_refs.clear();
    m_size = count;
}

void CZVShownValues::materialize()
{
    // Called just before a reference is written. It grows the list only to m_size, so the index to
    // be written must lie below size().
    if (m_refs.size() < m_size) m_refs.resize(m_size);
}

std::size_t CZVShownValues::size() const { return m_external ? m_external->size() : m_size; }

std::string_view CZVShownValues::at(std::size_t i) const
{
    if (m_external) return (*m_external)[i];
    if (i >= m_refs.size()) return {};
    const Ref& ref = m_refs[i];
    switch (ref.kind) {
    case Kind::Empty:
        break;
    case Kind::Left:
        // The rows can be shorter than the values; such a position reads as empty.
        return m_rows && i < m_rows->size() ? m_rows->left(i) : std::string_view();
    case Kind::Right:
        return m_rows && i < m_rows->size() ? m_rows->right(i) : std::string_view();
    case Kind::Stored:
        return (*m_stored)[ref.stored];
    }
    return {};
}

bool CZVShownValues::isSet(std::size_t i) const
{
    if (m_external) return i < m_external->size() && !(*m_external)[i].empty();
    return i < m_refs.size() && m_refs[i].kind != Kind::Empty;
}

void CZVShownValues::set(std::size_t i, std::string_view value)
{
    if (m_external) {
        (*m_external)[i] = value;
        return;
    }
    if (value.empty() && i >= m_refs.size()) return;   // empty already
    materialize();
    Ref& ref = m_refs[i];
    if (value.empty()) {
        // The old text stays in m_stored without a reference, so the indices held by other
        // references remain valid.
        ref = Ref{};
    } else if (ref.kind == Kind::Stored) {
        (*m_stored)[ref.stored] = std::string(value);
    } else {
        std::string copy(value);   // value may lie in the stored texts
        if (!m_stored) m_stored = std::make_unique<std::vector<std::string>>();
        ref = Ref{Kind::Stored, std::uint32_t(m_stored->size())};
        m_stored->push_back(std::move(copy));
    }
}

void CZVShownValues::showSide(std::size_t i, bool left)
{
    if (m_external || !m_rows || i >= m_rows->size()) {
        set(i, m_rows && i < m_rows->size() ? (left ? m_rows->left(i) : m_rows->right(i)) : std::string_view());
        return;
    }
    materialize();
    // Only the side is noted, so a later change of the row's value shows through unless detach()
    // is called first.
    m_refs[i] = Ref{left ? Kind::Left : Kind::Right, 0};
}

void CZVShownValues::detach(std::size_t i)
{
    if (m_external || i >= m_refs.size()) return;   // past the references: empty
    const Kind kind = m_refs[i].kind;
    if (kind != Kind::Left && kind != Kind::Right) return;
    // Copied while the reference still leads to the side. If that side is empty the position ends
    // as Kind::Empty, and isSet() turns from true to false.
    const std::string copy(at(i));
    m_refs[i] = Ref{};
    set(i, copy);
}

void CZVShownValues::resize(std::size_t count)
{
    if (m_external) {
        m_external->resize(count);
        return;
    }
    m_size = count;
    // Growing needs no references, but leftover ones past the new size would reappear if the size
    // rose again.
    if (m_refs.size() > count) m_refs.resize(count);
}

void CZVShownValues::push_back(std::string_view value)
{
    if (m_external) {
        std::string copy(value);   // value may lie in the vector
        m_external->push_back(std::move(copy));
        return;
    }
    // Raised first, because set() makes references only up to m_size.
    ++m_size;
    set(m_size - 1, value);
}

void CZVShownValues::erase(std::size_t i)
{
    if (m_external) {
        if (i < m_external->size()) m_external->erase(m_external->begin() + std::ptrdiff_t(i));
    } else if (i < m_size) {
        // Later references move down and read the row at their new index: Left at 3 becomes Left
        // at 2 and shows row 2. They match only if the rows lose row i as well.
        if (i < m_refs.size()) m_refs.erase(m_refs.begin() + std::ptrdiff_t(i));
        --m_size;
    }
}
