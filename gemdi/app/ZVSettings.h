#pragma once
// Cache of the report, merge-log, colour and diagram-view settings (subject ZeltaVine), kept per
// comparison in its manager (the current one's; one process-wide cache while there is none): the
// values may come from the compared projects. Load fills it through the setting readers; the getters
// answer the cached values.
#include <cstdint>
#include <string>
#include <string_view>

class IProject;

// Cached texts by section, in load order.
#define ZV_SETTINGS_DIFFREPORT_TEXTS(X)                                                                       \
    X(NestedElementPrefix) X(ReportHeader) X(ReportFooter) X(NestedDiffPrefix) X(NoDiffPrefix)                \
    X(RightOnlyPrefix) X(LeftOnlyPrefix) X(DiffPrefix)
#define ZV_SETTINGS_MERGELOG_TEXTS(X)                                                                         \
    X(LeftMerge) X(RightMerge) X(ExcludeFromMerge) X(IncludeInMerge) X(LeftItemMerge) X(RightItemMerge)       \
    X(AllLeftItemMerge) X(AllRightItemMerge) X(ItemMerge)
#define ZV_SETTINGS_BASEAWARE_TEXTS(X)                                                                        \
    X(BaseAwareDiffElemAdded) X(BaseAwareDiffElemDeleted) X(BaseAwareDiffElemChanged)                         \
    X(BaseAwareDiffElemDelAndChng) X(BaseAwareDiffElemChngBoth) X(BaseAwareDiffAttrChanged)                   \
    X(BaseAwareDiffAttrDelAndChng) X(BaseAwareDiffAttrChngBoth) X(BaseAwareZeltaVineAutoYes)                  \
    X(BaseAwareZeltaVineAutoNo) X(BaseAwareDiffReportHeader) X(BaseAwareDiffReportFooter)                     \
    X(BaseAwareDiffSideLeft) X(BaseAwareDiffSideRight) X(BaseAwareDiffTrivialYes) X(BaseAwareDiffTrivialNo)
#define ZV_SETTINGS_MERGEREPORT_TEXTS(X)                                                                      \
    X(RepElemIncluded) X(RepElemExcluded) X(RepElemTakenFrom) X(RepElemMerged) X(RepElemUndecided)            \
    X(RepItemDecided) X(RepItemMerged) X(RepSideLeft) X(RepSideRight) X(RepHeader) X(RepFooter)               \
    X(RepDecidedAuto) X(RepDecidedMan)
// Colours (0x00bbggrr) with their values before the first load.
#define ZV_SETTINGS_COLORS(X)                                                                                 \
    X(ReportHeaderColor, 0x000000) X(ReportFooterColor, 0x000000) X(NestedDiffColor, 0x999999)                \
    X(GraphicNestedStateDiffColor, 0xE800E8) X(NoDiffColor, 0x000000) X(RightOnlyColor, 0x408000)             \
    X(LeftOnlyColor, 0xFF0000) X(DiffColor, 0x0000FF)

class ZVSettings {
public:
    ZVSettings() = delete;

    // Reloads every cached value; leftProject (may be null) gives the project properties.
    static void Load(const IProject* leftProject);

#define ZV_SETTINGS_TEXT_GETTER(name) static const std::string& Get##name();
    ZV_SETTINGS_DIFFREPORT_TEXTS(ZV_SETTINGS_TEXT_GETTER)
    ZV_SETTINGS_MERGELOG_TEXTS(ZV_SETTINGS_TEXT_GETTER)
    ZV_SETTINGS_BASEAWARE_TEXTS(ZV_SETTINGS_TEXT_GETTER)
    ZV_SETTINGS_MERGEREPORT_TEXTS(ZV_SETTINGS_TEXT_GETTER)
#undef ZV_SETTINGS_TEXT_GETTER
#define ZV_SETTINGS_COLOR_GETTER(name, initial) static std::uint32_t Get##name();
    ZV_SETTINGS_COLORS(ZV_SETTINGS_COLOR_GETTER)
#undef ZV_SETTINGS_COLOR_GETTER

    static bool GetPrintLineNumbers();
    static bool GetPrintNoDiffLines();
    static bool GetPrintSubDiffs();
    static bool GetBlinkWalkingThroughDiffs();
    static bool GetSynchronizedScrolling();
    // 0 solid, 1 "Dashed", 2 "Dotted", 3 "Dash_Dot", 4 "Dash_Dot_Dot".
    static int GetInheritedLineStyle();
    static bool GetIgnoreGraphDiffs();
    static bool GetShowZVMarksInBaseAwareMode();

    // Merge-log texts read at each call.
    static std::string GetStartMerge(const IProject* leftProject);
    static std::string GetSaveMerge(const IProject* leftProject);
    static std::string GetGraphicalMerge(const IProject* leftProject);
    static std::string GetMergeToQuillane(const IProject* leftProject);

    // Removes the profile's value of key (when it has a non-empty one), so the property default applies;
    // false when the profile could not be written.
    static bool ResetProfileValue(std::string_view section, std::string_view key);

    // Tests: the values before the first load.
    static void ResetForTests();
};
