#pragma once
// The modeless dialog that holds the attribute grid in the browser frame's dialog pane.
#include <memory>

#include "gemdi/browser/attrgrid/CDBModelessDialogWrapper.h"
#include "gemdi/browser/attrgrid/CMainZVDialogView.h"

class CZVCtrl;
class CZVCtrlView;
class IZVAttrGridHost;
class IZVTreeNode;

class CZVDialog : public CDBModelessDialogWrapper {
    Q_OBJECT
public:
    static constexpr unsigned kTemplateId = 6138;
    static constexpr unsigned kWindowTemplateId = 6216;
    static const SZVDialogClass& RuntimeClass();

    CZVDialog();
    ~CZVDialog() override;

    // The view's grid host serves the grid; a view without one gets the current manager's.
    bool CreateInView(CMainZVDialogView* view) override;
    // Binds the grid to the node and fills it.
    void ShowRow(IZVTreeNode* node, ZVAttrSideValues values = {});
    // Enters merge mode once.
    void ShowMergeColumns();
    CZVCtrl* Ctrl() const { return m_ctrl.get(); }
    CZVCtrlView* View() const { return m_view; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<IZVAttrGridHost> m_ownHost;
    std::unique_ptr<CZVCtrl> m_ctrl;
    CZVCtrlView* m_view = nullptr;
};
