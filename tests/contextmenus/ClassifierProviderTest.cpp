// The code group of classifiers and the records of classes, packages, stereotypes and information items,
// before pruning.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gemdi/contextmenus/IClassUCMProvider.h"
#include "gemdi/contextmenus/IClassifierUCMProvider.h"
#include "gemdi/contextmenus/IInformationItemUCMProvider.h"
#include "gemdi/contextmenus/IStereotypeUCMProvider.h"
#include "gemdi/contextmenus/ISubsystemUCMProvider.h"
#include "platform/repository/IAbstractRealizer.h"
#include "platform/repository/ICustomGUIManager.h"
#include "platform/repository/IProject.h"
#include "platform/util/SpellChecker.h"
#include "tests/contextmenus/ProviderRecordDiff.h"
#include "tests/contextmenus/ProviderTestModel.h"

namespace {

using Lines = std::vector<std::string>;

// Tests only construct this as a local and never hand it to a provider, so its lifetime decides
// how long it has an effect. The flag can be flipped while it is alive.
class AvailableSpellChecker : public SpellChecker {
public:
    bool isAvailable() const override { return available; }
    bool available = true;
};

// Accepts every element, so whether the realizer's record appears depends only on the provider's
// own conditions.
class AnyRealizer : public IAbstractRealizer {
public:
    bool canRealize(IDObject*) const override { return true; }
};

// Answers with one fixed command whatever name it is asked about, which lets a test choose the
// number the provider gets back.
class OpenCommandGUIManager : public ICustomGUIManager {
public:
    explicit OpenCommandGUIManager(int command) : m_command(command) {}
    int getOpenCommandId(std::string) override { return m_command; }

private:
    int m_command;
};

class ClassifierProviderTest : public ProviderTestModel {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since it prepares the model that simulation is then enabled
        // on.
        ProviderTestModel::SetUp();
        enableSimulation();
    }
    static Lines codeItems(IDObject* element, unsigned context)
    {
        // Only the code group is asked for, into an empty list, so records from other parts of the
        // provider cannot appear in the result.
        MenuStructure list;
        IClassifierUCMProvider().addCodeItems(&list, element, context);
        return menuRecordLines(list);
    }
    IPart* implicitPart(IDObject* owner, const std::string& name)
    {
        IPart* part = builder.make<IPart>(owner, name);
        part->setAttr("isImplicit", "1");
        return part;
    }
    void applyStereotype(INObject* element, const std::string& name)
    {
        // The stereotype is created in the package and linked by its handle; the provider then
        // sees it through the element's "stereotypes" reference.
        element->addRef("stereotypes", builder.make<IStereotype>(pkg, name)->getHandle());
    }
};

// The lines are compared in this order. The number after the colon is the command, followed by the
// text shown.
const Lines kClassCode = {"32:42019 Check Model", "32:42084 Spell Check", "32:42010 Generate Code",
                          "32:38793 Edit Code", "32:38787 Roundtrip", "32:63053 Simulate"};

TEST_F(ClassifierProviderTest, AClassGetsTheWholeCodeGroup)
{
    AvailableSpellChecker checker;
    EXPECT_EQ(codeItems(cls, 1), kClassCode);
    // The first three commands are shared by both contexts, but editing, roundtrip and simulation
    // have numbers of their own here, such as 42025 in place of 38793.
    EXPECT_EQ(codeItems(cls, 2), (Lines{"32:42019 Check Model", "32:42084 Spell Check", "32:42010 Generate Code",
                                        "32:42025 Edit Code", "32:42023 Roundtrip", "32:63051 Simulate"}));
    EXPECT_EQ(codeItems(cls, 4), Lines{});
    // A spell checker that is not available, or none, offers nothing; nor does a refused roundtrip.
    checker.available = false;
    Lines withoutSpelling = kClassCode;
    // The offsets depend on the order of erasing. Index 1 is "Spell Check"; once it is gone, the
    // list is Check Model, Generate Code, Edit Code, Roundtrip, Simulate, so index 3 in the second
    // erase is "Roundtrip".
    withoutSpelling.erase(withoutSpelling.begin() + 1);
    EXPECT_EQ(codeItems(cls, 1), withoutSpelling);
    builder.project().getComponent()->setAttr("refuseRoundTrip", "1");
    withoutSpelling.erase(withoutSpelling.begin() + 3);
    EXPECT_EQ(codeItems(cls, 1), withoutSpelling);
}

