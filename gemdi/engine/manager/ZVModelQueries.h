#pragma once
// Model facts the matching reads that the metaclass classes give as plain storage:
// one place that knows the attribute and reference names.
#include <string>
#include <vector>

#include "platform/repository/QlId.h"

class IClass;
class IDObject;
class IHandle;
class ITag;
class IMessage;
class ISubsystem;

namespace ZVModelQueries {
// Multiplicity text of a tag ("1", "*", ...); "" when unset.
std::string tagMultiplicity(const ITag& tag);
// Names of the metaclasses a stereotype applies to, in stored order.
std::vector<std::string> stereotypeMetaclasses(const IDObject& stereotype);
// The message that starts an execution occurrence (null when none or not loaded).
const IDObject* startMessage(const IDObject& occurrence);
const IDObject* sender(const IMessage& message);
const IDObject* receiver(const IMessage& message);
// A classifier role's own role name and the id of its formal classifier (null id when none).
std::string roleName(const IDObject& role);
QlId formalClassifierId(const IDObject& role);
// The element a file fragment refers to (null when none).
const IHandle* fragmentElement(const IDObject& fragment);
// Text of a statechart connector's type.
std::string connectorType(const IDObject& connector);
// A package's default composite, also while the package is placed in no project yet (its
// references then resolve nowhere): the class of the reference's id among its own.
IClass* defaultComposite(const ISubsystem& package);
} // namespace ZVModelQueries
