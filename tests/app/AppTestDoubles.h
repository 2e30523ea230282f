#pragma once
// Test doubles of the application tests: a message presenter that records and answers as
// scripted, and an environment that keeps the compared-units list.
#include <string>
#include <string_view>
#include <vector>

#include "gemdi/browser/IZeltaVineEnvInterface.h"
#include "platform/util/IQlMessagePresenter.h"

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
