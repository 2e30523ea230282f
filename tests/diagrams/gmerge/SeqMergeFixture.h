/*
 * Builds a three-way comparison from plain message lists and answers questions about the merged
 * chart by message name. The comparison calls build for a side, which makes the model elements and
 * then lets draw add their items; both file what they make in m_named, graphic items under "|"
 * plus the name, and the later lookups go through that map. openMerged sets m_merged and has to
 * come before take, place and the readers of the merged chart. take copies an item and passes the
 * copy to place, which runs the merge helper between a view of the side and a view of the merge.
 */
#pragma once
// A compared sequence diagram "Talk" with lifelines a, b and c, built per side from a list of
// messages in their collaboration order, each drawn at its own height; and the graphical merge
// of one of its items into the merged diagram, placed by the helper as the merge does it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gemdi/diagrams/ZVDiagramComparison.h"
#include "gemdi/diagrams/gmerge/CZVGraphicalMergeHelper.h"
#include "gemdi/engine/manager/CZVUndoGuard.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/nodes/IZVCGIObject.h"
#include "gemdi/nodes/IZVCollaborationAggregate.h"
#include "gemdi/nodes/IZVDiagramAbsDouble.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IObjectBrokerFacade.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "tests/engine/common/ThreeWayComparison.h"
#include "tests/support/ElementState.h"

namespace sdtest {

enum class Shape { Arrow, Box, Found, Lost };

// The tests fill this by position, so the order of the fields matters: name, ends, height, shape,
// then the two flags.
struct Msg {
    std::string name;
    // One of the lifelines "a", "b" or "c". A found message leaves from unused and a lost one
    // leaves to unused; the tests pass an empty string there.
    std::string from;
    std::string to;
    int y = 0;
    Shape shape = Shape::Arrow;
    // Gives the message two occurrences in the model, ".s" at the sender and ".t" at the receiver.
    // It needs a message with both ends, since each occurrence is drawn on the lifeline of its
    // end.
    bool executions = false;
    // Has no effect unless executions is set.
    bool executionItems = true;   // the occurrences are drawn
};
using SideMsgs = std::vector<Msg>;   // in collaboration order

constexpr int LifelineWidth = 2000;
// Goes by the first letter alone: "a" is at 0, "b" at 10000 and "c" at 20000. The name must not be
// empty, which is why draw doesn't ask for the open end of a found or lost message.
inline int lifelineX(const std::string& role) { return (role[0] - 'a') * 10000; }
// The x where arrows end: 1000 for a, 11000 for b and 21000 for c.
inline int centre(const std::string& role) { return lifelineX(role) + LifelineWidth / 2; }

// A view that shows one diagram.
class DiagramView : public IZVMergeTargetView {
public:
    // The side number is 1 for the left, 2 for the right and 4 for the merged diagram, as
    // Talk::place passes them.
    explicit DiagramView(IDObject* diagram, int side) : m_diagram(diagram), m_side(side) {}
    IDObject* GetCoreDiagram() const override { return m_diagram; }
    std::vector<CGIObject*> GetSelectedGIObjects() const override { return {}; }
    int getViewSide() const override { return m_side; }
    std::unique_ptr<IZVMergeTargetView> findDiagramView(IDObject*) const override { return nullptr; }
    void sendRefresh() override { ++refreshes; }
    void EnsureVisibility(CGIObject*) override {}
    void updateAllViews(int) override {}
    int refreshes = 0;

private:
    IDObject* m_diagram;
    int m_side;
};

// Adds nothing but a constructor that passes its arguments on. Tests that only collect records or
// fill the counterpart map give null for all four.
class PlacingHelper : public CZVGraphicalMergeHelper {
public:
    PlacingHelper(CGIObject* item, IZVCGIObject* node, IZVMergeTargetView* view, IZVMergeTargetView* target)
        : CZVGraphicalMergeHelper(item, node, view, target)
    {
    }
};

// The suites call this once, before their first Talk is built.
inline void install()
{
    installDiagramComparison();
    registerElementKindNodes();
}

class Talk {
public:
    // Every message named by any side is made on each side that lists it; items are named so
    // that their ids agree across the sides.
    Talk(SideMsgs base, SideMsgs left, SideMsgs right)
        : m_sides{std::move(base), std::move(left), std::move(right)},
          m_cmp([this](ModelBuilder& b, ModelSide side) { build(b, side); }, true, false)
    {
    }

