#pragma once
// Matches the children of a pair node and, beside that, compares the order of the node's
// ordered aggregates (template parameters, dependencies, attributes, operations, associations,
// literals, arguments, file fragments). A differing order becomes an "Aggregate Order - <plural>"
// row of the node, whose values list the order names of each side one per line; when the merged
// element is built, its children follow the order the row shows.
//
// The ordered kinds of each element kind and their plural names are in the table `OrderedKinds`
// of CZVCmpNodeAggregateMatcher.cpp.
//
// The rows of a package's top-level class live on the package's node: the node table maps the
// package node to the class's matcher.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IDObject;
class INObject;
class IZVTreeNode;
class PackedObjectHolder;
struct SZVCmpNode;

class CZVCmpNodeAggregateMatcher {
public:
    // What the matcher needs of the two-sided node it serves. A node's parent counts as a
    // two-sided node when it implements this interface.
    class Owner {
    public:
        // The tree node itself.
        virtual IZVTreeNode& getOrderNode() = 0;
        // Appends a row; it is a difference (kind from the base value) when left and right differ.
        virtual void addAttributeDifference(const std::string& name, const std::string& left, const std::string& right,
                                            const std::string& base) = 0;

    protected:
        ~Owner() = default;
    };

    // The order of one ordered kind on each side: order names joined by '\n'.
    struct CAggrOrderAttribute {
        std::string pluralName;
        std::string baseOrder;
        std::string leftOrder;
        std::string rightOrder;
        int kind = -1;   // index into the ordered kinds; which children a reordering moves

        // Both sides empty, or the same on both sides: no row.
        bool isEqual() const { return (leftOrder.empty() && rightOrder.empty()) || leftOrder == rightOrder; }
    };
    using CListAggrOrderAttribute = std::vector<CAggrOrderAttribute>;

    // (matching name, element) of one ordered kind on one side, in the owner's order.
    struct SNamedObject {
        std::string name;
        INObject* element = nullptr;
    };
    using CListStringNObjectPair = std::vector<SNamedObject>;

    // An entry of the ordered merge: the elements of one name on each side (any may be null).
    struct CNamedZVCmpNode {
        std::string name;
        INObject* base = nullptr;
        INObject* left = nullptr;
        INObject* right = nullptr;
    };
    using CListNamedZVCmpNode = std::vector<CNamedZVCmpNode>;
    using Children = std::vector<std::unique_ptr<IZVTreeNode>>;

    explicit CZVCmpNodeAggregateMatcher(Owner& owner);
    virtual ~CZVCmpNodeAggregateMatcher();
    CZVCmpNodeAggregateMatcher(const CZVCmpNodeAggregateMatcher&) = delete;
    CZVCmpNodeAggregateMatcher& operator=(const CZVCmpNodeAggregateMatcher&) = delete;

    // The owner's children matched across the three packed elements (any may be empty), once per
    // node. Records the order rows and adds them to the owner (or, for a top-level class, to its
    // parent).
    std::vector<SZVCmpNode> match(const PackedObjectHolder& left, const PackedObjectHolder& right,
                                  const PackedObjectHolder& base);
    // Whether match could find or record anything: some side has aggregates, or the element is
    // a top-level class, whose matcher registers with the parent. Without, no matcher is needed.
    static bool hasWork(const PackedObjectHolder& left, const PackedObjectHolder& right,
                        const PackedObjectHolder& base);

    // Whether name is one of the order rows this matcher (or the matcher of a top-level class
    // whose rows live on this owner) added.
    bool isOrderAttribute(std::string_view name) const;
    // Moves the merged children into the order that the order rows show, where the row's shown
    // value is not the order of the side the node takes. Nothing when "DisableAggregatesOrderMerge"
    // is on.
    void reorderMergedAggregates(Children& children);
    // The order rows added (equal orders are dropped).
    const CListAggrOrderAttribute& getOrderAttributes() const { return m_orderAttributes; }

    // Forgets the node's entry in the node table; the two-sided node calls it when it goes.
    static void removeNodeEntry(const Owner* node);

    // "Aggregate Order", followed by " - " and the plural name when there is one.
    static std::string getOrderAttributeName(std::string_view pluralName);
    // The name an element stands under in an order row: an interface item's signature, else its
    // display name or, when set, its "UnNamedCalculatedName" property.
    static std::string getOrderName(const IDObject* element);
    // Left order, with the right-only entries inserted where they stood relative to the common
    // ones. Of several right entries of one name only the first takes part.
    static CListNamedZVCmpNode mergeOrderedNames(const CListStringNObjectPair& left,
                                                 const CListStringNObjectPair& right);
    // Moves, for each line of order in turn, the first included child whose taken element has
    // that order name (and, with kind set, is of that ordered kind) in front of the children not
    // moved, which keep their order.
    static void reorderChildren(Children& children, std::string_view order, int kind = -1);

    // General settings, each read once per process.
    static bool isAggregateOrderDisabled();        // "DisableAggregatesOrder"; modes 16 and 512 count as on
    static bool isClassAggregateOrderDisabled();   // "Disable7614AggregatesOrder"; modes 16 and 512 too
    static bool isAggregatesOrderMergeDisabled();  // "DisableAggregatesOrderMerge"
    static void resetSettings();                   // tests

private:
    class CProcessingCase;
    struct MatchIndex;

    const CProcessingCase& chooseProcessingCase(const IDObject* element);
    struct SideCandidates;

    // Merges one kind's lists, assigns the bases, and records the kind's order (or, with the
    // order disabled, appends the merged entries to the matches).
    // slot: the kind's place in the case's kinds (its lists in the sides' byKind).
    void collectOrderedKind(int kind, std::size_t slot, SideCandidates& left, SideCandidates& right,
                            SideCandidates& base, std::vector<SZVCmpNode>& matches, MatchIndex& index);
    // The kind's order row, added empty on first use.
    CAggrOrderAttribute& orderAttribute(int kind);
    void addOrderAttributesToNode(Owner& node);

    CListAggrOrderAttribute m_orderAttributes;
    Owner& m_owner;
    Owner* m_rowOwner = nullptr;   // the parent that shows this matcher's rows (top-level class)
    bool m_topLevelClass = false;
};
