// Attribute comparison of a pair node: its rows, their difference records and the equality of
// descriptions.
#include <algorithm>
#include <optional>

#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/compare/CZVShownValues.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/compare/IZVMetaAttributeSelector.h"
#include "gemdi/engine/compare/ZVOwnedContents.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/compare/ZVReferenceOrder.h"
#include "gemdi/engine/matching/ZVMatchingNameScope.h"
#include "platform/repository/CAbsTextConvertor.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"
#include "platform/repository/QlCast.h"
#include "platform/util/QlStrings.h"

namespace {
constexpr std::string_view kHyperlinkSeparator{"\x01\x03\x07\x09\x0A\x03", 6};

// The trimmed, non-empty pieces of a description: its text, then its serialized hyperlinks.
std::vector<std::string_view> splitRichText(std::string_view value)
{
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = value.find(kHyperlinkSeparator);
        // Without a further separator, at is npos and substr takes the whole rest as the last
        // piece.
        std::string_view piece = qlTrim(value.substr(0, at));
        // Dropping blank pieces keeps doubled separators from counting: a text, two separators and
        // a link give two pieces, not three.
        if (!piece.empty()) pieces.push_back(piece);
        if (at == std::string_view::npos) break;
        value.remove_prefix(at + kHyperlinkSeparator.size());
    }
    return pieces;
}

// A serialized hyperlink: "0|<link type>|<target id>|<text>" for an internal link to a model
// element, "1|<address>|<text>" for an external one. Any other piece is no hyperlink.
struct Hyperlink {
    enum Kind { Internal = 0, External = 1, Absent = 2 };
    // Stays Absent until every field has been read, so a piece with too few bars is no hyperlink
    // even if type is already filled.
    Kind kind = Absent;
    std::string_view type;     // internal: link type; external: address
    std::string_view target;   // internal: target id
    std::string_view text;

    // Cuts the piece at its bars without copying, so the fields are views into the caller's string
    // and live no longer than it. "0|T|7|a|b" gives type T, target 7 and text "a|b".
    static Hyperlink fromString(std::string_view piece)
    {
        Hyperlink link;
        // The size test comes first because piece[1] is read right after it.
        if (piece.size() < 2 || piece[1] != '|' || (piece[0] != '0' && piece[0] != '1')) return link;
        std::string_view rest = piece.substr(2);
        auto field = [&rest](std::string_view& out) {
            const std::size_t bar = rest.find('|');
            if (bar == std::string_view::npos) return false;
            out = rest.substr(0, bar);
            rest.remove_prefix(bar + 1);
            return true;
        };
        if (!field(link.type)) return link;
        if (piece[0] == '0' && !field(link.target)) return link;
        // The text is everything left over, so bars inside a link text survive.
        link.text = rest;
        link.kind = piece[0] == '0' ? Internal : External;
        return link;
    }
};

// Null when there is no project, or when the id is unreadable or null; internalLinksEqual treats
// all of these like a target that was not found.
IDObject* findTarget(IProject* project, std::string_view id)
{
    if (!project) return nullptr;
    const std::optional<QlId> qlId = QlId::fromString(id);
    if (!qlId || qlId->isNull()) return nullptr;
    // The guard covers the lookup only and ends with the function; the caller gets the bare
    // pointer.
    CZVProjectSwitchGuard guard(project);
    return project->findById(*qlId);
}

// Compares the cheap parts first and then the targets, each looked up in the project of its own
// side. Hence a must come from the left value and b from the right one.
bool internalLinksEqual(const Hyperlink& a, const Hyperlink& b)
{
    if (a.type != b.type) return false;
    // A changed link text is a difference.
    if (a.text != b.text) return false;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // Without a manager there are no projects or nodes to ask, so the ids themselves decide.
    if (!manager) return a.target == b.target;
    IDObject* left = findTarget(manager->getLeftProject(), a.target);
    IDObject* right = findTarget(manager->getRightProject(), b.target);
    // A target found on one side only is a difference. If neither is found, equal ids still count
    // as the same link.
    if (!left || !right) return !left && !right && a.target == b.target;
    // Different ids can mean the same target: elements that were matched share one node, so a link
    // that follows its matched target is no change.
    return manager->findNode(IZVCmpObject(left)) == manager->findNode(IZVCmpObject(right));
}

