// The written merge of a statechart whose elements are decided one by one: in enhanced merge
// every state and transition is written from its own decision, in legacy merge the chosen
// side's statechart is written with the pairs' values.
#include "tests/nodes/statechart/StatechartFixture.h"

#include <filesystem>
#include <set>

#include "gemdi/engine/tree/IZVTNSingle.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {
namespace fs = std::filesystem;

IDObject* childNamed(IDObject* owner, std::string_view name)
{
    for (const auto& child : owner->aggregates())
        if (auto* named = dynamic_cast<INObject*>(child.get()); named && named->name() == name) return child.get();
    return nullptr;
}

IDObject* at(IDObject* owner, std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names) owner = owner ? childNamed(owner, name) : nullptr;
    return owner;
}

// machineModel; on the right "evStop" leads to S1 instead and its label names an action.
void withRetargetedStop(ModelBuilder& b, ModelSide side)
{
    machineModel(b, side);
    if (side != ModelSide::Right) return;
    IDObject* sc = at(&b.project(), {"P", "Machine", "Behaviour"});
    for (const auto& a : sc->aggregates())
        if (auto* t = dynamic_cast<ITransition*>(a.get()); t && t->getTriggerString() == "evStop") {
            t->setItsTarget(static_cast<ISCNode*>(childNamed(sc, "S1")));
            t->setAttr("Label", "evStop/halt()");
        }
}

// machineModel with a statechart nested in Idle: ROOT, A, B (B2 on the right) and "go" from A to B.
void withNestedStatechart(ModelBuilder& b, ModelSide side)
{
    machineModel(b, side);
    auto* idle = static_cast<IState*>(at(&b.project(), {"P", "Machine", "Behaviour", "Idle"}));
    auto* inner = b.make<IStateChart>(idle, "Inner");
    b.make<IState>(inner, "ROOT");
    IState* a = b.state(inner, "A");
    IState* second = b.state(inner, side == ModelSide::Right ? "B2" : "B");
    b.transition(inner, a, second, "go");
}

std::string nameOf(const IDObject* element)
{
    const auto* named = dynamic_cast<const INObject*>(element);
    return !element ? "-" : named ? named->name() : "?";
}

std::string transitionText(const ITransition* t)
{
    return t->getTriggerGuardString() + "{" + t->getLabel() + "}";
}

// "Name^parent" per state, "trigger[guard]{label} source>target" per transition, in order.
std::string describe(IDObject* statechart)
{
    std::string out;
    for (const auto& a : statechart->aggregates()) {
        if (auto* s = dynamic_cast<ISCNode*>(a.get())) out += s->name() + "^" + nameOf(s->getParent()) + " ";
        if (auto* t = dynamic_cast<ITransition*>(a.get()))
            out += transitionText(t) + " " + nameOf(t->getItsSource()) + ">" + nameOf(t->getItsTarget()) + " ";
    }
    return out;
}

// What is wrong with the references of a written statechart: each id once; the edges of every
// state exactly the transitions starting or ending there; default transitions there.
std::string faults(IDObject* statechart)
{
    std::string out;
    std::set<QlId> ids;
    std::vector<IDObject*> todo{statechart};
    while (!todo.empty()) {
        IDObject* e = todo.back();
        todo.pop_back();
        if (!ids.insert(e->getID()).second) out += "twice " + nameOf(e) + "; ";
        for (const auto& a : e->aggregates()) todo.push_back(a.get());
    }
    for (const auto& a : statechart->aggregates()) {
        auto* s = dynamic_cast<ISCNode*>(a.get());
        if (!s) continue;
        for (const char* edges : {"outEdges", "inEdges"}) {
            std::multiset<const IDObject*> listed, expected;
            if (const std::vector<IHandle>* refs = s->findRefs(edges))
                for (const IHandle& h : *refs) listed.insert(statechart->GetMyProject()->findById(h.getId()));
            for (const auto& b : statechart->aggregates())
                if (auto* t = dynamic_cast<ITransition*>(b.get()))
                    if ((std::string_view(edges) == "outEdges" ? t->getItsSource() : t->getItsTarget()) == s)
                        expected.insert(t);
            if (listed != expected) out += s->name() + " " + edges + "; ";
        }
        if (auto* state = dynamic_cast<IState*>(s); state && state->findRefs("defaultTransition") &&
                                                    (!state->getDefaultTransition() ||
                                                     state->getDefaultTransition()->getOwner() != statechart))
            out += s->name() + " default; ";
    }
    for (const auto& a : statechart->aggregates())
        if (auto* t = dynamic_cast<ITransition*>(a.get()); t && (!t->getItsTarget() || t->getItsTarget()->getOwner() != statechart))
            out += transitionText(t) + " target; ";
    return out;
}

