#pragma once
// Opening comparisons without windows: a scratch profile, a recording message presenter, a
// recording environment, and small models written to a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gemdi/app/CBrowserDoc.h"
#include "gemdi/app/CZVAppProfileService.h"
#include "gemdi/app/CZeltaVineApp.h"
#include "gemdi/app/CZeltaVineParams.h"
#include "gemdi/app/ZVSettings.h"
#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "platform/util/QlNotify.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/platform/util/UtilTestDir.h"

class OpeningFixture : public ::testing::Test {
protected:
    void SetUp() override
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
    void TearDown() override
    {
        theApp.SetCurrentCommandLine(nullptr);
        qlResetNotifyForTests();
        IAppProfileService::SetProcessService(nullptr);
        IAppProfileService::SetProfileFolder({});
        CZVSettingOverrides::reset();
        CZeltaVineManager::resetProcessCaches();
        CBrowserDoc::resetProcessCaches();
        std::filesystem::current_path(m_startDir);
    }

    // Opens through the start-up record and its parameter file, as the command line does.
    bool open(CBrowserDoc& doc, CZeltaVineParams& params)
    {
        if (!params.WriteParamFile()) return false;
        theApp.SetCurrentCommandLine(&params);
        const bool opened = doc.OnOpenDocument(params.GetParamFilePath());
        theApp.SetCurrentCommandLine(nullptr);
        return opened;
    }

    // Writes project "Shop" (package Pkg with class A, and classB when given) into folder.
    std::string writeShop(const std::string& folder, const std::string& classB = {}, bool predefined = false);
    void setProfile(const std::string& section, const std::string& key, const std::string& value)
    {
        profile.WriteProfileString(section, key, value);
    }

    UtilTestDir dir;
    CZVAppProfileService profile;
    RecordingPresenter presenter;
    RecordingEnvironment environment;

private:
    std::filesystem::path m_startDir;
};
