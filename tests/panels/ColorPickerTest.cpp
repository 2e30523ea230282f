// The colour picker: where a colour opens, new colours in the custom cells, the drag, the colour
// dialog of a custom cell, and the font and picture editors of the grid.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "gemdi/panels/propertybrowser/CGEColorPicker.h"
#include "gemdi/panels/propertybrowser/CGEPropBrowseWnd.h"
#include "gemdi/panels/propertybrowser/CGEPropertyHolder.h"
#include "gemdi/panels/propertybrowser/GEEditorDialogs.h"
#include "platform/fx/COleFont.h"
#include "platform/fx/COlePicture.h"
#include "platform/fx/FxSystemColors.h"
#include "tests/engine/decisions/MessageCapture.h"
#include "tests/panels/CTestPropertyCtrl.h"
#include "tests/platform/fx/FxTestApp.h"

namespace {
class ColorPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        fxTestApplication();
        // The palette is shared by all pickers, so custom colours from one test would move the
        // cells another expects. It is therefore reset both before and after each test.
        ResetGEPaletteForTests();
        control = std::make_unique<CTestPropertyCtrl>(std::vector<STestMember>{
            {1, "BackColor", VT_UI4, FxOleColorType()}, {-512, "Font", VT_DISPATCH, FxFontType()},
            {3, "Picture", VT_DISPATCH, FxPictureType()}});
        // The values go in before the holder loads the control, so that its properties start out
        // with them.
        control->values[1] = COleVariant::UI4(0);
        control->values[-512] = COleVariant::Dispatch(std::make_shared<COleFont>());
        control->values[3] = COleVariant::Dispatch(std::make_shared<COlePicture>());
        holder.Load(control.get());
        picker = std::make_unique<CGEColorPicker>();
    }
    void TearDown() override
    {
        // The hooks are static and capture locals of the test body. Left in place they would be
        // called in the next test, with references to variables that no longer exist.
        CGEColorPicker::SetShownHook(nullptr);
        GEEditorDialogs::SetColorDialog(nullptr);
        GEEditorDialogs::SetFontDialog(nullptr);
        GEEditorDialogs::SetFileDialog(nullptr);
        ResetGEPaletteForTests();
    }
    CGEProperty& colour() { return *holder.FindByDispID(1); }
    // Opens the picker on the value, runs the hook inside it, answers the result.
    HRESULT pick(uint32_t value, std::function<void(CGEColorPicker&)> inside)
    {
        colour().SetValue(COleVariant::UI4(value));
        // PickColor returns only once the picker has closed, so everything a test does with the
        // open picker happens in this hook. The action passed in has to close it, by Escape or by
        // a choice, or the call would not come back. The short wait lets pending events run first.
        CGEColorPicker::SetShownHook([inside](CGEColorPicker& p) {
            QTest::qWait(5);
            inside(p);
        });
        // The answer is 0 when a colour was chosen and 1 when the picker closed without a change.
        return picker->PickColor(&colour(), QRect(200, 100, 120, 16));
    }
    static QPoint centre(CGEColorPicker& p, int cell) { return p.CellRect(cell).center(); }
    static void move(QWidget* w, QPoint at)
    {
        // The event names no button of its own but reports the left one as held, which is what
        // makes a move a drag. sendEvent delivers it at once, so the result can be read on the
        // next line.
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void escape(CGEColorPicker& p) { QTest::keyClick(&p, Qt::Key_Escape); }

    std::unique_ptr<CTestPropertyCtrl> control;
    CGEPropertyHolder holder;
    std::unique_ptr<CGEColorPicker> picker;
    MessageCapture shown;
};

TEST_F(ColorPicker, SystemColourOpensOnTheSystemTab)
{
    // The hook only notes what it sees, and the checks follow after the picker has closed. The
    // starting values are ones the test does not expect, so a hook that never ran would show.
    int tab = -1;
    QString row;
    int selected = 0;
    // The high bit marks a system colour and the low part is its index, here 15. The picker opens
    // on the second tab with that row current, and no palette cell is selected.
    const HRESULT hr = pick(0x8000000F, [&](CGEColorPicker& p) {
        tab = p.GetTabs()->currentIndex();
        row = p.GetSystemList()->currentItem() ? p.GetSystemList()->currentItem()->text() : QString();
        selected = p.GetSelectedCell();
        escape(p);
    });
    EXPECT_EQ(hr, 1);
    EXPECT_EQ(tab, 1);
    EXPECT_EQ(row, "Button Face");
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(colour().m_value, COleVariant::UI4(0x8000000F));
    // Escape leaves the property unmodified as well as unchanged, so nothing would be written back
    // to the control.
    EXPECT_EQ(colour().m_modified, 0u);
}

