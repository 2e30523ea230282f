#pragma once
// Records statecharts and activities share: inheritance, main behaviour, simulation.
class IDObject;
class IDObjectUCMProvider;
class IStateChart;
class MenuStructure;

namespace UCMBehaviourRecords {
// "Open %s" in the restricted context, the parent's open record for a nested behaviour; true when the behaviour
// gets nothing more.
bool addOpenRecords(MenuStructure* menu, const IStateChart& behaviour, unsigned context, unsigned parentText);
// "&Unoverride Inheritance" when the class overrides its inherited behaviour, else "&Override Inheritance" when
// the behaviour inherits.
void addInheritanceItem(MenuStructure* menu, const IStateChart& behaviour);
// "&Set As Main Behavior" when the class is set and its main behaviour is another.
void addMainBehaviorItem(MenuStructure* menu, const IStateChart& behaviour, const IDObject* cls);
void addSimulateItem(MenuStructure* menu, IDObjectUCMProvider& provider, IStateChart& behaviour, unsigned context);
} // namespace UCMBehaviourRecords
