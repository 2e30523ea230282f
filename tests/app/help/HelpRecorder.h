#pragma once
// What the help starts: the viewer's program and arguments, and the pages asked for.
#include <string>
#include <vector>

#include "gemdi/app/CZVHelp.h"
#include "gemdi/browser/frame/IZVHelpRepeatGuard.h"

struct HelpRecorder {
    struct Start {
        std::string program;
        std::vector<std::string> args;
    };
    HelpRecorder()
    {
        CZVHelp::Instance().ResetForTests();
        CZVHelp::Instance().SetLauncher({[this](const std::string& program, const std::vector<std::string>& args) {
                                             starts.push_back({program, args});
                                             return true;
                                         },
                                         [this](const std::string& url) { pages.push_back(url); }});
    }
    ~HelpRecorder() { CZVHelp::Instance().ResetForTests(); }
    HelpRecorder(const HelpRecorder&) = delete;
    HelpRecorder& operator=(const HelpRecorder&) = delete;

    std::vector<Start> starts;
    std::vector<std::string> pages;
};

// A main window's help-repeat guard whose timer the test fires.
struct HelpRepeatFlag : IZVHelpRepeatGuard {
    bool GetHelpRepeat() const override { return repeat; }
    void StartHelpRepeatTimer() override { repeat = false; }
    void TimerFired() { repeat = true; }
    bool repeat = true;
};
