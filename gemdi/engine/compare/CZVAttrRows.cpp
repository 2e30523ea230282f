/*
 * Stores attribute rows and their value texts in one block, rows first and text after them. A row
 * refers to its values by offset and length within the text part, so the block can be reallocated
 * without touching the rows. Appending stores the texts first and writes the row last. Text is
 * only ever added: replacing a value or erasing a row leaves the old bytes in the buffer.
 */
#include "gemdi/engine/compare/CZVAttrRows.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include "platform/repository/IDObject.h"

const std::string& CZVAttrRows::name(std::size_t i) const { return attrKeyName(row(i).name); }

// A linear search by text; if a name occurs twice, the first row wins.
int CZVAttrRows::find(std::string_view name) const
{
    for (std::size_t i = 0; i < m_size; ++i)
        if (attrKeyName(row(i).name) == name) return int(i);
    return -1;
}

std::vector<std::string> CZVAttrRows::names() const
{
    std::vector<std::string> out;
    out.reserve(m_size);
    for (std::size_t i = 0; i < m_size; ++i) out.push_back(attrKeyName(row(i).name));
    return out;
}

void CZVAttrRows::reserve(std::size_t rowCount, std::size_t textBytes)
{
    if (rowCount > m_rowCapacity || textBytes > m_textCapacity)
        grow(std::max(rowCount, m_rowCapacity), std::max(textBytes, m_textCapacity));
}

void CZVAttrRows::grow(std::size_t rowCapacity, std::size_t textCapacity)
{
    // Rows are trivially copyable and std::byte storage begins their lifetime.
    static_assert(std::is_trivially_copyable_v<Row>);
    auto block = std::make_unique_for_overwrite<std::byte[]>(rowCapacity * sizeof(Row) + textCapacity);
    if (m_size) std::memcpy(block.get(), m_block.get(), m_size * sizeof(Row));
    // The text starts right after the row capacity, so it moves when that grows. text() must still
    // see the old block and old capacity here, which is why the members change only afterwards.
    if (m_textSize) std::memcpy(block.get() + rowCapacity * sizeof(Row), text(), m_textSize);
    m_block = std::move(block);
    m_rowCapacity = rowCapacity;
    m_textCapacity = textCapacity;
}

// On an empty object with base values, left "int", right "int" and base "long" leave "intlong" in
// the buffer: left and right are both offset 0, length 3, and base is offset 3, length 4.
void CZVAttrRows::append(Key name, std::string_view left, std::string_view right, std::string_view base)
{
    // Values that lie in the buffer become slices first: storing another value may move it.
    const std::optional<Slice> inLeft = inBuffer(left);
    const std::optional<Slice> inRight = inBuffer(right);
    const std::optional<Slice> inBase = inBuffer(base);
    Row row{name, {}, {}, {}};
    row.left = inLeft ? *inLeft : store(left, nullptr);
    row.right = inRight ? *inRight : store(right, &row);
    if (m_hasBase) row.base = inBase ? *inBase : store(base, &row);
    // Row capacity goes 0, 8, 16 and so on. The row is still a local here, so a move of the block
    // cannot affect it.
    if (m_size == m_rowCapacity) grow(std::max<std::size_t>(8, 2 * m_rowCapacity), m_textCapacity);
    rows()[m_size++] = row;
}

// The caller's Same flags are taken as given, with no text comparison. The views must not point
// into the buffer, because copying one value may free the block another lies in.
void CZVAttrRows::appendOutside(Key name, std::string_view left, std::string_view right, Same rightSame,
                                std::string_view base, Same baseSame)
{
    Row row{name, copy(left), {}, {}};
    row.right = rightSame == Same::Left ? row.left : copy(right);
    if (m_hasBase)
        row.base = baseSame == Same::Left ? row.left : baseSame == Same::Right ? row.right : copy(base);
    if (m_size == m_rowCapacity) grow(std::max<std::size_t>(8, 2 * m_rowCapacity), m_textCapacity);
    rows()[m_size++] = row;
}

std::optional<CZVAttrRows::Slice> CZVAttrRows::inBuffer(std::string_view value) const
{
    if (value.empty()) return Slice{};
    if (!m_block) return std::nullopt;
    const char* begin = text();
    // The function objects give a total order even for pointers into unrelated storage, where the
    // built-in operators promise none. Only the used text bytes count as the buffer.
    if (std::greater_equal<const char*>()(value.data(), begin) &&
        std::less_equal<const char*>()(value.data() + value.size(), begin + m_textSize))
        return Slice{std::uint32_t(value.data() - begin), std::uint32_t(value.size())};
    return std::nullopt;
}

void CZVAttrRows::append(std::string_view name, std::string_view left, std::string_view right, std::string_view base)
{
    append(attrKey(name), left, right, base);
}

void CZVAttrRows::erase(std::size_t i)
{
    if (i >= m_size) return;
    // The rows behind i close the gap and keep their order, so their indexes drop by one.
    std::memmove(rows() + i, rows() + i + 1, (m_size - i - 1) * sizeof(Row));
    --m_size;
}

CZVAttrRows::Slice CZVAttrRows::store(std::string_view value, const Row* row)
{
    if (value.empty()) return {};
    if (row) {
        // While append fills a row, its right value may still be empty; that cannot match, since
        // value is not empty here.
        if (view(row->left) == value) return row->left;
        if (view(row->right) == value) return row->right;
    }
    if (const std::optional<Slice> slice = inBuffer(value)) return *slice;
    return copy(value);
}

CZVAttrRows::Slice CZVAttrRows::copy(std::string_view value)
{
    if (value.empty()) return {};
    // Offsets and lengths have 32 bits. The check comes before any change, so a value that is too
    // long leaves the buffer as it was.
    if (m_textSize + value.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("attribute values of one element exceed 4 GB");
    if (m_textSize + value.size() > m_textCapacity)
        grow(m_rowCapacity, std::max(2 * m_textCapacity, m_textSize + value.size()));
    const Slice slice{std::uint32_t(m_textSize), std::uint32_t(value.size())};
    std::memcpy(text() + m_textSize, value.data(), value.size());
    m_textSize += value.size();
    return slice;
}
