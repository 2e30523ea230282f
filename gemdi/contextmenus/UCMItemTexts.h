/*
 * Names the numbers under which menu texts are looked up in the string table, so that code that
 * builds menu records need not carry bare numbers. These are text ids and not command numbers. A
 * record takes both side by side, as in addItem(UCMTexts::ShowAllPorts, 5441, ...), so the two are
 * easily swapped by mistake. The constants are inline, so the header can be included in many
 * sources without clashing definitions.
 */
#pragma once
// String-table ids of the texts of the records of items, statechart diagrams and their kin.
namespace UCMItemTexts {
inline constexpr unsigned InterruptibleRegion = 1260;
inline constexpr unsigned ConvertTo = 7550;
inline constexpr unsigned CallOperation = 7551;
inline constexpr unsigned CallBehavior = 7552;
inline constexpr unsigned Action = 7553;
inline constexpr unsigned UpdateOperationFromActivityPins = 7556;
// This text and the next differ by one word, yet their ids are 7574 and 30324; neither can be
// worked out from the other.
inline constexpr unsigned OpenReferencedActivityDiagram = 7574;
inline constexpr unsigned OpenReferencedActivity = 30324;
inline constexpr unsigned CreateSubNamed = 47374;
inline constexpr unsigned OpenSubNamed = 47375;
inline constexpr unsigned MergeBackSubNamed = 47416;
inline constexpr unsigned OpenParent = 49608;
inline constexpr unsigned UpdateCreateActivityPins = 49610;
inline constexpr unsigned SetAsMainDiagram = 5518;
inline constexpr unsigned NoteStyle = 48726;
inline constexpr unsigned BoxStyle = 48727;
inline constexpr unsigned EditText = 48770;
inline constexpr unsigned NotationStyle = 48771;
inline constexpr unsigned ExposeClass = 48773;
inline constexpr unsigned GenerateEvent = 48789;
inline constexpr unsigned AddBreakpoint = 48790;
inline constexpr unsigned OpenSubStatechart = 49254;
inline constexpr unsigned MergeSubStatechart = 49255;
inline constexpr unsigned CreateSubStatechart = 49257;
inline constexpr unsigned NoteDisplayOptions = 49598;
inline constexpr unsigned ConvertToComment = 49601;
inline constexpr unsigned DiagramProperties = 49602;
// The opposite text has id 49609, not 49604, so a pair must be taken by its two names and not by
// adding one.
inline constexpr unsigned OverrideInheritance = 49603;
inline constexpr unsigned UnoverrideInheritance = 49609;
inline constexpr unsigned FlipRight = 49612;
inline constexpr unsigned FlipLeft = 49613;
inline constexpr unsigned OpenParentStatechart = 49635;
inline constexpr unsigned ViewAllSubDiagrams = 50224;
inline constexpr unsigned AllowNesting = 51301;
inline constexpr unsigned NavigateToOriginalTool = 48769;
inline constexpr unsigned ClearSuspectLink = 50134;
inline constexpr unsigned WatchLink = 50135;
// The three states run valid, suspect, invalid, as 50136, 50137 and 50138.
inline constexpr unsigned ChangeLinkToValid = 50136;
inline constexpr unsigned ChangeLinkToSuspect = 50137;
inline constexpr unsigned ChangeLinkToInvalid = 50138;
inline constexpr unsigned SelectAssociation = 48224;
inline constexpr unsigned SelectDependency = 49631;
inline constexpr unsigned SelectMessage = 48227;
inline constexpr unsigned AddExecutionOccurrences = 49619;
inline constexpr unsigned FreezeCompartmentContent = 63060;
// The overflow record of a long candidate list (a text of this program's own).
inline constexpr unsigned MoreCandidates = 9020;
} // namespace UCMItemTexts
