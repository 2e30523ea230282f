/*
 * Shows a model element as a table of attributes, a table of references and a list of aggregates,
 * and writes such a pack back into an element. A row mostly holds a key, a source and a position,
 * and its text or list is read from the element when asked for; a row that is edited gets a copy
 * of its own. The element must therefore outlive its pack. packInto resets a pack and then fills
 * it, while unpack sets attributes, references and aggregates in that order. ScalarAttributeTable
 * builds just the attribute rows, as views read in place.
 */
#include "platform/repository/PackedObject.h"

#include <algorithm>
#include <array>

#include "platform/repository/Metaclasses.h"
#include "platform/repository/StringPool.h"

// Looks two owners up: the message's owner must be a collaboration and that one's owner an IMSC. A
// missing owner makes the cast give null, so the answer is false.
bool isSequenceDiagramMessage(const IDObject* element)
{
    if (!element || !element->metaClass().isA(IMessage::staticMetaClass())) return false;
    const IDObject* collaboration = element->getOwner();
    return dynamic_cast<const ICollaboration*>(collaboration) && dynamic_cast<const IMSC*>(collaboration->getOwner());
}

namespace PackMode {
// These tests settle which rows a pack gets. ScalarAttributes goes without references and
// aggregates but keeps the identity rows; GraphicAttributes has none of the three.
bool hasReferences(int mode) { return mode != GraphicAttributes && mode != ScalarAttributes; }
bool hasAggregates(int mode) { return mode != GraphicAttributes && mode != ScalarAttributes; }
bool hasIdentity(int mode) { return mode != GraphicAttributes; }
// Apart from None, the lowest bit of the mode decides, so a mode of 5 drops the sequence.
bool dropsSequence(int mode) { return mode == None || (mode & 1) != 0; }
} // namespace PackMode

namespace {
// Gives functions that return a reference something lasting to refer to when there is no list.
const std::vector<IHandle>& emptyList()
{
    static const std::vector<IHandle> empty;
    return empty;
}

// The place of name among a table's entries; npos when absent. A name viewed in the pool (what
// nameAt gives) is found by its address, without hashing it.
template <class Entries> std::size_t indexIn(const Entries& entries, std::string_view name)
{
    if (!name.empty())
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string_view own = PackedObject::nameOf(entries[i]);
            // The length must match too, since a shorter view can start at the same character.
            if (own.data() == name.data() && own.size() == name.size()) return i;
        }
    // Text that lies elsewhere, such as a literal, misses the pass by address and is matched by
    // its key. A zero key ends the search, as there is nothing to compare the rows with.
    const AttrKey key = StringPool::find(name);
    if (!key) return std::size_t(-1);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].key == key) return i;
    return std::size_t(-1);
}

// Accepts an id with or without the prefix. Text shorter than the prefix does no harm, because
// substr cuts the count to what is there.
std::optional<QlId> parseIdText(std::string_view text)
{
    constexpr std::string_view prefix = "GUID ";
    if (text.substr(0, prefix.size()) == prefix) text.remove_prefix(prefix.size());
    return QlId::fromString(text);
}
} // namespace

namespace {
struct PackKeys {
    AttrKey ownerHandle = attrKey("_ownerHandle");
    AttrKey id = attrKey("id");
    AttrKey fileName = attrKey("fileName");
    AttrKey persistAs = attrKey("persistAs");
    AttrKey sequence = attrKey("Sequence");
};
// Made at the first call and not as a global, so it doesn't depend on the order in which globals
// of other files are set up.
const PackKeys& keys()
{
    static const PackKeys k;
    return k;
}
} // namespace