bool hyperlinksEqual(std::string_view a, std::string_view b)
{
    const Hyperlink la = Hyperlink::fromString(a);
    const Hyperlink lb = Hyperlink::fromString(b);
    if (la.kind != lb.kind) return false;
    switch (la.kind) {
    case Hyperlink::Internal:
        return internalLinksEqual(la, lb);
    case Hyperlink::External:
        // For an external link type holds the address, so this compares address and text; target
        // is unused for this kind.
        return la.type == lb.type && la.text == lb.text;
    case Hyperlink::Absent:
        break;
    }
    // Two pieces that are no hyperlinks are equal only character by character.
    return a == b;
}

bool plainTextsEqual(std::string_view a, std::string_view b)
{
    // With a convertor a change of formatting alone is no difference; without one the raw values
    // are compared, markup included.
    if (const CAbsTextConvertor* convertor = CAbsTextConvertor::theConvertor)
        return convertor->richToPlain(a) == convertor->richToPlain(b);
    return a == b;
}

// "UnNamedCalculatedName" of the element (of the owner of an implicit class).
std::string calculatedName(const IDObject* element)
{
    if (!element) return {};
    const IDObject* holder = element;
    // An implicit class takes the calculated name of its owner, provided it has one.
    if (auto* cls = qlCast<IClass>(element); cls && cls->isImplicit() && cls->getOwner())
        holder = cls->getOwner();
    const IProperty* property = ZVMatchingNameScope::calculatedNameProperty(holder);
    return property ? property->getValue() : std::string();
}
} // namespace

bool IZVTNDouble::compareRichTextValues(std::string_view a, std::string_view b)
{
    if (a == b) return true;
    const std::vector<std::string_view> pa = splitRichText(a);
    const std::vector<std::string_view> pb = splitRichText(b);
    if (pa.size() != pb.size()) return false;
    // Both values hold nothing but white space and separators, so "" and "  " are equal; it also
    // protects the access to pa[0] below.
    if (pa.empty()) return true;
    if (!plainTextsEqual(pa[0], pb[0])) return false;
    // Links are compared place by place, so the same links in another order make a difference.
    for (std::size_t i = 1; i < pa.size(); ++i)
        if (!hyperlinksEqual(pa[i], pb[i])) return false;
    return true;
}

// The value of the status names the side that changed: 1 right, 0 left, and initDecision takes
// that side. With base "a", left "a" and right "b" the result is Modified with 1; with left "b"
// and right "a" it is Modified with 0. If all three differ it stays Conflict, unless the text
// merge can join them.
SZVModification IZVTNDouble::classifyDifference(const std::string& name, std::string_view left, std::string_view right,
                                                const std::string_view* base, bool richText)
{
    SZVModification status(enumZVDiffKind::Conflict, 0);
    // Both tests are needed: addAttributeDifference passes a base value even when the node has no
    // valid base.
    if (!base || !m_base.isValid()) return status;
    if (compareAttributeValues(richText, left, *base)) return SZVModification(enumZVDiffKind::Modified, 1);
    if (compareAttributeValues(richText, right, *base)) return SZVModification(enumZVDiffKind::Modified, 0);
    // Both changed: merged without conflict only when the text merge also takes the attribute
    // at the start of the merge (order rows are merged by reordering).
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // The trial merge comes last, so it runs only for attributes that pass the other tests. Only
    // the kind changes; the value stays 0, so initDecision first takes the left side and then puts
    // the merged text over it.
    if (manager && isAttributeMergeable(name) && (isOrderAttribute(name) || isIgnoredAttribute(name)) &&
        manager->autoTextMergeAttribute(name, left, right, *base))
        status.kind = enumZVDiffKind::ModifiedBothNoConflict;
    return status;
}

namespace {
// One row read from the sides' tables, before it is stored, with its values' equalities.
struct PendingRow {
    // The values are views into the per-thread tables, so a row must be copied into m_rows before
    // those tables are cleared or filled again.
    AttrKey name;
    std::string_view left, right, base;
    CZVAttrRows::Same rightSame, baseSame;
};
} // namespace

