#pragma once
// What the comparison document that holds the GUI comparison manager does for it.
class IZVGUIManagerHost {
public:
    virtual ~IZVGUIManagerHost() = default;
    // Updates every view of the active comparison document, with no hint.
    virtual void refreshAllViews() = 0;
    // The document's ignore-graphical-differences flag.
    virtual bool getIgnoreGraphDiffs() const = 0;
};
