#pragma once
// What a synthetic model looks like: its size, shape and how the two edited versions differ from the base.
#include <cstddef>
#include <cstdint>
#include <string>

enum class ModelSide { Base, Left, Right };

struct ModelGenOptions {
    std::size_t elements = 10000;   // elements of the base model, project included
    std::uint64_t seed = 1;

    // Packages nest between these depths (a top-level package has depth 1).
    int minDepth = 3;
    int maxDepth = 5;

    // Share of the base's elements that each edited side changes (an attribute value), adds,
    // deletes (a deleted class takes its members along), renames (id kept) and moves to another owner.
    double changed = 0.02;
    double added = 0.01;
    double deleted = 0.01;
    double renamed = 0.01;
    double moved = 0.005;

    // Shape of a class (averages).
    int attributesPerClass = 8;
    int operationsPerClass = 8;
    double statechartShare = 0.125;   // classes with a statechart and its diagram
    double diagramShare = 0.1;        // classes with a structure diagram
    bool graphicItems = true;         // fill diagrams when the graphic-item classes are registered
    // Sequence diagrams (SequenceDiagramGen.h): how many, their messages, the share each side moves.
    std::size_t sequenceDiagrams = 0;
    int messagesPerDiagram = 40;
    double sequenceMoved = 0.1;

    // One line naming every choice: two option sets give equal texts exactly when they generate the same models.
    std::string describe() const;
    // Empty when the options are usable, else what is wrong.
    std::string validate() const;
};

const char* modelSideName(ModelSide side);   // "base", "left", "right"
