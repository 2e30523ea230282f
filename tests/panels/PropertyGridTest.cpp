// The property grid: clicks and double clicks by row kind, in-place editing with Enter and Escape,
// the drop list's rows and place, the modified colour, the name column.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "gemdi/panels/propertybrowser/CGEDropListBox.h"
#include "gemdi/panels/propertybrowser/CGEPropBrowseWnd.h"
#include "gemdi/panels/propertybrowser/CGEPropertyHolder.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/COlePicture.h"
#include "tests/engine/decisions/MessageCapture.h"
#include "tests/panels/CTestPropertyCtrl.h"
#include "tests/platform/fx/FxTestApp.h"

namespace {
// At namespace scope because the member table keeps only its address, which must stay valid for as
// long as any test control uses it.
const SFxTypeDesc kEnum{VT_USERDEFINED, nullptr, FxEnumType()->ref};

// A grid that counts the editors it opens.
class CCountingGrid : public CGEPropBrowseWnd {
public:
    // Each editor hook only counts its call and returns 1, so no dialog opens that would hold up
    // the test.
    int pictures = 0, fonts = 0, colours = 0;
    int EditPicture(CGEProperty*) override { return ++pictures, 1; }
    int EditFont(CGEProperty*) override { return ++fonts, 1; }
    int PickColor(CGEProperty*, const QRect&) override { return ++colours, 1; }
};

// Builds a control with five members of different kinds, loads it into the holder and shows the
// holder's properties in a grid. Tests then send mouse and key events and look at the grid, the
// properties and the number of change notices.
class PropertyGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        fxTestApplication();
        control = std::make_unique<CTestPropertyCtrl>(std::vector<STestMember>{
            {1, "Count", VT_I4}, {2, "Enabled", VT_BOOL}, {3, "Picture", VT_DISPATCH, FxPictureType()},
            {4, "Style", VT_I4, &kEnum}, {5, "BackColor", VT_UI4, FxOleColorType()}});
        control->values[1] = COleVariant::I4(7);
        control->values[2] = COleVariant::Bool(true);
        control->values[3] = COleVariant::Dispatch(std::make_shared<COlePicture>());
        control->values[4] = COleVariant::I4(3);
        control->values[5] = COleVariant::UI4(0x0000FF);
        // Twelve entries, more than the eight rows the drop list shows, so that scrolling can be
        // tested. The value 3 set above selects "Style 3".
        CTestPropertyCtrl::SPredefined styles;
        for (int i = 0; i < 12; ++i) {
            styles.texts.push_back(QString("Style %1").arg(i));
            styles.cookies.push_back(uint32_t(i));
            styles.values.push_back(COleVariant::I4(i));
        }
        control->predefined[4] = styles;
        // Loading reads the values and the predefined entries from the control, so both must be in
        // place by now.
        holder.Load(control.get());
        owner = std::make_unique<QWidget>();
        QWidget& parent = *owner;
        parent.resize(320, 240);
        parent.move(0, 0);
        grid = new CCountingGrid;
        grid->SetPropertyChangedHandler([this] { ++changes; });
        ASSERT_TRUE(grid->Create(&parent, QRect(4, 4, 300, 200), IDC_PROPERTY_GRID));
        // The rows work on the holder's own properties, not on copies, which is why tests can
        // check an edit through PropertyAt.
        for (int i = 0; i < holder.GetCount(); ++i) grid->AddProperty(holder.GetAt(i));
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    void TearDown() override
    {
        // Empties the grid while the holder and its properties still exist.
        if (grid) grid->ResetContent();
    }
    QWidget& parentWidget() { return *owner; }

