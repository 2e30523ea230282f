/*
 * Keeps one process-wide pointer to the marker views, null until Install sets it, and never owns
 * it.
 */
#include "gemdi/diagrams/marker/IZVMarkerViews.h"

namespace {
IZVMarkerViews*& installed()
{
    static IZVMarkerViews* views = nullptr;
    return views;
}
} // namespace

IZVMarkerViews* IZVMarkerViews::Instance() { return installed(); }
void IZVMarkerViews::Install(IZVMarkerViews* views) { installed() = views; }
