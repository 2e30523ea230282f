// The records of relations, parts, projects, components, configurations and files, before pruning.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gemdi/contextmenus/ICodeGenConfigInfoUCMProvider.h"
#include "gemdi/contextmenus/IComponentUCMProvider.h"
#include "gemdi/contextmenus/IDependencyUCMProvider.h"
#include "gemdi/contextmenus/IEmbededFileUCMProvider.h"
#include "gemdi/contextmenus/IFileUCMProvider.h"
#include "gemdi/contextmenus/IGeneralizationUCMProvider.h"
#include "gemdi/contextmenus/IMHyperLinkUCMProvider.h"
#include "gemdi/contextmenus/IMetaLinkUCMProvider.h"
#include "gemdi/contextmenus/IObjectLinkUCMProvider.h"
#include "gemdi/contextmenus/IPartUCMProvider.h"
#include "gemdi/contextmenus/IProjectUCMProvider.h"
#include "gemdi/contextmenus/IClassUCMProvider.h"
#include "platform/repository/IAbstractRealizer.h"
#include "platform/repository/IProject.h"
#include "platform/util/IAppProfileService.h"
#include "tests/contextmenus/ProviderRecordDiff.h"
#include "tests/contextmenus/ProviderTestModel.h"

namespace {

using Lines = std::vector<std::string>;
using Added = Lines (*)(IDObject*, unsigned);

// Takes on every element but null. No test passes it to a provider: constructing one is enough for
// the menus filled afterwards to show its record, so where it stands among the statements matters.
class PartRealizer : public IAbstractRealizer {
public:
    bool canRealize(IDObject* element) const override { return element != nullptr; }
};

// A setting of the process's profile, removed again at the end of the scope.
class ScopedSetting {
public:
    // Takes effect for the whole process at once, so the object must be built before the menu is
    // filled and must be gone before a check that expects the default.
    ScopedSetting(const char* section, const char* key, const char* value) : m_section(section), m_key(key)
    {
        IAppProfileService::ProcessService().WriteProfileString(section, key, value);
    }
    // The null value deletes the key; an earlier value is not put back, so two scopes for the same
    // key must follow one another and not nest.
    ~ScopedSetting() { IAppProfileService::ProcessService().WriteProfileString(m_section, m_key, nullptr); }

private:
    // Only the pointers are kept and read again by the destructor, so the strings must outlive the
    // object, as literals do.
    const char* m_section;
    const char* m_key;
};

class RelationBuildProviderTest : public ProviderTestModel {
protected:
    // Compares whole lines, so the number before the colon, the command and the text must all
    // agree, including the space that ends a record without text.
    static bool holds(const Lines& lines, const std::string& line)
    {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(RelationBuildProviderTest, RelationsNavigateToTheirOtherEnd)
{
    // Has no target, so the expected text is the bare "Navigate to Depends on"; the next one
    // points at the package and so names it in parentheses.
    auto* loose = builder.make<IDependency>(cls, "d");
    IDependency* dependency = builder.dependency(cls, pkg, "uses");
    auto* link = builder.make<IMHyperLink>(cls, "h");
    auto* looseGeneralization = builder.make<IGeneralization>(cls);
    IClass* sub = builder.cls(pkg, "Sub");
    IGeneralization* generalization = builder.generalization(sub, cls);
    IAssociationEnd* end = builder.association(cls, sub, "its");
    auto* objectLink = builder.make<IObjectLink>(pkg, "ol");
    struct Case {
        const char* name;
        // The provider pair is fixed by the template arguments, and the instantiations share this
        // one signature, so a single table can hold different providers.
        Added added;
        IDObject* element;
        Lines browser;
        Lines restricted;
    };
    const std::vector<Case> cases = {
        {"dependency without target", &addedRecordLines<IDependencyUCMProvider, IAbsDependencyUCMProvider>, loose,
         {"4:63019 Navigate to Depends on"}, {}},
        {"dependency", &addedRecordLines<IDependencyUCMProvider, IAbsDependencyUCMProvider>, dependency,
         {"4:63019 Navigate to Depends On (P)"}, {}},
        {"hyperlink", &addedRecordLines<IMHyperLinkUCMProvider, IAbsDependencyUCMProvider>, link, {"8:63029 "},
         {"8:63029 "}},
        {"generalization without super class",
         &addedRecordLines<IGeneralizationUCMProvider, IAbsDependencyUCMProvider>, looseGeneralization, {}, {}},
        {"generalization", &addedRecordLines<IGeneralizationUCMProvider, IAbsDependencyUCMProvider>, generalization,
         {"4:63019 Navigate to Super Class"}, {}},
        {"association end", &addedRecordLines<IMetaLinkUCMProvider, IUnitUCMProvider>, end,
         {"4:63019 Navigate to Context"}, {}},
        {"object link", &addedRecordLines<IObjectLinkUCMProvider, INObjectUCMProvider>, objectLink, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.added(c.element, 1), c.browser) << c.name;
        EXPECT_EQ(c.added(c.element, 4), c.restricted) << c.name;
    }
    // Set only after the table has run, because there the same link must still give no record;
    // with the reference to the end it can be navigated.
    objectLink->setRef("instantiates", end);
    EXPECT_EQ((addedRecordLines<IObjectLinkUCMProvider, INObjectUCMProvider>(objectLink, 2)),
              Lines{"4:63019 Navigate to Instantiates Relation"});
}

// The part's provider and the class's provider are run on the same part and must give equal lists
// in each of the three contexts.
TEST_F(RelationBuildProviderTest, AnImplicitPartGetsTheClassMenu)
{
    auto* part = builder.make<IPart>(cls, "p");
    part->setAttr("isImplicit", "1");
    for (unsigned context : {1u, 2u, 4u}) {
        MenuStructure asPart, asClass;
        IPartUCMProvider().fillMenu(&asPart, part, context);
        IClassUCMProvider().fillMenu(&asClass, part, context);
        EXPECT_EQ(menuRecordLines(asPart), menuRecordLines(asClass)) << context;
    }
    const Lines lines = [&] {
        MenuStructure list;
        IPartUCMProvider().fillMenu(&list, part, 1);
        return menuRecordLines(list);
    }();
    // Command 38874 also stands behind "Create Implicit Part" of other parts, so the text is what
    // tells the two menus apart.
    EXPECT_TRUE(holds(lines, "8:38874 Expose Class"));
    EXPECT_FALSE(holds(lines, "4:63019 Navigate to Class"));
    // Must exist before the list below is filled; its record 64516 has no text, hence the trailing
    // space.
    PartRealizer realizer;
    MenuStructure inDiagram;
    IPartUCMProvider().fillMenu(&inDiagram, part, 2);
    EXPECT_TRUE(holds(menuRecordLines(inDiagram), "8:64516 "));
}

TEST_F(RelationBuildProviderTest, AnyOtherPartNavigatesAndCreatesItsImplicitClass)
{
    auto* part = builder.make<IPart>(cls, "p");
    IActor* actor = builder.make<IActor>(pkg, "User");
    // The target is an actor, yet context 1 still says "Class"; context 2 below, with the
    // stereotype attribute set, says "Actor".
    part->setRef("otherClass", actor);
    // Set on the part's class and not on the part, whose menu gets the SDL record from it.
    actor->setAttr("isSDLSystem", "1");
    const Added added = &addedRecordLines<IPartUCMProvider, IUnitUCMProvider>;
    EXPECT_EQ(added(part, 1), (Lines{"4:63019 Navigate to Class", "8:38874 Create Implicit Part",
                                     "8:63042 Import/Sync SDL Model..."}));
    // The inverse record comes ahead of the one for the class. "Create Implicit Part" also changes
    // its command with the context: 38874 in context 1, 36975 in context 2.
    part->setRef("inverse", builder.make<IPart>(actor, "back"));
    part->setAttr("Model::Stereotype::ShowNavigateToMetaclassInMenu", "True");
    EXPECT_EQ(added(part, 2), (Lines{"4:63019 Navigate to Inverse Relation", "4:63019 Navigate to Actor",
                                     "8:36975 Create Implicit Part", "8:63042 Import/Sync SDL Model..."}));
    EXPECT_EQ(added(part, 4), Lines{});
    auto* module = builder.make<IModule>(cls, "m");
    EXPECT_EQ(added(module, 1), Lines{"4:63019 Navigate to Class"});
    // A part that is not implicit gets no realizer record.
    PartRealizer realizer;
    EXPECT_EQ(added(module, 1), Lines{"4:63019 Navigate to Class"});
}

TEST_F(RelationBuildProviderTest, AProjectIsSetActiveOnlyAmongSeveral)
{
    const Added added = &addedRecordLines<IProjectUCMProvider, IUnitUCMProvider>;
    ASSERT_EQ(CurrentWorkspace::getNumberOfProjects(), 1u);
    EXPECT_EQ(added(&builder.project(), 1), Lines{"8:38803 Format..."});
    // Building it brings in a second project, which is what makes the first one's "Set as &Active
    // Project" record appear.
    ModelBuilder second("Second");
    EXPECT_EQ(added(&builder.project(), 1), (Lines{"8:38942 Set as &Active Project", "8:38803 Format..."}));
    EXPECT_EQ(added(&builder.project(), 4), Lines{});
}

TEST_F(RelationBuildProviderTest, ComponentsAndTheIdeIntegrationSetting)
{
    const Added added = &addedRecordLines<IComponentUCMProvider, IUnitUCMProvider>;
    const Lines plain = {"8:62279 Set as &Active Component", "32:44217 &Generate Component",
                         "32:63026 B&uild Component"};
    EXPECT_EQ(added(component, 1), plain);
    {
        // The inner scope ends, and the key is deleted, before the next ScopedSetting writes the
        // same key again.
        ScopedSetting eclipse("General", "EnableEclipse", "TRUE");
        Lines withIde = plain;
        withIde.push_back("8:63038 ");
        EXPECT_EQ(added(component, 1), withIde);
    }
    ScopedSetting eclipse("General", "EnableEclipse", "1");
    EXPECT_EQ(added(component, 2), plain);
    EXPECT_EQ(added(component, 4), Lines{});
}

TEST_F(RelationBuildProviderTest, ConfigurationsByBuildTypeAndSettings)
{
    const Added added = &addedRecordLines<ICodeGenConfigInfoUCMProvider, IUnitUCMProvider>;
    const Lines all = {"8:38863 Set as &Active Configuration", "8:38880 &Edit Makefile",
                       "8:38879 Edit Configuration &Main File", "32:42019 Check Model",
                       "32:44216 &Generate Configuration Main and Make Files", "32:44218 Generate &Configuration",
                       "32:63027 B&uild Configuration"};
    EXPECT_EQ(added(configuration, 1), all);
    // Set on the component, though it is the configuration's menu that is asked: "2" empties it,
    // "0" takes out one record and "1" gives the full list.
    component->setAttr("buildType", "2");
    EXPECT_EQ(added(configuration, 1), Lines{});
    component->setAttr("buildType", "0");
    Lines noMainFile = all;
    noMainFile.erase(noMainFile.begin() + 2);
    EXPECT_EQ(added(configuration, 1), noMainFile);
    component->setAttr("buildType", "1");
    struct Case {
        const char* value;
        bool checkModel;
    };
    for (const Case& c : {Case{"false", false}, Case{"FALSE", false}, Case{"TRUE", true}, Case{"1", true}}) {
        // Lives for one pass only, so the key is gone again before the full lists below, which
        // count on the record being shown without a setting.
        ScopedSetting show("General", "ShowCheckModelMenuItemInBrowser", c.value);
        EXPECT_EQ(holds(added(configuration, 1), "32:42019 Check Model"), c.checkModel) << c.value;
    }
    configuration->setAttr("IDE", "Workbench");
    Lines withIde = all;
    withIde.insert(withIde.end(), {"8:36955 &Open IDE", "8:36956 &Create IDE Project"});
    EXPECT_EQ(added(configuration, 1), withIde);
    // A stereotype of this name adds a third IDE record on top of the two that the "IDE" attribute
    // brings.
    configuration->addRef("stereotypes", builder.make<IStereotype>(pkg, "EclipseConfiguration")->getHandle());
    withIde.push_back("8:102 &Create IDE Projects For All Configurations");
    EXPECT_EQ(added(configuration, 1), withIde);
    EXPECT_EQ(added(configuration, 4), Lines{});
}

TEST_F(RelationBuildProviderTest, FilesAndEmbeddedFiles)
{
    auto* file = builder.make<IFile>(component, "main.c");
    EXPECT_EQ((addedRecordLines<IFileUCMProvider, IAbstractFileUCMProvider>(file, 1)),
              (Lines{"8:38866 &Generate File", "8:38865 &Edit File"}));
    auto* embedded = builder.make<IEmbededFile>(pkg, "doc");
    EXPECT_EQ((addedRecordLines<IEmbededFileUCMProvider, IUnitUCMProvider>(embedded, 1)),
              (Lines{"8:43430 ", "8:43407 "}));
}

} // namespace
