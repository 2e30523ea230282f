#include "tests/app/automation/AutomationFixture.h"

#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/app/ZVSettings.h"
#include "gemdi/app/automation/CZVAutomationView.h"
#include "gemdi/browser/rows/IBrNode.h"
#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "platform/util/QlNotify.h"

void AutomationFixture::SetUp()
{
    registerElementKindNodes();
    m_startDir = std::filesystem::current_path();
    IAppProfileService::SetProfileFolder(dir.file("profile"));
    CZVAppProfileService::ResetFallbackStateForTests();
    CZVSettingOverrides::reset();
    ZVSettings::ResetForTests();
    CZeltaVineManager::resetProcessCaches();
    CBrowserDoc::resetProcessCaches();
    profile.InitProfileName("ZeltaVine", "zeltavine");
    IAppProfileService::SetProcessService(&profile);
    qlResetNotifyForTests();
    qlSetMessagePresenter(&presenter);
}

void AutomationFixture::TearDown()
{
    doc.reset();
    theApp.SetCurrentCommandLine(nullptr);
    qlResetNotifyForTests();
    IAppProfileService::SetProcessService(nullptr);
    IAppProfileService::SetProfileFolder({});
    CZVSettingOverrides::reset();
    CZeltaVineManager::resetProcessCaches();
    CBrowserDoc::resetProcessCaches();
    std::filesystem::current_path(m_startDir);
}

bool AutomationFixture::openComparison(bool mergeBack)
{
    const std::string fixtures = std::string(ZV_FIXTURES) + "/automation/";
    CZeltaVineParams params;
    params.m_leftPath = fixtures + "left/Model.zvp";
    params.m_rightPath = fixtures + "right/Model.zvp";
    params.m_basePath = fixtures + "base/Model.zvp";
    params.m_baseAware = true;
    params.m_withDescendants = true;
    params.m_mergeBack = mergeBack;
    params.m_origId = "origin-7";
    if (!params.WriteParamFile()) return false;
    doc = std::make_unique<CBrowserDoc>();
    theApp.SetCurrentCommandLine(&params);
    const bool opened = doc->OnOpenDocument(params.GetParamFilePath());
    theApp.SetCurrentCommandLine(nullptr);
    return opened;
}

IBrNode* AutomationFixture::rootRow() { return CZVAutomationView::ForDocument(*doc).GetRootRow(); }

IBrNode* AutomationFixture::findRow(const std::string& text)
{
    std::vector<IBrNode*> pending{rootRow()};
    while (!pending.empty()) {
        IBrNode* row = pending.back();
        pending.pop_back();
        if (!row) continue;
        if (text.empty() || row->getText() == text) return row;
        row->populate();
        for (const auto& child : row->getChildren()) pending.push_back(child.get());
    }
    return nullptr;
}
