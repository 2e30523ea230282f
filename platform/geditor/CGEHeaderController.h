#pragma once
// The header bar of a sequence chart's frame: the lifelines' names in a strip above the view,
// following its horizontal scrolling and zoom.
#include <string>
#include <vector>

class CFrameWnd;
class CGEView;
class QWidget;
class CGEHeaderBar;

class CGEHeaderController {
public:
    CGEHeaderController(CFrameWnd* frame, CGEView* view);
    ~CGEHeaderController();
    CGEHeaderController(const CGEHeaderController&) = delete;
    CGEHeaderController& operator=(const CGEHeaderController&) = delete;

    // The strip, or null before the view has a chart of lifelines.
    QWidget* GetHeaderWindow() const;
    // Places the strip over the view and takes the lifelines again.
    void RecalcLayout();
    // The lifeline names the strip shows, left to right.
    std::vector<std::string> GetLifelineNames() const;

private:
    CFrameWnd* m_frame;
    CGEView* m_view;
    CGEHeaderBar* m_bar = nullptr;
    int m_ticket = 0;
};
