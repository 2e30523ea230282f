/*
 * Gives each test its own temporary profile folder and freshly reset settings, and undoes both
 * afterwards. The manager is built on first request and registers itself as the global one, so a
 * test calls manager() or setMatchRule() before running code that relies on it. The helpers that
 * change a setting also discard what was read earlier, so that the next comparison sees the new
 * value.
 */
#pragma once
// A comparison manager for the matching tests, with settings in a private profile folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gemdi/engine/matching/CZVMapOfNames.h"
#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/matching/MapOfNames.h"
#include "gemdi/engine/matching/ZVMatchingEnvironment.h"
#include "gemdi/engine/matching/ZVMatchingNames.h"
#include "platform/util/IAppProfileService.h"
#include "tests/engine/matching/MatchingModel.h"

namespace matching_test {

class TestManager : public CZeltaVineManager {
public:
    explicit TestManager(std::uint32_t mode) : CZeltaVineManager(mode) { setGlobal(this); }
    ~TestManager() override { setGlobal(nullptr); }
    void fixReferencesAfterLoad() override {}
    void addUnit(bool, IDObject*) override {}
};

class MatchingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zv-matching-XXXXXX";
        // mkdtemp writes the final name into its argument, which is why pattern is a writable
        // array.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        IAppProfileService::SetProfileFolder(m_folder);
        CZVSettingOverrides::reset();
        ZVMatchingEnvironment::resetSettings();
    }
    void TearDown() override
    {
        m_manager.reset();
        CZVSettingOverrides::reset();
        ZVMatchingEnvironment::resetSettings();
        IAppProfileService::SetProfileFolder("");
        std::filesystem::remove_all(m_folder);
    }

    // The returned reference is valid until another mode is requested or setMatchRule replaces the
    // manager.
    TestManager& manager(std::uint32_t mode = 4)
    {
        if (!m_manager || m_manager->getMode() != mode) {
            // The old manager must go first. Assigning over it would construct the new one before
            // destroying the old, whose destructor would then set the global pointer to null.
            m_manager.reset();
            m_manager = std::make_unique<TestManager>(mode);
        }
        return *m_manager;
    }
    // The rule is read once per comparison: a new manager reads it.
    void setMatchRule(const char* rule)
    {
        CZVSettingOverrides::set("ElementMatchRule", rule);
        // The mode is saved before the reset, so changing the rule keeps the mode the test chose.
        const std::uint32_t mode = m_manager ? m_manager->getMode() : 4;
        m_manager.reset();
        manager(mode);
    }
    void setProfileSwitch(const char* key, const char* value)
    {
        IAppProfileService::ProcessService().WriteProfileString("General", key, value);
        ZVMatchingEnvironment::resetSettings();
    }

private:
    std::string m_folder;
    std::unique_ptr<TestManager> m_manager;
};

// A name map of the given elements under their matching names.
inline std::unique_ptr<CZVMapOfNames> mapOf(std::initializer_list<IDObject*> elements)
{
    auto map = std::make_unique<CZVMapOfNames>();
    for (IDObject* e : elements)
        map->addElement(ZVMatchingEnvironment::matchingName(e, nullptr, nullptr), IZVCmpObject(e));
    return map;
}

} // namespace matching_test
