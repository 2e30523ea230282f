/*
 * Defines the shared flag, true until a page objects.
 */
#include "platform/gui/PropertyPageFlag.h"

bool bIsPropertyPageOK = true;
