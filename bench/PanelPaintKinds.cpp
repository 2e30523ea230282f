/*
 * Times the painting of further control kinds by making a thousand of each and painting each once
 * into an image in memory. A table row gives the name, size and factory of a kind, and the factory
 * receives the control's index so that contents can vary from one to the next. Making and sizing
 * the controls happens before the clock starts, so a figure holds painting alone. Last, a gauge
 * with a large picture is written to a property string and read back into a second gauge, with
 * both halves timed.
 */
#include "bench/PanelPaintKinds.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchCommon.h"
#include "bench/ProcessStats.h"
#include "gemdi/panels/CAnalogMeterHQCtrl.h"
#include "gemdi/panels/CBitmapLEDCtrl.h"
#include "gemdi/panels/CDigital7SegmentsDisplayCtrl.h"
#include "gemdi/panels/CLevelIndicatorCtrl.h"
#include "gemdi/panels/CMatrixDigitalDisplayCtrl.h"
#include "gemdi/panels/COnOffSwitchCtrl.h"
#include "gemdi/panels/CRoundGaugeCtrl.h"
#include "gemdi/panels/ControlPropertyString.h"
#include "platform/fx/COlePicture.h"
#include "gemdi/res/ZVPanelPictures.h"

namespace {
constexpr int kEach = 1000;

struct SKind {
    // Becomes the middle of the figure's name, as in paint_led_s.
    const char* name;
    QSize size;
    std::function<std::unique_ptr<CGEAXCtrl>(int)> make;
};

// Factory for kinds painted in their default state; the index is accepted only to fit SKind::make.
template <class C>
std::unique_ptr<CGEAXCtrl> plain(int)
{
    return std::make_unique<C>();
}
// The write and the read of a gauge's stored string that holds a 1,000 x 1,000 background picture.
void benchGaugePictureString()
{
    QImage face(1000, 1000, QImage::Format_RGB32);
    // The colours vary from pixel to pixel and repeat every 256: pixel (300, 10) is red 44, green
    // 10, blue 54.
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) face.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    CRoundGaugeCtrl source;
    source.m_backgroundPicture = std::make_shared<COlePicture>(PICTYPE_BITMAP, face);
    procstats::Stopwatch write;
    const QString text = SaveAXControlProperties(&source);
    bench::figure("gauge_picture_write_s", write.seconds());
    // A fresh gauge, so the picture checked below can only have come from the text.
    CRoundGaugeCtrl target;
    procstats::Stopwatch read;
    LoadAXControlProperties(&target, text);
    bench::figure("gauge_picture_read_s", read.seconds());
    // The pointer is tested first, since a failed read may leave no picture. Size is compared, not
    // pixels.
    const bool restored = target.m_backgroundPicture && target.m_backgroundPicture->GetImage().size() == face.size();
    bench::figure("gauge_picture_restored", restored ? 1.0 : 0.0);
}
} // namespace

void benchPanelPaintKinds()
{
    (void)ZVPanelPicture(0); // the artwork is drawn once, before the clocks run
    const std::vector<SKind> kinds = {
        {"switch", QSize(100, 50), [](int i) {
             auto c = std::make_unique<COnOffSwitchCtrl>();
             // Index 13 gives icon set 3 in state 1.
             c->m_iconSet = int16_t(i % 10);
             c->m_state = i % 2;
             return std::unique_ptr<CGEAXCtrl>(std::move(c));
         }},
        {"led", QSize(13, 13), [](int i) {
             auto c = std::make_unique<CBitmapLEDCtrl>();
             c->m_style = int16_t(i % 6);
             c->m_state = i % 2;
             return std::unique_ptr<CGEAXCtrl>(std::move(c));
         }},
        {"digital", QSize(100, 30), [](int i) {
             auto c = std::make_unique<CDigital7SegmentsDisplayCtrl>();
             // The texts run from "0.00" to "142.71", so their length varies too.
             c->m_displayedString = QString::number(i / 7.0, 'f', 2);
             return std::unique_ptr<CGEAXCtrl>(std::move(c));
         }},
        {"matrix", QSize(132, 30), [](int i) {
             auto c = std::make_unique<CMatrixDigitalDisplayCtrl>();
             c->SetText(QStringLiteral("NO%1").arg(i));
             return std::unique_ptr<CGEAXCtrl>(std::move(c));
         }},
        {"gauge", QSize(100, 100), &plain<CRoundGaugeCtrl>},
        {"meter", QSize(200, 100), &plain<CAnalogMeterHQCtrl>},
        {"level", QSize(100, 200), &plain<CLevelIndicatorCtrl>},
    };
    for (const SKind& kind : kinds) {
        std::vector<std::unique_ptr<CGEAXCtrl>> controls;
        controls.reserve(kEach);
        for (int i = 0; i < kEach; ++i) {
            controls.push_back(kind.make(i));
            controls.back()->resize(kind.size);
        }
        // One image serves the whole kind, which keeps its allocation out of the clock.
        QImage image(kind.size, QImage::Format_RGB32);
        procstats::Stopwatch paint;
        for (auto& control : controls) {
            // The painter ends with each pass, as an image accepts only one active painter at a
            // time.
            QPainter painter(&image);
            control->PaintInto(painter);
        }
        // The total for 1,000 controls, so 0.5 s means 0.5 ms for each.
        bench::figure(std::string("paint_") + kind.name + "_s", paint.seconds());
    }
    benchGaugePictureString();
}
