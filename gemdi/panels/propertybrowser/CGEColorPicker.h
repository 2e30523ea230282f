#pragma once
// The colour picker under a colour property's cell: "Palette", 8 x 8 cells whose last two rows are
// custom colours, and "System", the system colours. It runs its own event loop while open.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include <QWidget>

#include "platform/fx/FxResult.h"

class CGEPropBrowseWnd;
class CGEProperty;
class QEventLoop;
class QListWidget;
class QTabWidget;

inline constexpr int GE_PALETTE_CELLS = 64;
inline constexpr int GE_FIRST_CUSTOM_CELL = 48;

// The palette, one table for the run (0x00bbggrr).
std::array<uint32_t, GE_PALETTE_CELLS>& GEPalette();
// Back to the initial cells (tests).
void ResetGEPaletteForTests();

class CGEColorPicker : public QWidget {
public:
    explicit CGEColorPicker(CGEPropBrowseWnd* grid = nullptr);
    ~CGEColorPicker() override;

    // 0 a colour was stored, 1 cancelled, E_FAIL the property refused it.
    HRESULT PickColor(CGEProperty* property, const QRect& cellOnScreen);
    void SelectColor(uint32_t colour);
    void Layout();
    // The cell at a point of the palette, -1 for none (a cell's last row and column belong to none).
    int HitTest(QPoint point) const;

    // Called once the picker shows, before its loop runs (tests drive it from there).
    static void SetShownHook(std::function<void(CGEColorPicker& picker)> hook);

    QTabWidget* GetTabs() const { return m_tabs; }
    QWidget* GetPaletteWindow() const { return m_palette; }
    QListWidget* GetSystemList() const { return m_system; }
    int GetSelectedCell() const { return m_selected; }
    int GetCellSize() const { return m_cell; }
    uint32_t GetColour() const { return m_colour; }
    int GetDialogCell() const { return m_dialogCell; }
    QRect CellRect(int cell) const;

    // The end of the loop: chosen or cancelled.
    void Close(bool chosen);

    // The palette's mouse.
    void OnPaletteLButtonDown(QPoint point);
    void OnPaletteMouseMove(QPoint point);
    void OnPaletteLButtonUp(QPoint point);
    void OnPaletteRButtonDown(QPoint point);
    void DrawPalette(QPainter& painter) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSystemSelected(int row);

    uint32_t m_colour = 0;
    int m_dialogCell = -1;
    int m_selected = -1;
    int m_cell = 12;
    bool m_tracking = false;
    bool m_chosen = false;
    bool m_running = false;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_palette = nullptr;
    QListWidget* m_system = nullptr;
    CGEPropBrowseWnd* m_grid;
    CGEProperty* m_property = nullptr;
    QEventLoop* m_loop = nullptr;
};
