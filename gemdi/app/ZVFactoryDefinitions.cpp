/*
 * Keeps the program's setting definitions in one constant table and copies them into the
 * repository's factory properties. install and uninstall walk the same rows under the same
 * subject, so a row added to the table is both registered and removed without further changes. The
 * report and merge log texts come from the ZV_SETTINGS lists, expanded through two local macros
 * that turn each name into a String row with an empty default; a name added to one of those lists
 * therefore becomes a definition by itself.
 */
#include "gemdi/app/ZVFactoryDefinitions.h"

#include <memory>

#include "gemdi/app/ZVSettings.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"

namespace {

using T = IProperty::Type;

// Colours are "r,g,b". Every setting the program reads through the profile is defined here, so
// that Preferences shows it; texts without a default of their own are empty.
constexpr SZVFactoryDefinition kDefinitions[] = {
    {"Colors", "UseDefault", T::Bool, "False", ""},
    {"Colors", "ReportHeaderColor", T::Color, "0,0,0", ""},
    {"Colors", "ReportFooterColor", T::Color, "0,0,0", ""},
    {"Colors", "NestedDiffColor", T::Color, "153,153,153", ""},
    {"Colors", "GraphicNestedStateDiffColor", T::Color, "232,0,232", ""},
    {"Colors", "NoDiffColor", T::Color, "0,0,0", ""},
    {"Colors", "RightOnlyColor", T::Color, "0,128,64", ""},
    {"Colors", "LeftOnlyColor", T::Color, "0,0,255", ""},
    {"Colors", "DiffColor", T::Color, "255,0,0", ""},
    {"DiffReport", "PrintLineNumbers", T::Bool, "False", ""},
    {"DiffReport", "PrintNoDiffLines", T::Bool, "False", ""},
    {"DiffReport", "PrintSubDiffs", T::Bool, "False", ""},
    {"DiagramViews", "BlinkWalkingThroughDiffs", T::Bool, "True", ""},
    {"DiagramViews", "SynchronizedScrolling", T::Bool, "False", ""},
    {"DiagramViews", "InheritedLineStyle", T::Enum, "Solid", "Solid,Dashed,Dotted,Dash_Dot,Dash_Dot_Dot"},
    {"Suppressions", "IgnoreGraphDiffs", T::Bool, "True", ""},
    {"Suppressions", "SuppressRenamePropagatedDiffs", T::Bool, "False", ""},
    {"General", "ShowZVMarksInBaseAwareMode", T::Bool, "False", ""},
    {"General", "ElementMatchRule", T::String, "", ""},
    {"General", "ScriboluxPath", T::File, "", ""},
    {"General", "ScriboluxTemplatesDir", T::File, "", ""},
    {"General", "Scrblxcmdline", T::String, "", ""},
    {"TextZeltaVine", "BaseAwareAutoMergeableAttributes", T::String, "", ""},
    // The external text tools: $source1, $source2, $sourceBase, $output, $temp and $QLROOT are
    // filled in; a merge command names the diff command as $DiffInvocation.
    {"TextZeltaVine", "DiffInvocation", T::String, "", ""},
    {"TextZeltaVine", "ZeltaVineInvocation", T::String, "", ""},
    {"TextZeltaVine", "BaseAwareDiffInvocation", T::String, "", ""},
    {"TextZeltaVine", "BaseAwareZeltaVineInvocation", T::String, "", ""},
    {"TextZeltaVine", "BaseAwareAutoMergeInvocation", T::String, "", ""},
    {"TextZeltaVine", "MergeOutput", T::String, "", ""},
    {"TextZeltaVine", "BaseAwareTextZeltaVineEnabled", T::Bool, "False", ""},
    {"General", "TextMergeToolTimeout", T::Int, "300", ""},
    // The browser's display switches and the suppressions read through the profile.
    {"Suppressions", "ShowMetaInfoInBrowser", T::Bool, "False", ""},
    {"Suppressions", "ShowStereotypeInBrowser", T::Bool, "False", ""},
    {"Suppressions", "AttributesFilter", T::String, "", ""},
    {"Suppressions", "ExcludeGraphTypesVLess6", T::String, "", ""},
    // The window's bars.
    // Read as the word "TRUE" (any case), so offered as that word rather than a check box's 1.
    {"General", "IgnoreBrowserViewSettings", T::Enum, "FALSE", "TRUE,FALSE"},
    {"General", "MenuViewOutputWindow", T::Bool, "False", ""},
    {"General", "MenuViewComparedUnits", T::Bool, "False", ""},
    {"General", "MenuViewStatusBar", T::Bool, "True", ""},
    {"General", "MenuViewToolbar", T::Bool, "True", ""},
    {"General", "MenuShowCliOptionsHelp", T::Bool, "False", ""},
    {"General", "BrowserView", T::String, "", ""},
    // Comparing, merging and saving.
    {"General", "EnableDiagramGraphicalInfo", T::Bool, "False", ""},
    {"General", "ignoreOrderDuringDiff", T::Bool, "False", ""},
    {"General", "DoBaseAwareWhenEmptyBase", T::Bool, "False", ""},
    {"General", "CompareDialogSuppressRenameDiffsCheck", T::Bool, "False", ""},
    {"General", "OverrideSuppressRenamePropagatedDiffs", T::Bool, "False", ""},
    {"General", "EnableMergeForSuppressRenameDiffs", T::Bool, "False", ""},
    {"General", "ResolveAutomaticallyWhenStartingMerge", T::String, "", ""},
    {"General", "DisableDefaultPackageNameReset", T::Bool, "False", ""},
    {"General", "DisableAsIsMergeSave", T::Bool, "False", ""},
    {"General", "DisableNonExistingURMerge", T::Bool, "False", ""},
    {"General", "SetMergeModified", T::Bool, "False", ""},
    {"General", "Disable7614AggregatesOrder", T::Bool, "False", ""},
    {"General", "DisableAggregatesOrder", T::Bool, "False", ""},
    {"General", "DisableAggregatesOrderMerge", T::Bool, "False", ""},
    {"General", "DisableMergingLinkByHandle", T::Bool, "False", ""},
    {"General", "DisableSafeLinkCloning", T::Bool, "False", ""},
    {"General", "EnableURLinkCreation", T::Bool, "False", ""},
    {"General", "DisableAssocInclusionFeature", T::Bool, "False", ""},
    {"General", "DisableStateChartGraphicMergeEnhancement", T::Bool, "False", ""},
    {"General", "ReverseDiffOrder", T::Bool, "False", ""},
    {"General", "DisableClassifierRoleFormalName", T::Bool, "False", ""},
    {"General", "DisplayExecutionOccurrences", T::Bool, "False", ""},
    {"General", "RefreshLevel", T::String, "", ""},
    {"General", "DefaultLanguage", T::String, "", ""},
    // The answers kept by "Don't ask me again" and "Don't display this message anymore" (empty: ask).
    {"General", "StartMergeMessage", T::String, "", ""},
    {"General", "FinishMergeMessage", T::String, "", ""},
    {"General", "NonStandardExtensionWarning", T::String, "", ""},
    {"General", "DontWarnNestedMergeDecisions", T::String, "", ""},
    // The program's log, help, reports and the modelling tool's server.
    {"General", "ZeltaVineLogFile", T::File, "", ""},
    {"General", "ShowActiveWindowHelpID", T::Enum, "FALSE", "TRUE,FALSE"},
    {"General", "ShowErrorOnCOMDeregistrationFailure", T::Bool, "False", ""},
    {"General", "ProductLocale", T::String, "", ""},
    {"General", "ModelServerAddress", T::String, "", ""},
    // The texts of the difference report, the merge activity log and the merge report.
#define ZV_DIFFREPORT_TEXT(name) {"DiffReport", #name, T::String, "", ""},
#define ZV_MERGELOG_TEXT(name) {"MergeLog", #name, T::String, "", ""},
    ZV_SETTINGS_DIFFREPORT_TEXTS(ZV_DIFFREPORT_TEXT)
    ZV_SETTINGS_BASEAWARE_TEXTS(ZV_DIFFREPORT_TEXT)
    ZV_SETTINGS_MERGELOG_TEXTS(ZV_MERGELOG_TEXT)
    ZV_SETTINGS_MERGEREPORT_TEXTS(ZV_MERGELOG_TEXT)
#undef ZV_DIFFREPORT_TEXT
#undef ZV_MERGELOG_TEXT
    {"MergeLog", "StartMerge", T::String, "", ""},
    {"MergeLog", "SaveMerge", T::String, "", ""},
    {"MergeLog", "GraphicalMerge", T::String, "", ""},
    {"MergeLog", "MergeToQuillane", T::String, "", ""},
};

} // namespace

