// A three-level tree with two image columns, column backgrounds and grid lines, rendered and checked by pixel.
#include <gtest/gtest.h>

#include "gemdi/browser/grid/SuperGridColour.h"
#include "tests/browser/grid/GridWindow.h"

using gridtest::GridWindow;

namespace {

QRgb rgb(unsigned colourRef) { return FromColourRef(colourRef).rgb(); }

TEST(GridScreenshot, ThreeLevelsWithImageColumnsBackgroundsAndLines)
{
    GridWindow w;
    constexpr unsigned kDiffBackground = 0xF0E0D0;    // 0x00bbggrr
    constexpr unsigned kMergeBackground = 0xD0F0E0;
    w.grid.SetColumnBackground(1, kDiffBackground);
    w.grid.SetColumnBackground(2, kMergeBackground);
    w.grid.SetGridLines(true);
    w.grid.SetHorizontalLineColour(3, 0xA0A0A0);

    CSuperGridTreeItem* model = w.add(nullptr, "Model", 0, 1, "3 differences");
    CSuperGridTreeItem* package = w.add(model, "Package", 0, -1, "changed");
    CSuperGridTreeItem* klass = w.add(package, "Class", -1, 1, "left only");
    w.add(klass, "attribute", 0, 0, "int")->SetHasChildrenMarker(-1);
    CSuperGridTreeItem* other = w.add(package, "Other class", 0, -1, "equal");
    other->SetHasChildrenMarker(-1);
    CSuperGridTreeItem* types = w.add(model, "Types", -1, -1, "");
    w.add(types, "hidden");
    w.grid.SelectTreeItem(other);
    w.grid.Expand(klass);

    const QImage shot = w.shot();
    ASSERT_TRUE(shot.save(gridtest::shotPath(QStringLiteral("grid_three_levels.png"))));
    shot.copy(0, 0, 200, 110).scaled(800, 440).save(gridtest::shotPath(QStringLiteral("grid_three_levels_zoom.png")));

    // Expander boxes: white inside a 0xC6C6C6 frame, on each item's own level line.
    for (const CSuperGridTreeItem* item : {model, package, klass, types}) {
        const QRect box = w.view->ExpanderRect(w.cell(item, 0), item->GetLevel());
        EXPECT_EQ(shot.pixel(box.left(), box.center().y()), rgb(kGridExpanderFrameColour)) << item->GetLevel();
        EXPECT_EQ(shot.pixel(box.left() + 1, box.top() + 1), rgb(kGridExpanderFillColour));
        EXPECT_EQ(shot.pixel(box.center()), rgb(kGridExpanderSignColour));
    }
    // The collapsed item's box has the vertical stroke, an expanded one not.
    const QRect typesBox = w.view->ExpanderRect(w.cell(types, 0), 2);
    EXPECT_EQ(shot.pixel(typesBox.center() - QPoint(0, 2)), rgb(kGridExpanderSignColour));
    const QRect modelBox = w.view->ExpanderRect(w.cell(model, 0), 1);
    EXPECT_EQ(shot.pixel(modelBox.center() - QPoint(0, 2)), rgb(kGridExpanderFillColour));

    // Column backgrounds where a cell has no image, and the image's own colour where it has one.
    const QRect diffNoImage = w.cell(klass, 1);
    EXPECT_EQ(shot.pixel(diffNoImage.center()), rgb(kDiffBackground));
    EXPECT_EQ(shot.pixel(w.cell(package, 2).center()), rgb(kMergeBackground));
    const QRect image = w.view->CellImageRect(w.cell(model, 1));
    EXPECT_EQ(shot.pixel(image.center()), QColor(0xD0, 0, 0).rgb());
    EXPECT_EQ(shot.pixel(image.topLeft()), rgb(kDiffBackground));   // white is transparent
    // Grid lines: the value column's own colour at the bottom of its cells.
    const QRect value = w.cell(package, 3);
    EXPECT_EQ(shot.pixel(value.left() + 3, value.bottom()), rgb(0xA0A0A0));
    // The empty area below the rows keeps the column background.
    const int belowRows = w.cell(types, 0).bottom() + 1 + w.view->ItemHeight() / 2;
    EXPECT_EQ(shot.pixel(diffNoImage.center().x(), belowRows), rgb(kDiffBackground));

    // The selected row in the highlight colour, its cell image blended with it.
    const QRgb highlight = w.view->SelectionBackground().rgb();
    const QRect selectedValue = w.cell(other, 3);
    EXPECT_EQ(shot.pixel(selectedValue.left() + 4, selectedValue.center().y()), highlight);
    EXPECT_EQ(shot.pixel(w.cell(other, 2).center()), highlight);   // no column background on the selected row
    const QRgb blended = shot.pixel(w.view->CellImageRect(w.cell(other, 1)).center());
    EXPECT_NE(blended, highlight);
    EXPECT_NE(blended, QColor(0, 0, 0xD0).rgb());
}

} // namespace
