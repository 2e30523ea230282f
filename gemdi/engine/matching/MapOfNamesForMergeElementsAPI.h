#pragma once
// The group used by merge-elements comparisons: elements carrying a "uuid" tag are found
// by that uuid even when their names differ, and each element is handed out at most once.
#include <unordered_set>

#include "gemdi/engine/matching/MapOfNames.h"

class MapOfNamesForMergeElementsAPI : public MapOfNames {
public:
    static constexpr const char* UuidTag = "uuid";
    static constexpr const char* UuidPrefix = "!UUID!:";

    const ZVAliasMap* getAliasMap() const override { return &m_aliases; }
    bool getNextEntry(Cursor& cursor, const std::string*& name, const ZVNameEntry*& entry) override;
    void addName(const std::string& name, const ZVNameEntry& entry) override;
    ZVFoundName findByName(std::string_view name, const IDObject* element, const ZVAliasMap* aliases) override;
    ZVFoundName findCounterpart(std::string_view name, const IZVCmpObject& counterpart,
                                const ZVAliasMap* aliases) override;

    bool isHandedOut(const IDObject* element) const { return m_handedOut.contains(element); }

    // The value of the element's "uuid" tag; "" when it has none.
    static std::string uuidOf(const IDObject* element);

private:
    ZVAliasMap m_aliases;
    std::unordered_set<const IDObject*> m_handedOut;
};
