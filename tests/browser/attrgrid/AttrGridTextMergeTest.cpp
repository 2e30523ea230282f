// Diff Text and Merge Text of the attribute grid with a small fake tool.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "gemdi/browser/attrgrid/CZVCtrl.h"
#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/engine/text/CZVTextMergeTool.h"
#include "platform/repository/CAbsTextConvertor.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "platform/util/IAppProfileService.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "tests/browser/attrgrid/AttrGridFixture.h"
#include "tests/platform/util/UtilTestDir.h"

namespace {

namespace fs = std::filesystem;

// ok: writes "L=<left>|R=<right>" to the output; fail: exits 1. Each start is recorded.
const char* kToolScript = R"(#!/bin/sh
echo "$1" >> "$ZV_TEST_MARKER"
case "$1" in
  ok) { printf 'L='; cat "$2"; printf 'R='; cat "$3"; } > "$5"; exit 0 ;;
  fail) printf 'partial' > "$5"; exit 1 ;;
esac
exit 2
)";

// Messages and questions are kept in separate lists, so a test can tell a plain notice from a
// prompt that needed an answer.
class ScriptedPresenter : public IQlMessagePresenter {
public:
    int answer = QlMB::IdNo;
    std::vector<std::string> asked, told;
    void notify(const std::string& text, int) override { told.push_back(text); }
    int ask(const std::string& text, unsigned, int) override
    {
        asked.push_back(text);
        return answer;
    }
    QlOneTimeReply askOneTime(const QlOneTimeRequest&) override { return {}; }
};

// The tool is a member built on the given project, and the grid gets a plain pointer to it. Both
// the project and this host must therefore outlive the controller that uses them.
class TextHost : public RecordingHost {
public:
    explicit TextHost(const IProject* project) : tool(project) {}
    CZVTextMergeTool* getTextMergeTool() override { return &tool; }
    CZVTextMergeTool tool;
};

class AttrGridTextMerge : public ::testing::Test {
protected:
    // Points the process-wide settings at this test's own directory: profile, temp root, presenter
    // and text convertor. TearDown has to undo them, since they would otherwise carry over into
    // later tests.
    void SetUp() override
    {
        fs::create_directories(dir.path() + "/profile");
        IAppProfileService::SetProfileFolder(dir.path() + "/profile");
        profile.InitProfileName("AttrGridTextMerge", "");
        IAppProfileService::SetProcessService(&profile);
        CZVSettingOverrides::reset();
        qlResetNotifyForTests();
        qlSetMessagePresenter(&presenter);
        // The folders and the script have spaces in their names on purpose. A path that is split
        // at a space would shift the script's arguments, and the output would no longer be its
        // fifth.
        fs::create_directories(dir.path() + "/tmp root");
        qlSetTempRootForTests(dir.path() + "/tmp root");
        CAbsTextConvertor::theConvertor = &CRichTextConvertor::instance();
        fs::create_directories(dir.path() + "/tool dir");
        toolPath = dir.path() + "/tool dir/fake tool.sh";
        UtilTestDir::write(toolPath, kToolScript);
        ::chmod(toolPath.c_str(), 0755);
        // The script inherits this variable and appends a line to the file at each start, so the
        // file's existence proves that the tool ran.
        marker = dir.path() + "/started.txt";
        ::setenv("ZV_TEST_MARKER", marker.c_str(), 1);
        setProfile(IPN::MergeOutput, "$temp/merged.txt");
        // "diff" matches neither branch of the script, so a diff run records its start, writes no
        // output and exits with 2.
        setProfile(IPN::DiffInvocation, ("\"" + toolPath + "\" diff $source1 $source2 $sourceBase $output").c_str());
    }
    // Runs before the members are destroyed, so the process service is cleared while profile still
    // exists and no pointer to a dead object remains.
    void TearDown() override
    {
        ::unsetenv("ZV_TEST_MARKER");
        CAbsTextConvertor::theConvertor = nullptr;
        qlSetTempRootForTests({});
        IAppProfileService::SetProcessService(nullptr);
        IAppProfileService::SetProfileFolder({});
        CZVSettingOverrides::reset();
        qlResetNotifyForTests();
    }
    void setProfile(const char* key, const char* value) { profile.WriteProfileString("TextZeltaVine", key, value); }
    // The mode becomes the script's first argument, followed by left, right, base and output as
    // arguments two to five.
    void setMergeMode(const char* mode)
    {
        setProfile(IPN::ZeltaVineInvocation, ("\"" + toolPath + "\" " + mode + " $source1 $source2 $sourceBase $output").c_str());
    }
    // A two-way grid after Start merge with the row focused.
    void grid(const std::string& name, const std::string& left, const std::string& right)
    {
        node.setRows({{name, left, right, "", SZVModification(enumZVDiffKind::Conflict), true}}, false);
        ctrl.InsertColumns();
        ctrl.SetNode(&node);
        ctrl.ShowMergeColumns();
        // Called for its side effect, the menu itself is dropped: it sets the focused row, which
        // OnMergeText then works on.
        ctrl.BuildContextMenu(0, ctrl.NameColumn());
    }
    bool started() const { return fs::exists(marker); }
    bool tempFolderEmpty() const { return fs::is_empty(qlGetTempDir()); }

