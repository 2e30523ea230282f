/*
 * Opens help for a numeric id, in the installed viewer program when there is one and otherwise as
 * an HTML page in the browser. Init works out the page addresses and loads the map, and must run
 * before pages are shown; WinHelp then filters repeats, picks the way to show the topic and, for
 * pages, takes the context from the map. Both kinds of start go through the replaceable launcher,
 * so tests can stand in for them.
 */
#include "gemdi/app/CZVHelp.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>
#include <filesystem>

#include "gemdi/browser/frame/IZVHelpRepeatGuard.h"
#include "platform/repository/IPN.h"
#include "platform/util/QlDetachedLauncher.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlNotify.h"
#include "platform/util/QlPaths.h"
#include "platform/util/QlStrings.h"

namespace {

constexpr const char* kShowHelpIdKey = "ShowActiveWindowHelpID";
constexpr const char* kPagesFolder = "/MultiVolume/Output";
constexpr const char* kMissingPages =
    "The path to the help files is incorrect.\nThis may be caused due to an obsolete ini file or an obsolete set of "
    "QLHELPROOT in the ini file.\nPlease restart Quillane after checking the path of QLHELPROOT in the file "
    "quillane.ini located in windows directory.";

bool startDetached(const std::string& program, const std::vector<std::string>& args)
{
    // The program itself is the first word of the command line, ahead of its arguments.
    std::vector<std::string> line = {program};
    line.insert(line.end(), args.begin(), args.end());
    return QlDetachedLauncher::start(line).started;
}

void openInBrowser(const std::string& url) { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); }

bool isFile(const std::string& path)
{
    // The error_code overload turns a file system failure into false instead of an exception.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

CZVHelp& CZVHelp::Instance()
{
    static CZVHelp help;
    return help;
}

CZVHelp::CZVHelp() : m_launcher{&startDetached, &openInBrowser} {}
CZVHelp::~CZVHelp() = default;

void CZVHelp::Init(bool withMap)
{
    std::string root = qlGetHelpRoot();
    if (root.empty()) root = qlGetRoot();
    const std::string pages = root + kPagesFolder;
    m_helpUrl = QUrl::fromLocalFile(QString::fromStdString(pages)).toString().toStdString();
    m_indexPath = pages + qlPathSeparator() + "index.html";
    if (withMap) LoadHelpMap();
}

void CZVHelp::Release()
{
    m_map.Clear();
    m_helpUrl.clear();
    m_indexPath.clear();
}

// The installed help set keeps its map in the installation root when no help root is set.
bool CZVHelp::LoadHelpMap()
{
    const std::string helpRoot = qlGetHelpRoot();
    return m_map.Load(helpRoot.empty() ? qlGetRoot() : helpRoot);
}

// Looked up once: an unset m_viewer means not searched yet, an empty string means searched and not
// found. The empty root is ruled out because the path would otherwise start at the file system's
// top, as "/Help/help".
const std::string& CZVHelp::ViewerPath()
{
    if (!m_viewer) {
        const std::string root = qlGetHelpRoot();
        const std::string path = root + qlPathSeparator() + "Help" + qlPathSeparator() + "help";
        m_viewer = !root.empty() && isFile(path) ? path : std::string();
    }
    return *m_viewer;
}

void CZVHelp::WinHelp(unsigned id, IZVHelpRepeatGuard* mainWindow)
{
    std::string show;
    // In this mode the id is shown in place of the help. It returns before m_lastId changes, so it
    // does not count as a help request for the repeat check.
    if (qlGetEnvVar(IPN::General, kShowHelpIdKey, show) && qlEqualsNoCase(show, "TRUE")) {
        notifyUser("The resource ID is '" + std::to_string(id) + "' ", 2);
        return;
    }
    const std::string& viewer = ViewerPath();
    // Only the same id is held back, and only while the guard disallows a repeat; another id
    // passes at once. Without a main window there is no limit.
    if (mainWindow && !mainWindow->GetHelpRepeat() && id == m_lastId) return;
    m_lastId = id;
    if (mainWindow) mainWindow->StartHelpRepeatTimer();
    if (!viewer.empty()) {
        std::vector<std::string> args;
        // Id 28015 becomes "-context com.quillane.zeltavine.r28015"; id 0 starts the viewer with
        // no context.
        if (id != 0) args = {"-context", kContextPrefix + std::to_string(id)};
        m_launcher.startViewer(viewer, args);
        return;
    }
    const std::string topic = std::to_string(id);
    ShowPage(m_map.ContextOf(topic), topic);
}

void CZVHelp::ShowPage(const std::string& context, const std::string& topic)
{
    if (!isFile(m_indexPath)) notifyUser(kMissingPages, 2);
    m_launcher.openPage(PageAddress(m_helpUrl, context, topic));
}

// The nearest window with the property wins, even when its value is 0 or does not convert to a
// number, which toUInt also answers as 0.
unsigned CZVHelp::HelpIdOf(const QWidget* window, unsigned fallback)
{
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        const QVariant id = w->property(kHelpIdProperty);
        if (id.isValid()) return id.toUInt();
    }
    return fallback;
}

std::string CZVHelp::PageAddress(const std::string& helpUrl, const std::string& context, const std::string& topic)
{
    return helpUrl + "/" + context + "/" + topic + ".html";
}

void CZVHelp::ResetForTests()
{
    m_lastId = 0;
    m_viewer.reset();
    m_launcher = {&startDetached, &openInBrowser};
}
