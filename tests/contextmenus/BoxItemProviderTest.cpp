// The records of box, connector, control and comment items, before pruning.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gemdi/contextmenus/CGIAnnotationUCMProvider.h"
#include "gemdi/contextmenus/CGIBasicClassUCMProvider.h"
#include "gemdi/contextmenus/CGIClassChartUCMProvider.h"
#include "gemdi/contextmenus/CGIConnectorUCMProvider.h"
#include "gemdi/contextmenus/CGIControlUCMProvider.h"
#include "gemdi/contextmenus/CGIDiagramFrameUCMProvider.h"
#include "gemdi/contextmenus/CGIPackageUCMProvider.h"
#include "gemdi/contextmenus/IClassUCMProvider.h"
#include "gemdi/contextmenus/UCMProviderClasses.h"
#include "gemdi/contextmenus/UCMProviderFactory.h"
#include "platform/fx/CMenu.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/ICustomGUIManager.h"
#include "tests/contextmenus/ItemProviderFixture.h"
#include "tests/contextmenus/ItemRecordLines.h"

namespace {

using Lines = std::vector<std::string>;
// The context handed to fillMenu unless a test names another. The tests pass 1 to see the records
// outside a diagram.
constexpr unsigned kDiagram = 2;

// Tests build a graphic item with item(), set attributes or references on it, and let records()
// run one provider and turn its menu into text lines. A line holds a number, a colon, the command
// id and the text. "[x]" marks a checked record, "[d]" a disabled one, and two leading spaces an
// entry inside a popup.
class BoxItemProviderTest : public ItemProviderFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the diagram is built with its builder inside its
        // package.
        ItemProviderFixture::SetUp();
        diagram = builder.make<IDiagram>(pkg, "OMD");
        chart = builder.make<CGIClassChart>(diagram);
        // Edit mode is on for every test, so a record is disabled for lack of it only where a test
        // switches it off.
        chart->SetEditMode(true);
    }
    // Items go into the fixture's chart unless another owner is given. A null element leaves the
    // item without a model object, which several cases rely on.
    template <class T> T* item(IDObject* shown, IDObject* owner = nullptr)
    {
        T* made = builder.make<T>(owner ? owner : chart);
        if (shown) made->SetModelObject(shown);
        return made;
    }
    template <class Provider> Lines records(IDObject* element, unsigned context = kDiagram)
    {
        MenuStructure list;
        // Provider and list are new on each call, so a changed attribute or edit mode shows in the
        // next call and nothing carries over from the last one.
        Provider().fillMenu(&list, element, context);
        return itemRecordLines(list);
    }

    IDiagram* diagram = nullptr;
    CGIClassChart* chart = nullptr;
};

// The factory alone; the menus it builds are not asked for here.
class ItemFactory : public UCMProviderFactory {
public:
    void buildMenu(CMenu*, IUCMProvider*) override {}
    void buildSelectionMenu(CMenu*, INObjectList*, IUCMProvider*) override {}
    void mergeMenus(CMenu*, CMenu*) override {}
    void cleanupMenu(CMenu*) override {}
};