    // Declared first and so destroyed last, after the objects that may still use files in it.
    UtilTestDir dir;
    IAppProfileService profile;
    ScriptedPresenter presenter;
    std::string toolPath, marker;
    IProject project;
    TextHost host{&project};
    AttrTestNode node{nullptr, true, true};
    CZVCtrl ctrl{host};
};

TEST_F(AttrGridTextMerge, ACleanExitTakesTheOutputAsMergedManually)
{
    setMergeMode("ok");
    grid("body", "left", "right");
    ASSERT_TRUE(ctrl.OnMergeText());
    // The script prints no line break of its own; the one between the two parts comes from the
    // file written for the left value.
    EXPECT_EQ(node.getModifications().shown()->at(0), "L=left\nR=right");
    EXPECT_EQ(node.getAttributeDecision(0), enumZVMergeSide::MergedManually);
    EXPECT_EQ(host.log, std::vector<std::string>{"merge body"});
    EXPECT_TRUE(tempFolderEmpty());
}

// The failing mode leaves "partial" in the output file before it exits with 1, so the exit code
// has to decide and not the presence of output. In both modes the value shown stays the left one
// and the row stays pending.
TEST_F(AttrGridTextMerge, AFailedOrMissingToolChangesNothing)
{
    for (const char* mode : {"fail", "missing"}) {
        if (std::string(mode) == "missing")
            setProfile(IPN::ZeltaVineInvocation, (dir.path() + "/no such tool $source1 $output").c_str());
        else
            setMergeMode(mode);
        grid("body", "left", "right");
        EXPECT_FALSE(ctrl.OnMergeText()) << mode;
        EXPECT_EQ(node.getModifications().shown()->at(0), "left") << mode;
        EXPECT_TRUE(ctrl.IsRowPending(0)) << mode;
        EXPECT_TRUE(host.log.empty()) << mode;
        EXPECT_TRUE(tempFolderEmpty()) << mode;
    }
    // One message for two passes: a tool that ran and failed is passed over in silence, and just
    // the one that could not be started is reported.
    ASSERT_EQ(presenter.told.size(), 1u);
    EXPECT_EQ(presenter.told[0].rfind("Could not run external diff tool.", 0), 0u) << presenter.told[0];
}

