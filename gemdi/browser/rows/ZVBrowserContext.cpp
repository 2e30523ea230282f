/*
 * Answers the rows' questions either through function pointers that other layers set or through
 * the global manager. A query tests its pointer first, so before a setter has run, or after it was
 * given null, the answer is false. The pointers are shared by the whole process and hold no state
 * per view or document.
 */
#include "gemdi/browser/rows/ZVBrowserContext.h"

#include "gemdi/app/ZVSettings.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/nodes/ZVCollaborationNodes.h"

namespace {
bool (*g_ignoreSource)() = nullptr;
bool (*g_mergedGraphically)(IDObject*) = nullptr;
bool (*g_metaInfo)() = nullptr;
bool (*g_stereotypes)() = nullptr;
} // namespace

namespace ZVBrowserContext {
bool ignoreGraphDiffs() { return g_ignoreSource ? g_ignoreSource() : false; }
void setIgnoreGraphDiffsSource(bool (*source)()) { g_ignoreSource = source; }

bool isOwnerDiagramMergedGraphically(IDObject* element)
{
    return element && g_mergedGraphically && g_mergedGraphically(element);
}
void setOwnerDiagramMergedGraphically(bool (*test)(IDObject*)) { g_mergedGraphically = test; }
bool hasOwnerDiagramMergedGraphicallyTest() { return g_mergedGraphically != nullptr; }

bool isHiddenInteractionElement(IDObject* element, bool isLinkTarget)
{
    // The leading :: selects the global function; without it the call would find this function
    // again and recurse without end.
    return element && ::isHiddenInteractionElement(element, isLinkTarget);
}

bool showMetaInfo() { return g_metaInfo && g_metaInfo(); }
void setShowMetaInfoSource(bool (*source)()) { g_metaInfo = source; }

bool showStereotypes() { return g_stereotypes && g_stereotypes(); }
void setShowStereotypesSource(bool (*source)()) { g_stereotypes = source; }

CZeltaVineManager* manager() { return CZeltaVineManager::getGlobal(); }

bool isBaseAware()
{
    CZeltaVineManager* m = manager();
    return m && m->isBaseAware();
}

bool isMergeStarted()
{
    CZeltaVineManager* m = manager();
    return m && m->testStateFlags(ZVManagerFlag::MergeStarted);
}

// Without a manager isBaseAware() is false, so marks are shown and the setting is not consulted.
bool showsMarks() { return !isBaseAware() || ZVSettings::GetShowZVMarksInBaseAwareMode(); }
} // namespace ZVBrowserContext
