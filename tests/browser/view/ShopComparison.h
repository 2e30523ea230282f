#pragma once
// What the browser window tests share: the host that shows the rows' menus on the tree window, and
// the shop example's three-way comparison read from its files, under a GUI manager made current.
#include <memory>
#include <string>

#include "gemdi/browser/rows/IDBrowserViewHost.h"
#include "platform/fx/CMenu.h"
#include "gemdi/browser/view/CDBTreeView.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"

class TreeHost : public IDBrowserViewHost {
public:
    void ShowMenu(IBrNode*, const CMenu& menu, const CMenu& rowMenu, int x, int y) override
    {
        if (tree) tree->ShowMenu(menu, rowMenu, x, y);
    }
    CDBTreeView* tree = nullptr;
};

inline std::unique_ptr<CZeltaVineGUIManager> openShopComparison(const std::string& shop)
{
    IProject* base = CurrentProject::qlxReadProject(shop + "/base/Shop.zvp").release();
    IProject* left = CurrentProject::qlxReadProject(shop + "/left/Shop.zvp").release();
    IProject* right = CurrentProject::qlxReadProject(shop + "/right/Shop.zvp").release();
    auto manager = std::make_unique<CZeltaVineGUIManager>(ZVManagerMode::Session);
    CZeltaVineManager::setGlobal(manager.get());
    manager->setComparedModels(left, left, right, right, true, base, base);
    manager->setFileNames(shop + "/left/Shop.zvp", shop + "/right/Shop.zvp", shop + "/base/Shop.zvp", "");
    manager->createRoot();
    return manager;
}
