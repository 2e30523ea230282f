/*
 * Builds the file selection dialog, checks the entries on OK and hands them over as one
 * SZVSelectedFiles. The Browse buttons share one path: it works out a start folder, asks the
 * injected chooser or the Qt file dialog, and writes back on success. The folders, the cached
 * setting and the chooser live in one process-wide state, so they outlast a single dialog, while
 * the filter index belongs to the dialog. CZVSelectFilesDialog wraps this in a modal call.
 */
#include "gemdi/browser/dialogs/COpenFilesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>
#include <optional>

#include "gemdi/browser/dialogs/ZVSelectFilesRules.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/gui/IProjectManager.h"
#include "platform/util/QlNotify.h"

namespace {

// Characters a path field shows without scrolling.
constexpr int kPathFieldChars = 80;

// Shared by the dialogs of the process; a new dialog starts browsing where the last one left off.
struct ProcessState {
    std::array<std::string, 3> folders;   // per Browse button
    std::optional<bool> suppressCheck;
    COpenFilesDialog::FileChooser chooser;
};

ProcessState& state()
{
    static ProcessState s;
    return s;
}

// The chooser used when none was injected. On Cancel it leaves path and filterIndex as they were.
bool chooseWithFileDialog(QWidget* parent, const COpenFilesDialog::SChooserRequest& request, std::string& path,
                          unsigned& filterIndex)
{
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    const QStringList filters = QString::fromStdString(request.filter).split(QStringLiteral(";;"));
    dialog.setNameFilters(filters);
    // The index may lie past the end of this filter list; Qt's own first choice then stands.
    if (request.filterIndex < unsigned(filters.size())) dialog.selectNameFilter(filters[int(request.filterIndex)]);
    if (!request.folder.empty()) dialog.setDirectory(QString::fromStdString(request.folder));
    if (!request.file.empty()) dialog.selectFile(QString::fromStdString(request.file));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    path = dialog.selectedFiles().first().toStdString();
    // indexOf gives -1 for a filter that is not in the list, which would become a huge unsigned
    // number; it is raised to 0 first.
    filterIndex = unsigned(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
    return true;
}

void setId(QWidget* control, int id) { control->setProperty("controlId", id); }

} // namespace

void COpenFilesDialog::SetFileChooser(FileChooser chooser) { state().chooser = std::move(chooser); }

// The injected chooser is carried over the reset, so a test can clear the folders and the setting
// without installing it again.
void COpenFilesDialog::ResetProcessState()
{
    FileChooser chooser = std::move(state().chooser);
    state() = ProcessState{};
    state().chooser = std::move(chooser);
}

COpenFilesDialog::COpenFilesDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select files"));
    auto* files = new QGroupBox(QStringLiteral("Files to compare"));
    auto* grid = new QGridLayout(files);
    // Takes two grid rows, the label in r and the field with its button in r + 1, so the left unit
    // uses 0 and 1 and the right unit 2 and 3. It captures grid by reference and adds to whatever
    // grid points to at the time of the call.
    auto row = [&](int r, const char* label, QLineEdit*& edit, int editId, int buttonId, QLabel** labelOut = nullptr,
                   QPushButton** buttonOut = nullptr) {
        auto* l = new QLabel(QString::fromUtf8(label));
        edit = new QLineEdit;
        l->setBuddy(edit);
        setId(edit, editId);
        auto* browse = new QPushButton(QStringLiteral("Browse..."));
        setId(browse, buttonId);
        grid->addWidget(l, r, 0, 1, 2);
        grid->addWidget(edit, r + 1, 0);
        grid->addWidget(browse, r + 1, 1);
        if (labelOut) *labelOut = l;
        if (buttonOut) *buttonOut = browse;
        return browse;
    };
    QPushButton* browseLeft = row(0, "&Left side Quillane unit", m_leftEdit, IDC_LEFT, IDC_BROWSE_LEFT);
    QPushButton* browseRight = row(2, "&Right side Quillane unit", m_rightEdit, IDC_RIGHT, IDC_BROWSE_RIGHT);
    m_nested = new QCheckBox(QStringLiteral("Include &nested units in comparison"));
    setId(m_nested, IDC_NESTED);
    m_nested->setChecked(true);
    grid->addWidget(m_nested, 4, 0, 1, 2);

    auto* threeWayBox = new QGroupBox;
    auto* baseGrid = new QGridLayout(threeWayBox);
    m_threeWay = new QCheckBox(QStringLiteral("Perform 3-w&ay comparison with base unit"));
    setId(m_threeWay, IDC_THREE_WAY);
    baseGrid->addWidget(m_threeWay, 0, 0, 1, 2);
    // Points the row helper at the base group's grid for one call; the second swap puts the
    // pointers back.
    std::swap(grid, baseGrid);
    row(1, "&Base Quillane unit", m_baseEdit, IDC_BASE, IDC_BROWSE_BASE, &m_baseLabel, &m_browseBase);
    std::swap(grid, baseGrid);
    setId(m_baseLabel, IDC_BASE_LABEL);