TEST_F(ClassifierProviderTest, RecordsByKindOfElement)
{
    AvailableSpellChecker checker;
    IPrimitiveOperation* operation = builder.operation(cls, "op");
    auto* useCase = builder.make<IUseCase>(pkg, "UC");
    auto* associationClass = builder.make<IAssociationClass>(pkg, "AC");
    IPart* networkPart = implicitPart(cls, "net");
    // The stereotype takes the whole group from this part in a diagram, while in the browser it
    // loses only "Simulate" compared with a class.
    applyStereotype(networkPart, "inNetworkPort");
    auto* reception = builder.make<IReception>(cls, "ev");
    struct Case {
        const char* name;
        IDObject* element;
        unsigned context;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"operation", operation, 1, {"32:38793 Edit PrimitiveOperation"}},
        {"operation in a diagram", operation, 2, {"32:42025 Edit Code"}},
        {"use case", useCase, 1, {"32:42019 Check Model", "32:42084 Spell Check"}},
        {"association class", associationClass, 1, {"32:42019 Check Model", "32:42084 Spell Check"}},
        {"network part in a diagram", networkPart, 2, {}},
        {"network part in the browser", networkPart, 1,
         {"32:42019 Check Model", "32:42084 Spell Check", "32:42010 Generate Code", "32:38793 Edit Code",
          "32:38787 Roundtrip"}},
        {"package", pkg, 1,
         {"32:42019 Check Model", "32:42084 Spell Check", "32:42010 Generate Code", "32:38793 Edit Code",
          "32:38787 Roundtrip"}},
        {"reception", reception, 1, {}},
        {"stereotype", builder.make<IStereotype>(pkg, "S"), 1, {}},
        {"attribute", builder.attribute(cls, "a"), 1, {}},
    };
    // The case name is streamed into the message, since one loop checks all rows and a failure
    // would otherwise not tell which one.
    for (const Case& c : cases) EXPECT_EQ(codeItems(c.element, c.context), c.expected) << c.name;
    // Use cases get the rest when the configuration generates them.
    configuration->setAttr("generateUseCases", "1");
    EXPECT_EQ(codeItems(useCase, 1), kClassCode);
}

