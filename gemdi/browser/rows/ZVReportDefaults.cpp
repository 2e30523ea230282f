/*
 * Holds the built-in wording of the difference reports, the merge log and the merge-decision
 * report in one constant table, and offers it in two ways. install() registers the entries as
 * factory properties of IProject, while text() looks a single entry up directly and works whether
 * or not install() has run. The $ placeholders are passed on as they stand; nothing here replaces
 * them. The two-way and base-aware reports share the section "DiffReport", and the log shares
 * "MergeLog" with the decision report, so keys must differ within a section.
 */
#include "gemdi/browser/rows/ZVReportDefaults.h"

#include <memory>
#include <string>

#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"

namespace {

// One built-in text with the place it is registered under. The views point at string literals,
// which live as long as the program, so a copy of an entry stays valid.
struct Default {
    // Together with key it identifies the entry; "DiffReport" and "MergeLog" are the two values in
    // use.
    std::string_view section;
    // Compared exactly, so a change of spelling or case here must be made in callers of text() as
    // well.
    std::string_view key;
    // May hold placeholders such as $elemtype. No entry is empty, which lets an empty result from
    // text() mean that there is no such entry.
    std::string_view text;
};

// Lines are indented by NestedElementPrefix per level; the prefixes name what the line is about.
constexpr Default kDefaults[] = {
    // The two-way difference report.
    {"DiffReport", "ReportHeader", "Difference report of $elemtype $elemname"},
    {"DiffReport", "ReportFooter", "Differences: $diffs, left only: $leftonly, right only: $rightonly"},
    {"DiffReport", "NestedElementPrefix", "  "},
    {"DiffReport", "NoDiffPrefix", "Equal: $elemtype $elemname"},
    {"DiffReport", "DiffPrefix", "Different: $elemtype $elemname"},
    {"DiffReport", "NestedDiffPrefix", "Differences inside: $elemtype $elemname"},
    {"DiffReport", "LeftOnlyPrefix", "Left only: $elemtype $elemname"},
    {"DiffReport", "RightOnlyPrefix", "Right only: $elemtype $elemname"},
    // The base-aware difference report.
    {"DiffReport", "BaseAwareDiffReportHeader", "Base-aware difference report of $elemtype $elemname"},
    {"DiffReport", "BaseAwareDiffReportFooter", "Differences: $diffs, left only: $leftonly, right only: $rightonly"},
    {"DiffReport", "BaseAwareDiffElemAdded", "Added on the $side: $elemtype $elemname"},
    {"DiffReport", "BaseAwareDiffElemDeleted", "Deleted on the $side: $elemtype $elemname"},
    {"DiffReport", "BaseAwareDiffElemChanged", "Changed on the $side: $elemtype $elemname"},
    {"DiffReport", "BaseAwareDiffElemDelAndChng",
     "Deleted on the $side, changed on the other side: $elemtype $elemname (conflict)"},
    {"DiffReport", "BaseAwareDiffElemChngBoth",
     "Changed on both sides: $elemtype $elemname (trivial: $triviality, automatic merge: $mergeauto)"},
    {"DiffReport", "BaseAwareDiffAttrChanged", "$itemname changed on the $side"},
    {"DiffReport", "BaseAwareDiffAttrDelAndChng", "$itemname deleted on the $side, changed on the other side"},
    {"DiffReport", "BaseAwareDiffAttrChngBoth", "$itemname changed on both sides (trivial: $triviality)"},
    {"DiffReport", "BaseAwareZeltaVineAutoYes", "yes"},
    {"DiffReport", "BaseAwareZeltaVineAutoNo", "no"},
    {"DiffReport", "BaseAwareDiffSideLeft", "left"},
    {"DiffReport", "BaseAwareDiffSideRight", "right"},
    {"DiffReport", "BaseAwareDiffTrivialYes", "yes"},
    {"DiffReport", "BaseAwareDiffTrivialNo", "no"},
    // The merge activity log.
    {"MergeLog", "StartMerge", "Merge started: $elemtype $elemname"},
    {"MergeLog", "SaveMerge", "Merge saved to $filename"},
    {"MergeLog", "GraphicalMerge", "Merged graphically: $elemtype $elemname from $filename"},
    {"MergeLog", "MergeToQuillane", "Merge handed back to the modeller: $elemtype $elemname"},
    {"MergeLog", "LeftMerge", "Taken from the left: $elemtype $elemname ($filename)"},
    {"MergeLog", "RightMerge", "Taken from the right: $elemtype $elemname ($filename)"},
    {"MergeLog", "IncludeInMerge", "Included: $elemtype $elemname ($filename)"},
    {"MergeLog", "ExcludeFromMerge", "Excluded: $elemtype $elemname ($filename)"},
    {"MergeLog", "ItemMerge", "Merged the text of $itemname of $elemtype $elemname"},
    {"MergeLog", "LeftItemMerge", "$itemname of $elemtype $elemname taken from the left ($filename)"},
    {"MergeLog", "RightItemMerge", "$itemname of $elemtype $elemname taken from the right ($filename)"},
    {"MergeLog", "AllLeftItemMerge", "All attributes of $elemtype $elemname taken from the left ($filename)"},
    {"MergeLog", "AllRightItemMerge", "All attributes of $elemtype $elemname taken from the right ($filename)"},
    // The merge-decision report.
    {"MergeLog", "RepHeader", "Merge decisions of $elemtype $elemname"},
    {"MergeLog", "RepFooter", "End of the merge decisions"},
    {"MergeLog", "RepElemIncluded", "Included: $elemtype $elemname"},
    {"MergeLog", "RepElemExcluded", "Excluded: $elemtype $elemname"},
    {"MergeLog", "RepElemTakenFrom", "Taken from the $side: $elemtype $elemname ($decided)"},
    {"MergeLog", "RepElemMerged", "Merged: $elemtype $elemname ($decided)"},
    {"MergeLog", "RepElemUndecided", "Undecided: $elemtype $elemname"},
    {"MergeLog", "RepItemDecided", "$itemname taken from the $side ($decided)"},
    {"MergeLog", "RepItemMerged", "$itemname merged ($decided)"},
    {"MergeLog", "RepSideLeft", "left"},
    {"MergeLog", "RepSideRight", "right"},
    {"MergeLog", "RepDecidedAuto", "automatically"},
    {"MergeLog", "RepDecidedMan", "by hand"},
};

} // namespace

