/*
 * Builds small element trees in memory and checks what the elements answer about themselves. The
 * first part is table-driven: each row asks a question of a fresh model, stores something in that
 * model and asks again, so both the neutral and the stored answer are covered. The second part
 * changes the tree step by step, by adding, removing and moving children, and checks after the
 * changes that a project's stereotype list and a package's hyperlink lookup still match the tree.
 * The project owns the elements put under it, so the raw pointers held by the tests are good only
 * while the element is in a tree or in a unique_ptr.
 */
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/repository/CGUnsynchronizedSelector.h"
#include "platform/repository/CMappingWizardUtils.h"
#include "platform/repository/IProject.h"
#include "platform/repository/INObject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/PackedObject.h"

namespace {

// Adds a child with an id of its own, so that references to it resolve.
template <class T> T* put(IDObject* owner, const std::string& name = {})
{
    // The owner takes the unique_ptr; the returned pointer only observes the child, so no caller
    // may delete it.
    T* child = owner->add(std::make_unique<T>());
    child->qlxSetId(QlId::newUUID());
    // The cast up to IDObject first makes the dynamic_cast a run-time question for whatever T is.
    // A child that is not an INObject, or a call without a name, just skips the naming.
    if (auto* named = dynamic_cast<INObject*>(static_cast<IDObject*>(child)); named && !name.empty())
        named->setName(name);
    return child;
}

// A project with a package, a class in it, an activity and a component whose configuration is active.
struct Model {
    // Owns the whole tree; the pointers below look into it and dangle once their element is
    // removed and destroyed.
    IProject project;
    ISubsystem* pkg = nullptr;
    IClass* cls = nullptr;
    IActivityGraph* activity = nullptr;
    IComponent* component = nullptr;
    ICodeGenConfigInfo* configuration = nullptr;
    Model()
    {
        // Built from the owner down, since put needs an owner that exists. The configuration gets
        // its id in put before the component refers to it.
        project.qlxSetId(QlId::newUUID());
        pkg = put<ISubsystem>(&project, "P");
        cls = put<IClass>(pkg, "C");
        activity = put<IActivityGraph>(cls);
        component = put<IComponent>(&project);
        configuration = put<ICodeGenConfigInfo>(component);
        // Together with setComponent this is the path project.getConfiguration() depends on:
        // project to component to active configuration. Without it the hasIDE and getIDEName rows
        // would report "no configuration".
        component->setRef("configActive", configuration);
        project.setComponent(component);
    }
};

IStereotype* addStereotype(Model& m, const std::string& name)
{
    auto* stereotype = put<IStereotype>(m.pkg, name);
    // The class only refers to the stereotype through a handle; the package owns it. Calling this
    // twice gives the class two references, which the "second" row uses.
    m.cls->addRef("stereotypes", stereotype->getHandle());
    return stereotype;
}

// The owner is a parameter so that rows can place the profile directly under the project or one
// level down in the package.
IProfile* addProfile(IDObject* owner, const std::string& name) { return put<IProfile>(owner, name); }

std::string yesNo(bool value) { return value ? "yes" : "no"; }

// One row of the table. ask runs twice on the same model with store between the two calls, so ask
// must not change the model.
struct QueryCase {
    const char* query;
    std::function<std::string(Model&)> ask;
    std::function<void(Model&)> store;
    // Rows that expect "no" here prove that a stored value of the wrong kind, such as "0", "False"
    // or another name, does not switch the answer.
    std::string stored;   // the answer once stored; every query answers "no" or "" before
};

class ElementQueries : public ::testing::TestWithParam<QueryCase> {};

TEST_P(ElementQueries, NeutralByDefaultAndTheStoredValueWhenSet)
{
    const QueryCase& c = GetParam();
    Model m;
    const std::string neutral = c.ask(m);
    // Text other than "no" or nothing fails here, which is how a row reports a model that was
    // built wrongly.
    EXPECT_TRUE(neutral == "no" || neutral.empty()) << c.query << " answers " << neutral;
    c.store(m);
    EXPECT_EQ(c.ask(m), c.stored) << c.query;
}

// A new row needs a query text of its own, because that text also becomes the name of the test.
const QueryCase kCases[] = {
    {"isProxyElement", [](Model& m) { return yesNo(m.cls->isProxyElement()); },
     [](Model& m) { m.cls->setAttr("isProxy", "1"); }, "yes"},
    {"isLoadFromVNMode", [](Model& m) { return yesNo(m.cls->isLoadFromVNMode()); },
     [](Model& m) { m.cls->setAttr("loadFromVNMode", "1"); }, "yes"},
    {"isOSLCLinkable", [](Model& m) { return yesNo(m.cls->isOSLCLinkable()); },
     [](Model& m) { m.cls->setAttr("isOSLCLinkable", "1"); }, "yes"},
    {"isOSLCLinkable-zero", [](Model& m) { return yesNo(m.cls->isOSLCLinkable()); },
     [](Model& m) { m.cls->setAttr("isOSLCLinkable", "0"); }, "no"},
    {"getProxyElementManager", [](Model& m) { return m.project.getProxyElementManager(); },
     [](Model& m) { m.project.setAttr("proxyElementManager", "Requirements"); }, "Requirements"},
    {"hasIDE",
     [](Model& m) {
         // A missing configuration gets a text of its own, so a broken model fails the neutral
         // check instead of passing as "no".
         const ICodeGenConfigInfo* configuration = m.project.getConfiguration();
         return configuration ? yesNo(configuration->hasIDE()) : "no configuration";
     },
     [](Model& m) { m.configuration->setAttr("IDE", ""); }, "yes"},
    {"getIDEName",
     [](Model& m) {
         const ICodeGenConfigInfo* configuration = m.project.getConfiguration();
         return configuration ? configuration->getIDEName() : "no configuration";
     },
     [](Model& m) { m.configuration->setAttr("IDE", "Workbench"); }, "Workbench"},
    {"isOfCGInterest", [](Model& m) { return yesNo(CGUnsynchronizedSelector::isOfCGInterest(m.cls, true)); },
     [](Model& m) { m.cls->setAttr("isOfCGInterest", "1"); }, "yes"},
    {"IsMappingSet", [](Model& m) { return yesNo(CMappingWizardUtils::IsMappingSet(m.cls)); },
     [](Model& m) { m.cls->setAttr("Mapping::Element::IsMappingSet", "True"); }, "yes"},
    {"IsMappingSet-false", [](Model& m) { return yesNo(CMappingWizardUtils::IsMappingSet(m.cls)); },
     [](Model& m) { m.cls->setAttr("Mapping::Element::IsMappingSet", "False"); }, "no"},
    {"isUML2Activity", [](Model& m) { return yesNo(m.activity->isUML2Activity()); },
     [](Model& m) { m.activity->setAttr("isUML2Activity", "1"); }, "yes"},
    {"isContainProfile-project", [](Model& m) { return yesNo(m.project.isContainProfile("SysML")); },
     [](Model& m) { addProfile(&m.project, "SysML"); }, "yes"},
    {"isContainProfile-package", [](Model& m) { return yesNo(m.project.isContainProfile("SysML")); },
     [](Model& m) { addProfile(m.pkg, "SysML"); }, "yes"},
    {"isContainProfile-other-name", [](Model& m) { return yesNo(m.project.isContainProfile("SysML")); },
     [](Model& m) { addProfile(&m.project, "Other"); }, "no"},
    {"isRoundTripRefused", [](Model& m) { return yesNo(m.component->isRoundTripRefused()); },
     [](Model& m) { m.component->setAttr("refuseRoundTrip", "1"); }, "yes"},
    {"getStereotypeByName", [](Model& m) { return yesNo(m.cls->getStereotypeByName("InstanceReference") != nullptr); },
     [](Model& m) { addStereotype(m, "InstanceReference"); }, "yes"},
    // Found among several stereotypes, not only the first.
    {"getStereotypeByName-second",
     [](Model& m) {
         // Returns the name rather than yes or no, so that finding the wrong one of the two
         // stereotypes would show.
         const IStereotype* found = m.cls->getStereotypeByName("InstanceReference");
         return found ? found->getName() : std::string();
     },
     [](Model& m) {
         addStereotype(m, "Other");
         addStereotype(m, "InstanceReference");
     },
     "InstanceReference"},
    {"getStereotypeByName-other", [](Model& m) { return yesNo(m.cls->getStereotypeByName("InstanceReference") != nullptr); },
     [](Model& m) { addStereotype(m, "Other"); }, "no"},
};

INSTANTIATE_TEST_SUITE_P(Stored, ElementQueries, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<QueryCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, and they must be unique. For example,
                             // "isContainProfile-other-name" becomes
                             // "isContainProfile_other_name".
                             std::string name = info.param.query;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

TEST(ElementQueriesNull, NullElementsAnswerNeutral)
{
    EXPECT_FALSE(CGUnsynchronizedSelector::isOfCGInterest(nullptr, false));
    EXPECT_FALSE(CMappingWizardUtils::IsMappingSet(nullptr));
    IProject project;
    // This project was given no component, so there is no configuration to reach and the answer is
    // null; callers have to check for it.
    EXPECT_EQ(project.getConfiguration(), nullptr);
    EXPECT_FALSE(project.isContainProfile(""));
}

} // namespace

namespace {

std::vector<std::string> stereotypeNames(const IProject& project)
{
    std::vector<std::string> names;
    // Keeps the project's order, so the comparisons below check order as well as content.
    for (const IStereotype* stereotype : project.getStereotypes()) names.push_back(stereotype->getName());
    return names;
}

// The project knows its stereotypes and profiles as they come and go, in the order they came.
TEST(ProjectStereotypes, FollowRegistrationRemovalMovesAndIdChanges)
{
    Model model;
    auto* profile = put<IProfile>(&model.project, "Prof");
    put<IStereotype>(profile, "A");
    // B sits in the package, which comes before the profile in the tree. A walk of the tree would
    // give B, A, C; the expected A, B, C shows that the order of registration counts.
    IStereotype* b = put<IStereotype>(model.pkg, "B");
    put<IStereotype>(profile, "C");
    EXPECT_EQ(stereotypeNames(model.project), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(model.cls->getRelevantProfiles(), std::vector<IProfile*>{profile});

    // Ownership passes to taken, which keeps the stereotype alive, so b stays usable after it
    // returns to the tree.
    std::unique_ptr<IDObject> taken = model.pkg->removeAggregate(b);
    EXPECT_EQ(stereotypeNames(model.project), (std::vector<std::string>{"A", "C"}));
    // Coming back counts as a new registration: B now stands last, and it is found under a class
    // just as under a package.
    model.cls->addAggregate(std::move(taken));
    EXPECT_EQ(stereotypeNames(model.project), (std::vector<std::string>{"A", "C", "B"}));

    // A subtree taken out takes its stereotypes along; another project keeps its own.
    std::unique_ptr<IDObject> profileGone = model.project.removeAggregate(profile);
    EXPECT_EQ(stereotypeNames(model.project), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(model.cls->getRelevantProfiles().empty());
    Model other;
    // Adding the profile's subtree registers the stereotypes inside it too, in their old order,
    // with the project that now owns them.
    other.pkg->addAggregate(std::move(profileGone));
    EXPECT_EQ(stereotypeNames(other.project), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(stereotypeNames(model.project), (std::vector<std::string>{"B"}));

    // A new id must neither lose the entry nor list B twice.
    b->qlxSetId(QlId::newUUID());
    EXPECT_EQ(stereotypeNames(model.project), (std::vector<std::string>{"B"}));
    // B is still owned by the class here; the flag alone takes it off the list.
    b->setUR(true);
    EXPECT_TRUE(stereotypeNames(model.project).empty());
}

// The hyperlink lookup against a walk of the aggregates, after each kind of change of a package's children.
TEST(HyperLinkLookup, FollowsEveryChangeOfTheAggregates)
{
    struct Case {
        const char* name;
        const char* steps; // a: add a class, l: add a link, f: insert a link first, r: remove the first child,
                           // R: remove the last child, m: move the last child out, M: move a link in,
                           // o: move the last child to the front, p: place a link of another owner by a pack
        std::size_t links;
    };
    // Steps run from left to right. "alalf" adds class, link, class, link and then a link in
    // front, which leaves 3; "laar" puts the link first and removes it again, which leaves 0.
    const std::vector<Case> cases = {
        {"none", "aaa", 0},
        {"one at the end", "aaal", 1},
        {"inserted first", "aaf", 1},
        {"mixed", "alalf", 3},
        {"removed again", "aalR", 0},
        {"first child removed", "laa" "r", 0},
        {"moved out", "aalm", 0},
        {"moved in", "aM", 1},
        {"reordered", "aal" "o", 1},
        {"empty", "", 0},
        {"placed by a pack", "alp", 2},
        {"placed twice", "lpp", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IProject project;
        project.qlxSetId(QlId::newUUID());
        auto* pkg = put<ISubsystem>(&project, "P");
        auto* other = put<ISubsystem>(&project, "Q");
        // Q starts with one link, the one that M moves in and p places.
        put<IMHyperLink>(other);
        for (const char* step = c.steps; *step; ++step) {
            // A reference to the live list, so front() and back() see the effect of earlier steps.
            // The steps that use them need a package with children.
            const auto& children = pkg->aggregates();
            switch (*step) {
            case 'a': put<IClass>(pkg); break;
            case 'l': put<IMHyperLink>(pkg); break;
            case 'f': pkg->addAggregate(std::make_unique<IMHyperLink>(), 0); break;
            case 'r': pkg->removeAggregate(children.front().get()); break;
            case 'R': pkg->removeAggregate(children.back().get()); break;
            case 'm': ASSERT_TRUE(children.back()->moveTo(other)); break;
            case 'M': ASSERT_TRUE(other->aggregates().back()->moveTo(pkg)); break;
            case 'o': ASSERT_TRUE(children.back()->moveTo(pkg, 0)); break;
            case 'p': {
                PackedObject pack(pkg, 6);
                // Pairs Q's last child with the package's own first child. In "alp" the package's
                // link is not in the pack and yet must stay, so 2 links are expected. Once Q has
                // no children the first entry is null, which has to be tolerated.
                pack.getAggrs() = {other->aggregates().empty() ? nullptr : other->aggregates().back().get(),
                                   children.front().get()};
                pkg->PutAggrValues(pack, 4);
                break;
            }
            default: FAIL() << *step;
            }
        }
        // The reference answer, collected in child order with dynamic_cast, so the comparison also
        // catches links returned in the wrong order.
        std::vector<IMHyperLink*> walked;
        for (const auto& child : pkg->aggregates())
            if (auto* link = dynamic_cast<IMHyperLink*>(child.get())) walked.push_back(link);
        EXPECT_EQ(walked.size(), c.links);
        EXPECT_EQ(pkg->getHyperLinks(), walked);
        EXPECT_EQ(pkg->getRECountHyperLinks(), c.links);
        EXPECT_EQ(pkg->isREEmptyHyperLinks(), c.links == 0);
        // Q lost or gained links in some cases, so its count must agree with its own lookup too.
        EXPECT_EQ(other->getRECountHyperLinks(), other->getHyperLinks().size());
    }
}

} // namespace
