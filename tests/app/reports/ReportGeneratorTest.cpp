// The report commands through the application's command routing, with a fake generator script that
// records its arguments.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "gemdi/app/CZVReportGenerator.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/ZVFactoryDefinitions.h"
#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/res/ZVMenus.h"
#include "platform/fx/CCmdUI.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProperty.h"
#include "platform/util/QlNotify.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/support/ModelBuilder.h"

namespace {

// Sends report commands through theApp and sees their effect only from outside: the script runs as
// a process of its own and leaves its arguments in a file, while user messages end up in the
// presenter.
class ReportGenerator : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZVFactoryDefinitions::install();
        qlSetMessagePresenter(&presenter);
        ::setenv("QLROOT", dir.path().c_str(), 1);
        // Each argument on a line of its own; the file is complete once renamed into place.
        std::filesystem::create_directories(dir.file("gen dir"));
        // The quoted "$@" keeps an argument with blanks whole, so "two words" takes one line, not
        // two. The script lies in a folder with a blank in its name, which also tests how the
        // program path is passed on.
        UtilTestDir::write(generator, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                          recorded + ".part\"\nmv \"" + recorded + ".part\" \"" + recorded + "\"\n");
        ::chmod(generator.c_str(), 0755);
        CZeltaVineManager::setGlobal(&manager);
    }
    void TearDown() override
    {
        // Cleared while the manager still exists, since the fixture's members are destroyed only
        // after TearDown.
        CZeltaVineManager::setGlobal(nullptr);
        qlResetNotifyForTests();
        ZVFactoryDefinitions::uninstall();
    }
    void setProfile(const char* key, const std::string& value)
    {
        profile.profile().WriteProfileString(IPN::General, key, value.c_str());
    }
    bool run(unsigned command) { return theApp.OnCmdMsg(command, FxCmd::Run); }
    // The generator's arguments once it has run; empty when it did not within the time.
    std::vector<std::string> recordedArguments(std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        // The script runs alongside the test, so its file is polled for. The steady clock keeps
        // the limit right even if the system time changes.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!std::filesystem::exists(recorded) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::istringstream in(UtilTestDir::read(recorded));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // Without this, the next command in the same test would find the old file at once and be
        // judged by the wrong arguments.
        std::filesystem::remove(recorded);
        return lines;
    }

    ZVTestProfile profile{"ZeltaVine"};
    // Must stay ahead of generator and recorded, whose initializers call it.
    UtilTestDir dir;
    const std::string generator = dir.file("gen dir/fake-generator");
    const std::string recorded = dir.file("args");
    RecordingPresenter presenter;
    ZVTestManager manager;
};

TEST_F(ReportGenerator, EachCommandPassesItsTemplateAndFormatThenTheFurtherWords)
{
    setProfile("ScriboluxPath", "$QLROOT/gen dir/fake-generator");
    setProfile("ScriboluxTemplatesDir", "$QLROOT/tem plates \"q\"");
    // Without the C++ escapes the setting reads -a "two words" \"x. Quotes group words and an
    // escaped quote stands for itself, which gives the three words -a, two words and "x.
    setProfile("Scrblxcmdline", "-a \"two words\" \\\"x");
    // The template folder, unlike the words above, is not split or unquoted: its blank and quotes
    // stay, only $QLROOT is replaced, and a slash is added.
    const std::string templates = dir.path() + "/tem plates \"q\"/";
    // args holds just the fixed arguments of a command; the loop appends the further words, which
    // is why it takes each case by non-const reference.
    struct Case {
        unsigned command;
        const char* locale;
        std::vector<std::string> args;
    } cases[] = {
        {ZVCmd::ReportHtml, "DE", {"/md=ZLV", "/q=y", "/t=" + templates + "DiffReport.qrt", "/ft=html"}},
        {ZVCmd::ReportDoc, "DE", {"/md=ZLV", "/q=y", "/t=" + templates + "DiffReport.qrt", "/ft=doc"}},
        {ZVCmd::ReportCsv, "DE", {"/md=ZLV", "/q=y", "/t=" + templates + "DiffReport_csv.qrt", "/ft=csv"}},
        {ZVCmd::ReportRtf, "", {"/md=ZLV", "/q=y", "/t=" + templates + "DiffReport.qrt", "/ft=rtf"}},
        {ZVCmd::ReportRtf, "DE", {"/md=ZLV", "/q=y", "/t=" + templates + "DiffReport.qrt", "/ft=rtf"}},
    };
    for (Case& c : cases) {
        setProfile("ProductLocale", c.locale);
        for (const char* word : {"-a", "two words", "\"x"}) c.args.push_back(word);
        // The locale goes to the RTF report alone, only when it is not empty, and after the
        // further words: "DE" adds "/locale=DE" to the last row, but nothing to the HTML, DOC and
        // CSV rows.
        if (c.command == ZVCmd::ReportRtf && *c.locale) c.args.push_back(std::string("/locale=") + c.locale);
        ASSERT_TRUE(run(c.command));
        EXPECT_EQ(recordedArguments(), c.args) << c.command << " " << c.locale;
    }
    EXPECT_TRUE(presenter.messages.empty());
}

