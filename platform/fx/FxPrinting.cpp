/*
 * Loads the print module when the first request comes and hands each request to its entry
 * function. Run asks module(), which finds the file through ModulePath and keeps either the entry
 * or the reason for the failure in a static. That first outcome, good or bad, holds until the
 * program ends.
 */
#include "platform/fx/FxPrinting.h"

#include "platform/fx/FxTexts.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlPaths.h"
#include "platform/util/QlStrings.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kInstalledModule = "/../lib/zeltavine/libzeltavine-print.so";

// The entry, looked up once; null with the reason when the module cannot be loaded.
struct Module {
    QlPrintEntry entry = nullptr;
    std::string error;
};

const Module& module()
{
    static const Module loaded = [] {
        Module m;
        const std::string path = FxPrinting::ModulePath();
        // RTLD_NOW makes unresolved symbols fail here, with a reason, and not later in the middle
        // of a print.
        void* handle = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            // With an empty path dlopen was not called, so dlerror has nothing to tell about this
            // load.
            const char* why = path.empty() ? nullptr : dlerror();
            m.error = why ? why : "no print module";
            return m;
        }
        m.entry = reinterpret_cast<QlPrintEntry>(dlsym(handle, kQlPrintEntry));
        if (!m.entry) m.error = path + ": no entry " + kQlPrintEntry;
        return m;
    }();
    return loaded;
}

} // namespace

namespace FxPrinting {

std::string ModulePath()
{
    std::error_code ec;
    const std::string exeFolder = getExecutableFolder();
    if (!exeFolder.empty()) {
        // Resolves the ".." in the text alone: /opt/app/bin gives
        // /opt/app/lib/zeltavine/libzeltavine-print.so.
        const std::string installed = std::filesystem::path(exeFolder + kInstalledModule).lexically_normal().string();
        if (std::filesystem::is_regular_file(installed, ec)) return installed;
    }
#if defined(FX_PRINT_MODULE_BUILD_FILE) && defined(FX_BUILD_TREE)
    // A program of the build folder (a test too), never an installed one.
    const std::string build = FX_BUILD_TREE;
    // The added slash keeps a sibling folder such as /src/build2 from matching /src/build.
    if (exeFolder == build || exeFolder.rfind(build + "/", 0) == 0)
        if (std::filesystem::is_regular_file(FX_PRINT_MODULE_BUILD_FILE, ec)) return FX_PRINT_MODULE_BUILD_FILE;
#endif
    return {};
}

bool Run(const QlPrintRequest& request)
{
    const Module& m = module();
    if (!m.entry) {
        notifyUser(qlReplaceAll(FxText::PrintingUnavailable, "%s", m.error));
        return false;
    }
    m.entry(request);
    return true;
}

} // namespace FxPrinting