TEST_F(ColorPicker, PaletteColourSelectsItsCellNewColoursGoToCustomCells)
{
    int tab = -1, selected = -1;
    EXPECT_EQ(pick(0x00FF0000, [&](CGEColorPicker& p) {
        tab = p.GetTabs()->currentIndex();
        selected = p.GetSelectedCell();
        escape(p);
    }), 1);
    EXPECT_EQ(tab, 0);
    // The palette has eight columns, so cell 22 is column 6 of row 2, counted from 0.
    EXPECT_EQ(selected, 22);
    const struct {
        uint32_t value;
        int cell;
    } news[] = {{0x00123456, 48}, {0x00654321, 49}, {0x00123456, 48}};
    // A colour that is not in the palette takes the next free custom cell, from 48 on. The third
    // entry repeats the first and finds it in cell 48 again instead of using up another one.
    for (const auto& n : news) {
        pick(n.value, [&](CGEColorPicker& p) {
            selected = p.GetSelectedCell();
            escape(p);
        });
        EXPECT_EQ(selected, n.cell) << std::hex << n.value;
        EXPECT_EQ(GEPalette()[std::size_t(n.cell)], n.value);
    }
    // Gives each custom cell a grey of its own, from 0x303030 in cell 48, so that none is free.
    // The next new colour then has to replace one, and it takes the last cell, 63.
    for (int i = GE_FIRST_CUSTOM_CELL; i < GE_PALETTE_CELLS; ++i) GEPalette()[std::size_t(i)] = 0x010101u * uint32_t(i);
    pick(0x00ABCDEF, [&](CGEColorPicker& p) {
        selected = p.GetSelectedCell();
        escape(p);
    });
    EXPECT_EQ(selected, 63);
    EXPECT_EQ(GEPalette()[63], 0x00ABCDEFu);
}

TEST_F(ColorPicker, HitTestLeavesEachCellsLastRowAndColumnOut)
{
    // With a cell size of c, a cell answers for offsets 0 to c - 2, and offset c - 1 is the
    // border. (c, c) is column 1 of row 1, so 1 * 8 + 1 = 9. Past the eighth column nothing is
    // hit.
    const int c = picker->GetCellSize();
    EXPECT_EQ(picker->HitTest(QPoint(0, 0)), 0);
    EXPECT_EQ(picker->HitTest(QPoint(c - 2, c - 2)), 0);
    EXPECT_EQ(picker->HitTest(QPoint(c - 1, 0)), -1);
    EXPECT_EQ(picker->HitTest(QPoint(0, c - 1)), -1);
    EXPECT_EQ(picker->HitTest(QPoint(c, c)), 9);
    EXPECT_EQ(picker->HitTest(QPoint(8 * c + 3, 2)), -1);
}

TEST_F(ColorPicker, DragMovesTheFrameAndAReleaseOnACellChooses)
{
    std::vector<int> frames;
    QColor drawnFrame;
    const HRESULT hr = pick(0x00FF0000, [&](CGEColorPicker& p) {
        QWidget* palette = p.GetPaletteWindow();
        // The press alone moves the selection to cell 1, and the move with the button held takes
        // it on to cell 10, before any release.
        QTest::mousePress(palette, Qt::LeftButton, {}, centre(p, 1));
        frames.push_back(p.GetSelectedCell());
        move(palette, centre(p, 10));
        frames.push_back(p.GetSelectedCell());
        const QImage shot = palette->grab().toImage();
        // The top left pixel of the cell belongs to the frame, so its colour shows that the drag
        // was drawn and not only recorded.
        drawnFrame = shot.pixelColor(p.CellRect(10).topLeft());
        // a release on the grey border between cells leaves the picker open
        QTest::mouseRelease(palette, Qt::LeftButton, {}, p.CellRect(10).bottomRight() + QPoint(1, 1));
        // Gives the picker time to close if the release had wrongly counted as a choice, so that
        // the visibility read next means something.
        QTest::qWait(10);
        frames.push_back(p.isVisible() ? 1 : 0);
        QTest::mousePress(palette, Qt::LeftButton, {}, centre(p, 12));
        QTest::mouseRelease(palette, Qt::LeftButton, {}, centre(p, 12));
    });
    // The first two entries are cells. The last is the visibility, where 1 means that the picker
    // was still open.
    EXPECT_EQ(frames, (std::vector<int>{1, 10, 1}));
    EXPECT_EQ(drawnFrame, QColor(Qt::white));
    EXPECT_EQ(hr, 0);
    EXPECT_EQ(colour().m_value, COleVariant::UI4(GEPalette()[12]));
    EXPECT_EQ(colour().m_modified, 1u);
    EXPECT_EQ(colour().m_displayText, QString::asprintf("&H%08X&", GEPalette()[12]));
}