    // Gives -1 for an unknown name. rectOf and property use the result unchecked, so tests may
    // only ask for names that are in the grid.
    int rowOf(const char* name) const
    {
        for (int i = 0; i < grid->count(); ++i)
            if (grid->PropertyAt(i)->m_name == name) return i;
        return -1;
    }
    QRect rectOf(const char* name) const { return grid->visualItemRect(grid->item(rowOf(name))); }
    CGEProperty& property(const char* name) const { return *grid->PropertyAt(rowOf(name)); }
    void click(const char* name, int x)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(x, rectOf(name).center().y()));
        // Lets the event loop run, so that work posted by the click is done before the test looks
        // at the result.
        QTest::qWait(5);
    }
    void doubleClick(const char* name, int x)
    {
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(x, rectOf(name).center().y()));
        QTest::qWait(5);
    }
    // 20 pixels past the name column, inside the value cell. Taken afresh on each call because the
    // column can grow.
    int valueX() const { return grid->GetNameColumnWidth() + 20; }
    void key(int k, Qt::KeyboardModifiers m = {})
    {
        // Keys go straight to the in-place edit, whichever widget has the focus.
        QTest::keyClick(grid->GetEdit(), Qt::Key(k), m);
        QTest::qWait(5);
    }

    std::unique_ptr<CTestPropertyCtrl> control;
    CGEPropertyHolder holder;
    std::unique_ptr<QWidget> owner;
    CCountingGrid* grid = nullptr;
    int changes = 0;
    // Collects the texts and flags of message boxes, so that an error can be checked without
    // anyone closing a box.
    MessageCapture shown;
};

TEST_F(PropertyGrid, RowsInHolderOrderAndNameColumnOnlyGrows)
{
    ASSERT_EQ(grid->count(), 5);
    EXPECT_EQ(grid->PropertyAt(0)->m_name, "BackColor");
    EXPECT_EQ(grid->PropertyAt(4)->m_name, "Style");
    const int width = grid->GetNameColumnWidth();
    // BackColor is the widest of the five names and so sets the column width.
    EXPECT_EQ(width, grid->GetNameWidth(property("BackColor")));
    CTestPropertyCtrl small({{1, "A", VT_I4}});
    CGEPropertyHolder other;
    other.Load(&small);
    grid->ResetContent();
    grid->AddProperty(other.GetAt(0));
    // The grid now holds only the short name "A", yet the column keeps the width that BackColor
    // needed.
    EXPECT_EQ(grid->GetNameColumnWidth(), width);
    // other and small are locals that end before TearDown, so the grid must let go of their
    // property here.
    grid->ResetContent();
}

TEST_F(PropertyGrid, ClickInTheNameColumnSelectsWithoutEditing)
{
    click("Count", 3);
    EXPECT_EQ(grid->currentRow(), rowOf("Count"));
    EXPECT_FALSE(grid->GetEdit()->isVisible());
    EXPECT_EQ(grid->GetCurrentProperty(), nullptr);
    // below the last row: nothing
    const int y = rectOf("Style").bottom() + 30;
    // The click lands 30 pixels under the last row, where there is no item; the selection stays on
    // Count and no edit opens.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(valueX(), y));
    QTest::qWait(5);
    EXPECT_EQ(grid->currentRow(), rowOf("Count"));
    EXPECT_FALSE(grid->GetEdit()->isVisible());
}

