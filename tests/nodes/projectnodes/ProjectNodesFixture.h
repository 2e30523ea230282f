#pragma once
// A comparison of the project-node model versions with the element-kind nodes installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/tree/IZVTNSingle.h"
#include "gemdi/nodes/ZVElementKindNodes.h"
#include "gemdi/nodes/ZVPackageMerge.h"
#include "platform/util/QlNotify.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/nodes/projectnodes/ProjectNodesModel.h"

inline std::string fixturePath(const std::string& name)
{
    const char* dir = std::getenv("ZV_FIXTURES");
    return std::string(dir ? dir : "tests/fixtures") + "/projectnodes/" + name;
}

// Compares text with the expected file; ZV_UPDATE_GOLDEN=1 rewrites the file instead.
inline void expectGolden(const std::string& text, const std::string& name)
{
    const std::string path = fixturePath(name);
    const char* update = std::getenv("ZV_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), text) << "tree differs from " << path;
}

// A fixed id from its text.
inline QlId testId(const char* text) { return *QlId::fromString(text); }

// The element reached from owner by names ("Default", "Engine" ...), first match each step.
inline IDObject* findByPath(IDObject* owner, std::initializer_list<std::string_view> names)
{
    IDObject* at = owner;
    for (std::string_view name : names) {
        IDObject* next = nullptr;
        for (const auto& child : at->aggregates()) {
            auto* named = dynamic_cast<INObject*>(child.get());
            if (named && named->name() == name) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

class ProjectNodesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerElementKindNodes();
        ZVPackageMerge::resetSettingCache();
        qlResetNotifyForTests();
    }
    void TearDown() override
    {
        manager.reset();
        ZVPackageMerge::resetSettingCache();
        qlResetNotifyForTests();
    }

    // Compares the given projects (the manager owns them); the root node.
    IZVTreeNode* compare(std::unique_ptr<IProject> l, std::unique_ptr<IProject> r, std::unique_ptr<IProject> b = {},
                         std::uint32_t mode = ZVManagerMode::Session)
    {
        manager = std::make_unique<ZVTestManager>(mode);
        left = l.get();
        right = r.get();
        base = b.get();
        // Only a manager of this program's mode owns the compared projects.
        const bool owned = mode == ZVManagerMode::Session;
        for (std::unique_ptr<IProject>* p : {&l, &r, &b})
            if (owned)
                p->release();
            else if (*p)
                kept.push_back(std::move(*p));
        manager->setComparedModels(left, left, right, right, base != nullptr, base, base);
        return manager->createRoot();
    }
    IZVTreeNode* compareVersions(bool threeWay)
    {
        return compare(buildProjectNodesModel(ModelVersion::Left), buildProjectNodesModel(ModelVersion::Right),
                       threeWay ? buildProjectNodesModel(ModelVersion::Base) : nullptr);
    }

    // The node of the left (or right) element at the path, the tree built down to it.
    IZVTreeNode* nodeOf(IDObject* project, std::initializer_list<std::string_view> names)
    {
        IDObject* element = findByPath(project, names);
        return element ? manager->findNode(IZVCmpObject(element)) : nullptr;
    }
    IZVTNDouble* pairOf(std::initializer_list<std::string_view> names)
    {
        return dynamic_cast<IZVTNDouble*>(nodeOf(left, names));
    }

    std::vector<std::unique_ptr<IProject>> kept;   // projects no manager owns; they outlive it
    ZVTestProfile profile{"projectnodes"};
    std::unique_ptr<ZVTestManager> manager;
    IProject* left = nullptr;
    IProject* right = nullptr;
    IProject* base = nullptr;
};

// The first child of node with that name (its children built).
inline IZVTreeNode* childNamed(IZVTreeNode* node, std::string_view name)
{
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (child->getName() == name) return child;
    return nullptr;
}

// Row values of a pair node's attribute.
struct PairRow {
    bool present = false;
    std::string left, right, shown;
    bool hasRecord = false;
};

inline PairRow rowOf(IZVTNDouble& node, std::string_view name)
{
    PairRow row;
    node.getModifications().ensureComputed();
    const int index = node.findAttributeIndex(name);
    if (index < 0) return row;
    const std::size_t i = std::size_t(index);
    row.present = true;
    row.left = node.getAttributeRows()->left(i);
    row.right = node.getAttributeRows()->right(i);
    node.getAttributeDisplayValue(row.shown, name);
    row.hasRecord = node.getModifications().hasModification(index);
    return row;
}
