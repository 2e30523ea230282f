/*
 * Reads the ZeltaVine report, merge-log, colour and diagram-view properties into a Cache and
 * answers the getters from it. Load and the getters both reach the values through cache(), so what
 * they touch depends on which manager is current at the call. The header's X-macro lists generate
 * each listed text and colour as field, load step and getter; the flags and the line style are
 * written out by hand in all three places. The StartMerge group goes through readNow instead and
 * leaves the Cache alone.
 */
#include "gemdi/app/ZVSettings.h"

#include <memory>

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/IZVComparisonCache.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "platform/repository/IPN.h"
#include "platform/util/IAppProfileInterface.h"
#include "platform/util/QlEnvVar.h"

namespace {

constexpr const char* kDiffReport = "DiffReport";
constexpr const char* kColors = "Colors";
constexpr const char* kMergeLog = "MergeLog";
constexpr const char* kDiagramViews = "DiagramViews";
constexpr const char* kSuppressions = "Suppressions";

// The initialisers are the values before the first load. Load also hands most of them to the
// property readers as fallbacks, so changing one here can change what a loaded setting ends up as.
struct Cache : IZVComparisonCache {
// Turns each listed name into a field: X(ReportHeader) gives std::string ReportHeader.
#define ZV_TEXT_FIELD(name) std::string name;
    ZV_SETTINGS_DIFFREPORT_TEXTS(ZV_TEXT_FIELD)
    ZV_SETTINGS_MERGELOG_TEXTS(ZV_TEXT_FIELD)
    ZV_SETTINGS_BASEAWARE_TEXTS(ZV_TEXT_FIELD)
    ZV_SETTINGS_MERGEREPORT_TEXTS(ZV_TEXT_FIELD)
#undef ZV_TEXT_FIELD
#define ZV_COLOR_FIELD(name, initial) std::uint32_t name = initial;
    ZV_SETTINGS_COLORS(ZV_COLOR_FIELD)
#undef ZV_COLOR_FIELD
    bool PrintLineNumbers = false;
    bool PrintNoDiffLines = false;
    bool PrintSubDiffs = false;
    bool BlinkWalkingThroughDiffs = true;
    bool SynchronizedScrolling = true;
    int InheritedLineStyle = 0;
    bool IgnoreGraphDiffs = true;
    bool ShowZVMarksInBaseAwareMode = false;
};

// Without a current comparison (tests, start-up): one process-wide cache.
Cache& processCache()
{
    // Built on the first call and kept until the process ends, so references to its texts outlive
    // any comparison.
    static Cache c;
    return c;
}

// The values of the current comparison, cached in its manager.
Cache& cache()
{
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) {
        // The manager's slot is typed by the interface only. The cast gives null for an empty slot
        // as well as for an object of another type, and both lead to a new Cache with initial
        // values.
        if (auto* c = dynamic_cast<Cache*>(manager->getSettingsCache())) return *c;
        manager->setSettingsCache(std::make_unique<Cache>());
        return static_cast<Cache&>(*manager->getSettingsCache());
    }
    return processCache();
}

// The match is exact and case-sensitive: "Dash_Dot" gives 3, while "dash_dot", an empty text or an
// unknown word gives 0.
int lineStyleCode(const std::string& text)
{
    if (text == "Dashed") return 1;
    if (text == "Dotted") return 2;
    if (text == "Dash_Dot") return 3;
    if (text == "Dash_Dot_Dot") return 4;
    return 0;
}

class Loader {
public:
    explicit Loader(const IProject* project) : m_project(project) {}

    void text(const char* section, const char* key, std::string& into) const
    {
        ZVSettingsAccess::getStringProperty(m_project, into, IPN::ZeltaVine, section, key);
    }
    void flag(const char* section, const char* key, bool& into, bool fallback) const
    {
        into = ZVSettingsAccess::getBoolProperty(m_project, IPN::ZeltaVine, section, key, fallback);
    }
    void color(const char* key, std::uint32_t& into) const
    {
        // The present value goes in as the fallback. DiffColor, for example, enters its first load
        // with 0x0000FF, red in the 0x00bbggrr order.
        into = ZVSettingsAccess::getColorProperty(m_project, IPN::ZeltaVine, kColors, key, into);
    }

private:
    // Borrowed for the length of one load and passed on to the readers even when null.
    const IProject* m_project;
};

std::string readNow(const IProject* project, const char* key)
{
    std::string out;
    return ZVSettingsAccess::getStringProperty(project, out, IPN::ZeltaVine, kMergeLog, key);
}

} // namespace