TEST_F(PropertyGrid, ValueClickEditsEnterParsesEscapeCancels)
{
    click("Count", valueX());
    ASSERT_TRUE(grid->GetEdit()->isVisible());
    EXPECT_EQ(grid->GetEdit()->text(), "7");
    // The flag is set as soon as editing begins, before anything is typed or accepted.
    EXPECT_EQ(property("Count").m_modified, 1u);
    EXPECT_FALSE(grid->IsListOnly());
    grid->GetEdit()->setText("12");
    key(Qt::Key_Return);
    EXPECT_FALSE(grid->GetEdit()->isVisible());
    EXPECT_EQ(property("Count").m_value, COleVariant::I4(12));
    QTest::qWait(5);
    EXPECT_EQ(changes, 1);
    // Escape: no parse, the flag set when editing began stays
    property("Count").m_modified = 0;
    // The flag was cleared by hand just before, so the 1 found after Escape can only come from
    // opening the edit again.
    click("Count", valueX());
    grid->GetEdit()->setText("99");
    key(Qt::Key_Escape);
    EXPECT_FALSE(grid->GetEdit()->isVisible());
    EXPECT_EQ(property("Count").m_value, COleVariant::I4(12));
    EXPECT_EQ(property("Count").m_displayText, QString("12"));
    EXPECT_EQ(property("Count").m_modified, 1u);
    EXPECT_TRUE(parentWidget().isVisible()); // the keys did not close anything around the grid
    // the value is drawn in the modified colour
    const QImage shot = grid->viewport()->grab().toImage();
    shot.save(QDir::temp().filePath("property-grid-modified.png"));
    // Narrows the row to the value text: it starts right of the name column, leaves out a square
    // as wide as the row is high at the right end, and trims one pixel at top and bottom.
    const QRect value = rectOf("Count").adjusted(grid->GetNameColumnWidth() + 1, 1, -rectOf("Count").height(), -1);
    int modified = 0;
    for (int y = value.top(); y <= value.bottom(); ++y)
        for (int x = value.left(); x <= value.right(); ++x)
            if (QColor(shot.pixel(x, y)) == QColor(192, 0, 0)) ++modified;
    // A few pixels of the exact colour are enough, since the edges of letters may be blended with
    // the background.
    EXPECT_GT(modified, 3);
}

TEST_F(PropertyGrid, LettersInAnIntegerAreAnInvalidValue)
{
    click("Count", valueX());
    grid->GetEdit()->setText("12ab");
    key(Qt::Key_Return);
    QTest::qWait(5);
    // Exactly one message, and the refused text leaves the value at 7 and sends no change notice.
    EXPECT_EQ(shown.texts, (std::vector<std::string>{"Invalid property value!"}));
    EXPECT_EQ(shown.flags, (std::vector<unsigned>{16}));
    EXPECT_EQ(property("Count").m_value, COleVariant::I4(7));
    EXPECT_EQ(changes, 0);
}

TEST_F(PropertyGrid, BooleanClickOpensTheDropListWithoutMovingTheSelection)
{
    grid->setCurrentRow(rowOf("Count"));
    // x = 3 is in the name column: for a boolean even a click there opens the list, unlike for
    // Count.
    click("Enabled", 3);
    CGEDropListBox* drop = grid->GetDropList();
    ASSERT_TRUE(drop->isVisible());
    ASSERT_EQ(drop->GetList()->count(), 2);
    EXPECT_EQ(drop->GetList()->item(0)->text(), "False");
    // The list opens on the entry for the current value, here true, which is row 1.
    EXPECT_EQ(drop->GetList()->currentRow(), 1);
    EXPECT_EQ(grid->currentRow(), rowOf("Count"));
    EXPECT_TRUE(grid->IsListOnly());
    // Up steps to False in the edit; choosing "True" in the list puts it back and closes the list
    key(Qt::Key_Up);
    EXPECT_EQ(grid->GetEdit()->text(), "False");
    // The edit shows "False" at this point, so finding "True" afterwards proves that the choice in
    // the list was copied into it.
    drop->GetList()->setCurrentRow(1);
    EXPECT_FALSE(drop->isVisible());
    EXPECT_EQ(grid->GetEdit()->text(), "True");
    // typing is refused in a list-only edit
    key(Qt::Key_X);
    EXPECT_EQ(grid->GetEdit()->text(), "True");
}

