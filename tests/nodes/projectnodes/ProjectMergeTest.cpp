/*
 * Runs whole three-way merges on the small project model and checks the project that comes out.
 * Each test calls merge, which compares the versions, starts the merge, lets the test change
 * decisions, prepares the merge project, puts a package of its own into it and applies the merge.
 * The tests then look elements up by name in the returned project and compare names, owners and
 * pointers, to tell a merged element from one that still belongs to a side. One test compares the
 * whole result with a golden text.
 */
#include <functional>

#include "gemdi/nodes/IZVComponentDouble.h"
#include "gemdi/nodes/IZVProjectDouble.h"
#include "platform/repository/IPN.h"
#include "tests/nodes/projectnodes/ProjectNodesFixture.h"

namespace {

class ProjectMergeTest : public ProjectNodesFixture {
protected:
    // Compares the three versions, starts the merge (left by default) and lets adjust decide.
    template <class Adjust> IProject* merge(Adjust adjust, std::unique_ptr<IProject> rightProject = {})
    {
        // A project passed in replaces only the right version; left and base are still the
        // standard ones.
        if (rightProject)
            compare(buildProjectNodesModel(ModelVersion::Left), std::move(rightProject),
                    buildProjectNodesModel(ModelVersion::Base));
        else
            compareVersions(true);
        manager->startMerge(false);
        // Runs after the comparison, because compare sets manager, left and right anew and the
        // callback looks its nodes up through them. It also runs before the merge project is
        // prepared, so the decisions are in place by then.
        adjust();
        manager->prepareMergeProject();
        IProject* project = manager->getMergeProject();
        // A predefined-types package the merge project has from its profiles.
        auto predefined = std::make_unique<ISubsystem>();
        // The fixed id lets a test check that the package comes through the merge with its
        // identity unchanged.
        predefined->qlxSetId(testId("00000000-0000-0000-0000-0000000000aa"));
        predefined->setName("ProfileTypes");
        predefined->setAttr("isPredefinedTypes", "1");
        auto type = std::make_unique<IType>();
        type->qlxSetId(testId("00000000-0000-0000-0000-0000000000ab"));
        type->setName("bool");
        predefined->add(std::move(type));
        // The project takes ownership; kept is the plain pointer that tests compare with what they
        // find after the merge.
        kept = project->add(std::move(predefined));
        if (onMergeProject) onMergeProject(*project);
        // An EXPECT, because the ASSERT macros return without a value and do not compile in a
        // function that returns a pointer.
        EXPECT_NE(manager->applyMerge(), nullptr);
        return project;
    }
    IProject* merge()
    {
        return merge([] {});
    }
    // Sets the decision of the node at a path of the left project, so an element has to be looked
    // up by its left names. It works on the current comparison and is therefore called from within
    // adjust. A failed ASSERT leaves only this function; the merge still runs and the test is
    // reported as failed.
    void take(std::initializer_list<std::string_view> path, enumZVMergeSide side)
    {
        IZVTreeNode* node = nodeOf(left, path);
        ASSERT_NE(node, nullptr);
        node->setDecision(side, false);
    }