std::string_view PackedObject::keyText(AttrKey key)
{
    // The pool keeps a key's text unchanged for the life of the process, so views of it are
    // kept too (nothing here can go stale), in pages of 256 keys made on first use.
    using Page = std::array<std::string_view, 256>;
    static std::vector<std::unique_ptr<Page>> pages;
    // The low eight bits choose the slot and the rest the page: key 0x0305 is slot 5 of page 3.
    // Pages are held by pointer, so growing the vector moves no views.
    const std::size_t page = key >> 8;
    if (page >= pages.size()) pages.resize(page + 1);
    if (!pages[page]) pages[page] = std::make_unique<Page>();
    std::string_view& text = (*pages[page])[key & 0xFF];
    if (!text.data()) text = attrKeyName(key);   // a pooled text is never a null view
    return text;
}

AttrKey PackedObject::ownerHandleKey() { return keys().ownerHandle; }
AttrKey PackedObject::idKey() { return keys().id; }
AttrKey PackedObject::fileNameKey() { return keys().fileName; }
AttrKey PackedObject::persistAsKey() { return keys().persistAs; }
AttrKey PackedObject::sequenceKey() { return keys().sequence; }

PackedObject::PackedObject(const IDObject* owner, int mode) : m_owner(owner), m_mode(mode)
{
    // The tables reach the element and the id text through this pointer, so it must name the
    // object that holds them.
    m_attrs.m_packed = this;
    m_handles.m_packed = this;
}

void PackedObject::reset(const IDObject* owner, int mode)
{
    m_owner = owner;
    m_mode = mode;
    m_id = QlId();
    // A zero length marks the id text as not yet written.
    m_idLength = 0;
    m_attributesOnDemand = false;
    m_attrs.clear();
    m_handles.clear();
    // Handles::clear leaves the owner list alone, so it is dropped here; otherwise the next
    // element would show the owner of the last one.
    m_handles.m_ownerBuilt = false;
    m_handles.m_ownerList.clear();
    m_aggrs.clear();
}

namespace {
// Writes "GUID " and the id's text form (8-4-4-4-12 lower-case hex digits) at out, two digits at
// a time, and gives the length written (41).
std::uint8_t writeIdText(const QlId& id, char* out)
{
    static constexpr auto pairs = [] {
        std::array<char, 512> table{};
        constexpr char digits[] = "0123456789abcdef";
        for (std::size_t b = 0; b < 256; ++b) {
            // Byte b has its two digits at 2b and 2b + 1: for 0xAF (175) 'a' is at 350 and 'f' at
            // 351.
            table[2 * b] = digits[b >> 4];
            table[2 * b + 1] = digits[b & 0xF];
        }
        return table;
    }();
    static constexpr std::string_view prefix = "GUID ";
    std::copy(prefix.begin(), prefix.end(), out);
    char* at = out + prefix.size();
    // Writes the low count bytes of word, the last one first.
    auto hex = [](char* to, std::uint64_t word, int count) {
        // Fills from the right. For word 0x1234 and count 2, "34" goes to place 2, the shift
        // brings 0x12 down and "12" goes to place 0. Bytes above count are ignored, which is why
        // the calls below can pass shifted words without masking them.
        for (int i = count - 1; i >= 0; --i, word >>= 8) {
            const char* pair = &pairs[2 * (word & 0xFF)];
            to[2 * i] = pair[0];
            to[2 * i + 1] = pair[1];
        }
    };
    const std::uint64_t hi = id.hi();
    const std::uint64_t lo = id.lo();
    // hi supplies the groups of 4, 2 and 2 bytes, lo those of 2 and 6. No closing zero is written,
    // so readers must go by the length, and out needs room for 41 characters.
    hex(at, hi >> 32, 4);
    at[8] = '-';
    hex(at + 9, hi >> 16, 2);
    at[13] = '-';
    hex(at + 14, hi, 2);
    at[18] = '-';
    hex(at + 19, lo >> 48, 2);
    at[23] = '-';
    hex(at + 24, lo, 6);
    return std::uint8_t(prefix.size() + 36);
}
} // namespace