class StatechartElementMerge : public StatechartNodes {
protected:
    IZVTreeNode* node(std::initializer_list<std::string_view> names, bool onRight = false)
    {
        IZVTreeNode* found = nodeOf(names, onRight);
        EXPECT_NE(found, nullptr);
        return found;
    }
    IZVTNSingle* single(std::initializer_list<std::string_view> names, bool onRight)
    {
        auto* found = dynamic_cast<IZVTNSingle*>(node(names, onRight));
        EXPECT_NE(found, nullptr);
        return found;
    }
    // The node of the transition of the side's statechart whose trigger and guard read text.
    IZVTreeNode* transitionNode(const std::string& text, bool onRight = false)
    {
        IDObject* sc = at(onRight ? right : left, {"P", "Machine", "Behaviour"});
        for (const auto& a : sc->aggregates())
            if (auto* t = dynamic_cast<ITransition*>(a.get()); t && t->getTriggerGuardString() == text)
                return manager->findNode(IZVCmpObject(t));
        ADD_FAILURE() << "no transition " << text;
        return nullptr;
    }
    // Compares anew, takes all from side, then decide's decisions; the written statechart.
    std::string merge(const ModelVersion& version, bool threeWay, enumZVMergeSide side, const std::function<void()>& decide)
    {
        compare(version, threeWay);
        manager->startMerge(false);
        manager->decideAll(side);
        decide();
        return written();
    }
    // Writes the merge and answers the written statechart's description, faults appended.
    std::string written()
    {
        const fs::path folder = fs::path(dir.path()) / "merged";
        fs::remove_all(folder);
        if (!manager->writeMerge(folder.string(), FormatVersion::Current)) return "not written";
        merged = CurrentProject::qlxReadProject((folder / "Model.zvp").string());
        if (!merged) return "not read";
        IDObject* sc = at(merged.get(), {"P", "Machine", "Behaviour"});
        if (!sc) return "no statechart";
        const std::string wrong = faults(sc);
        return describe(sc) + (wrong.empty() ? "" : "| " + wrong);
    }
    UtilTestDir dir;
    std::unique_ptr<IProject> merged;
};

constexpr const char* kIdle = "ROOT^- Idle^ROOT Running^ROOT S1^Running ";
constexpr const char* kDefault = "{} ->Idle ";
constexpr const char* kG1 = "evGo[g1]{evGo[g1]/start()} Idle>Running ";
constexpr const char* kG2 = "evGo[g2]{evGo[g2]} Idle>Running ";
constexpr const char* kG2b = "evGo[g2b]{evGo[g2b]} Idle>Running ";
constexpr const char* kStop = "evStop{} Running>Idle ";
constexpr const char* kTick = "evTick{} Running>Running ";

TEST_P(StatechartElementMerge, MixedDecisionsFromTheLeftCopy)
{
    for (const bool threeWay : {true, false}) {
        SCOPED_TRACE(threeWay ? "three-way" : "two-way");
        // S2 from the right, S1 from the left; the right's S3 left out, or taken in; the left's
        // g2 left out and the right's g2b taken in (the same transition, its guard changed).
        auto decide = [&](bool withS3) {
            return [this, withS3] {
                node({"P", "Machine", "Behaviour", "S2"})->setDecision(enumZVMergeSide::TakeRight, false);
                IZVTNSingle* s3 = single({"P", "Machine", "Behaviour", "S3"}, true);
                if (withS3)
                    s3->include(false);
                else
                    s3->exclude(false);
                dynamic_cast<IZVTNSingle*>(transitionNode("evGo[g2]"))->exclude(false);
                dynamic_cast<IZVTNSingle*>(transitionNode("evGo[g2b]", true))->include(false);
            };
        };
        const std::string without = merge(machineModel, threeWay, enumZVMergeSide::TakeLeft, decide(false));
        const std::string with = merge(machineModel, threeWay, enumZVMergeSide::TakeLeft, decide(true));
        if (enhanced()) {
            EXPECT_EQ(without, std::string(kIdle) + "Second^Running " + kDefault + kG1 + kStop + kTick +
                                   "{} S1>Second " + kG2b);
            EXPECT_EQ(with, std::string(kIdle) + "Second^Running " + kDefault + kG1 + kStop + kTick +
                                "{} S1>Second " + kG2b + "S3^Running ");
        } else {
            // The pairs' values go into the left's statechart; one-sided elements stay as it has them.
            const std::string legacy = std::string(kIdle) + "Second^Running " + kDefault + kG1 + kG2 + kStop + kTick +
                                       "{} S1>Second ";
            EXPECT_EQ(without, legacy);
            EXPECT_EQ(with, legacy);
        }
    }
}