// Can be called from several places, since the work is done once per process and later calls
// return at once.
void ZVReportDefaults::install()
{
    // The lambda runs as the initialiser of a local static, so threads arriving together wait for
    // one run instead of registering twice. If it throws, the next call tries again.
    static const bool installed = [] {
        // Each entry gets a new property with its own copy of the text, and the unique_ptr passes
        // ownership to the project class.
        for (const Default& d : kDefaults)
            IProject::setFactoryProperty(IPN::ZeltaVine, d.section, d.key,
                                         std::make_unique<IProperty>(IProperty::String, std::string(d.text)));
        // The value carries no meaning; the static just needs something to be initialised with.
        return true;
    }();
    (void)installed;
}

// Returns the built-in wording even if a property of the same name has been changed elsewhere,
// because only the table is read. The view needs no copy, as it points at a literal.
std::string_view ZVReportDefaults::text(std::string_view section, std::string_view key)
{
    // Both parts must match: "MergeLog" with "RepSideLeft" gives "left", but "DiffReport" with
    // "RepSideLeft" finds nothing. With a repeated pair the first entry would win here, whereas
    // install() would register both in turn.
    for (const Default& d : kDefaults)
        if (d.section == section && d.key == key) return d.text;
    // An unknown pair is not an error; the caller gets an empty view and can test it with empty().
    return {};
}
