/*
 * Keeps the latest constructed factory as the registered one; destroying an earlier one leaves
 * that registration alone.
 */
#include "platform/repository/IUCMProviderFactory.h"

namespace {
IUCMProviderFactory* g_factory = nullptr;
} // namespace

IUCMProviderFactory::IUCMProviderFactory() { g_factory = this; }

IUCMProviderFactory::~IUCMProviderFactory()
{
    if (g_factory == this) g_factory = nullptr;
}

IUCMProviderFactory* IUCMProviderFactory::instance() { return g_factory; }
