#pragma once
// Comparisons of a small statechart with the statechart node classes installed, in the
// enhanced or the legacy statechart merge.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/engine/matching/ZVMatchingEnvironment.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVFactory.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "gemdi/nodes/ZVStatechartNodes.h"
#include "platform/util/QlNotify.h"
#include "tests/engine/common/ThreeWayComparison.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/support/ModelBuilder.h"

// The statechart "Behaviour" of class Machine: ROOT, Idle, Running with S1 and S2, a default
// transition into Idle, Idle to Running "evGo[g1]" and "evGo[g2]", Running to Idle "evStop",
// a static reaction "evTick" of Running and a transition from S1 to S2 without trigger. The
// right adds S3 under Running, changes g2 to g2b and renames S2 to Second.
inline void machineModel(ModelBuilder& b, ModelSide side)
{
    const bool right = side == ModelSide::Right;
    ISubsystem* package = b.package("P");
    package->setRef("defaultComposite", b.cls(package, "TopLevel"));   // as every saved package has
    IClass* machine = b.cls(package, "Machine");
    IStateChart* sc = b.statechart(machine, "Behaviour");
    IState* idle = b.state(sc, "Idle");
    IState* running = b.state(sc, "Running");
    IState* s1 = b.state(sc, "S1", running);
    IState* s2 = b.state(sc, "S2", running);
    if (right) s2->setName("Second");
    b.defaultTransition(sc, nullptr, idle);
    b.transition(sc, idle, running, "evGo", "g1")->setAttr("Label", "evGo[g1]/start()");
    b.transition(sc, idle, running, "evGo", right ? "g2b" : "g2")->setAttr("Label", right ? "evGo[g2b]" : "evGo[g2]");
    b.transition(sc, running, idle, "evStop");
    b.transition(sc, running, running, "evTick")->setAttr("isStaticReaction", "1");
    b.transition(sc, s1, s2)->setName("toSecond");
    if (right) b.state(sc, "S3", running);
}

class StatechartNodes : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        registerElementKindNodes();
        registerStatechartNodes();
        qlResetNotifyForTests();
    }
    void TearDown() override
    {
        manager.reset();
        IZVFactory::installNodeMakers(ZVNodeKind::StateChart, nullptr, nullptr);
        IZVFactory::installStatechartNodeMaker(nullptr);
        ZVMatchingEnvironment::resetSettings();
        IZVTreeNode::resetSettingCaches();
        qlResetNotifyForTests();
    }
    bool enhanced() const { return GetParam(); }

    // Compares the model's versions in the fixture's mode; the root.
    IZVTreeNode* compare(const ModelVersion& version, bool threeWay)
    {
        ZVSettingsAccess::writeGeneralProfileString("DisableStateChartGraphicMergeEnhancement", enhanced() ? "0" : "1");
        CZeltaVineManager::resetProcessCaches();
        ZVMatchingEnvironment::resetSettings();
        IZVTreeNode::resetSettingCaches();
        left = ThreeWayComparison::build(version, ModelSide::Left, true);
        right = ThreeWayComparison::build(version, ModelSide::Right, true);
        base = threeWay ? ThreeWayComparison::build(version, ModelSide::Base, true) : nullptr;
        manager = std::make_unique<ZVTestManager>();
        manager->setComparedModels(left, left, right, right, threeWay, base, base);
        return manager->createRoot();
    }

    // The node of the left (or, with onRight, the right) element found by names below the project.
    IZVTreeNode* nodeOf(std::initializer_list<std::string_view> names, bool onRight = false)
    {
        IDObject* at = onRight ? right : left;
        for (std::string_view name : names) {
            IDObject* next = nullptr;
            for (const auto& child : at->aggregates())
                if (auto* named = dynamic_cast<INObject*>(child.get()); named && named->name() == name) {
                    next = child.get();
                    break;
                }
            if (!next) return nullptr;
            at = next;
        }
        return manager->findNode(IZVCmpObject(at));
    }
    IZVTreeNode* statechartNode() { return nodeOf({"P", "Machine", "Behaviour"}); }

    ZVTestProfile profile{"statechart"};
    std::unique_ptr<ZVTestManager> manager;
    IProject* left = nullptr;
    IProject* right = nullptr;
    IProject* base = nullptr;
};

// The names of node's children (built), with "~" before those that are not relevant.
inline std::string childNames(IZVTreeNode* node)
{
    std::string out;
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next()) {
        if (!out.empty()) out += ", ";
        if (!child->isRelevant()) out += "~";
        out += child->getName();
    }
    return out;
}
