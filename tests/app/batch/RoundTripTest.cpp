// The real program merges every comparison case and a generated model so that all differences
// are one side's (-base R L R): the written model compares equal to that side, holds its units
// apart from the save stamps, and a second run writes the same files. The save builds the result
// (DisableAsIsMergeSave), so nothing is copied as it is.
#include <gtest/gtest.h>

#include "bench/ModelCache.h"
#include "bench/ModelGenOptions.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "tests/app/common/ZVProgramRun.h"
#include "tests/support/WrittenFiles.h"

#include <QProcess>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The first line where two texts differ, with its number; empty when they are equal.
std::string firstDifference(const std::string& actual, const std::string& expected)
{
    std::istringstream a(actual), e(expected);
    std::string la, le;
    for (int line = 1;; ++line) {
        // Both streams are read on every pass so that they stay in step.
        const bool moreA = bool(std::getline(a, la)), moreE = bool(std::getline(e, le));
        if (!moreA && !moreE) return {};
        if (moreA != moreE || la != le)
            return "line " + std::to_string(line) + ": written '" + (moreA ? la : "(end)") + "', side '" +
                   (moreE ? le : "(end)") + "'";
    }
}

std::string projectIn(const fs::path& folder)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".zvp") return entry.path().string();
    return {};
}

struct Model {
    std::string name;
    fs::path left, right;   // the sides' folders
};

// Every case folder with a base.
std::vector<Model> caseModels()
{
    std::vector<Model> models;
    // Two-way cases have no base folder and are left out. This iterator is made without an error
    // code, so a missing case folder throws rather than giving an empty list.
    for (const auto& entry : fs::directory_iterator(ZV_CASES))
        if (fs::is_directory(entry.path() / "base") && fs::is_directory(entry.path() / "left"))
            models.push_back({entry.path().filename().string(), entry.path() / "left", entry.path() / "right"});
    // Directory order is unspecified; sorting makes the models run in the same order everywhere.
    std::sort(models.begin(), models.end(), [](const Model& a, const Model& b) { return a.name < b.name; });
    return models;
}

class RoundTrip : public ZVProgramRun {
protected:
    void SetUp() override
    {
        ZVProgramRun::SetUp();
        ASSERT_TRUE(QDir().mkpath(home.filePath("config/quillane")));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any run reads it.
        std::ofstream(home.filePath("config/quillane/ZeltaVine.ini").toStdString())
            << "[General]\nDisableAsIsMergeSave=TRUE\n";
    }

    struct Run {
        QStringList args;
        QString tmp;   // its own temporary folder, so that its batch log is its own
        int exitCode = -1;
        std::string log() const
        {
            // The log lies in a quillane-* folder below tmp. Without one the answer is empty, so a
            // failure message can still be built.
            const QStringList dirs = QDir(tmp).entryList({"quillane-*"}, QDir::Dirs);
            return dirs.isEmpty() ? std::string() : readFile((tmp + "/" + dirs.front() + "/ZeltaVine.log").toStdString());
        }
    };

    // Runs the program once per argument list, a few at a time.
    std::vector<Run> runAll(const std::vector<QStringList>& argLists)
    {
        std::vector<Run> runs;
        for (const QStringList& args : argLists) {
            // The counter goes on across calls: the three merges of a first check use tmp1 to tmp3
            // and its two compares tmp4 and tmp5. A reused folder could show another run's log.
            const QString tmp = home.filePath(QString("tmp%1").arg(++m_runs));
            QDir().mkpath(tmp);
            runs.push_back({args, tmp});
        }
        constexpr std::size_t kAtOnce = 3;
        // Starts a group, waits for all of it, then starts the next: five runs would go as three
        // and then two.
        for (std::size_t first = 0; first < runs.size(); first += kAtOnce) {
            // QProcess can be neither copied nor moved, so the vector holds pointers.
            std::vector<std::unique_ptr<QProcess>> processes;
            for (std::size_t i = first; i < std::min(runs.size(), first + kAtOnce); ++i) {
                auto p = std::make_unique<QProcess>();
                p->setProcessEnvironment(environment(home.path(), runs[i].tmp));
                p->setWorkingDirectory(home.path());
                p->start(QString::fromUtf8(ZV_EXE), runs[i].args);
                processes.push_back(std::move(p));
            }
            for (std::size_t i = 0; i < processes.size(); ++i) {
                QProcess& p = *processes[i];
                // A run that exceeds five minutes is killed and waited for, so that it has ended
                // before its status is read; a killed process counts as a crash and gets -1.
                if (!p.waitForFinished(300000)) {
                    p.kill();
                    p.waitForFinished();
                }
                runs[first + i].exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
            }
        }
        return runs;
    }