TEST_F(ColorPicker, RightClickOnACustomCellOpensTheColourDialog)
{
    GEPalette()[50] = 0x00112233;
    QColor started;
    // Stands in for the real dialog, which would wait for a user. It edits one of the sixteen
    // custom colours and returns another colour as the choice, so the test can tell the two
    // results apart. Index 5 is cell 48 + 5.
    GEEditorDialogs::SetColorDialog([&](const QColor& start, std::array<QColor, 16>& custom, QWidget*) {
        started = start;
        custom[5] = QColor(10, 20, 30); // cell 53
        return std::optional<QColor>(QColor(0, 0, 255));
    });
    const HRESULT hr = pick(0, [&](CGEColorPicker& p) {
        // No Escape is needed: once the dialog has given a colour, the right click closes the
        // picker itself.
        QTest::mousePress(p.GetPaletteWindow(), Qt::RightButton, {}, centre(p, 50));
    });
    EXPECT_EQ(hr, 0);
    // The dialog starts from the colour of the cell clicked, not from the property's value, which
    // is 0 here.
    EXPECT_EQ(started, FxQColor(0x00112233));
    // Blue is QColor(0, 0, 255) but 0x00FF0000 in the property, because red is stored in the low
    // byte.
    EXPECT_EQ(colour().m_value, COleVariant::UI4(0x00FF0000));
    EXPECT_EQ(GEPalette()[53], FxRGB(10, 20, 30));
    // the changed custom colour shows in row 6 the next time
    QColor cell53;
    pick(0, [&](CGEColorPicker& p) {
        cell53 = p.GetPaletteWindow()->grab().toImage().pixelColor(centre(p, 53));
        escape(p);
    });
    EXPECT_EQ(cell53, QColor(10, 20, 30));
    // a right click on cell 10 closes without a change, and opens no dialog
    started = QColor();
    // Cell 10 is below the first custom cell, 48, so it cannot be edited. The start colour was
    // made invalid just before, and still being invalid afterwards proves that no dialog was
    // called.
    EXPECT_EQ(pick(0x00654321, [&](CGEColorPicker& p) {
        QTest::mousePress(p.GetPaletteWindow(), Qt::RightButton, {}, centre(p, 10));
    }), 1);
    EXPECT_FALSE(started.isValid());
    EXPECT_EQ(colour().m_value, COleVariant::UI4(0x00654321));
    // a cancelled dialog: no change
    GEEditorDialogs::SetColorDialog([](const QColor&, std::array<QColor, 16>&, QWidget*) { return std::optional<QColor>(); });
    // An empty optional means that the user cancelled, and it closes the picker with 1, like
    // Escape.
    EXPECT_EQ(pick(0x00654321, [&](CGEColorPicker& p) {
        QTest::mousePress(p.GetPaletteWindow(), Qt::RightButton, {}, centre(p, 50));
    }), 1);
    EXPECT_EQ(colour().m_value, COleVariant::UI4(0x00654321));
}

