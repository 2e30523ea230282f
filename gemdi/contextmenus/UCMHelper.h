#pragma once
// Menu utilities of the unified context menus: pruning for this program, hiding by stereotype, popups by
// text, entries by command, copies, and host menus turned into records. No state of its own.
#include <memory>
#include <string>

class CMenu;
class IDObject;
class IProject;
class MenuStructure;

class UCMHelper {
public:
    UCMHelper() = delete;

    // Removes what does not apply to the element (may be null) in the context, in this environment.
    static void pruneMenu(CMenu* menu, IDObject* element, unsigned context);
    static void hideStereotypeEntries(CMenu* menu, IDObject* element);
    // The first popup whose text is `name` (any case), depth first: replaced by a copy of `replacement` unless
    // it is "&Add New", and removed when `remove`. False when there is none.
    static bool replaceSubmenu(const std::string& name, CMenu* menu, const CMenu* replacement, bool remove);
    static bool findCommand(unsigned command, const CMenu* menu, std::string* text);
    // Null for a null or empty source.
    static std::unique_ptr<CMenu> copyMenu(const CMenu* source);
    static void addMenuToStructure(const CMenu* source, MenuStructure* target, unsigned group,
                                   const std::string& popupText);
    static void menuToItems(const CMenu* source, MenuStructure* target, unsigned group);
    static void applyLocaleName(std::string& text);

    static bool isEnvironmentZeltaVine();
    static bool isInBehaviourDiagram();
    static bool isDiagramOrInDiagram(const IDObject* element);
    static bool isRelationElement(const IDObject* element);
    static bool isReadOnlyInContext(const IDObject* element, unsigned context);
    static IProject* getOwningProject(const IDObject* element);
};
