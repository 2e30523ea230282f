// The seven-segment display: cells, right alignment, separators as dots, design text and styles.
#include <gtest/gtest.h>

#include "gemdi/panels/CDigital7SegmentsDisplayCtrl.h"
#include "gemdi/res/ZVPanelPictures.h"
#include "tests/panels/PanelTestHost.h"

namespace {
struct SSegmentBench {
    SEditorChain chain;
    CRecordingHost host;
    CDigital7SegmentsDisplayCtrl control;
    explicit SSegmentBench(QSize size = QSize(100, 30), QPoint at = QPoint(0, 0)) : chain(QRect(at, size))
    {
        control.SetHost(&host);
        chain.Adopt(control);
        control.SetProperty(2, COleVariant::I2(0)); // red on black
    }
    ~SSegmentBench() { control.setParent(nullptr); }
    QImage Show(const char* text, const char* name)
    {
        EXPECT_TRUE(control.SetProperty(1, COleVariant::Str(QString::fromUtf8(text))));
        return ThroughPng(PaintToImage(control), name);
    }
};

const QColor kLit(255, 0, 0);
const QColor kUnlit(45, 0, 0);

// Segment s of the cell at x: lit or not.
QColor segment(const QImage& image, int cellX, int s) { return image.pixelColor(QPoint(cellX, 0) + ZVSegmentProbe(s, false)); }
bool blankCell(const QImage& image, int cellX)
{
    for (int s = 0; s < 7; ++s)
        if (segment(image, cellX, s) != kUnlit) return false;
    return true;
}
} // namespace

TEST(SevenSegments, CellsAndRightAlignment)
{
    EXPECT_EQ(CDigital7SegmentsDisplayCtrl::CellCount(QRect(0, 0, 100, 30), 1.0f, 1.0f), 5);
    EXPECT_EQ(CDigital7SegmentsDisplayCtrl::CellCount(QRect(0, 0, 100, 60), 1.0f, 1.0f), 10);
    EXPECT_EQ(CDigital7SegmentsDisplayCtrl::CellCount(QRect(0, 0, 10, 10), 1.0f, 1.0f), 1);
    EXPECT_EQ(CDigital7SegmentsDisplayCtrl::CellCount(QRect(0, 0, 100, 30), 2.0f, 1.0f), 10);
    SSegmentBench b;
    const QImage image = b.Show("12", "seg_12");
    for (int x : {0, 20, 40}) EXPECT_TRUE(blankCell(image, x)) << x;
    EXPECT_EQ(segment(image, 60, 1), kLit);   // 1: b lit
    EXPECT_EQ(segment(image, 60, 0), kUnlit); // a dark
    EXPECT_EQ(segment(image, 80, 0), kLit);   // 2: a lit
    EXPECT_EQ(segment(image, 80, 2), kUnlit); // c dark
}

TEST(SevenSegments, ZoomedHostFitsMoreCells)
{
    // 100 x 30 logical pixels at zoom 2: the host window is 200 x 60, twenty cells of 20 x 30
    SSegmentBench b(QSize(200, 60));
    b.host.zoom = 2.0f;
    ASSERT_TRUE(b.control.SetProperty(1, COleVariant::Str(QStringLiteral("12"))));
    const QImage image = ThroughPng(GrabImage(b.control), "seg_zoom");
    const auto at = [&](int x, int y, int s) { return image.pixelColor(QPoint(x, y) + ZVSegmentProbe(s, false)); };
    EXPECT_EQ(at(160, 30, 1), kLit); // 1 in the second row's ninth cell
    EXPECT_EQ(at(180, 30, 0), kLit); // 2 in the last cell
    EXPECT_EQ(at(180, 0, 0), kUnlit); // the first row blank
}

