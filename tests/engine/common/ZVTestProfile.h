/*
 * Redirects the application profile to a temporary folder through static setters and puts it back
 * in the destructor, so an instance must outlive the objects that read settings during a test.
 */
#pragma once
// An empty program profile in a scratch folder for the test's lifetime, with no overrides and
// fresh once-per-process setting reads.
#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "platform/util/IAppProfileService.h"
#include "tests/platform/util/UtilTestDir.h"

class ZVTestProfile {
public:
    explicit ZVTestProfile(const char* name)
    {
        IAppProfileService::SetProfileFolder(m_dir.path());
        m_profile.InitProfileName(name, "");
        IAppProfileService::SetProcessService(&m_profile);
        CZVSettingOverrides::reset();
        CZeltaVineManager::resetProcessCaches();
    }
    // The process service is cleared here, before m_profile is destroyed, so the static pointer
    // does not outlast the object it names. As m_dir is declared before m_profile, the folder goes
    // last.
    ~ZVTestProfile()
    {
        CZVSettingOverrides::reset();
        CZeltaVineManager::resetProcessCaches();
        IAppProfileService::SetProcessService(nullptr);
        IAppProfileService::SetProfileFolder({});
    }
    ZVTestProfile(const ZVTestProfile&) = delete;
    ZVTestProfile& operator=(const ZVTestProfile&) = delete;

    IAppProfileService& profile() { return m_profile; }

private:
    UtilTestDir m_dir;
    IAppProfileService m_profile;
};