    // Hides the fixture's member of the same name: in this class and its tests kept is the added
    // package, while compare still uses the fixture's list of projects.
    ISubsystem* kept = nullptr;
    std::function<void(IProject&)> onMergeProject;   // runs on the prepared merge project
};

// One line per element of the merged model, indented by depth, with the references the project
// nodes write: default package, component, default composite and active configuration.
void describeModel(const IDObject* element, int depth, std::string& out)
{
    out.append(std::size_t(depth) * 2, ' ');
    out += element->getUsrClassName();
    if (auto* named = dynamic_cast<const INObject*>(element)) out += " \"" + named->name() + "\"";
    auto refName = [](const IDObject* target) {
        auto* named = dynamic_cast<const INObject*>(target);
        return named ? named->name() : std::string("<none>");
    };
    if (auto* project = dynamic_cast<const IProject*>(element))
        out += " defaultSubsystem=" + refName(project->getDefaultSubsystem()) +
               " component=" + refName(project->getComponent());
    if (auto* package = dynamic_cast<const ISubsystem*>(element))
        out += " defaultComposite=" + refName(package->getDefaultComposite());
    if (auto* component = dynamic_cast<const IComponent*>(element))
        out += " active=" + refName(component->getActiveConfig());
    if (auto* unit = dynamic_cast<const IUnit*>(element)) {
        if (unit->isSaveUnit()) out += " unit";
        if (unit->isStub()) out += " stub";
    }
    out += '\n';
    // Children are written in the order the element holds them, so a changed order changes the
    // text as well.
    for (const auto& child : element->aggregates()) describeModel(child.get(), depth + 1, out);
}

std::string activeConfigOf(IDObject* component)
{
    auto* c = dynamic_cast<IComponent*>(component);
    ICodeGenConfigInfo* config = c ? c->getActiveConfig() : nullptr;
    return config ? config->name() : std::string("<none>");
}

TEST_F(ProjectMergeTest, TheMergedModelOfTheThreeWayComparison)
{
    // The left by default, the right active configuration of App, and the right Lib.
    IProject* project = merge([&] {
        take({"App"}, enumZVMergeSide::TakeRight);
        // Looked up by its right element, unlike App: Lib is a stub on the left and has its
        // configuration only on the right.
        IZVTreeNode* lib = nodeOf(right, {"Lib"});
        ASSERT_NE(lib, nullptr);
        lib->setDecision(enumZVMergeSide::TakeRight, false);
    });
    // The text holds class names, names, references and unit flags but no ids, so a change of ids
    // alone does not alter it.
    std::string text;
    describeModel(project, 0, text);
    expectGolden(text, "three-way-merged.txt");
}

TEST_F(ProjectMergeTest, TheMergeProjectIsTheMergedElementAndKeepsItsPredefinedPackages)
{
    IProject* project = merge();
    EXPECT_EQ(manager->getRoot()->getMergedElement(), project);
    // Compares pointers: the package must be the same object that merge added, not a copy of it.
    ASSERT_EQ(findByPath(project, {"ProfileTypes"}), kept);
    EXPECT_EQ(kept->getOwner(), project);
    EXPECT_EQ(kept->getID(), testId("00000000-0000-0000-0000-0000000000aa"));
    ASSERT_EQ(kept->aggregates().size(), 1u);
    EXPECT_EQ(dynamic_cast<INObject*>(kept->aggregates().front().get())->name(), "bool");
    // The compared projects' predefined packages are not compared; the taken side's comes along
    // as it is, so that the merge's references to its types resolve.
    auto* predefined = dynamic_cast<ISubsystem*>(findByPath(project, {"PredefinedTypes"}));
    ASSERT_NE(predefined, nullptr);
    auto* leftPredefined = dynamic_cast<ISubsystem*>(findByPath(left, {"PredefinedTypes"}));
    ASSERT_NE(leftPredefined, nullptr);
    // The same id in a different object shows that the merge project got a copy and does not point
    // into the left project.
    EXPECT_EQ(predefined->getID(), leftPredefined->getID());
    EXPECT_NE(predefined, leftPredefined);
    EXPECT_NE(findByPath(predefined, {"int"}), nullptr);
}

// The merge project starts with a default package called temp_default, the name that remains when
// the reset is switched off. The chosen package's content goes into that one, which is then
// renamed to Default.
TEST_F(ProjectMergeTest, TheDefaultPackageGoesIntoTheMergeProjectsOwnAndTakesItsName)
{
    IProject* project = merge();
    ISubsystem* pkg = project->getDefaultSubsystem();
    ASSERT_NE(pkg, nullptr);
    EXPECT_EQ(pkg->name(), "Default");
    EXPECT_NE(findByPath(pkg, {"Engine"}), nullptr);
    IClass* top = pkg->getDefaultComposite();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name(), IPN::TopLevelClass);
    // Only one default package: the merged one is not a second package of that name.
    int named = 0;
    for (const auto& child : project->aggregates())
        if (auto* n = dynamic_cast<INObject*>(child.get()); n && n->name() == "Default") ++named;
    EXPECT_EQ(named, 1);
}

// The right project has no default package; taking its empty value keeps the left one.
TEST_F(ProjectMergeTest, TakingAnEmptyDefaultPackageKeepsTheLeftOne)
{
    auto r = buildProjectNodesModel(ModelVersion::Right);
    r->setDefaultSubsystem(nullptr);
    IProject* project = merge(
        [&] {
            // Fetched inside the callback because the root node exists only once merge has made
            // the comparison.
            auto* root = dynamic_cast<IZVProjectDouble*>(manager->getRoot());
            ASSERT_NE(root, nullptr);
            root->setAttributeDisplayValue("defaultSubsystem", "");
            // Checks the choice before the merge is applied; the checks after the merge show that
            // the result follows it.
            EXPECT_EQ(root->getChosenDefaultPackage(), left->getDefaultSubsystem());
        },
        std::move(r));
    ISubsystem* pkg = project->getDefaultSubsystem();
    ASSERT_NE(pkg, nullptr);
    EXPECT_EQ(pkg->name(), "Default");
    EXPECT_NE(findByPath(pkg, {"Engine"}), nullptr);
}

