#pragma once
// A comparison of models built in the test: a clean profile, fresh once-per-process setting
// reads and a manager that owns the three projects.
#include <functional>
#include <memory>

#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/engine/matching/ZVMatchingEnvironment.h"
#include "platform/repository/IProperty.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/support/ModelBuilder.h"

enum class ModelSide { Base, Left, Right };

// Builds one side's version of a model.
using ModelVersion = std::function<void(ModelBuilder&, ModelSide)>;

class ThreeWayComparison {
public:
    // Without threeWay there is no base. defaultRule sets "ElementMatchRule" = "Default" on
    // every side, so renamed elements pair by id.
    ThreeWayComparison(const ModelVersion& version, bool threeWay, bool defaultRule) : m_profile("golden")
    {
        ZVMatchingEnvironment::resetSettings();
        IZVTreeNode::resetSettingCaches();
        IProject* left = build(version, ModelSide::Left, defaultRule);
        IProject* right = build(version, ModelSide::Right, defaultRule);
        IProject* base = threeWay ? build(version, ModelSide::Base, defaultRule) : nullptr;
        m_manager = std::make_unique<ZVTestManager>();
        m_manager->setComparedModels(left, left, right, right, threeWay, base, base);
        m_manager->createRoot();
    }
    ~ThreeWayComparison()
    {
        m_manager.reset();
        ZVMatchingEnvironment::resetSettings();
        IZVTreeNode::resetSettingCaches();
    }
    ThreeWayComparison(const ThreeWayComparison&) = delete;
    ThreeWayComparison& operator=(const ThreeWayComparison&) = delete;

    ZVTestManager& manager() { return *m_manager; }
    IZVTreeNode* root() { return m_manager->getRoot(); }

    static IProject* build(const ModelVersion& version, ModelSide side, bool defaultRule)
    {
        ModelBuilder builder("Model");
        if (defaultRule)
            builder.project().setSiteProperty("ZeltaVine", "General", "ElementMatchRule",
                                              std::make_unique<IProperty>(IProperty::String, "Default"));
        version(builder, side);
        return builder.release().release();
    }

private:
    ZVTestProfile m_profile;
    std::unique_ptr<ZVTestManager> m_manager;
};