TEST_F(PropertyGrid, DropListShowsEightRowsAndOpensAboveNearTheScreenBottom)
{
    click("Style", valueX());
    CGEDropListBox* drop = grid->GetDropList();
    ASSERT_TRUE(drop->isVisible());
    EXPECT_EQ(drop->GetList()->count(), 12);
    const int rowHeight = drop->GetList()->sizeHintForRow(0);
    // Eight of the twelve rows and two pixels more: rows of 16 pixels would give 130. The other
    // four are reached by scrolling, hence the scroll bar range above 0.
    EXPECT_EQ(drop->height(), rowHeight * 8 + 2);
    EXPECT_GT(drop->GetList()->verticalScrollBar()->maximum(), 0);
    const QPoint cell = grid->viewport()->mapToGlobal(rectOf("Style").topLeft());
    EXPECT_GE(drop->y(), cell.y() + rectOf("Style").height());
    EXPECT_EQ(drop->GetList()->currentItem()->text(), "Style 3");
    // Down steps from the current value's entry, "Style 3", to the one after it. Escape then
    // closes the list as well as the edit.
    key(Qt::Key_Down);
    EXPECT_EQ(grid->GetEdit()->text(), "Style 4");
    key(Qt::Key_Escape);
    EXPECT_FALSE(drop->isVisible());
    // near the bottom of the screen it opens above the cell
    const QRect screen = grid->screen()->geometry();
    // Leaves about 150 pixels of screen below the window's top edge, too little for the list to
    // fit under the Style row.
    parentWidget().move(0, screen.bottom() - 150);
    QTest::qWait(20);
    click("Style", valueX());
    ASSERT_TRUE(drop->isVisible());
    const QPoint moved = grid->viewport()->mapToGlobal(rectOf("Style").topLeft());
    // QRect::bottom() is the last row inside the rectangle, so adding 1 means the list ends
    // exactly where the cell starts.
    EXPECT_EQ(drop->geometry().bottom() + 1, moved.y());
    key(Qt::Key_Escape);
}

TEST_F(PropertyGrid, DoubleClicksStepValuesAndOpenEditors)
{
    // The double click steps the boolean from True to False, and it does so in the name column
    // too.
    doubleClick("Enabled", 3);
    QTest::qWait(5);
    EXPECT_EQ(property("Enabled").m_value, COleVariant::Bool(false));
    EXPECT_EQ(property("Enabled").m_displayText, QString("False"));
    EXPECT_GE(changes, 1);
    // a picture's left part starts nothing; its button opens the picture editor
    const QRect picture = rectOf("Picture");
    doubleClick("Picture", valueX());
    EXPECT_EQ(grid->pictures, 0);
    // Three pixels from the right edge is on the button, which sits at the end of the row.
    doubleClick("Picture", picture.right() - 3);
    EXPECT_GE(grid->pictures, 1);
    // colour rows open the picker on a click
    click("BackColor", valueX());
    // One plain click is enough for a colour, and it opens the picker once.
    EXPECT_EQ(grid->colours, 1);
    EXPECT_EQ(property("BackColor").m_displayText, QString("&H000000FF&"));
}

TEST_F(PropertyGrid, ButtonsShowOnTheSelectedRowOnly)
{
    grid->setCurrentRow(rowOf("Enabled"));
    QTest::qWait(5);
    const QImage shot = grid->viewport()->grab().toImage();
    auto squareDiffers = [&](const char* name) {
        const QRect r = rectOf(name);
        // The button's place at the right end, inset by two pixels: in a row 16 high and ending at
        // x = 299 it covers 285 to 296.
        const QRect square(r.right() - r.height() + 2, r.top() + 2, r.height() - 4, r.height() - 4);
        const QRgb back = grid->palette().color(QPalette::Base).rgb();
        // One pixel unlike the base colour counts as a button, so the check does not depend on how
        // the button is drawn.
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFF) != (back & 0xFFFFFF)) return true;
        return false;
    };
    EXPECT_TRUE(squareDiffers("Enabled"));
    // Style has a drop list as well, but its row is not selected, so its button place stays empty.
    EXPECT_FALSE(squareDiffers("Style"));
    EXPECT_FALSE(squareDiffers("Count"));
    // the colour swatch of BackColor is red
    const QRect colour = rectOf("BackColor");
    // Samples the middle of the swatch, two pixels plus half a row height past the name column.
    // The value 0x0000FF is red because an OLE colour keeps red in its lowest byte.
    const QColor swatch = shot.pixelColor(colour.left() + grid->GetNameColumnWidth() + 2 + colour.height() / 2, colour.center().y());
    EXPECT_EQ(swatch, QColor(255, 0, 0)) << swatch.name().toStdString();
}
} // namespace