TEST_F(ProjectMergeTest, TheNameResetCanBeSwitchedOff)
{
    // Has to be written before the merge. SetUp and TearDown reset the setting cache, so a value
    // cached by an earlier test does not hide this entry and this one does not reach the next
    // test.
    profile.profile().WriteProfileString("General", "DisableDefaultPackageNameReset", "TRUE");
    IProject* project = merge();
    ASSERT_NE(project->getDefaultSubsystem(), nullptr);
    EXPECT_EQ(project->getDefaultSubsystem()->name(), "temp_default");
}

// A merge invents nothing: a package that has no top-level class on its sides gets none.
TEST_F(ProjectMergeTest, APackageWithoutDefaultCompositeGetsNoTopLevelClass)
{
    IProject* project = merge();
    auto* noTop = dynamic_cast<ISubsystem*>(findByPath(project, {"NoTop"}));
    ASSERT_NE(noTop, nullptr);
    EXPECT_EQ(noTop->getDefaultComposite(), nullptr);
    // Looks for the class itself too, since an unset default composite alone would not show that
    // no class was added.
    EXPECT_EQ(findByPath(noTop, {IPN::TopLevelClass}), nullptr);
    EXPECT_NE(findByPath(noTop, {"Gadget"}), nullptr);
    // A package that has one keeps its own, not a side's.
    auto* def = dynamic_cast<ISubsystem*>(findByPath(project, {"Default"}));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->getDefaultComposite()->getOwner(), def);
}

TEST_F(ProjectMergeTest, AProfileIsMergedAsAProfile)
{
    IProject* project = merge();
    // The cast gives null if the merge made another kind of element of the profile.
    auto* prof = dynamic_cast<IProfile*>(findByPath(project, {"Prof"}));
    ASSERT_NE(prof, nullptr);
    EXPECT_NE(findByPath(prof, {"Stereo"}), nullptr);
}

TEST_F(ProjectMergeTest, TheChosenComponentIsTheMergeProjectsComponent)
{
    IProject* project = merge();
    IComponent* component = project->getComponent();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->name(), "App");
    EXPECT_EQ(component->getOwner(), project);
    // The component must be a child of the project exactly once, not a second App beside the one
    // the project refers to.
    int named = 0;
    for (const auto& child : project->aggregates())
        if (auto* n = dynamic_cast<INObject*>(child.get()); n && n->name() == "App") ++named;
    EXPECT_EQ(named, 1);
}

TEST_F(ProjectMergeTest, TheChosenComponentGoesIntoTheMergeProjectsExistingOne)
{
    IComponent* existing = nullptr;
    // Set before merge is called, which runs it on the prepared project just before applying. The
    // project then already has a component when the chosen one arrives.
    onMergeProject = [&](IProject& project) {
        auto component = std::make_unique<IComponent>();
        component->qlxSetId(testId("00000000-0000-0000-0000-0000000000f1"));
        component->setName("temp_defaultComponent");
        existing = project.add(std::move(component));
        project.setComponent(existing);
    };
    IProject* project = merge();
    ASSERT_NE(existing, nullptr);
    // The pointer stays while name and active configuration become those of the left App: the
    // content went into the existing component instead of replacing it.
    EXPECT_EQ(project->getComponent(), existing);
    EXPECT_EQ(existing->name(), "App");
    EXPECT_EQ(activeConfigOf(existing), "Debug");
    EXPECT_EQ(findByPath(project, {"temp_defaultComponent"}), nullptr);
}

TEST_F(ProjectMergeTest, TheShownActiveConfigurationIsTheMergedOne)
{
    struct Case {
        enumZVMergeSide side;
        const char* active;
    };
    // Each pass makes a new comparison with a new manager, so the decision of the first pass does
    // not affect the second.
    for (const Case& c : {Case{enumZVMergeSide::TakeLeft, "Debug"}, Case{enumZVMergeSide::TakeRight, "Release"}}) {
        IProject* project = merge([&] { take({"App"}, c.side); });
        IDObject* app = findByPath(project, {"App"});
        EXPECT_EQ(activeConfigOf(app), c.active);
        auto* component = dynamic_cast<IComponent*>(app);
        ASSERT_NE(component, nullptr);
        ASSERT_NE(component->getActiveConfig(), nullptr);
        EXPECT_EQ(component->getActiveConfig()->getOwner(), app) << "the merged configuration, not a side's";
    }
}

TEST_F(ProjectMergeTest, AnActiveConfigurationOfOneSideOnlySurvivesWhenThatSideIsTaken)
{
    struct Case {
        enumZVMergeSide side;
        const char* active;
    };
    for (const Case& c : {Case{enumZVMergeSide::TakeLeft, "Only"}, Case{enumZVMergeSide::TakeRight, "<none>"}}) {
        IProject* project = merge([&] { take({"Tool"}, c.side); });
        EXPECT_EQ(activeConfigOf(findByPath(project, {"Tool"})), c.active);
    }
}

} // namespace
