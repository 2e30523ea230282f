// Saving a merge to a file without windows: one side as it is, the older formats chosen in the
// dialog, Start merge's question and notices, and the metaclass names of drawing tools.
#include "tests/app/document/OpeningFixture.h"

#include "gemdi/app/CZeltaVineResultSaveRegular.h"
#include "gemdi/engine/compare/SZVModification.h"
#include "gemdi/engine/manager/ZVEngineUtils.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/repository/IDObject.h"
#include "platform/repository/MetaClass.h"
#include "platform/util/IQlMessagePresenter.h"

#include <filesystem>

namespace {

// Puts three shops on disk: left and base are written alike, and right gets the extra class B.
// With a base, every difference therefore comes from the right; without one, the side has to be
// decided. Tests open the Pkg units, start the merge, decide, save, and then look at the written
// file or the merge's state.
class Save : public OpeningFixture {
protected:
    void SetUp() override
    {
        OpeningFixture::SetUp();
        CZeltaVineResultSaveRegular::resetProcessCaches();
        writeShop(dir.file("left"));
        writeShop(dir.file("right"), "B");
        writeShop(dir.file("base"));
    }
    void TearDown() override
    {
        // The chooser is static, and the tests' lambdas hold references to their locals, so it
        // must not stay set for a later test.
        CZeltaVineResultSaveRegular::SetTargetChooser({});
        OpeningFixture::TearDown();
    }
    // Opens left and right Pkg units (and the base one when asked), with out as the merge file.
    bool openUnits(CBrowserDoc& doc, const std::string& out, bool withBase = false)
    {
        params.m_leftPath = dir.file("left/Pkg.zvpkg");
        params.m_rightPath = dir.file("right/Pkg.zvpkg");
        // params is a member and keeps its values: once a test has opened with a base, a later
        // call without one would still have it. A test that needs both must open without the base
        // first.
        if (withBase) {
            params.m_basePath = dir.file("base/Pkg.zvpkg");
            params.m_baseAware = true;
        }
        // An empty path leaves the merge without a target; such tests save through the chooser
        // instead.
        params.m_outPath = out;
        return open(doc, params);
    }
    static std::string header(const std::string& file)
    {
        const std::string text = UtilTestDir::read(file);
        // For a text without a line break find gives npos, and the whole text is returned.
        return text.substr(0, text.find('\n'));
    }