// The view points into this object's own buffer, so it must not be used after the object is gone
// or has been reset for another element.
std::string_view PackedObject::idText() const
{
    // Written on the first read: most packed objects never show their id as text.
    if (!m_idLength) m_idLength = writeIdText(m_id, m_idText);
    return {m_idText, m_idLength};
}

void PackedObject::addIdentity(bool isUnit)
{
    // Rows that are still pending are made first. If the mode has identity rows, they are there
    // after this call, and put below then only sets their source again.
    if (m_attributesOnDemand) makeAttributes();
    // The id as it is now; most packed objects never show it as text.
    m_id = m_owner->getID();
    // Forgets text written for an earlier id, so that the next read writes it anew.
    m_idLength = 0;
    const PackKeys& k = keys();
    // A stored copy of a row (its first one) gives its place to the element's own state; the
    // table's key bits mostly tell at once that there is none.
    auto put = [this](AttrKey key, Attributes::Source source) {
        const std::size_t i = m_attrs.indexOf(key);
        if (i == Attributes::npos)
            m_attrs.add(key, source);
        else
            m_attrs.m_entries[i].source = source;
    };
    put(k.id, Attributes::Source::Id);
    // valueAt casts the owner to IUnit for these two rows without a check, so isUnit may be true
    // only for an element that is one.
    if (isUnit) {
        put(k.fileName, Attributes::Source::FileName);
        put(k.persistAs, Attributes::Source::PersistAs);
    }
}

void PackedObject::reserve(std::size_t attributes, std::size_t references)
{
    // packInto passes 0 attributes, since makeAttributes reserves room for its own rows when it
    // runs.
    if (attributes) getNamesAndValuesAtt().m_entries.reserve(attributes);
    m_handles.m_entries.reserve(references);
}

void PackedObject::packAttributes(bool onDemand)
{
    // makeAttributes takes the flag back, so it stays set only when the rows are left for later.
    m_attributesOnDemand = true;
    if (!onDemand) makeAttributes();
}

void PackedObject::makeAttributes() const
{
    // Cleared before any row is made: addIdentity tests the flag and would otherwise call back
    // here without end.
    m_attributesOnDemand = false;
    // Packed objects are made non-const: the rows may be made through a const view.
    auto* self = const_cast<PackedObject*>(this);
    Attributes& attrs = self->m_attrs;
    const std::vector<SAttr>& stored = m_owner->attributes();
    // The three extra places are for id, fileName and persistAs.
    attrs.m_entries.reserve(attrs.m_entries.size() + stored.size() + 3);
    // The position is kept beside the key so that valueAt can go straight to the attribute.
    for (std::size_t i = 0; i < stored.size(); ++i) attrs.add(stored[i].key, Attributes::Source::Stored, std::uint32_t(i));
    if (PackMode::hasIdentity(m_mode)) self->addIdentity(m_owner->metaClass().isUnit);
    if (PackMode::dropsSequence(m_mode) && isSequenceDiagramMessage(m_owner))
        attrs.remove(attrKeyName(PackedObject::sequenceKey()));
}

// Adds the row alone; listAt makes its list at the first read.
void PackedObject::addOwnerReference() { m_handles.add(ownerHandleKey(), Handles::Source::Owner); }

// ---- attributes ----

std::string_view PackedObject::Attributes::nameAt(std::size_t i) const { return nameOf(m_entries[i]); }

