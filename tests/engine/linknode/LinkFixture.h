#pragma once
// Left, right and base versions of one small model, compared by a test manager: package P
// with the classes Holder, X and Y (same ids in every version). Tests add the references of
// Holder per side, then compare.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/IZVTNDouble.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"
#include "tests/support/ModelBuilder.h"

// Records the texts shown and answers OK.
class LinkMessages : public IQlMessagePresenter {
public:
    LinkMessages() { qlSetMessagePresenter(this); }
    ~LinkMessages() override { qlSetMessagePresenter(nullptr); }
    void notify(const std::string& text, int) override { shown.push_back(text); }
    int ask(const std::string& text, unsigned flags, int) override
    {
        shown.push_back(text);
        lastFlags = flags;
        return QlMB::IdOK;
    }
    QlOneTimeReply askOneTime(const QlOneTimeRequest& request) override
    {
        shown.push_back(request.text);
        return {};
    }
    std::vector<std::string> shown;
    unsigned lastFlags = 0;
};

struct LinkSide {
    ModelBuilder model{"Model"};
    ISubsystem* pkg = model.package("P");
    IClass* holder = model.cls(pkg, "Holder");
    IClass* x = model.cls(pkg, "X");
    IClass* y = model.cls(pkg, "Y");
    void refer(const std::string& reference, const IDObject* target) { holder->addRef(reference, target->getHandle()); }
};

template <class TestBase = ::testing::Test> class LinkFixtureT : public TestBase {
protected:
    void SetUp() override { resetSettings(); }
    void TearDown() override
    {
        IZVLinkNode::takeLostValues();
        resetSettings();
    }

    static void resetSettings()
    {
        IZVLinkNode::resetSettings();
        IZVTreeNode::resetSettingCaches();
    }
    static void setting(const char* key, bool on)
    {
        ZVSettingsAccess::writeGeneralProfileString(key, on ? "1" : nullptr);
        resetSettings();
    }

    // Hands the versions to the manager (which owns them from here on) and builds the root.
    void compare(bool threeWay)
    {
        IProject* l = left.model.release().release();
        IProject* r = right.model.release().release();
        IProject* b = threeWay ? base.model.release().release() : nullptr;
        manager.setComparedModels(l, l, r, r, threeWay, b, b);
        manager.createRoot();
    }

    // The links of the holder's node, in walk order.
    std::vector<IZVLinkNode*> holderLinks()
    {
        IZVTreeNode* node = manager.findNode(IZVCmpObject(left.holder));
        std::vector<IZVLinkNode*> out;
        if (!node) return out;
        IZVChildrenIterator it(node, IZVChildrenIterator::LinksOnly);
        for (IZVTreeNode* n = it.first(); n; n = it.next()) out.push_back(static_cast<IZVLinkNode*>(n));
        return out;
    }

    ZVTestProfile profile{"linknode"};
    ZVTestManager manager;
    LinkSide base;
    LinkSide left;
    LinkSide right;
};

using LinkFixture = LinkFixtureT<>;