void ZVSettings::Load(const IProject* leftProject)
{
    // Resolved once, so that one load fills one Cache.
    Cache& c = cache();
    Loader load(leftProject);
// The stringized name is the property key, so renaming a listed text also changes which property
// is read.
#define ZV_LOAD_DIFFREPORT(name) load.text(kDiffReport, #name, c.name);
#define ZV_LOAD_MERGELOG(name) load.text(kMergeLog, #name, c.name);
    ZV_SETTINGS_DIFFREPORT_TEXTS(ZV_LOAD_DIFFREPORT)

    bool useDefaultColors = false;
    load.flag(kColors, "UseDefault", useDefaultColors, false);
    if (!useDefaultColors) {
#define ZV_LOAD_COLOR(name, initial) load.color(#name, c.name);
        ZV_SETTINGS_COLORS(ZV_LOAD_COLOR)
#undef ZV_LOAD_COLOR
    }

    load.flag(kDiffReport, "PrintLineNumbers", c.PrintLineNumbers, c.PrintLineNumbers);
    load.flag(kDiffReport, "PrintNoDiffLines", c.PrintNoDiffLines, c.PrintNoDiffLines);
    load.flag(kDiffReport, "PrintSubDiffs", c.PrintSubDiffs, c.PrintSubDiffs);

    ZV_SETTINGS_MERGELOG_TEXTS(ZV_LOAD_MERGELOG)

    load.flag(kDiagramViews, "BlinkWalkingThroughDiffs", c.BlinkWalkingThroughDiffs, c.BlinkWalkingThroughDiffs);
    // Read into a local because the Cache keeps only the code, not the word.
    std::string lineStyle;
    load.text(kDiagramViews, "InheritedLineStyle", lineStyle);
    c.InheritedLineStyle = lineStyleCode(lineStyle);
    load.flag(kDiagramViews, "SynchronizedScrolling", c.SynchronizedScrolling, false);

    // These two lists have no section of their own: the base-aware texts are read from DiffReport
    // and the merge-report texts from MergeLog.
    ZV_SETTINGS_BASEAWARE_TEXTS(ZV_LOAD_DIFFREPORT)
    ZV_SETTINGS_MERGEREPORT_TEXTS(ZV_LOAD_MERGELOG)
#undef ZV_LOAD_MERGELOG
#undef ZV_LOAD_DIFFREPORT

    load.flag(kSuppressions, "IgnoreGraphDiffs", c.IgnoreGraphDiffs, c.IgnoreGraphDiffs);
    load.flag(IPN::General, "ShowZVMarksInBaseAwareMode", c.ShowZVMarksInBaseAwareMode, c.ShowZVMarksInBaseAwareMode);
}

// Returns a reference into the Cache, not a copy. A later Load can change the text behind it, and
// replacing the manager's Cache ends its life, so copy it to keep it longer.
#define ZV_DEFINE_TEXT_GETTER(name) \
    const std::string& ZVSettings::Get##name() { return cache().name; }
ZV_SETTINGS_DIFFREPORT_TEXTS(ZV_DEFINE_TEXT_GETTER)
ZV_SETTINGS_MERGELOG_TEXTS(ZV_DEFINE_TEXT_GETTER)
ZV_SETTINGS_BASEAWARE_TEXTS(ZV_DEFINE_TEXT_GETTER)
ZV_SETTINGS_MERGEREPORT_TEXTS(ZV_DEFINE_TEXT_GETTER)
#undef ZV_DEFINE_TEXT_GETTER
#define ZV_DEFINE_COLOR_GETTER(name, initial) \
    std::uint32_t ZVSettings::Get##name() { return cache().name; }
ZV_SETTINGS_COLORS(ZV_DEFINE_COLOR_GETTER)
#undef ZV_DEFINE_COLOR_GETTER

bool ZVSettings::GetPrintLineNumbers() { return cache().PrintLineNumbers; }
bool ZVSettings::GetPrintNoDiffLines() { return cache().PrintNoDiffLines; }
bool ZVSettings::GetPrintSubDiffs() { return cache().PrintSubDiffs; }
bool ZVSettings::GetBlinkWalkingThroughDiffs() { return cache().BlinkWalkingThroughDiffs; }
bool ZVSettings::GetSynchronizedScrolling() { return cache().SynchronizedScrolling; }
int ZVSettings::GetInheritedLineStyle() { return cache().InheritedLineStyle; }
bool ZVSettings::GetIgnoreGraphDiffs() { return cache().IgnoreGraphDiffs; }
bool ZVSettings::GetShowZVMarksInBaseAwareMode() { return cache().ShowZVMarksInBaseAwareMode; }

std::string ZVSettings::GetStartMerge(const IProject* leftProject) { return readNow(leftProject, "StartMerge"); }
std::string ZVSettings::GetSaveMerge(const IProject* leftProject) { return readNow(leftProject, "SaveMerge"); }
std::string ZVSettings::GetGraphicalMerge(const IProject* leftProject)
{
    return readNow(leftProject, "GraphicalMerge");
}
std::string ZVSettings::GetMergeToQuillane(const IProject* leftProject)
{
    return readNow(leftProject, "MergeToQuillane");
}

bool ZVSettings::ResetProfileValue(std::string_view section, std::string_view key)
{
    std::string value;
    // With no value, or an empty one, nothing is written and the call still counts as a success.
    if (qlGetEnvVar(section, key, value) && !value.empty())
        return IAppProfileInterface::Instance().WriteProfileString(section, key, nullptr);
    return true;
}

void ZVSettings::ResetForTests()
{
    // The process-wide object is overwritten in place, whereas the manager's slot is only emptied
    // and cache() fills it again at the next access.
    processCache() = Cache{};
    if (CZeltaVineManager* manager = CZeltaVineManager::getGlobal()) manager->setSettingsCache(nullptr);
}
