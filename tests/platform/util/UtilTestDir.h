/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with its
 * contents when the object goes; the static read and write take full paths, as file() builds them.
 */
#pragma once
// A scratch folder removed at the end of the test.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class UtilTestDir {
public:
    UtilTestDir()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "zvutil-XXXXXX").string();
        // mkdtemp replaces the X's in place, so tmpl then holds the real name; on failure the path
        // is empty.
        m_path = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~UtilTestDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

    static std::string read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const std::string& file, const std::string& text)
    {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::string m_path;
};
