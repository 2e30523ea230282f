// zv_bench automation: the automation object model over a generated three-way comparison with one
// wide package (--wide N classes, the same on every side): how fast a client walks the children of
// a node with N children, and that only the visited rows get node objects.
#include <cstdio>
#include <memory>
#include <string>

#include "bench/BenchArgs.h"
#include "bench/BenchCommands.h"
#include "bench/BenchCommon.h"
#include "bench/ProcessStats.h"
#include "gemdi/app/automation/CZVAutomationObjects.h"
#include "gemdi/app/automation/CZVCollection.h"
#include "gemdi/app/automation/CZVNode.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/QlNotify.h"

#include <QDBusObjectPath>
#include <QDBusVariant>

namespace {
// A package "Wide" of classes Wide0... under the project, with ids that are equal on every side.
void addWidePackage(IProject& project, std::uint64_t classes)
{
    constexpr std::uint64_t kTag = 0x5749444550414bull;   // "WIDEPAK"
    auto package = std::make_unique<ISubsystem>();
    package->qlxSetId(QlId(kTag, 0));
    package->setName("Wide");
    package->setSaveUnit(true);
    auto* pkg = static_cast<ISubsystem*>(project.addAggregate(std::move(package)));
    for (std::uint64_t i = 0; i < classes; ++i) {
        auto cls = std::make_unique<IClass>();
        cls->qlxSetId(QlId(kTag, i + 1));
        cls->setName("Wide" + std::to_string(i));
        pkg->addAggregate(std::move(cls));
    }
}

// The node object of the collection's item.
CZVNode* itemNode(const CZVCollection& children, int index)
{
    const SZVReply item = children.get_Item(index);
    const QString path = item.out.value(0).value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
    return dynamic_cast<CZVNode*>(CZVAutomationObjects::Find(path.section('/', 2, 2).toULongLong()));
}
} // namespace

int runAutomationCommand(const BenchArgs& args)
{
    args.allowOnly({"elements", "seed", "wide"});
    if (!args.has("elements")) throw std::invalid_argument("give --elements N");
    const std::uint64_t wide = args.number("wide", 10000);
    const GeneratedModels models = bench::prepareModels(bench::generatorOptions(args));
    silenceTheNotifyUser();

    std::unique_ptr<IProject> base = CurrentProject::qlxReadProject(models.base);
    std::unique_ptr<IProject> left = CurrentProject::qlxReadProject(models.left);
    std::unique_ptr<IProject> right = CurrentProject::qlxReadProject(models.right);
    for (IProject* p : {base.get(), left.get(), right.get()}) addWidePackage(*p, wide);
    const std::uint64_t elements = bench::countElements(*left);

    CZeltaVineGUIManager manager(ZVManagerMode::Session);
    CZeltaVineManager::setGlobal(&manager);
    IProject* l = left.release();
    IProject* r = right.release();
    IProject* b = base.release();
    manager.setComparedModels(l, l, r, r, true, b, b);
    manager.createRoot();
    auto view = std::make_unique<CDBrowserViewModel>();
    view->OnInitialUpdate();
    CZVNodeBase* root = GetNodeAutomationObject(view->GetRootRow());
    if (!root) throw std::runtime_error("no root row");

    // The client finds the wide package among the root's children, by name.
    const CZVCollection top = CZVCollection::CreateForChildren(*root);
    CZVNode* widePackage = nullptr;
    for (int i = 0; i < top.get_Count().out.value(0).toInt() && !widePackage; ++i) {
        CZVNode* node = itemNode(top, i);
        if (node && node->get_Name().out.value(0).toString() == "Wide") widePackage = node;
    }
    if (!widePackage) throw std::runtime_error("no wide package");

    // Its children: the collection, the count, every item and its name.
    procstats::Stopwatch clock;
    const CZVCollection children = CZVCollection::CreateForChildren(*widePackage);
    const int count = children.get_Count().out.value(0).toInt();
    std::uint64_t named = 0;
    for (int i = 0; i < count; ++i)
        if (CZVNode* node = itemNode(children, i); node && !node->get_Name().out.value(0).toString().isEmpty()) ++named;
    const double childrenSeconds = clock.seconds();
    procstats::Stopwatch again;
    for (int i = 0; i < count; ++i) itemNode(children, i)->get_Name();
    const double againSeconds = again.seconds();

    bench::figure("elements", elements);
    bench::figure("wide_children", std::uint64_t(count));
    bench::figure("named", named);
    bench::figure("children_s", childrenSeconds);
    bench::figure("children_again_s", againSeconds);
    bench::figure("objects", std::uint64_t(CZVAutomationObjects::Count()));
    bench::figure("rows", std::uint64_t(IBrNode::liveRows()));
    view.reset();
    CZeltaVineManager::setGlobal(nullptr);
    return 0;
}
