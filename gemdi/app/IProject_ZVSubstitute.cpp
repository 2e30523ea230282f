/*
 * Does all its set-up in the constructor: two temporary names, then the cleared unresolved mark.
 */
#include "gemdi/app/IProject_ZVSubstitute.h"

#include "platform/repository/Metaclasses.h"

IProject_ZVSubstitute::IProject_ZVSubstitute()
{
    ensureDefaultSubsystem()->setName("temp_default");
    if (IComponent* component = getComponent()) component->setName("temp_defaultComponent");
    setUR(false);
}
