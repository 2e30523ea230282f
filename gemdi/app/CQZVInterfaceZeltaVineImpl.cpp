/*
 * Answers calls that the repository makes by name during a save, and keeps the answering object
 * registered for as long as a scope object lives. The name picks the operation, and its arguments
 * are positional strings, a missing one being read as empty. CSaveToVeriMonServer creates the
 * interface, registers it with the provider and then hands it the pseudo-document flag. Its
 * destructor unregisters it again.
 */
#include "gemdi/app/CQZVInterfaceZeltaVineImpl.h"

#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlFiles.h"
#include "platform/util/QlPaths.h"
#include "platform/util/QlStrings.h"

#include <filesystem>
#include <fstream>

namespace {
// Where the model server's address lives in the settings, and its value without one.
constexpr const char* kAddressKey = "ModelServerAddress";
constexpr const char* kDefaultAddress = "https://localhost:8443";

std::string argument(const std::vector<std::string>& args, std::size_t i) { return i < args.size() ? args[i] : ""; }
} // namespace

CQZVInterfaceZeltaVineImpl::CQZVInterfaceZeltaVineImpl(std::string resultFolder) : m_directory(std::move(resultFolder))
{
}

// The flag is kept twice: the bool answers getVNBoolProperty, the string goes out with the context
// properties. Change it here, since setProperty would alter the string alone.
void CQZVInterfaceZeltaVineImpl::setUsePseudoDocuments(bool use)
{
    m_usePseudoDocuments = use;
    m_properties["usePseudoDocuments"] = use ? "true" : "false";
}

bool CQZVInterfaceZeltaVineImpl::invoke(const std::string&) { return true; }

std::string CQZVInterfaceZeltaVineImpl::ResourceUrl()
{
    std::string address;
    qlGetEnvVar(IPN::General, kAddressKey, address);
    address = std::string(qlTrim(address));
    if (address.empty()) address = kDefaultAddress;
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address + "/vn/models/$GUID";
}

bool CQZVInterfaceZeltaVineImpl::invokeGetMap(const std::string& name, StringMap& out)
{
    if (!qlEqualsNoCase(name, "getContextProperties")) return false;
    for (const auto& [key, value] : m_properties) out[key] = value;
    // Set after the copy, so it wins over a property stored under the same key.
    out["resourceUrl"] = ResourceUrl();
    return true;
}

bool CQZVInterfaceZeltaVineImpl::invokeBool(const std::string& name, const std::vector<std::string>& args)
{
    if (qlEqualsNoCase(name, "saveResourceToServer")) return saveResourceToServer(args);
    if (qlEqualsNoCase(name, "SaveControlledFile")) return saveControlledFile(args);
    if (name == "getVNBoolProperty") {
        if (qlEqualsNoCase(argument(args, 0), "usePseudoDocuments")) return m_usePseudoDocuments;
        // For other properties the second argument is itself the answer: "TRUE" gives true, a
        // missing one false.
        return qlEqualsNoCase(argument(args, 1), "true");
    }
    return false;
}

bool CQZVInterfaceZeltaVineImpl::saveResourceToServer(const std::vector<std::string>& args)
{
    const std::string file = argument(args, 4);
    if (file.empty()) return false;
    std::ofstream out(file, std::ios::trunc);
    out << argument(args, 3);
    // Closed before the state is tested, because buffered text may fail to reach the disk only at
    // this point.
    out.close();
    return bool(out);
}

bool CQZVInterfaceZeltaVineImpl::IsSingleFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

bool CQZVInterfaceZeltaVineImpl::saveControlledFile(const std::vector<std::string>& args)
{
    const std::string copyName = argument(args, 2);
    const std::string path = argument(args, 3);
    // The final name is what follows the last slash: "a/b/model.txt" gives "model.txt", while
    // "a/b/" gives an empty name, which is refused below.
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Names from the caller land in the folder, never beside or above it.
    if (!IsSingleFileName(copyName) || !IsSingleFileName(name)) return false;
    const std::string folder = (m_directory.empty() ? std::string(".") : m_directory) + qlPathSeparator() +
                               "ControlledFiles" + qlPathSeparator();
    std::string error;
    if (!qlCheckDirectoryAndCreate(folder, error)) return true;
    std::error_code ec;
    // The file arrives under copyName, replacing an older copy, and then takes its final name. The
    // error code keeps a failed copy from throwing.
    std::filesystem::copy_file(argument(args, 0), folder + copyName,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return true;
    qlFileRename(folder + copyName, folder + name, &error);
    return true;
}

CSaveToVeriMonServer::CSaveToVeriMonServer(bool server, bool pseudoDocuments, const std::string& resultFolder)
    : m_pseudoDocuments(pseudoDocuments)
{
    // Returning early leaves m_interface empty, which tells the destructor that it has nothing to
    // unregister.
    if (!server) return;
    m_project = CurrentWorkspace::GetActiveProject();
    if (!m_project) return;
    m_interface = std::make_unique<CQZVInterfaceZeltaVineImpl>(resultFolder);
    IQZVInterfaceProvider::getInstance().setInterface(m_interface.get());
    m_interface->setUsePseudoDocuments(m_pseudoDocuments);
}

CSaveToVeriMonServer::~CSaveToVeriMonServer()
{
    if (!m_interface) return;
    // Runs before the members are destroyed, so the provider never holds a pointer to a freed
    // interface. It sets null instead of restoring a previous interface, so two of these scopes
    // must not overlap.
    IQZVInterfaceProvider::getInstance().setInterface(nullptr);
}
