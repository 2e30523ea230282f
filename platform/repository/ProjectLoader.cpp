#include "platform/repository/IProject.h"

// Stub loading lives with the unit reader.
bool IProject::loadStub(IUnit& /*stub*/, std::string* error)
{
    if (error) *error = "unit loading is not available";
    return false;
}