// The whole line has to match. "8:64311 Make an Object" is therefore not found when the record is
// there but disabled, because that line ends in " [d]".
bool has(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every line of part, in order, after the records of the prefix.
Lines tail(const Lines& all, std::size_t from) { return Lines(all.begin() + static_cast<long>(from), all.end()); }

TEST_F(BoxItemProviderTest, TheClassChartFreezesItsCompartmentsInADiagramOnly)
{
    const Lines base = records<CGIObjectUCMProvider>(chart);
    Lines lines = records<CGIClassChartUCMProvider>(chart);
    // The chart's provider adds exactly one record to those of a plain graphic object, and the
    // next check finds it at the end.
    ASSERT_EQ(lines.size(), base.size() + 1);
    EXPECT_EQ(lines.back(), "8:63061 Freeze Compartment Content");
    chart->setAttr("freezeCompartments", "1");
    EXPECT_EQ(records<CGIClassChartUCMProvider>(chart).back(), "8:63061 Freeze Compartment Content [x]");
    // The attribute is still set here, so it is the context alone that removes the record.
    EXPECT_EQ(records<CGIClassChartUCMProvider>(chart, 1), records<CGIObjectUCMProvider>(chart, 1));
}

TEST_F(BoxItemProviderTest, AClassBoxHasTheClassRecordsThenItsObjectRecordsByTheirRules)
{
    struct Case {
        const char* name;
        CGIBasicClass* box;
        bool make;
        bool expose;
    };
    auto* useCaseDiagram = builder.make<IUCDiagram>(pkg, "UCD");
    auto* useCaseChart = builder.make<CGIClassChart>(useCaseDiagram);
    // The second chart gets edit mode as well, so a missing "Make an Object" there comes from the
    // kind of diagram.
    useCaseChart->SetEditMode(true);
    IClass* assocClass = builder.cls(pkg, "AC");
    auto* assocBox = item<CGIClass>(cls);
    // Linking an association class to the box swaps the records: "Make an Object" goes and "Expose
    // Class" appears.
    assocBox->setRef("associationClass", assocClass);
    auto* useCaseBox = item<CGIClass>(cls);
    useCaseBox->setElementType(125);
    auto* module = builder.make<IModule>(cls, "m");
    auto* networkPart = builder.make<IPart>(cls, "n");
    // The part counts as a network port through its stereotype. The box showing it is an ordinary
    // class box.
    networkPart->addRef("stereotypes", builder.make<IStereotype>(pkg, "inNetworkPort")->getHandle());
    auto* object = builder.make<IPart>(cls, "o");
    auto* objectBox = item<CGIObjectInstance>(object);
    // The attribute is set after the box was made, which is early enough because the records are
    // built later, in the loop.
    object->setAttr("isImplicit", "1");
    // The plain class box has to stay first, as the end of the test uses cases[0] again.
    const std::vector<Case> cases = {
        {"class box", item<CGIClass>(cls), true, false},
        {"box in a use-case diagram", item<CGIClass>(cls, useCaseChart), false, false},
        {"association class box", assocBox, false, true},
        {"use case", useCaseBox, false, false},
        {"module box", item<CGIClass>(module), false, false},
        {"network port part", item<CGIClass>(networkPart), false, false},
        {"box without element", item<CGIClass>(nullptr), false, false},
        {"object of an implicit class", objectBox, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The provider is a template argument, so it cannot follow the box's type at run time and
        // is picked here by a cast.
        const Lines lines = dynamic_cast<CGIObjectInstance*>(c.box) ? records<CGIObjectInstanceUCMProvider>(c.box)
                                                                    : records<CGIClassUCMProvider>(c.box);
        EXPECT_EQ(has(lines, "8:64311 Make an Object"), c.make);
        EXPECT_EQ(has(lines, "8:36975 Expose Class"), c.expose);
        // The class records lead, then the graphic-item records without the base records once more.
        const Lines classRecords = records<IClassUCMProvider>(c.box);
        // This keeps the iterator range below inside the list.
        ASSERT_GE(lines.size(), classRecords.size());
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(classRecords.size())), classRecords);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "64:44533 Bring To Front"), 1);
    }
    // Outside a diagram no object record of the box; outside edit mode "Make an Object" is disabled.
    EXPECT_FALSE(has(records<CGIClassUCMProvider>(assocBox, 1), "8:36975 Expose Class"));
    // Edit mode goes off last, since the loop above expects enabled records.
    chart->SetEditMode(false);
    EXPECT_TRUE(has(records<CGIClassUCMProvider>(cases[0].box), "8:64311 Make an Object [d]"));
}

TEST_F(BoxItemProviderTest, AnObjectOfASharedClassHasOnlyTheBoxRecords)
{
    auto* part = builder.make<IPart>(cls, "shared");
    part->setRef("otherClass", builder.cls(pkg, "K"));
    auto* box = item<CGIObjectInstance>(part);
    // Without the implicit mark the part's class K is a shared one, and the object's list equals
    // that of a plain box, order included. Marking the same part below switches it to the full
    // class records.
    EXPECT_EQ(records<CGIObjectInstanceUCMProvider>(box), records<CGIBoxUCMProvider>(box));
    part->setAttr("isImplicit", "1");
    EXPECT_EQ(records<CGIObjectInstanceUCMProvider>(box), records<CGIClassUCMProvider>(box));
}

TEST_F(BoxItemProviderTest, APackageBoxHasNoFormatRecordAndItsAdoptRecord)
{
    auto* box = item<CGIPackage>(pkg);
    Lines lines = records<CGIPackageUCMProvider>(box);
    // The colon and the space enclose the command id, so 38803 is found whatever number precedes
    // the colon, and a longer id containing it is not.
    for (const std::string& line : lines) EXPECT_EQ(line.find(":38803 "), std::string::npos) << line;
    EXPECT_EQ(lines.back(), "64:44507 Send To Back");
    // The first attribute asks for the record and the second gives its text, which appears as the
    // last line.
    box->setAttr("adoptCandidate", "1");
    box->setAttr("adoptMenuText", "Adopt Items");
    lines = records<CGIPackageUCMProvider>(box);
    EXPECT_EQ(lines.back(), "8:65147 Adopt Items");
}

