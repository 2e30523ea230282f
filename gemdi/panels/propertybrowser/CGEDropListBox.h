#pragma once
// The pop-up list of a property's predefined values under (or above) its cell; choosing an entry
// puts its text into the in-place edit and hides the list. The edit keeps the focus.
#include <QWidget>

class CGEProperty;
class QLineEdit;
class QListWidget;

inline constexpr int GE_DROPLIST_MAX_ROWS = 8;

class CGEDropListBox : public QWidget {
public:
    CGEDropListBox();

    // Opens at rect (screen coordinates) with the property's texts; no entries: stays closed.
    void Show(const QRect& rect, CGEProperty* property, QLineEdit* edit);
    void Fill(const CGEProperty& property);
    QListWidget* GetList() const { return m_list; }
    CGEProperty* GetProperty() const { return m_property; }

private:
    void OnSelChange();

    QListWidget* m_list;
    QLineEdit* m_edit = nullptr;
    CGEProperty* m_property = nullptr;
};
