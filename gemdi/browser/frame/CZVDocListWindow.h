#pragma once
// The list of the compared-units bar: a flat two-column tree grid, alias and unit file name.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "gemdi/browser/grid/CSuperGridCtrl.h"

class CSuperGridView;

class CZVDocListWindow : public QWidget {
public:
    explicit CZVDocListWindow(QWidget* parent = nullptr);
    ~CZVDocListWindow() override;

    // strings: n headers, then the rows' cells, n to a row; an incomplete last row is dropped.
    void FillGrid(int n, const std::vector<std::string>& strings);
    void Clear();

    CSuperGridCtrl& Grid() { return m_grid; }
    CSuperGridView* View() const { return m_view.get(); }

    // Column widths from the measured ones: all but the last as measured (each taking its width
    // plus 4 from the client width); the last takes what is left when that is at least 51.
    static std::vector<int> FitWidths(const std::vector<int>& measured, int clientWidth);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyWidths(const std::vector<int>& measured);

    CSuperGridCtrl m_grid;
    std::unique_ptr<CSuperGridView> m_view;
    std::vector<int> m_measured;
};