TEST_F(BoxItemProviderTest, AFrameOfAnElementHasThePortsPopup)
{
    auto* frame = item<CGIDiagramFrame>(nullptr);
    const Lines base = records<CGIBoxUCMProvider>(frame);
    // A frame with neither a model object nor a semantic parent is treated as a plain box.
    EXPECT_EQ(records<CGIDiagramFrameUCMProvider>(frame), base);
    // The parent reference alone brings the popup; the frame still has no model object of its own.
    frame->setRef("semanticParent", cls);
    EXPECT_EQ(tail(records<CGIDiagramFrameUCMProvider>(frame), base.size()),
              (Lines{"8:0 Ports", "  8:1185 New Port", "  8:-", "  8:5441 Show All Ports", "  8:5442 Hide All Ports",
                     "  8:5439 Show Ports..."}));
    // Outside a diagram the popup is gone although the parent is still set.
    EXPECT_EQ(records<CGIDiagramFrameUCMProvider>(frame, 1), records<CGIBoxUCMProvider>(frame, 1));
}

// A GUI manager offering port kinds; "Full" ones only for full ports.
class PortKindsManager : public ICustomGUIManager {
public:
    // All three kinds are offered whatever the element is. The port test below expects the
    // unsuitable ones to be left out of the final menu.
    void fillNewPortMenu(CMenu* menu, IDObject*) override
    {
        menu->AppendMenu(0, 900, "Proxy Port");
        menu->AppendMenu(0, 901, "Full Port");
        menu->AppendMenu(0, 902, "Flow Port");
    }
};