    CZeltaVineParams params;
};

TEST_F(Save, AllLeftWithAReadOnlyLeftUnitWritesThatUnitAsItIsAndLeavesItReadOnly)
{
    CBrowserDoc doc;
    const std::string out = dir.file("out/Pkg.zvpkg");
    ASSERT_TRUE(openUnits(doc, out));
    IDObject* left = doc.GetManager().getLeftRoot();
    setReadOnlyRecursive(left, true);
    doc.OnStartMerge();
    // Taking the left everywhere makes the merge equal to the left unit, so the saved file must
    // match the left file byte for byte, though every element of that side is read-only.
    doc.GetManager().getRoot()->decideRecursively(enumZVMergeSide::TakeLeft, false);
    ASSERT_TRUE(doc.GetManager().saveMergeResult()) << ::testing::PrintToString(presenter.messages);
    EXPECT_EQ(UtilTestDir::read(out), UtilTestDir::read(dir.file("left/Pkg.zvpkg")));
    EXPECT_TRUE(left->isReadOnly());
    EXPECT_FALSE(doc.GetManager().isMergeModified());
    // Nothing of the save's own folder stays beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("out")), {}), 1);
}

TEST_F(Save, AutomaticDecisionsThatAllTakeTheRightWriteTheRightUnitAsItIs)
{
    // Only the right changed (it adds class B): the merge is the right unit.
    setProfile("General", "ResolveAutomaticallyWhenStartingMerge", "Yes");
    CBrowserDoc doc;
    const std::string out = dir.file("out/Pkg.zvpkg");
    ASSERT_TRUE(openUnits(doc, out, true));
    // No side is decided by hand here. Left equals base, so the automatic decisions can settle
    // everything for the right, and the result must be the right's file unchanged.
    doc.OnStartMerge();
    ASSERT_TRUE(doc.HasAutomaticDecisions());
    ASSERT_TRUE(doc.GetManager().saveMergeResult()) << ::testing::PrintToString(presenter.messages);
    EXPECT_EQ(UtilTestDir::read(out), UtilTestDir::read(dir.file("right/Pkg.zvpkg")));
}

TEST_F(Save, TheOlderFormatChosenInTheDialogHoldsForThatSaveOnly)
{
    CBrowserDoc doc;
    ASSERT_TRUE(openUnits(doc, {}));
    doc.OnStartMerge();
    doc.GetManager().getRoot()->decideRecursively(enumZVMergeSide::TakeRight, false);
    struct Choice {
        const char* file;
        int filter;
        const char* header;
    };
    // The filter counts from 1 in the order of the filter text checked below: 1 writes 9.1.0, 2
    // writes 8.11.0 and 3 writes 8.10.0. The oldest comes first and the current one next, so a
    // format kept from the previous save would show in the header.
    for (const Choice& c : {Choice{"old.zvpkg", 3, "zeltavine-unit 8.10.0 build 6930133"},
                            Choice{"new.zvpkg", 1, "zeltavine-unit 9.1.0 build 12071436"},
                            Choice{"mid.zvpkg", 2, "zeltavine-unit 8.11.0 build 9499822"}}) {
        std::string asked;
        CZeltaVineResultSaveRegular::SetTargetChooser(
            [&](const std::string&, const std::string& file, const std::string& ext) {
                asked = file + " " + ext;
                return SZVTargetChoice{dir.file(c.file), c.filter};
            });
        ASSERT_TRUE(doc.GetManager().saveMergeResultToFile()) << ::testing::PrintToString(presenter.messages);
        EXPECT_EQ(header(dir.file(c.file)), c.header);
        // The proposed name stays that of the compared unit, even after earlier rounds have saved
        // under other names.
        EXPECT_EQ(asked, "Pkg.zvpkg .zvpkg");
    }
    // The text holds pairs of label and pattern, split by bars and closed by a double bar. The
    // label's version is not the header's: the second entry reads 8.1.3, but its file says 8.11.0.
    EXPECT_EQ(CZeltaVineResultSaveRegular::FilterText(".zvpkg"),
              "*.zvpkg|*.zvpkg|Quillane 8.1.3 (*.zvpkg)|*.zvpkg|Quillane 8.1.1 (*.zvpkg)|*.zvpkg||");
}

TEST_F(Save, ACancelledChoiceSavesNothingAndTheMergeStaysModified)
{
    CBrowserDoc doc;
    ASSERT_TRUE(openUnits(doc, {}));
    doc.OnStartMerge();
    // A choice left at its default values stands for a cancelled dialog.
    CZeltaVineResultSaveRegular::SetTargetChooser(
        [](const std::string&, const std::string&, const std::string&) { return SZVTargetChoice{}; });
    EXPECT_FALSE(doc.GetManager().saveMergeResultToFile());
    EXPECT_TRUE(doc.GetManager().isMergeModified());
}

TEST_F(Save, StartMergeAsksOnlyInABaseAwareComparison)
{
    {
        // Without a base there is no telling which side changed, so nothing is decided
        // automatically. The merge still starts, and counts as modified before any decision.
        CBrowserDoc doc;
        ASSERT_TRUE(openUnits(doc, {}));
        doc.OnStartMerge();
        // Without a browser view no notice is shown either.
        EXPECT_TRUE(presenter.oneTimeKeys.empty());
        EXPECT_FALSE(doc.HasAutomaticDecisions());
        EXPECT_TRUE(doc.GetManager().testStateFlags(ZVManagerFlag::MergeStarted));
        EXPECT_TRUE(doc.GetManager().isMergeModified());
    }
    presenter.messages.clear();
    presenter.oneTimeKeys.clear();
    {
        // "yes" in any case: trivial differences taken unasked.
        setProfile("General", "ResolveAutomaticallyWhenStartingMerge", "yEs");
        CBrowserDoc doc;
        ASSERT_TRUE(openUnits(doc, {}, true));
        doc.OnStartMerge();
        EXPECT_TRUE(presenter.oneTimeKeys.empty());
        EXPECT_TRUE(doc.HasAutomaticDecisions());
        // Only the right differs from the base, so no difference is left to decide by hand.
        EXPECT_TRUE(doc.GetManager().getRoot()->isResolved());
    }
}

TEST_F(Save, CancelInTheQuestionStoresAndChangesNothing)
{
    // Answers Cancel with the second value true, as if the answer were to be remembered. Cancel
    // must win: the merge does not start and the profile gets no entry.
    class CancelTicked : public RecordingPresenter {
        QlOneTimeReply askOneTime(const QlOneTimeRequest& request) override
        {
            oneTimeKeys.push_back(request.key);
            return {QlOneTime::Cancel, true};
        }
    } cancel;
    qlSetMessagePresenter(&cancel);
    CBrowserDoc doc;
    ASSERT_TRUE(openUnits(doc, {}, true));
    doc.OnStartMerge();
    EXPECT_EQ(cancel.oneTimeKeys, std::vector<std::string>{"ResolveAutomaticallyWhenStartingMerge"});
    EXPECT_FALSE(doc.GetManager().testStateFlags(ZVManagerFlag::MergeStarted));
    EXPECT_FALSE(doc.GetManager().isMergeModified());
    // The default returned for a missing entry is a word the program would not store, which tells
    // no entry from any stored answer.
    EXPECT_EQ(profile.GetProfileString("General", "ResolveAutomaticallyWhenStartingMerge", "unset"), "unset");
    // The presenter is set globally by pointer, so the fixture's own is put back before cancel
    // goes out of scope.
    qlSetMessagePresenter(&presenter);
}

TEST_F(Save, ClosingClearsTheComparedUnitsAndTheDiagramMarkers)
{
    // Static, so that the lambda can count without a capture; set to 0 by hand because the value
    // survives when the test is repeated in one process.
    static int markerClears = 0;
    markerClears = 0;
    CBrowserDoc::SetCloseCleanup({[](IZeltaVineEnvInterface&) { ++markerClears; }, nullptr});
    auto* doc = new CBrowserDoc;   // its close deletes it
    ASSERT_TRUE(openUnits(*doc, {}));
    // Without units at this point the check after closing would prove nothing.
    ASSERT_FALSE(environment.units.empty());
    doc->OnCloseDocument();
    EXPECT_TRUE(environment.units.empty());
    EXPECT_EQ(markerClears, 1);
    // The cleanup is set for the class, not for this document, and would otherwise run for
    // documents closed in later tests.
    CBrowserDoc::SetCloseCleanup({});
}

TEST_F(Save, MetaClassNamesOfDrawingTools)
{
    CBrowserDoc doc;
    std::string out;
    // The name comes back both as the result and in out. Command 99 belongs to no drawing tool and
    // gives an empty name.
    EXPECT_EQ(doc.getMetaClassNameForCommand(out, 42312), MetaClass::find("IUseCase")->userName());
    EXPECT_EQ(out, MetaClass::find("IUseCase")->userName());
    EXPECT_EQ(doc.getMetaClassNameForCommand(out, 42812), "Generalization");
    EXPECT_EQ(doc.getMetaClassNameForCommand(out, 99), "");
}

} // namespace
