#pragma once
// One group of a name map: matching name -> entry (element reference and position).
// Entries keep the order in which their names were added; positions are given by the
// adder (0 to n-1 in that order for the plain map). Removing a name keeps the others'
// positions and order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gemdi/engine/tree/IZVCmpObject.h"
#include "platform/repository/QlId.h"
#include "platform/util/QlOpenTable.h"

class IDObject;

struct ZVNameEntry {
    IZVCmpObject object;
    std::int64_t position = 0;
};

// uuid -> name (merge-elements maps only).
using ZVAliasMap = std::unordered_map<std::string, std::string>;

// A found entry and the name it is stored under; both null when nothing was found.
struct ZVFoundName {
    const std::string* name = nullptr;
    const ZVNameEntry* entry = nullptr;
    std::size_t slot = 0;
    explicit operator bool() const { return entry != nullptr; }
};

class MapOfNames {
public:
    using Cursor = std::size_t;

    MapOfNames();
    virtual ~MapOfNames();
    MapOfNames(const MapOfNames&) = delete;
    MapOfNames& operator=(const MapOfNames&) = delete;

    virtual const ZVAliasMap* getAliasMap() const { return nullptr; }
    // Yields the entry at cursor and moves the cursor on; answers whether it is to be used.
    // Call only while !atEnd(cursor).
    virtual bool getNextEntry(Cursor& cursor, const std::string*& name, const ZVNameEntry*& entry);
    // Stores entry under name (replacing what the name held).
    virtual void addName(const std::string& name, const ZVNameEntry& entry);
    // Stores entry under name when no live entry holds the name, moving from entry and name;
    // answers whether it did (when not, both are left as they were). Plain groups only: it
    // bypasses addName.
    bool addIfAbsent(std::string&& name, ZVNameEntry& entry);
    virtual ZVFoundName findByName(std::string_view name, const IDObject* element, const ZVAliasMap* aliases);
    virtual ZVFoundName findCounterpart(std::string_view name, const IZVCmpObject& counterpart,
                                        const ZVAliasMap* aliases);

    Cursor first() const { return skipRemoved(0); }
    bool atEnd(Cursor cursor) const { return skipRemoved(cursor) >= m_records.size(); }

    ZVFoundName lookup(std::string_view name) const;
    // lookup with the name's zvNameHash already at hand.
    ZVFoundName lookup(std::string_view name, std::uint64_t hash) const;
    bool removeName(std::string_view name);
    // Removes a name found in this group (no second lookup).
    void remove(const ZVFoundName& found);
    // Names present.
    std::size_t getCount() const { return m_live; }
    // Names ever added; every position the plain map gives is below it.
    std::size_t slotCount() const { return m_records.size(); }
    bool isEmpty() const { return m_live == 0; }

    // The first entry still present, in order, whose reference names the element of id
    // (by the loaded element, else by the handle).
    ZVFoundName findById(const QlId& id);
    // Every entry whose reference carries id, in order; removed ones are skipped by the caller.
    const std::vector<std::size_t>* slotsWithId(const QlId& id);
    ZVFoundName atSlot(std::size_t slot) const;
    // Moves the reference out of one of this group's entries, which keeps an empty one: for a
    // matching that consumes the group and reads the entry no more.
    IZVCmpObject takeObject(const ZVNameEntry& entry) { return std::move(const_cast<ZVNameEntry&>(entry).object); }

    void reserve(std::size_t n);
    // Removes every name, keeping the storage for the names to come (plain groups).
    void clear();

private:
    struct Record {
        std::string name;
        std::uint64_t hash;
        bool removed;
        ZVNameEntry entry;
    };

    Cursor skipRemoved(Cursor cursor) const;
    // The live record of name; npos when there is none.
    std::size_t find(std::string_view name, std::uint64_t hash) const;
    void insertRecord(std::string&& name, std::uint64_t hash, ZVNameEntry&& entry);
    void grow();

    struct RecordSlot {
        std::uint32_t record = ~std::uint32_t(0);   // none: free
    };
    struct RecordTraits {
        static bool isFree(RecordSlot s) { return s.record == ~std::uint32_t(0); }
    };
    using RecordTable = QlOpenTable<RecordSlot, RecordTraits>;

    // Open addressing over record numbers; a removed record keeps its slot (probes pass it).
    // Small groups (most of them) have no table: a scan of the records finds a name.
    std::vector<Record> m_records;
    RecordTable m_slots;
    std::size_t m_live = 0;
    std::unordered_map<QlId, std::vector<std::size_t>> m_byId;   // built on first use
    bool m_byIdBuilt = false;
};

// The id an element reference stands for: its loaded element's, else its handle's.
QlId referenceId(const IZVCmpObject& reference);