// The result is a view, not a copy: it lasts only as long as the text in the element, the owned
// texts or the id buffer stays as it is.
std::string_view PackedObject::Attributes::valueAt(std::size_t i) const
{
    const Entry& e = m_entries[i];
    const IDObject* owner = m_packed->m_owner;
    switch (e.source) {
    case Source::Stored: {
        // The place the attribute had when packed, while it still holds the key; a table whose
        // keys were all different also had no attribute twice in the element.
        const std::vector<SAttr>& stored = owner->attributes();
        if (m_keys.unique() && e.index < stored.size() && stored[e.index].key == e.key) return stored[e.index].value;
        // The element has changed since packing or holds a key twice, so the key is looked up
        // again. An attribute that has since been removed reads as empty.
        const std::string* v = owner->findAttr(e.key);
        return v ? std::string_view(*v) : std::string_view();
    }
    case Source::Owned:
        return (*m_owned)[e.index];
    case Source::Id:
        return m_packed->idText();
    case Source::FileName:
        return static_cast<const IUnit*>(owner)->getFileName();
    case Source::PersistAs:
        return static_cast<const IUnit*>(owner)->isSaveUnit() ? persistAsUnit : std::string_view();
    }
    return {};
}

std::size_t PackedObject::Attributes::indexOf(AttrKey key) const
{
    // A no is final, but a yes may be wrong, so the rows still have to be searched.
    if (!m_keys.mayHold(key)) return npos;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == key) return i;
    return npos;
}

std::size_t PackedObject::Attributes::indexOf(AttrKey key, std::size_t near) const
{
    // near is only a hint, and it is trusted only while no key occurs twice. With a key in rows 1
    // and 4, a hint of 4 must still give 1, the first match.
    if (m_keys.unique() && near < m_entries.size() && m_entries[near].key == key) return near;
    return indexOf(key);
}

std::size_t PackedObject::Attributes::indexOf(std::string_view name) const { return indexIn(m_entries, name); }

std::optional<std::string_view> PackedObject::Attributes::find(std::string_view name) const
{
    std::size_t i = indexOf(name);
    // An absent attribute gives nullopt here and an empty view in value, so only find tells it
    // from one whose text is empty.
    if (i == npos) return std::nullopt;
    return valueAt(i);
}

std::string_view PackedObject::Attributes::value(std::string_view name) const
{
    std::size_t i = indexOf(name);
    return i == npos ? std::string_view() : valueAt(i);
}

void PackedObject::Attributes::makeOwned(Entry& e, std::string value)
{
    if (!m_owned) m_owned = std::make_unique<std::deque<std::string>>();
    // A row that already has its own text is overwritten in its slot, so setting it repeatedly
    // doesn't lengthen the deque.
    if (e.source == Source::Owned) {
        (*m_owned)[e.index] = std::move(value);
        return;
    }
    e.source = Source::Owned;
    e.index = std::uint32_t(m_owned->size());
    // Adding at the end of a deque leaves its other strings where they are, so views of them taken
    // earlier stay valid.
    m_owned->push_back(std::move(value));
}

void PackedObject::Attributes::set(std::string_view name, std::string value) { set(attrKey(name), std::move(value)); }

void PackedObject::Attributes::set(AttrKey key, std::string value)
{
    // Changes the pack alone; the element keeps its own value until the pack is put back.
    std::size_t i = indexOf(key);
    if (i == npos) {
        // The new row must not start as Owned: makeOwned would take its position for an existing
        // slot. As a Stored row it is given a fresh one.
        add(key, Source::Stored, kNoPosition);
        i = m_entries.size() - 1;
    }
    makeOwned(m_entries[i], std::move(value));
}

bool PackedObject::Attributes::remove(std::string_view name)
{
    std::size_t i = indexOf(name);
    if (i == npos) return false;
    // m_keys still remembers the removed key. That costs a search at most, because the rows have
    // the last word.
    m_entries.erase(i);
    return true;
}

void PackedObject::Attributes::clear()
{
    m_entries.clear();
    m_keys.clear();
    m_owned.reset();
}

// ---- handles ----

std::string_view PackedObject::Handles::nameAt(std::size_t i) const { return nameOf(m_entries[i]); }

