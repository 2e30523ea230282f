#pragma once
// Context help: the family's help viewer program when it is installed ("Help/help" in the help root,
// started with "-context" and the id's help context), else the HTML help pages in the user's browser,
// the help map giving a topic's context. The same help is not opened twice within the repeat time:
// that is the main window's help-repeat guard.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gemdi/app/CZVHelpMap.h"

class IZVHelpRepeatGuard;
class QWidget;

class CZVHelp {
public:
    // The family's help-context prefix; the context of an id is the prefix followed by the id.
    static constexpr const char* kContextPrefix = "com.quillane.zeltavine.r";
    // The widget property that carries a window's help id.
    static constexpr const char* kHelpIdProperty = "helpId";

    struct Launcher {
        // Starts program with args, not waited for; false when it could not start.
        std::function<bool(const std::string& program, const std::vector<std::string>& args)> startViewer;
        // Shows a page address in the user's browser.
        std::function<void(const std::string& url)> openPage;
    };

    static CZVHelp& Instance();
    ~CZVHelp();
    CZVHelp(const CZVHelp&) = delete;
    CZVHelp& operator=(const CZVHelp&) = delete;

    // Start-up: the help URL and index page from the help root (else the installation root), the
    // map unless withMap is false (a start that shows no window asks for no help).
    void Init(bool withMap = true);
    // Exit: forgets the pages and the map.
    void Release();
    bool LoadHelpMap();

    // Help for an id; mainWindow: the main window's repeat guard, null without a main window.
    void WinHelp(unsigned id, IZVHelpRepeatGuard* mainWindow);
    // The help pages' context and topic in the user's browser.
    void ShowPage(const std::string& context, const std::string& topic);

    // The help id of a window: its own or its nearest parent's kHelpIdProperty, else fallback.
    static unsigned HelpIdOf(const QWidget* window, unsigned fallback);
    // The page of a context and topic: <help URL>/<context>/<topic>.html.
    static std::string PageAddress(const std::string& helpUrl, const std::string& context, const std::string& topic);
    const std::string& HelpUrl() const { return m_helpUrl; }
    const std::string& IndexPath() const { return m_indexPath; }
    const CZVHelpMap& Map() const { return m_map; }

    // Tests: scripted starts, and the once-per-process viewer lookup and the last id forgotten.
    void SetLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    void ResetForTests();

private:
    CZVHelp();
    const std::string& ViewerPath();

    CZVHelpMap m_map;
    std::string m_helpUrl;
    std::string m_indexPath;
    unsigned m_lastId = 0;
    std::optional<std::string> m_viewer;   // empty: no viewer installed
    Launcher m_launcher;
};
