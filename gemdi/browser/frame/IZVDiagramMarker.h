#pragma once
// What the main frame needs of a diagram difference marker (the diagram comparison makes them).
class IBrNode;

class IZVDiagramMarker {
public:
    virtual ~IZVDiagramMarker() = default;
    // Whether a left, right or base view of the marked diagram is open.
    virtual bool HasOpenView() const = 0;
    // One blink step; true when the blink has finished.
    virtual bool BlinkStep(bool on) = 0;
    virtual void SetIgnoreGraphicalDifferences(bool ignore) = 0;
    // The browser row the marker works on.
    virtual void SetBrowserRow(IBrNode* row) = 0;
    virtual void MarkDifferences(bool currentOnly, bool showFrames) = 0;

    // What the diagram views' commands ask: the moves answer true when the difference found is to
    // blink. A marker without them moves nothing.
    virtual bool GoToFirstDifference(bool showMessage) { return false; }
    virtual bool GoToNextDifference(bool showMessage) { return false; }
    virtual bool GoToPreviousDifference(bool showMessage) { return false; }
    virtual bool GoToLastDifference(bool showMessage) { return false; }
    virtual void ToggleHighlight() {}
    virtual bool IsHighlightOn() const { return false; }
    virtual void ToggleSynchronizedScrolling() {}
    virtual bool IsSynchronizedScrolling() const { return false; }
};