TEST_F(ColorPicker, PlacedUnderTheCellOrAboveNearTheScreenBottomSizedByTheNames)
{
    QRect under, above;
    colour().SetValue(COleVariant::UI4(0));
    // Sets the hook directly instead of using pick, because this test needs cell rectangles of its
    // own.
    CGEColorPicker::SetShownHook([&](CGEColorPicker& p) {
        under = p.geometry();
        escape(p);
    });
    const QRect cell(300, 100, 150, 16);
    picker->PickColor(&colour(), cell);
    EXPECT_EQ(under.right(), cell.right());
    // QRect::bottom() is the last row inside the rectangle, 115 for this cell, so the picker
    // starts at 116 with no gap and no overlap.
    EXPECT_EQ(under.top(), cell.bottom() + 1);
    const int bottom = picker->screen()->geometry().bottom();
    // The cell is 16 high and starts 20 above the screen's last row. Only a few rows are left
    // below it, far too few for eight rows of cells, so the picker has to open upwards.
    const QRect low(300, bottom - 20, 150, 16);
    CGEColorPicker::SetShownHook([&](CGEColorPicker& p) {
        above = p.geometry();
        escape(p);
    });
    picker->PickColor(&colour(), low);
    EXPECT_EQ(above.bottom() + 1, low.top());
    // near the left edge it stays on the screen
    CGEColorPicker::SetShownHook([&](CGEColorPicker& p) {
        under = p.geometry();
        escape(p);
    });
    // Aligned to the right edge of a cell only 20 wide, the picker would begin left of the screen,
    // so it is moved to x 0.
    picker->PickColor(&colour(), QRect(0, 100, 20, 16));
    EXPECT_EQ(under.left(), 0);
    // one eighth of what the widest system colour name needs
    const QFontMetrics fm = picker->GetSystemList()->fontMetrics();
    int widest = 0;
    // Each row needs its text plus one font height, and the widest row decides. The index runs
    // over the constant count, so the list must hold a row for each system colour.
    for (int i = 0; i < FX_SYSTEM_COLOR_COUNT; ++i) widest = std::max(widest, fm.horizontalAdvance(picker->GetSystemList()->item(i)->text()) + fm.height());
    const int scroll = picker->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The width is shared among eight columns in whole pixels, and the tolerance of 0.51 allows
    // for that rounding.
    EXPECT_NEAR(picker->GetCellSize(), (widest + scroll + 2) / 8.0, 0.51);
    EXPECT_EQ(picker->GetPaletteWindow()->size(), QSize(8 * picker->GetCellSize(), 8 * picker->GetCellSize()));
    EXPECT_EQ(picker->GetTabs()->tabText(0), "Palette");
    EXPECT_EQ(picker->GetTabs()->tabText(1), "System");
}

TEST_F(ColorPicker, SystemRowChoosesItsColour)
{
    // Making a row current is already a choice and closes the picker. Row 8 becomes 0x80000008,
    // the system bit together with the row number.
    const HRESULT hr = pick(0x80000005, [&](CGEColorPicker& p) { p.GetSystemList()->setCurrentRow(8); });
    EXPECT_EQ(hr, 0);
    EXPECT_EQ(colour().m_value, COleVariant::UI4(0x80000008));
    EXPECT_EQ(colour().m_displayText, QString("&H80000008&"));
}

