#include "platform/repository/ATMQlIdManager.h"

namespace {
ATMQlIdManager* g_active = nullptr;
}

ATMQlIdManager::~ATMQlIdManager()
{
    if (g_active == this) g_active = nullptr;
}

void ATMQlIdManager::setATMQlIdManager(ATMQlIdManager* manager) { g_active = manager; }
ATMQlIdManager* ATMQlIdManager::getATMQlIdManager() { return g_active; }
