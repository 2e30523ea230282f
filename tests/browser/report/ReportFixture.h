/*
 * Loads a comparison case from disk, builds the browser's rows over it and captures what the
 * report writer prints, so that a test can hold it against a stored text. open() applies the
 * setting overrides first, then reads the projects, creates the comparison tree through the
 * manager and last the rows over that tree. coloured() flattens a window into text and
 * expectGolden() compares that text with a file or rewrites the file. Settings, caches and row
 * makers are process-wide, so SetUp() and TearDown() reset them around the objects a test owns.
 */
#pragma once
// A comparison case of tests/fixtures/cases behind the browser's rows, with the three output
// windows kept in memory, for the report writer's tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gemdi/app/ZVSettings.h"
#include "gemdi/browser/output/CZVMemoryOutputWindow.h"
#include "gemdi/browser/output/ZVOutputWindowRegistry.h"
#include "gemdi/browser/rows/CDBrowserViewModel.h"
#include "gemdi/browser/rows/CZVReportWriter.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/browser/rows/IBrNodeFactory.h"
#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/engine/matching/ZVMatchingEnvironment.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/QlNotify.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/platform/util/UtilTestDir.h"

namespace fs = std::filesystem;

// Without ZV_FIXTURES the path is relative, so the tests then have to run from the folder that
// holds tests/.
inline fs::path fixturesFolder()
{
    const char* fixtures = std::getenv("ZV_FIXTURES");
    return fs::path(fixtures ? fixtures : "tests/fixtures");
}

// The one project file of a side's folder, read with its units.
inline std::unique_ptr<IProject> readCaseSide(const fs::path& folder)
{
    // Directory order is unspecified: with two project files in the folder, which one is read
    // would be arbitrary.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == UnitFormat::projectExtension())
            return CurrentProject::qlxReadProject(entry.path().string());
    // A non-fatal failure, because the fatal macros do not compile in a function that returns a
    // value.
    ADD_FAILURE() << folder << " holds no project file";
    return nullptr;
}

// Each line of a window's text with the colour of its first piece, as "bbggrr|text".
inline std::string coloured(const CZVMemoryOutputWindow& window)
{
    // Pieces "\nab" in 0x0000FF and "c\n" in 0 give "0000FF|abc": the leading newline is dropped,
    // and the second piece does not recolour a line already begun.
    std::string out;
    std::string line;
    std::uint32_t colour = 0;
    bool coloured = false;
    auto flush = [&] {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%06X", unsigned(colour));
        out += std::string(hex) + "|" + line + "\n";
        line.clear();
        coloured = false;
        // Back to zero, so that an empty line comes out as "000000|" and not in the colour of the
        // line before.
        colour = 0;
    };
    bool first = true;
    for (const auto& piece : window.Pieces()) {
        for (char c : piece.text) {
            if (c == '\r') continue;
            if (c == '\n') {
                // A newline that opens the whole text ends no line, so it adds no empty entry.
                if (!first) flush();
                first = false;
                continue;
            }
            first = false;
            if (!coloured) {
                colour = piece.colour;
                coloured = true;
            }
            line.push_back(c);
        }
    }
    // The last line usually has no newline after it and would otherwise be lost.
    if (!line.empty() || coloured) flush();
    return out;
}

class ReportWriterTest : public ::testing::Test {
protected:
    // Runs once for each suite, the parameterized one derived from this fixture included, so the
    // registration has to bear being repeated in one process.
    static void SetUpTestSuite() { registerGraphicsMetaclasses(); }
    void SetUp() override
    {
        qlResetNotifyForTests();
        ZVOutputWindowRegistry::ResetForTests();
        ZVSettings::ResetForTests();
    }
    void TearDown() override
    {
        // The rows refer to tree nodes and go before the manager that holds the tree; the resets
        // follow once nothing built on the settings is left.
        view.reset();
        manager.reset();
        profile.reset();
        ZVMatchingEnvironment::resetSettings();
        IZVTreeNode::resetSettingCaches();
        IBrNodeFactory::removeMakers();
        ZVOutputWindowRegistry::ResetForTests();
        ZVSettings::ResetForTests();
        qlResetNotifyForTests();
    }

    // Opens the case with the setting overrides (key, value) and the browser's rows over it.
    void open(const std::string& name, const std::vector<std::pair<std::string, std::string>>& overrides = {})
    {
        profile = std::make_unique<ZVTestProfile>("reports");
        for (const auto& [key, value] : overrides) CZVSettingOverrides::set(key, value);
        // Values cached before the overrides were set would otherwise still be used for this tree.
        ZVMatchingEnvironment::resetSettings();
        IZVTreeNode::resetSettingCaches();
        const fs::path folder = fixturesFolder() / "cases" / name;
        // The base folder alone decides between a two-way and a three-way comparison.
        const bool threeWay = fs::is_directory(folder / "base");
        // release() ends the unique_ptr's ownership; the fixture keeps no owner of the projects
        // itself.
        IProject* left = readCaseSide(folder / "left").release();
        IProject* right = readCaseSide(folder / "right").release();
        IProject* base = threeWay ? readCaseSide(folder / "base").release() : nullptr;
        manager = std::make_unique<ZVTestManager>();
        manager->setComparedModels(left, left, right, right, threeWay, base, base);
        manager->createRoot();
        ZVSettings::Load(left);
        view = std::make_unique<CDBrowserViewModel>();
        view->OnInitialUpdate();
    }
    IBrNode* rootRow() { return view->GetRootRow(); }
    IZVTreeNode* root() { return manager->getRoot(); }

    // The expected text of tests/fixtures/reports/<file>; ZV_UPDATE_GOLDEN=1 writes it.
    static void expectGolden(const std::string& actual, const std::string& file)
    {
        const fs::path path = fixturesFolder() / "reports" / file;
        const char* update = std::getenv("ZV_UPDATE_GOLDEN");
        // In this mode nothing is compared, so a test that relies on this check alone passes
        // whatever the text is.
        if (update && std::string(update) == "1") {
            UtilTestDir::write(path.string(), actual);
            return;
        }
        ASSERT_TRUE(fs::is_regular_file(path)) << path << " is missing; run with ZV_UPDATE_GOLDEN=1 to write it";
        EXPECT_EQ(actual, UtilTestDir::read(path.string())) << "differs from " << path;
    }

    std::unique_ptr<ZVTestProfile> profile;
    CZVMemoryOutputWindow diffWindow{enumZVOutpuWindow::DiffReport};
    CZVMemoryOutputWindow logWindow{enumZVOutpuWindow::MergeActivityLog};
    CZVMemoryOutputWindow mergeWindow{enumZVOutpuWindow::MergeReport};
    CZVReportWriter writer;
    std::unique_ptr<ZVTestManager> manager;
    std::unique_ptr<CDBrowserViewModel> view;
};
