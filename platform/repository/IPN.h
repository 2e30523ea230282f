#pragma once
// Names the repository gives to property subjects, metaclasses, keys and a few well-known values.
// A property is addressed as subject::metaclass::key (for example ZeltaVine::General::ElementMatchRule).
namespace IPN {
// Subjects
inline constexpr const char* ZeltaVine = "ZeltaVine";
inline constexpr const char* CM = "CM";
inline constexpr const char* Model = "Model";
inline constexpr const char* SequenceDiagram = "SequenceDiagram";

// Property metaclasses (sections)
inline constexpr const char* General = "General";
inline constexpr const char* CMGeneral = "CMGeneral";
inline constexpr const char* Stereotype = "Stereotype";
inline constexpr const char* Transition = "Transition";
inline constexpr const char* Note = "Note";
inline constexpr const char* TerminationConnector = "TerminationConnector";
inline constexpr const char* JunctionConnector = "JunctionConnector";

// Keys
inline constexpr const char* CMTool = "CMTool";
inline constexpr const char* MergeOutput = "MergeOutput";
inline constexpr const char* DiffInvocation = "DiffInvocation";
inline constexpr const char* ZeltaVineInvocation = "ZeltaVineInvocation";
inline constexpr const char* AttributesFilter = "AttributesFilter";
inline constexpr const char* RealizeMessages = "RealizeMessages";

// Reference names
inline constexpr const char* StereotypeReference = "stereotypes";
inline constexpr const char* Realization = "realization";

// Values
inline constexpr const char* All = "All";
inline constexpr const char* None = "None";
inline constexpr const char* No = "No";
// Name of a package's top-level class.
inline constexpr const char* TopLevelClass = "TopLevel";
} // namespace IPN
