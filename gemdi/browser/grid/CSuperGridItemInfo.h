#pragma once
// What one tree-grid item shows: its texts, icon and per-column images.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSuperGridItemInfo {
public:
    CSuperGridItemInfo() = default;
    CSuperGridItemInfo(const CSuperGridItemInfo& other);
    CSuperGridItemInfo& operator=(const CSuperGridItemInfo& other);
    std::uintptr_t GetItemData() const { return m_itemData; }
    void SetItemData(std::uintptr_t data) { m_itemData = data; }

    const std::string& GetItemText() const { return m_text; }
    void SetItemText(std::string text) { m_text = std::move(text); }

    // Texts of columns 1, 2, ...; a column without one answers the empty text.
    const std::string& GetSubItem(int column) const;
    void SetSubItemText(int column, std::string text);
    int GetSubItemCount() const { return m_extra ? int(m_extra->subItems.size()) : 0; }

    int GetImage() const { return m_image; }
    void SetImage(int image) { m_image = image; }
    unsigned GetOverlay() const { return m_overlay; }
    void SetOverlay(unsigned overlay) { m_overlay = overlay; }

    // Image column k is drawn in column k + 1; -1 and 0 when the column has none.
    int GetCellImage(int imageColumn) const;
    unsigned GetCellOverlay(int imageColumn) const;
    void SetCellImage(int imageColumn, int image);
    void SetCellOverlay(int imageColumn, unsigned overlay);

private:
    struct CellImage {
        int column;
        int image;
        unsigned overlay;
    };
    CellImage* findCell(int imageColumn);
    const CellImage* findCell(int imageColumn) const;
    CellImage& cell(int imageColumn);

    // Sub-item texts and cell images, made when the first is set (many items have a name only).
    struct Extra {
        std::vector<std::string> subItems;
        std::vector<CellImage> cells;   // few per item, sorted by column
    };
    Extra& extra();

    std::uintptr_t m_itemData = 0;
    std::string m_text;
    int m_image = -1;
    unsigned m_overlay = 0;
    std::unique_ptr<Extra> m_extra;
};
