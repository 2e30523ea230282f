// The records of diagrams, tables and matrices, before pruning.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gemdi/contextmenus/ICollaborationDiagramUCMProvider.h"
#include "gemdi/contextmenus/IDeploymentDiagramUCMProvider.h"
#include "gemdi/contextmenus/IMSCUCMProvider.h"
#include "gemdi/contextmenus/IMatrixInstanceUCMProvider.h"
#include "gemdi/contextmenus/IMatrixLayoutUCMProvider.h"
#include "gemdi/contextmenus/ITableInstanceUCMProvider.h"
#include "gemdi/contextmenus/ITableLayoutUCMProvider.h"
#include "gemdi/contextmenus/IUCDiagramUCMProvider.h"
#include "platform/repository/IAbsEnvironmentInterface.h"
#include "platform/repository/IProject.h"
#include "tests/contextmenus/ProviderRecordDiff.h"
#include "tests/contextmenus/ProviderTestModel.h"

namespace {

using Lines = std::vector<std::string>;
using Added = Lines (*)(IDObject*, unsigned);

// Lends its tests the builder and the package of ProviderTestModel. Each expected line reads as a
// number, a colon, the command and the text, and the unsigned argument is the menu context: 1 for
// the browser, 2 for a diagram, 4 for a third, more restricted one.
class DiagramTableProviderTest : public ProviderTestModel {
protected:
    // Gives the element the new-term kind of that name.
    void setKind(INObject* element, const std::string& kind)
    {
        // The kind is a stereotype of that name made in the test package. It counts as a new term
        // through isNewTerm and reaches the element by handle, so a further stereotype can be
        // added beside it, as the query test does.
        auto* stereotype = builder.make<IStereotype>(pkg, kind);
        stereotype->setAttr("isNewTerm", "1");
        element->addRef("stereotypes", stereotype->getHandle());
    }
};

TEST_F(DiagramTableProviderTest, PopulateByContextAndAnimateByLanguage)
{
    auto* diagram = builder.make<IDiagram>(pkg, "OMD");
    auto* useCases = builder.make<IUCDiagram>(pkg, "UCD");
    IMSC* sequence = builder.sequenceDiagram(pkg, "SD");
    const Added veryAbs = &addedRecordLines<IVeryAbsDiagramUCMProvider, IUnitUCMProvider>;
    // The text is the same in both contexts but the command is not: 30787 in a diagram, 49161 in
    // the browser. Comparing texts alone would miss a swap of the two.
    EXPECT_EQ(veryAbs(diagram, 2), Lines{"8:30787 Populate..."});
    EXPECT_EQ(veryAbs(diagram, 1), Lines{"8:49161 Populate..."});
    EXPECT_EQ(veryAbs(diagram, 4), Lines{});
    EXPECT_EQ((addedRecordLines<IUCDiagramUCMProvider, IUnitUCMProvider>(useCases, 1)), Lines{"8:49161 Populate..."});
    // A check on the setup: the Animate expectations below are meant for a diagram that reports
    // itself as a sequence diagram.
    EXPECT_EQ(sequence->getUsrClassNameEx(), "Sequence Diagram");
    const Added msc = &addedRecordLines<IMSCUCMProvider, IUnitUCMProvider>;
    EXPECT_EQ(msc(sequence, 1), Lines{"8:65107 Animate"});
    // Same diagram and same context as the line before, so the language is the one thing that can
    // take Animate away.
    builder.project().setAttr("language", "Java");
    EXPECT_EQ(msc(sequence, 1), Lines{});
    // The builder's project still says Java, yet Animate is expected again, because the language
    // counts only while a project is current.
    CurrentProject::setProject(nullptr);
    EXPECT_EQ(msc(sequence, 2), Lines{"8:65107 Animate"});
}

TEST_F(DiagramTableProviderTest, CollaborationAndDeploymentDiagramsFormatInEveryContext)
{
    auto* collaboration = builder.make<ICollaborationDiagram>(pkg, "CD");
    auto* deployment = builder.make<IDeploymentDiagram>(pkg, "DD");
    for (unsigned context : {1u, 2u, 4u}) {
        EXPECT_EQ((addedRecordLines<ICollaborationDiagramUCMProvider, IAbsDiagramUCMProvider>(collaboration, context)),
                  Lines{"8:38803 Format..."});
        EXPECT_EQ((addedRecordLines<IDeploymentDiagramUCMProvider, IAbsDiagramUCMProvider>(deployment, context)),
                  Lines{"8:38803 Format..."});
    }
    // The package is made read-only, not the diagram. The record has to stay in the list and turn
    // gray instead of disappearing.
    pkg->setReadOnly(true);
    EXPECT_EQ((addedRecordLines<ICollaborationDiagramUCMProvider, IAbsDiagramUCMProvider>(collaboration, 1)),
              Lines{"8:38803 Format... (gray)"});
}

TEST_F(DiagramTableProviderTest, MatrixAndTableViews)
{
    auto* matrix = builder.make<IMatrixInstance>(pkg, "M");
    auto* metrics = builder.make<ITableInstance>(pkg, "T1");
    auto* other = builder.make<ITableInstance>(pkg, "T2");
    // The two kinds differ in letter case alone, and the expectations treat them as different: the
    // exact spelling gets the history record, the other one the ordinary view record.
    setKind(metrics, "Metrics View");
    setKind(other, "metrics view");
    const Added matrixAdded = &addedRecordLines<IMatrixInstanceUCMProvider, IAbstractTableUCMProvider>;
    const Added tableAdded = &addedRecordLines<ITableInstanceUCMProvider, IAbstractTableUCMProvider>;
    // These two run before the environment object exists, which shows that both lists are empty
    // without it.
    EXPECT_EQ(matrixAdded(matrix, 4), Lines{});
    EXPECT_EQ(tableAdded(other, 1), Lines{});
    // The object is not passed to any call. Constructing it is what changes the answers below, so
    // it must stay after the two empty expectations and in scope until the end of the test.
    IAbsEnvironmentInterface environment(IAbsEnvironmentInterface::ZeltaVineEnvironment);
    EXPECT_EQ(matrixAdded(matrix, 4), Lines{"8:43438 View Matrix"});
    EXPECT_EQ(tableAdded(metrics, 1), Lines{"8:49471 Add to History"});
    EXPECT_EQ(tableAdded(other, 2), Lines{"8:43437 View Table"});
    EXPECT_EQ((addedRecordLines<IMatrixLayoutUCMProvider, IAbstractTableUCMProvider>(
                  builder.make<IMatrixLayout>(pkg, "ML"), 4)),
              Lines{"8:43439 Create View"});
}

TEST_F(DiagramTableProviderTest, TableLayouts)
{
    auto* plain = builder.make<ITableLayout>(pkg, "L");
    auto* exportFilter = builder.make<ITableLayout>(pkg, "X");
    setKind(exportFilter, "ARXML Export Filter");
    const Added added = &addedRecordLines<ITableLayoutUCMProvider, IAbstractTableUCMProvider>;
    EXPECT_EQ(added(plain, 1), Lines{"8:43439 Create View"});
    // A plain table layout has no Create View in context 4, unlike the matrix layout of the
    // previous test, which is expected to have it there.
    EXPECT_EQ(added(plain, 4), Lines{});
    // The kind alone takes Create View away from the export filter. Its own records appear once
    // the attributes below are set.
    EXPECT_EQ(added(exportFilter, 1), Lines{});
    exportFilter->setAttr("Model::TableLayout::EnableCriteriaCheck", "True");
    exportFilter->setAttr("isCSVImport", "1");
    EXPECT_EQ(added(exportFilter, 1), (Lines{"8:43442 Run as Query", "8:55112 CSV Import Settings..."}));
    // Import is added to what isCSVImport already gives and comes last, so the two attributes add
    // up and do not replace each other.
    exportFilter->setAttr("runImport", "1");
    EXPECT_EQ(added(exportFilter, 2),
              (Lines{"8:43442 Run as Query", "8:55112 CSV Import Settings...", "8:55111 Import"}));
}

TEST_F(DiagramTableProviderTest, AQueryLayoutRunsAndKeepsItsUnitRecords)
{
    auto* query = builder.make<ITableLayout>(pkg, "Q");
    setKind(query, "Query");
    // A second stereotype without the new-term mark. Neither the unsaved nor the saved menu may
    // offer View Instance Reference because of it.
    query->addRef("stereotypes", builder.make<IStereotype>(pkg, "InstanceReference")->getHandle());
    MenuStructure menu, base;
    ITableLayoutUCMProvider().fillMenu(&menu, query, 1);
    // The expected start of the menu is built with the general provider, one step at a time. Lines
    // are compared in order, so these four calls must keep the order in which the query's menu has
    // its features, edit, navigate and display records.
    IDObjectUCMProvider plain;
    plain.addFeaturesItem(&base, query, 1);
    plain.addEditItems(&base, query, 1);
    plain.addNavigateItems(&base, query, 1);
    plain.addDisplayItems(&base, query, 1);
    Lines expected = menuRecordLines(base);
    expected.push_back("8:55097 Run");
    expected.push_back("16:38864 Create Unit");
    EXPECT_EQ(menuRecordLines(menu), expected);
    // Saved, it gets the unit popup and configuration management, although layouts of other kinds are units too.
    query->setSaveUnit(true);
    MenuStructure saved;
    ITableLayoutUCMProvider().fillMenu(&saved, query, 1);
    // The saved menu is searched for single lines and not compared whole, so the test does not
    // depend on where the unit records stand.
    const Lines lines = menuRecordLines(saved);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "16:0 Unit"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "16:0 &Configuration Management"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "8:43439 Create View"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "8:65010 View Instance Reference..."), lines.end());
}

} // namespace
