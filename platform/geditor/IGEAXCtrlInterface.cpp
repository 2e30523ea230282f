/*
 * Keeps one registered host implementation: the latest constructed takes the slot, and a
 * destructor empties it only if still registered.
 */
#include "platform/geditor/IGEAXCtrlInterface.h"

namespace {
IGEAXCtrlInterface* g_registered = nullptr;
} // namespace

IGEAXCtrlInterface::IGEAXCtrlInterface() { g_registered = this; }

IGEAXCtrlInterface::~IGEAXCtrlInterface()
{
    if (g_registered == this) g_registered = nullptr;
}

IGEAXCtrlInterface* IGEAXCtrlInterface::GetInstance() { return g_registered; }