    m_suppress = new QCheckBox(QStringLiteral("Suppress propagated renaming differences"));
    setId(m_suppress, IDC_SUPPRESS_RENAME);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    setId(buttons->button(QDialogButtonBox::Ok), 1);
    setId(buttons->button(QDialogButtonBox::Cancel), 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(files);
    layout->addWidget(threeWayBox);
    layout->addWidget(m_suppress);
    layout->addWidget(buttons);

    connect(browseLeft, &QPushButton::clicked, this, [this] { OnBrowseLeft(); });
    connect(browseRight, &QPushButton::clicked, this, [this] { OnBrowseRight(); });
    connect(m_browseBase, &QPushButton::clicked, this, [this] { OnBrowseBase(); });
    connect(m_threeWay, &QCheckBox::toggled, this, [this] { OnThreeWay(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &COpenFilesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COpenFilesDialog::reject);

    // The resource's 340 dialog units across: a path field shows a long path whole, and the dialog
    // grows with the user's resize while keeping its contents' height.
    const QFontMetrics metrics(font());
    // With an average character width of 7 pixels the minimum is 7 * 80 = 560 pixels.
    for (QLineEdit* edit : {m_leftEdit, m_rightEdit, m_baseEdit})
        edit->setMinimumWidth(metrics.averageCharWidth() * kPathFieldChars);
    setSizeGripEnabled(true);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    // The layout holds four widgets here, so the stretch goes in at index 3, above the button box,
    // and takes up spare height.
    layout->insertStretch(layout->count() - 1, 1);

    // OnInitDialog
    UpdateBaseControls();
    // The setting's answer is kept in the process state, so later dialogs do not depend on reading
    // it again.
    m_suppressShown =
        ZVSettingsAccess::isGeneralSettingOnCached(state().suppressCheck, "CompareDialogSuppressRenameDiffsCheck");
    m_suppress->setVisible(m_suppressShown);
}

// Called from the constructor as well as on each toggle, because the check starts out clear and
// sends no signal for that.
void COpenFilesDialog::UpdateBaseControls()
{
    const bool on = m_threeWay->isChecked();
    m_baseLabel->setEnabled(on);
    m_baseEdit->setEnabled(on);
    m_browseBase->setEnabled(on);
}

void COpenFilesDialog::OnThreeWay() { UpdateBaseControls(); }

// Searches nested children too, as the fields sit inside group boxes. A widget without the
// property reads as 0, so 0 cannot serve as a control id.
QWidget* COpenFilesDialog::Control(int id) const
{
    for (QWidget* child : findChildren<QWidget*>())
        if (child->property("controlId").toInt() == id) return child;
    return nullptr;
}

// button indexes the remembered folders and must be 0, 1 or 2. The reference points into the
// process state, so assigning to it at the end is what makes the folder last.
void COpenFilesDialog::BrowseForUnit(QLineEdit* edit, int button)
{
    std::string& remembered = state().folders[std::size_t(button)];
    const ZVSelectFilesRules::SBrowseStart start = ZVSelectFilesRules::browseStart(edit->text().toStdString(), remembered);
    SChooserRequest request{start.folder, start.file, IProjectManager::GenerateQlnUnitFileFilter(), m_filterIndex};
    const FileChooser& chooser = state().chooser;
    std::string path;
    unsigned index = m_filterIndex;
    // Cancel leaves the field, the filter index and the remembered folder untouched, since the
    // chooser writes to locals.
    if (!(chooser ? chooser(this, request, path, index) : chooseWithFileDialog(this, request, path, index))) return;
    edit->setText(QString::fromStdString(path));
    m_filterIndex = index;
    remembered = ZVSelectFilesRules::folderPart(path);
}

// The base path is passed on even when the three-way check is off, so a caller must look at
// baseAware before using it.
SZVSelectedFiles COpenFilesDialog::Selected() const
{
    SZVSelectedFiles files;
    files.left = m_leftEdit->text().toStdString();
    files.right = m_rightEdit->text().toStdString();
    files.base = m_baseEdit->text().toStdString();
    files.withDescendants = m_nested->isChecked();
    files.baseAware = m_threeWay->isChecked();
    return files;
}

void COpenFilesDialog::accept()
{
    const SZVSelectedFiles files = Selected();
    // A result other than 0 is the string id of the refusal; the dialog then stays open with its
    // entries.
    if (const unsigned refused = ZVSelectFilesRules::checkEntries(files.left, files.right, files.base, files.baseAware)) {
        notifyUser(ZVStringTable::get(refused), 2);
        return;
    }
    // The override is set only when the user could see the check; a hidden one must not decide it
    // by its unchecked default.
    if (m_suppressShown) CZeltaVineManager::setSuppressRenamePropagatedDiffsOverride(m_suppress->isChecked());
    QDialog::accept();
}

bool CZVSelectFilesDialog::DoModal(SZVSelectedFiles& files)
{
    COpenFilesDialog dialog;
    // files is written on OK alone, so after Cancel the caller still has its earlier values.
    if (dialog.exec() != QDialog::Accepted) return false;
    files = dialog.Selected();
    return true;
}
