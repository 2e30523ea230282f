#pragma once
// The attribute rows of a tree node: each row's attribute name and its left, right and base
// values. All values of a node share one text buffer, and a value equal to another value of
// its row is kept once. Views handed out stay valid until the rows are next changed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CZVAttrRows {
public:
    using Key = std::uint32_t;   // interned attribute name

    explicit CZVAttrRows(bool withBase = false) : m_hasBase(withBase) {}

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    // Whether the rows carry base values (the node has a base element).
    bool hasBase() const { return m_hasBase; }
    void setHasBase(bool withBase) { m_hasBase = withBase; }

    const std::string& name(std::size_t i) const;
    Key key(std::size_t i) const { return m_rows[i].name; }
    std::string_view left(std::size_t i) const { return view(m_rows[i].left); }
    std::string_view right(std::size_t i) const { return view(m_rows[i].right); }
    // "" when the rows carry no base values.
    std::string_view base(std::size_t i) const { return view(m_rows[i].base); }
    // Whether row i's right value is its left one, kept once.
    bool rightIsLeft(std::size_t i) const
    {
        return m_rows[i].right.offset == m_rows[i].left.offset && m_rows[i].right.length == m_rows[i].left.length;
    }
    std::size_t textSize() const { return m_text.size(); }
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
    void setLeft(std::size_t i, std::string_view value) { m_rows[i].left = store(value, nullptr); }
    void setRight(std::size_t i, std::string_view value) { m_rows[i].right = store(value, nullptr); }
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
    std::string_view view(Slice s) const { return std::string_view(m_text).substr(s.offset, s.length); }
    // The slice of value: a slice of the row already holding it, the buffer itself when value
    // lies in it, else a fresh copy at the buffer's end.
    Slice store(std::string_view value, const Row* row);
    Slice copy(std::string_view value);
    // The slice of value when it lies in the buffer.
    std::optional<Slice> inBuffer(std::string_view value) const;

    std::vector<Row> m_rows;
    std::string m_text;
    bool m_hasBase;
};
