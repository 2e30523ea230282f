/*
 * Starts an external report generator for one of the report commands. A fixed table ties each
 * command to a template and a format; Launch checks the command against it, gathers the settings,
 * builds the argument list and starts the program detached. Each setting is read anew at every
 * launch, so a changed preference takes effect with the next report.
 */
#include "gemdi/app/CZVReportGenerator.h"

#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVStrings.h"
#include "gemdi/engine/text/ZVToolCommand.h"
#include "gemdi/res/ZVMenus.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/IPropertyContainer.h"
#include "platform/util/QlDetachedLauncher.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlPaths.h"

namespace {

constexpr const char* kProductLocale = "ProductLocale";
constexpr const char* kNoGenerator = "No report generator is set: give its program in the Preferences (ScriboluxPath).";

struct SReport {
    unsigned command;
    const char* templateFile;
    const char* format;
};
// The one list of report commands: IsReportCommand and Arguments both go by it, so a command
// without a row here is refused. Only CSV has a template of its own.
constexpr SReport kReports[] = {
    {ZVCmd::ReportHtml, "DiffReport.qrt", "html"},
    {ZVCmd::ReportDoc, "DiffReport.qrt", "doc"},
    {ZVCmd::ReportCsv, "DiffReport_csv.qrt", "csv"},
    {ZVCmd::ReportRtf, "DiffReport.qrt", "rtf"},
};

const SReport* reportOf(unsigned command)
{
    for (const SReport& r : kReports)
        if (r.command == command) return &r;
    return nullptr;
}

// The command line's override, else the user's profile, else the factory default; the compared
// projects' site properties are never asked.
std::string trustedSetting(std::string_view key)
{
    // An override that is present wins even when it is empty, and so can blank out a setting. An
    // empty profile value, in contrast, falls through to the factory default.
    if (std::optional<std::string> value = CZVSettingOverrides::get(key)) return *value;
    std::string value;
    if (qlGetEnvVar(IPN::General, key, value) && !value.empty()) return value;
    if (const IProperty* p = IProject::getFactoryContainer().getProperty(IPN::ZeltaVine, IPN::General, key))
        return p->getValue();
    return {};
}

// With "/opt/ql" as the root, "$QLROOT/reports" becomes "/opt/ql/reports"; "$QLNROOT" stands for
// the executable's folder.
std::string withRoots(std::string_view path)
{
    const std::string exeFolder = getExecutableFolder();
    const std::string root = qlGetRoot();
    return ZVToolCommand::substitute(path, {{"$QLNROOT", exeFolder}, {"$QLROOT", root}});
}

} // namespace

bool CZVReportGenerator::IsReportCommand(unsigned command) { return reportOf(command) != nullptr; }

CZVReportGenerator::Settings CZVReportGenerator::ReadSettings()
{
    Settings s;
    s.program = withRoots(trustedSetting(ZVStr::ScriboluxPath));
    s.templatesDir = withRoots(trustedSetting(ZVStr::ScriboluxTemplatesDir));
    s.extraArguments = trustedSetting(ZVStr::Scrblxcmdline);
    // Read from the profile alone, with no override or factory default; it stays empty when not
    // set.
    qlGetEnvVar(IPN::General, kProductLocale, s.productLocale);
    return s;
}

// For ReportCsv with templates in "/opt/t" and the extra argument "-x", the list is "/md=ZLV",
// "/q=y", "/t=/opt/t/DiffReport_csv.qrt", "/ft=csv", "-x", where "/" is the path separator.
std::vector<std::string> CZVReportGenerator::Arguments(unsigned command, const Settings& settings)
{
    const SReport* report = reportOf(command);
    if (!report) return {};
    std::vector<std::string> args = {"/md=ZLV", "/q=y",
                                     "/t=" + settings.templatesDir + qlPathSeparator() + report->templateFile,
                                     std::string("/ft=") + report->format};
    // Each word becomes an argument of its own, placed after the fixed ones.
    for (std::string& word : ZVToolCommand::splitWords(settings.extraArguments)) args.push_back(std::move(word));
    // Only the RTF report is given the locale, and only when one is set.
    if (command == ZVCmd::ReportRtf && !settings.productLocale.empty())
        args.push_back("/locale=" + settings.productLocale);
    return args;
}

bool CZVReportGenerator::Launch(unsigned command)
{
    if (!CZeltaVineManager::getGlobal() || !IsReportCommand(command)) return false;
    const Settings settings = ReadSettings();
    if (settings.program.empty()) {
        notifyUser(kNoGenerator, 2);
        return false;
    }
    std::vector<std::string> args = Arguments(command, settings);
    // The launcher expects the program as the first element of the list.
    args.insert(args.begin(), settings.program);
    const QlLaunchResult started = QlDetachedLauncher::start(args);
    if (!started.started) notifyUser(started.error, 2);
    // True means that the program was started, not that a report was written, since nothing waits
    // for it.
    return started.started;
}
