/*
 * Keeps the registered implementation: the one constructed last replaces any earlier one, and
 * destroying an earlier one then leaves it registered.
 */
#include "platform/repository/ComAPIServicesFacade.h"

bool bShouldRestrictNewTermsOwnership = true;

namespace {
ComAPIServicesFacade* g_facade = nullptr;
} // namespace

ComAPIServicesFacade::ComAPIServicesFacade() { g_facade = this; }

ComAPIServicesFacade::~ComAPIServicesFacade()
{
    if (g_facade == this) g_facade = nullptr;
}

ComAPIServicesFacade* ComAPIServicesFacade::instance() { return g_facade; }
