/*
 * Fills the application's hook table with the registration and bus object functions, so that
 * start-up and shut-down reach the automation server through pointers alone; Install has to run
 * before they are read.
 */
#include "gemdi/app/automation/ZVAutomationStartup.h"

#include "gemdi/app/automation/CZVAutomationServer.h"
#include "gemdi/app/automation/ZVAutomationHooks.h"
#include "gemdi/app/automation/ZVServiceRegistration.h"

namespace ZVAutomationStartup {
void Install()
{
    ZVAutomationHooks& hooks = ZVAutomationHooks::get();
    hooks.registerServer = &ZVServiceRegistration::RunRegistration;
    hooks.registerAgain = &ZVServiceRegistration::RegisterAgain;
    hooks.registerApplicationObject = &ZVAutomation::RegisterApplicationObject;
    hooks.revokeApplicationObject = &ZVAutomation::RevokeApplicationObject;
}
} // namespace ZVAutomationStartup
