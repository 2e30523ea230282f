#pragma once
// Every model element. Storage is generic: ordered attributes (key -> text), references
// (key -> handle list) and ordered aggregates (owned children); the metaclass classes add
// typed accessors over it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/repository/IHandle.h"
#include "platform/repository/MetaClass.h"
#include "platform/repository/QlId.h"

class IProject;
class IUnit;
class IProperty;
class PackedObject;

using AttrKey = std::uint32_t;   // StringPool id of an attribute or reference name
AttrKey attrKey(std::string_view name);
const std::string& attrKeyName(AttrKey key);

struct SAttr {
    AttrKey key;
    std::string value;
};

struct SRefList {
    AttrKey key;
    std::vector<IHandle> handles;
};

// Unit flag word bits.
namespace UnitFlags {
constexpr std::uint32_t SavedUnit = 0x4;         // stored in a file of its own
constexpr std::uint32_t NotLoaded = 0x4000;      // stub: referenced but not loaded
constexpr std::uint32_t InheritedStatechartOverridden = 0x10000;
constexpr std::uint32_t HiddenMark = 0x20000;
constexpr std::uint32_t Unresolved = 0x40000;    // placeholder for an element no loaded unit holds
constexpr std::uint32_t ReadOnly = 0x80000;
} // namespace UnitFlags

class IDObject {
public:
    IDObject();
    virtual ~IDObject();
    IDObject(const IDObject&) = delete;
    IDObject& operator=(const IDObject&) = delete;

    static const MetaClass& staticMetaClass();
    virtual const MetaClass& metaClass() const { return staticMetaClass(); }

    // Identity
    const QlId& getID() const { return m_id; }
    const QlId& getId() const { return m_id; }
    void qlxSetId(const QlId& id);           // re-registers in the project's id manager
    // Takes the id a pack's "id" text names ("GUID " prefix allowed), as unpacking does;
    // a text that names no id leaves it.
    void takeIdText(std::string_view text);
    void swapIds(IDObject& other);
    // Takes the ids of the element and everything it owns out of its project's index, or puts
    // them in again, in place of any other element registered under one of them.
    void deregisterAllIds();
    void reregisterAllIds();
    IHandle getHandle() const { return IHandle(this); }

    // Ownership
    IDObject* getOwner() const { return m_owner; }
    IProject* GetMyProject() const;
    IUnit* getSaveUnit() const;               // this or the nearest owner stored as a unit
    const IDObject* root() const;
    template <class T> T* getOwnerByTypeRecursive() const
    {
        for (IDObject* o = m_owner; o; o = o->m_owner)
            if (auto* t = dynamic_cast<T*>(o)) return t;
        return nullptr;
    }
    IDObject* getOwnerByTypeRecursive(const MetaClass& mc) const;

