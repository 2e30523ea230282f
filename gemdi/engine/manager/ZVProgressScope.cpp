/*
 * Calls one shared pair of callbacks around a scope's lifetime, skipping null ones; nested scopes
 * call them too, so callbacks must handle nesting themselves.
 */
#include "gemdi/engine/manager/ZVProgressScope.h"

namespace {
ZVProgressScope::Handlers& handlers()
{
    static ZVProgressScope::Handlers h;
    return h;
}
} // namespace

ZVProgressScope::ZVProgressScope()
{
    if (handlers().enter) handlers().enter();
}

ZVProgressScope::~ZVProgressScope()
{
    if (handlers().leave) handlers().leave();
}

void ZVProgressScope::SetHandlers(const Handlers& h) { handlers() = h; }
const ZVProgressScope::Handlers& ZVProgressScope::GetHandlers() { return handlers(); }
