// A whole project, given as the project file followed by unit files, each after a line
// "=== <file name>". A project that loads writes back, loads again and writes the same files;
// loading its units one stub at a time gives the same model, and a stub load that fails leaves
// the project as it was.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFileNames.h"
#include "platform/repository/UnitFormat.h"
#include "platform/util/HeapPrefaulter.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
constexpr std::string_view kSeparator = "=== ";

// Writes the project file and the unit files the input holds into folder.
void writeInput(std::string_view input, const std::string& folder)
{
    std::string name = "P.zvp";
    for (;;) {
        // A file runs up to the next separator line; its last line end stays with it.
        std::size_t end = 0;
        if (!input.starts_with(kSeparator)) {
            std::size_t at = input.find("\n=== ");
            end = at == std::string_view::npos ? input.size() : at + 1;
        }
        // A name that needs an earlier file as its folder (or the other way round) is left out.
        if (UnitFileNames::isSafeRelativePath(name) && name.size() <= 64) {
            try {
                FuzzSupport::writeFile(UnitFileNames::joinPath(folder, name), input.substr(0, end));
            } catch (const std::filesystem::filesystem_error&) {
            }
        }
        if (end == input.size()) return;
        input.remove_prefix(end + kSeparator.size());
        std::size_t nameEnd = input.find('\n');
        if (nameEnd == std::string_view::npos) return;
        name.assign(input.substr(0, nameEnd));
        input.remove_prefix(nameEnd + 1);
    }
}

// The stubs of the project that the load has not tried yet, first the outermost.
IUnit* nextStub(IDObject& root, const std::vector<const IUnit*>& tried)
{
    std::vector<IDObject*> todo{&root};
    while (!todo.empty()) {
        IDObject* e = todo.back();
        todo.pop_back();
        if (auto* u = dynamic_cast<IUnit*>(e); u && u->isStub()) {
            bool seen = false;
            for (const IUnit* t : tried) seen = seen || t == u;
            if (!seen) return u;
            continue;
        }
        for (auto it = e->aggregates().rbegin(); it != e->aggregates().rend(); ++it) todo.push_back(it->get());
    }
    return nullptr;
}

// Writes the project into a fresh folder; its files.
std::string written(IProject& project, const char* folderName)
{
    const std::string& folder = FuzzSupport::freshFolder(folderName);
    try {
        CurrentProject::qlxWriteProject(project, folder + "/P.zvp");
    } catch (const UnitFormatError& e) {
        FuzzSupport::check(false, "a project that loads cannot be written", e.what());
    }
    return FuzzSupport::folderListing(folder);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (registerGraphicsMetaclasses(), true);
    (void)registered;
    // Held for the whole run, as by a caller of many loads: the loads then start no thread each.
    static HeapPrefaulter prefaulter;
    const std::string& input = FuzzSupport::freshFolder("input");
    writeInput(std::string_view(reinterpret_cast<const char*>(data), size), input);
    const std::string projectFile = input + "/P.zvp";

    std::string eager;
    try {
        auto project = CurrentProject::qlxReadProject(projectFile);
        eager = written(*project, "eager");
    } catch (const UnitFormatError&) {
    }
    if (!eager.empty()) {
        try {
            auto again = CurrentProject::qlxReadProject(FuzzSupport::folder("eager") + "/P.zvp");
            FuzzSupport::check(written(*again, "again") == eager, "a written project loads to other files", eager);
        } catch (const UnitFormatError& e) {
            FuzzSupport::check(false, "a written project does not load again", std::string(e.what()) + "\n" + eager);
        }
    }

    // The same files, one stub at a time.
    std::unique_ptr<IProject> lazy;
    try {
        lazy = CurrentProject::qlxReadProject(projectFile, false);
    } catch (const UnitFormatError& e) {
        FuzzSupport::check(eager.empty(), "a project that loads whole does not load without its units", e.what());
        return 0;
    }
    std::vector<const IUnit*> tried;
    bool allLoaded = true;
    while (IUnit* stub = nextStub(*lazy, tried)) {
        tried.push_back(stub);
        const std::size_t ids = lazy->idManager().size();
        std::string error;
        if (lazy->loadStub(*stub, &error)) continue;
        FuzzSupport::check(stub->isStub() && stub->aggregates().empty(), "a failed stub load left its stub loaded", error);
        FuzzSupport::check(lazy->idManager().size() == ids, "a failed stub load changed the id count", error);
        // A missing file leaves a stub in both loads; anything else fails the whole load too.
        if (error.ends_with(": the unit file does not exist")) continue;
        FuzzSupport::check(eager.empty(), "a stub of a project that loads whole does not load", error);
        allLoaded = false;
    }
    if (!eager.empty() && allLoaded)
        FuzzSupport::check(written(*lazy, "lazy") == eager, "stub loads give another model than a whole load");
    return 0;
}
