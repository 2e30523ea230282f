#pragma once
// A small project with every kind of thing the unit format stores: saved units nested in units,
// a unit without a file name, a stub, resolved and unresolved references, site properties,
// flags, and attribute values holding line ends, control bytes and bytes that are not UTF-8.
#include <memory>
#include <string>

#include "platform/repository/IProject.h"

class IDObject;

std::unique_ptr<IProject> makeSampleProject();

// Fixed ids, so that files written from the sample are the same on every run.
QlId sampleId(unsigned n);

// A canonical text of a model (elements, flags, attributes, references, unit files, stubs,
// properties) for comparing two models.
std::string dumpModel(const IDObject& root);
