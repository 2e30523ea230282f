/*
 * Shows the ZeltaVine properties as a tree of metaclass groups with one editor per property, and
 * writes back what the user changed. The constructor lays out the controls and fills the tree;
 * from then on the tree's change handler collects touched items in m_changed. OK goes through that
 * list, compares each value with the model's and writes the ones that differ, then reloads the
 * settings. Restore Defaults bypasses the list, resets through the model and closes the dialog by
 * way of reject.
 */
#include "gemdi/browser/dialogs/CZVOptionsDialog.h"

#include <QIcon>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>

#include "gemdi/app/CZVHelp.h"
#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/gui/COptionTree.h"
#include "platform/gui/COptionTreeItemChoice.h"
#include "platform/gui/COptionTreeItemColor.h"
#include "platform/gui/COptionTreeItemEdit.h"
#include "platform/gui/OptionTreeItemFileEdit.h"
#include "platform/fx/IEnvironmentInterface.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

namespace {

constexpr unsigned kRestoreQuestion = 38010;
// The icon resource of the dialog (the main frame's).
constexpr std::uint16_t kDialogIcon = 80;
// Dialog units of the resource: the dialog, the buttons and their row.
constexpr int kDialogWidth = 288;
constexpr int kDialogHeight = 178;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kMargin = 7;
// The least room left for the value column beside the keys.
constexpr int kValueWidth = 110;

// One handler for the process, kept outside the dialog so that it can be set before a dialog
// exists.
std::function<void(unsigned)>& helpHandler()
{
    static std::function<void(unsigned)> handler;
    return handler;
}

void setId(QWidget* control, int id) { control->setProperty("controlId", id); }

} // namespace

void CZVOptionsDialog::SetHelpHandler(std::function<void(unsigned)> handler) { helpHandler() = std::move(handler); }
bool CZVOptionsDialog::HasHelpHandler() { return bool(helpHandler()); }

