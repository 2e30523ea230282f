/*
 * Registers a global Google Test environment that builds one QApplication before the first test
 * and deletes it after the last, so a test can create widgets with no set-up of its own. The
 * registration runs while kApp is initialised, and Google Test then owns the object. The helpers
 * beside it build screenshot paths and small test images.
 */
#include "tests/browser/grid/GridTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>

namespace {

class GridTestApp : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QApplication keeps a reference to argc and the argv pointers, so they are static to
        // outlive this method.
        static int argc = 1;
        static char name[] = "test_grid_widgets";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(QApplication::style()->standardPalette());
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(9);
        QApplication::setFont(font);
    }
    void TearDown() override { delete m_app; }

private:
    QApplication* m_app = nullptr;
};

const ::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new GridTestApp);

} // namespace

namespace gridtest {

QString shotPath(const QString& name) { return QStringLiteral(ZV_GRID_SHOT_DIR "/") + name; }

QImage square(unsigned rgb, bool filled)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    if (filled) p.fillRect(2, 2, 12, 12, QColor::fromRgb(rgb));
    else {
        p.setPen(QColor::fromRgb(rgb));
        // A one-pixel pen reaches one pixel past the given size: 11 from 2 covers pixels 2 to 13,
        // the same extent as the 12-wide fill.
        p.drawRect(2, 2, 11, 11);
    }
    return image;
}

} // namespace gridtest