class Editors : public ColorPicker {
protected:
    void SetUp() override
    {
        ColorPicker::SetUp();
        // The grid has no parent window here and is only used to call its editors. One test hands
        // it to a window later.
        grid = std::make_unique<CGEPropBrowseWnd>();
        ASSERT_TRUE(dir.isValid());
    }
    QString file(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        // The file closes at the end of this function, so the bytes are on disk before the caller
        // uses the path.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString bitmap(const char* name, const char* format = "BMP")
    {
        QImage image(4, 2, QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 0));
        // One blue pixel in the bottom right corner of a red image shows whether rows or columns
        // were turned over while loading, which a plain image would hide.
        image.setPixel(3, 1, qRgb(0, 0, 255));
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    HRESULT choose(const QString& path)
    {
        // Answers in place of the file dialog and records the filter it was given. An empty path
        // stands for a cancelled dialog.
        GEEditorDialogs::SetFileDialog([path, this](const QString& filter, QWidget*) {
            filters.push_back(filter);
            return path;
        });
        return grid->EditPicture(holder.FindByDispID(3));
    }
    CGEProperty& picture() { return *holder.FindByDispID(3); }
    std::unique_ptr<CGEPropBrowseWnd> grid;
    QTemporaryDir dir;
    std::vector<QString> filters;
};

TEST_F(Editors, PicturesByExtensionWithoutCase)
{
    // The extension is in capitals on purpose: the kind of picture is decided without regard to
    // case.
    EXPECT_EQ(choose(bitmap("Upper.BMP")), 0);
    EXPECT_EQ(picture().m_displayText, QString("(Bitmap)"));
    EXPECT_EQ(picture().m_modified, 1u);
    EXPECT_EQ(filters.front(), "Image Files (*.ico *.bmp);;Icon Files (*.ico);;Bitmap Files (*.bmp)");
    auto* loaded = dynamic_cast<COlePicture*>(picture().m_value.dispVal().get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetImage().pixelColor(3, 1), QColor(0, 0, 255));
    // a .gif typed by hand: nothing, no message
    picture().m_modified = 0;
    // The extension decides, not the content: the file is a valid PNG, but .gif is not accepted.
    // The answer is 1, as after a cancel, and not a failure.
    EXPECT_EQ(choose(bitmap("other.gif", "PNG")), 1);
    EXPECT_EQ(picture().m_displayText, QString("(Bitmap)"));
    EXPECT_EQ(picture().m_modified, 0u);
    EXPECT_TRUE(shown.texts.empty());
    // an .ico without an icon; a broken .bmp; an .emf
    EXPECT_EQ(choose(file("none.ico", "not an icon")), E_FAIL);
    EXPECT_EQ(choose(file("broken.bmp", "BM....")), E_FAIL);
    EXPECT_EQ(choose(file("drawing.emf", "EMF")), E_FAIL);
    // The three failures give three different messages, and the capture keeps their order. Each
    // one leaves the earlier bitmap in the property.
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"Error reading icon file!", "Error reading picture file!",
                                                     "Error creating picture object!"}));
    EXPECT_EQ(picture().m_displayText, QString("(Bitmap)"));
    // a real icon
    EXPECT_EQ(choose(bitmap("real.ico", "ICO")), 0);
    EXPECT_EQ(picture().m_displayText, QString("(Icon)"));
    // cancelled
    EXPECT_EQ(choose(QString()), 1);
    // the picked row shows its text in the modified colour
    QWidget parent;
    parent.resize(300, 200);
    CGEPropBrowseWnd* shownGrid = grid.release(); // the window owns it from here
    ASSERT_TRUE(shownGrid->Create(&parent, QRect(0, 0, 300, 200), IDC_PROPERTY_GRID));
    // The grid gets the same property objects the holder owns, so the change made above through
    // EditPicture is what it draws.
    for (int i = 0; i < holder.GetCount(); ++i) shownGrid->AddProperty(holder.GetAt(i));
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // The row is searched for because the grid may order its rows in its own way. The search ends
    // because the picture was added just above.
    int row = 0;
    while (shownGrid->PropertyAt(row) != &picture()) ++row;
    // Both the shot and the item rectangle use the viewport's coordinates, so the rectangle can
    // index the pixels directly.
    const QImage shot = shownGrid->viewport()->grab().toImage();
    const QRect r = shownGrid->visualItemRect(shownGrid->item(row));
    int modified = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left() + shownGrid->GetNameColumnWidth(); x <= r.right(); ++x)
            if (QColor(shot.pixel(x, y)) == QColor(192, 0, 0)) ++modified;
    // Only pixels of the exact colour count, and those at the edges of letters may be blended. A
    // small lower limit is therefore enough to show that the text was drawn in it.
    EXPECT_GT(modified, 3);
    // Takes the properties out of the grid before the window destroys it, while the holder still
    // keeps them alive.
    shownGrid->ResetContent();
}

TEST_F(Editors, FontDialogGivesAFontObject)
{
    CGEProperty& font = *holder.FindByDispID(-512);
    QFont started;
    // The first dialog only records the font it was opened with and cancels, so the start font is
    // checked apart from any change.
    GEEditorDialogs::SetFontDialog([&](const QFont& start, QWidget*) {
        started = start;
        return std::optional<QFont>();
    });
    EXPECT_EQ(grid->EditFont(&font), 1);
    // The dialog starts with the name stored in the property's font object, spelled exactly as it
    // is there.
    EXPECT_EQ(started.family(), "Ariel");
    EXPECT_EQ(font.m_modified, 0u);
    // Size, weight and slant all differ from a plain font, so a field that was not copied into the
    // new object would show.
    GEEditorDialogs::SetFontDialog([](const QFont&, QWidget*) {
        QFont f(QStringLiteral("Courier"));
        f.setPointSizeF(12.0);
        f.setBold(true);
        f.setItalic(true);
        return std::optional<QFont>(f);
    });
    EXPECT_EQ(grid->EditFont(&font), 0);
    // The value holds a general dispatch object. The cast proves that it is a font object, and the
    // null check stops the test before its fields are read.
    auto* made = dynamic_cast<COleFont*>(font.m_value.dispVal().get());
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(made->m_size, 12.0);
    EXPECT_EQ(made->m_name, "Courier");
    // Bold is stored as the number 700, not as a flag.
    EXPECT_EQ(made->m_weight, 700);
    EXPECT_TRUE(made->m_italic);
    EXPECT_EQ(font.m_displayText, QString("Courier"));
    EXPECT_EQ(font.m_modified, 1u);
}
} // namespace
