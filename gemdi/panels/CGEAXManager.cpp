#include "gemdi/panels/CGEAXManager.h"

namespace {
CGEAXManager* g_instance = nullptr;
} // namespace

CGEAXManager::CGEAXManager() { g_instance = this; }

void CGEAXManager::Register() { static CGEAXManager bridge; }

CGEAXManager* CGEAXManager::Instance() { return g_instance; }
