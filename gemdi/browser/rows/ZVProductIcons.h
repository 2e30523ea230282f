#pragma once
// The product icon list as numbers: the icon of each element by its metaclass, and the overlay marks
// drawn over it. The pictures are made by GetQuillaneIconsList (gemdi/res).
class IDObject;

namespace ZVProductIcon {
enum : int {
    Element = 0, Project = 1, Package = 2, Class = 3, Attribute = 4, Operation = 5, Argument = 6, Type = 7,
    Association = 8, Dependency = 9, Statechart = 10, State = 11, Transition = 12, Diagram = 13, Component = 14,
    Generalization = 15, Configuration = 16, Comment = 17, Event = 18, Actor = 19, UseCase = 20, Tag = 21,
    Stereotype = 22, Profile = 23, File = 24, Requirement = 25, Sequence = 26, Part = 27, Port = 28,
    Count = 29,
    GraphicItem = 198
};
// Overlay marks: only on the left, only on the right, on both sides; the same once resolved.
enum : unsigned { LeftOnly = 4, RightOnly = 5, BothSides = 6, LeftOnlyResolved = 9, RightOnlyResolved = 10,
                  BothSidesResolved = 11 };
} // namespace ZVProductIcon

// The element's icon index; Element for none.
int riGetObjectIcon(const IDObject* element);
