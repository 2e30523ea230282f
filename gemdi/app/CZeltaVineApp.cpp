#include "gemdi/app/CZeltaVineApp.h"

CZeltaVineApp theApp;

CZeltaVineApp::CZeltaVineApp() = default;
CZeltaVineApp::~CZeltaVineApp() = default;

CZeltaVineApp* CZeltaVineApp::Instance() { return &theApp; }

void CZeltaVineApp::RequestViewsUpdate(void* sender, std::uintptr_t hint, const void* hintObject)
{
    if (m_viewsUpdatePending) return;
    m_updateSender = sender;
    m_updateHint = hint;
    m_updateHintObject = hintObject;
    m_viewsUpdatePending = true;
}
