/*
 * Keeps the address of the installed facade in one file-local pointer and routes the static calls
 * through it to the virtual do... methods. Construction sets the pointer and destruction clears
 * it. Without an instance, queries yield false or null, text and pointer outputs are emptied, and
 * actions do nothing. The pointer is plain and unlocked, so an instance must not come or go while
 * another thread is calling a forwarder.
 */
#include "gemdi/engine/manager/IZVCGIFacade.h"

namespace {
IZVCGIFacade* g_instance = nullptr;
}

IZVCGIFacade::IZVCGIFacade() { g_instance = this; }

IZVCGIFacade::~IZVCGIFacade()
{
    // A facade that a later one has replaced must not uninstall its successor. If A is built, then
    // B, destroying A leaves B in place. Destroying B leaves none, because A is not reinstated.
    if (g_instance == this) g_instance = nullptr;
}

IZVCGIFacade* IZVCGIFacade::instance() { return g_instance; }

void IZVCGIFacade::alignLifelines(IZVTreeNode* node)
{
    if (g_instance) g_instance->doAlignLifelines(node);
}

bool IZVCGIFacade::sameCompartmentName(IDObject* a, IDObject* b)
{
    return g_instance && g_instance->doSameCompartmentName(a, b);
}

void IZVCGIFacade::setModelObject(IDObject* item, IDObject* element)
{
    if (g_instance) g_instance->doSetModelObject(item, element);
}

bool IZVCGIFacade::isMergeableGraphic(IDObject* object) { return g_instance && g_instance->doIsMergeableGraphic(object); }

void IZVCGIFacade::getMessageExecutions(IDObject* message, bool wantSource, IDObject*& sourceExec,
                                        IDObject*& targetExec, bool wantTarget, IDObject*& sourceGraphic,
                                        IDObject*& targetGraphic)
{
    // Callers may read the four outputs after any call: they are null before the implementation
    // runs, which then needs to set just those it finds.
    sourceExec = targetExec = sourceGraphic = targetGraphic = nullptr;
    if (g_instance)
        g_instance->doGetMessageExecutions(message, wantSource, sourceExec, targetExec, wantTarget, sourceGraphic,
                                           targetGraphic);
}

IDObject* IZVCGIFacade::cloneGraphicIntoMergedChart(const IZVCmpObject& item)
{
    return g_instance ? g_instance->doCloneGraphicIntoMergedChart(item) : nullptr;
}

void IZVCGIFacade::deleteGraphic(IDObject* item)
{
    if (g_instance) g_instance->doDeleteGraphic(item);
}

void IZVCGIFacade::syncSequenceChartIds(IDObject* first, IDObject* second, IDObject* third)
{
    if (g_instance) g_instance->doSyncSequenceChartIds(first, second, third);
}

IDObject* IZVCGIFacade::getModelObject(IDObject* item) { return g_instance ? g_instance->doGetModelObject(item) : nullptr; }

void IZVCGIFacade::getGraphicName(std::string& out, IDObject* object)
{
    // Clearing here drops a caller's old text even when no facade is installed.
    out.clear();
    if (g_instance) g_instance->doGetGraphicName(out, object);
}

IDObject* IZVCGIFacade::findStateChartGraphic(IDObject* diagram)
{
    return g_instance ? g_instance->doFindStateChartGraphic(diagram) : nullptr;
}

void IZVCGIFacade::getGraphicDescription(std::string& out, IDObject* item)
{
    out.clear();
    if (g_instance) g_instance->doGetGraphicDescription(out, item);
}

bool IZVCGIFacade::haveSameCompareNode(IDObject* a, IDObject* b)
{
    return g_instance && g_instance->doHaveSameCompareNode(a, b);
}

// False has two readings here: the object has a model object, or no facade is installed to tell.
bool IZVCGIFacade::hasNoModelObject(IDObject* object) { return g_instance && g_instance->doHasNoModelObject(object); }
bool IZVCGIFacade::isGraphic(IDObject* object) { return g_instance && g_instance->doIsGraphic(object); }
bool IZVCGIFacade::isComparableGraphic(IDObject* object) { return g_instance && g_instance->doIsComparableGraphic(object); }
bool IZVCGIFacade::isTransitionGraphic(IDObject* object) { return g_instance && g_instance->doIsTransitionGraphic(object); }