const std::vector<IHandle>& PackedObject::Handles::listAt(std::size_t i) const
{
    const Entry& e = m_entries[i];
    const IDObject* owner = m_packed->m_owner;
    switch (e.source) {
    case Source::Stored: {
        // As for attributes: the place the reference had when packed, while it holds the key.
        const std::vector<SRefList>& stored = owner->references();
        // With a repeated key the position can't be used, since findRefs has to settle which list
        // the key stands for.
        if (m_keys.unique() && e.index < stored.size() && stored[e.index].key == e.key) return stored[e.index].handles;
        const std::vector<IHandle>* list = owner->findRefs(e.key);
        return list ? *list : emptyList();
    }
    case Source::Owned:
        return (*m_owned)[e.index];
    case Source::Owner:
        // The flag is separate from the list because an element without an owner has an empty list
        // too. Once built, the list stays the same until reset, even if the element gets another
        // owner.
        if (!m_ownerBuilt) {
            m_ownerBuilt = true;
            if (const IDObject* o = owner->getOwner()) m_ownerList.emplace_back(o);
        }
        return m_ownerList;
    }
    return emptyList();
}

std::size_t PackedObject::Handles::indexOf(std::string_view name) const { return indexIn(m_entries, name); }

std::size_t PackedObject::Handles::indexOfKey(AttrKey key) const
{
    if (!m_keys.mayHold(key)) return npos;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == key) return i;
    return npos;
}

const std::vector<IHandle>* PackedObject::Handles::find(std::string_view name) const
{
    std::size_t i = indexOf(name);
    // The pointer leads to the element's list or to the pack's own one, not to a copy, so it ends
    // when that list does.
    return i == npos ? nullptr : &listAt(i);
}

const std::vector<IHandle>* PackedObject::Handles::find(AttrKey key) const
{
    const std::size_t i = indexOfKey(key);
    return i == npos ? nullptr : &listAt(i);
}

std::vector<IHandle>& PackedObject::Handles::newOwned(std::uint32_t& index)
{
    if (!m_owned) m_owned = std::make_unique<std::deque<std::vector<IHandle>>>();
    // The caller's row learns its slot before the list is added: with two lists present the new
    // one is number 2. References to the earlier lists stay valid as the deque grows.
    index = std::uint32_t(m_owned->size());
    return m_owned->emplace_back();
}

std::vector<IHandle>& PackedObject::Handles::makeOwned(Entry& e)
{
    if (e.source != Source::Owned) {
        // The list is copied while the row still says where it comes from; with the source changed
        // first, listAt would look for a slot that isn't there yet. The row number comes from the
        // address of e, so e must lie in m_entries itself.
        std::vector<IHandle> copy = listAt(std::size_t(&e - m_entries.data()));
        e.source = Source::Owned;
        newOwned(e.index) = std::move(copy);
    }
    return (*m_owned)[e.index];
}

std::vector<IHandle>& PackedObject::Handles::edit(std::string_view name)
{
    std::size_t i = indexOf(name);
    if (i != npos) return makeOwned(m_entries[i]);
    add(attrKey(name), Source::Owned);
    // The row just added is the last one, and newOwned fills in its index. Until then it refers to
    // no list.
    return newOwned(m_entries.back().index);
}

void PackedObject::Handles::set(std::string_view name, std::vector<IHandle> handles)
{
    edit(name) = std::move(handles);
}

bool PackedObject::Handles::remove(std::string_view name)
{
    std::size_t i = indexOf(name);
    if (i == npos) return false;
    m_entries.erase(i);
    return true;
}

bool PackedObject::Handles::remove(AttrKey key)
{
    const std::size_t i = indexOfKey(key);
    if (i == npos) return false;
    m_entries.erase(i);
    return true;
}

void PackedObject::Handles::clearReferences()
{
    AttrKey owner = ownerHandleKey();
    // Lists owned by the dropped rows stay in the deque until clear, since the index of a
    // remaining row counts places in it.
    m_entries.eraseIf([owner](const Entry& e) { return e.key != owner; });
}

