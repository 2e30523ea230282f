#pragma once
// What the print module is asked: the module holds Qt's print support, loaded the first time
// something prints, so that runs which never print do not load that library. The module exports
// one entry, kQlPrintEntry, of type QlPrintEntry.
#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

struct QlPrintRequest {
    QWidget* parent = nullptr;           // of the dialogs
    bool highResolution = false;         // the printer's resolution mode
    bool preview = false;                // the preview dialog instead of the print dialog
    // Settles the printer in place of the dialogs when set: true paints, false does not.
    const std::function<bool(QPrinter&)>* setUp = nullptr;
    // Draws the pages.
    const std::function<void(QPagedPaintDevice&)>* paint = nullptr;
};

using QlPrintEntry = void (*)(const QlPrintRequest&);
inline constexpr const char* kQlPrintEntry = "qlPrintModuleRun";
