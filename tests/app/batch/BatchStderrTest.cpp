// What a batch run of the real program tells on standard error, and what -help says.
#include <gtest/gtest.h>

#include <QProcess>

#include "tests/app/common/ZVProgramRun.h"

namespace {

// Runs the real program in a child process whose home, configuration and temporary folders lie
// under the fixture's folder, then searches its output for fixed sentences. Tests build their
// arguments with shop, pass them to said, and take the second half of the answer for standard
// error or the first for the help text. Where a sentence must also reach the batch log, log() is
// read after the run it belongs to.
class BatchStderr : public ZVProgramRun {
protected:
    // Runs the program; answers standard output and error.
    std::pair<std::string, std::string> said(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("TMPDIR", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.path());
        p.start(QString::fromUtf8(ZV_EXE), args);
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // method that returns one.
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
    }
    static QString shop(const char* side) { return QString::fromUtf8(ZV_EXAMPLES) + "/shop/" + side + "/Shop.zvp"; }
};

} // namespace

TEST_F(BatchStderr, TheResultTheErrorsAndTheLogAreNamedOnStandardError)
{
    struct Case {
        QStringList args;
        const char* result;
        bool projectNote;
    };
    // Without -recursive only the project units are compared: they are equal, and the note says
    // how little was looked at. With -recursive the same two sides differ and the note must be
    // absent. The third target lies under /proc, where no folder can be made, so the write fails
    // whatever the user's rights.
    const std::vector<Case> cases{
        {{"-compare", shop("left"), shop("right")}, "Comparison Result: Units have no difference", true},
        {{"-compare", "-recursive", shop("left"), shop("right")}, "Comparison Result: Units are different", false},
        {{"-merge", "-recursive", "-AutoMergeLeft", shop("left"), shop("right"), "-out", "/proc/none/Shop.zvp"},
         "Merging Result: Failed due to errors (the merge result could not be written)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const std::string err = said(c.args).second;
        const std::string note = "Only the project units were compared";
        EXPECT_NE(err.find(c.result), std::string::npos) << err;
        // Comparing two truth values checks both directions: the note must be there when
        // projectNote is true and must be missing when it is false.
        EXPECT_EQ(err.find(note) != std::string::npos, c.projectNote) << err;
        EXPECT_EQ(log().find(note) != std::string::npos, c.projectNote) << log();
        // TMPDIR is the home folder, so the log's path begins with it.
        EXPECT_NE(err.find("The batch log is " + home.path().toStdString()), std::string::npos) << err;
    }
    EXPECT_NE(said(cases.back().args).second.find("/proc/none"), std::string::npos);   // the error line
}

TEST_F(BatchStderr, HelpGivesTheOverrideFormThatWorksAndWhatAutoMergeTakes)
{
    const std::string help = said({"-help"}).first;
    EXPECT_NE(help.find("-ReportHeader="), std::string::npos) << help;
    EXPECT_EQ(help.find("-Section::Key=Value"), std::string::npos) << help;
    EXPECT_NE(help.find("decided as a whole"), std::string::npos) << help;
    EXPECT_NE(help.find("  4  "), std::string::npos) << help;
}

TEST_F(BatchStderr, DiagramsAndStatechartsTakenWholeAreNamed)
{
    for (const char* side : {"Left", "Right"}) {
        SCOPED_TRACE(side);
        const QString report = home.filePath(QString("report-") + side + ".txt");
        // Each side gets its own output folder and report, so the second pass cannot find what the
        // first one wrote.
        const std::string err = said({"-merge", "-recursive", QString("-AutoMerge") + side, "-base", shop("base"),
                                      shop("left"), shop("right"), "-out", home.filePath(QString(side) + "/Shop.zvp"),
                                      "-MergeReport", report})
                                    .second;
        const std::string other = std::string(side) == "Left" ? "right" : "left";
        for (const char* element : {"StateChart OrderStates", "MSC Checkout"}) {
            // For Left and the second element this gives "Taken whole from the left: MSC Checkout
            // (the right side's changes in it are not merged)". The same sentence must stand on
            // standard error, in the log and in the merge report.
            const std::string line = "Taken whole from the " + std::string(side == std::string("Left") ? "left" : "right") +
                                     ": " + element + " (the " + other + " side's changes in it are not merged)";
            EXPECT_NE(err.find(line), std::string::npos) << err;
            EXPECT_NE(log().find(line), std::string::npos) << log();
            EXPECT_NE(readFile(report.toStdString()).find(line), std::string::npos) << readFile(report.toStdString());
        }
    }
}
