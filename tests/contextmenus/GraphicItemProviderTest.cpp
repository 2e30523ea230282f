// The records of graphic items, before pruning: reference diagrams, hyperlinks, ports, the host's line-shape
// and user-point entries, z-order, and the box, partition and generic-element records.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gemdi/contextmenus/CGIBaseModelElementUCMProvider.h"
#include "gemdi/contextmenus/CGIGenericElementUCMProvider.h"
#include "gemdi/contextmenus/CGIObjectUCMProvider.h"
#include "gemdi/contextmenus/CGIPartitionUCMProvider.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "tests/contextmenus/ItemProviderFixture.h"
#include "tests/contextmenus/ProviderRecordDiff.h"

namespace {

using Lines = std::vector<std::string>;
// The number of the diagram context as the providers take it. The tests pass 1 where they mean the
// browser, and the ports popup and the host's line entries show up only with 2.
constexpr unsigned kDiagram = 2;

// A connector's provider: the code records come with the graphic-item records.
class ConnectorLikeProvider : public CGIObjectUCMProvider {
protected:
    // This answer alone makes fillGraphicItemMenu put the code records ahead of the z-order pair.
    bool isConnectorProvider() const override { return true; }
};

// The item provider model with a class diagram "OMD" in the package.
class GraphicItemProviderTest : public ItemProviderFixture {
protected:
    // The order follows ownership: the diagram is made in pkg after the base set-up has run, and
    // the chart is made last because it is owned by the diagram.
    void SetUp() override
    {
        ItemProviderFixture::SetUp();
        auto* diagram = builder.make<IDiagram>(pkg, "OMD");
        chart = builder.make<CGIClassChart>(diagram);
    }
    // Places a graphic item on the class chart unless another owner is given. With a null shown
    // element the item has no model object, which is enough for the records that depend only on
    // the kind of item.
    template <class T> T* item(IDObject* shown, IDObject* owner = nullptr)
    {
        T* made = builder.make<T>(owner ? owner : chart);
        if (shown) made->SetModelObject(shown);
        return made;
    }
    // Each call uses a new provider and an empty menu, so only the model and the host carry over
    // from one call to the next. The host's dynamic ids therefore keep counting: a second call
    // starts where the first one stopped, not at 60000 again.
    Lines graphicItems(IDObject* element, bool withBase, unsigned context = kDiagram)
    {
        MenuStructure list;
        CGIObjectUCMProvider().fillGraphicItemMenu(&list, element, context, withBase);
        return menuRecordLines(list);
    }
    // The menu label comes from displayText, not from the name. Both are given the same text here,
    // and removing displayText later leaves a blank label although the name is still there.
    IMHyperLink* hyperlink(INObject* owner, const std::string& text)
    {
        auto* link = builder.make<IMHyperLink>(owner, text);
        link->setAttr("displayText", text);
        return link;
    }

