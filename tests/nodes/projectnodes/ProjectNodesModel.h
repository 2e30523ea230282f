#pragma once
// The compared projects of the project-node tests, in a base, a left and a right version:
//  - "Default": the default package with "TopLevel" and class Engine;
//  - component "App" (the project's component) with configurations Debug and Release, active
//    Debug on the left and in the base, Release on the right;
//  - component "Tool" whose configuration "Only" is active on the left only;
//  - a profile "Prof", a package "NoTop" without a default composite, the predefined-types
//    package "PredefinedTypes";
//  - component "Lib": a stub on the left, loaded on the right;
//  - types: "Counter", one named differently on the right, and one known by its declaration.
// The comparison cases project_nodes_two_way and project_nodes_three_way (tests/fixtures/cases)
// hold these versions as unit files, except that their left project does not list Lib (a
// listed unit without its file stops the program): a change here does not reach them.
#include <memory>

#include "tests/support/ModelBuilder.h"

enum class ModelVersion { Base, Left, Right };

inline std::unique_ptr<IProject> buildProjectNodesModel(ModelVersion v)
{
    ModelBuilder b("Model");
    ISubsystem* def = b.defaultPackage();
    b.cls(def, "Engine");
    b.type(def, "Counter", "int");
    b.type(def, v == ModelVersion::Right ? "Amount" : "Money", "long");
    b.type(def, "", "unsigned char");

    IComponent* app = b.component("App");
    b.configuration(app, "Debug");
    b.configuration(app, "Release", v == ModelVersion::Right);

    IComponent* tool = b.component("Tool");
    b.configuration(tool, "Only");
    if (v != ModelVersion::Left) tool->setRefs("configActive", {});

    auto* profile = b.make<IProfile>(nullptr, "Prof");
    profile->setSaveUnit(true);
    b.cls(profile, "Stereo");

    ISubsystem* noTop = b.package("NoTop");
    b.cls(noTop, "Gadget");

    ISubsystem* predefined = b.package("PredefinedTypes");
    predefined->setAttr("isPredefinedTypes", "1");
    b.type(predefined, "int", "int");

    IComponent* lib = b.component("Lib");
    if (v == ModelVersion::Left) lib->setStub(true);
    else b.configuration(lib, "LibCfg");
    return b.release();
}
