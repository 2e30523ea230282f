#pragma once
// Ends a start of the application made by a test: its documents, its main frame, ExitInstance.
#include "gemdi/app/CZeltaVineApp.h"
#include "platform/fx/CMDIFrameWnd.h"

inline void stopTestApp()
{
    theApp.CloseAllDocuments(true);
    if (theApp.m_pMainWnd) theApp.m_pMainWnd->DestroyWindow();
    FxFlushDestroyedWindows();
    delete theApp.m_pMainWnd;
    theApp.m_pMainWnd = nullptr;
    theApp.ExitInstance();
}
