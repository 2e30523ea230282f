#pragma once
// The compared-units bar: a bottom dock with one tab, "Compared Units", listing each side's
// alias and unit file name.
#include <QDockWidget>
#include <string>
#include <vector>

class QTabWidget;
class CZVDocListWindow;

class CZVFileNamesBar : public QDockWidget {
public:
    explicit CZVFileNamesBar(QWidget* parent = nullptr);
    ~CZVFileNamesBar() override;

    // Pairs of alias and file name, left, right, base.
    void SetFileNames(const std::vector<std::string>& names);
    void Clear();
    const std::vector<std::string>& GetFileNames() const { return m_names; }

    CZVDocListWindow* List() const { return m_list; }
    QTabWidget* Tabs() const { return m_tabs; }

private:
    QTabWidget* m_tabs;
    CZVDocListWindow* m_list;
    std::vector<std::string> m_names;
};
