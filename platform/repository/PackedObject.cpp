#include "platform/repository/IDObject.h"