TEST_F(BoxItemProviderTest, ConnectorRecordsByElementType)
{
    struct Case {
        int type;
        // The records expected after those of CGIParentUCMProvider; empty where the connector adds
        // none.
        Lines added;
    };
    // The blanks after the flip texts belong to the records and pad both to 17 characters: "Flip
    // Right" has 10 and 7 blanks, "Flip Left" has 9 and 8.
    const std::vector<Case> cases = {
        {137, {"64:36972 Display Options..."}},
        {195, {"64:36972 Display Options..."}},
        {194, {"64:36972 Display Options..."}},
        {57, {"64:36972 Display Options..."}},
        {59, {"8:4842 Flip Right       ", "8:4843 Flip Left        "}},
        {39, {"8:4842 Flip Right       ", "8:4843 Flip Left        "}},
        {60, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto* connector = item<CGIConnector>(nullptr);
        connector->setElementType(c.type);
        // The parent records are taken from the same connector after its type was set, so the
        // difference is what the connector provider adds.
        EXPECT_EQ(tail(records<CGIConnectorUCMProvider>(connector), records<CGIParentUCMProvider>(connector).size()),
                  c.added);
    }
    // A fork in a read-only unit: both flip records disabled.
    auto* fork = item<CGIConnector>(nullptr);
    fork->setElementType(59);
    // The package owns the diagram, which owns the chart with the fork, so the fork becomes
    // read-only with it. Edit mode stays on and cannot be the cause of the disabled records.
    pkg->setReadOnly(true);
    const Lines lines = records<CGIConnectorUCMProvider>(fork);
    // The blank before "[d]" comes on top of the padding, which makes eight blanks after "Right".
    EXPECT_TRUE(has(lines, "8:4842 Flip Right        [d]"));
    EXPECT_TRUE(has(lines, "8:4843 Flip Left         [d]"));
}

TEST_F(BoxItemProviderTest, APortConnectorThatMayNestHasThePortsPopupWithAllowNestingFirst)
{
    auto* port = builder.make<IPort>(cls, "p");
    auto* connector = item<CGIPortConnector>(port);
    const std::size_t base = records<CGIParentUCMProvider>(connector).size();
    // Before nesting may be set, the one added record is "Display Options...".
    EXPECT_EQ(records<CGIConnectorUCMProvider>(connector).size(), base + 1);
    connector->setAttr("okToSetNestable", "1");
    // The two separators stand next to each other because no port kinds are offered yet. Kinds
    // from a GUI manager go between them.
    const Lines plain = {"64:36972 Display Options...", "8:0 Ports", "  8:5444 Allow Nesting", "  8:-", "  8:-",
                         "  8:5441 Show All Ports", "  8:5442 Hide All Ports", "  8:5439 Show Ports..."};
    EXPECT_EQ(tail(records<CGIConnectorUCMProvider>(connector), base), plain);
    // Constructing the manager is enough for the provider to find it, so it is made after the
    // plain list has been checked.
    PortKindsManager manager;
    Lines proxy = plain;
    // Index 4 is the second separator, so the new line lands between the two. "Flow Port" is
    // offered as well but expected in neither list.
    proxy.insert(proxy.begin() + 4, "  8:900 Proxy Port");
    EXPECT_EQ(tail(records<CGIConnectorUCMProvider>(connector), base), proxy);
    port->setAttr("isFullPort", "1");
    // The proxy line now sits at index 4, so the full port follows at 5, ahead of the second
    // separator.
    proxy.insert(proxy.begin() + 5, "  8:901 Full Port");
    EXPECT_EQ(tail(records<CGIConnectorUCMProvider>(connector), base), proxy);
}

TEST_F(BoxItemProviderTest, APanelControlsFeaturesOpenItsPropertySheetInEditModeOnly)
{
    auto* control = item<CGIControl>(cls);
    const Lines base = records<CGIBoxUCMProvider>(control);
    // The box records must contain the usual "Features..." first, or its absence further down
    // would prove nothing.
    ASSERT_TRUE(has(base, "0:37199 Features..."));
    Lines lines = records<CGIControlUCMProvider>(control);
    EXPECT_TRUE(has(lines, "0:5435 Features..."));
    EXPECT_FALSE(has(lines, "0:37199 Features..."));
    // An equal count shows that the record was replaced and not added beside the old one.
    EXPECT_EQ(lines.size(), base.size());
    chart->SetEditMode(false);
    EXPECT_TRUE(has(records<CGIControlUCMProvider>(control), "0:5435 Features... [d]"));
    // Where "Features..." has another command nothing changes.
    EXPECT_EQ(records<CGIControlUCMProvider>(control, 4), records<CGIBoxUCMProvider>(control, 4));
}

TEST_F(BoxItemProviderTest, ACommentHasEditTextAndTheNotationStylePopup)
{
    IComment* comment = builder.comment(pkg, "remember");
    auto* box = item<CGIAnnotation>(comment);
    const Lines base = records<CGIObjectUCMProvider>(box);
    // Exactly one of the two styles is checked, and without the attribute it is the note style.
    EXPECT_EQ(tail(records<CGIAnnotationUCMProvider>(box), base.size()),
              (Lines{"8:5422 Edit Text", "8:0 Notation Style", "  5425 Note Style [x]", "  5426 Box Style"}));
    box->setAttr("boxStyle", "1");
    EXPECT_EQ(tail(records<CGIAnnotationUCMProvider>(box), base.size()),
              (Lines{"8:5422 Edit Text", "8:0 Notation Style", "  5425 Note Style", "  5426 Box Style [x]"}));
    // A note: the graphic-item records without base records, then its three records.
    box->setAttr("isNote", "1");
    const Lines note = records<CGIAnnotationUCMProvider>(box);
    // The sizes are unsigned, so a shorter list would make the subtraction below wrap round to a
    // huge offset.
    ASSERT_GE(note.size(), 3u);
    // A note lacks the base records, so the earlier offset does not fit and the three lines are
    // counted from the end. The blank before the dots in "Display Options ..." is part of this
    // record's text, unlike the connector's.
    EXPECT_EQ(tail(note, note.size() - 3),
              (Lines{"8:5422 Edit Text", "8:36972 Display Options ...", "8:42047 Convert to Comment"}));
    EXPECT_FALSE(has(note, "0:37199 Features..."));
    // Anything but an annotation gets nothing at all.
    EXPECT_EQ(records<CGIAnnotationUCMProvider>(item<CGIBox>(comment)), Lines{});
}

TEST_F(BoxItemProviderTest, TheFactoryGivesEachItemKindItsProvider)
{
    ItemFactory factory;
    struct Case {
        IDObject* element;
        const char* provider;
    };
    // Several items have no model object, because the lookup goes by the metaclass of the item
    // itself. The port connector is expected to get the general connector provider.
    const std::vector<Case> cases = {
        {item<CGIClass>(cls), "CGIClassUCMProvider"},
        {item<CGIObjectInstance>(cls), "CGIObjectInstanceUCMProvider"},
        {item<CGIPackage>(pkg), "CGIPackageUCMProvider"},
        {item<CGIDiagramFrame>(nullptr), "CGIDiagramFrameUCMProvider"},
        {item<CGIClassifierRole>(nullptr), "CGIClassifierRoleUCMProvider"},
        {item<CGIPortConnector>(nullptr), "CGIConnectorUCMProvider"},
        {item<CGIControl>(nullptr), "CGIControlUCMProvider"},
        {item<CGIAnnotation>(nullptr), "CGIAnnotationUCMProvider"},
        {item<CGIState>(nullptr), "CGIStateUCMProvider"},
        {chart, "CGIClassChartUCMProvider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.provider);
        // The lookup takes two steps: from the item's metaclass to the nearest registered class,
        // then from that class to its provider. Each result is checked for null before it is used.
        const MetaClass* registered = factory.findMostDerivedRegisteredClass(&c.element->metaClass());
        ASSERT_NE(registered, nullptr);
        const UCMProviderClass* provider = factory.providerOf(registered);
        ASSERT_NE(provider, nullptr);
        EXPECT_EQ(provider->name, c.provider);
    }
}

} // namespace
