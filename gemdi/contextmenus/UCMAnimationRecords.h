#pragma once
// The animation records of chart and state items, offered while the host's main frame runs an animation.
#include "gemdi/contextmenus/BrMainFrameFacade.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"

namespace UCMAnimationRecords {

inline bool animationRunning()
{
    return BrMainFrameFacade::_theHelper && BrMainFrameFacade::_theHelper->isAnimationRunning();
}

// A separator, "Generate Event", "Add Breakpoint", a separator.
inline void addAnimationBlock(MenuStructure* menu)
{
    menu->addSeparator(UCMMenuGroup::Element);
    menu->addItem(UCMItemTexts::GenerateEvent, 42077, UCMMenuGroup::Element);
    menu->addItem(UCMItemTexts::AddBreakpoint, 42078, UCMMenuGroup::Element);
    menu->addSeparator(UCMMenuGroup::Element);
}

} // namespace UCMAnimationRecords
