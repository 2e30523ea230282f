#pragma once
// An element's parts as name/value lists: attributes (ordered name -> text), references
// (name -> handle list, "_ownerHandle" always among them) and aggregates (ordered).
//
// Packing copies no texts: an attribute or handle list that has not been replaced here is
// read from the element when asked, so a packed object reflects the element's current value
// of it. Replacing, adding or removing an entry changes only the packed object.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/repository/IHandle.h"
#include "platform/util/QlInlineVector.h"

class IDObject;
using AttrKey = std::uint32_t;

// What each pack mode selects.
namespace PackMode {
constexpr int None = 0;
constexpr int GraphicAttributes = 1;   // stored attributes only
constexpr int References = 2;
constexpr int ScalarAttributes = 3;    // attributes with "id" and the unit's file data; no references, no aggregates
constexpr int Aggregates = 4;
constexpr int Children = 6;
bool hasReferences(int mode);
bool hasAggregates(int mode);
bool hasIdentity(int mode);            // "id", "fileName", "persistAs"
bool dropsSequence(int mode);          // mode 0 and odd modes drop a sequence diagram message's "Sequence"
} // namespace PackMode

// A message of a sequence diagram's collaboration: its sequence number is no attribute there.
bool isSequenceDiagramMessage(const IDObject* element);

namespace packed_detail {
// What a table knows of its keys: a bit per key's low six bits (never cleared by a removal, so
// a clear bit means the key is absent), and whether no key was ever added twice.
class KeyBits {
public:
    bool mayHold(std::uint32_t key) const { return (m_bits & bit(key)) != 0; }
    bool unique() const { return m_unique; }
    // Notes key before it is added; seen tells whether the table holds it already.
    template <class Seen> void note(std::uint32_t key, Seen seen)
    {
        if (mayHold(key) && m_unique && seen()) m_unique = false;
        m_bits |= bit(key);
    }
    void clear()
    {
        m_bits = 0;
        m_unique = true;
    }

private:
    static std::uint64_t bit(std::uint32_t key) { return std::uint64_t(1) << (key & 63); }
    std::uint64_t m_bits = 0;
    bool m_unique = true;
};
} // namespace packed_detail

class PackedObject {
    // Walks a table by position; dereferencing gives the table's item there.
    template <class Table> class TableIterator {
    public:
        TableIterator(const Table* table, std::size_t i) : m_table(table), m_i(i) {}
        auto operator*() const { return m_table->itemAt(m_i); }
        TableIterator& operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const TableIterator& o) const { return m_i == o.m_i; }

    private:
        const Table* m_table;
        std::size_t m_i;
    };