// Works in three stages: collect the rows of all sides as views, copy them into m_rows in one go,
// then classify the differing ones. The tables are given up before the third stage, since from
// there on other code runs that might need them. Equal values get a row too, but no record.
void IZVTNDouble::computeAttributeDifferences()
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    // Without a left element no rows are read; the shown values are still created, with size 0.
    if (!m_left) {
        m_modifications.createShownValues(0, m_rows.get());
        return;
    }
    IDObject* baseElement = m_base.isValid() ? m_base.getObject() : nullptr;
    // The sides' attribute tables are read in place; their values are copied into the rows
    // before anything else runs. Per thread, not a lease: nothing here compares another node.
    static thread_local ScalarAttributeTable leftSide, rightSide, baseSide;
    const ScalarAttributeTable& leftTable = leftSide;
    // The left table must be filled first: the right and base tables receive it as an argument to
    // their own fill.
    leftSide.fill(m_left);
    const ScalarAttributeTable* rightTable = m_right ? (rightSide.fill(m_right, &leftSide), &rightSide) : nullptr;
    const ScalarAttributeTable* baseTable =
        baseElement ? (baseSide.fill(baseElement, &leftSide), &baseSide) : nullptr;
    // Tables of like elements mostly list their names in the same order: the row's own place
    // is looked at first.
    auto valueIn = [](const ScalarAttributeTable* table, AttrKey key, std::size_t near) {
        return table ? table->valueOf(key, near) : std::string_view();
    };
    using Same = CZVAttrRows::Same;

    // The rows first, so that their values are stored in one buffer of the right size.
    static thread_local std::vector<PendingRow> pending;   // as the tables above
    // The vector outlives the call because it is thread_local, which saves its memory but means it
    // may not be assumed empty.
    pending.clear();
    // Counts only text that must be stored. For left "abc", right "abc" and base "xy" it is 3 + 2
    // = 5: the right value is marked as Same::Left and costs nothing.
    std::size_t text = 0;
    auto add = [&](AttrKey key, std::string_view l, std::string_view r, std::string_view b) {
        PendingRow row{key, l, r, b, Same::None, Same::None};
        text += l.size();
        if (r == l)
            row.rightSame = Same::Left;
        else
            text += r.size();
        if (baseTable) {
            // The left value is tried first, so when all three are equal both right and base refer
            // to the left one.
            if (b == l)
                row.baseSame = Same::Left;
            else if (b == r)
                row.baseSame = Same::Right;
            else
                text += b.size();
        }
        pending.push_back(row);
    };
    for (std::size_t i = 0; i < leftTable.size(); ++i) {
        const AttrKey key = leftTable.keyAt(i);
        // Save stamps get no row, neither here nor in the pass over the right table, so they
        // cannot make a pair differ.
        if (IZVTreeNode::isSaveStampKey(key)) continue;
        add(key, leftTable.valueAt(i), valueIn(rightTable, key, i), valueIn(baseTable, key, i));
    }
    // Attributes set only on the right follow the left table's rows: without a row, a value
    // added on the right would never show and would be lost in the merge.
    if (rightTable)
        for (std::size_t i = 0; i < rightTable->size(); ++i) {
            const AttrKey key = rightTable->keyAt(i);
            // A name the left table also has was added by the first pass; a second row would give
            // one attribute two indices.
            if (leftTable.indexOf(key, i) != ScalarAttributeTable::npos || IZVTreeNode::isSaveStampKey(key)) continue;
            add(key, {}, rightTable->valueAt(i), valueIn(baseTable, key, i));
        }
    CZVAttrRows& rows = *m_rows;
    rows.setHasBase(baseTable != nullptr);
    // Rows that exist already are kept and not classified again: the loop below starts at this
    // index.
    const std::size_t first = rows.size();
    rows.reserve(first + pending.size(), rows.textSize() + text);
    for (const PendingRow& row : pending)
        rows.appendOutside(row.name, row.left, row.right, row.rightSame, row.base, row.baseSame);

    // The pending rows go first because their views point into the three tables cleared after
    // them.
    pending.clear();
    leftSide.clear();
    rightSide.clear();
    baseSide.clear();

    // Asked at the first differing row, before anything of the comparison runs.
    std::optional<bool> inStub;
    for (std::size_t i = first; i < rows.size(); ++i) {
        const std::string_view l = rows.left(i);
        const std::string_view r = rows.right(i);
        // The stored mark settles most equal rows without comparing text; l == r catches equal
        // values that carry no such mark.
        if (rows.rightIsLeft(i) || l == r) continue;
        if (!inStub) inStub = isInStubUnit();
        const std::string& name = rows.name(i);
        // An attribute that is not selected keeps its row but becomes neither pending nor a
        // record.
        if (manager && !manager->isAttributeSelected(name)) continue;
        const bool richText = isDescriptionAttribute(name);
        if (richText && compareRichTextValues(l, r)) continue;
        const auto index = std::int64_t(i);
        // Marked pending before the two exceptions below, so a row can be pending and yet have no
        // difference record.
        addPendingAttribute(index);
        // In a stub unit only the reserved attribute names can produce a record.
        if (*inStub && !CZeltaVineManager::isReservedAttributeName(name)) continue;
        if (name == ZVStr::Name) {
            // Two names that differ while both elements have the same non-empty calculated name
            // make no record.
            const std::string calculated = calculatedName(m_left);
            if (!calculated.empty() && calculated == calculatedName(m_right)) continue;
        }
        // A copy of the view, so that its address can be passed; a null pointer tells
        // classifyDifference that there was no base table.
        const std::string_view b = rows.base(i);
        setModification(index, classifyDifference(name, l, r, rows.hasBase() ? &b : nullptr, richText));
    }
    m_modifications.createShownValues(rows.size(), &rows);
    // The children of an element merged whole get no nodes: what it owns is compared as a row.
    if (m_right && ZVOwnedContents::isMergedWhole(m_left)) {
        // The descriptions become one extra row after the attribute rows, and that row makes the
        // pair differ when only owned content was changed.
        const std::string left = ZVOwnedContents::describe(*m_left);
        const std::string right = ZVOwnedContents::describe(*m_right);
        if (left != right)
            addAttributeDifference(ZVStr::OwnedElements, left, right,
                                   baseElement ? ZVOwnedContents::describe(*baseElement) : std::string());
    }
}

