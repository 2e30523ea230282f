/*
 * Gives the format tests a scratch folder, whole-file reads and writes, and a folder's contents as
 * one comparable string. It also writes the small stub project as literal unit text, each file led
 * by currentHeader(), so the text follows the current format version while the ids stay fixed.
 */
#include "FormatTestFiles.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/repository/UnitFormat.h"

TempDir::TempDir()
{
    // mkdtemp replaces the X's inside this buffer, so pattern holds the real folder name
    // afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "zvfmt-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed cleanup from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
}

std::string folderListing(const std::filesystem::path& folder)
{
    // The map sorts by relative path, because directory iteration has no set order and two equal
    // folders must give equal strings.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = readFile(entry.path().string());
    std::string out;
    for (const auto& [name, text] : files) out += "=== " + name + "\n" + text;
    return out;
}

std::string currentHeader()
{
    const auto& vi = UnitFormat::info(FormatVersion::Current);
    return "zeltavine-unit " + std::string(vi.version) + " build " + std::string(vi.build) + "\n";
}

namespace StubProject {
const std::string kP = "00000000-0000-4000-8000-000000000001";
const std::string kU = "00000000-0000-4000-8000-000000000002";
const std::string kM = "00000000-0000-4000-8000-000000000003";
const std::string kInM = "00000000-0000-4000-8000-000000000004";

void write(const TempDir& dir)
{
    const std::string h = currentHeader();
    writeFile(dir.file("P.zvp"), h + "+ IProject " + kP + " 0x4\n  . name P\n  * IClass " + kU +
                                     " 0x4 U.zvcls U\n  * ISubsystem " + kM + " 0x4 sub/M.zvpkg M\n-\n");
    // U names Inner by id, unit file and owner, so the reference can be written without M's file.
    writeFile(dir.file("U.zvcls"), h + "+ IClass " + kU + " 0x4\n  . name U\n  > uses IClass " + kInM +
                                       " sub/M.zvpkg M Inner\n-\n");
}

// body lands after Inner as further content of M, so its lines need M's two-space indent and a
// final newline, or the closing dash would not start its own line.
std::string mText(const std::string& body)
{
    return currentHeader() + "+ ISubsystem " + kM + " 0x4\n  . name M\n  + IClass " + kInM + " 0x0\n    . name Inner\n  -\n" +
           body + "-\n";
}
} // namespace StubProject