public:
    // Ordered attribute name -> text.
    class Attributes {
    public:
        struct Item {
            std::string_view name;
            std::string_view value;
        };
        using const_iterator = TableIterator<Attributes>;
        Item itemAt(std::size_t i) const { return {nameAt(i), valueAt(i)}; }

        std::size_t size() const { return m_entries.size(); }
        bool empty() const { return m_entries.empty(); }
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, m_entries.size()}; }
        std::string_view nameAt(std::size_t i) const;
        std::string_view valueAt(std::size_t i) const;
        AttrKey keyAt(std::size_t i) const { return m_entries[i].key; }

        bool contains(std::string_view name) const { return indexOf(name) != npos; }
        std::optional<std::string_view> find(std::string_view name) const;
        std::string_view value(std::string_view name) const;   // "" when absent
        // Replaces the value in place, or appends the name at the end.
        void set(std::string_view name, std::string value);
        void set(AttrKey key, std::string value);
        bool remove(std::string_view name);
        void clear();

        static constexpr std::size_t npos = std::size_t(-1);
        std::size_t indexOf(std::string_view name) const;
        std::size_t indexOf(AttrKey key) const;
        // The same, looking first at place near (where a like table has the key).
        std::size_t indexOf(AttrKey key, std::size_t near) const;

    private:
        friend class PackedObject;
        enum class Source : std::uint8_t { Stored, Owned, Id, FileName, PersistAs };
        struct Entry {
            AttrKey key;
            Source source;
            std::uint32_t index;     // into m_owned for Source::Owned; for Source::Stored the
                                     // attribute's place in the element when packed (a hint)
            mutable std::string_view name;   // the key's pooled text, once asked for
        };
        void add(AttrKey key, Source source, std::uint32_t index = 0)
        {
            m_keys.note(key, [&] { return indexOf(key) != npos; });
            m_entries.push_back({key, source, index, {}});
        }
        void makeOwned(Entry& e, std::string value);

        const PackedObject* m_packed = nullptr;
        QlInlineVector<Entry, 16> m_entries;
        packed_detail::KeyBits m_keys;
        std::unique_ptr<std::deque<std::string>> m_owned;   // made on the first replaced value
    };

    // Reference name -> handle list.
    class Handles {
    public:
        // One entry; its list is read when asked for.
        struct Item {
            std::string_view name;
            const Handles* table;
            std::size_t index;
            const std::vector<IHandle>& handles() const { return table->listAt(index); }
        };
        using const_iterator = TableIterator<Handles>;
        Item itemAt(std::size_t i) const { return {nameAt(i), this, i}; }

        std::size_t size() const { return m_entries.size(); }
        bool empty() const { return m_entries.empty(); }
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, m_entries.size()}; }
        std::string_view nameAt(std::size_t i) const;
        const std::vector<IHandle>& listAt(std::size_t i) const;
        AttrKey keyAt(std::size_t i) const { return m_entries[i].key; }

        // The list under name, or null when the packed object has none.
        const std::vector<IHandle>* find(std::string_view name) const;
        // The same by interned name: the first entry of that key.
        const std::vector<IHandle>* find(AttrKey key) const;
        // The list under name for changing (created empty at the end when absent).
        std::vector<IHandle>& edit(std::string_view name);
        // Replaces the list under name, or appends it.
        void set(std::string_view name, std::vector<IHandle> handles);
        bool remove(std::string_view name);
        bool remove(AttrKey key);
        // Removes every list but "_ownerHandle".
        void clearReferences();
        void clear();

        static constexpr std::size_t npos = std::size_t(-1);
        std::size_t indexOf(std::string_view name) const;

    private:
        friend class PackedObject;
        enum class Source : std::uint8_t { Stored, Owned, Owner };
        struct Entry {
            AttrKey key;
            Source source;
            std::uint32_t index;     // into m_owned for Source::Owned; for Source::Stored the
                                     // reference's place in the element when packed (a hint)
            mutable std::string_view name;   // the key's pooled text, once asked for
        };
        void add(AttrKey key, Source source, std::uint32_t index = 0)
        {
            m_keys.note(key, [&] { return indexOfKey(key) != npos; });
            m_entries.push_back({key, source, index, {}});
        }
        std::size_t indexOfKey(AttrKey key) const;
        std::vector<IHandle>& makeOwned(Entry& e);
        std::vector<IHandle>& newOwned(std::uint32_t& index);

        const PackedObject* m_packed = nullptr;
        QlInlineVector<Entry, 8> m_entries;
        packed_detail::KeyBits m_keys;
        std::unique_ptr<std::deque<std::vector<IHandle>>> m_owned;   // made on the first replaced list
        mutable bool m_ownerBuilt = false;
        mutable std::vector<IHandle> m_ownerList;
    };

    PackedObject(const IDObject* owner, int mode);
    PackedObject(const PackedObject&) = delete;
    // Empties the object for a pack of another element, keeping the storage it has grown.
    void reset(const IDObject* owner, int mode);
    PackedObject& operator=(const PackedObject&) = delete;

    Attributes& getNamesAndValuesAtt()
    {
        if (m_attributesOnDemand) makeAttributes();
        return m_attrs;
    }
    const Attributes& getNamesAndValuesAtt() const
    {
        if (m_attributesOnDemand) makeAttributes();
        return m_attrs;
    }
    Handles& getNamesAndValuesHandles() { return m_handles; }
    const Handles& getNamesAndValuesHandles() const { return m_handles; }
    std::vector<IDObject*>& getAggrs() { return m_aggrs; }
    const std::vector<IDObject*>& getAggrs() const { return m_aggrs; }
    // The packed element.
    IDObject* getOwner() const { return const_cast<IDObject*>(m_owner); }
    int getMode() const { return m_mode; }

    // Used by IDObject::pack and metaclasses that add derived parts.
    void reserve(std::size_t attributes, std::size_t references);
    // The element's attribute rows for the pack's mode: its stored attributes, the identity
    // rows, no "Sequence" of a sequence diagram's message. Made now, or on demand: when the
    // attributes are first asked for.
    void packAttributes(bool onDemand);
    // position: the attribute's (reference's) place in the element's own list.
    void addStoredAttribute(AttrKey key, std::uint32_t position = kNoPosition)
    {
        getNamesAndValuesAtt().add(key, Attributes::Source::Stored, position);
    }
    void addIdentity(bool isUnit);
    void addStoredReference(AttrKey key, std::uint32_t position = kNoPosition)
    {
        m_handles.add(key, Handles::Source::Stored, position);
    }
    static constexpr std::uint32_t kNoPosition = std::uint32_t(-1);
    void addOwnerReference();

    // The key's pooled text (what the tables' nameAt give).
    static std::string_view keyText(AttrKey key);
    // The entry's name, looked up on first use.
    template <class Entry> static std::string_view nameOf(const Entry& entry)
    {
        if (!entry.name.data()) entry.name = keyText(entry.key);   // a pooled text is never a null view
        return entry.name;
    }

    static AttrKey ownerHandleKey();
    static AttrKey idKey();
    static AttrKey fileNameKey();
    static AttrKey persistAsKey();
    static AttrKey sequenceKey();
    // The "persistAs" text of a unit stored in its own file ("" otherwise).
    static constexpr std::string_view persistAsUnit = "Unit";

