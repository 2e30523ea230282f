#pragma once
// What the difference marker needs of the open diagram views and of the object that couples their
// scrolling. The diagram views install theirs at start-up; tests install recording ones.
#include <cstdint>
#include <memory>

class IDObject;

// An open diagram view as the marker drives it.
class IZVMarkedView {
public:
    virtual ~IZVMarkedView() = default;
    // The view's frame shown normally and brought to the top.
    virtual void ShowFrame() = 0;
    virtual void ClearDiffMarksAndSelections() = 0;
    // Colour 0x00bbggrr; line style 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
    virtual void MarkElementForZeltaVine(IDObject* element, bool current, bool blink, bool highlight,
                                         std::uint32_t colour, int lineStyle) = 0;
    virtual void refreshCGEView(bool all) = 0;
};

// Couples zoom and scrolling of the views added to it.
class IZVViewSynchronizer {
public:
    virtual ~IZVViewSynchronizer() = default;
    virtual void SyncZoom(bool on) = 0;
    virtual void SyncHScroll(bool on) = 0;
    virtual void SyncVScroll(bool on) = 0;
    virtual void SyncDestroy(bool on) = 0;
    virtual void AddView(IZVMarkedView* view) = 0;
    virtual void RemoveAll() = 0;
};

class IZVMarkerViews {
public:
    virtual ~IZVMarkerViews() = default;
    // The open view that shows the diagram; null when none (or no diagram).
    virtual IZVMarkedView* FindView(IDObject* diagram) = 0;
    virtual std::unique_ptr<IZVViewSynchronizer> MakeSynchronizer() = 0;

    // The installed views; null: no views are ever open.
    static IZVMarkerViews* Instance();
    static void Install(IZVMarkerViews* views);
};
