/*
 * Builds a small model in memory, with one package, an optional second class and an optional
 * predefined-types package, then saves it to a folder created on demand and returns the project
 * file's path.
 */
#include "tests/app/document/OpeningFixture.h"

#include "platform/repository/UnitFormat.h"
#include "tests/support/ModelBuilder.h"

std::string OpeningFixture::writeShop(const std::string& folder, const std::string& classB, bool predefined)
{
    ModelBuilder b("Shop");
    ISubsystem* pkg = b.package("Pkg");
    b.cls(pkg, "A");
    if (!classB.empty()) b.cls(pkg, classB);
    if (predefined) {
        ISubsystem* types = b.package("PredefinedTypes");
        types->setAttr("isPredefinedTypes", "1");
        b.type(types, "int", "int");
    }
    std::filesystem::create_directories(folder);
    CurrentProject::qlxWriteProject(b.project(), folder);
    return folder + "/Shop.zvp";
}
