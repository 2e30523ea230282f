// The dot-matrix display: cells per style, left alignment, the caption while visible, the style clamp.
#include <gtest/gtest.h>

#include "gemdi/panels/CMatrixDigitalDisplayCtrl.h"
#include "gemdi/res/ZVPanelPictures.h"
#include "tests/panels/PanelTestHost.h"

namespace {
struct SMatrixBench {
    SEditorChain chain;
    CRecordingHost host;
    CMatrixDigitalDisplayCtrl control;
    explicit SMatrixBench(QSize size = QSize(66, 30), QPoint at = QPoint(0, 0)) : chain(QRect(at, size))
    {
        control.SetHost(&host);
        chain.Adopt(control);
    }
    ~SMatrixBench() { control.setParent(nullptr); }
};

// Whether the cell at x shows character c of the sheet (every dot of its glyph).
bool showsChar(const QImage& image, int x, int cellWidth, int sheet, char c)
{
    const int i = c - 32;
    return ShowsPicture(image, QRect(x, 0, cellWidth, 30), ZVPanelPicture(sheet), QPoint((i % 32) * cellWidth, (i / 32) * 30));
}
} // namespace

TEST(DotMatrix, CellsLeftAlignedOnePerCharacter)
{
    SMatrixBench b;
    b.control.SetText(QStringLiteral("AB"));
    const QImage ab = ThroughPng(PaintToImage(b.control), "matrix_ab");
    EXPECT_TRUE(showsChar(ab, 0, 22, 357, 'A'));
    EXPECT_TRUE(showsChar(ab, 22, 22, 357, 'B'));
    EXPECT_TRUE(showsChar(ab, 44, 22, 357, ' '));
    // lit and unlit dots of A: column 0 is dark in the top row, lit below it
    EXPECT_EQ(ab.pixelColor(ZVMatrixDotCentre(22, 0, 1)), QColor(Qt::black));
    EXPECT_NE(ab.pixelColor(ZVMatrixDotCentre(22, 0, 0)), QColor(Qt::black));
    b.control.SetText(QStringLiteral("ABCD"));
    const QImage abcd = PaintToImage(b.control);
    EXPECT_TRUE(showsChar(abcd, 44, 22, 357, 'C'));
    b.control.SetText(QStringLiteral("a.b"));
    const QImage dots = PaintToImage(b.control);
    EXPECT_TRUE(showsChar(dots, 22, 22, 357, '.'));
    EXPECT_TRUE(showsChar(dots, 44, 22, 357, 'b'));
}

TEST(DotMatrix, StylesSizesAndClamp)
{
    EXPECT_EQ(CMatrixDigitalDisplayCtrl::SheetId(9), 366);
    EXPECT_EQ(CMatrixDigitalDisplayCtrl::CellWidth(9), 20);
    EXPECT_EQ(CMatrixDigitalDisplayCtrl::SheetId(21), 376); // narrow, orange on black
    EXPECT_EQ(CMatrixDigitalDisplayCtrl::CellWidth(20), 17);
    for (int id = 357; id <= 383; ++id) {
        const int w = id < 366 ? 22 : (id < 375 ? 20 : 17);
        EXPECT_EQ(ZVPanelPicture(id).size(), QSize(32 * w, 90)) << id;
    }
    SMatrixBench b;
    b.control.SetText(QStringLiteral("XYZW"));
    ASSERT_TRUE(b.control.SetProperty(1, COleVariant::I2(9)));
    const QImage small = PaintToImage(b.control);
    EXPECT_TRUE(showsChar(small, 40, 20, 366, 'Z'));
    EXPECT_EQ(small.pixelColor(62, 15), QColor(Qt::black)); // 3 cells of 20: nothing beyond 60
    ASSERT_TRUE(b.control.SetProperty(1, COleVariant::I2(30)));
    const QImage clamped = PaintToImage(b.control);
    EXPECT_EQ(b.control.m_style, 0);
    EXPECT_TRUE(showsChar(clamped, 44, 22, 357, 'Z'));
}

TEST(DotMatrix, CaptionOnlyWhileVisible)
{
    SMatrixBench hidden(QSize(66, 30), QPoint(400, 400));
    hidden.control.SetText(QStringLiteral("OLD"));
    hidden.control.SetCaptionIfVisible(QStringLiteral("NEW"));
    COleVariant v;
    ASSERT_TRUE(hidden.control.GetProperty(DISPID_CAPTION, v));
    EXPECT_EQ(v.strVal(), QStringLiteral("OLD"));
    // a stored caption put through the dispatch interface is kept, in sight or not
    ASSERT_TRUE(hidden.control.SetProperty(DISPID_CAPTION, COleVariant::Str(QStringLiteral("STORED"))));
    EXPECT_EQ(hidden.control.GetText(), QStringLiteral("STORED"));
    // a style change marks it modified while hidden
    hidden.control.SetModifiedFlag(false);
    ASSERT_TRUE(hidden.control.SetProperty(1, COleVariant::I2(4)));
    EXPECT_TRUE(hidden.control.IsModified());

    SMatrixBench shown;
    shown.control.SetModifiedFlag(false);
    shown.control.SetCaptionIfVisible(QStringLiteral("NEW"));
    EXPECT_EQ(shown.control.GetText(), QStringLiteral("NEW"));
    EXPECT_TRUE(shown.control.IsModified());
}

TEST(DotMatrix, CharactersWithoutACellDrawNothing)
{
    SMatrixBench b;
    b.control.SetText(QString(QChar(0xE9)) + QStringLiteral("A"));
    const QImage image = PaintToImage(b.control);
    // two bytes without a cell, then A in the third cell
    EXPECT_EQ(image.pixelColor(ZVMatrixDotCentre(22, 1, 1)), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(QPoint(22, 0) + ZVMatrixDotCentre(22, 0, 0)), QColor(Qt::black));
    EXPECT_TRUE(showsChar(image, 44, 22, 357, 'A'));
}
