#pragma once
// The program's profile service: its own profile first, then the family's profile for the keys that
// are not excluded (General::IgnoreQuillaneINI turns the fallback off, General::IgnoreQuillaneINIItemList
// names further excluded sections and keys).
#include <string>
#include <string_view>

#include "platform/util/IAppProfileService.h"

class CZVAppProfileService : public IAppProfileService {
public:
    CZVAppProfileService();
    ~CZVAppProfileService() override;

    using IAppProfileService::GetProfileValue;
    bool GetProfileValue(std::string_view section, std::string_view key, std::string& out,
                         std::string_view def) override;
    // Names the family profile (no profile name) and then the own one.
    virtual void InitProfileName(std::string_view profileName, std::string_view executableName) override;

    IAppProfileService& familyProfile() { return m_family; }

    // The fallback switch and exclusion list are read once per process; tests forget them here.
    static void ResetFallbackStateForTests();

private:
    IAppProfileService m_family{true};
};