    ZVTestManager& manager() { return m_cmp.manager(); }
    // An unknown name answers null, and the search by find adds no empty entry to the map, as
    // operator[] would.
    IDObject* named(ModelSide side, const std::string& name)
    {
        auto& n = m_named[int(side)];
        auto found = n.find(name);
        return found == n.end() ? nullptr : found->second;
    }
    CGIMscChart* chart(ModelSide side) { return m_charts[int(side)]; }
    IMSC* diagram(ModelSide side) { return m_diagrams[int(side)]; }

    // Walks the tree depth first with its own stack. Each side builds one sequence diagram, so the
    // first match will do, and the order in which siblings are visited doesn't matter.
    IZVDiagramAbsDouble* diagramNode()
    {
        std::vector<IZVTreeNode*> todo{m_cmp.root()};
        while (!todo.empty()) {
            IZVTreeNode* node = todo.back();
            todo.pop_back();
            // Both tests are needed: the cast accepts the node of any diagram, and the element
            // check narrows it to a sequence diagram.
            if (auto* d = dynamic_cast<IZVDiagramAbsDouble*>(node); d && qlIsA<IMSC>(node->getNodeElement())) return d;
            IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
            for (IZVTreeNode* child = it.first(); child; child = it.next()) todo.push_back(child);
        }
        return nullptr;
    }

    // Starts the merge and opens the merged diagram from side (left or right).
    CGIMscChart* openMerged(ModelSide from)
    {
        // The merge is started before the node is looked up, and the children are built before a
        // decision is made, so that a decision for the right finds the whole subtree in place. For
        // the left no decision is set.
        manager().startMerge(false);
        IZVDiagramAbsDouble* d = diagramNode();
        if (!d) return nullptr;
        d->buildChildren();
        if (from == ModelSide::Right) d->setDecision(enumZVMergeSide::TakeRight, false);
        m_merged = d->openMergedDiagram();
        return dynamic_cast<CGIMscChart*>(getChartOf(m_merged));
    }
    IDObject* mergedDiagram() const { return m_merged; }
    CGIMscChart* mergedChart() const { return dynamic_cast<CGIMscChart*>(getChartOf(m_merged)); }

    // The graphic-item node of the item that shows the message of that side.
    IZVCGIObject* itemNode(ModelSide side, const std::string& message)
    {
        IDObject* m = named(side, message);
        IZVTreeNode* node = m ? manager().findNode(IZVCmpObject(m)) : nullptr;
        auto* part = IZVCollaborationAggregate::fromNode(node);
        if (!part || !part->getGraphicNodes()) return nullptr;
        // Returns in the first pass, so only the first graphic node counts; the answer is null if
        // that one is of another type or the list is empty.
        for (IZVTreeNode* graphic : *part->getGraphicNodes()) return dynamic_cast<IZVCGIObject*>(graphic);
        return nullptr;
    }

    // Takes the item of the message from side into the merged diagram as the merge does: the
    // copy in an undo transaction, then the placement. Answers the copy.
    CGIObject* take(ModelSide side, const std::string& message, bool place = true)
    {
        IZVCGIObject* node = itemNode(side, message);
        if (!node) return nullptr;
        // Whatever is not the left counts as the right, so side must be one of these two.
        const enumZVMergeSide decision = side == ModelSide::Left ? enumZVMergeSide::TakeLeft : enumZVMergeSide::TakeRight;
        CGIObject* copy = nullptr;
        {
            // The block ends this guard before place opens its own. Copy and placement are thus
            // separate transactions, and a test can undo the placement alone.
            CZVUndoGuard undo;
            copy = dynamic_cast<CGIObject*>(node->mergeGraphically(decision));
        }
        // The merge draws a message as an arrow; a box that shows one is copied as a box here.
        if (auto* box = dynamic_cast<CGIBox*>(named(side, "|" + message)); box && copy && !dynamic_cast<CGIBox*>(copy)) {
            // Made by the class name of the side's box, so the copy has the same concrete class;
            // as that class is a CGIBox, the static cast holds.
            auto* boxCopy = static_cast<CGIBox*>(IObjectBrokerFacade::qlxString2Object(box->metaClass().name));
            boxCopy->moveTo(mergedChart());
            // The box takes the id of the side's item, as ids have to agree across the sides.
            setElementId(boxCopy, box->getId());
            // Reads the model object from the arrow, so it must come before the arrow is deleted
            // below.
            boxCopy->SetModelObject(copy->GetModelObject());
            // The rectangle is read without a check, because draw sets one on each box it makes.
            // The copy starts at the side's height, and place moves it later.
            boxCopy->setRectangle(*box->getRectangle());
            // Ties the new box to the same node as the side's item, so that a lookup from the copy
            // finds it.
            manager().registerNode(boxCopy, node);
            mergedChart()->DeleteItems({copy});
            copy = boxCopy;
        }
        // The parameter place hides the method of the same name, hence the this->.
        if (copy && place) this->place(side, message, copy);
        return copy;
    }
    // Places the copy of the side's item of the message, in an undo transaction.
    void place(ModelSide side, const std::string& message, CGIObject* copy, std::uint32_t alreadyShown = 0)
    {
        // Both views are made before the helper that gets their addresses, so they outlive it.
        DiagramView own(diagram(side), side == ModelSide::Left ? 1 : 2);
        DiagramView target(m_merged, 4);
        PlacingHelper helper(dynamic_cast<CGIObject*>(named(side, "|" + message)), itemNode(side, message), &own,
                             &target);
        // Must be set before placeMergedItem, which acts differently on an item the chart already
        // showed.
        helper.setAlreadyInMergedChart(alreadyShown);
        CZVUndoGuard undo;
        helper.placeMergedItem(copy, side == ModelSide::Left ? 1 : 2);
    }
    // Every item of the merged chart with its attributes and references, one line each.
    std::vector<std::string> mergedState() const
    {
        std::vector<std::string> out;
        if (CGIMscChart* c = mergedChart())
            for (CGIObject* item : c->GetElementList()) out.push_back(elementState(*item));
        return out;
    }