TEST(SevenSegments, SeparatorsAreDotsInThePrecedingCell)
{
    SSegmentBench b;
    const QImage image = b.Show("3.14", "seg_314");
    EXPECT_TRUE(blankCell(image, 0));
    EXPECT_TRUE(blankCell(image, 20));
    EXPECT_EQ(segment(image, 40, 6), kLit); // the digit 3: g lit
    EXPECT_EQ(segment(image, 40, 4), kUnlit);
    EXPECT_EQ(image.pixelColor(58, 28), kLit); // the dot at (60 - 3, 27)
    EXPECT_EQ(segment(image, 60, 1), kLit);    // the digit 1: b lit
    EXPECT_EQ(segment(image, 60, 0), kUnlit);
    EXPECT_EQ(segment(image, 80, 5), kLit); // the digit 4: f lit
    EXPECT_EQ(segment(image, 80, 0), kUnlit);
    EXPECT_EQ(image.pixelColor(78, 28), kUnlit); // no dot after 1
    // a leading "." takes a full cell of its own
    const QImage lead = b.Show(".1234", "seg_lead");
    EXPECT_TRUE(blankCell(lead, 0));
    EXPECT_EQ(lead.pixelColor(18, 28), kLit);
    EXPECT_EQ(segment(lead, 20, 1), kLit);
    EXPECT_EQ(segment(lead, 80, 5), kLit); // 4 in the last cell
}

TEST(SevenSegments, DesignModeShowsDigitsCutToTheCells)
{
    SSegmentBench b;
    b.control.SetAmbientUserMode(false);
    const QImage image = b.Show("99", "seg_design");
    EXPECT_EQ(segment(image, 0, 3), kLit);   // the digit 0: d lit
    EXPECT_EQ(segment(image, 0, 6), kUnlit); // g dark
    EXPECT_EQ(segment(image, 20, 1), kLit);  // the digit 1: b lit
    EXPECT_EQ(segment(image, 20, 0), kUnlit);
    EXPECT_EQ(segment(image, 80, 5), kLit); // the digit 4: f lit
}

TEST(SevenSegments, StylesAndTheirStrips)
{
    EXPECT_EQ(CDigital7SegmentsDisplayCtrl::StripId(12), 427);
    EXPECT_EQ(CDigital7SegmentsDisplayCtrl::StripId(-1), 427);
    EXPECT_EQ(CDigital7SegmentsDisplayCtrl::StripId(4), 431);
    EXPECT_EQ(CDigital7SegmentsDisplayCtrl::StripId(9), 436);
    for (int id = 427; id <= 436; ++id) EXPECT_EQ(ZVPanelPicture(id).size(), QSize(1820, 30)) << id;
    SSegmentBench b;
    const QImage zero = b.Show("8", "seg_style0");
    b.control.SetProperty(2, COleVariant::I2(12));
    EXPECT_EQ(PaintToImage(b.control), zero);
    b.control.SetProperty(2, COleVariant::I2(4));
    const QImage lcd = PaintToImage(b.control);
    EXPECT_TRUE(ShowsPicture(lcd, QRect(80, 0, 20, 30), ZVPanelPicture(431), QPoint(20 * ('8' - 32), 0)));
    EXPECT_TRUE(ShowsPicture(lcd, QRect(0, 0, 20, 30), ZVPanelPicture(431), QPoint(0, 0)));
}

TEST(SevenSegments, StyleRepaintsWhenHiddenTextDoesNot)
{
    SSegmentBench b(QSize(100, 30), QPoint(400, 400)); // outside the 200 x 200 view
    b.control.SetModifiedFlag(false);
    ASSERT_TRUE(b.control.SetProperty(1, COleVariant::Str(QStringLiteral("42"))));
    EXPECT_FALSE(b.control.IsModified());
    ASSERT_TRUE(b.control.SetProperty(2, COleVariant::I2(3)));
    EXPECT_TRUE(b.control.IsModified());
}

TEST(SevenSegments, CharactersWithoutACellDrawNothing)
{
    SSegmentBench b;
    const QString text = QString(QChar(200)) + QStringLiteral("\x7f") + QChar(0x20AC);
    ASSERT_TRUE(b.control.SetProperty(1, COleVariant::Str(text)));
    const QImage image = PaintToImage(b.control);
    // 200 is two bytes, the euro sign three: six bytes fill the five cells, none with a glyph
    QImage black(image.size(), image.format());
    black.fill(Qt::black);
    EXPECT_EQ(image, black);
    const QImage mixed = b.Show("1\x01", "seg_mixed");
    EXPECT_EQ(segment(mixed, 60, 1), kLit);
    EXPECT_EQ(mixed.pixelColor(80 + 10, 15), QColor(Qt::black));
}
