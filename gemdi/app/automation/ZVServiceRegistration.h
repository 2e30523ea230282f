#pragma once
// Registration of the automation server with the session bus: the service file that lets the bus
// start the program for the name ($XDG_DATA_HOME/dbus-1/services/org.quillane.ZeltaVine.service,
// Exec naming this executable) and the interfaces' XML ($XDG_DATA_HOME/dbus-1/interfaces/).
#include <string>

namespace ZVServiceRegistration {
// "$XDG_DATA_HOME/dbus-1" ($HOME/.local/share/dbus-1 when unset).
std::string BusDataFolder();
std::string ServiceFilePath();
std::string InterfaceFilePath();
// The service file's text for an executable path (quoted for blanks and the characters the bus's
// Exec parser takes specially).
std::string ServiceFileText(const std::string& executable);
// Writes both files when their content differs; false with the reason in error.
bool Register(std::string& error);
// Removes both (a missing file counts as removed); false with the reason in error.
bool Unregister(std::string& error);

// RegServer (unregister false) or UnregServer: the message on failure; answers the exit code.
int RunRegistration(bool unregister);
// Every start: Register, failures ignored.
void RegisterAgain();
} // namespace ZVServiceRegistration