    // The names of the merged collaboration's messages, in model order.
    std::vector<std::string> messageOrder() const
    {
        std::vector<std::string> out;
        auto* msc = dynamic_cast<IMSC*>(m_merged);
        if (ICollaboration* collaboration = msc ? msc->getCollaboration() : nullptr)
            for (IMessage* message : collaboration->GetMessages()) out.push_back(message->name());
        return out;
    }

    // The merged chart's item that shows the message of that name.
    CGIObject* mergedItem(const std::string& message) const
    {
        CGIMscChart* c = mergedChart();
        if (!c) return nullptr;
        for (CGIObject* item : c->GetElementList()) {
            auto* shown = dynamic_cast<INObject*>(item->GetModelObject());
            if (shown && qlIsA<IMessage>(shown) && shown->name() == message &&
                (dynamic_cast<CGIArrow*>(item) || dynamic_cast<CGIBox*>(item)))
                return item;
        }
        return nullptr;
    }
    // The start height of the merged item of the message (an arrow's source end, a box's top).
    int startY(const std::string& message) const { return pointsOf(mergedItem(message)).first.y; }
    int endY(const std::string& message) const { return pointsOf(mergedItem(message)).second.y; }

    // An arrow answers its two end points. A box answers its top left and bottom right corners, so
    // its start and end heights are 800 apart as drawn here, such as 2010 and 2810.
    static std::pair<GIPoint, GIPoint> pointsOf(const CGIObject* item)
    {
        if (auto* arrow = dynamic_cast<const CGIArrow*>(item)) return {arrow->GetSourceEndPoint(), arrow->GetTargetEndPoint()};
        if (auto* box = dynamic_cast<const CGIBox*>(item)) {
            GIRect r = box->getRectangle().value_or(GIRect{});
            return {{r.left, r.top}, {r.right, r.bottom}};
        }
        return {{-1, -1}, {-1, -1}};
    }

private:
    // Works in three stages that build on each other through the name map: lifelines with their
    // roles, then messages with their occurrences, then the drawn items.
    void build(ModelBuilder& b, ModelSide side)
    {
        auto& n = m_named[int(side)];
        IMSC* msc = b.sequenceDiagram(b.package("Shop"), "Talk");
        auto* chart = b.make<CGIMscChart>(msc);
        m_diagrams[int(side)] = msc;
        m_charts[int(side)] = chart;
        for (const char* role : {"a", "b", "c"}) {
            n[role] = b.role(msc, role);
            auto* line = b.make<CGIMscColumnCR>(chart, std::string("|") + role);
            line->SetModelObject(n[role]);
            const int x = lifelineX(role);
            // Left, top, right and bottom: lifeline b gets "10000,0,12000,30000".
            line->setAttr("position", std::to_string(x) + ",0," + std::to_string(x + LifelineWidth) + ",30000");
            n[std::string("|") + role] = line;
        }
        for (const Msg& m : m_sides[int(side)]) {
            // The end that a found or lost message lacks stays null, and the matching reference is
            // then not set.
            IClassifierRole* from = m.shape == Shape::Found ? nullptr : as<IClassifierRole>(n, m.from);
            IClassifierRole* to = m.shape == Shape::Lost ? nullptr : as<IClassifierRole>(n, m.to);
            IMessage* message = b.make<IMessage>(msc->getCollaboration(), m.name);
            if (from) message->setRef("sender", from);
            if (to) message->setRef("receiver", to);
            n[m.name] = message;
            // Message and occurrence refer to each other: the occurrence through startMessage, the
            // message through sourceExec or targetExec. For m2 they are filed as "m2.s" and
            // "m2.t".
            if (m.executions)
                for (const char* end : {"s", "t"}) {
                    auto* e = b.make<IExecutionOccurrence>(msc->getCollaboration(), m.name + "." + end);
                    e->setRef("startMessage", message);
                    message->setRef(end[0] == 's' ? "sourceExec" : "targetExec", e);
                    n[m.name + "." + end] = e;
                }
        }
        // Drawing comes last because draw reads the model elements with operator[], which would
        // silently enter a null for a name not made yet.
        for (const Msg& m : m_sides[int(side)]) draw(b, chart, n, m);
    }

