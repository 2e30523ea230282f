/*
 * Puts a control into a shown window and turns what it paints into images that tests compare pixel
 * by pixel. SEditorChain must exist before Adopt can place the control in its host window. From
 * there PaintToImage hands the control a painter, while GrabImage goes through its paint event,
 * and ShowsPicture checks the result, with a PNG round trip in between if wanted. CRecordingHost
 * supplies the zoom and logs each PrepareDraw call.
 */
#include "tests/panels/PanelTestHost.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "gemdi/panels/CGEAXCtrl.h"
#include "tests/platform/fx/FxTestApp.h"

void CRecordingHost::GetZoom(float* first, float* second)
{
    *first = zoom;
    *second = zoom;
}

void CRecordingHost::PrepareDraw(QPainter* dc, bool paint)
{
    ++prepareDrawCalls;
    preparePaintFlags.push_back(paint);
    // Undoes the zoom for drawing outside a paint: at 1.5 the painter is scaled by 2/3. A zoom of
    // 0 is left alone, as it would divide by zero.
    if (!paint && zoom != 0.0f) dc->scale(1.0 / zoom, 1.0 / zoom);
}

SEditorChain::SEditorChain(QRect hostRect, QSize viewSize)
{
    // Qt needs its application object before the first QWidget is constructed.
    fxTestApplication();
    view = std::make_unique<QWidget>();
    view->resize(viewSize);
    viewport = new QWidget(view.get());
    viewport->setGeometry(0, 0, viewSize.width(), viewSize.height());
    hostWindow = new QWidget(viewport);
    hostWindow->setGeometry(hostRect);
    view->show();
    (void)QTest::qWaitForWindowExposed(view.get());
}

void SEditorChain::Adopt(CGEAXCtrl& control)
{
    control.setParent(hostWindow);
    control.setGeometry(0, 0, hostWindow->width(), hostWindow->height());
    control.show();
}

QImage PaintToImage(CGEAXCtrl& control)
{
    QImage image(control.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    control.PaintInto(painter);
    return image;
}

QImage ThroughPng(const QImage& image, const char* name)
{
    // One folder for the whole run, so a repeated name overwrites the earlier picture.
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QString::fromLatin1(name) + ".png");
    if (!image.save(path, "PNG")) return QImage();
    if (qEnvironmentVariableIsSet("ZV_KEEP_PNG")) image.save(qEnvironmentVariable("ZV_KEEP_PNG") + "/" + name + ".png");
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

QImage GrabImage(CGEAXCtrl& control) { return control.grab().toImage().convertToFormat(QImage::Format_RGB32); }

bool ShowsPicture(const QImage& image, const QRect& target, const QImage& picture, QPoint source)
{
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            const QPoint at = target.topLeft() + QPoint(x, y);
            const QPoint from = source + QPoint(x, y);
            // A pixel outside either image counts as a mismatch; an empty target compares nothing
            // and gives true.
            if (!image.rect().contains(at) || !picture.rect().contains(from)) return false;
            // The mask drops the alpha byte, so only the colours have to agree.
            if ((image.pixel(at) & 0xFFFFFF) != (picture.pixel(from) & 0xFFFFFF)) return false;
        }
    return true;
}
