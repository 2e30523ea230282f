#pragma once
// The attribute rows of a tree node: each row's attribute name and its left, right and base
// values. All values of a node share one text buffer, and a value equal to another value of
// its row is kept once. Views handed out stay valid until the rows are next changed. The rows
// and the text buffer share one allocation.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CZVAttrRows {
public:
    using Key = std::uint32_t;   // interned attribute name

    explicit CZVAttrRows(bool withBase = false) : m_hasBase(withBase) {}
    CZVAttrRows(const CZVAttrRows&) = delete;
    CZVAttrRows& operator=(const CZVAttrRows&) = delete;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Whether the rows carry base values (the node has a base element).
    bool hasBase() const { return m_hasBase; }
    void setHasBase(bool withBase) { m_hasBase = withBase; }

    const std::string& name(std::size_t i) const;
    Key key(std::size_t i) const { return row(i).name; }
    std::string_view left(std::size_t i) const { return view(row(i).left); }
    std::string_view right(std::size_t i) const { return view(row(i).right); }
    // "" when the rows carry no base values.
    std::string_view base(std::size_t i) const { return view(row(i).base); }
    // Whether row i's right value is its left one, kept once.
    bool rightIsLeft(std::size_t i) const
    {
        return row(i).right.offset == row(i).left.offset && row(i).right.length == row(i).left.length;
    }
    std::size_t textSize() const { return m_textSize; }
    // Index of the row of that name, or -1.
    int find(std::string_view name) const;
    std::vector<std::string> names() const;

    void reserve(std::size_t rows, std::size_t textBytes);
    void append(Key name, std::string_view left, std::string_view right, std::string_view base);
    void append(std::string_view name, std::string_view left, std::string_view right, std::string_view base);
    // Side values that lie outside the buffer, with their equalities already known: a right
    // value equal to the left one, and a base value equal to one of them, are kept once.
    enum class Same : std::uint8_t { None, Left, Right };
    void appendOutside(Key name, std::string_view left, std::string_view right, Same rightSame,
                       std::string_view base, Same baseSame);
    void setLeft(std::size_t i, std::string_view value)
    {
        const Slice slice = store(value, nullptr);
        rows()[i].left = slice;
    }
    void setRight(std::size_t i, std::string_view value)
    {
        const Slice slice = store(value, nullptr);
        rows()[i].right = slice;
    }
    void erase(std::size_t i);

private:
    struct Slice {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct Row {
        Key name;
        Slice left, right, base;
    };
    Row* rows() const { return reinterpret_cast<Row*>(m_block.get()); }
    const Row& row(std::size_t i) const { return rows()[i]; }
    char* text() const { return reinterpret_cast<char*>(m_block.get()) + m_rowCapacity * sizeof(Row); }
    std::string_view view(Slice s) const { return {text() + s.offset, s.length}; }
    // A block for at least that many rows and text bytes, keeping what is there.
    void grow(std::size_t rowCapacity, std::size_t textCapacity);
    // The slice of value: a slice of the row already holding it, the buffer itself when value
    // lies in it, else a fresh copy at the buffer's end.
    Slice store(std::string_view value, const Row* row);
    Slice copy(std::string_view value);
    // The slice of value when it lies in the buffer.
    std::optional<Slice> inBuffer(std::string_view value) const;

    std::unique_ptr<std::byte[]> m_block;   // rows, then text
    std::size_t m_size = 0;
    std::size_t m_rowCapacity = 0;
    std::size_t m_textSize = 0;
    std::size_t m_textCapacity = 0;
    bool m_hasBase;
};