    // Flags
    std::uint32_t getFlags() const { return m_flags; }
    void setFlags(std::uint32_t flags) { m_flags = flags; }
    void setFlag(std::uint32_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
    bool hasFlag(std::uint32_t bit) const { return (m_flags & bit) != 0; }
    bool isUR() const { return hasFlag(UnitFlags::Unresolved); }
    void setUR(bool on) { setFlag(UnitFlags::Unresolved, on); }
    void qlxSetUR(bool on) { setUR(on); }
    // The mark the repository puts before the names it shows for unresolved references.
    std::string_view getURMark() const { return "(U)"; }
    bool isURorStub() const;
    bool isReadOnly() const { return hasFlag(UnitFlags::ReadOnly); }
    void setReadOnly(bool on) { setFlag(UnitFlags::ReadOnly, on); }
    bool IsWritable() const { return !isReadOnly(); }
    void setUnsafeState() {}
    void setSafeState() {}

    // Stored states the context menus ask about; each is false when its attribute is absent.
    bool isProxyElement() const;      // "isProxy" 1: stands for an element of another model
    bool isLoadFromVNMode() const;    // "loadFromVNMode" 1: loaded from the model server
    bool isOSLCLinkable() const;      // "isOSLCLinkable" 1: may be linked to remote requirements
    bool isLoadOnDemandMode() const;  // "loadOnDemandMode" 1: its units are loaded when first needed
    bool isDocument() const;          // "isDocument" 1: a document of the model-server mode

    std::string getUsrClassName() const { return std::string(metaClass().userName()); }
    std::string getDisplayUsrClassName() const { return getUsrClassName(); }
    // The user class name the menus compare with: "Sequence Diagram" for a sequence diagram.
    std::string getUsrClassNameEx() const;
    int getArchiveVersion() const { return m_archiveVersion; }
    void setArchiveVersion(int v) { m_archiveVersion = v; }

    // Attributes, in their stored order
    const std::vector<SAttr>& attributes() const { return m_attrs; }
    const std::string* findAttr(AttrKey key) const;
    const std::string* findAttr(std::string_view name) const;
    std::string getAttr(std::string_view name) const;           // "" when absent
    void setAttr(AttrKey key, std::string value);               // replaces in place or appends
    void setAttr(std::string_view name, std::string value) { setAttr(attrKey(name), std::move(value)); }
    bool removeAttr(std::string_view name);
    void setAttributes(std::vector<SAttr> attrs) { m_attrs = std::move(attrs); }

    // References
    const std::vector<SRefList>& references() const { return m_refs; }
    const std::vector<IHandle>* findRefs(std::string_view name) const;
    const std::vector<IHandle>* findRefs(AttrKey key) const;
    IDObject* getRefObject(std::string_view name) const;        // first handle, no loading
    void setRefs(AttrKey key, std::vector<IHandle> handles);    // an empty list removes the reference
    void setRefs(std::string_view name, std::vector<IHandle> handles) { setRefs(attrKey(name), std::move(handles)); }
    void setRef(std::string_view name, const IDObject* target);  // single-valued; null clears
    void addRef(std::string_view name, IHandle handle);
    void setReferences(std::vector<SRefList> refs) { m_refs = std::move(refs); }

    // Aggregates (owned children), in model order
    const std::vector<std::unique_ptr<IDObject>>& aggregates() const { return m_aggrs; }
    IDObject* addAggregate(std::unique_ptr<IDObject> child, std::size_t position = std::size_t(-1));
    // Appends child without registering ids in the project: for loaders that read units on
    // several threads and register every id afterwards, in one pass.
    IDObject* appendUnregistered(std::unique_ptr<IDObject> child);
    template <class T> T* add(std::unique_ptr<T> child) { return static_cast<T*>(addAggregate(std::move(child))); }
    std::unique_ptr<IDObject> removeAggregate(IDObject* child);
    std::size_t indexOfAggregate(const IDObject* child) const;
    void reserveAggregates(std::size_t n) { m_aggrs.reserve(n); }
    // How many of the aggregates are hyperlinks, kept as they come and go.
    std::size_t linkAggregateCount() const { return m_linkAggrs; }

    // Properties (subject, metaclass, key); null when none is set here or above.
    virtual const IProperty* doGetProperty(std::string_view subject, std::string_view metaclass,
                                           std::string_view key) const;
    // Sets a property of this element's own; false for an element that keeps none (only diagrams do).
    virtual bool doSetProperty(std::string_view subject, std::string_view metaclass, std::string_view key,
                               const IProperty& value);

    // Packed form of the element's parts (PackMode says what each mode selects); the caller owns it.
    PackedObject* pack(std::uint32_t context, int flags, int mode) const;
    // The same into an existing packed object, which first drops what it held. With
    // attributesOnDemand the attribute rows are made when the packed object's attributes are
    // first asked for (for callers that read only the other parts, before the element changes).
    void packInto(PackedObject& packed, int mode, bool attributesOnDemand = false) const;
    // Writes the packed parts into this element. Every part is laid over what the element has:
    // a packed attribute or reference replaces the element's one of that name (an empty handle
    // list removes it), the others stay; packed aggregates are moved here, in their order, after
    // the aggregates that are not packed (one whose owner is read-only stays there). "id" sets
    // the id, "fileName" and "persistAs" a unit's file name and save-unit flag. References are
    // bound to this element's project (the active project while the element has none).
    void unpack(const PackedObject& packed, int flags, int mode);
    void PutAttributeNamesAndValues(const PackedObject& packed, std::uint32_t context);
    void PutHandlesNamesAndValues(const PackedObject& packed, std::uint32_t context);
    void PutAggrValues(const PackedObject& packed, std::uint32_t context);
    // One attribute as pack mode 3 gives it ("" when absent).
    std::string getAttributeValue(std::string_view name, std::uint32_t context = 0) const;
    // Whether the reference holds at most one element for this element's metaclass.
    bool isSingleValuedReference(std::string_view reference) const;

    // Elements that belong to no owner yet (made by the object broker, copied, or detached):
    // the repository keeps them until they are placed (addAggregate of detach(), moveTo,
    // unpacking an aggregate list) or released. Never delete a kept element directly.
    static IDObject* keepUnowned(std::unique_ptr<IDObject> element);
    static void releaseUnowned(IDObject* element);   // deletes it; nothing when not kept
    static std::size_t unownedCount();
    bool isKeptUnowned() const;
    // Takes this element from its owner or from the kept ones; null when it has neither.
    std::unique_ptr<IDObject> detach();
    // Moves this element under newOwner (at position, default last); false when it cannot be
    // taken (no owner and not kept, or a read-only owner) or when newOwner lies inside it.
    bool moveTo(IDObject* newOwner, std::size_t position = std::size_t(-1));

protected:
    friend class IProject;
    friend class QlIdManager;
    void registerSubtree(IProject* project);
    void unregisterSubtree(IProject* project);

    // The aggregates a pack lists (default: all of them, in order).
    virtual void packAggregates(std::vector<IDObject*>& out, int mode) const;
    // Parts a metaclass derives from others and adds to a pack (default: none).
    virtual void packDerived(PackedObject& packed, int mode) const;
    // References a pack derives; unpacking skips them ("_ownerHandle" always).
    virtual bool isDerivedReference(AttrKey key) const;

private:
    void placeAggregates(const std::vector<IDObject*>& list);
    void countLinkAggregate(const IDObject& child, bool added);

    QlId m_id;
    IDObject* m_owner = nullptr;
    std::uint32_t m_flags = 0;
    int m_archiveVersion = 0;
    std::uint32_t m_linkAggrs = 0;
    std::vector<SAttr> m_attrs;
    std::vector<SRefList> m_refs;
    std::vector<std::unique_ptr<IDObject>> m_aggrs;
};

// dynamic_cast shorthand used all over the engine.
template <class T> T* ql_cast(IDObject* o) { return dynamic_cast<T*>(o); }
template <class T> const T* ql_cast(const IDObject* o) { return dynamic_cast<const T*>(o); }
