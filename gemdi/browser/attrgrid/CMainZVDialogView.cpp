/*
 * Shows one cached dialog at a time inside a container widget that scrolls when the viewport is
 * smaller than the dialog. ShowDialog makes or restores the dialog, SetCurrentDialog swaps it with
 * the one on view, and LayoutDialog fits it; resizing the pane runs the layout again. The
 * attribute functions build on ShowDialog and carry the merge state over to grids made later.
 */
#include "gemdi/browser/attrgrid/CMainZVDialogView.h"

#include <QResizeEvent>
#include <algorithm>

#include "gemdi/browser/attrgrid/CDBModelessDialogWrapper.h"
#include "gemdi/browser/attrgrid/CZVCtrlView.h"
#include "gemdi/browser/attrgrid/CZVDialog.h"

namespace {
constexpr int kBorder = 1;   // the system border of a window edge
}

CMainZVDialogView::CMainZVDialogView(QWidget* parent) : QScrollArea(parent), m_container(new QWidget)
{
    setWidgetResizable(false);
    m_container->resize(10, 10);
    setWidget(m_container);
}

CMainZVDialogView::~CMainZVDialogView()
{
    // The dialogs are also children of m_container. Deleting them here, while it still exists,
    // detaches them, so the container does not delete them a second time.
    for (auto& [key, dialog] : m_cache) dialog->OnHide();
    m_current = nullptr;
    m_cache.clear();
}

CDBModelessDialogWrapper* CMainZVDialogView::ShowDialog(const SZVDialogClass& dialogClass, QWidget* owner,
                                                        std::uintptr_t key)
{
    // Without a key the address of dialogClass identifies the dialog, so callers must pass the
    // same long-lived object each time.
    const std::uintptr_t cacheKey = key ? key : reinterpret_cast<std::uintptr_t>(&dialogClass);
    std::unique_ptr<CDBModelessDialogWrapper>& slot = m_cache[cacheKey];
    if (!slot) {
        slot = dialogClass.create();
        slot->hide();
        slot->CreateInView(this);
        // Covers a CreateInView that makes nothing, as the base version does: the dialog still
        // ends up in the container.
        if (slot->parentWidget() != m_container) slot->setParent(m_container);
        slot->hide();
        slot->SetOwner(owner);
        // Saved after CreateInView, so that controls made there are included; each later use
        // starts from this state.
        slot->SaveControlStates();
    } else {
        slot->RestoreControlStates();
    }
    CDBModelessDialogWrapper* dialog = slot.get();
    dialog->OnShow(true);
    SetCurrentDialog(dialog);
    return dialog;
}

void CMainZVDialogView::SetCurrentDialog(CDBModelessDialogWrapper* dialog)
{
    if (dialog == m_current) return;
    if (m_current) {
        // Data is fetched while the old dialog is still shown; a false result does not stop the
        // switch.
        m_current->UpdateData();
        m_current->hide();
        m_current->OnHide();
    }
    m_current = dialog;
    if (dialog) {
        // Must come before LayoutDialog, which stretches the dialog: the first call fixes the size
        // used as the scrolling minimum.
        dialog->GetInitialSize(m_contentWidth, m_contentHeight);
        dialog->show();
        LayoutDialog();
    } else {
        m_contentWidth = m_contentHeight = 1;
        m_container->resize(1, 1);
    }
}

void CMainZVDialogView::LayoutDialog()
{
    if (!m_current) return;
    const QSize client = viewport()->size();
    // With a content width of 300, a viewport of 200 keeps 300 and scrolls, while one of 500
    // stretches the dialog to 500.
    const int width = std::max(client.width(), m_contentWidth);
    const int height = std::max(client.height(), m_contentHeight);
    m_container->resize(width, height);
    // One pixel hangs over each edge, so the container clips the dialog's border: a width of 300
    // becomes 302, starting at -1.
    m_current->setGeometry(-kBorder, -kBorder, width + 2 * kBorder, height + 2 * kBorder);
}

void CMainZVDialogView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    LayoutDialog();
}

void CMainZVDialogView::focusInEvent(QFocusEvent* event)
{
    if (m_current) m_current->setFocus();
    else QScrollArea::focusInEvent(event);
}

CZVDialog* CMainZVDialogView::ShowAttributes(IZVTreeNode* node, QWidget* owner, std::uintptr_t key,
                                             ZVAttrSideValues values)
{
    auto* dialog = static_cast<CZVDialog*>(ShowDialog(CZVDialog::RuntimeClass(), owner, key));
    if (dialog->View() && dialog->View()->StateImages() != m_stateImages)
        dialog->View()->SetImageList(m_stateImages, CSuperGridView::LVSIL_STATE);
    // Brings a grid first made after the merge began up to date; grids under another key stay
    // without merge columns.
    if (m_mergeStarted && key == 0) dialog->ShowMergeColumns();
    dialog->ShowRow(node, std::move(values));
    return dialog;
}

void CMainZVDialogView::ShowEmptyAttributes(QWidget* owner)
{
    // Static, because its address is the cache key.
    static const SZVDialogClass nullDialog{"CDBNullDialog", [] { return std::make_unique<CDBNullDialog>(); }};
    ShowDialog(nullDialog, owner);
}

void CMainZVDialogView::ShowMergeColumns()
{
    // Remembered even when no grid exists yet, so that ShowAttributes can add the columns later.
    m_mergeStarted = true;
    auto found = m_cache.find(reinterpret_cast<std::uintptr_t>(&CZVDialog::RuntimeClass()));
    if (found != m_cache.end()) static_cast<CZVDialog*>(found->second.get())->ShowMergeColumns();
}