void IZVTNDouble::addAttributeDifference(const std::string& name, const std::string& left, const std::string& right,
                                         const std::string& base)
{
    // The attribute rows must exist first, since the new row's index is taken from the current row
    // count.
    m_modifications.ensureComputed();
    if (left != right) {
        // The index the row will get from appendAttributeRow below; nothing may add a row in
        // between.
        const auto index = std::int64_t(m_rows->size());
        addPendingAttribute(index);
        const std::string_view b = base;
        setModification(index, classifyDifference(name, left, right, &b, false));
        // Equality and status may have been answered already, and the new record makes those
        // answers stale.
        clearEqualityAnswers();
        clearStatusCaches();
        if (m_parent) m_parent->markChildPending(this);
    }
    // The row is added even when both values are equal; it then has no record.
    appendAttributeRow(name, left, right, base, false);
}

void IZVTNDouble::appendAttributeRow(const std::string& name, const std::string& left, const std::string& right,
                                     const std::string& base, bool withShownValue)
{
    m_modifications.ensureComputed();
    m_rows->append(name, left, right, base);
    const std::size_t count = m_rows->size();
    CZVShownValues* shown = m_modifications.shown();
    // Created for the rows before the new one; the resize below then adds the place for it.
    if (!shown) shown = &m_modifications.createShownValues(count - 1, m_rows.get());
    // Under a resolved parent no decision may be coming for this row, so it shows a side at once:
    // left for TakeLeft, right for any other decision. Otherwise it waits as pending if its values
    // differ.
    if ((m_parent && m_parent->isResolved()) || withShownValue) {
        shown->resize(count);
        shown->showSide(count - 1, m_decision == enumZVMergeSide::TakeLeft);
    } else {
        shown->resize(count);
        if (left != right) addPendingAttribute(std::int64_t(count - 1));
    }
}

void IZVTNDouble::addAttributeRowOnce(const std::string& name, const std::string& left, const std::string& right,
                                      const std::string& base, bool withShownValue, const SZVModification& status)
{
    m_modifications.ensureComputed();
    // The first row of a name wins; the values and status of a later call are dropped.
    if (findAttributeIndex(name) >= 0) return;
    // Set before the append, while the row count still equals the index of the new row.
    setModification(std::int64_t(m_rows->size()), status);
    appendAttributeRow(name, left, right, base, withShownValue);
}

