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
#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"
#include "tests/platform/util/UtilTestDir.h"

// Keeps every message; answers questions as scripted.
class RecordingPresenter : public IQlMessagePresenter {
public:
    void notify(const std::string& text, int) override { messages.push_back(text); }
    int ask(const std::string& text, unsigned, int) override
    {
        messages.push_back(text);
        return askAnswer;
    }
    QlOneTimeReply askOneTime(const QlOneTimeRequest& request) override
    {
        messages.push_back(request.text);
        oneTimeKeys.push_back(request.key);
        return {oneTimeAnswer, false};
    }
    std::vector<std::string> messages;
    std::vector<std::string> oneTimeKeys;
    int askAnswer = QlMB::IdOK;
    unsigned oneTimeAnswer = QlOneTime::Yes;
};

// Keeps what the document puts into the compared-units list.
class RecordingEnvironment : public IZeltaVineEnvInterface {
public:
    void SetExitCode(unsigned code) override { exitCode = int(code); }
    void SetComparedUnitsFileNames(const std::vector<std::string>& names) override { units = names; }
    int ClearComparedUnitsFileNames() override
    {
        units.clear();
        return 0;
    }
    void SetStatusText(std::string_view) override {}
    IZVDockOutputWindow* GetOutputWindow(enumZVOutpuWindow) override { return nullptr; }
    std::vector<std::string> units;
    int exitCode = -1;
};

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

    // Opens through the start-up record, as the command line does.
    bool open(CBrowserDoc& doc, CZeltaVineParams& params)
    {
        theApp.SetCurrentCommandLine(&params);
        const bool opened = doc.OnOpenDocument("");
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
