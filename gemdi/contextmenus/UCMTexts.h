/*
 * Names the numeric string-table ids used for menu texts, so that menu code can pass a name
 * instead of a number. The constants are unsigned, the type that UCMProviderUtil::formatted takes
 * for its string id. Each value must match the record in the string table, since a changed number
 * still compiles but selects another text.
 */
#pragma once
// String-table ids of the unified context menus' texts.
namespace UCMTexts {
// From here down to ShowRelationsBetweenElements the ids rise without duplicates, which makes a
// clash easy to spot when one is added.
inline constexpr unsigned RemoveFromFavorites = 47719;
inline constexpr unsigned AddToFavorites = 48220;
inline constexpr unsigned Features = 48698;
inline constexpr unsigned AddNew = 48699;
inline constexpr unsigned Copy = 48701;
inline constexpr unsigned DeleteFromModel = 48704;
inline constexpr unsigned ChangeTo = 48706;
inline constexpr unsigned UnitPopup = 48709;
inline constexpr unsigned ConfigurationManagement = 48710;
inline constexpr unsigned Search = 48711;
inline constexpr unsigned SearchInside = 48712;
inline constexpr unsigned LocateInBrowser = 48713;
inline constexpr unsigned LocateOnDiagram = 48714;
inline constexpr unsigned References = 48715;
inline constexpr unsigned BrowseFromHere = 48716;
inline constexpr unsigned DisplayOptions = 48723;
inline constexpr unsigned MakeRestoreDefault = 48724;
inline constexpr unsigned ExpandToFitText = 48725;
inline constexpr unsigned Printing = 48754;
inline constexpr unsigned Ports = 48786;
inline constexpr unsigned Print = 48883;
inline constexpr unsigned SelectAll = 48890;
inline constexpr unsigned PrintPreview = 48898;
inline constexpr unsigned Format = 48935;
inline constexpr unsigned ShowRelationsInNewDiagram = 48941;
inline constexpr unsigned ViewInstanceReference = 48943;
inline constexpr unsigned MoveUpInFavorites = 48946;
inline constexpr unsigned MoveDownInFavorites = 48947;
inline constexpr unsigned LocateInIde = 48949;
inline constexpr unsigned Refactor = 49088;
inline constexpr unsigned SwitchToDiagramView = 49120;
inline constexpr unsigned Zoom = 49250;
inline constexpr unsigned NavigatePopup = 49251;
inline constexpr unsigned Hyperlink = 49252;
inline constexpr unsigned AssociatedImage = 49253;
inline constexpr unsigned PairMatchingWizard = 50116;
// A separate record from LocateInBrowser (48713), so the two names cannot be swapped.
inline constexpr unsigned LocateInBrowserKey = 50128;
inline constexpr unsigned LinkToRemoteRequirement = 62296;
inline constexpr unsigned OpenMainDiagram = 64027;
// The largest id here; it still fits in 16 bits, whose limit is 65535.
inline constexpr unsigned ShowRelationsBetweenElements = 65215;
// Ours: the framework's Cut id, and ids of our choosing where none is given.
inline constexpr unsigned Cut = 57635;
// These last ids do not follow the rising order above, so compare a new id with them separately.
inline constexpr unsigned Paste = 57637;
inline constexpr unsigned RemoveFromView = 57632;
inline constexpr unsigned CopyWithModel = 37353;
} // namespace UCMTexts
