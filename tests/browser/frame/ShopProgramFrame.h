#pragma once
// The shop example's child frame in the program as main() puts it together.
#include <string>

#include <QImage>

#include "gemdi/browser/attrgrid/CZVCtrlView.h"

#include "tests/browser/frame/BrowserFrameFixture.h"

class ShopProgram : public BrowserFrame {
protected:
    // The row texts below row, one a line, indented by depth (for failure messages).
    static std::string dump(IBrNode* row, int depth = 0)
    {
        if (!row) return {};
        std::string out = std::string(std::size_t(depth) * 2, ' ') + row->getText() + "\n";
        for (const auto& c : row->getChildren()) out += dump(c.get(), depth + 1);
        return out;
    }
    // The cells of an attribute's grid row: left, right, base.
    struct Cells {
        std::string left, right, base;
    };
    Cells cellsOf(const std::string& attribute)
    {
        CZVCtrl& ctrl = *attributeDialog()->Ctrl();
        const int row = attributeRow(ctrl, attribute);
        if (row < 0) return {"<absent>", "<absent>", "<absent>"};
        const CSuperGridItemInfo* info = ctrl.GetRootItem(row)->GetInfo();
        return {info->GetSubItem(ctrl.LeftColumn()), info->GetSubItem(ctrl.RightColumn()),
                info->GetSubItem(ctrl.BaseColumn())};
    }
    // Dark (text) pixels of a grid cell in a picture of the grid's widget.
    static int textPixels(const QImage& shot, CZVCtrlView& gridView, CSuperGridTreeItem* item, int column)
    {
        const QRect cell = gridView.CellRect(item, column);
        const QRect r(gridView.viewport()->mapTo(&gridView, cell.topLeft()), cell.size());
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left() + 2; x <= r.right() - 2; ++x) n += qGray(shot.pixel(x, y)) < 110;
        return n;
    }
};
