/*
 * Plays the program's host so that a provider's requests can be answered and checked in a test. A
 * test fills the public fields first; the overrides then read their answers from them or write
 * into them what the provider registered. Nothing is reset between calls, so ids, keys and targets
 * pile up until the test clears them.
 */
#pragma once
// A host of one menu for the tests: answers as scripted and keeps what it is given.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/fx/CMenu.h"
#include "platform/repository/IUCMProvider.h"

class ScriptedUCMProvider : public IUCMProvider {
public:
    using IUCMProvider::IUCMProvider;

    // Each call hands out a new copy, so the scripted menu survives for the next call and the
    // caller has its own.
    CMenu* getAddNewMenu() override { return addNew ? new CMenu(*addNew) : nullptr; }
    CMenu* getExtraMenu(int kind) override
    {
        auto it = extra.find(kind);
        return it != extra.end() && it->second ? new CMenu(*it->second) : nullptr;
    }
    CMenu* getEnvironmentMenu() override { return environment ? new CMenu(*environment) : nullptr; }
    void fillClassicMenu(CMenu* menu) override
    {
        if (classic && menu) *menu = *classic;
    }
    void setDynamicCommandTarget(unsigned commandId, IDObject* target) override { targets[commandId] = target; }
    // Ids are given out in a row from 60000, also for a key seen before.
    unsigned registerDynamicCommand(const std::string& key) override
    {
        registered.push_back(key);
        return nextDynamic++;
    }
    unsigned getNewCommandId(const std::string& metaclass) override
    {
        const auto it = newCommands.find(metaclass);
        return it == newCommands.end() ? 0u : it->second;
    }
    IDObject* getCurrentDiagram() override { return currentDiagram; }
    bool canSwitchToDiagramView() override { return switchToDiagram; }
    bool isRemoteLinkDisabled() override { return remoteLinkDisabled; }
    bool isFavoritesBrowser() override { return favorites; }
    bool isSecondaryBrowser() override { return secondary; }
    IDObject* getNavigationSource() override { return navigationSource; }

    std::unique_ptr<CMenu> addNew, environment, classic;
    std::map<int, std::unique_ptr<CMenu>> extra;
    IDObject* currentDiagram = nullptr;
    IDObject* navigationSource = nullptr;
    bool switchToDiagram = false, remoteLinkDisabled = false, favorites = false, secondary = false;
    unsigned nextDynamic = 60000;
    std::map<unsigned, IDObject*> targets;
    std::map<std::string, unsigned> newCommands;
    std::vector<std::string> registered;
};
