#pragma once
// Makes the graphic-item classes known to MetaClass (find by name, the object broker, the unit
// reader). Programs and tests that read or make diagrams call it once; further calls do nothing.
void registerGraphicsMetaclasses();
