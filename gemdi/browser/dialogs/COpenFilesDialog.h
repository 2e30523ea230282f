#pragma once
// The "Select files" dialog of File > Compare: the left, right and optional base unit, nested units and
// the three-way switch. Browse goes through an injectable file chooser (a QFileDialog by default).
#include <QDialog>
#include <functional>
#include <string>

#include "gemdi/browser/IZVSelectFilesDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class COpenFilesDialog : public QDialog {
    Q_OBJECT
public:
    // Control ids.
    enum : int {
        IDC_LEFT = 27002, IDC_BROWSE_LEFT = 27003, IDC_RIGHT = 27004, IDC_BROWSE_RIGHT = 27005,
        IDC_THREE_WAY = 27006, IDC_BASE_LABEL = 27007, IDC_BASE = 27009, IDC_BROWSE_BASE = 27010,
        IDC_NESTED = 27011, IDC_SUPPRESS_RENAME = 27014
    };
    struct SChooserRequest {
        std::string folder;   // initial folder (may be empty)
        std::string file;     // initial file (may be empty)
        std::string filter;
        unsigned filterIndex = 0;
    };
    // Answers the chosen full path and the filter index; false on Cancel.
    using FileChooser = std::function<bool(QWidget* parent, const SChooserRequest&, std::string& path, unsigned& filterIndex)>;

    explicit COpenFilesDialog(QWidget* parent = nullptr);

    static void SetFileChooser(FileChooser chooser);
    // Forgets the remembered Browse folders and the once-read setting (tests).
    static void ResetProcessState();

    void OnBrowseLeft() { BrowseForUnit(m_leftEdit, 0); }
    void OnBrowseRight() { BrowseForUnit(m_rightEdit, 1); }
    void OnBrowseBase() { BrowseForUnit(m_baseEdit, 2); }
    void OnThreeWay();
    void accept() override;   // OnOK

    SZVSelectedFiles Selected() const;
    QWidget* Control(int id) const;
    bool IsSuppressShown() const { return m_suppressShown; }

private:
    void BrowseForUnit(QLineEdit* edit, int button);
    void UpdateBaseControls();

    QLineEdit* m_leftEdit;
    QLineEdit* m_rightEdit;
    QLineEdit* m_baseEdit;
    QCheckBox* m_nested;
    QCheckBox* m_threeWay;
    QCheckBox* m_suppress;
    QLabel* m_baseLabel;
    QPushButton* m_browseBase;
    unsigned m_filterIndex = 0;
    bool m_suppressShown = false;
};

// File > Compare's dialog over COpenFilesDialog.
class CZVSelectFilesDialog : public IZVSelectFilesDialog {
public:
    static std::unique_ptr<IZVSelectFilesDialog> Create() { return std::make_unique<CZVSelectFilesDialog>(); }
    bool DoModal(SZVSelectedFiles& files) override;
};
