#pragma once
// Sequence diagrams built in a test on every side and compared with the collaboration node
// classes; the elements each side made, by name, so that a test finds their nodes.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gemdi/diagrams/ZVDiagramComparison.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVFactory.h"
#include "gemdi/nodes/IZVCollaborationAggregate.h"
#include "gemdi/nodes/IZVDiagramDouble.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "gemdi/nodes/ZVNodeMakers.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"
#include "tests/engine/common/ThreeWayComparison.h"

namespace collabtest {

// The diagram classes, with the plain diagram pair standing in for sequence diagrams.
inline void install()
{
    installDiagramComparison();
    registerElementKindNodes();
    IZVFactory::installNodeMakers(ZVNodeKind::SequenceDiagram, makePairNode<IZVDiagramDouble>, nullptr);
}

// One side of a sequence diagram "Talk" in package "Shop", with its chart.
struct Side {
    ModelBuilder& b;
    ModelSide side;
    IMSC* msc = nullptr;
    CGIMscChart* chart = nullptr;
    std::map<std::string, IDObject*>& named;

    IClassifierRole* role(const std::string& name)
    {
        auto* r = b.role(msc, name);
        named[name] = r;
        return r;
    }
    IMessage* message(const std::string& name, const std::string& from, const std::string& to)
    {
        auto* m = b.message(msc, name, as<IClassifierRole>(from), as<IClassifierRole>(to));
        named[name] = m;
        return m;
    }
    // The execution occurrences at the message's two ends, "<message>.s" and "<message>.t".
    void executions(const std::string& messageName)
    {
        auto* m = as<IMessage>(messageName);
        for (const char* end : {"s", "t"}) {
            auto* e = b.make<IExecutionOccurrence>(msc->getCollaboration(), messageName + "." + end);
            e->setRef("startMessage", m);
            m->setRef(end[0] == 's' ? "sourceExec" : "targetExec", e);
            named[messageName + "." + end] = e;
        }
    }
    CGIObject* lifeline(const std::string& roleName, int x)
    {
        auto* line = b.make<CGIMscColumnCR>(chart);
        line->SetModelObject(as<IDObject>(roleName));
        line->setAttr("position", std::to_string(x) + ",0," + std::to_string(x + 1000) + ",20000");
        named["|" + roleName] = line;
        return line;
    }
    // The arrow of a message between the lifelines of its roles, with the items of its execution
    // occurrences when it has them.
    CGIMscMessage* arrow(const std::string& messageName, const std::string& from, const std::string& to, int y)
    {
        auto* item = b.make<CGIMscMessage>(chart);
        item->SetModelObject(as<IDObject>(messageName));
        item->SetArrowSource(as<CGIObject>("|" + from));
        item->SetArrowTarget(as<CGIObject>("|" + to));
        item->setAttr("points", "0," + std::to_string(y) + ";1000," + std::to_string(y));
        auto* m = as<IMessage>(messageName);
        for (const char* end : {"s", "t"}) {
            IDObject* occurrence = end[0] == 's' ? m->GetSourceExec() : m->GetTargetExec();
            if (!occurrence) continue;
            auto* e = b.make<CGIMscExecutionOccurrence>(as<CGIObject>("|" + (end[0] == 's' ? from : to)));
            e->SetModelObject(occurrence);
            item->setRef(end[0] == 's' ? "sourceExec" : "targetExec", e);
        }
        named["|" + messageName] = item;
        return item;
    }
    template <class T> T* as(const std::string& name) { return dynamic_cast<T*>(named.at(name)); }
};

using SideBody = std::function<void(Side&)>;

// A comparison of the sequence diagram that body builds on each side, with the made elements.
class Talk {
public:
    Talk(const SideBody& body, bool threeWay = false)
        : m_cmp(
              [this, body](ModelBuilder& b, ModelSide side) {
                  ISubsystem* shop = b.package("Shop");
                  Side s{b, side, b.sequenceDiagram(shop, "Talk"), nullptr, m_named[int(side)]};
                  s.chart = b.make<CGIMscChart>(s.msc);
                  body(s);
              },
              threeWay, false)
    {
    }

    ThreeWayComparison& cmp() { return m_cmp; }
    ZVTestManager& manager() { return m_cmp.manager(); }
    IDObject* element(ModelSide side, const std::string& name)
    {
        auto& named = m_named[int(side)];
        auto found = named.find(name);
        return found == named.end() ? nullptr : found->second;
    }
    // The node of the element of that name on the left, else on the right.
    IZVTreeNode* node(const std::string& name)
    {
        IDObject* e = element(ModelSide::Left, name);
        if (!e) e = element(ModelSide::Right, name);
        return e ? manager().findNode(IZVCmpObject(e)) : nullptr;
    }
    IZVTreeNode* collaboration()
    {
        IZVTreeNode* diagram = diagramNode();
        if (!diagram) return nullptr;
        IZVChildrenIterator it(diagram, IZVChildrenIterator::ChildrenOnly);
        for (IZVTreeNode* child = it.first(); child; child = it.next())
            if (qlIsA<ICollaboration>(child->getNodeElement())) return child;
        return nullptr;
    }
    IZVTreeNode* diagramNode()
    {
        std::vector<IZVTreeNode*> todo{m_cmp.root()};
        while (!todo.empty()) {
            IZVTreeNode* node = todo.back();
            todo.pop_back();
            if (qlIsA<IMSC>(node->getNodeElement())) return node;
            IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
            for (IZVTreeNode* child = it.first(); child; child = it.next()) todo.push_back(child);
        }
        return nullptr;
    }
    // What the sequence-diagram node does once its children exist.
    void collectDependencies()
    {
        IZVTreeNode* c = collaboration();
        if (IZVCollaborationAggregate* part = IZVCollaborationAggregate::fromNode(c)) part->collectDependencies(c);
    }

private:
    std::map<std::string, IDObject*> m_named[3];
    ThreeWayComparison m_cmp;
};

// Records every text shown and answers questions with OK.
class Shown : public IQlMessagePresenter {
public:
    Shown() { qlSetMessagePresenter(this); }
    ~Shown() override { qlSetMessagePresenter(nullptr); }
    void notify(const std::string& text, int) override { texts.push_back(text); }
    int ask(const std::string& text, unsigned, int) override
    {
        texts.push_back(text);
        return QlMB::IdOK;
    }
    QlOneTimeReply askOneTime(const QlOneTimeRequest&) override { return {}; }
    std::string last() const { return texts.empty() ? std::string() : texts.back(); }
    std::vector<std::string> texts;
};

} // namespace collabtest
