// Taking all from one side of two projects writes that side's project: the merged "TopLevel"
// classes keep the side's ids, and the merged default package is the project's default package
// whether it is named, unnamed or absent.
#include <filesystem>
#include <map>
#include <string>

#include "platform/repository/IPN.h"
#include "platform/repository/UnitFormat.h"
#include "tests/nodes/projectnodes/ProjectNodesFixture.h"
#include "tests/platform/util/UtilTestDir.h"
#include "tests/support/WrittenFiles.h"

namespace fs = std::filesystem;

namespace {

enum class DefaultPackage { Named, Unnamed, Absent };

// A default package (unless absent) with its "TopLevel" class holding an attribute, a package
// Shop with its own "TopLevel" class, and a class Order. The right describes Order.
std::unique_ptr<IProject> defaultPackageModel(DefaultPackage kind, bool right)
{
    ModelBuilder b("Model");
    if (kind != DefaultPackage::Absent) {
        ISubsystem* def = b.defaultPackage();
        if (kind == DefaultPackage::Unnamed) ModelBuilder::rename(def, "");
        b.attribute(def->getDefaultComposite(), "counter");
        b.cls(def, "Engine");
    }
    ISubsystem* shop = b.package("Shop");
    auto* top = b.make<IClass>(shop, IPN::TopLevelClass);
    shop->setDefaultComposite(top);
    b.attribute(top, "shopCount");
    IClass* order = b.cls(shop, "Order");
    if (right) ModelBuilder::describe(order, "changed on the right");
    return b.release();
}

// Every written file below folder by its name relative to it.
std::map<std::string, std::string> writtenFiles(IProject& project, const fs::path& folder)
{
    CurrentProject::qlxWriteProject(project, (folder / "Model.zvp").string(), FormatVersion::Current);
    return filesBelow(folder);
}

bool holdsPackageNamed(const IDObject* element, std::string_view name)
{
    for (const auto& child : element->aggregates()) {
        auto* package = dynamic_cast<const ISubsystem*>(child.get());
        if (package && (package->name() == name || holdsPackageNamed(package, name))) return true;
    }
    return false;
}

class DefaultPackageMergeTest : public ProjectNodesFixture, public ::testing::WithParamInterface<DefaultPackage> {};

TEST_P(DefaultPackageMergeTest, TakingAllFromOneSideWritesThatSidesProject)
{
    for (const bool takeLeft : {true, false}) {
        SCOPED_TRACE(takeLeft ? "left" : "right");
        UtilTestDir dir;
        compare(defaultPackageModel(GetParam(), false), defaultPackageModel(GetParam(), true));
        manager->startMerge(false);
        manager->decideAll(takeLeft ? enumZVMergeSide::TakeLeft : enumZVMergeSide::TakeRight);
        ASSERT_NE(manager->applyMerge(), nullptr);
        IProject* merged = manager->getMergeProject();
        ASSERT_NE(merged, nullptr);
        IProject* taken = takeLeft ? left : right;

        EXPECT_FALSE(holdsPackageNamed(merged, "temp_default"));
        ISubsystem* def = merged->getDefaultSubsystem();
        if (GetParam() == DefaultPackage::Absent) {
            EXPECT_EQ(def, nullptr);
        } else {
            ASSERT_NE(def, nullptr);
            EXPECT_EQ(def->getID(), taken->getDefaultSubsystem()->getID());
            ASSERT_NE(def->getDefaultComposite(), nullptr);
            EXPECT_EQ(def->getDefaultComposite()->getID(), taken->getDefaultSubsystem()->getDefaultComposite()->getID());
        }
        EXPECT_EQ(writtenFiles(*merged, fs::path(dir.path()) / "merged"), writtenFiles(*taken, fs::path(dir.path()) / "taken"));
        manager.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DefaultPackageMergeTest,
                         ::testing::Values(DefaultPackage::Named, DefaultPackage::Unnamed, DefaultPackage::Absent),
                         [](const ::testing::TestParamInfo<DefaultPackage>& info) {
                             switch (info.param) {
                             case DefaultPackage::Named: return std::string("Named");
                             case DefaultPackage::Unnamed: return std::string("Unnamed");
                             case DefaultPackage::Absent: break;
                             }
                             return std::string("Absent");
                         });

} // namespace
