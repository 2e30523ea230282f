/*
 * Checks the node classes of packages and how including one class affects its package and the
 * package's top-level class. Both tests compare models through the shared fixture and reach the
 * nodes by path or by child name.
 */
#include "gemdi/nodes/IZVSubsystemDouble.h"
#include "gemdi/nodes/IZVSubsystemSingle.h"
#include "platform/repository/IPN.h"
#include "tests/nodes/projectnodes/ProjectNodesFixture.h"

namespace {

using PackageNodeTest = ProjectNodesFixture;

// Packages present on both sides get the double class, and only "Default" of the two asked reports
// itself as the default package.
TEST_F(PackageNodeTest, PackagesGetTheirOwnNodeClasses)
{
    compareVersions(true);
    manager->startMerge(false);
    EXPECT_NE(dynamic_cast<IZVSubsystemDouble*>(nodeOf(left, {"NoTop"})), nullptr);
    EXPECT_NE(dynamic_cast<IZVSubsystemDouble*>(nodeOf(left, {"Prof"})), nullptr);
    auto* def = dynamic_cast<IZVSubsystemDouble*>(nodeOf(left, {"Default"}));
    ASSERT_NE(def, nullptr);
    EXPECT_TRUE(def->isDefaultPackage());
    EXPECT_FALSE(dynamic_cast<IZVSubsystemDouble*>(nodeOf(left, {"NoTop"}))->isDefaultPackage());
}

// Taking a class of a package the left alone has brings the package's top-level class along.
TEST_F(PackageNodeTest, IncludingAOneSidedPackageBringsItsTopLevelClass)
{
    auto l = buildProjectNodesModel(ModelVersion::Left);
    {
        auto pkg = std::make_unique<ISubsystem>();
        pkg->qlxSetId(testId("00000000-0000-0000-0000-0000000000e1"));
        pkg->setName("Extra");
        // Makes two sibling classes: the top-level class, recognised by its name, and an ordinary
        // Widget whose inclusion the test triggers.
        for (const auto& [name, id] : {std::pair{IPN::TopLevelClass, "00000000-0000-0000-0000-0000000000e2"},
                                       std::pair{"Widget", "00000000-0000-0000-0000-0000000000e3"}}) {
            auto cls = std::make_unique<IClass>();
            cls->qlxSetId(testId(id));
            cls->setName(name);
            pkg->add(std::move(cls));
        }
        l->add(std::move(pkg));
    }
    // "Extra" is in neither the right nor the base model, so its node is one-sided.
    compare(std::move(l), buildProjectNodesModel(ModelVersion::Right), buildProjectNodesModel(ModelVersion::Base));
    auto* extra = dynamic_cast<IZVSubsystemSingle*>(nodeOf(left, {"Extra"}));
    ASSERT_NE(extra, nullptr);
    // Starts from an excluded package, so that the inclusions checked at the end must come from
    // including Widget.
    extra->exclude(false);
    auto* widget = dynamic_cast<IZVTNSingle*>(childNamed(extra, "Widget"));
    auto* top = dynamic_cast<IZVTNSingle*>(childNamed(extra, IPN::TopLevelClass));
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(top, nullptr);
    ASSERT_FALSE(top->isIncluded());
    // Including the child has to work upwards to the package and from there sideways to the
    // top-level class.
    widget->include(false);
    EXPECT_TRUE(extra->isIncluded());
    EXPECT_TRUE(top->isIncluded());
}

} // namespace
