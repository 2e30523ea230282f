#pragma once
// Owns the packed form of one element, made with a pack mode in the element's own project.
// Packed objects of holders that have gone are kept for the next ones (a few, per thread), so
// that packing mostly costs no allocation.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IDObject;
class IHandle;
class INObject;
class PackedObject;

// Takes the "Sequence" of a sequence diagram's message out of its packed attributes.
void removeSequenceNumberAttribute(PackedObject* packed);

class PackedObjectHolder {
public:
    // No element gives an empty holder.
    PackedObjectHolder(const IDObject* element, int packMode);
    // A pack whose attribute rows are made when they are first asked for: for readers of the
    // other parts (children builds read aggregates and references only).
    struct AttributesOnDemand {};
    PackedObjectHolder(const IDObject* element, int packMode, AttributesOnDemand);
    ~PackedObjectHolder();
    PackedObjectHolder(const PackedObjectHolder&) = delete;
    PackedObjectHolder& operator=(const PackedObjectHolder&) = delete;
    PackedObjectHolder(PackedObjectHolder&&) noexcept;
    PackedObjectHolder& operator=(PackedObjectHolder&&) noexcept;

    PackedObject* get() const { return m_packed.get(); }
    bool isValid() const { return m_packed != nullptr; }
    // The packed element.
    IDObject* getOwner() const;
    INObject* getOwnerNObject() const;

    // The handle list of a reference; null when the pack has none.
    const std::vector<IHandle>* lookupHandles(std::string_view reference) const;
    const std::vector<IHandle>* lookupHandles(std::uint32_t referenceKey) const;   // by interned name
    // Drops the handle list of a reference from the packed values.
    void removeHandles(std::string_view reference);
    void removeHandles(std::uint32_t referenceKey);
    // The first handle of a reference; null when the list is absent or empty.
    const IHandle* getFirstHandle(std::string_view reference) const;
    // Display name of the first referenced element; false when there is none.
    bool tryGetReferencedName(std::string_view reference, std::string& out) const;
    std::string getReferencedName(std::string_view reference) const;

private:
    void pack(const IDObject* element, int packMode, bool attributesOnDemand);
    struct Recycle {
        void operator()(PackedObject* packed) const;
    };
    std::unique_ptr<PackedObject, Recycle> m_packed;
};