TEST_F(AttrGridTextMerge, AMissingCommandNamesTheSettingToGive)
{
    // Merge Text (values differ) and Diff Text (values equal): each names its own setting.
    const std::pair<const char*, const char*> cases[] = {{"b", IPN::ZeltaVineInvocation}, {"a", IPN::DiffInvocation}};
    for (const auto& [right, key] : cases) {
        // Both settings are removed in both passes, so neither command can stand in for the other,
        // and the message must name the one that the values called for: "a" against "b" needs a
        // merge, "a" against "a" a diff.
        setProfile(IPN::ZeltaVineInvocation, nullptr);
        setProfile(IPN::DiffInvocation, nullptr);
        presenter.told.clear();
        grid("body", "a", right);
        EXPECT_FALSE(ctrl.OnMergeText()) << key;
        EXPECT_FALSE(started()) << key;
        EXPECT_TRUE(tempFolderEmpty()) << key;
        ASSERT_EQ(presenter.told.size(), 1u) << key;
        const std::string& told = presenter.told[0];
        EXPECT_EQ(told.rfind("Could not run external diff tool.", 0), 0u) << told;
        // Section and key must appear together, so that the user can find the entry to fill in.
        EXPECT_NE(told.find(std::string("TextZeltaVine ") + key), std::string::npos) << told;
        EXPECT_NE(told.find("Preferences"), std::string::npos) << told;
        EXPECT_EQ(told.find("(\n"), std::string::npos) << told;
    }
}

// Rich text cannot go through a plain text tool unchanged, so the user is asked first. No must
// stop before the tool starts and leave the row pending, so that the same row can be tried again
// with Yes.
TEST_F(AttrGridTextMerge, RichDescriptionAnsweredNoChangesNothing)
{
    setMergeMode("ok");
    grid("description", "{\\rtf1 \\b bold\\b0 left}", "{\\rtf1 right}");
    presenter.answer = QlMB::IdNo;
    EXPECT_FALSE(ctrl.OnMergeText());
    ASSERT_EQ(presenter.asked.size(), 1u);
    EXPECT_FALSE(started());
    EXPECT_TRUE(ctrl.IsRowPending(0));
    presenter.answer = QlMB::IdYes;
    ASSERT_TRUE(ctrl.OnMergeText());
    // The stored value is turned back to plain text before the comparison. "boldleft" has no space
    // because the blank after \b0 ends the control word and is not part of the text.
    EXPECT_EQ(CRichTextConvertor::instance().richToPlain(node.getModifications().shown()->at(0)), "L=boldleft\nR=right");
}

TEST_F(AttrGridTextMerge, EqualValuesOnlyDiffAndAModelNamedToolIsNeverStarted)
{
    setMergeMode("ok");
    grid("body", "same", "same");
    // False does not mean that nothing ran: with equal values the call only shows the diff, so the
    // marker exists while the value and its decision are left alone.
    EXPECT_FALSE(ctrl.OnMergeText());   // the diff command ran, nothing is taken
    EXPECT_TRUE(started());
    EXPECT_EQ(node.getModifications().shown()->at(0), "same");
    // The marker is removed so that the later check sees only starts from the second half.
    fs::remove(marker);

    setProfile(IPN::DiffInvocation, nullptr);
    setProfile(IPN::ZeltaVineInvocation, nullptr);
    // With both profile commands gone, the project's own property is the one place left that names
    // a tool. A model can come from someone else, so its command must not be run, although it is
    // complete and would work.
    project.setSiteProperty(IPN::ZeltaVine, "TextZeltaVine", IPN::ZeltaVineInvocation,
                            std::make_unique<IProperty>(IProperty::String, "\"" + toolPath + "\" ok $source1 $source2 $sourceBase $output"));
    // A second host and controller on the same project and node, so nothing the first controller
    // did can affect the outcome.
    TextHost modelHost(&project);
    CZVCtrl other(modelHost);
    node.setRows({{"body", "a", "b", "", SZVModification(enumZVDiffKind::Conflict), true}}, false);
    other.InsertColumns();
    other.SetNode(&node);
    other.ShowMergeColumns();
    other.BuildContextMenu(0, 0);
    EXPECT_FALSE(other.OnMergeText());
    EXPECT_FALSE(started());
    EXPECT_TRUE(tempFolderEmpty());
}

} // namespace
