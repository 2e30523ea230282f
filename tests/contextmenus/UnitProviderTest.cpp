// The unit records and the configuration-management popup of units, before pruning.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gemdi/contextmenus/IUnitUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "platform/repository/IProject.h"
#include "tests/contextmenus/MenuRecordLines.h"
#include "tests/contextmenus/ProviderRecordDiff.h"
#include "tests/contextmenus/ProviderTestModel.h"

namespace {

using Lines = std::vector<std::string>;

// Each helper runs the provider and returns its menu records as text lines, so one comparison
// covers the numbers, captions, graying, nesting and order. Entries of a popup are indented by two
// blanks below its header line. The model comes from the base fixture: the package pkg, the class
// cls inside the builder's project, and the configuration.
class UnitProviderTest : public ProviderTestModel {
protected:
    // Written to the configuration, while setProperty writes to the project. The value stays until
    // the next call, so a test whose result depends on comparison sets it explicitly first.
    void allowComparison(bool on) { configuration->setAttr("General::ZeltaVine::AllowUnitComparison", on ? "True" : "False"); }
    void setProperty(const std::string& name, const std::string& value) { builder.project().setAttr(name, value); }

    Lines unitItems(IDObject* element)
    {
        MenuStructure list;
        IUnitUCMProvider().addUnitItems(&list, element, 1);
        return menuRecordLines(list);
    }
    Lines cmItems(IDObject* element)
    {
        MenuStructure list;
        IUnitUCMProvider().addConfigurationManagementItems(&list, element, 1);
        return menuRecordLines(list);
    }
    // Unlike the two helpers above, this one takes a context number. In context 1 a saved class
    // yields the unit records followed by those of configuration management, which lets a test see
    // what is dropped when a mode changes.
    Lines ownRecords(IDObject* element, unsigned context)
    {
        return addedRecordLines<IUnitUCMProvider, IDObjectUCMProvider>(element, context);
    }
};

TEST_F(UnitProviderTest, ALoadedSavedUnitGetsTheWholeUnitPopup)
{
    allowComparison(true);
    pkg->setAttr("loadOnDemandMode", "1");
    EXPECT_EQ(unitItems(pkg), (Lines{"16:0 Unit", "  62278 Save", "  62280 Save with descendants", "  8344 Unload",
                                     "  41100 Load entire P", "  62277 Edit Unit...", "  39002 Compare..."}));
    // Without a saved unit below, without comparison, read-only and from the model server: only what is left.
    allowComparison(false);
    // Switched off at the package although the class is asked next, so that no on-demand package
    // is left that could bring back the "Load entire" entry.
    pkg->setAttr("loadOnDemandMode", "0");
    EXPECT_EQ(unitItems(cls), (Lines{"16:0 Unit", "  62278 Save", "  8344 Unload", "  62277 Edit Unit..."}));
    // Both conditions are set together, so the list below proves only their joint effect: Save and
    // Unload go, Edit Unit stays.
    cls->setReadOnly(true);
    cls->setAttr("loadFromVNMode", "1");
    EXPECT_EQ(unitItems(cls), (Lines{"16:0 Unit", "  62277 Edit Unit..."}));
}

TEST_F(UnitProviderTest, AnUnloadedUnitGetsTheLoadRecords)
{
    struct Case {
        const char* name;
        IUnit* unit;
        Lines expected;
    };
    IAttribute* attribute = builder.attribute(cls, "a");
    // Without this the attribute would not be a saved unit and would be offered Create Unit, as in
    // the next test, instead of a Unit popup with Load.
    attribute->setSaveUnit(true);
    const std::vector<Case> cases = {
        {"package", pkg, {"16:0 Unit", "  8342 Load", "  8343 Load With descendants"}},
        {"class", cls, {"16:0 Unit", "  8342 Load", "  8343 Load With descendants"}},
        {"attribute", attribute, {"16:0 Unit", "  8342 Load"}},
    };
    // Comparison is on, yet no expected list has a Compare entry: a unit that is not loaded is
    // offered loading and nothing else.
    allowComparison(true);
    for (const Case& c : cases) {
        c.unit->setStub(true);
        EXPECT_EQ(unitItems(c.unit), c.expected) << c.name;
        // The rows share one model, so the flag is taken back before the next row. Otherwise the
        // class would be examined while its package is still a stub.
        c.unit->setStub(false);
    }
}

TEST_F(UnitProviderTest, CreateUnitIsGrayedUnlessTheElementAndItsOwnerAreWritable)
{
    IAttribute* attribute = builder.attribute(cls, "a");
    // The expected records are single commands and not popups, so the number after the colon is
    // the command itself (38864), where a popup header has 0.
    struct Case {
        bool readOnly, ownerReadOnly, comparison;
        Lines expected;
    };
    // Rows two and three each set one read-only flag, which shows that either alone is enough to
    // gray the record. The last row shows that comparison adds a second top-level record, 39003,
    // whereas a saved unit gets 39002 inside its popup.
    const std::vector<Case> cases = {
        {false, false, false, {"16:38864 Create Unit"}},
        {true, false, false, {"16:38864 Create Unit (gray)"}},
        {false, true, false, {"16:38864 Create Unit (gray)"}},
        {false, false, true, {"16:38864 Create Unit", "16:39003 Unit Compare..."}},
    };
    for (const Case& c : cases) {
        // All three settings are written in every row, so no row depends on what the one before it
        // left behind.
        attribute->setReadOnly(c.readOnly);
        cls->setReadOnly(c.ownerReadOnly);
        allowComparison(c.comparison);
        EXPECT_EQ(unitItems(attribute), c.expected) << c.readOnly << c.ownerReadOnly << c.comparison;
    }
}

TEST_F(UnitProviderTest, DiagramsOfClassesAnnotationsAndOperationSequencesGetNoCreateUnit)
{
    auto* classDiagram = builder.make<IDiagram>(cls, "cd");
    // The counterpart to the class diagram: the same metaclass with a package as owner does get
    // Create Unit, so the owner decides and not the diagram type.
    auto* packageDiagram = builder.make<IDiagram>(pkg, "pd");
    IComment* comment = builder.comment(cls, "note");
    IPrimitiveOperation* operation = builder.operation(cls, "op");
    IMSC* operationSequence = builder.sequenceDiagram(operation, "s");
    // Makes sure the empty result below is about Create Unit being withheld, and not about a
    // sequence diagram that is already a saved unit.
    operationSequence->setSaveUnit(false);
    allowComparison(false);
    EXPECT_EQ(unitItems(classDiagram), Lines{});
    EXPECT_EQ(unitItems(comment), Lines{});
    EXPECT_EQ(unitItems(operationSequence), Lines{});
    EXPECT_EQ(unitItems(packageDiagram), Lines{"16:38864 Create Unit"});
}

TEST_F(UnitProviderTest, TheToolModeChoosesTheSourceControlRecords)
{
    const Lines common = {"16:0 &Configuration Management", "  38878 Add to archive", "  38876 Check In",
                          "  38877 Check Out"};
    struct Case {
        const char* useScc;
        std::string tool;
        Lines tail;
    };
    // A "yes" decides alone and gives History and Fetch. With "No" or an empty value the tool name
    // decides: the two version tree names give Version Tree under the same number 4851, and
    // another name or none falls back to Lock and Unlock.
    const std::vector<Case> cases = {
        {"yes", "", {"  4851 History", "  4852 Undo Checkout", "  38940 Fetch"}},
        {"No", IUnitUCMProvider::versionTreeToolName(), {"  4851 Version Tree", "  4852 Undo Checkout"}},
        {"", "QUILLANE versions", {"  4851 Version Tree", "  4852 Undo Checkout"}},
        {"", "Other Tool", {"  4848 Lock", "  4849 Unlock"}},
        {"", "", {"  4848 Lock", "  4849 Unlock"}},
    };
    for (const Case& c : cases) {
        setProperty("CM::CMGeneral::UseSCCtool", c.useScc);
        setProperty("CM::CMGeneral::CMTool", c.tool);
        Lines expected = common;
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(cmItems(cls), expected) << c.useScc << " " << c.tool;
    }
}

TEST_F(UnitProviderTest, RefreshStatusAndTheUserCommands)
{
    // The path is CM::General here, not CM::CMGeneral as in the test above. It counts for Refresh
    // Status but does not choose the tool records, so the head still ends with Lock and Unlock.
    setProperty("CM::General::UseSCCtool", "YES");
    setProperty("CM::SCC::ShowCMStatus", "True");
    // Titles are trimmed, and one that is blank after trimming gives no record. The number follows
    // the position of the command, not the count of records shown: command 1 is 64774 and command
    // 4 is 64774 + 3 = 64777, although 2 and 3 are absent.
    setProperty("ConfigurationManagement::General::UserDefCommand_1_Title", "  One ");
    setProperty("ConfigurationManagement::General::UserDefCommand_3_Title", " \t ");
    setProperty("ConfigurationManagement::General::UserDefCommand_4_Title", "Four");
    const Lines head = {"16:0 &Configuration Management", "  38878 Add to archive", "  38876 Check In",
                        "  38877 Check Out", "  4848 Lock", "  4849 Unlock"};
    Lines expected = head;
    // The line with number 0 and no caption is a separator. It belongs to Refresh Status and
    // disappears with it in the next expectation, while the user commands stay.
    expected.insert(expected.end(), {"  0 ", "  38905 Refresh Status", "  64774 One", "  64777 Four"});
    EXPECT_EQ(cmItems(cls), expected);
    // Refresh Status needs every condition.
    setProperty("CM::SCC::ShowCMStatus", "False");
    expected = head;
    expected.insert(expected.end(), {"  64774 One", "  64777 Four"});
    EXPECT_EQ(cmItems(cls), expected);
    // A unit of another project gets no Refresh Status.
    setProperty("CM::SCC::ShowCMStatus", "True");
    ModelBuilder other("Other");
    // The user commands are still expected for this class, although their titles were set only in
    // the first project; being foreign costs it Refresh Status alone.
    IClass* foreign = other.cls(other.package("Q"), "D");
    EXPECT_EQ(cmItems(foreign), expected);
    // Not a saved unit, or no active project: no popup.
    IAttribute* attribute = builder.attribute(cls, "a");
    EXPECT_EQ(cmItems(attribute), Lines{});
    // Comes last because the expectations before it need an active project.
    CurrentProject::setProject(nullptr);
    EXPECT_EQ(cmItems(cls), Lines{});
}

TEST_F(UnitProviderTest, TheModelServerModeKeepsUnitRecordsAndDropsConfigurationManagement)
{
    allowComparison(false);
    const Lines unit = {"16:0 Unit", "  62278 Save", "  8344 Unload", "  62277 Edit Unit..."};
    const Lines cm = {"16:0 &Configuration Management", "  38878 Add to archive", "  38876 Check In",
                      "  38877 Check Out", "  4848 Lock", "  4849 Unlock"};
    Lines both = unit;
    both.insert(both.end(), cm.begin(), cm.end());
    EXPECT_EQ(ownRecords(cls, 1), both);
    // Set on the project this time, not on a single unit as in the first test. The class therefore
    // keeps Save and Unload and loses just the configuration management popup.
    builder.project().setAttr("loadFromVNMode", "1");
    EXPECT_EQ(ownRecords(cls, 1), unit);
    // Excluded elements get nothing, documents among them their unit records in this mode.
    IType* type = builder.type(pkg, "T");
    EXPECT_EQ(ownRecords(type, 1), Lines{});
    // The same type gains a record through this attribute alone. The project is still in model
    // server mode, so no configuration management records follow.
    type->setAttr("isDocument", "1");
    EXPECT_EQ(ownRecords(type, 1), Lines{"16:38864 Create Unit"});
    // The restricted context adds nothing.
    EXPECT_EQ(ownRecords(cls, 4), Lines{});
}

TEST_F(UnitProviderTest, ExcludedMetaclassesGetNoUnitRecords)
{
    IOperation* operation = builder.operation(cls, "op");
    EXPECT_EQ(ownRecords(operation, 1), Lines{});
    // Lifts the exclusion for the very operation that got nothing a line earlier, so the metaclass
    // alone does not settle the question.
    operation->setAttr("canBeSavedUnit", "1");
    EXPECT_EQ(ownRecords(operation, 1), Lines{"16:38864 Create Unit"});
    EXPECT_EQ(ownRecords(builder.statechart(cls), 1), Lines{});
}

} // namespace