TEST_F(ClassifierProviderTest, ClassRecords)
{
    auto* interface = builder.cls(pkg, "I");
    interface->setAttr("isInterface", "1");
    // The module is made implicit too, yet its expected list is empty: "Expose Class" goes to the
    // part and not to every implicit element.
    IPart* part = implicitPart(cls, "p");
    auto* module = builder.make<IModule>(cls, "m");
    module->setAttr("isImplicit", "1");
    auto* sdl = builder.cls(pkg, "Sdl");
    sdl->setAttr("isSDLSystem", "1");
    auto* simulink = builder.cls(pkg, "Block");
    applyStereotype(simulink, "SimulinkBlock");
    struct Case {
        const char* name;
        IDObject* element;
        unsigned context;
        Lines expected;
    };
    // The lists hold what the class provider adds to the classifier provider, so shared records
    // such as "Check Model" do not appear in them.
    const std::vector<Case> cases = {
        {"class", cls, 1, {"8:64311 Make an Object"}},
        {"class in a diagram", cls, 2, {}},
        {"interface", interface, 1, {}},
        {"actor", builder.make<IActor>(pkg, "A"), 1, {}},
        {"implicit part", part, 1, {"8:38874 Expose Class"}},
        {"implicit part in a diagram", part, 2, {"8:36975 Expose Class"}},
        {"module", module, 1, {}},
        {"SDL system", sdl, 1, {"8:63042 Import/Sync SDL Model...", "8:64311 Make an Object"}},
        {"Simulink block", simulink, 1, {"8:5431 Import/Sync Simulink Model", "8:64311 Make an Object"}},
        {"restricted", cls, 4, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ((addedRecordLines<IClassUCMProvider, IClassifierUCMProvider>(c.element, c.context)), c.expected)
            << c.name;
    // The tag alone brings the opening record, which is placed between the import record and "Make
    // an Object".
    builder.tag(simulink, "SimulinkProjectFile", "block.slx");
    EXPECT_EQ((addedRecordLines<IClassUCMProvider, IClassifierUCMProvider>(simulink, 1)),
              (Lines{"8:5431 Import/Sync Simulink Model", "8:5427 Open Model in Simulink", "8:64311 Make an Object"}));
    // The realizer's record has no text in this program; it keeps its command.
    AnyRealizer realizer;
    EXPECT_EQ((addedRecordLines<IClassUCMProvider, IClassifierUCMProvider>(cls, 1)),
              (Lines{"8:63015 ", "8:64311 Make an Object"}));
    EXPECT_EQ((addedRecordLines<IClassUCMProvider, IClassifierUCMProvider>(part, 1)), Lines{"8:38874 Expose Class"});
}

TEST_F(ClassifierProviderTest, APackagesActivityRecords)
{
    using Added = Lines (*)(IDObject*, unsigned);
    // Taking the address of this instantiation gives the provider pair a short name, which also
    // avoids commas inside the macros.
    const Added added = &addedRecordLines<ISubsystemUCMProvider, IClassifierUCMProvider>;
    EXPECT_EQ(added(pkg, 1), Lines{});
    IClass* top = builder.cls(pkg, "TopLevel");
    // A default composite is not enough by itself; the records appear only once that class has an
    // activity graph.
    pkg->setDefaultComposite(top);
    EXPECT_EQ(added(pkg, 1), Lines{});
    builder.make<IActivityGraph>(top, "act");
    const Lines records = {"8:4846 Open ActivityGraph", "8:4847 Delete ActivityGraph"};
    EXPECT_EQ(added(pkg, 1), records);
    EXPECT_EQ(added(pkg, 4), Lines{});
    {
        // With 8094 as the answer, the provider keeps its own command 4846. Any substitution shows
        // up in the next block, where 5123 replaces the number of the opening record and leaves
        // the deleting one alone. Separate scopes end the first manager before the second begins.
        OpenCommandGUIManager answersDefault(8094);
        EXPECT_EQ(added(pkg, 1), records);
    }
    {
        OpenCommandGUIManager answersOwn(5123);
        EXPECT_EQ(added(pkg, 1), (Lines{"8:5123 Open ActivityGraph", "8:4847 Delete ActivityGraph"}));
    }
    // Asked with the format record.
    MenuStructure withFormat, without;
    ISubsystemUCMProvider().fillMenuWithFormatItem(&withFormat, pkg, 1, true);
    ISubsystemUCMProvider().fillMenuWithFormatItem(&without, pkg, 1, false);
    // The list without the flag serves as the base, so this checks only that the format record is
    // added, and added last.
    Lines expected = menuRecordLines(without);
    expected.push_back("8:38803 Format...");
    EXPECT_EQ(menuRecordLines(withFormat), expected);
}

TEST_F(ClassifierProviderTest, TheRelatedClassifierOfAPackage)
{
    IClass* top = builder.cls(pkg, "TopLevel");
    pkg->setDefaultComposite(top);
    struct Case {
        std::string name;
        IDObject* element;
        IClassifier* expected;
    };
    // A name that fits the element gives the element itself, as "Subsystem" does for the package.
    // "Class" asked of the package leads to its default composite, but asked of cls it gives null,
    // as does a name that does not fit.
    const std::vector<Case> cases = {
        {"Subsystem", pkg, pkg}, {"Class", pkg, top},       {"Class", cls, nullptr},
        {"Unit", cls, cls},      {"Classifier", pkg, pkg},  {"NObject", cls, cls},
        {"Subsystem", cls, nullptr}, {"Actor", pkg, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ISubsystemUCMProvider::findRelatedClassifier(c.name, c.element), c.expected) << c.name;
}

TEST_F(ClassifierProviderTest, AnInformationItemChangesToTheFeatureOfItsOwner)
{
    auto* inPackage = builder.make<IInformationItem>(pkg, "i");
    auto* inClass = builder.make<IInformationItem>(cls, "j");
    const Lines head = {"2:0 Change to", "  64312 Class", "  64314 Type", "  64313 Event"};
    // Copies the common head and appends the two remaining entries, so only the feature text
    // varies: "Variable" for an item in a package, "Attribute" for one in a class. The command
    // stays 64316 in both.
    auto expected = [&](const char* feature) {
        Lines lines = head;
        lines.push_back(std::string("  64316 ") + feature);
        lines.push_back("  64315 Part");
        return lines;
    };
    using Added = Lines (*)(IDObject*, unsigned);
    const Added added = &addedRecordLines<IInformationItemUCMProvider, IClassifierUCMProvider>;
    EXPECT_EQ(added(inPackage, 1), expected("Variable"));
    EXPECT_EQ(added(inClass, 2), expected("Attribute"));
    EXPECT_EQ(added(inClass, 4), Lines{});
    // Stereotypes add their image records: a stereotype without an image offers to associate one.
    EXPECT_EQ((addedRecordLines<IStereotypeUCMProvider, IClassifierUCMProvider>(builder.make<IStereotype>(pkg, "S"), 1)),
              Lines{"64:64337 Associate Image..."});
}

} // namespace
