#pragma once
// Scope guard: the current directory is put back when the scope ends.
#include <filesystem>

class CZVCurrentDir {
public:
    CZVCurrentDir() { m_dir = std::filesystem::current_path(m_error); }
    ~CZVCurrentDir()
    {
        std::error_code ec;
        if (!m_error) std::filesystem::current_path(m_dir, ec);
    }
    CZVCurrentDir(const CZVCurrentDir&) = delete;
    CZVCurrentDir& operator=(const CZVCurrentDir&) = delete;

private:
    std::filesystem::path m_dir;
    std::error_code m_error;
};