    void draw(ModelBuilder& b, CGIMscChart* chart, std::map<std::string, IDObject*>& n, const Msg& m)
    {
        const std::string itemName = "|" + m.name;
        if (m.shape == Shape::Box) {
            auto* box = b.make<CGIMscInteractionOccurrence>(chart, itemName);
            box->SetModelObject(n[m.name]);
            // Spans from the centre of one lifeline to the centre of the other: a box from b to c
            // at 1500 gets 11000, 1500, 21000, 2300.
            box->setRectangle({centre(m.from), m.y, centre(m.to), m.y + 800});
            n[itemName] = box;
            return;
        }
        CGIMscMessage* arrow = m.shape == Shape::Found  ? b.make<CGIMscFoundMsg>(chart, itemName)
                               : m.shape == Shape::Lost ? b.make<CGIMscLostMsg>(chart, itemName)
                                                        : b.make<CGIMscMessage>(chart, itemName);
        arrow->SetModelObject(n[m.name]);
        // The open end lies 5000 away from the lifeline: a found message to b starts at 11000 -
        // 5000 = 6000, and a lost one from b ends at 16000.
        GIPoint start{m.shape == Shape::Found ? centre(m.to) - 5000 : centre(m.from), m.y};
        GIPoint end{m.shape == Shape::Lost ? centre(m.from) + 5000 : centre(m.to), m.y};
        // Only the ends that exist are attached to a lifeline's item; the open end is known by its
        // point alone.
        if (m.shape != Shape::Found) arrow->SetArrowSource(as<CGIObject>(n, "|" + m.from));
        if (m.shape != Shape::Lost) arrow->SetArrowTarget(as<CGIObject>(n, "|" + m.to));
        // The form is "x,y;x,y": m1 from a to b at 2000 becomes "1000,2000;11000,2000".
        arrow->setAttr("points", std::to_string(start.x) + "," + std::to_string(start.y) + ";" + std::to_string(end.x) +
                                     "," + std::to_string(end.y));
        n[itemName] = arrow;
        if (!m.executions || !m.executionItems) return;
        for (const char* end : {"s", "t"}) {
            const std::string& role = end[0] == 's' ? m.from : m.to;
            // The occurrence's item is a child of the lifeline's item, not of the chart.
            auto* e = b.make<CGIMscExecutionOccurrence>(as<CGIObject>(n, "|" + role), itemName + "." + end);
            e->SetModelObject(n[m.name + "." + end]);
            // 300 wide around the centre and 500 high from the message down: on a at 2000 this is
            // "850,2000,1150,2500".
            e->setAttr("position", std::to_string(centre(role) - 150) + "," + std::to_string(m.y) + "," +
                                       std::to_string(centre(role) + 150) + "," + std::to_string(m.y + 500));
            arrow->setRef(end[0] == 's' ? "sourceExec" : "targetExec", e);
            n[itemName + "." + end] = e;
        }
    }

    // Answers null both for an unknown name and for an element of another type.
    template <class T> static T* as(std::map<std::string, IDObject*>& n, const std::string& name)
    {
        auto found = n.find(name);
        return found == n.end() ? nullptr : dynamic_cast<T*>(found->second);
    }

    // These arrays are indexed by int(side), so the order base, left, right in the constructor
    // must agree with the values of ModelSide.
    SideMsgs m_sides[3];
    std::map<std::string, IDObject*> m_named[3];
    IMSC* m_diagrams[3] = {};
    CGIMscChart* m_charts[3] = {};
    // Null until openMerged has run.
    IDObject* m_merged = nullptr;
    // Declared last so that the lists and maps above are initialised before its constructor gets
    // the callback into build, which uses them.
    ThreeWayComparison m_cmp;
};

} // namespace sdtest
