#pragma once
// A three-way comparison document opened in process (no windows), for the automation objects.
#include <memory>
#include <string>

#include "tests/app/document/OpeningFixture.h"

class IBrNode;

class AutomationFixture : public OpeningFixture {
protected:
    void TearDown() override;

    // The fixture's comparison; false when it cannot be opened.
    bool openComparison(bool mergeBack = false);
    // The automation root row, and a row of the root's subtree by its text.
    IBrNode* rootRow();
    IBrNode* findRow(const std::string& text);

    std::unique_ptr<CBrowserDoc> doc;
};
