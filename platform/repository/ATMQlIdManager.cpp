/*
 * Keeps the process-wide pointer to the active index, atomic because several threads may use it.
 */
#include "platform/repository/ATMQlIdManager.h"

#include <atomic>

namespace {
// Set by merges on any thread.
std::atomic<ATMQlIdManager*> g_active{nullptr};
}

ATMQlIdManager::~ATMQlIdManager()
{
    ATMQlIdManager* self = this;
    // Uninstalls this manager only if it is still the active one; another one installed meanwhile
    // stays.
    g_active.compare_exchange_strong(self, nullptr);
}

void ATMQlIdManager::setATMQlIdManager(ATMQlIdManager* manager) { g_active = manager; }
ATMQlIdManager* ATMQlIdManager::getATMQlIdManager() { return g_active; }
