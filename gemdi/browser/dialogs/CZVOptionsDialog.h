#pragma once
// The "ZeltaVine Preferences" dialog: every property of the program's subject as a tree of typed
// editors grouped by metaclass; OK writes what the user changed into the profile, Restore Defaults
// removes the user's values.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "gemdi/browser/IZVPreferencesDialog.h"
#include "gemdi/browser/dialogs/ZVPreferencesModel.h"
#include "platform/gui/COptionTree.h"
#include "platform/repository/IPN.h"

class CZeltaVineManager;
class QPushButton;

class CZVOptionsDialog : public QDialog {
    Q_OBJECT
public:
    enum : int {
        IDD = 4284, IDC_OPTION_TREE = 4285, ID_ZV_RESTORE_DEFAULTS = 38009, IDC_OK = 1, IDC_CANCEL = 2,
        IDC_HELP = 57670
    };

    // manager (may be null): the comparison whose left project and settings are shown.
    explicit CZVOptionsDialog(const CZeltaVineManager* manager, QWidget* parent = nullptr);
    ~CZVOptionsDialog() override;

    // Builds the tree (the constructor does; again only for tests).
    virtual void BuildOptionTree();
    void OnItemChanged(COptionTreeItem* item);
    void accept() override;   // OnOK
    void OnRestoreDefaults();
    // The Help button; set by the program, none in tests.
    static void SetHelpHandler(std::function<void(unsigned helpId)> handler);
    static bool HasHelpHandler();

    COptionTree* Tree() const { return m_tree; }
    COptionTreeItem* RootItem() const { return m_root; }
    const std::vector<COptionTreeItem*>& ChangedItems() const { return m_changed; }
    QPushButton* Button(int id) const;
    // The first item of that label under a group of metaclass (tests).
    COptionTreeItem* FindItem(const std::string& metaclass, const std::string& label) const;

protected:
    void resizeEvent(QResizeEvent* event) override;   // OnSize

private:
    void AddPropertyItem(COptionTreeItem* group, const IProperty& definition, const std::string& metaclass,
                         const std::string& property);
    // Inserts an editor row labelled with the property, carrying the subject and the metaclass.
    template <class Item>
    Item* Place(std::unique_ptr<Item> item, COptionTreeItem* group, const std::string& metaclass,
                const std::string& property)
    {
        item->SetLabelText(property);
        item->SetSubjectInfo(IPN::ZeltaVine);
        item->SetMetaclassInfo(metaclass);
        item->SetEditable(true);
        return m_tree->InsertItem(std::move(item), group);
    }
    void AddEnumItem(COptionTreeItem* group, const IProperty& definition, const std::string& metaclass,
                     const std::string& property);
    // Writes the item's value when it differs from the current one; false (with error) when a write failed.
    bool WriteIfChanged(COptionTreeItem* item, std::string& error) const;
    void LayoutControls();

    ZVPreferencesModel m_model;
    COptionTree* m_tree = nullptr;
    COptionTreeItem* m_root = nullptr;
    std::vector<COptionTreeItem*> m_changed;
    QPushButton* m_restore = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
    bool m_layoutKnown = false;
    int m_buttonWidth = 0;
    int m_buttonHeight = 0;
    int m_leftMargin = 0;
    int m_bottomMargin = 0;
};

// View > Preferences' dialog over CZVOptionsDialog, for the current comparison.
class CZVPreferencesDialog : public IZVPreferencesDialog {
public:
    static std::unique_ptr<IZVPreferencesDialog> Create() { return std::make_unique<CZVPreferencesDialog>(); }
    bool DoModal(QWidget* parent) override;
};