// The span refers to the static array and copies nothing, so it stays valid for the whole run.
// Rows come in table order, which does not group the sections: General rows stand both before and
// after the TextZeltaVine ones, so a caller that wants one section has to go through the whole
// table instead of stopping at the first change of section.
std::span<const SZVFactoryDefinition> ZVFactoryDefinitions::table() { return kDefinitions; }

// Readers that fall back on the factory step find these defaults only after this has run, so it
// belongs ahead of the first settings read that depends on them. It keeps no flag of having run; a
// repeated call simply goes through the table again.
void ZVFactoryDefinitions::install()
{
    // Each row gets a new property, handed over through a unique_ptr. The InheritedLineStyle row,
    // for example, becomes an Enum with the default "Solid" and five values, while a Bool row
    // passes an empty value list. The default of an Enum row must be spelled exactly as one of its
    // values, as "FALSE" is in "TRUE,FALSE". Section and key together identify a definition, so of
    // two rows with the same pair the later one would replace the earlier.
    for (const SZVFactoryDefinition& d : kDefinitions)
        IProject::setFactoryProperty(IPN::ZeltaVine, d.section, d.key,
                                     std::make_unique<IProperty>(IProperty::definition(d.type, d.defaultValue,
                                                                                       d.enumValues)));
}

// Works from the table, not from a record of what install registered, so it can be called without
// a preceding install. Factory properties under other subjects, or under keys the table does not
// list, are left alone.
void ZVFactoryDefinitions::uninstall()
{
    // A null property stands for removal here. The subject, section and key must match those used
    // in install, or the definition would stay behind for whatever runs next in the process.
    for (const SZVFactoryDefinition& d : kDefinitions)
        IProject::setFactoryProperty(IPN::ZeltaVine, d.section, d.key, nullptr);
}
