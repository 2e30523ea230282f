// One unit file: read into a project, it either loads or leaves the project as it was; a unit
// that loads writes back, and that text loads again and writes the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFormat.h"
#include "platform/repository/UnitReader.h"
#include "platform/repository/UnitWriter.h"
#include "platform/util/HeapPrefaulter.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
// An id the example units refer to (the type String): a placeholder stands for it in the project,
// so a unit that defines it displaces the placeholder.
const char* const kPlaceholderId = "6e59caf9-457c-4a4e-a26b-8427ee554257";

struct Scene {
    IProject project;
    IDObject* placeholder = nullptr;

    explicit Scene(const std::string& folder)
    {
        project.setDirectory(folder);
        IHandle h(QlId::fromString(kPlaceholderId).value(), &IClass::staticMetaClass(), "String", &project);
        placeholder = INObject::getObjectFromHandle(&project, h, true);
    }
};

// Reads the file into the scene; the unit's text as written back, or nothing when it is refused.
bool readAndWrite(Scene& scene, const std::string& file, std::string& written)
{
    const std::size_t ids = scene.project.idManager().size();
    const std::size_t children = scene.project.aggregates().size();
    IUnit* unit = nullptr;
    try {
        unit = CurrentProject::qlxReadUnit(scene.project, file);
    } catch (const UnitFormatError&) {
        FuzzSupport::check(scene.project.idManager().size() == ids, "a refused unit changed the id count");
        FuzzSupport::check(scene.project.aggregates().size() == children, "a refused unit left elements");
        FuzzSupport::check(scene.project.findById(QlId::fromString(kPlaceholderId).value()) == scene.placeholder,
                           "a refused unit took the placeholder's id");
        return false;
    }
    // In the version the file was read in.
    FormatVersion version = FormatVersion::Current;
    for (FormatVersion v : {FormatVersion::V8_11_0, FormatVersion::V8_10_0})
        if (UnitFormat::info(v).archiveVersion == unit->getArchiveVersion()) version = v;
    written.clear();
    UnitWriter(version, &scene.project).write(*unit, written, nullptr);
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = (registerGraphicsMetaclasses(), true);
    (void)registered;
    // Held for the whole run, as by a caller of many loads: the loads then start no thread each.
    static HeapPrefaulter prefaulter;
    const std::string& folder = FuzzSupport::freshFolder("unit");
    const std::string file = folder + "/U.zvcls";
    FuzzSupport::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

    Scene first(folder);
    std::string once;
    if (!readAndWrite(first, file, once)) return 0;
    FuzzSupport::writeFile(file, once);
    Scene second(folder);
    std::string twice;
    FuzzSupport::check(readAndWrite(second, file, twice), "a written unit does not load again", once);
    FuzzSupport::check(twice == once, "a written unit loads to other text", once + "\n---\n" + twice);
    return 0;
}