    CGIClassChart* chart = nullptr;
};

TEST_F(GraphicItemProviderTest, AUseCaseItemListsAtMostTenReferenceDiagrams)
{
    auto* useCase = builder.make<IUseCase>(pkg, "UC");
    // Twelve diagrams are two more than the popup takes, so SD11 and SD12 must not be listed.
    std::vector<IDObject*> diagrams;
    for (int i = 1; i <= 12; ++i) {
        diagrams.push_back(builder.make<IMSC>(pkg, "SD" + std::to_string(i)));
        useCase->addRef("diagrams", diagrams.back()->getHandle());
    }
    CGIBox* box = item<CGIBox>(useCase);
    const Lines added = addedRecordLines<CGIObjectUCMProvider, IDObjectUCMProvider>(box, kDiagram);
    ASSERT_FALSE(added.empty());
    Lines expected = {"8:0 Reference Sequence Diagram"};
    // Ids count up from 60000 in the order of the references: i = 1 gives "60000 SD1" and i = 10
    // gives "60009 SD10".
    for (int i = 1; i <= 10; ++i) expected.push_back("  " + std::to_string(59999 + i) + " SD" + std::to_string(i));
    // Eleven lines are the popup header plus ten entries. The z-order records come after them and
    // are left out of this comparison.
    EXPECT_EQ(Lines(added.begin(), added.begin() + 11), expected);
    Lines keys;
    for (int i = 1; i <= 10; ++i) keys.push_back("OpenReferenceSD" + std::to_string(i));
    // The registered keys count from 1 while the ids count from 60000, so OpenReferenceSD1 belongs
    // to id 60000.
    EXPECT_EQ(host.registered, keys);
    EXPECT_EQ(host.targets[60000], diagrams[0]);
    EXPECT_EQ(host.targets[60009], diagrams[9]);
    // Only after records: an empty menu without the base records gets none; nor does a host-less menu.
    EXPECT_EQ(graphicItems(box, false), (Lines{"64:44533 Bring To Front", "64:44507 Send To Back"}));
    g_currentUCMProvider = nullptr;
    const Lines hostless = addedRecordLines<CGIObjectUCMProvider, IDObjectUCMProvider>(box, kDiagram);
    EXPECT_EQ(hostless, (Lines{"64:44533 Bring To Front", "64:44507 Send To Back"}));
}

TEST_F(GraphicItemProviderTest, AnUnresolvedReferenceDiagramKeepsItsPlace)
{
    auto* useCase = builder.make<IUseCase>(pkg, "UC");
    IDObject* first = builder.make<IMSC>(pkg, "First");
    IDObject* last = builder.make<IMSC>(pkg, "Last");
    useCase->addRef("diagrams", first->getHandle());
    // No object with this id is made, so the handle resolves to nothing. Its entry still uses up
    // id 60001 with a blank label, and the name held in the handle is not shown. That keeps Last
    // at 60002, the id under which the host finds it.
    useCase->addRef("diagrams", IHandle(QlId(7, 7), &IMSC::staticMetaClass(), "Gone", &builder.project()));
    useCase->addRef("diagrams", last->getHandle());
    const Lines added = addedRecordLines<CGIObjectUCMProvider, IDObjectUCMProvider>(item<CGIBox>(useCase), kDiagram);
    EXPECT_EQ(Lines(added.begin(), added.begin() + 4),
              (Lines{"8:0 Reference Sequence Diagram", "  60000 First", "  60001 ", "  60002 Last"}));
    EXPECT_EQ(host.targets[60002], last);
}

TEST_F(GraphicItemProviderTest, WithoutDiagramsNoReferencePopup)
{
    auto* useCase = builder.make<IUseCase>(pkg, "UC");
    // The extra parentheses are needed because the comma between the template arguments would
    // otherwise split the macro's arguments.
    EXPECT_EQ((addedRecordLines<CGIObjectUCMProvider, IDObjectUCMProvider>(item<CGIBox>(useCase), kDiagram)),
              (Lines{"64:44533 Bring To Front", "64:44507 Send To Back"}));
    EXPECT_TRUE(host.registered.empty());
}

TEST_F(GraphicItemProviderTest, HyperlinksOfTheElementOrOfAnImplicitPart)
{
    // An implicit part has two possible sources of links, itself and the class in otherClass. The
    // test first gives links only to the part, then adds one to the class and expects the source
    // to change.
    auto* part = builder.make<IPart>(cls, "p");
    part->setAttr("isImplicit", "1");
    IClass* implicitClass = builder.cls(pkg, "K");
    part->setRef("otherClass", implicitClass);
    hyperlink(part, "own one");
    hyperlink(part, "own two");
    CGIBox* box = item<CGIBox>(part);
    const Lines ownLinks = {"4:0 Hyperlink", "  60000 own one", "  60001 own two"};
    // No base records are asked for, yet the popup appears: unlike the reference diagrams,
    // hyperlinks do not need records before them.
    EXPECT_EQ(graphicItems(box, false, kDiagram), (Lines{ownLinks[0], ownLinks[1], ownLinks[2],
                                                           "64:44533 Bring To Front", "64:44507 Send To Back"}));
    EXPECT_EQ(host.registered, (Lines{"OpenHyperlink1", "OpenHyperlink2"}));
    // Once the implicit class has links of its own, they are the ones listed.
    hyperlink(implicitClass, "class link");
    // This empties only the list of registered keys. The ids go on, so the class link gets 60002
    // after 60000 and 60001.
    host.registered.clear();
    EXPECT_EQ(graphicItems(box, false, kDiagram)[1], "  60002 class link");
    // In the browser the element itself; at most ten; a link without a target text keeps its place.
    std::vector<IMHyperLink*> links;
    // L0 to L10 are eleven links, one too many. The result is the header plus ten entries, from
    // 60003 for L0 to 60012 for L9, and L10 is dropped.
    for (int i = 0; i < 11; ++i) links.push_back(hyperlink(cls, "L" + std::to_string(i)));
    links[0]->removeAttr("displayText");
    const Lines browser = graphicItems(cls, false, 1);
    ASSERT_EQ(browser.size(), 11u);
    EXPECT_EQ(browser[0], "4:0 Hyperlink");
    EXPECT_EQ(browser[1], "  60003 ");
    EXPECT_EQ(browser[10], "  60012 L9");
    // Graphic items only in a diagram.
    EXPECT_EQ(graphicItems(part, false, kDiagram), Lines{});
}

TEST_F(GraphicItemProviderTest, PortsOfClassBoxes)
{
    Lines expected = {"8:0 Ports", "  8:1185 New Port", "  8:-", "  8:5441 Show All Ports",
                      "  8:5442 Hide All Ports", "  8:5439 Show Ports...", "  8:-", "  8:5440 Apply Default Layout",
                      "  8:5443 Set As Default Layout", "64:44533 Bring To Front", "64:44507 Send To Back"};
    EXPECT_EQ(graphicItems(item<CGIClass>(cls), false), expected);
    // The class item alone does not bring the ports popup; the element it shows counts too. A part
    // with this stereotype and a module both get just the z-order pair.
    auto* networkPart = builder.make<IPart>(cls, "n");
    networkPart->addRef("stereotypes", builder.make<IStereotype>(pkg, "outNetworkPort")->getHandle());
    auto* module = builder.make<IModule>(cls, "m");
    const Lines zOrder = {"64:44533 Bring To Front", "64:44507 Send To Back"};
    EXPECT_EQ(graphicItems(item<CGIClass>(networkPart), false), zOrder);
    EXPECT_EQ(graphicItems(item<CGIClass>(module), false), zOrder);
    // The same class item in the browser context loses the ports popup but keeps its z-order
    // records.
    EXPECT_EQ(graphicItems(item<CGIClass>(cls), false, 1), zOrder);
    // Nor without a host: the popup does not need one.
    g_currentUCMProvider = nullptr;
    EXPECT_EQ(graphicItems(item<CGIClass>(cls), false), expected);
}

TEST_F(GraphicItemProviderTest, TheHostsLineShapeAndUserPointEntries)
{
    // The host's menus are found by index: 0 feeds the Line Shape popup and 1 the User Points
    // popup. Their ids and labels are taken over unchanged, while the popup titles come from the
    // provider.
    host.extra[0] = std::make_unique<CMenu>();
    host.extra[0]->AppendMenu(0, 700, "Straight");
    host.extra[0]->AppendMenu(0, 701, "Rectilinear");
    host.extra[1] = std::make_unique<CMenu>();
    host.extra[1]->AppendMenu(0, 710, "Remove Points");
    auto* arrow = item<CGIArrow>(nullptr);
    EXPECT_EQ(graphicItems(arrow, false), (Lines{"8:0 Line Shape", "  8:700 Straight", "  8:701 Rectilinear",
                                                  "8:0 User Points", "  8:710 Remove Points",
                                                  "64:44533 Bring To Front", "64:44507 Send To Back"}));
    // Without a menu at index 0 the Line Shape title goes too, so User Points becomes the first
    // line in a diagram. In the browser context the remaining menu at index 1 is not used either.
    host.extra.erase(0);
    EXPECT_EQ(graphicItems(arrow, false, 1), (Lines{"64:44533 Bring To Front", "64:44507 Send To Back"}));
    EXPECT_EQ(graphicItems(arrow, false)[0], "8:0 User Points");
}

TEST_F(GraphicItemProviderTest, ZOrderExceptInAStatechart)
{
    auto* statechartDiagram = builder.make<IStateChartDiagram>(cls, "sc");
    auto* statechartChart = builder.make<CGIStateChart>(statechartDiagram);
    struct Case {
        const char* name;
        IDObject* element;
        bool zOrder;
    };
    // The rows vary the kind of item and the chart that owns it. Boxes and arrows get the pair on
    // the class chart, but the same kinds get nothing on a statechart's chart.
    const std::vector<Case> cases = {
        {"box", item<CGIBox>(nullptr), true},
        {"arrow", item<CGIArrow>(nullptr), true},
        {"compartment", item<CGICompartment>(nullptr), false},
        {"box in a statechart", item<CGIBox>(nullptr, statechartChart), false},
        {"arrow in a statechart", item<CGIArrow>(nullptr, statechartChart), false},
        {"model element", cls, false},
    };
    const Lines zOrder = {"64:44533 Bring To Front", "64:44507 Send To Back"};
    for (const Case& c : cases) EXPECT_EQ(graphicItems(c.element, false), c.zOrder ? zOrder : Lines{}) << c.name;
}

TEST_F(GraphicItemProviderTest, ConnectorProvidersAddTheCodeRecords)
{
    MenuStructure list;
    // Context 1 keeps the ports popup of the class item out, so the code records can be compared
    // as a whole.
    ConnectorLikeProvider().fillGraphicItemMenu(&list, item<CGIClass>(cls), 1, false);
    EXPECT_EQ(menuRecordLines(list), (Lines{"32:42019 Check Model", "32:42010 Generate Code", "32:38787 Roundtrip",
                                            "64:44533 Bring To Front", "64:44507 Send To Back"}));
}

TEST_F(GraphicItemProviderTest, SwimlanesGenericElementsAndEmbeddedFiles)
{
    auto* swimlane = item<CGIPartition>(nullptr);
    EXPECT_EQ((addedRecordLines<CGIPartitionUCMProvider, CGIObjectUCMProvider>(swimlane, kDiagram)),
              Lines{"8:5470 Decompose Swimlane"});
    // The decompose entry is offered only until the swimlane carries this mark.
    swimlane->setAttr("isDecomposed", "1");
    EXPECT_EQ((addedRecordLines<CGIPartitionUCMProvider, CGIObjectUCMProvider>(swimlane, kDiagram)), Lines{});

    auto* activity = builder.make<IActivityGraph>(cls, "act");
    auto* generic = item<CGIGenericElement>(activity);
    // The item shows the same activity in both steps and only its element type changes. The open
    // entry comes with 233 and is gone with 79, so showing an activity is not enough by itself.
    generic->setElementType(233);
    EXPECT_EQ((addedRecordLines<CGIGenericElementUCMProvider, CGIBaseModelElementUCMProvider>(generic, kDiagram)),
              Lines{"8:8094 Open ActivityGraph"});
    generic->setElementType(79);
    EXPECT_EQ((addedRecordLines<CGIGenericElementUCMProvider, CGIBaseModelElementUCMProvider>(generic, kDiagram)),
              Lines{});

    // The file is passed as a model element, without a graphic item, and in the browser context.
    auto* file = builder.make<IEmbededFile>(pkg, "f");
    EXPECT_EQ((addedRecordLines<CGIBaseModelElementUCMProvider, CGIObjectUCMProvider>(file, 1)),
              Lines{"0:43430 Open File"});
}

} // namespace
