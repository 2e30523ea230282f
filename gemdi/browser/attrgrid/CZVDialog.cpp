/*
 * Joins the attribute grid and its view in one dialog. CreateInView builds the grid over a host
 * and then the view over the grid; ShowRow and ShowMergeColumns change the grid first and then
 * have the view take over its columns.
 */
#include "gemdi/browser/attrgrid/CZVDialog.h"

#include <QPalette>

#include "gemdi/browser/attrgrid/CZVAttrGridManagerHost.h"
#include "gemdi/browser/attrgrid/CZVCtrl.h"
#include "gemdi/browser/attrgrid/CZVCtrlView.h"
#include "gemdi/browser/grid/SuperGridColour.h"

const SZVDialogClass& CZVDialog::RuntimeClass()
{
    static const SZVDialogClass cls{"CZVDialog", [] { return std::make_unique<CZVDialog>(); }};
    return cls;
}

CZVDialog::CZVDialog() : CDBModelessDialogWrapper(kTemplateId) {}

CZVDialog::~CZVDialog()
{
    // As a Qt child the view would otherwise be deleted by the base destructor, after m_ctrl,
    // while it still holds a reference to the grid.
    delete m_view;   // before the grid it shows
    m_view = nullptr;
}

bool CZVDialog::CreateInView(CMainZVDialogView* view)
{
    setParent(view->Container());
    IZVAttrGridHost* host = view->GridHost();
    if (!host) {
        // Declared before m_ctrl, so on destruction it outlives the grid built on it.
        m_ownHost = std::make_unique<CZVAttrGridManagerHost>();
        host = m_ownHost.get();
    }
    m_ctrl = std::make_unique<CZVCtrl>(*host);
    const QPalette palette = this->palette();
    m_ctrl->SetSystemColours(ToColourRef(palette.color(QPalette::Button)), ToColourRef(palette.color(QPalette::Base)),
                             ToColourRef(palette.color(QPalette::Text)));
    m_ctrl->InsertColumns();
    m_view = new CZVCtrlView(*m_ctrl, this);
    resize(400, 200);
    m_view->setGeometry(rect());
    return true;
}

void CZVDialog::ShowRow(IZVTreeNode* node, ZVAttrSideValues values)
{
    if (!m_ctrl) return;
    m_ctrl->SetNode(node, std::move(values));
    m_view->ApplyColumns();
}

void CZVDialog::ShowMergeColumns()
{
    if (!m_ctrl) return;
    m_ctrl->ShowMergeColumns();
    m_view->ApplyColumns();
}

void CZVDialog::resizeEvent(QResizeEvent* event)
{
    CDBModelessDialogWrapper::resizeEvent(event);
    // A resize can come before CreateInView has made the view.
    if (m_view) m_view->setGeometry(rect());
}
