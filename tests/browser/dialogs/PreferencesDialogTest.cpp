// The Preferences dialog: the editor of each property type, groups and their order, values read
// through the settings chain and written only when changed, Restore Defaults, a profile that cannot
// be written, the button layout, and a screenshot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "gemdi/app/ZVFactoryDefinitions.h"
#include "gemdi/app/ZVSettings.h"
#include "gemdi/browser/dialogs/CZVOptionsDialog.h"
#include "gemdi/engine/manager/CZVSettingOverrides.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"
#include "platform/gui/COptionTree.h"
#include "platform/gui/COptionTreeItemChoice.h"
#include "platform/gui/COptionTreeItemColor.h"
#include "platform/gui/COptionTreeItemEdit.h"
#include "platform/gui/OptionTreeItemFileEdit.h"
#include "platform/repository/IPN.h"
#include "platform/repository/IProject.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlEnvVar.h"
#include "platform/util/QlNotify.h"
#include "tests/browser/grid/GridTestApp.h"
#include "tests/engine/common/ZVTestManager.h"
#include "tests/engine/common/ZVTestProfile.h"

namespace {

using T = IProperty::Type;
using Editor = ZVPreferencesModel::Editor;
// Serves as the metaclass of the properties and as the section of the profile, which is why
// messages name a setting as "PrefsTest::Text".
constexpr const char* kSection = "PrefsTest";

// Answers questions from a script and records every text.
class ScriptedPresenter : public IQlMessagePresenter {
public:
    // Registers itself for as long as it lives. Tests declare it before the dialog, so it is still
    // there when the dialog is destroyed.
    ScriptedPresenter() { qlSetMessagePresenter(this); }
    ~ScriptedPresenter() override { qlSetMessagePresenter(nullptr); }
    void notify(const std::string& text, int) override { texts.push_back(text); }
    int ask(const std::string& text, unsigned, int) override
    {
        texts.push_back(text);
        return answer;
    }
    QlOneTimeReply askOneTime(const QlOneTimeRequest&) override { return {}; }
    int answer = QlMB::IdNo;
    std::vector<std::string> texts;
};

// A profile service whose writes of one key fail.
class FailingProfile : public IAppProfileService {
public:
    // Refuses the one key before anything is written, so a value stored earlier stays in place;
    // other keys are written as usual. With failKey left empty, normal keys all pass.
    bool WriteProfileString(std::string_view section, std::string_view key, const char* value) override
    {
        if (key == failKey) return false;
        return IAppProfileService::WriteProfileString(section, key, value);
    }
    std::string failKey;
};

class PreferencesDialog : public ::testing::Test {
protected:
    // Each side gets one project, passed twice. The left one is kept in m_left as a plain pointer,
    // because the tests add site properties to it and read definitions through it.
    void SetUp() override
    {
        qlResetNotifyForTests();
        ZVSettings::ResetForTests();
        auto* left = new IProject;
        auto* right = new IProject;
        m_left = left;
        manager.setComparedModels(left, left, right, right, false, nullptr, nullptr);
    }
    // Factory properties are static, not part of a project, so they would outlive the test.
    // Passing null removes each one that factory() noted down.
    void TearDown() override
    {
        for (const auto& [metaclass, key] : m_factory) IProject::setFactoryProperty(IPN::ZeltaVine, metaclass, key, nullptr);
        ZVSettings::ResetForTests();
        qlResetNotifyForTests();
    }
    // Use this and not setFactoryProperty directly, since TearDown clears only what is listed in
    // m_factory.
    void factory(const char* metaclass, const char* key, T type, const char* def, const char* values = "")
    {
        IProject::setFactoryProperty(IPN::ZeltaVine, metaclass, key,
                                     std::make_unique<IProperty>(IProperty::definition(type, def, values)));
        m_factory.emplace_back(metaclass, key);
    }
    // Sets the value on the left project alone, the one whose properties the dialog lists.
    void site(const char* metaclass, const char* key, T type, const char* value)
    {
        m_left->setSiteProperty(IPN::ZeltaVine, metaclass, key, std::make_unique<IProperty>(type, value));
    }
    // Gives an empty string both for a missing entry and for an empty one. Tests that must tell
    // them apart look at the result of qlGetEnvVar instead.
    std::string profileValue(const char* key)
    {
        std::string out;
        qlGetEnvVar(kSection, key, out);
        return out;
    }
    // The result is null when the row is missing and also when it has another kind of editor, so a
    // test that uses it checks the editor's type as well.
    template <class Item>
    Item* item(CZVOptionsDialog& d, const char* key, const char* metaclass = kSection)
    {
        return dynamic_cast<Item*>(d.FindItem(metaclass, key));
    }

