// The option tree: user edits are reported once per edit and values set by code are not; a sorted
// combo box orders its entries; the file edit's chooser and the colour picker.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "platform/gui/COptionTree.h"
#include "platform/gui/COptionTreeItemChoice.h"
#include "platform/gui/COptionTreeItemColor.h"
#include "platform/gui/COptionTreeItemEdit.h"
#include "platform/gui/OptionTreeItemFileEdit.h"
#include "tests/platform/fx/FxTestApp.h"

namespace {

// Gives each test a tree with one root item and records the items reported as changed, in order
// and with repeats, so that a test can compare the whole sequence.
class OptionTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        fxTestApplication();
        tree = std::make_unique<COptionTree>();
        tree->SetItemChangedHandler([this](COptionTreeItem* item) { changed.push_back(item); });
        root = tree->InsertItem(std::make_unique<COptionTreeItemStatic>());
    }
    void TearDown() override
    {
        // Chooser and picker are static and outlive the fixture, while a test's chooser may hold
        // references to its locals; both are therefore dropped after each test.
        OptionTreeItemFileEdit::SetChooser({});
        COptionTreeItemColor::SetPicker({});
    }
    template <class T>
    T* add(std::unique_ptr<T> item)
    {
        // The item is made editable before it is handed over; after the move only the returned
        // pointer may be used.
        item->SetEditable(true);
        return tree->InsertItem(std::move(item), root);
    }

    std::unique_ptr<COptionTree> tree;
    COptionTreeItem* root = nullptr;
    std::vector<COptionTreeItem*> changed;
};

TEST_F(OptionTree, OnlyTheUsersEditsAreReported)
{
    auto* edit = add(std::make_unique<COptionTreeItemEdit>());
    auto* check = add(std::make_unique<COptionTreeItemCheckBox>());
    auto* lines = add(std::make_unique<OptionTreeItemFileEdit>(OptionTreeItemFileEdit::MultiLineMode));
    edit->SetWindowText("set");
    check->SetCheck(true);
    lines->SetWindowText("a\nb");
    EXPECT_TRUE(changed.empty());
    // One key gives one report. It goes to the line edit itself, as a user's typing would, and
    // appends to the "set" put there by code.
    QTest::keyClicks(edit->LineEdit(), "x");
    EXPECT_EQ(edit->GetWindowText(), "setx");
    EXPECT_EQ(lines->GetWindowText(), "a\nb");
    ASSERT_EQ(changed, std::vector<COptionTreeItem*>{edit});
    EXPECT_EQ(tree->ChildrenOf(root).size(), 3u);
    EXPECT_EQ(tree->ItemOf(edit->TreeItem()), edit);
}

TEST_F(OptionTree, NumericEditsTakeNumbersOnly)
{
    auto* number = add(std::make_unique<COptionTreeItemEdit>(true));
    // The letter is dropped and the keys around it are kept.
    QTest::keyClicks(number->LineEdit(), "-1a2.5");
    EXPECT_EQ(number->GetWindowText(), "-12.5");
}

TEST_F(OptionTree, ASortedComboBoxOrdersWithoutRegardToCase)
{
    auto* sorted = add(std::make_unique<COptionTreeItemComboBox>(true));
    auto* plain = add(std::make_unique<COptionTreeItemComboBox>(false));
    for (const char* v : {"b", "C", "a"}) {
        sorted->AddString(v);
        plain->AddString(v);
    }
    // By character codes "C" would come first, as capitals precede small letters.
    EXPECT_EQ(sorted->Entries(), (std::vector<std::string>{"a", "b", "C"}));
    EXPECT_EQ(plain->Entries(), (std::vector<std::string>{"b", "C", "a"}));
    // Selecting does respect case, unlike sorting: "c" does not find "C", and the failed call
    // leaves nothing selected.
    EXPECT_FALSE(sorted->SelectString("c"));
    EXPECT_EQ(sorted->GetSelectedText(), "");
    EXPECT_TRUE(sorted->SelectString("C"));
    EXPECT_EQ(sorted->GetSelectedText(), "C");
    EXPECT_TRUE(changed.empty());
}

TEST_F(OptionTree, TheChoosersChangeTheValueAndReportIt)
{
    auto* file = add(std::make_unique<OptionTreeItemFileEdit>(OptionTreeItemFileEdit::FileMode));
    auto* color = add(std::make_unique<COptionTreeItemColor>());
    file->SetWindowText("/a");
    color->SetColor(0x112233);
    std::string offered;
    // The text goes both ways: it arrives holding the current value and leaves holding the choice,
    // which counts because the result is true.
    OptionTreeItemFileEdit::SetChooser([&](QWidget*, OptionTreeItemFileEdit::Mode, std::string& text) {
        offered = text;
        text = "/b";
        return true;
    });
    file->OnBrowse();
    EXPECT_EQ(offered, "/a");
    EXPECT_EQ(file->GetWindowText(), "/b");
    COptionTreeItemColor::SetPicker([](QWidget*, std::uint32_t&) { return false; });
    color->OnPick();   // cancelled
    EXPECT_EQ(color->GetColor(), 0x112233u);
    COptionTreeItemColor::SetPicker([](QWidget*, std::uint32_t& c) { c = 0xFF0000; return true; });
    color->OnPick();
    EXPECT_EQ(color->GetColor(), 0xFF0000u);
    // Neither the values set by code nor the cancelled pick added an entry, so each item appears
    // once.
    EXPECT_EQ(changed, (std::vector<COptionTreeItem*>{file, color}));
}

} // namespace
