// The print module: a printer, the print or preview dialog (or the request's own set-up), then the
// request's painting. It uses Qt only, no symbol of the program that loads it.
#include "platform/print/QlPrintRequest.h"

#include <QObject>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

extern "C" __attribute__((visibility("default"))) void qlPrintModuleRun(const QlPrintRequest& request)
{
    QPrinter printer(request.highResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    const std::function<void(QPagedPaintDevice&)>& paint = *request.paint;
    if (request.setUp && *request.setUp) {
        if ((*request.setUp)(printer)) paint(printer);
        return;
    }
    if (request.preview) {
        QPrintPreviewDialog preview(&printer, request.parent);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&paint](QPrinter* p) { paint(*p); });
        preview.exec();
        return;
    }
    QPrintDialog dialog(&printer, request.parent);
    if (dialog.exec() == QDialog::Accepted) paint(printer);
}

// The entry's type is the one the loader expects.
[[maybe_unused]] static constexpr QlPrintEntry kEntryType = &qlPrintModuleRun;
