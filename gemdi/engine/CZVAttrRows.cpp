/*
 * Keeps attribute rows as offset and length pairs into one growing string. New text goes to the
 * buffer's end through copy(), after store() or the caller has looked for an equal or already
 * buffered value to share. Offsets survive a reallocation of the buffer while views into it do
 * not, which is why append() turns incoming views into slices before it adds text. Erasing a row
 * or replacing a value leaves the old text in the buffer.
 */
#include "gemdi/engine/CZVAttrRows.h"

#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

#include "platform/repository/IDObject.h"

const std::string& CZVAttrRows::name(std::size_t i) const { return attrKeyName(m_rows[i].name); }

int CZVAttrRows::find(std::string_view name) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (attrKeyName(m_rows[i].name) == name) return int(i);
    return -1;
}

std::vector<std::string> CZVAttrRows::names() const
{
    std::vector<std::string> out;
    out.reserve(m_rows.size());
    for (const Row& row : m_rows) out.push_back(attrKeyName(row.name));
    return out;
}

void CZVAttrRows::reserve(std::size_t rows, std::size_t textBytes)
{
    m_rows.reserve(rows);
    m_text.reserve(textBytes);
}

void CZVAttrRows::append(Key name, std::string_view left, std::string_view right, std::string_view base)
{
    // Values that lie in the buffer become slices first: storing another value may move it.
    const std::optional<Slice> inLeft = inBuffer(left);
    const std::optional<Slice> inRight = inBuffer(right);
    const std::optional<Slice> inBase = inBuffer(base);
    Row row{name, {}, {}, {}};
    row.left = inLeft ? *inLeft : store(left, nullptr);
    // With left "int", right "int" and base "long" on an empty buffer the text becomes "intlong":
    // left and right are both {0, 3}, base is {3, 4}.
    row.right = inRight ? *inRight : store(right, &row);
    if (m_hasBase) row.base = inBase ? *inBase : store(base, &row);
    m_rows.push_back(row);
}

void CZVAttrRows::appendOutside(Key name, std::string_view left, std::string_view right, Same rightSame,
                                std::string_view base, Same baseSame)
{
    Row row{name, copy(left), {}, {}};
    row.right = rightSame == Same::Left ? row.left : copy(right);
    if (m_hasBase)
        row.base = baseSame == Same::Left ? row.left : baseSame == Same::Right ? row.right : copy(base);
    m_rows.push_back(row);
}

std::optional<CZVAttrRows::Slice> CZVAttrRows::inBuffer(std::string_view value) const
{
    if (value.empty()) return Slice{};
    const char* begin = m_text.data();
    // The function objects give a consistent order even for pointers into unrelated objects, which
    // the built-in operators do not promise.
    if (std::greater_equal<const char*>()(value.data(), begin) &&
        std::less_equal<const char*>()(value.data() + value.size(), begin + m_text.size()))
        return Slice{std::uint32_t(value.data() - begin), std::uint32_t(value.size())};
    return std::nullopt;
}

void CZVAttrRows::append(std::string_view name, std::string_view left, std::string_view right, std::string_view base)
{
    append(attrKey(name), left, right, base);
}

void CZVAttrRows::erase(std::size_t i)
{
    if (i < m_rows.size()) m_rows.erase(m_rows.begin() + std::ptrdiff_t(i));
}

CZVAttrRows::Slice CZVAttrRows::store(std::string_view value, const Row* row)
{
    if (value.empty()) return {};
    // While the right value itself is being stored, row->right is still the empty slice; value is
    // not empty here, so that comparison cannot match.
    if (row) {
        if (view(row->left) == value) return row->left;
        if (view(row->right) == value) return row->right;
    }
    if (const std::optional<Slice> slice = inBuffer(value)) return *slice;
    return copy(value);
}

CZVAttrRows::Slice CZVAttrRows::copy(std::string_view value)
{
    if (value.empty()) return {};
    // Slices hold 32-bit offsets, so the check must precede the narrowing casts below.
    if (m_text.size() + value.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("attribute values of one element exceed 4 GB");
    const Slice slice{std::uint32_t(m_text.size()), std::uint32_t(value.size())};
    m_text.append(value);
    return slice;
}
