#pragma once
// The property grid: one row per property (name, value), in-place editing, the drop list of
// predefined values and the editors of colours, fonts and pictures. It points at the holder's
// properties and never owns them.
#include <functional>
#include <memory>

#include <QColor>
#include <QListWidget>
#include <QPen>

class CGEColorPicker;
class CGEDropListBox;
class CGEProperty;
class QKeyEvent;
class QLineEdit;

inline constexpr int GE_GRID_MARGIN = 2;
inline constexpr int IDC_PROPERTY_GRID = 110;

class CGEPropBrowseWnd : public QListWidget {
public:
    explicit CGEPropBrowseWnd(QWidget* parent = nullptr);
    ~CGEPropBrowseWnd() override;

    // Makes the grid a child of parent at rect with the control id; the grid takes the parent's font.
    bool Create(QWidget* parent, const QRect& rect, int id);

    void AddProperty(CGEProperty* property);
    // Empties the rows (the name column keeps its width) and ends in-place editing without parsing.
    void ResetContent();
    int GetNameWidth(const CGEProperty& property) const;
    int GetNameColumnWidth() const { return m_nameWidth; }
    CGEProperty* PropertyAt(int row) const;

    // Draws one row into the painter.
    void DrawItem(QPainter& painter, const QRect& rect, const CGEProperty& property, bool selected) const;
    // False when the grid consumed the key.
    bool PreTranslateKey(QKeyEvent* key);
    // Parses the edit's text into the property when it is the one being edited.
    void CommitEdit(CGEProperty* property);

    // The parent hears WM_PB_PROPERTYCHANGED through this (a queued call).
    void SetPropertyChangedHandler(std::function<void()> handler) { m_onChanged = std::move(handler); }

    CGEProperty* GetCurrentProperty() const { return m_current; }
    QLineEdit* GetEdit() const { return m_edit; }
    CGEDropListBox* GetDropList() const { return m_dropList.get(); }
    CGEColorPicker* GetColorPicker() const { return m_picker.get(); }
    bool IsListOnly() const { return m_listOnly; }
    QColor ModifiedColor() const { return m_modifiedColor; }

    // The editors of colour, font and picture rows: 0 when the value changed.
    virtual int PickColor(CGEProperty* property, const QRect& screenRect);
    virtual int EditFont(CGEProperty* property);
    virtual int EditPicture(CGEProperty* property);
    int LoadIconPicture(CGEProperty* property, const QString& path);
    int LoadBitmapPicture(CGEProperty* property, const QString& path);
    int LoadMetafilePicture(CGEProperty* property, const QString& path);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Rows and their rectangles; -1 / false outside.
    int RowAt(QPoint point, QRect& rect) const;
    bool HasButton(const CGEProperty& property) const;
    void DrawButton(QPainter& painter, const QRect& square, const CGEProperty& property, bool selected) const;
    void PostPropertyChanged();
    void OnBeginEdit();
    void OnOpenEditor(CGEProperty* property);
    void OnInvalidValue();
    void OnEditKillFocus();
    void OnEditKeyDown(int key);
    void OnEditSysKeyDown();
    void OnEditDblClk();
    void Redraw();

    bool m_listOnly = false;
    int m_nameWidth = 0;
    QColor m_textColor, m_backColor, m_selBackColor, m_selTextColor;
    QColor m_modifiedColor{192, 0, 0};
    QPen m_gridPen;
    CGEProperty* m_current = nullptr;
    QLineEdit* m_edit = nullptr;
    std::unique_ptr<CGEDropListBox> m_dropList;
    std::unique_ptr<CGEColorPicker> m_picker;
    QRect m_editRect;
    std::function<void()> m_onChanged;
};