void PackedObject::Handles::clear()
{
    m_entries.clear();
    m_keys.clear();
    m_owned.reset();
}

// ---- the table of a ScalarAttributes pack, read in place ----

void ScalarAttributeTable::clear()
{
    m_rows.clear();
    // An empty view also tells fill that this table has no id text to lend when it is passed as
    // like.
    m_idView = {};
    m_keys.clear();
}

std::size_t ScalarAttributeTable::indexOf(AttrKey key) const
{
    if (!m_keys.mayHold(key)) return npos;
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].key == key) return i;
    return npos;
}

// What IDObject::packInto builds for PackMode::ScalarAttributes, in the same steps: the stored
// attributes (a key stored twice shows its first value in both rows), the identity rows, then
// no "Sequence" for a sequence diagram's message.
void ScalarAttributeTable::fill(const IDObject* element, const ScalarAttributeTable* like)
{
    // The rows are views into the element, so it must stay unchanged while the table is read. If
    // the id text is taken from like, that text must last as long too.
    clear();
    const std::vector<SAttr>& stored = element->attributes();
    m_rows.reserve(stored.size() + 3);
    for (const SAttr& a : stored) {
        const std::size_t first = indexOf(a.key);
        // The key has to be noted before the next round, because indexOf believes m_keys when it
        // says a key is absent.
        m_keys.note(a.key, [first] { return first != npos; });
        m_rows.push_back({a.key, first != npos ? m_rows[first].value : std::string_view(a.value)});
    }
    const PackKeys& k = keys();
    m_id = element->getID();
    // Equal ids have equal text, so the existing one is shared and the 41 characters needn't be
    // written again.
    if (like && like->m_idView.data() && like->m_id == m_id)
        m_idView = like->m_idView;
    else
        m_idView = {m_idText, writeIdText(m_id, m_idText)};
    put(k.id, m_idView);
    if (element->metaClass().isUnit) {
        const auto* unit = static_cast<const IUnit*>(element);
        put(k.fileName, unit->getFileName());
        put(k.persistAs, unit->isSaveUnit() ? PackedObject::persistAsUnit : std::string_view());
    }
    // The table is asked first, so the owners are looked up only for an element that has such a
    // row.
    if (const std::size_t at = indexOf(k.sequence); at != npos && isSequenceDiagramMessage(element))
        m_rows.erase(m_rows.begin() + std::ptrdiff_t(at));
}

EXTPackedObjectManager& EXTPackedObjectManager::instance()
{
    static EXTPackedObjectManager manager;
    return manager;
}

// ---- IDObject: packing and putting back ----

PackedObject* IDObject::pack(std::uint32_t /*context*/, int /*flags*/, int mode) const
{
    auto packed = std::make_unique<PackedObject>(this, mode);
    packInto(*packed, mode);
    // The caller takes ownership. Until here the unique_ptr frees the pack if filling it throws.
    return packed.release();
}

void IDObject::packInto(PackedObject& out, int mode, bool attributesOnDemand) const
{
    out.reset(this, mode);
    PackedObject* packed = &out;
    bool references = PackMode::hasReferences(mode);
    // The one extra place is for the owner's row, which is there in every mode.
    packed->reserve(0, references ? m_refs.size() + 1 : 1);
    packed->packAttributes(attributesOnDemand);

    packed->addOwnerReference();
    // The position given is the one in m_refs, not the row's: the owner has row 0, so m_refs[2]
    // becomes row 3 with position 2.
    if (references)
        for (std::size_t i = 0; i < m_refs.size(); ++i) packed->addStoredReference(m_refs[i].key, std::uint32_t(i));
    if (PackMode::hasAggregates(mode)) packAggregates(packed->getAggrs(), mode);
    // Comes last, when the references and aggregates the mode asks for are in place. Attribute
    // rows may still be pending if they were left on demand.
    packDerived(*packed, mode);
}

