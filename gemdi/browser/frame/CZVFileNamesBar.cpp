/*
 * Wraps the list window in a tabbed dock and puts the heading texts in front of the names it is
 * given. The heading pair must match the column count of 2 passed to FillGrid.
 */
#include "gemdi/browser/frame/CZVFileNamesBar.h"

#include "gemdi/browser/frame/CZVDocListWindow.h"
#include "gemdi/res/ZVStringTable.h"

#include <QTabWidget>

namespace {
constexpr unsigned kTabLabel = 49682;
constexpr unsigned kAliasHeader = 49680;
constexpr unsigned kFileHeader = 49681;
constexpr unsigned kBarTitle = 49785;

std::vector<std::string> headers()
{
    return {std::string(ZVStringTable::get(kAliasHeader)), std::string(ZVStringTable::get(kFileHeader))};
}
} // namespace

CZVFileNamesBar::CZVFileNamesBar(QWidget* parent)
    : QDockWidget(QString::fromUtf8(ZVStringTable::get(kBarTitle).data()), parent)
{
    setObjectName("CZVFileNamesBar");
    m_tabs = new QTabWidget(this);
    m_tabs->setTabPosition(QTabWidget::South);
    m_list = new CZVDocListWindow(m_tabs);
    m_tabs->addTab(m_list, QString::fromUtf8(ZVStringTable::get(kTabLabel).data()));
    setWidget(m_tabs);
    // With headings alone the list starts with its columns and no rows.
    m_list->FillGrid(2, headers());
}

CZVFileNamesBar::~CZVFileNamesBar() = default;

void CZVFileNamesBar::SetFileNames(const std::vector<std::string>& names)
{
    m_names = names;
    std::vector<std::string> strings = headers();
    // Three sides give 6 names, 8 strings with the headings, and so 3 rows below them.
    strings.insert(strings.end(), names.begin(), names.end());
    m_list->FillGrid(2, strings);
}

void CZVFileNamesBar::Clear()
{
    m_names.clear();
    m_list->Clear();
}