CZVOptionsDialog::CZVOptionsDialog(const CZeltaVineManager* manager, QWidget* parent)
    : QDialog(parent), m_model(manager)
{
    // The dialog's icon is the one the environment gives for the main frame's resource.
    QIcon icon;
    if (IEnvironmentGUIInterface_Classic* gui = IAbsEnvironmentInterface::CurrentEnvironmentGUIInterface())
        if (gui->LoadIcon(kDialogIcon, icon)) setWindowIcon(icon);
    setWindowTitle(QStringLiteral("ZeltaVine Preferences"));
    setSizeGripEnabled(true);
    setProperty(CZVHelp::kHelpIdProperty, unsigned(IDD));
    m_tree = new COptionTree(this);
    setId(m_tree, IDC_OPTION_TREE);
    m_tree->SetItemChangedHandler([this](COptionTreeItem* item) { OnItemChanged(item); });
    auto button = [&](const char* text, int id) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        setId(b, id);
        // In a dialog Qt makes push buttons auto-default, so Enter would press the focused one;
        // with this off, OK stays the default button.
        b->setAutoDefault(false);
        return b;
    };
    m_restore = button("&Restore Defaults", ID_ZV_RESTORE_DEFAULTS);
    m_ok = button("&OK", IDC_OK);
    m_cancel = button("&Cancel", IDC_CANCEL);
    m_help = button("&Help", IDC_HELP);

    // The resource's layout in dialog units of the dialog's font; a button is never narrower than its
    // text, and the dialog never smaller than its minimum.
    const QFontMetrics fm(font());
    // A dialog unit is a quarter of the average character width across and an eighth of the font
    // height down. With a character of 8 by 16 pixels, 288 by 178 units become 576 by 356 pixels.
    const auto dx = [&](int du) { return du * fm.averageCharWidth() / 4; };
    const auto dy = [&](int du) { return du * fm.height() / 8; };
    int buttonWidth = dx(kButtonWidth);
    // The four buttons share one width, that of the widest text if it exceeds the resource's.
    for (QPushButton* b : {m_restore, m_ok, m_cancel, m_help}) buttonWidth = std::max(buttonWidth, b->sizeHint().width());
    const int buttonHeight = std::max(dy(kButtonHeight), m_restore->sizeHint().height());
    const int margin = dx(kMargin);
    // Four buttons with a margin on both sides must fit; LayoutControls sets the same sum as the
    // minimum width.
    const int width = std::max(dx(kDialogWidth), 4 * (buttonWidth + 2 * margin));
    const int height = std::max(dy(kDialogHeight), 6 * buttonHeight);
    resize(width, height);
    // Must be placed before LayoutControls runs, which takes the button size and margins from this
    // one button.
    m_restore->setGeometry(margin, height - dy(kMargin) - buttonHeight, buttonWidth, buttonHeight);
    // The first call takes the measures and the second places the remaining buttons by them, so
    // both are needed.
    LayoutControls();
    LayoutControls();
    m_ok->setDefault(true);
    connect(m_restore, &QPushButton::clicked, this, [this] { OnRestoreDefaults(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_help, &QPushButton::clicked, this, [] {
        // The handler is looked up at the click, so one set after the dialog opened still counts;
        // without one the button does nothing.
        if (helpHandler()) helpHandler()(IDD);
    });

    BuildOptionTree();
    m_tree->Expand(m_root);
    // Wide enough for the longest key and a value beside it.
    const int labels = m_tree->FitLabelColumn();
    // Adds up the label column, the least value width, the margins, the tree's frame and a
    // vertical scroll bar. The dialog is only ever widened to this, not narrowed.
    const int wanted = labels + dx(kValueWidth) + 2 * margin + m_tree->frameWidth() * 2 +
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (this->width() < wanted) resize(wanted, this->height());
}

CZVOptionsDialog::~CZVOptionsDialog() = default;

QPushButton* CZVOptionsDialog::Button(int id) const
{
    for (QPushButton* b : {m_restore, m_ok, m_cancel, m_help})
        if (b->property("controlId").toInt() == id) return b;
    return nullptr;
}

void CZVOptionsDialog::BuildOptionTree()
{
    // The list holds bare pointers to items the tree owns, so it is emptied before they are
    // deleted.
    m_changed.clear();
    m_tree->DeleteAllItems();
    auto root = std::make_unique<COptionTreeItem>();
    root->SetLabelText(IPN::ZeltaVine);
    m_root = m_tree->InsertItem(std::move(root));

    // The guard has to stand before the active project is asked for, and it stays until the tree
    // is filled because the definitions are read from that project. Without a project the tree
    // keeps its root alone.
    CZVProjectSwitchGuard active(m_model.GetLeftProject());
    const IProject* project = CurrentWorkspace::GetActiveProject();
    if (!project) return;
    for (const std::string& metaclass : ZVPreferencesModel::CollectMetaclasses(*project, IPN::ZeltaVine)) {
        if (metaclass.empty()) continue;
        auto group = std::make_unique<COptionTreeItemStatic>();
        // The label is indented for display, so the plain name is stored beside it as the
        // metaclass info; FindItem compares that and not the label.
        group->SetLabelText("  " + metaclass);
        group->SetSubjectInfo(IPN::ZeltaVine);
        group->SetMetaclassInfo(metaclass);
        COptionTreeItem* groupItem = m_tree->InsertItem(std::move(group), m_root);
        for (const std::string& property : ZVPreferencesModel::CollectProperties(*project, IPN::ZeltaVine, metaclass))
            if (const IProperty* definition =
                    ZVPreferencesModel::Definition(*project, IPN::ZeltaVine, metaclass, property))
                AddPropertyItem(groupItem, *definition, metaclass, property);
    }
}

// Picks the editor by the definition's kind and fills it with the present value. A kind without a
// case gets no row.
void CZVOptionsDialog::AddPropertyItem(COptionTreeItem* group, const IProperty& definition,
                                       const std::string& metaclass, const std::string& property)
{
    using Editor = ZVPreferencesModel::Editor;
    const Editor kind = ZVPreferencesModel::EditorFor(definition);
    if (kind == Editor::ComboBox || kind == Editor::Radio) return AddEnumItem(group, definition, metaclass, property);
    const auto place = [&](auto item) { return Place(std::move(item), group, metaclass, property); };
    // This value comes through the model, while the one below is read without it; each editor kind
    // chooses between the two.
    const auto current = [&] { return m_model.GetString(IPN::ZeltaVine, metaclass, property); };
    const auto saved = [&] { return ZVPreferencesModel::GetSaved(metaclass, property, definition); };
    switch (kind) {
    case Editor::Edit:
        place(std::make_unique<COptionTreeItemEdit>(false))->SetWindowText(current());
        break;
    case Editor::NumericEdit:
        // The user's saved value, else the definition's: an override on the command line is not shown here.
        place(std::make_unique<COptionTreeItemEdit>(true))->SetWindowText(saved());
        break;
    case Editor::CheckBox:
        place(std::make_unique<COptionTreeItemCheckBox>())
            ->SetCheck(m_model.GetBool(IPN::ZeltaVine, metaclass, property, definition.getBool()));
        break;
    case Editor::FileEdit:
        place(std::make_unique<OptionTreeItemFileEdit>(OptionTreeItemFileEdit::FileMode))
            ->SetWindowText(saved());
        break;
    case Editor::MultiLine:
        place(std::make_unique<OptionTreeItemFileEdit>(OptionTreeItemFileEdit::MultiLineMode))
            ->SetWindowText(current());
        break;
    case Editor::Font:
        place(std::make_unique<OptionTreeItemFileEdit>(OptionTreeItemFileEdit::FontMode))
            ->SetWindowText(saved());
        break;
    case Editor::Color:
        place(std::make_unique<COptionTreeItemColor>())
            ->SetColor(m_model.GetColor(IPN::ZeltaVine, metaclass, property, definition.getColor()));
        break;
    default:
        break;
    }
}

// Both enumeration kinds end up here, and the number of values alone decides: kComboBoxValues or
// more give a combo box, fewer give radio buttons.
void CZVOptionsDialog::AddEnumItem(COptionTreeItem* group, const IProperty& definition, const std::string& metaclass,
                                   const std::string& property)
{
    const std::vector<std::string> values = ZVPreferencesModel::EnumValues(definition);
    const std::string current = m_model.GetString(IPN::ZeltaVine, metaclass, property);
    if (values.size() >= ZVPreferencesModel::kComboBoxValues) {
        auto* item = Place(std::make_unique<COptionTreeItemComboBox>(true), group, metaclass, property);
        for (const std::string& value : values) item->AddString(value);
        item->SelectString(current);
        return;
    }
    auto* item = Place(std::make_unique<COptionTreeItemRadio>(), group, metaclass, property);
    // If the current text matches none of the values, no button starts out checked.
    for (const std::string& value : values) item->AddButton(value, value == current);
}

void CZVOptionsDialog::OnItemChanged(COptionTreeItem* item)
{
    if (!item) return;
    // An item is listed once, at its first change, however often it is edited; accept writes in
    // that order.
    if (std::find(m_changed.begin(), m_changed.end(), item) == m_changed.end()) m_changed.push_back(item);
}

// Answers true when the value was written or needed no writing, and false with error filled by the
// failed write. The item carries its own address: the metaclass info is the section and the label
// is the key, so a changed label would write to another key.
bool CZVOptionsDialog::WriteIfChanged(COptionTreeItem* item, std::string& error) const
{
    const std::string& section = item->GetMetaclassInfo();
    const std::string& subject = item->GetSubjectInfo();
    const std::string& key = item->GetLabelText();
    const auto writeText = [&](const std::string& value) {
        // An equal value ends the expression before the write, so editing a text and then putting
        // it back stores nothing.
        return value == m_model.GetString(subject, section, key) ||
               ZVPreferencesModel::WriteString(section, key, value, error);
    };
    switch (item->GetKind()) {
    case COptionTreeItem::Kind::Edit: return writeText(static_cast<COptionTreeItemEdit*>(item)->GetWindowText());
    case COptionTreeItem::Kind::FileEdit:
        return writeText(static_cast<OptionTreeItemFileEdit*>(item)->GetWindowText());
    case COptionTreeItem::Kind::ComboBox:
        return writeText(static_cast<COptionTreeItemComboBox*>(item)->GetSelectedText());
    case COptionTreeItem::Kind::Radio: return writeText(static_cast<COptionTreeItemRadio*>(item)->GetCheckedText());
    default: break;
    }
    // Only check boxes and colours need the definition, for the default the model falls back on;
    // the text kinds have returned by now. Without a definition the defaults are false and 0.
    CZVProjectSwitchGuard active(m_model.GetLeftProject());
    const IProject* project = CurrentWorkspace::GetActiveProject();
    const IProperty* definition = project ? ZVPreferencesModel::Definition(*project, subject, section, key) : nullptr;
    if (item->GetKind() == COptionTreeItem::Kind::CheckBox) {
        const bool value = static_cast<COptionTreeItemCheckBox*>(item)->GetCheck();
        const bool def = definition ? definition->getBool() : false;
        // Example: a box now checked whose model value is false differs, so 1 is written; a box
        // checked and cleared again is equal and is skipped.
        return value == m_model.GetBool(subject, section, key, def) ||
               ZVPreferencesModel::WriteInt(section, key, value ? 1 : 0, error);
    }
    if (item->GetKind() == COptionTreeItem::Kind::Color) {
        const std::uint32_t value = static_cast<COptionTreeItemColor*>(item)->GetColor();
        const std::uint32_t def = definition ? definition->getColor() : 0;
        return value == m_model.GetColor(subject, section, key, def) ||
               ZVPreferencesModel::WriteColor(section, key, value, error);
    }
    // Kinds that hold no value, such as a group, count as done so that they do not stop accept.
    return true;
}

void CZVOptionsDialog::accept()
{
    // Stops at the first failure and keeps the dialog open. Values written before it stay written,
    // as there is no rollback.
    for (COptionTreeItem* item : m_changed) {
        std::string error;
        if (!WriteIfChanged(item, error)) {
            // The edits stay: the user can try again or cancel.
            notifyUser(error, 2);
            return;
        }
    }
    // Reloaded after the last write and before closing, so that the model works with the new
    // values.
    m_model.ReloadSettings();
    QDialog::accept();
}

void CZVOptionsDialog::OnRestoreDefaults()
{
    if (notifyUserAndAsk(ZVStringTable::get(kRestoreQuestion), QlMB::YesNo | QlMB::IconQuestion) != QlMB::IdYes)
        return;
    std::string error;
    if (!m_model.RestoreDefaults(IPN::ZeltaVine, error)) {
        // Nothing closes on a failed write: the user is told which value stayed.
        if (!error.empty()) notifyUser(error, 2);
        // Some values may have been reset before the failure, so the model is read again here too.
        m_model.ReloadSettings();
        return;
    }
    m_model.ReloadSettings();
    // Pending edits are dropped, since the restored defaults replace them.
    m_changed.clear();
    // Queued so that the dialog closes after this click handler has returned. It goes through
    // reject, so DoModal answers false even though the defaults were written.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

// Looks two levels down, group and then property, and answers null when either is not found. The
// label is compared exactly, including case.
COptionTreeItem* CZVOptionsDialog::FindItem(const std::string& metaclass, const std::string& label) const
{
    for (COptionTreeItem* group : m_tree->ChildrenOf(m_root)) {
        if (group->GetMetaclassInfo() != metaclass) continue;
        for (COptionTreeItem* item : m_tree->ChildrenOf(group))
            if (item->GetLabelText() == label) return item;
    }
    return nullptr;
}

void CZVOptionsDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutControls();
}

// The first call reads the measures from m_restore and later calls place the buttons by them; both
// set the tree. Keeping the measures fixed holds the buttons at the same size and distance from
// the edges through each resize.
void CZVOptionsDialog::LayoutControls()
{
    const int width = this->width();
    const int height = this->height();
    if (!m_layoutKnown) {
        const QRect r = m_restore->geometry();
        m_buttonWidth = r.width();
        m_buttonHeight = r.height();
        m_leftMargin = r.left();
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1. In a height of
        // 356, a button at 316 that is 28 high has bottom 343, which leaves 356 - 343 - 1 = 12.
        m_bottomMargin = height - r.bottom() - 1;
        m_layoutKnown = true;
        setMinimumSize(4 * (m_buttonWidth + 2 * m_leftMargin), 6 * m_buttonHeight);
    } else {
        const int top = height - m_bottomMargin - m_buttonHeight;
        // Help, Cancel and OK are counted from the right edge, one margin apart. With width 576,
        // margin 14 and buttons of 100 they start at 462, 348 and 234, while Restore stays at the
        // left.
        const int helpLeft = width - m_leftMargin - m_buttonWidth;
        m_restore->setGeometry(m_leftMargin, top, m_buttonWidth, m_buttonHeight);
        m_help->setGeometry(helpLeft, top, m_buttonWidth, m_buttonHeight);
        m_cancel->setGeometry(helpLeft - (m_buttonWidth + m_leftMargin), top, m_buttonWidth, m_buttonHeight);
        m_ok->setGeometry(helpLeft - 2 * (m_buttonWidth + m_leftMargin), top, m_buttonWidth, m_buttonHeight);
    }
    const int buttonsTop = height - m_bottomMargin - m_buttonHeight;
    // The tree keeps the bottom margin plus 1 above and below itself. With buttonsTop 316 and
    // margin 12 it starts at 13 and is 290 high, ending 13 above the buttons. The height is held
    // at 0 or more for a very low dialog.
    m_tree->setGeometry(m_leftMargin, m_bottomMargin + 1, width - 2 * m_leftMargin,
                        std::max(0, buttonsTop - m_bottomMargin - m_bottomMargin - 2));
}

// True means OK was pressed and the writes succeeded; Cancel and a completed Restore Defaults both
// give false.
bool CZVPreferencesDialog::DoModal(QWidget* parent)
{
    CZVOptionsDialog dialog(CZeltaVineManager::getGlobal(), parent);
    return dialog.exec() == QDialog::Accepted;
}