TEST_P(StatechartElementMerge, MixedDecisionsFromTheRightCopy)
{
    // S2 keeps its left name; S3, which the right's copy brings, is left out; the left's g2
    // replaces the right's g2b in its place (they are one transition).
    const std::string merged = merge(machineModel, true, enumZVMergeSide::TakeRight, [this] {
        node({"P", "Machine", "Behaviour", "S2"})->setDecision(enumZVMergeSide::TakeLeft, false);
        single({"P", "Machine", "Behaviour", "S3"}, true)->exclude(false);
        dynamic_cast<IZVTNSingle*>(transitionNode("evGo[g2b]", true))->exclude(false);
        dynamic_cast<IZVTNSingle*>(transitionNode("evGo[g2]"))->include(false);
    });
    if (enhanced())
        EXPECT_EQ(merged, std::string(kIdle) + "S2^Running " + kDefault + kG1 + kG2 + kStop + kTick + "{} S1>S2 ");
    else
        EXPECT_EQ(merged, std::string(kIdle) + "S2^Running " + kDefault + kG1 + kG2b + kStop + kTick +
                              "{} S1>S2 S3^Running ");
}

TEST_P(StatechartElementMerge, ATransitionTakesItsTargetAndLabelFromItsOwnDecision)
{
    // The whole transition from the right, its target too; or only its label row.
    const std::string fromRight = merge(withRetargetedStop, true, enumZVMergeSide::TakeLeft, [this] {
        IZVTreeNode* stop = transitionNode("evStop");
        ASSERT_TRUE(stop && stop->isPairNode());
        stop->setDecision(enumZVMergeSide::TakeRight, false);
    });
    const std::string labelOnly = merge(withRetargetedStop, true, enumZVMergeSide::TakeLeft, [this] {
        IZVTreeNode* stop = transitionNode("evStop");
        ASSERT_TRUE(stop && stop->isPairNode());
        // As the attribute grid takes a row's value.
        stop->setAttributeDisplayValue("Label", "evStop/halt()");
        stop->setAttributeDecision(stop->findAttributeIndex("Label"), enumZVMergeSide::TakeRight);
    });
    const std::string before = std::string(kIdle) + "S2^Running " + kDefault + kG1 + kG2;
    if (enhanced()) {
        EXPECT_EQ(fromRight, before + "evStop{evStop/halt()} Running>S1 " + kTick + "{} S1>S2 ");
        EXPECT_EQ(labelOnly, before + "evStop{evStop/halt()} Running>Idle " + kTick + "{} S1>S2 ");
    } else {
        // Only attribute values reach the left's copy.
        EXPECT_EQ(fromRight, before + "evStop{evStop/halt()} Running>Idle " + kTick + "{} S1>S2 ");
        EXPECT_EQ(labelOnly, fromRight);
    }
}

TEST_P(StatechartElementMerge, ANestedStatechartIsWrittenOnceFromItsDecision)
{
    for (const enumZVMergeSide side : {enumZVMergeSide::TakeLeft, enumZVMergeSide::TakeRight}) {
        SCOPED_TRACE(side == enumZVMergeSide::TakeLeft ? "left" : "right");
        merge(withNestedStatechart, true, side, [] {});
        IDObject* idle = at(merged.get(), {"P", "Machine", "Behaviour", "Idle"});
        ASSERT_NE(idle, nullptr);
        int nested = 0;
        for (const auto& a : idle->aggregates()) nested += dynamic_cast<IStateChart*>(a.get()) ? 1 : 0;
        EXPECT_EQ(nested, 1);
        IDObject* inner = childNamed(idle, "Inner");
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(describe(inner) + faults(inner), side == enumZVMergeSide::TakeLeft ? "ROOT^- A^ROOT B^ROOT go{} A>B "
                                                                                    : "ROOT^- A^ROOT B2^ROOT go{} A>B2 ");
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, StatechartElementMerge, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Enhanced" : "Legacy"; });
} // namespace
