// zv_bench seqorder: one generated sequence diagram whose messages each side moves, compared;
// how long the comparison down to the diagram's children takes, and ordering its messages.
#include <cstdio>
#include <memory>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/ProcessStats.h"
#include "gemdi/engine/compare/CZVAttrRows.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/nodes/IZVSeqDiagramDouble.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

namespace {
std::uint64_t countOrderRows(IZVTreeNode* collaboration)
{
    std::uint64_t rows = 0;
    IZVChildrenIterator it(collaboration, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (const CZVAttrRows* r = child->isPairNode() ? child->getAttributeRows() : nullptr; r && r->find("Order") >= 0)
            ++rows;
    return rows;
}
} // namespace

int runSeqOrderCommand(const BenchArgs& args)
{
    ModelGenOptions o;
    std::unique_ptr<CZeltaVineGUIManager> manager = bench::sequenceComparison(args, 2000, o);
    // The packages' status asks the diagram for its children: they are built on the way down.
    procstats::Stopwatch compareClock;
    IZVSeqDiagramDouble* diagram = bench::findSequenceDiagram(manager->createRoot());
    if (!diagram) throw std::runtime_error("the generated model has no sequence diagram");
    IZVChildrenIterator it(diagram, IZVChildrenIterator::ChildrenOnly);
    const double compareSeconds = compareClock.seconds();
    IZVTreeNode* collaboration = nullptr;
    for (IZVTreeNode* child = it.first(); child && !collaboration; child = it.next())
        if (qlIsA<ICollaboration>(child->getNodeElement())) collaboration = child;
    if (!collaboration) throw std::runtime_error("the sequence diagram has no collaboration node");
    const std::uint64_t rows = countOrderRows(collaboration);
    // Once more on its own (the rows it adds again are not counted).
    procstats::Stopwatch orderClock;
    diagram->compareMessageOrder(collaboration);
    const double orderSeconds = orderClock.seconds();

    bench::figure("seq_messages", std::uint64_t(o.messagesPerDiagram));
    bench::figure("seq_order_rows", rows);
    bench::figure("seq_compare_s", compareSeconds);
    bench::figure("seq_order_s", orderSeconds);
    CZeltaVineManager::setGlobal(nullptr);
    return 0;
}