TEST_F(ReportGenerator, AGeneratorNamedOnlyInAComparedModelIsNotStarted)
{
    ModelBuilder left("Left");
    left.project().setSiteProperty(IPN::ZeltaVine, IPN::General, "ScriboluxPath",
                                   std::make_unique<IProperty>(IProperty::File, generator));
    left.project().setSiteProperty(IPN::ZeltaVine, IPN::General, "Scrblxcmdline",
                                   std::make_unique<IProperty>(IProperty::String, "/evil"));
    ZVTestManager withModel(ZVManagerMode::RoundTrip);   // the project stays with the builder
    withModel.setComparedModels(&left.project(), &left.project(), nullptr, nullptr, false, nullptr, nullptr);
    CZeltaVineManager::setGlobal(&withModel);
    // Shows that the ordinary property lookup does find the model's path. The missing start below
    // is thus due to the launcher not accepting a model as source, not to a badly built model.
    ASSERT_EQ(withModel.getStringProperty(IPN::ZeltaVine, IPN::General, "ScriboluxPath"), generator);

    run(ZVCmd::ReportHtml);
    // Nothing is expected to arrive, so the full wait would be spent each time; half a second
    // keeps the test short.
    EXPECT_TRUE(recordedArguments(std::chrono::milliseconds(500)).empty());
    ASSERT_EQ(presenter.messages.size(), 1u);
    EXPECT_NE(presenter.messages[0].find("ScriboluxPath"), std::string::npos);

    // The user's own choice and the command line's override do count; the model's words do not.
    setProfile("ScriboluxPath", "/nonexistent/generator");
    // The profile names a program that does not exist, so a successful run proves that the
    // override takes precedence over it.
    CZVSettingOverrides::set("ScriboluxPath", generator);
    run(ZVCmd::ReportCsv);
    const std::vector<std::string> args = recordedArguments();
    // The four are /md, /q, /t and /ft. A fifth would be the model's "/evil".
    ASSERT_EQ(args.size(), 4u);
    EXPECT_EQ(args[3], "/ft=csv");
    // withModel is a local and is destroyed before TearDown runs, so the global pointer has to
    // leave it here.
    CZeltaVineManager::setGlobal(&manager);
}

TEST_F(ReportGenerator, AFailedStartNamesTheProgram)
{
    setProfile("ScriboluxPath", "/nonexistent/zv-generator");
    run(ZVCmd::ReportDoc);
    ASSERT_EQ(presenter.messages.size(), 1u);
    EXPECT_NE(presenter.messages[0].find("/nonexistent/zv-generator"), std::string::npos);
}

TEST_F(ReportGenerator, WithoutAManagerNothingHappensAndTheCommandsAreDisabled)
{
    setProfile("ScriboluxPath", generator);
    // Checked first with a manager in place, so that the disabled state below can only come from
    // taking it away; the generator setting stays the same.
    CCmdUI ui(ZVCmd::ReportRtf);
    ASSERT_TRUE(ui.DoUpdate(theApp, true));
    EXPECT_TRUE(ui.IsEnabled());

    CZeltaVineManager::setGlobal(nullptr);
    for (unsigned command : {ZVCmd::ReportHtml, ZVCmd::ReportDoc, ZVCmd::ReportCsv, ZVCmd::ReportRtf}) {
        CCmdUI off(command);
        // The application still handles the update without a manager. It reports the command as
        // known, but disabled.
        ASSERT_TRUE(off.DoUpdate(theApp, true));
        EXPECT_FALSE(off.IsEnabled()) << command;
        // Launch is called directly, past the command routing, because it has to refuse by itself
        // and not rely on a disabled menu entry. It does so without a message.
        EXPECT_FALSE(CZVReportGenerator::Launch(command));
    }
    EXPECT_TRUE(recordedArguments(std::chrono::milliseconds(300)).empty());
    EXPECT_TRUE(presenter.messages.empty());
}

} // namespace
