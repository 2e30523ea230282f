#pragma once
// A profile: ini-style settings file of sections and keys under the user's config folder.
// Sections and keys match without regard to ASCII case; the first spelling written is kept.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct QlRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const QlRect&) const = default;
};

class QlIniFile;

class IAppProfileService {
public:
    // family: the profile shared by the tool family instead of the program's own.
    explicit IAppProfileService(bool family = false);
    IAppProfileService(const IAppProfileService&) = delete;
    IAppProfileService& operator=(const IAppProfileService&) = delete;

    // A null value removes the key. Fails for names or values that cannot be stored on one line.
    virtual bool WriteProfileString(std::string_view section, std::string_view key, const char* value);
    bool WriteProfileString(std::string_view section, std::string_view key, const std::string& value);
    // Each answers whether the key has a value that converts; out is the default otherwise.
    virtual bool GetProfileValue(std::string_view section, std::string_view key, double& out, double def);
    virtual bool GetProfileValue(std::string_view section, std::string_view key, int& out, int def);
    virtual bool GetProfileValue(std::string_view section, std::string_view key, std::string& out,
                                 std::string_view def);
    virtual std::string GetProfileString(std::string_view section, std::string_view key,
                                         std::string_view def = {});
    virtual std::string GetProfileName() const;
    virtual bool WriteProfileInt(std::string_view section, std::string_view key, int value);
    virtual int GetProfileInt(std::string_view section, std::string_view key, int def);
    virtual bool WriteProfileDouble(std::string_view section, std::string_view key, double value);
    virtual double GetProfileDouble(std::string_view section, std::string_view key, double def);
    virtual bool WriteProfileBinary(std::string_view section, std::string_view key,
                                    const std::vector<std::uint8_t>& bytes);
    virtual bool GetProfileBinary(std::string_view section, std::string_view key, std::vector<std::uint8_t>& out);
    virtual bool WriteProfileBool(std::string_view section, std::string_view key, bool value);
    virtual bool GetProfileBool(std::string_view section, std::string_view key, bool def);
    // Colours are 0x00bbggrr; stored as "r,g,b".
    virtual bool WriteProfileColor(std::string_view section, std::string_view key, std::uint32_t color);
    virtual std::uint32_t GetProfileColor(std::string_view section, std::string_view key, std::uint32_t def);
    virtual bool WriteProfileRect(std::string_view section, std::string_view key, const QlRect& rect);
    virtual bool GetProfileRect(std::string_view section, std::string_view key, QlRect& out);
    virtual ~IAppProfileService();
    virtual void SetProfileName(std::string_view name);
    // Names the profile file: the profile name, else the executable name. The family profile has a fixed name.
    virtual void InitProfileName(std::string_view profileName, std::string_view executableName);

    bool isFamilyProfile() const { return m_family; }
    // Full path of the profile file (it need not exist).
    std::string GetProfilePath() const;

    // The process's profile service, through which qlGetEnvVar and IAppProfileInterface go.
    // Null restores the built-in one (the program's own profile, named after the executable).
    static void SetProcessService(IAppProfileService* service);
    static IAppProfileService& ProcessService();

    // Folder of the profile files: $XDG_CONFIG_HOME/quillane (or ~/.config/quillane).
    // SetProfileFolder overrides it (tests); an empty text goes back to the default.
    static void SetProfileFolder(std::string folder);
    static std::string GetProfileFolder();

protected:
    // The own profile's text value, never any fallback.
    bool readOwn(std::string_view section, std::string_view key, std::string& out);

private:
    QlIniFile& file() const;

    bool m_family;
    std::string m_name;
    mutable std::unique_ptr<QlIniFile> m_file;
};
