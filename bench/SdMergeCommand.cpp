// zv_bench sd-merge: one Take from Left of a left-added message into the merged sequence diagram
// (made from the right) of a generated diagram of N messages; the copy and the placement timed,
// the placement from the first snapshot to the end of the re-layout. The set-up (the comparison
// opened, the diagram taken from the right and opened for the merge) is timed as a whole and the
// diagram's decision on its own.
#include <memory>
#include <stdexcept>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/ProcessStats.h"
#include "gemdi/diagrams/gmerge/CZVGraphicalMergeHelper.h"
#include "gemdi/engine/manager/CZVUndoGuard.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/nodes/IZVCGIObject.h"
#include "gemdi/nodes/IZVCollaborationAggregate.h"
#include "gemdi/nodes/IZVSeqDiagramDouble.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/Metaclasses.h"

namespace {
// A view that shows one diagram, for the helper.
class ShownDiagram : public IZVMergeTargetView {
public:
    explicit ShownDiagram(IDObject* diagram) : m_diagram(diagram) {}
    IDObject* GetCoreDiagram() const override { return m_diagram; }
    std::vector<CGIObject*> GetSelectedGIObjects() const override { return {}; }
    int getViewSide() const override { return 0; }
    std::unique_ptr<IZVMergeTargetView> findDiagramView(IDObject*) const override { return nullptr; }
    void sendRefresh() override {}
    void EnsureVisibility(CGIObject*) override {}
    void updateAllViews(int) override {}

private:
    IDObject* m_diagram;
};

class BenchMergeHelper : public CZVGraphicalMergeHelper {
public:
    BenchMergeHelper(IZVCGIObject* node, IZVMergeTargetView* view, IZVMergeTargetView* target)
        : CZVGraphicalMergeHelper(nullptr, node, view, target)
    {
    }
};

// The node of the first arrow, in the left's message order, of a message only the left has.
IZVCGIObject* firstLeftOnlyArrow(CZeltaVineManager& manager, IMSC* left)
{
    ICollaboration* collaboration = left ? left->getCollaboration() : nullptr;
    if (!collaboration) return nullptr;
    for (IMessage* message : collaboration->GetMessages()) {
        IZVTreeNode* node = manager.findNode(IZVCmpObject(message));
        auto* part = IZVCollaborationAggregate::fromNode(node);
        if (!node || node->isPairNode() || !part || !part->getGraphicNodes() || part->getGraphicNodes()->empty()) continue;
        if (auto* arrow = dynamic_cast<IZVCGIObject*>(*part->getGraphicNodes()->begin())) return arrow;
    }
    return nullptr;
}
} // namespace

int runSdMergeCommand(const BenchArgs& args)
{
    procstats::Stopwatch setupClock;
    ModelGenOptions o;
    std::unique_ptr<CZeltaVineGUIManager> manager = bench::sequenceComparison(args, 10000, o);
    IZVSeqDiagramDouble* diagram = bench::findSequenceDiagram(manager->createRoot());
    if (!diagram) throw std::runtime_error("the generated model has no sequence diagram");
    manager->startMerge(false);
    diagram->buildChildren();
    procstats::Stopwatch decideClock;
    diagram->setDecision(enumZVMergeSide::TakeRight, false);
    const double decideSeconds = decideClock.seconds();
    IDObject* merged = diagram->openMergedDiagram();
    if (!merged) throw std::runtime_error("no merged diagram");
    IZVCGIObject* arrow = firstLeftOnlyArrow(*manager, dynamic_cast<IMSC*>(diagram->getLeftElement()));
    if (!arrow) throw std::runtime_error("the left adds no message with an arrow");
    const double setupSeconds = setupClock.seconds();

    procstats::Stopwatch copyClock;
    CGIObject* copy = nullptr;
    {
        CZVUndoGuard undo;
        copy = dynamic_cast<CGIObject*>(arrow->mergeGraphically(enumZVMergeSide::TakeLeft));
    }
    const double copySeconds = copyClock.seconds();
    if (!copy) throw std::runtime_error("the message was not merged");
    const int copiedY = dynamic_cast<CGIArrow*>(copy) ? static_cast<CGIArrow*>(copy)->GetSourceEndPoint().y : 0;

    ShownDiagram own(diagram->getLeftElement());
    ShownDiagram target(merged);
    BenchMergeHelper helper(arrow, &own, &target);
    procstats::Stopwatch placeClock;
    {
        CZVUndoGuard undo;
        helper.placeMergedItem(copy, 1);
    }
    const double placeSeconds = placeClock.seconds();
    const int placedY = dynamic_cast<CGIArrow*>(copy) ? static_cast<CGIArrow*>(copy)->GetSourceEndPoint().y : 0;

    bench::figure("sdmerge_messages", std::uint64_t(o.messagesPerDiagram));
    bench::figure("sdmerge_setup_s", setupSeconds);
    bench::figure("sdmerge_decide_s", decideSeconds);
    bench::figure("sdmerge_copy_s", copySeconds);
    bench::figure("sdmerge_place_s", placeSeconds);
    bench::figure("sdmerge_copied_y", std::uint64_t(copiedY));
    bench::figure("sdmerge_placed_y", std::uint64_t(placedY));
    CZeltaVineManager::setGlobal(nullptr);
    return 0;
}
