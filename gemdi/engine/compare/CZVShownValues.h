#pragma once
// The values a node's attribute rows show. A pair node's shown value is mostly one of its row's
// side values, so it is kept as a reference to that value; only other texts (merge results,
// edits) are stored. A one-sided node shows a vector of its own instead. Values that were never
// set are empty and take no storage.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CZVAttrRows;

class CZVShownValues {
public:
    // The values live in a vector of the node (not owned).
    void attach(std::vector<std::string>* values);
    // count empty values; side references read from rows.
    void create(std::size_t count, const CZVAttrRows* rows);

    bool exists() const { return m_external || m_created; }
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    // Valid until the values or the rows change.
    std::string_view at(std::size_t i) const;
    // Whether value i shows a side or a text; false for a value never set (or set empty).
    bool isSet(std::size_t i) const;
    void set(std::size_t i, std::string_view value);
    // Shows row i's left (or right) value.
    void showSide(std::size_t i, bool left);
    // A side reference at i becomes a stored copy (before the row's side value changes).
    void detach(std::size_t i);
    void resize(std::size_t count);
    void push_back(std::string_view value);
    void erase(std::size_t i);

private:
    enum class Kind : std::uint8_t { Empty, Left, Right, Stored };
    struct Ref {
        Kind kind = Kind::Empty;
        std::uint32_t stored = 0;   // index into m_stored for Kind::Stored
    };

    // Makes the references up to the size (the missing ones are empty).
    void materialize();

    std::vector<std::string>* m_external = nullptr;
    const CZVAttrRows* m_rows = nullptr;
    std::vector<Ref> m_refs;   // never longer than m_size; the values past its end are empty
    std::size_t m_size = 0;
    std::unique_ptr<std::vector<std::string>> m_stored;   // made on the first stored text
    bool m_created = false;
};