void IDObject::packAggregates(std::vector<IDObject*>& out, int /*mode*/) const
{
    // Appends to what out already holds. The pointers are plain ones, and the element goes on
    // owning its aggregates.
    out.reserve(out.size() + m_aggrs.size());
    for (const auto& a : m_aggrs) out.push_back(a.get());
}

void IDObject::packDerived(PackedObject& /*packed*/, int /*mode*/) const {}

// Such a reference can be read from a pack but is not put back, because it follows from where the
// element is placed.
bool IDObject::isDerivedReference(AttrKey key) const { return key == PackedObject::ownerHandleKey(); }

void IDObject::unpack(const PackedObject& packed, int /*flags*/, int /*mode*/)
{
    // Attributes and references are only set, so those the pack lacks are not removed by these two
    // calls.
    PutAttributeNamesAndValues(packed, 0);
    PutHandlesNamesAndValues(packed, 0);
    PutAggrValues(packed, 0);
}

void IDObject::takeIdText(std::string_view text)
{
    // Text that gives no id, a null id or the present one leaves the element's id untouched.
    if (std::optional<QlId> id = parseIdText(text); id && !id->isNull() && *id != m_id) qlxSetId(*id);
}

void IDObject::PutAttributeNamesAndValues(const PackedObject& packed, std::uint32_t /*context*/)
{
    // Null for an element that isn't a unit; its fileName and persistAs rows are then set as
    // ordinary attributes.
    auto* unit = dynamic_cast<IUnit*>(this);
    const PackedObject::Attributes& attrs = packed.getNamesAndValuesAtt();
    for (std::size_t i = 0; i < attrs.size(); ++i) {
        AttrKey key = attrs.keyAt(i);
        std::string_view value = attrs.valueAt(i);
        if (key == PackedObject::idKey()) {
            takeIdText(value);
        } else if (unit && key == PackedObject::fileNameKey()) {
            unit->setFileName(std::string(value));
        } else if (unit && key == PackedObject::persistAsKey()) {
            // Any other text turns it off, including the empty value that valueAt gives for a unit
            // not saved by itself.
            unit->setSaveUnit(value == PackedObject::persistAsUnit);
        } else {
            setAttr(key, std::string(value));
        }
    }
}

void IDObject::PutHandlesNamesAndValues(const PackedObject& packed, std::uint32_t /*context*/)
{
    IProject* project = GetMyProject();
    // An element that has no project yet uses the active one. If there is none either, the handles
    // keep what they have.
    if (!project) project = CurrentWorkspace::GetActiveProject();
    const PackedObject::Handles& handles = packed.getNamesAndValuesHandles();
    for (std::size_t i = 0; i < handles.size(); ++i) {
        AttrKey key = handles.keyAt(i);
        if (isDerivedReference(key)) continue;
        // A copy, because the handles are given another project below and the pack's list must not
        // change with them.
        std::vector<IHandle> list = handles.listAt(i);
        if (project)
            for (IHandle& h : list) h.setProject(project);
        setRefs(key, std::move(list));
    }
}

void IDObject::PutAggrValues(const PackedObject& packed, std::uint32_t /*context*/) { placeAggregates(packed.getAggrs()); }

std::string IDObject::getAttributeValue(std::string_view name, std::uint32_t /*context*/) const
{
    // Names the element answers from its own state come before getAttr, so a stored attribute of
    // the same name is hidden, as it is in a pack with identity rows.
    if (name == "id") return m_id.getQlIdStr();
    if (auto* unit = dynamic_cast<const IUnit*>(this)) {
        if (name == "fileName") return unit->getFileName();
        if (name == "persistAs") return std::string(unit->isSaveUnit() ? PackedObject::persistAsUnit : std::string_view());
    }
    // No mode is given here, so a sequence diagram's message reads as empty in every case.
    if (name == "Sequence" && isSequenceDiagramMessage(this)) return {};
    return getAttr(name);
}
