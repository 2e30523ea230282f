#pragma once
// The features view: the name, kind, owner and description of one model element and its other
// attributes, one row each. The hot features view shows the element selected in the active
// diagram view; it lives in a dockable frame of the main window, made through the features
// template (published here by start-up), and is shown with ID_ZV_FEATURES and hidden again.
#include <vector>

#include "platform/fx/CView.h"

class CFeaturesViewDockableFrame;
class IDObject;
class IMultiDocTemplateExt;
class QTreeWidget;

class CMainDialogView : public CView {
    FX_DECLARE_DYNCREATE(CMainDialogView)
public:
    explicit CMainDialogView(QWidget* parent = nullptr);

    // The template the hot features view is made through; null: none is shown.
    inline static IMultiDocTemplateExt* m_spFeaturesTemplate = nullptr;

    // Shows the element's features (null: none).
    void ShowElement(const IDObject* element);
    const IDObject* GetElement() const { return m_element; }
    QTreeWidget* GetTable() const { return m_table; }

    // 1 shows the hot features view (made on first use, docked at the main window's right, showing
    // the selected element), 0 hides it.
    static void ShowHotFeatures(int show);
    static bool IsHotFeaturesVisible();
    // The hot view and its frame, or null before the first show (or once the main window is gone).
    static CMainDialogView* GetHotFeaturesView();
    static CFeaturesViewDockableFrame* GetHotFeaturesFrame();
    // The unpinned features dialogs: there are none here.
    static void* OpenUnpinnedFeaturesDialog();
    static void CloseAllUnPinnedFeaturesDialog();
    // Every ShowHotFeatures call, in order (tests).
    static const std::vector<int>& Calls();
    static void ResetForTests();

private:
    QTreeWidget* m_table = nullptr;
    const IDObject* m_element = nullptr;
};
