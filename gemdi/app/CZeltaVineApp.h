#pragma once
// The application object: decides the run mode from the command line, starts the family's
// libraries in their order, opens the comparison the command line names and hands over to the
// message loop; owns the deferred view update, File > Compare, the recent files, About and the
// process exit code.
#include <cstdint>
#include <string>

#include "gemdi/app/CZVAppProfileService.h"

class CBrowserDoc;
class CZeltaVineParams;

class CZeltaVineApp : public CZVAppProfileService {
public:
    CZeltaVineApp();
    ~CZeltaVineApp() override;

    // The framework's application object when it is this program's; null otherwise.
    static CZeltaVineApp* Instance();

    // The start-up record while InitInstance runs, null otherwise.
    CZeltaVineParams* GetCurrentCommandLine() const { return m_currentCommandLine; }
    void SetCurrentCommandLine(CZeltaVineParams* params) { m_currentCommandLine = params; }

    // The first request wins until idle time performs it.
    void RequestViewsUpdate(void* sender, std::uintptr_t hint, const void* hintObject);
    bool IsViewsUpdatePending() const { return m_viewsUpdatePending; }

    void SetExitCode(int code) { m_exitCode = code; }
    int GetExitCode() const { return m_exitCode; }

private:
    bool m_viewsUpdatePending = false;
    void* m_updateSender = nullptr;
    std::uintptr_t m_updateHint = 0;
    const void* m_updateHintObject = nullptr;
    bool m_comModuleStarted = false;
    CZeltaVineParams* m_currentCommandLine = nullptr;
    int m_exitCode = 0;
};

extern CZeltaVineApp theApp;
