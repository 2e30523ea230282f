/*
 * Lays out the base model as a flat table in which nodes name their owner by index. The fixed
 * nodes come first, then the package tree, then classes dropped into random packages until the
 * table reaches the wanted size. One random generator is passed through these steps, so adding,
 * removing or reordering a draw changes the models that follow from a seed.
 */
#include "bench/ModelPlan.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "bench/ClassPlanner.h"
#include "bench/GenHash.h"

namespace {

constexpr int kPredefinedTypes = 12;
constexpr double kClassesPerPackage = 12.0;

// Elements of an average class with the given options.
double averageClassSize(const ModelGenOptions& o, bool graphics)
{
    // The default options with graphics give 31.15 here, and 35.175 elements per class once the
    // shares of charts and diagrams are added.
    double members = 1.0 + o.attributesPerClass + o.operationsPerClass * 2.5 + 0.15 + 1.0 + 1.0;
    double chart = 1 + 1 + 5 + 7.5 + 1 + (graphics ? 1 + 5 + 7.5 : 0);
    double diagram = 1 + (graphics ? 3 : 0);
    return members + o.statechartShare * chart + o.diagramShare * diagram;
}

// Packages in a tree of `top` roots where every package below minDepth has k children and every one
// from minDepth up to maxDepth has k children half the time.
double treeSize(double top, double k, int minDepth, int maxDepth)
{
    // For example, top 1, k 2, minDepth 2 and maxDepth 3 give levels of 1, 2 and 2 packages, 5 in
    // all.
    double total = 0, level = top;
    for (int d = 1; d <= maxDepth; ++d) {
        total += level;
        level *= d < minDepth ? k : 0.5 * k;
    }
    return total;
}

int randomRound(genhash::Rng& rng, double x)
{
    // An x of 2.3 becomes 2 in about 70% of the draws and 3 in the rest, so the mean stays 2.3.
    double whole = std::floor(x);
    return int(whole) + (rng.uniform() < x - whole ? 1 : 0);
}

void planPackages(BasePlan& plan, NodeSink& sink, genhash::Rng& rng, const ModelGenOptions& o, double wanted)
{
    // About 23.7 wanted packages have a cube root of 2.87; divided by 1.5 that is 1.91, hence 2
    // top-level packages.
    const int top = std::clamp(int(std::lround(std::cbrt(wanted) / 1.5)), 1, 8);
    // Bisection works because treeSize grows with k. If one child per package already gives too
    // many packages, lo stays at 1.
    double lo = 1.0, hi = 64.0;
    for (int i = 0; i < 60; ++i) {
        double mid = 0.5 * (lo + hi);
        (treeSize(top, mid, o.minDepth, o.maxDepth) < wanted ? lo : hi) = mid;
    }
    const double k = lo;
    std::deque<std::pair<std::uint32_t, int>> todo;
    for (int i = 0; i < top; ++i) {
        std::uint32_t p = sink.add(NodeKind::Package, 0, std::uint16_t(i));
        plan.packages.push_back(p);
        todo.emplace_back(p, 1);
    }
    plan.topPackage = plan.packages.front();
    while (!todo.empty()) {
        auto [pkg, depth] = todo.front();
        todo.pop_front();
        int children = 0;
        if (depth < o.minDepth)
            children = std::max(1, randomRound(rng, k));
        else if (depth < o.maxDepth && rng.chance(0.5))
            children = std::max(1, randomRound(rng, k));
        for (int i = 0; i < children; ++i) {
            std::uint32_t p = sink.add(NodeKind::Package, pkg, std::uint16_t(i));
            plan.packages.push_back(p);
            todo.emplace_back(p, depth + 1);
        }
    }
}

} // namespace

BasePlan makeBasePlan(const ModelGenOptions& o, bool withGraphics)
{
    BasePlan plan;
    const double estClasses = std::max(1.0, double(o.elements) / averageClassSize(o, withGraphics));
    plan.nodes.reserve(o.elements + 64);
    plan.classes.reserve(std::size_t(estClasses * 1.1) + 16);
    NodeSink sink(plan.nodes, 0, o.elements);
    genhash::Rng rng(genhash::hash(o.seed, 0, 0x706c616e));

    // Must be the first node: the literal 0 given as parent below is its index.
    sink.add(NodeKind::Project, kNoNode, 0);
    std::uint32_t typesPkg = sink.add(NodeKind::TypesPackage, 0, 0);
    for (int i = 0; i < kPredefinedTypes; ++i) plan.types.push_back(sink.add(NodeKind::Type, typesPkg, std::uint16_t(i)));
    plan.component = sink.add(NodeKind::Component, 0, 0);
    plan.config = sink.add(NodeKind::Config, plan.component, 0);
    planPackages(plan, sink, rng, o, std::max(1.0, estClasses / kClassesPerPackage));

    ClassPlanner planner(o, withGraphics, plan.types, plan.classes);
    std::vector<std::uint16_t> classesIn(plan.packages.size(), 0);
    // A class is added whole, so the table may end somewhat above the limit. When the fixed nodes
    // and packages already fill it, no class is made.
    while (!sink.full()) {
        std::size_t at = rng.next() % plan.packages.size();
        std::uint32_t cls = planner.addClass(sink, rng, plan.packages[at], classesIn[at]++);
        plan.classes.push_back(cls);
    }
    return plan;
}

int packageDepth(const std::vector<PlanNode>& nodes, std::uint32_t package)
{
    int depth = 0;
    for (std::uint32_t n = package; n != kNoNode && nodes[n].kind == NodeKind::Package; n = nodes[n].parent) ++depth;
    return depth;
}
