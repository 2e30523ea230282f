#pragma once
// Installs the automation server's start-up and shut-down steps into the application.
namespace ZVAutomationStartup {
void Install();
}
