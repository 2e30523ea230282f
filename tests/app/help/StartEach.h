#pragma once
// Runs the application's start-up once for each command line (argument 0 first), as the program
// does, over the test's folder as installation root, profile and temporary folder; check(i) sees
// start i before it is ended.
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "gemdi/app/CZeltaVineApp.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlTempDir.h"
#include "tests/app/AppTestDoubles.h"
#include "tests/app/AppTestSession.h"
#include "tests/app/help/AppStop.h"
#include "tests/app/help/HelpRecorder.h"
#include "tests/platform/fx/FxTestApp.h"
#include "tests/platform/util/UtilTestDir.h"

inline void startEach(UtilTestDir& dir, const std::vector<std::vector<std::string>>& starts,
                      const std::function<void(std::size_t)>& check)
{
    fxTestApplication();
    apptest::assembleProgram();
    ::setenv("QLROOT", dir.path().c_str(), 1);
    IAppProfileService::SetProfileFolder(dir.file("config"));
    qlSetTempRootForTests(dir.path());
    RecordingPresenter presenter;
    HelpRecorder help;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        qlSetMessagePresenter(&presenter);
        std::vector<const char*> argv;
        for (const std::string& a : starts[i]) argv.push_back(a.c_str());
        theApp.SetArguments(int(argv.size()), argv.data());
        theApp.InitInstance();
        check(i);
        stopTestApp();
        qlResetNotifyForTests();
    }
    IAppProfileService::SetProfileFolder({});
    qlSetTempRootForTests({});
}