void IZVTNDouble::removeAttributeRow(std::string_view name)
{
    m_modifications.ensureComputed();
    const int found = findAttributeIndex(name);
    if (found < 0) return;
    const auto index = std::size_t(found);
    // The row and its shown value go together, because both lists are addressed by the same index.
    m_rows->erase(index);
    if (CZVShownValues* shown = m_modifications.shown()) shown->erase(index);

    // Records and pending rows after the removed one move down by one.
    const auto removed = std::int64_t(index);
    // A copy, because removeModification changes the list it was read from.
    std::vector<CZVAttrModifications::Record> records;
    if (const auto* all = m_modifications.records()) records = *all;
    // All records are taken out before any is put back, so a shifted index cannot meet an old one.
    // Removing row 2 with records at 1, 2 and 4 leaves records at 1 and 3.
    for (const auto& record : records) m_modifications.removeModification(record.first);
    for (const auto& record : records)
        if (record.first != removed)
            m_modifications.setModification(record.first > removed ? record.first - 1 : record.first,
                                             record.second);
    if (m_pendingAttributes) {
        std::unordered_set<std::int64_t> moved;
        moved.reserve(m_pendingAttributes->size());
        for (std::int64_t i : *m_pendingAttributes)
            if (i != removed) moved.insert(i > removed ? i - 1 : i);
        *m_pendingAttributes = std::move(moved);
    }
    // The decisions for single attributes are keyed by row index too and must move in the same
    // way, or they would apply to the next row.
    if (m_attributeDecisions) {
        std::map<std::int64_t, enumZVMergeSide> moved;
        for (const auto& [i, decision] : *m_attributeDecisions)
            if (i != removed) moved.emplace(i > removed ? i - 1 : i, decision);
        *m_attributeDecisions = std::move(moved);
    }
}

bool IZVTNDouble::isAttributeMergeable(const std::string& name)
{
    // Asked first, because an order row is no attribute that the base class could judge.
    if (isOrderAttribute(name)) return canMergeAttributes();
    if (!IZVTreeNode::isAttributeMergeable(name)) return false;
    if (qlCast<ITableLayout>(m_left)) {
        // The selector is static and so built once, on the first table layout; the matrix list
        // below works alike.
        static const IZVListAttributesSelector tableFilter("DataColumns,TableElementTypes");
        return tableFilter.isSelected(name);
    }
    if (qlCast<IMatrixLayout>(m_left)) {
        static const IZVListAttributesSelector matrixFilter("CellElementTypes,FromElementTypes,ToElementTypes");
        return matrixFilter.isSelected(name);
    }
    return true;
}

bool IZVTNDouble::isAttributeExcludedFromMerge(const std::string& name)
{
    // The owned elements row and the reference order rows are made by the comparison and are not
    // attributes of the element, so they cannot be written like one.
    return IZVTreeNode::isAttributeExcludedFromMerge(name) || isOrderAttribute(name) ||
           name == "VariabilityCondition" || name == ZVStr::OwnedElements || ZVReferenceOrder::isRowName(name);
}

void IZVTNDouble::noteReferenceOrder(const std::string& reference, const ZVReferenceOrder::Texts& texts)
{
    addAttributeDifference(ZVReferenceOrder::rowName(reference), texts.left, texts.right, texts.base);
}

bool IZVTNDouble::isIgnoredAttribute(const std::string& name)
{
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    if (!manager) return false;
    if (manager->isAutoMergeableAttribute(name)) return true;
    // Order rows count only when the manager knows a base and the text merge is enabled.
    return isOrderAttribute(name) && manager->isBaseAware() && manager->isTextZeltaVineEnabled();
}

bool IZVTNDouble::isOrderAttribute(const std::string& name) { return m_matcher && m_matcher->isOrderAttribute(name); }

void IZVTNDouble::refreshShownValue(const std::string& name, IDObject* element)
{
    // An order row has no attribute behind it that could be read again from the element.
    if (!element || isOrderAttribute(name)) return;
    m_modifications.ensureComputed();
    const int index = findAttributeIndex(name);
    if (index < 0) return;
    CZeltaVineManager* manager = CZeltaVineManager::getGlobal();
    const std::uint32_t mode = manager ? manager->getMode() : 0;
    // A shown side value keeps the value it showed.
    if (CZVShownValues* shown = m_modifications.shown(); shown && std::size_t(index) < shown->size())
        shown->detach(std::size_t(index));
    // An element that is neither side changes no row value. The difference record is not
    // classified again here.
    if (element == m_left)
        m_rows->setLeft(std::size_t(index), element->getAttributeValue(name, mode));
    else if (element == m_right)
        m_rows->setRight(std::size_t(index), element->getAttributeValue(name, mode));
}
