#pragma once
// An option-tree row for a colour (0x00bbggrr): a swatch button that opens a colour picker. The
// picker can be replaced (tests).
#include <cstdint>
#include <functional>

#include "platform/gui/COptionTreeItem.h"

class QToolButton;

class COptionTreeItemColor : public COptionTreeItem {
    Q_OBJECT
public:
    // Answers the chosen colour for the current one; false: cancelled.
    using Picker = std::function<bool(QWidget* parent, std::uint32_t& color)>;

    Kind GetKind() const override { return Kind::Color; }
    void SetColor(std::uint32_t color);
    std::uint32_t GetColor() const { return m_color; }
    void OnPick();
    static void SetPicker(Picker picker);

protected:
    QWidget* CreateEditor(QWidget* parent) override;

private:
    void Paint();

    std::uint32_t m_color = 0;
    QToolButton* m_button = nullptr;
};