private:
    // The "id" text, written on the first read from the id taken at packing.
    std::string_view idText() const;
    // Makes the attribute rows that packAttributes left for later.
    void makeAttributes() const;

    const IDObject* m_owner;
    int m_mode;
    QlId m_id;
    mutable char m_idText[48];
    mutable std::uint8_t m_idLength = 0;   // 0: not written yet
    mutable bool m_attributesOnDemand = false;   // the rows are still to be made
    Attributes m_attrs;
    Handles m_handles;
    std::vector<IDObject*> m_aggrs;
};

// The attribute table a ScalarAttributes pack of an element holds (the same keys in the same
// order, with the same values), read in place from the element without a packed object. Values
// are views into the element (the "id" text into the table): valid while both stay unchanged.
class ScalarAttributeTable {
public:
    ScalarAttributeTable() = default;
    ScalarAttributeTable(const ScalarAttributeTable&) = delete;
    ScalarAttributeTable& operator=(const ScalarAttributeTable&) = delete;

    // Reads the table of element, keeping the storage grown by earlier ones. A table filled
    // before (like, when not null) lends its "id" text when the ids are equal; this table's
    // "id" value is then valid while like stays filled too.
    void fill(const IDObject* element, const ScalarAttributeTable* like = nullptr);
    void clear();

    std::size_t size() const { return m_rows.size(); }
    AttrKey keyAt(std::size_t i) const { return m_rows[i].key; }
    std::string_view valueAt(std::size_t i) const { return m_rows[i].value; }
    static constexpr std::size_t npos = std::size_t(-1);
    // The first place of key, looking first at place near (where a like table has it).
    std::size_t indexOf(AttrKey key, std::size_t near) const
    {
        if (m_keys.unique() && near < m_rows.size() && m_rows[near].key == key) return near;
        return indexOf(key);
    }
    std::size_t indexOf(AttrKey key) const;
    // The value of key ("" when absent), looked for first at place near.
    std::string_view valueOf(AttrKey key, std::size_t near) const
    {
        const std::size_t at = indexOf(key, near);
        return at == npos ? std::string_view() : m_rows[at].value;
    }

private:
    struct Row {
        AttrKey key;
        std::string_view value;
    };
    // Gives key the value, in its first row or in a new one at the end.
    void put(AttrKey key, std::string_view value)
    {
        if (const std::size_t i = indexOf(key); i != npos) {
            m_rows[i].value = value;
            return;
        }
        m_keys.note(key, [] { return false; });
        m_rows.push_back({key, value});
    }

    std::vector<Row> m_rows;
    packed_detail::KeyBits m_keys;
    QlId m_id;
    std::string_view m_idView;
    char m_idText[48];
};

// Switches of the packed-object machinery that callers read.
class EXTPackedObjectManager {
public:
    static EXTPackedObjectManager& instance();
    // Whether policy-driven merges collect the elements they add.
    bool isElementCollectionOn() const { return m_collect; }
    void setElementCollection(bool on) { m_collect = on; }

private:
    bool m_collect = false;
};
