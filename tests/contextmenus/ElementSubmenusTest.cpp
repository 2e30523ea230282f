/*
 * Checks the popups and image entries that IDObjectUCMProvider adds for an element or a selection,
 * such as Set Stereotype, Change to and the product decision. Each test builds a small model and
 * asks through the fixture's run(), which makes a scripted host the current provider, lets one
 * provider call fill a menu list and turns the list into text lines. Expectations compare these
 * lines, so order, commands, check marks and nesting are tested together. The host and the current
 * project are globals: run() clears the first after each call and TearDown clears both. The last
 * test goes through UCMOrganizer to a real CMenu instead.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gemdi/contextmenus/IDObjectUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "gemdi/contextmenus/UCMOrganizer.h"
#include "platform/fx/CMenu.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IProject.h"
#include "tests/contextmenus/ScriptedUCMProvider.h"
#include "tests/support/ModelBuilder.h"

namespace {

using Context = IUCMProvider::ContextType;

// "command text", "[x]" for a checked entry, popups with their entries indented.
std::vector<std::string> lines(const MenuStructure& list, const std::string& indent = "")
{
    // Flattens the list depth first: a record comes before its own entries, and each level adds
    // two spaces. A popup's own line starts with its command, which is 0 in the expectations here,
    // as in "0 Change to".
    std::vector<std::string> out;
    auto line = [&](const MenuData& r, const std::string& in) {
        std::string text = in + (r.isSeparator() ? "-" : std::to_string(r.commandId) + " " + r.text);
        if (r.flags & MenuData::kChecked) text += " [x]";
        return text;
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MenuData& r = *list.at(i);
        // Terminators mark the end of a list and are not menu entries, so they give no line.
        if (r.isTerminator()) continue;
        out.push_back(line(r, indent));
        // A submenu list can hold further popups, hence the recursion with a deeper indent.
        if (r.submenuList)
            for (const std::string& sub : lines(*r.submenuList, indent + "  ")) out.push_back(sub);
        // A table carries no size, and its terminator is the only end mark. Its entries are
        // written one level deep, without looking for popups below them.
        if (r.submenuTable)
            for (const MenuData* e = r.submenuTable; !e->isTerminator(); ++e) out.push_back(line(*e, indent + "  "));
    }
    return out;
}

// Every test starts with one package and one profile in the builder's project. Stereotypes made in
// the profile are the candidates the popups offer.
class ElementSubmenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerRepositoryMetaclasses();
        registerGraphicsMetaclasses();
        pkg = builder.package("P");
        profile = builder.make<IProfile>(&builder.project(), "Prof");
        // Product decisions are offered only while the element's project is the current one, so
        // this is part of the basic setup.
        CurrentProject::setProject(&builder.project());
    }
    void TearDown() override
    {
        // These globals outlive the test, while the builder and its project are destroyed right
        // after TearDown. Clearing them here keeps the next test from seeing a dangling project.
        g_currentUCMProvider = nullptr;
        UCMDynamicSubmenuHandler::freeAll();
        CurrentProject::setProject(nullptr);
    }
    // The classes argument names the metaclasses the stereotype can be applied to, separated by
    // commas. Without newTerm the attribute is not set at all.
    IStereotype* stereotype(IDObject* owner, const std::string& name, const std::string& classes, bool newTerm = false)
    {
        auto* s = builder.make<IStereotype>(owner, name);
        s->setAttr("m2Classes", classes);
        if (newTerm) s->setAttr("isNewTerm", "1");
        return s;
    }
    // Appends to the element's stereotypes, so the order of calls is the order in which they count
    // as applied.
    static void apply(INObject* element, const IStereotype* s) { element->addRef("stereotypes", s->getHandle()); }

    // The call is a plain function pointer, so the lambdas given to it cannot capture anything.
    // Callers that need a context or a selection inside pass it through a static variable.
    std::vector<std::string> run(void (*call)(IDObjectUCMProvider&, MenuStructure&, IDObject*), IDObject* element,
                                 Context context = Context::Browser)
    {
        ScriptedUCMProvider host(element, context);
        // The commands are copied into the host on each run, so a test has to fill newCommands
        // before it asks for a menu.
        host.newCommands = newCommands;
        g_currentUCMProvider = &host;
        MenuStructure list;
        IDObjectUCMProvider provider;
        call(provider, list, element);
        // The records become strings while list, provider and host are still alive. The result
        // holds no pointer into them.
        std::vector<std::string> out = lines(list);
        // The host is a local variable, so the global must let go of it before the function
        // returns.
        g_currentUCMProvider = nullptr;
        return out;
    }
    std::vector<std::string> submenus(IDObject* element, Context context = Context::Browser)
    {
        // Static because the lambda below cannot capture. It is assigned on every call, so no
        // context is left over from an earlier one.
        static Context current;
        current = context;
        return run([](IDObjectUCMProvider& p, MenuStructure& m, IDObject* e) {
            p.addElementSubmenus(&m, e, static_cast<unsigned>(current));
        }, element, context);
    }
    std::vector<std::string> changeTo(const INObjectList& selection)
    {
        // Points at the caller's selection, which lives until run() returns. The last selected
        // element is the one given to the host, or null for an empty selection.
        static const INObjectList* current;
        current = &selection;
        return run([](IDObjectUCMProvider& p, MenuStructure& m, IDObject*) {
            p.addSelectionChangeToItems(&m, *current);
        }, selection.empty() ? nullptr : selection.back());
    }

    ModelBuilder builder;
    ISubsystem* pkg = nullptr;
    IProfile* profile = nullptr;
    // Maps the name of a new term or metaclass to its command. A new term without an entry here is
    // not offered as a target.
    std::map<std::string, unsigned> newCommands;
};

TEST_F(ElementSubmenusTest, TwelveCandidatesGiveTenEntriesAndMoreWithTheAppliedOnesChecked)
{
    IClass* cls = builder.cls(pkg, "C");
    std::vector<IStereotype*> all;
    // The class list has a blank after the comma, and Class must still be recognised in it.
    for (int i = 0; i < 12; ++i) all.push_back(stereotype(profile, "S" + std::to_string(i), "Attribute, Class"));
    // Applied out of model order: they come first, as applied.
    for (int i : {7, 2, 11}) apply(cls, all[static_cast<std::size_t>(i)]);
    // Applies to operations only, so it must not turn up among the candidates of a class.
    stereotype(profile, "ForOperations", "Operation");
    const std::vector<std::string> got = submenus(cls);
    std::vector<std::string> expected = {"0 Set Stereotype", "  55025 S7 in Prof [x]", "  55026 S2 in Prof [x]",
                                         "  55027 S11 in Prof [x]"};
    int command = 55028;
    // Three applied stereotypes take 55025 to 55027, which leaves seven of the ten places for the
    // rest in model order: S0 gets 55028 and S8 gets 55034. S9 and S10 do not fit and are left to
    // the More entry.
    for (int i : {0, 1, 3, 4, 5, 6, 8}) expected.push_back("  " + std::to_string(command++) + " S" + std::to_string(i) + " in Prof");
    expected.push_back("  55055 More...");
    expected.push_back("38870 Edit Order of Types");
    EXPECT_EQ(got, expected);
}

TEST_F(ElementSubmenusTest, AReadOnlyElementGetsNoSetStereotype)
{
    IClass* cls = builder.cls(pkg, "C");
    stereotype(profile, "S", "Class");
    // Being read-only removes the stereotype popup but not the entry for the order of types.
    cls->setReadOnly(true);
    EXPECT_EQ(submenus(cls), (std::vector<std::string>{"38870 Edit Order of Types"}));
}

TEST_F(ElementSubmenusTest, AssociationEndsChangeToTheKindsTheyAreNot)
{
    IClass* a = builder.cls(pkg, "A");
    IClass* b = builder.cls(pkg, "B");
    struct Case {
        const char* kind;
        std::vector<std::string> entries;
    };
    // An end of kind k leaves out command 26069 + k. For kind 1 that is 26070, so Association and
    // Composition remain.
    const std::vector<Case> cases = {
        {"0", {"0 Change to", "  26070 Aggregation", "  26071 Composition"}},
        {"1", {"0 Change to", "  26069 Association", "  26071 Composition"}},
        {"2", {"0 Change to", "  26069 Association", "  26070 Aggregation"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own association with its own role name, so the kinds do not influence
        // each other.
        IAssociationEnd* end = builder.association(a, b, std::string("r") + c.kind);
        end->setAttr("aggregationKind", c.kind);
        EXPECT_EQ(changeTo({a, end}), c.entries) << c.kind;
    }
}

TEST_F(ElementSubmenusTest, ASelectionWithOneUnloadedUnitGetsNoChangeTo)
{
    ISubsystem* other = builder.package("Q");
    IClass* a = builder.cls(pkg, "A");
    IAssociationEnd* end = builder.association(a, a, "self");
    // The same selection first gives a popup, so the empty results below come from the unloaded
    // unit and from nothing else.
    EXPECT_FALSE(changeTo({other, end}).empty());
    other->setFlag(UnitFlags::NotLoaded, true);
    EXPECT_TRUE(changeTo({other, end}).empty());
    // The order is swapped because the host is given the last element: an unloaded unit must count
    // wherever it stands in the selection.
    EXPECT_TRUE(changeTo({end, other}).empty());
}

TEST_F(ElementSubmenusTest, APackageAndAProfileChangeToEachOther)
{
    // Both are plain conversions with fixed commands. No stereotype and no entry in newCommands is
    // needed for them.
    EXPECT_EQ(changeTo({pkg}), (std::vector<std::string>{"0 Change to", "  38771 Profile"}));
    EXPECT_EQ(changeTo({profile}), (std::vector<std::string>{"0 Change to", "  38770 Package"}));
}

TEST_F(ElementSubmenusTest, AnEmbeddedFileWithAndWithoutItsTarget)
{
    const std::filesystem::path target = std::filesystem::path(::testing::TempDir()) / "embedded-target.txt";
    // The temporary stream is closed at the end of the statement, so the file exists on disk
    // before the menu is built.
    std::ofstream(target) << "x";
    auto* file = builder.make<IEmbededFile>(pkg, "F");
    stereotype(profile, "Doc", "EmbededFile");
    stereotype(profile, "Sheet", "EmbededFile", true);
    newCommands["Sheet"] = 41001;
    // A path next to the real file where nothing was written, so the target cannot be found. Both
    // stereotypes are then offered for setting, the new term included.
    file->setAttr("target", (target.string() + ".missing"));
    EXPECT_EQ(submenus(file), (std::vector<std::string>{"0 Set Stereotype", "  55025 Doc in Prof", "  55026 Sheet in Prof"}));
    file->setAttr("target", target.string());
    // With the target in place the element can change to Sheet, the new term that has a command.
    // Doc is not a new term, so it is no target, and Set Stereotype is gone.
    EXPECT_EQ(submenus(file), (std::vector<std::string>{"0 Change to", "  41001 Sheet"}));
}

TEST_F(ElementSubmenusTest, NewTermTargets)
{
    IClass* cls = builder.cls(pkg, "C");
    // NoCommand is left out of the map below on purpose: it is a new term for classes, but without
    // a command it must not be listed.
    for (const char* name : {"Module", "File", "Profile", "FlowBlock", "NoCommand"}) stereotype(profile, name, "Class", true);
    // Class has a command too, yet it is not expected as a target, since the element is already a
    // plain class.
    newCommands = {{"Module", 41001}, {"File", 41002}, {"Profile", 41003}, {"FlowBlock", 41004}, {"Class", 41005}};
    cls->setAttr("Model::Stereotype::AllowedChangeToMetaClasses", "");
    // Three of the shown texts differ from the stereotype names: Module appears as File, File as
    // File (Component), and FlowBlock with a blank.
    EXPECT_EQ(changeTo({cls}), (std::vector<std::string>{"0 Change to", "  41001 File", "  41002 File (Component)",
                                                          "  41003 Profile", "  41004 Flow Block"}));
    // The names in this list are stereotype names, not the shown texts, and are separated by
    // semicolons. The list filters but does not sort: Module stays first although FlowBlock is
    // named before it.
    cls->setAttr("Model::Stereotype::AllowedChangeToMetaClasses", "FlowBlock; Module");
    EXPECT_EQ(changeTo({cls}), (std::vector<std::string>{"0 Change to", "  41001 File", "  41004 Flow Block"}));
}

TEST_F(ElementSubmenusTest, ANewTermElementChangesBackUnlessItsStereotypeForbidsIt)
{
    IClass* cls = builder.cls(pkg, "C");
    IStereotype* block = stereotype(profile, "Block", "Class", true);
    IStereotype* flow = stereotype(profile, "FlowBlock", "Class", true);
    // From here on the element counts as a Block and no longer as a plain class, which the rules
    // below depend on.
    apply(cls, block);
    newCommands = {{"Block", 41001}, {"FlowBlock", 41004}, {"Class", 41005}};
    // The way back to Class comes first and uses the command stored under that name. Block itself
    // is missing because the element already is one.
    EXPECT_EQ(changeTo({cls}), (std::vector<std::string>{"0 Change to", "  41005 Class", "  41004 Flow Block"}));
    // The target's own rules about where it may come from.
    flow->setAttr("Model::Stereotype::NotAllowedChangeFromMetaClasses", "Block");
    EXPECT_EQ(changeTo({cls}), (std::vector<std::string>{"0 Change to", "  41005 Class"}));
    flow->removeAttr("Model::Stereotype::NotAllowedChangeFromMetaClasses");
    // The element is a class by metaclass but a Block by its new term. It is the new term that is
    // compared with this list, so Class in the list does not let it through.
    flow->setAttr("Model::Stereotype::AllowedChangeFromMetaClasses", "Class,Interface");
    EXPECT_EQ(changeTo({cls}), (std::vector<std::string>{"0 Change to", "  41005 Class"}));
    flow->removeAttr("Model::Stereotype::AllowedChangeFromMetaClasses");
    // This rule belongs to the stereotype the element has now, not to a target. It closes the
    // whole popup, including the way back to Class.
    block->setAttr("Model::Stereotype::AllowChangeToNewTerm", "False");
    EXPECT_TRUE(changeTo({cls}).empty());
}

TEST_F(ElementSubmenusTest, AStereotypeOfAnotherProjectsProfileIsNotOffered)
{
    IClass* cls = builder.cls(pkg, "C");
    // A second builder has a project of its own, so its profile lies outside the project of the
    // class.
    ModelBuilder elsewhere("Other");
    auto* foreign = elsewhere.make<IProfile>(&elsewhere.project(), "Foreign");
    EXPECT_FALSE(cls->isStereotypeRelevant(stereotype(foreign, "X", "Class", true), cls->getRelevantProfiles()));
    EXPECT_TRUE(cls->isStereotypeRelevant(stereotype(profile, "Y", "Class", true), cls->getRelevantProfiles()));
    // A stereotype made directly in a package of the same project is relevant too. It does not
    // have to lie in a profile.
    EXPECT_TRUE(cls->isStereotypeRelevant(stereotype(pkg, "Z", "Class", true), cls->getRelevantProfiles()));
}

TEST_F(ElementSubmenusTest, ProductDecisionsCheckTheUsersDecision)
{
    IClass* cls = builder.cls(pkg, "C");
    cls->setAttr("isUserChoice", "1");
    auto* product = builder.make<IProductDefinition>(pkg, "Product");
    const std::vector<std::string> none = {"38870 Edit Order of Types"};
    // The product exists but is not active yet, so there is nothing to decide and no popup.
    EXPECT_EQ(submenus(cls), none);
    builder.project().setRef("activeProductDefinition", product);
    const std::vector<std::string> undecided = {"38870 Edit Order of Types", "0 Decision for Active Product",
                                                "  55006 Not Included in Active Product",
                                                "  55005 Included in Active Product", "  55007 Undecided [x]"};
    EXPECT_EQ(submenus(cls), undecided);
    // The decision is stored at the product, as a reference to the class, and not at the class
    // itself.
    product->addRef("included", cls->getHandle());
    // Index 3 counts the popup's line as well: 0 is the order of types, 1 the popup, 2 the first
    // decision and 3 the second.
    EXPECT_EQ(submenus(cls)[3], "  55005 Included in Active Product [x]");
    // Only for the active project's elements, and only for user-choice elements.
    CurrentProject::setProject(nullptr);
    EXPECT_EQ(submenus(cls), none);
    CurrentProject::setProject(&builder.project());
    // Needs the current project set back first. Otherwise the empty result would prove nothing
    // about the user choice.
    cls->setAttr("isUserChoice", "0");
    EXPECT_EQ(submenus(cls), none);
}

TEST_F(ElementSubmenusTest, RefactorForElementsOfCodeGenerationInterest)
{
    IClass* cls = builder.cls(pkg, "C");
    // The popup depends on this attribute alone here. It comes before the entry for the order of
    // types.
    cls->setAttr("isOfCGInterest", "1");
    EXPECT_EQ(submenus(cls), (std::vector<std::string>{"0 Refactor", "  36779 Rename...", "38870 Edit Order of Types"}));
}

TEST_F(ElementSubmenusTest, AStereotypesImageEntries)
{
    IStereotype* s = stereotype(profile, "S", "Class");
    // Static so that the lambda without captures can read it.
    static Context browser = Context::Browser;
    auto images = [&] {
        return run([](IDObjectUCMProvider& p, MenuStructure& m, IDObject* e) {
            p.addImageItems(&m, e, static_cast<unsigned>(browser));
        }, s);
    };
    // Without an image there is a single entry at the top level. Once an image is set, the same
    // command 64337 moves into a popup under another text.
    EXPECT_EQ(images(), (std::vector<std::string>{"64337 Associate Image..."}));
    s->setAttr("associatedImage", "logo.png");
    EXPECT_EQ(images(), (std::vector<std::string>{"0 Associated Image", "  64339 Open Image logo.png",
                                                  "  64337 Change Image...", "  64338 Remove Image Association"}));
    // Outside a diagram only a stereotype has them.
    IClass* cls = builder.cls(pkg, "C");
    // The class does have an image, so the empty result comes from the context and the element's
    // type, not from a missing image.
    cls->setAttr("associatedImage", "logo.png");
    EXPECT_TRUE(run([](IDObjectUCMProvider& p, MenuStructure& m, IDObject* e) { p.addImageItems(&m, e, 1); }, cls).empty());
}

TEST_F(ElementSubmenusTest, ASelectionMenuIsItsChangeToPopup)
{
    IClass* a = builder.cls(pkg, "A");
    IAssociationEnd* end = builder.association(a, a, "self");
    end->setAttr("aggregationKind", "2");
    // The host is passed to the organizer directly here and not through run().
    ScriptedUCMProvider host(end, Context::Browser);
    UCMOrganizer organizer;
    CMenu menu;
    INObjectList selection{a, end};
    organizer.buildSelectionMenu(&menu, &selection, &host);
    // The popup must be the whole menu: nothing else that a single element would get may be there.
    ASSERT_EQ(menu.GetMenuItemCount(), 1);
    EXPECT_EQ(menu.GetMenuString(0), "Change to");
    // Asserted because the next lines go through this pointer.
    ASSERT_NE(menu.GetSubMenu(0), nullptr);
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuString(0), "Association");
    // The end has kind 2, so Composition is left out and these two are the entries.
    EXPECT_EQ(menu.GetSubMenu(0)->GetMenuString(1), "Aggregation");
}

} // namespace
