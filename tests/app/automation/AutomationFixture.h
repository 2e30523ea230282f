#pragma once
// A three-way comparison document opened in process (no windows), for the automation objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CZVAppProfileService.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/platform/util/UtilTestDir.h"

class IBrNode;

class AutomationFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The fixture's comparison; false when it cannot be opened.
    bool openComparison(bool mergeBack = false);
    // The automation root row and a row of the root's subtree by its text ("" the root).
    IBrNode* rootRow();
    IBrNode* findRow(const std::string& text);

    UtilTestDir dir;
    CZVAppProfileService profile;
    RecordingPresenter presenter;
    std::unique_ptr<CBrowserDoc> doc;

private:
    std::filesystem::path m_startDir;
};
