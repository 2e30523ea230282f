/*
 * Keeps settings tests apart although the profile folder, the fallback state, the overrides and
 * the cached settings are shared by the whole process. Set-up clears them before it names and
 * installs the service, and tear-down clears them again for the next test.
 */
#pragma once
// The program's profile service over a scratch profile folder, installed as the process's service.
#include <gtest/gtest.h>

#include "gemdi/app/CZVAppProfileService.h"
#include "gemdi/app/ZVSettings.h"
#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "tests/platform/util/UtilTestDir.h"

class AppSettingsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        IAppProfileService::SetProfileFolder(dir.path());
        CZVAppProfileService::ResetFallbackStateForTests();
        CZVSettingOverrides::reset();
        ZVSettings::ResetForTests();
        service.InitProfileName("ZeltaVine", "zeltavine");
        IAppProfileService::SetProcessService(&service);
    }
    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture and would dangle once the test
        // object is gone.
        IAppProfileService::SetProcessService(nullptr);
        IAppProfileService::SetProfileFolder({});
        CZVAppProfileService::ResetFallbackStateForTests();
        CZVSettingOverrides::reset();
        ZVSettings::ResetForTests();
    }

    IAppProfileService& own() { return service; }
    IAppProfileService& family() { return service.familyProfile(); }

    UtilTestDir dir;
    CZVAppProfileService service;
};
