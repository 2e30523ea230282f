/*
 * Defines the tool mode's shared switches, starting at zero or false.
 */
#include "platform/util/IToolMode.h"

int IToolMode::m_Lang = 0;
int IToolMode::initialized = 0;
int IToolMode::s_toolSet = 0;
bool IToolMode::s_multiLanguage = false;
bool IToolMode::s_readerMode = false;

bool thisApplicationIsZeltaVine = false;
