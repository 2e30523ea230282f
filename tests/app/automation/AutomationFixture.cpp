/*
 * Opens a three-way comparison of the automation fixture into a document that the test owns, and
 * finds rows in it by walking down from the automation root.
 */
#include "tests/app/automation/AutomationFixture.h"

#include "gemdi/app/automation/CZVAutomationView.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "tests/app/ThreeWayParams.h"

void AutomationFixture::TearDown()
{
    // The document goes first, while what the base fixture set up still exists.
    doc.reset();
    OpeningFixture::TearDown();
}

bool AutomationFixture::openComparison(bool mergeBack)
{
    CZeltaVineParams params = apptest::threeWayParams(std::string(ZV_FIXTURES) + "/automation", "Model.zvp");
    params.m_mergeBack = mergeBack;
    params.m_origId = "origin-7";
    doc = std::make_unique<CBrowserDoc>();
    return open(*doc, params);
}

IBrNode* AutomationFixture::rootRow() { return CZVAutomationView::ForDocument(*doc).GetRootRow(); }

IBrNode* AutomationFixture::findRow(const std::string& text)
{
    std::vector<IBrNode*> pending{rootRow()};
    while (!pending.empty()) {
        IBrNode* row = pending.back();
        pending.pop_back();
        if (!row) continue;
        if (row->getText() == text) return row;
        // A row is populated before its children are read; the last child pushed is visited first.
        row->populate();
        for (const auto& child : row->getChildren()) pending.push_back(child.get());
    }
    return nullptr;
}
