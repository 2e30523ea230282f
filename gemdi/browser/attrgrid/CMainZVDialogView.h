#pragma once
// The browser frame's dialog pane: a scroll area that makes each kind of dialog on first use, keeps it,
// and shows one at a time. A dialog is cached under its class, or under a non-zero key of the caller's.
#include <QScrollArea>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "gemdi/browser/attrgrid/ZVAttrSideValues.h"

class CDBModelessDialogWrapper;
class CSuperGridImageList;
class CZVDialog;
class IZVAttrGridHost;
class IZVTreeNode;

// A dialog class the pane can make (the framework's run-time class).
struct SZVDialogClass {
    const char* name;
    std::function<std::unique_ptr<CDBModelessDialogWrapper>()> create;
};

class CMainZVDialogView : public QScrollArea {
    Q_OBJECT
public:
    explicit CMainZVDialogView(QWidget* parent = nullptr);
    ~CMainZVDialogView() override;

    // What the attribute dialogs made here ask of the comparison (not owned).
    void SetGridHost(IZVAttrGridHost* host) { m_gridHost = host; }
    IZVAttrGridHost* GridHost() const { return m_gridHost; }
    // The difference and decision icons (bitmap 28013) the attribute grids draw (not owned).
    void SetStateImages(const CSuperGridImageList* images) { m_stateImages = images; }
    // The widget the dialogs live in.
    QWidget* Container() const { return m_container; }

    CDBModelessDialogWrapper* ShowDialog(const SZVDialogClass& dialogClass, QWidget* owner, std::uintptr_t key = 0);
    void SetCurrentDialog(CDBModelessDialogWrapper* dialog);
    CDBModelessDialogWrapper* GetCurrentDialog() const { return m_current; }
    void LayoutDialog();

    // The browser's entries: the attribute grid of node (key 0, or 1 for the grid that never shows
    // merge columns), the empty dialog, and Start merge for the merging grid.
    CZVDialog* ShowAttributes(IZVTreeNode* node, QWidget* owner = nullptr, std::uintptr_t key = 0,
                              ZVAttrSideValues values = {});
    void ShowEmptyAttributes(QWidget* owner = nullptr);
    void ShowMergeColumns();
    int ContentWidth() const { return m_contentWidth; }
    int ContentHeight() const { return m_contentHeight; }
    std::size_t CachedDialogs() const { return m_cache.size(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    IZVAttrGridHost* m_gridHost = nullptr;
    const CSuperGridImageList* m_stateImages = nullptr;
    QWidget* m_container;
    bool m_mergeStarted = false;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    CDBModelessDialogWrapper* m_current = nullptr;
    std::map<std::uintptr_t, std::unique_ptr<CDBModelessDialogWrapper>> m_cache;
};