    ZVTestProfile profile{"PreferencesDialog"};
    ZVTestManager manager;
    IProject* m_left = nullptr;
    std::vector<std::pair<std::string, std::string>> m_factory;
};

// An enumeration gets radio buttons for up to three values and a combo box from four. "a;b, c ,d"
// counts as four because semicolon and comma both separate, and one without a list still gets
// radio buttons.
TEST(PreferencesModel, PropertyTypeToEditor)
{
    const struct {
        IProperty definition;
        Editor want;
    } cases[] = {
        {IProperty::definition(T::String, "x"), Editor::Edit},
        {IProperty::definition(T::Int, "1"), Editor::NumericEdit},
        {IProperty::definition(T::Double, "1.5"), Editor::NumericEdit},
        {IProperty::definition(T::Bool, "True"), Editor::CheckBox},
        {IProperty::definition(T::Enum, "a", "a,b,c"), Editor::Radio},
        {IProperty::definition(T::Enum, "a", "a;b, c ,d"), Editor::ComboBox},
        {IProperty::definition(T::Enum, "a"), Editor::Radio},
        {IProperty::definition(T::File, "/f"), Editor::FileEdit},
        {IProperty::definition(T::Color, "1,2,3"), Editor::Color},
        {IProperty::definition(T::MultiLine, "l"), Editor::MultiLine},
        {IProperty::definition(T::Font, "Sans,9"), Editor::Font},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZVPreferencesModel::EditorFor(c.definition), c.want) << IProperty::propertyType2String(c.definition.getType());
    // Blanks around a value are cut off and empty entries dropped, so " a ;b,,c" gives three
    // values, not four.
    EXPECT_EQ(ZVPreferencesModel::EnumValues(IProperty::definition(T::Enum, "", " a ;b,,c")),
              (std::vector<std::string>{"a", "b", "c"}));
}

// Setting a value hides the default but does not replace it, so the default can still be asked for
// afterwards.
TEST(PreferencesModel, DefinitionsAnswerTheSetValueElseTheDefault)
{
    IProperty p = IProperty::definition(T::Int, "7");
    EXPECT_EQ(p.getValue(), "7");
    EXPECT_FALSE(p.hasSetValue());
    p.setValue("9");
    EXPECT_EQ(p.getValue(), "9");
    EXPECT_EQ(p.getDefaultValue(), "7");
}

TEST_F(PreferencesDialog, EditorsOfEachTypeWithTheirValues)
{
    factory(kSection, "Text", T::String, "plain");
    factory(kSection, "Count", T::Int, "3");
    factory(kSection, "Ratio", T::Double, "0.5");
    factory(kSection, "Flag", T::Bool, "True");
    factory(kSection, "Path", T::File, "/usr/bin/tool");
    factory(kSection, "Lines", T::MultiLine, "one");
    factory(kSection, "Face", T::Font, "DejaVu Sans,9");
    factory(kSection, "Shade", T::Color, "10,20,30");
    // The override reaches the string but not the number: "Text" shows the command line's value
    // while "Count" keeps 3 instead of 99.
    CZeltaVineManager::setSettingOverride("Text", "from the command line");
    CZeltaVineManager::setSettingOverride("Count", "99");
    CZVOptionsDialog d(&manager);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ZeltaVine Preferences"));
    EXPECT_EQ(item<COptionTreeItemEdit>(d, "Text")->GetWindowText(), "from the command line");
    ASSERT_TRUE(item<COptionTreeItemEdit>(d, "Count")->IsNumeric());
    EXPECT_EQ(item<COptionTreeItemEdit>(d, "Count")->GetWindowText(), "3");   // the definition's value
    EXPECT_EQ(item<COptionTreeItemEdit>(d, "Ratio")->GetWindowText(), "0.5");
    EXPECT_TRUE(item<COptionTreeItemCheckBox>(d, "Flag")->GetCheck());
    EXPECT_EQ(item<OptionTreeItemFileEdit>(d, "Path")->GetMode(), OptionTreeItemFileEdit::FileMode);
    EXPECT_EQ(item<OptionTreeItemFileEdit>(d, "Path")->GetWindowText(), "/usr/bin/tool");
    EXPECT_EQ(item<OptionTreeItemFileEdit>(d, "Lines")->GetMode(), OptionTreeItemFileEdit::MultiLineMode);
    EXPECT_EQ(item<OptionTreeItemFileEdit>(d, "Face")->GetMode(), OptionTreeItemFileEdit::FontMode);
    // Red is in the lowest byte: 10, 20, 30 are 0x0A, 0x14 and 0x1E, which gives 0x1E140A.
    EXPECT_EQ(item<COptionTreeItemColor>(d, "Shade")->GetColor(), 0x1E140Au);
    for (const char* key : {"Text", "Count", "Flag", "Shade"}) {
        COptionTreeItem* i = d.FindItem(kSection, key);
        EXPECT_EQ(i->GetSubjectInfo(), IPN::ZeltaVine);
        EXPECT_EQ(i->GetMetaclassInfo(), kSection);
        EXPECT_TRUE(i->IsEditable());
    }
}

// For these types the value saved in the profile comes before the definition, and an override is
// not shown: "Count" has 3, 7 and 99 to choose from and must show 7. "Unsaved" checks that the
// definition is still used when the profile has no entry.
TEST_F(PreferencesDialog, SavedIntDoubleFileAndFontValuesAreShownNotTheOverride)
{
    const struct {
        const char* key;
        T type;
        const char* definition;
        const char* saved;
    } cases[] = {{"Count", T::Int, "3", "7"},
                 {"Ratio", T::Double, "0.5", "0.25"},
                 {"Path", T::File, "/usr/bin/tool", "/opt/tool/bin/tool"},
                 {"Face", T::Font, "DejaVu Sans,9", "DejaVu Sans Mono,11"}};
    for (const auto& c : cases) {
        factory(kSection, c.key, c.type, c.definition);
        profile.profile().WriteProfileString(kSection, c.key, c.saved);
    }
    factory(kSection, "Unsaved", T::Int, "5");
    CZeltaVineManager::setSettingOverride("Count", "99");
    CZVOptionsDialog d(&manager);
    // Numbers and files use unrelated editor classes, so both are tried. The "(none)" text turns a
    // missing row into a failed comparison instead of a crash.
    auto shown = [&d](const char* key) {
        COptionTreeItem* i = d.FindItem(kSection, key);
        if (auto* edit = dynamic_cast<COptionTreeItemEdit*>(i)) return edit->GetWindowText();
        if (auto* file = dynamic_cast<OptionTreeItemFileEdit*>(i)) return file->GetWindowText();
        return std::string("(none)");
    };
    for (const auto& c : cases) EXPECT_EQ(shown(c.key), c.saved) << c.key;
    EXPECT_EQ(shown("Unsaved"), "5");
}

// Radio buttons keep the order of the definition. The combo box is sorted without regard to case,
// since by bytes "alpha" would come after "Gamma".
TEST_F(PreferencesDialog, ThreeValuesGiveRadioButtonsAndFourASortedComboBox)
{
    factory(kSection, "Three", T::Enum, "Two", "One,Two,Three");
    factory(kSection, "Unmatched", T::Enum, "", "One,Two,Three");
    factory(kSection, "Four", T::Enum, "Beta", "Delta;alpha,Gamma,Beta");
    // "one" is not among the values "One", "Two" and "Three", so no button may be checked, and
    // none is picked in its place.
    profile.profile().WriteProfileString(kSection, "Unmatched", "one");
    CZVOptionsDialog d(&manager);
    auto* three = item<COptionTreeItemRadio>(d, "Three");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->Buttons(), (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(three->GetCheckedText(), "Two");
    EXPECT_EQ(item<COptionTreeItemRadio>(d, "Unmatched")->GetCheckedText(), "");   // case matters
    auto* four = item<COptionTreeItemComboBox>(d, "Four");
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->Entries(), (std::vector<std::string>{"alpha", "Beta", "Delta", "Gamma"}));
    EXPECT_EQ(four->GetSelectedText(), "Beta");
}

// Groups are sorted by bytes, so capitals come first and "Prefsbeta" follows "PrefsZeta", unlike
// the entries of a combo box. A metaclass found both in the factory and the site properties gives
// one group, and an empty name gives none.
TEST_F(PreferencesDialog, GroupsBySortedMetaclassWithoutRepeatsOrEmptyNames)
{
    factory("PrefsZeta", "A", T::String, "");
    factory("PrefsAlpha", "Both", T::String, "factory");
    factory("", "Nameless", T::String, "");
    site("Prefsbeta", "B", T::String, "");
    site("PrefsAlpha", "Both", T::String, "site");
    CZVOptionsDialog d(&manager);
    std::vector<std::string> groups;
    for (COptionTreeItem* g : d.Tree()->ChildrenOf(d.RootItem()))
        if (g->GetMetaclassInfo().rfind("Prefs", 0) == 0) groups.push_back(g->GetLabelText());
    EXPECT_EQ(groups, (std::vector<std::string>{"  PrefsAlpha", "  PrefsZeta", "  Prefsbeta"}));   // byte order
    for (COptionTreeItem* g : d.Tree()->ChildrenOf(d.RootItem())) EXPECT_NE(g->GetLabelText(), "  ");
    std::vector<COptionTreeItem*> alpha;
    for (COptionTreeItem* g : d.Tree()->ChildrenOf(d.RootItem()))
        if (g->GetMetaclassInfo() == "PrefsAlpha") alpha = d.Tree()->ChildrenOf(g);
    // "Both" is defined twice but must be listed once, with the site value in front of the
    // factory's.
    ASSERT_EQ(alpha.size(), 1u);
    EXPECT_EQ(static_cast<COptionTreeItemEdit*>(alpha[0])->GetWindowText(), "site");
    EXPECT_EQ(d.RootItem()->GetLabelText(), IPN::ZeltaVine);
}

TEST_F(PreferencesDialog, WithoutAComparisonOnlyTheRoot)
{
    factory(kSection, "Text", T::String, "plain");
    CZVOptionsDialog d(nullptr);
    EXPECT_TRUE(d.Tree()->ChildrenOf(d.RootItem()).empty());
}

// Building the tree needs the left project to be the active one, so the dialog switches to it and
// must put the former project back before the constructor returns.
TEST_F(PreferencesDialog, TheLeftProjectIsActiveOnlyWhileTheTreeIsBuilt)
{
    factory(kSection, "Text", T::String, "plain");
    IProject other;
    CurrentProject::setProject(&other);
    CZVOptionsDialog d(&manager);
    EXPECT_NE(d.FindItem(kSection, "Text"), nullptr);
    EXPECT_EQ(CurrentWorkspace::GetActiveProject(), &other);
    // Cleared because other is a local and the global pointer would outlive it.
    CurrentProject::setProject(nullptr);
}

// A reported change and a written one are two things. "Back" is edited and returned to its old
// text, so it counts as changed but gets no profile entry. "Choice" is switched by code, not by
// the user, so it is neither reported nor written.
TEST_F(PreferencesDialog, OkWritesOnlyWhatChanged)
{
    factory(kSection, "Text", T::String, "plain");
    factory(kSection, "Back", T::String, "plain");
    factory(kSection, "Flag", T::Bool, "False");
    factory(kSection, "Shade", T::Color, "10,20,30");
    factory(kSection, "Choice", T::Enum, "One", "One,Two,Three");
    CZVOptionsDialog d(&manager);
    QLineEdit* text = item<COptionTreeItemEdit>(d, "Text")->LineEdit();
    text->selectAll();
    QTest::keyClicks(text, "typed");
    QLineEdit* back = item<COptionTreeItemEdit>(d, "Back")->LineEdit();
    // Moves the cursor behind the text first, so the x is appended and Backspace takes away just
    // that.
    QTest::keyClick(back, Qt::Key_End);
    QTest::keyClicks(back, "x");
    QTest::keyClick(back, Qt::Key_Backspace);   // changed back
    item<COptionTreeItemCheckBox>(d, "Flag")->CheckBox()->click();
    // Stands in for the colour dialog, which would wait for a user. 0x0000FF has its red byte full
    // and is saved as "255,0,0". The picker is static, so it is reset right after use.
    COptionTreeItemColor::SetPicker([](QWidget*, std::uint32_t& c) { c = 0x0000FF; return true; });
    item<COptionTreeItemColor>(d, "Shade")->OnPick();
    COptionTreeItemColor::SetPicker({});
    item<COptionTreeItemRadio>(d, "Choice")->CheckButton("Three");   // not by the user: not reported
    // Text, Back, Flag and Shade. "typed" is five key presses but its item is listed once.
    EXPECT_EQ(d.ChangedItems().size(), 4u);   // each item once
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(profileValue("Text"), "typed");
    EXPECT_EQ(profileValue("Flag"), "1");
    EXPECT_EQ(profileValue("Shade"), "255,0,0");
    std::string none;
    // The return value is tested, not the string, because an entry written with an empty value
    // would also count as a write.
    EXPECT_FALSE(qlGetEnvVar(kSection, "Back", none));
    EXPECT_FALSE(qlGetEnvVar(kSection, "Choice", none));
}

// The click goes through the dialog and the value is read through ZVSettings, so a cached value
// that OK did not refresh would still be false here.
TEST_F(PreferencesDialog, OkReloadsTheSettingsCache)
{
    ZVFactoryDefinitions::install();
    CZVOptionsDialog d(&manager);
    item<COptionTreeItemCheckBox>(d, "PrintSubDiffs", "DiffReport")->CheckBox()->click();
    d.accept();
    ZVFactoryDefinitions::uninstall();
    EXPECT_TRUE(ZVSettings::GetPrintSubDiffs());
}

// Goes through the whole definition table, so a definition added later fails here if it has no row
// in the dialog or a type without an editor.
TEST_F(PreferencesDialog, EveryFactoryDefinitionIsListedAndReadByTheSettings)
{
    ZVFactoryDefinitions::install();
    CZVOptionsDialog d(&manager);
    for (const SZVFactoryDefinition& def : ZVFactoryDefinitions::table()) {
        COptionTreeItem* row = d.FindItem(def.section, def.key);
        ASSERT_NE(row, nullptr) << def.section << "::" << def.key;
        const IProperty* p = m_left->doGetFactoryProperty(IPN::ZeltaVine, def.section, def.key);
        ASSERT_NE(p, nullptr);
        EXPECT_NE(ZVPreferencesModel::EditorFor(*p), Editor::None) << def.key;
    }
    // The fallback passed in is 0, so 0x999999 can only have come from the definition. The next
    // check uses false as its fallback for the same reason.
    EXPECT_EQ(ZVSettingsAccess::getColorProperty(m_left, IPN::ZeltaVine, "Colors", "NestedDiffColor", 0), 0x999999u);
    EXPECT_TRUE(ZVSettingsAccess::getBoolProperty(m_left, IPN::ZeltaVine, "DiagramViews", "BlinkWalkingThroughDiffs",
                                                  false));
    EXPECT_EQ(item<COptionTreeItemComboBox>(d, "InheritedLineStyle", "DiagramViews")->GetSelectedText(), "Solid");
    ZVFactoryDefinitions::uninstall();
    // Uninstalling must take the definitions out again, since they are static and would show up in
    // the other tests' trees.
    EXPECT_EQ(m_left->doGetFactoryProperty(IPN::ZeltaVine, "Colors", "NestedDiffColor"), nullptr);
}

TEST_F(PreferencesDialog, AProfileThatCannotBeWrittenIsReportedAndKeepsTheDialogOpen)
{
    factory(kSection, "Text", T::String, "plain");
    // Declared before the dialog and used in place of the fixture's profile for as long as the
    // dialog saves.
    FailingProfile failing;
    failing.InitProfileName("PreferencesDialogFailing", "");
    failing.failKey = "Text";
    IAppProfileService::SetProcessService(&failing);
    ScriptedPresenter presenter;
    CZVOptionsDialog d(&manager);
    d.show();
    QLineEdit* text = item<COptionTreeItemEdit>(d, "Text")->LineEdit();
    QTest::keyClicks(text, "more");
    d.accept();
    // Put back before the first assertion, because ASSERT leaves the test at once and the process
    // service would then point at a destroyed local.
    IAppProfileService::SetProcessService(&profile.profile());
    ASSERT_EQ(presenter.texts.size(), 1u);
    EXPECT_NE(presenter.texts[0].find(failing.GetProfilePath()), std::string::npos) << presenter.texts[0];
    EXPECT_NE(presenter.texts[0].find("PrefsTest::Text"), std::string::npos) << presenter.texts[0];
    // A failed save must not close the dialog: the user keeps the typed text and can try again.
    // "more" is added to "plain" because nothing was selected.
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(text->text(), QStringLiteral("plainmore"));
}

// No leaves both the saved value and the unsaved edit alone. Yes clears the saved value and closes
// the dialog as rejected, so the typed text is not written on the way out.
TEST_F(PreferencesDialog, RestoreDefaultsNoKeepsTheEditsYesClosesWithoutThem)
{
    factory(kSection, "Text", T::String, "plain");
    factory(kSection, "Kept", T::String, "plain");
    profile.profile().WriteProfileString(kSection, "Kept", "mine");
    ScriptedPresenter presenter;
    CZVOptionsDialog d(&manager);
    d.show();
    QLineEdit* text = item<COptionTreeItemEdit>(d, "Text")->LineEdit();
    QTest::keyClicks(text, "edit");
    presenter.answer = QlMB::IdNo;
    d.Button(CZVOptionsDialog::ID_ZV_RESTORE_DEFAULTS)->click();
    // Lets work that the click may have queued run before the state of the dialog is read.
    QCoreApplication::processEvents();
    ASSERT_EQ(presenter.texts.size(), 1u);
    EXPECT_EQ(presenter.texts[0], "Restore all modified preferences to default settings. Continue?");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(profileValue("Kept"), "mine");
    EXPECT_EQ(d.ChangedItems().size(), 1u);

    presenter.answer = QlMB::IdYes;
    d.Button(CZVOptionsDialog::ID_ZV_RESTORE_DEFAULTS)->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    std::string none;
    // A reset entry may be missing or empty, and either passes; it just must not have a value any
    // more.
    EXPECT_FALSE(qlGetEnvVar(kSection, "Kept", none) && !none.empty());
    EXPECT_FALSE(qlGetEnvVar(kSection, "Text", none) && !none.empty());
}

TEST_F(PreferencesDialog, ARestoreThatCannotWriteIsReportedAndKeepsTheDialogOpen)
{
    factory(kSection, "Kept", T::String, "plain");
    factory(kSection, "Other", T::String, "plain");
    FailingProfile failing;
    failing.InitProfileName("PreferencesDialogFailingRestore", "");
    failing.WriteProfileString(kSection, "Kept", "mine");
    failing.WriteProfileString(kSection, "Other", "mine too");
    // Set after the two writes above, since "Kept" could not be given its value otherwise.
    failing.failKey = "Kept";
    IAppProfileService::SetProcessService(&failing);
    ScriptedPresenter presenter;
    presenter.answer = QlMB::IdYes;
    CZVOptionsDialog d(&manager);
    d.show();
    d.Button(CZVOptionsDialog::ID_ZV_RESTORE_DEFAULTS)->click();
    QCoreApplication::processEvents();
    std::string kept, other;
    // Read while the failing profile is still the process service; after the switch below these
    // calls would look in the fixture's profile.
    qlGetEnvVar(kSection, "Kept", kept);
    qlGetEnvVar(kSection, "Other", other);
    IAppProfileService::SetProcessService(&profile.profile());
    // Texts are kept in the order they appear, so index 0 is the question and index 1 the failure.
    // One key that cannot be written must not stop the rest: "Other" is reset while "Kept" keeps
    // its value.
    ASSERT_EQ(presenter.texts.size(), 2u) << "the question, then the failure";
    EXPECT_NE(presenter.texts[1].find(failing.GetProfilePath()), std::string::npos) << presenter.texts[1];
    EXPECT_NE(presenter.texts[1].find("PrefsTest::Kept"), std::string::npos) << presenter.texts[1];
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(kept, "mine");
    EXPECT_EQ(other, "") << "the others are reset all the same";
}

// The answer is Yes on purpose, so that the lack of a comparison is the one thing that prevents
// the reset. The handler is called directly rather than through its button.
TEST_F(PreferencesDialog, RestoreDefaultsWithoutAComparisonResetsNothing)
{
    factory(kSection, "Kept", T::String, "plain");
    profile.profile().WriteProfileString(kSection, "Kept", "mine");
    ScriptedPresenter presenter;
    presenter.answer = QlMB::IdYes;
    CZVOptionsDialog d(nullptr);
    d.show();
    d.OnRestoreDefaults();
    QCoreApplication::processEvents();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(profileValue("Kept"), "mine");
}

TEST_F(PreferencesDialog, ButtonsFollowTheBottomRowAndTheSizeHasAMinimum)
{
    factory(kSection, "Text", T::String, "plain");
    CZVOptionsDialog d(&manager);
    d.show();
    // The expected layout is derived from the Restore button before the resize: its left edge
    // gives the margin, and its distance from the lower edge the bottom gap.
    const QRect restore = d.Button(CZVOptionsDialog::ID_ZV_RESTORE_DEFAULTS)->geometry();
    const int margin = restore.left();
    // bottom() is the last pixel inside, hence the - 1: in a height of 300 a button whose bottom()
    // is 289 leaves a gap of 10. The + 1 in the checks below has the same cause.
    const int bottom = d.height() - restore.bottom() - 1;
    d.resize(d.width() + 200, d.height() + 100);
    QCoreApplication::processEvents();
    const QRect help = d.Button(CZVOptionsDialog::IDC_HELP)->geometry();
    const QRect cancel = d.Button(CZVOptionsDialog::IDC_CANCEL)->geometry();
    const QRect ok = d.Button(CZVOptionsDialog::IDC_OK)->geometry();
    EXPECT_EQ(help.right() + 1, d.width() - margin);
    EXPECT_EQ(help.bottom() + 1, d.height() - bottom);
    // Help, Cancel and OK run from right to left, one button width plus one margin apart. With a
    // width of 80 and a margin of 10, Cancel starts 90 pixels left of Help and OK 90 further.
    EXPECT_EQ(cancel.left(), help.left() - (restore.width() + margin));
    EXPECT_EQ(ok.left(), cancel.left() - (restore.width() + margin));
    EXPECT_EQ(d.Button(CZVOptionsDialog::ID_ZV_RESTORE_DEFAULTS)->geometry().top(), help.top());
    const QRect tree = d.Tree()->geometry();
    EXPECT_EQ(tree.left(), margin);
    EXPECT_EQ(tree.right() + 1, d.width() - margin);
    EXPECT_LT(tree.bottom(), help.top() - bottom + 1);
    // Wide enough for four buttons with a margin on both sides and six button heights high, so the
    // row cannot overlap. Width 80 and margin 10 give 4 * 100 = 400.
    EXPECT_EQ(d.minimumSize(), QSize(4 * (restore.width() + 2 * margin), 6 * restore.height()));
}

TEST_F(PreferencesDialog, Screenshot)
{
    factory(kSection, "Shade", T::Color, "200,30,40");
    factory(kSection, "Flag", T::Bool, "True");
    factory(kSection, "Choice", T::Enum, "Two", "One,Two,Three");
    CZVOptionsDialog d(&manager);
    d.resize(520, 360);
    d.show();
    // The groups are opened and the row scrolled into view, because the picture holds just what is
    // visible in the tree.
    for (COptionTreeItem* g : d.Tree()->ChildrenOf(d.RootItem())) d.Tree()->Expand(g);
    QCoreApplication::processEvents();
    QWidget* swatch = d.FindItem(kSection, "Shade")->Editor();
    ASSERT_NE(swatch, nullptr);
    d.Tree()->scrollToItem(d.FindItem(kSection, "Shade")->TreeItem());
    QCoreApplication::processEvents();
    const QImage shot = d.grab().toImage();
    ASSERT_TRUE(shot.save(gridtest::shotPath(QStringLiteral("preferences.png"))));
    // The swatch has its own coordinates, so its centre is mapped to the dialog, which is what the
    // picture shows.
    const QPoint centre = swatch->mapTo(&d, swatch->rect().center());
    // The mask drops the alpha byte. Here red is the highest byte, so 200, 30, 40 reads 0xC81E28,
    // the reverse of the order GetColor uses.
    EXPECT_EQ(shot.pixelColor(centre).rgb() & 0xFFFFFF, 0xC81E28u);   // 200,30,40
    EXPECT_TRUE(swatch->isVisible());
}

} // namespace