    // -merge -base R L R and its mirror, the first once more; then each result against its side.
    void check(const Model& model)
    {
        SCOPED_TRACE(model.name);
        const QString left = QString::fromStdString(projectIn(model.left));
        const QString right = QString::fromStdString(projectIn(model.right));
        ASSERT_FALSE(left.isEmpty() || right.isEmpty());
        // The left's project file name serves for all the outputs, the mirrored merge included.
        const QString file = QString::fromStdString(fs::path(left.toStdString()).filename().string());
        const QString out = home.filePath(QString::fromStdString(model.name));
        auto merge = [&](const QString& base, const QString& l, const QString& r, const char* folder) {
            return QStringList{"-merge", "-recursive", "-base", base, l, r, "-out", out + "/" + folder + "/" + file};
        };
        // With the right as both base and right side, only the left differs from the base, so no
        // conflict can arise and the result must be the left. The second merge swaps the roles,
        // and the third repeats the first into another folder.
        const std::vector<Run> merges =
            runAll({merge(right, left, right, "L"), merge(left, right, left, "R"), merge(right, left, right, "again")});
        // Stops here on a failed merge, since the later steps read what the merges wrote.
        for (const Run& run : merges) ASSERT_EQ(run.exitCode, 0) << run.args.join(' ').toStdString() << "\n" << run.log();
        const std::vector<Run> compares = runAll({{"-compare", "-recursive", out + "/L/" + file, left},
                                                 {"-compare", "-recursive", out + "/R/" + file, right}});
        // Exit code 0 of a compare means that no difference was found; 1 would mean that the units
        // differ.
        for (const Run& run : compares) EXPECT_EQ(run.exitCode, 0) << run.args.join(' ').toStdString() << "\n" << run.log();

        const auto first = filesBelow((out + "/L").toStdString());
        const auto again = filesBelow((out + "/again").toStdString());
        for (const auto& [name, text] : first) {
            const auto it = again.find(name);
            EXPECT_EQ(it == again.end() ? "missing" : firstDifference(it->second, text), "")
                << name << ": a second run wrote another file";
        }
        expectUnitsOf(first, model.left);
        expectUnitsOf(filesBelow((out + "/R").toStdString()), model.right);
    }

    static void expectUnitsOf(const std::map<std::string, std::string>& written, const fs::path& side)
    {
        const auto units = filesBelow(side);
        std::vector<std::string> names, expected;
        for (const auto& entry : written) names.push_back(entry.first);
        for (const auto& entry : units) expected.push_back(entry.first);
        // Both maps are ordered by name, so the lists can be compared directly. This reports
        // missing and surplus files alike, which is why the loop below just skips a missing one.
        EXPECT_EQ(names, expected) << side;
        for (const auto& [name, text] : units) {
            const auto it = written.find(name);
            if (it == written.end()) continue;
            // Stamps are removed from both texts, because a save may write them into units whose
            // content is otherwise the side's.
            EXPECT_EQ(firstDifference(withoutStamps(it->second), withoutStamps(text)), "") << side / name;
        }
    }

private:
    int m_runs = 0;
};

TEST_F(RoundTrip, EveryCaseMergedAsOneSideIsThatSide)
{
    const std::vector<Model> models = caseModels();
    ASSERT_FALSE(models.empty());
    // A failed ASSERT in check returns from check alone, so the remaining models are still tried.
    for (const Model& model : models) check(model);
}

TEST_F(RoundTrip, AGeneratedModelMergedAsOneSideIsThatSide)
{
    registerGraphicsMetaclasses();   // the generated diagrams hold graphic items
    ModelGenOptions options;
    options.elements = 10000;
    options.seed = 3;
    options.sequenceDiagrams = 4;
    options.messagesPerDiagram = 12;
    const GeneratedModels models = ensureGeneratedModels(home.filePath("models").toStdString(), options);
    // The generator answers project file paths while Model holds folders, hence parent_path; check
    // then looks for the project file in each folder again.
    check({"generated", fs::path(models.left).parent_path(), fs::path(models.right).parent_path()});
}

} // namespace
