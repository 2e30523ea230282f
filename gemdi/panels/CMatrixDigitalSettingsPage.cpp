/*
 * Edits a display's single style number as two lists, colour and pixel size. Read splits property
 * 1 of the control into the two indexes, OnInitDialog fills the lists and selects them, Exchange
 * moves them between members and lists, and OnApply joins them again and puts the result into the
 * control.
 */
#include "gemdi/panels/CMatrixDigitalSettingsPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLayout>

#include "gemdi/res/ZVStringTable.h"

namespace {
constexpr int kColourList = 1268;
constexpr int kSizeList = 1269;

void fill(QComboBox* list, unsigned first, unsigned last, int selected)
{
    list->clear();
    for (unsigned id = first; id <= last; ++id) list->addItem(QString::fromUtf8(ZVStringTable::get(id).data()));
    list->setCurrentIndex(selected < list->count() ? selected : -1);
}
} // namespace

CMatrixDigitalSettingsPage::CMatrixDigitalSettingsPage(CAxWindow* window, CGIControl* graphicItem)
    : CControlSettingsPage(454, window, graphicItem)
{
    auto* form = new QFormLayout;
    for (const auto& [id, label] : {std::pair{kColourList, "Color:"}, std::pair{kSizeList, "Pixel size:"}}) {
        auto* list = new QComboBox(this);
        list->setObjectName(QString::number(id));
        form->addRow(QString::fromLatin1(label), list);
    }
    static_cast<QBoxLayout*>(layout())->addLayout(form);
    Read();
}

void CMatrixDigitalSettingsPage::Read()
{
    int style = 0;
    if (!GetShort(1, style)) style = 0;
    // Style 14, for example, is colour 5 in size 1, and OnApply rebuilds it as 1 * 9 + 5.
    m_colour = style % 9;
    m_size = style / 9;
}

bool CMatrixDigitalSettingsPage::OnInitDialog()
{
    Read();
    UpdateData(false);
    // The selection is made again along with the items, because an index set on a list that is
    // still empty selects nothing.
    fill(Item<QComboBox>(kColourList), 49074, 49082, m_colour);
    fill(Item<QComboBox>(kSizeList), 49083, 49085, m_size);
    return true;
}

void CMatrixDigitalSettingsPage::Exchange(bool save)
{
    auto* colours = Item<QComboBox>(kColourList);
    auto* sizes = Item<QComboBox>(kSizeList);
    if (save) {
        m_colour = colours->currentIndex();
        m_size = sizes->currentIndex();
        return;
    }
    colours->setCurrentIndex(m_colour < colours->count() ? m_colour : -1);
    sizes->setCurrentIndex(m_size < sizes->count() ? m_size : -1);
}

bool CMatrixDigitalSettingsPage::OnApply()
{
    if (GetWindow()) Put(1, COleVariant::I2(static_cast<int16_t>(m_size * 9 + m_colour)));
    return true;
}
