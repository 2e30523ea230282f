#include "FormatTestFiles.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/repository/UnitFormat.h"

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zvfmt-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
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
