#include "gemdi/contextmenus/UCMOrganizer.h"

namespace {
UCMOrganizer* g_instance = nullptr;
} // namespace

UCMOrganizer::UCMOrganizer() { g_instance = this; }

UCMOrganizer* UCMOrganizer::Instance() { return g_instance; }
