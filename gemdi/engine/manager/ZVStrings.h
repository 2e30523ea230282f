/*
 * Gives names, row titles, setting keys and values one spelling each, so code that writes a text
 * and code that looks it up agree. Each constant is a pointer to null-terminated text, and being
 * inline it is one object across all source files that include it. Comparing two const char* with
 * == compares addresses, so compare contents, for instance through std::string_view. An identifier
 * may differ from its text in case or wording, so the literal is what counts.
 */
#pragma once
// The engine's shared string constants.
namespace ZVStr {
// Attribute and reference names
inline constexpr const char* Children = "children";
inline constexpr const char* Component = "component";
inline constexpr const char* ConfigActive = "configActive";
inline constexpr const char* DefaultComposite = "defaultComposite";
inline constexpr const char* DefaultSubsystem = "defaultSubsystem";
inline constexpr const char* InEdges = "inEdges";
// Capitalised, unlike its neighbours; an exact comparison with "mainDiagram" fails.
inline constexpr const char* MainDiagram = "MainDiagram";
inline constexpr const char* Operation = "operation";
inline constexpr const char* OutEdges = "outEdges";
inline constexpr const char* Parent = "parent";
inline constexpr const char* Represents = "represents";
inline constexpr const char* ItsSource = "itsSource";
inline constexpr const char* SuperClass = "superClass";
inline constexpr const char* ItsTarget = "itsTarget";
inline constexpr const char* OfState = "ofState";
// Not interchangeable with ConfigActive: this text has a blank and the reverse word order.
inline constexpr const char* ActiveConfig = "active config";
inline constexpr const char* DefaultComponent = "defaultComponent";
inline constexpr const char* Description = "description";
inline constexpr const char* FileName = "fileName";
inline constexpr const char* Id = "id";
inline constexpr const char* IsReference = "isReference";
// Upper-case L, so a case-sensitive lookup of "label" does not find it.
inline constexpr const char* Label = "Label";
inline constexpr const char* Name = "name";
inline constexpr const char* PersistAs = "persistAs";
inline constexpr const char* Sequence = "Sequence";
inline constexpr const char* Type = "type";
inline constexpr const char* OwnerHandle = "_ownerHandle";

// Row and kind names
inline constexpr const char* DiagramGraphicalElement = "Diagram Graphical Element";
// The aggregate matcher keeps its own constant of this text and appends " - " and a plural to it,
// as in "Aggregate Order - Attributes". A change here does not reach that copy.
inline constexpr const char* AggregateOrder = "Aggregate Order";
// The row of what an element merged whole owns (statecharts, activity graphs).
inline constexpr const char* OwnedElements = "Owned Elements";
inline constexpr const char* GraphicalDifferences = "Graphical differences";
inline constexpr const char* Order = "Order";

// Setting keys
inline constexpr const char* DisplayExecutionOccurrences = "DisplayExecutionOccurrences";
inline constexpr const char* EnableDiagramGraphicalInfo = "EnableDiagramGraphicalInfo";
// Starts in lower case, unlike the other keys in this group.
inline constexpr const char* IgnoreOrderDuringDiff = "ignoreOrderDuringDiff";
inline constexpr const char* MenuViewComparedUnits = "MenuViewComparedUnits";
inline constexpr const char* MenuViewOutputWindow = "MenuViewOutputWindow";
inline constexpr const char* MenuViewStatusBar = "MenuViewStatusBar";
inline constexpr const char* MenuViewToolbar = "MenuViewToolbar";
inline constexpr const char* MergeLevel = "MergeLevel";
inline constexpr const char* RefreshLevel = "RefreshLevel";
inline constexpr const char* ReverseDiffOrder = "ReverseDiffOrder";
inline constexpr const char* Suppressions = "Suppressions";
inline constexpr const char* TextZeltaVine = "TextZeltaVine";
inline constexpr const char* BaseAwareAutoMergeInvocation = "BaseAwareAutoMergeInvocation";
inline constexpr const char* BaseAwareAutoMergeableAttributes = "BaseAwareAutoMergeableAttributes";
inline constexpr const char* BaseAwareTextZeltaVineEnabled = "BaseAwareTextZeltaVineEnabled";
inline constexpr const char* ElementMatchRule = "ElementMatchRule";
inline constexpr const char* ExcludeGraphTypesVLess6 = "ExcludeGraphTypesVLess6";
inline constexpr const char* Scrblxcmdline = "Scrblxcmdline";
inline constexpr const char* ScriboluxPath = "ScriboluxPath";
inline constexpr const char* ScriboluxTemplatesDir = "ScriboluxTemplatesDir";
inline constexpr const char* ResolveAutomaticallyWhenStartingMerge = "ResolveAutomaticallyWhenStartingMerge";
inline constexpr const char* ShowMetaInfoInBrowser = "ShowMetaInfoInBrowser";
inline constexpr const char* ShowStereotypeInBrowser = "ShowStereotypeInBrowser";
inline constexpr const char* DisableClassifierRoleFormalName = "DisableClassifierRoleFormalName";

// Values and separators
inline constexpr const char* Ask = "Ask";
inline constexpr const char* Default = "Default";
inline constexpr const char* ListSeparators = ",; ";
// Text, not a bool: the pointer is non-null, so a bare test of False, or passing it as a bool,
// yields true.
inline constexpr const char* False = "FALSE";
inline constexpr const char* No = "No";
inline constexpr const char* True = "TRUE";
inline constexpr const char* Yes = "Yes";
inline constexpr const char* Zero = "0";
inline constexpr const char* NameSeparator = ".:";
inline constexpr const char* Root = "ROOT";
inline constexpr const char* TempDefaultComponent = "temp_defaultComponent";
// Also the beginning of TempDefaultComponent, so a prefix test with this text matches both.
inline constexpr const char* TempDefault = "temp_default";
// Brings its own leading blank: "Foo" plus this gives "Foo (U)".
inline constexpr const char* UnresolvedSuffix = " (U)";
inline constexpr const char* Comma = ",";
inline constexpr const char* Dot = ".";
inline constexpr const char* LineEnd = "\n";
inline constexpr const char* Blank = " ";
// A valid pointer to a zero-length text, not null; writeGeneralProfileString, for one, removes the
// key only on null.
inline constexpr const char* Empty = "";

// Keys of the merge-elements name maps
inline constexpr const char* Uuid = "uuid";
// Ends in its own colon, so the id follows directly: "12ab" gives "!UUID!:12ab".
inline constexpr const char* UuidKeyPrefix = "!UUID!:";
} // namespace ZVStr
