#pragma once
// The main window as the view library reaches it. The base keeps the view-name registry (per view
// key, names to view objects, in registration order) and the current tool of the drawing
// toolbars; the main frame gives the rest. Constructing one makes it the registered helper.
#include <QDockWidget>
#include <QPointer>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CDocument;
class CObject;
class CView;
class CGIChart;
class QStatusBar;
class QToolBar;

class CVWMainFrmInterface {
public:
    CVWMainFrmInterface();
    virtual ~CVWMainFrmInterface();
    CVWMainFrmInterface(const CVWMainFrmInterface&) = delete;
    CVWMainFrmInterface& operator=(const CVWMainFrmInterface&) = delete;

    // The registered main-frame interface, or null.
    static CVWMainFrmInterface* getHelper();

    virtual CDocument* GetFirstDocument() = 0;
    virtual CView* GetActiveView() const = 0;
    // Closes the frames of the chart's views; the chart itself stays.
    virtual void CloseChartViews(CGIChart* chart) = 0;
    virtual QStatusBar* GetStatusBar() = 0;
    // Pane 0; a text of 128 characters or more shows its first 124 and "...".
    virtual void SetStatusText(std::string_view text) = 0;
    // Pane 1; at most 127 characters.
    virtual void SetStatusPane1Text(std::string_view text) = 0;
    virtual QToolBar* GetStatechartToolbar() = 0;
    virtual QToolBar* GetActivityToolbar() = 0;
    // The active selectable window's answer to the selection call; 0 without such a window.
    virtual std::intptr_t ActiveSelectableWindowCall() { return 0; }

    // The features bar the frame holds (the shown hot features view's frame), or null.
    QDockWidget* GetFeaturesBar() const { return m_featuresBar; }
    void SetFeaturesBar(QDockWidget* bar) { m_featuresBar = bar; }

    QToolBar* GetCurrentDrawingToolbar() const { return m_currentDrawingToolbar; }
    void SetCurrentDrawingToolbar(QToolBar* toolbar) { m_currentDrawingToolbar = toolbar; }

    // The tool buttons of the current drawing toolbar (buttons by index, separators not counted).
    static constexpr int GetToolButtonLimit() { return 80; }
    void SelectCurrentToolButton(CView* view);
    void ClearToolButtonStates(CView* view);
    unsigned get_current_ID() const { return m_currentToolId; }
    void set_current_ID(unsigned id) { m_currentToolId = id; }
    bool get_current_states(int index) const;
    void set_current_states(int index, bool on);

    // What the graphic editor reads for the next activity or statechart view: the chart title and
    // the first data word (a mode; 1 for activity and statechart diagrams).
    void SetChartTitle(std::string title) { m_chartTitle = std::move(title); }
    const std::string& GetChartTitle() const { return m_chartTitle; }
    void SetData1(unsigned value) { m_data1 = value; }
    unsigned GetData1() const { return m_data1; }

    // The view-name registry.
    void AddViewNameToMap(const void* key, const std::string& name, CObject* object);
    // Nothing while removal is suppressed; a key whose last name goes is dropped.
    void RemoveViewNameFromMap(const void* key, const std::string& name);
    CObject* LookupViewName(const void* key, const std::string& name) const;
    // Takes the object out under every key and name (a view going away), suppressed or not.
    void RemoveViewFromMap(const CObject* object);
    // The first key, in registration order, under which the object is registered; null when none.
    const void* FindKeyOfView(const CObject* object) const;
    // The objects registered under the key, in registration order.
    std::vector<CObject*> GetViewListForKey(const void* key) const;
    void SetViewNameRemovalSuppressed(bool on) { m_suppressRemoval = on; }
    bool HasViewNames() const { return !m_views.empty(); }

private:
    using Names = std::vector<std::pair<std::string, CObject*>>;
    std::vector<std::pair<const void*, Names>> m_views;
    QToolBar* m_currentDrawingToolbar = nullptr;
    QPointer<QDockWidget> m_featuresBar;
    unsigned m_currentToolId = 0;
    bool m_suppressRemoval = false;
    std::string m_chartTitle;
    unsigned m_data1 = 0;
};
