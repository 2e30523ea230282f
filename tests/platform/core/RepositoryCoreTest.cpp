/*
 * Exercises the base of the repository: ownership and id lookup, metaclass type tests, the text
 * form of ids, the string pool, the store of unowned elements and reference multiplicities. The
 * string pool and the multiplicity table are reached through static calls and keep what earlier
 * tests put into them, so tests that expect something to be missing rely on texts and names of
 * their own. The threaded tests let workers record results in slots of their own and leave the
 * checks to the main thread after joining.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/repository/CMetaClassAssociationDetails.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "platform/repository/StringPool.h"
#include "platform/repository/UnownedElements.h"

TEST(RepositoryCore, OwnershipRegistersIdsAndPaths)
{
    IProject project;
    auto* pkg = project.add(std::make_unique<ISubsystem>());
    pkg->setName("P");
    // The id is set after the element has an owner, so the project has to take up an id that
    // changes on an element already in its tree.
    pkg->qlxSetId(QlId::newUUID());
    auto* cls = pkg->add(std::make_unique<IClass>());
    cls->setName("C");
    cls->qlxSetId(QlId::newUUID());
    EXPECT_EQ(project.findById(cls->getID()), cls);
    EXPECT_EQ(cls->getFullPathName(), "P::C");
    EXPECT_EQ(cls->GetMyProject(), &project);
    IHandle h(cls);
    EXPECT_EQ(h.getObject(), cls);
    // taken keeps the class alive, so the two failed lookups below come from its leaving the
    // project and not from its destruction.
    auto taken = pkg->removeAggregate(cls);
    EXPECT_EQ(project.findById(taken->getID()), nullptr);
    EXPECT_EQ(h.getObject(), nullptr);
}

TEST(RepositoryCore, MetaclassHierarchy)
{
    const MetaClass* sc = MetaClass::find("IStateChart");
    // An assertion that ends the test, because sc is dereferenced from here on.
    ASSERT_NE(sc, nullptr);
    EXPECT_TRUE(sc->isA(IClass::staticMetaClass()));
    EXPECT_TRUE(sc->isUnit);
    // create hands over a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<IDObject> o(sc->create());
    EXPECT_NE(dynamic_cast<IClass*>(o.get()), nullptr);
    EXPECT_EQ(o->getUsrClassName(), "StateChart");
    // INObject has no factory. Code that goes through the metaclasses must check create for null
    // before calling it, as the next test does.
    EXPECT_EQ(MetaClass::find("INObject")->create, nullptr);
}

// Every concrete element answers the metaclass type test as dynamic_cast does, for every class.
TEST(RepositoryCore, MetaclassTypeTestAgreesWithDynamicCast)
{
    // One element of each metaclass that can be created; every check below runs over all of them.
    std::vector<std::unique_ptr<IDObject>> elements;
    for (const MetaClass* mc : MetaClass::all())
        if (mc->create) elements.emplace_back(mc->create());
    // With no elements the loops would do nothing and the test would pass without checking a
    // thing.
    ASSERT_FALSE(elements.empty());
    // The pointer argument only carries the type, so that T can be deduced; its value is never
    // used.
    auto check = [&elements]<class T>(T*, const char* name) {
        for (const auto& element : elements)
            EXPECT_EQ(qlIsA<T>(element.get()), dynamic_cast<T*>(element.get()) != nullptr)
                << element->metaClass().name << " as " << name;
        // Null is no instance of any class, just as with dynamic_cast.
        EXPECT_FALSE(qlIsA<T>(nullptr));
    };
    // This list is kept by hand. A class missing from it is still created above if it has a
    // factory, but is never tested as the target of the type test. Classes without a factory, such
    // as INObject, belong here too, since other elements derive from them.
    check(static_cast<INObject*>(nullptr), "INObject");
    check(static_cast<IUnit*>(nullptr), "IUnit");
    check(static_cast<IProject*>(nullptr), "IProject");
    check(static_cast<IClassifier*>(nullptr), "IClassifier");
    check(static_cast<IClass*>(nullptr), "IClass");
    check(static_cast<IStateChart*>(nullptr), "IStateChart");
    check(static_cast<IActivityGraph*>(nullptr), "IActivityGraph");
    check(static_cast<IActor*>(nullptr), "IActor");
    check(static_cast<IUseCase*>(nullptr), "IUseCase");
    check(static_cast<IAssociationClass*>(nullptr), "IAssociationClass");
    check(static_cast<INode*>(nullptr), "INode");
    check(static_cast<IType*>(nullptr), "IType");
    check(static_cast<ISubsystem*>(nullptr), "ISubsystem");
    check(static_cast<IProfile*>(nullptr), "IProfile");
    check(static_cast<IProxySubsystem*>(nullptr), "IProxySubsystem");
    check(static_cast<IStereotype*>(nullptr), "IStereotype");
    check(static_cast<IInformationItem*>(nullptr), "IInformationItem");
    check(static_cast<IInterfaceItem*>(nullptr), "IInterfaceItem");
    check(static_cast<IOperation*>(nullptr), "IOperation");
    check(static_cast<IPrimitiveOperation*>(nullptr), "IPrimitiveOperation");
    check(static_cast<ITriggered*>(nullptr), "ITriggered");
    check(static_cast<IConstructor*>(nullptr), "IConstructor");
    check(static_cast<IDestructor*>(nullptr), "IDestructor");
    check(static_cast<IReception*>(nullptr), "IReception");
    check(static_cast<IEvent*>(nullptr), "IEvent");
    check(static_cast<ITimeEvent*>(nullptr), "ITimeEvent");
    check(static_cast<IVariable*>(nullptr), "IVariable");
    check(static_cast<IAttribute*>(nullptr), "IAttribute");
    check(static_cast<IArgument*>(nullptr), "IArgument");
    check(static_cast<IMetaLink*>(nullptr), "IMetaLink");
    check(static_cast<IAssociationEnd*>(nullptr), "IAssociationEnd");
    check(static_cast<IPart*>(nullptr), "IPart");
    check(static_cast<IModule*>(nullptr), "IModule");
    check(static_cast<IAbstractPort*>(nullptr), "IAbstractPort");
    check(static_cast<IPort*>(nullptr), "IPort");
    check(static_cast<ISysMLPort*>(nullptr), "ISysMLPort");
    check(static_cast<IComponentInstance*>(nullptr), "IComponentInstance");
    check(static_cast<IVeryAbsDiagram*>(nullptr), "IVeryAbsDiagram");
    check(static_cast<IAbsDiagram*>(nullptr), "IAbsDiagram");
    check(static_cast<IMSC*>(nullptr), "IMSC");
    check(static_cast<IStateChartDiagram*>(nullptr), "IStateChartDiagram");
    check(static_cast<IActivityDiagram*>(nullptr), "IActivityDiagram");
    check(static_cast<ICollaborationDiagram*>(nullptr), "ICollaborationDiagram");
    check(static_cast<IUCDiagram*>(nullptr), "IUCDiagram");
    check(static_cast<IDeploymentDiagram*>(nullptr), "IDeploymentDiagram");
    check(static_cast<IDiagram*>(nullptr), "IDiagram");
    check(static_cast<IStructureDiagram*>(nullptr), "IStructureDiagram");
    check(static_cast<IComponentDiagram*>(nullptr), "IComponentDiagram");
    check(static_cast<ITimingDiagram*>(nullptr), "ITimingDiagram");
    check(static_cast<IPanelDiagram*>(nullptr), "IPanelDiagram");
    check(static_cast<IComponent*>(nullptr), "IComponent");
    check(static_cast<ICodeGenConfigInfo*>(nullptr), "ICodeGenConfigInfo");
    check(static_cast<IAbstractFile*>(nullptr), "IAbstractFile");
    check(static_cast<IFile*>(nullptr), "IFile");
    check(static_cast<IFolder*>(nullptr), "IFolder");
    check(static_cast<IFileFragment*>(nullptr), "IFileFragment");
    check(static_cast<IEmbededFile*>(nullptr), "IEmbededFile");
    check(static_cast<IAbstractTable*>(nullptr), "IAbstractTable");
    check(static_cast<ITableLayout*>(nullptr), "ITableLayout");
    check(static_cast<IMatrixLayout*>(nullptr), "IMatrixLayout");
    check(static_cast<ITableInstance*>(nullptr), "ITableInstance");
    check(static_cast<IMatrixInstance*>(nullptr), "IMatrixInstance");
    check(static_cast<IAbsDependency*>(nullptr), "IAbsDependency");
    check(static_cast<IDependency*>(nullptr), "IDependency");
    check(static_cast<IGeneralization*>(nullptr), "IGeneralization");
    check(static_cast<IMHyperLink*>(nullptr), "IMHyperLink");
    check(static_cast<IProxyDependency*>(nullptr), "IProxyDependency");
    check(static_cast<IAbsAnnotation*>(nullptr), "IAbsAnnotation");
    check(static_cast<IComment*>(nullptr), "IComment");
    check(static_cast<IConstraint*>(nullptr), "IConstraint");
    check(static_cast<IRequirement*>(nullptr), "IRequirement");
    check(static_cast<IProxyRequirement*>(nullptr), "IProxyRequirement");
    check(static_cast<IAnchor*>(nullptr), "IAnchor");
    check(static_cast<ITag*>(nullptr), "ITag");
    check(static_cast<IValueSpecification*>(nullptr), "IValueSpecification");
    check(static_cast<IInstanceValue*>(nullptr), "IInstanceValue");
    check(static_cast<ILiteralSpecification*>(nullptr), "ILiteralSpecification");
    check(static_cast<IContextSpecification*>(nullptr), "IContextSpecification");
    check(static_cast<IInstanceSpecification*>(nullptr), "IInstanceSpecification");
    check(static_cast<IObjectLink*>(nullptr), "IObjectLink");
    check(static_cast<IInformationFlow*>(nullptr), "IInformationFlow");
    check(static_cast<IAssociationRole*>(nullptr), "IAssociationRole");
    check(static_cast<ICollaboration*>(nullptr), "ICollaboration");
    check(static_cast<IInteractionOperand*>(nullptr), "IInteractionOperand");
    check(static_cast<IInteractionOccurrence*>(nullptr), "IInteractionOccurrence");
    check(static_cast<IClassifierRole*>(nullptr), "IClassifierRole");
    check(static_cast<CollEvent*>(nullptr), "CollEvent");
    check(static_cast<IMessage*>(nullptr), "IMessage");
    check(static_cast<IExecutionOccurrence*>(nullptr), "IExecutionOccurrence");
    check(static_cast<ISCNode*>(nullptr), "ISCNode");
    check(static_cast<IState*>(nullptr), "IState");
    check(static_cast<ICallOperation*>(nullptr), "ICallOperation");
    check(static_cast<IReferenceActivity*>(nullptr), "IReferenceActivity");
    check(static_cast<IConnector*>(nullptr), "IConnector");
    check(static_cast<IHistoryConnector*>(nullptr), "IHistoryConnector");
    check(static_cast<ITransition*>(nullptr), "ITransition");
    check(static_cast<IDefaultDrvdTrans*>(nullptr), "IDefaultDrvdTrans");
    check(static_cast<ISwimlane*>(nullptr), "ISwimlane");
    check(static_cast<IAction*>(nullptr), "IAction");
    check(static_cast<ISendAction*>(nullptr), "ISendAction");
    check(static_cast<ILabel*>(nullptr), "ILabel");
    check(static_cast<IInterfaceItemTrigger*>(nullptr), "IInterfaceItemTrigger");
    check(static_cast<IEnumerationLiteral*>(nullptr), "IEnumerationLiteral");
    check(static_cast<ITemplateParameter*>(nullptr), "ITemplateParameter");
    check(static_cast<IConditionTreeNode*>(nullptr), "IConditionTreeNode");
    check(static_cast<IProductDefinition*>(nullptr), "IProductDefinition");
}

TEST(RepositoryCore, QlIdTextRoundTrip)
{
    // A random id must survive the way to text and back; the fixed texts below then pin down which
    // digits land where.
    QlId id = QlId::newUUID();
    auto back = QlId::fromString(id.getGuidStr());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, id);
    EXPECT_FALSE(QlId::fromString("not-a-guid"));

    // The first 16 hex digits of the text form the first word and the last 16 the second.
    const QlId expected(0x0123456789abcdefull, 0xfedcba9876543210ull);
    struct Case {
        const char* text;
        bool parses;
    };
    // Upper case and a full pair of braces are accepted. The text with misplaced dashes has the
    // right length, 36, and the right number of dashes, so only their positions can reject it. The
    // literal with the high byte is split because a hex escape would otherwise swallow the digit
    // that follows it.
    for (const Case& c : {
             Case{"01234567-89ab-cdef-fedc-ba9876543210", true},
             Case{"01234567-89AB-CDEF-FEDC-BA9876543210", true},
             Case{"{01234567-89ab-cdef-fedc-ba9876543210}", true},
             Case{"01234567-89ab-cdef-fedc-ba987654321g", false},    // not a hex digit at the end
             Case{"g1234567-89ab-cdef-fedc-ba9876543210", false},    // nor at the start
             Case{"01234567-89ab-cdef-fedc-ba98765432" "\xff" "0", false}, // a high byte
             Case{"01234567+89ab-cdef-fedc-ba9876543210", false},    // a dash missing
             Case{"0123456789ab-cdef-fedc-ba9876543210-", false},    // dashes in the wrong places
             Case{"01234567-89ab-cdef-fedc-ba987654321", false},     // one digit short
             Case{"{01234567-89ab-cdef-fedc-ba9876543210", false},   // one brace only
         }) {
        const std::optional<QlId> parsed = QlId::fromString(c.text);
        EXPECT_EQ(parsed.has_value(), c.parses) << c.text;
        // Also tests parsed, so that a text wrongly rejected is reported above without an empty
        // optional being read here.
        if (c.parses && parsed) {
            EXPECT_EQ(*parsed, expected) << c.text;
        }
    }
}

// Every byte at every digit place: only 0-9, a-f and A-F parse, each to its own value there.
TEST(RepositoryCore, QlIdTextTakesExactlyTheHexDigitsAtEachPlace)
{
    const std::string text = "01234567-89ab-cdef-fedc-ba9876543210";
    const QlId expected(0x0123456789abcdefull, 0xfedcba9876543210ull);
    // Counts digits only, while place also counts dashes; the two drift apart after the first
    // dash.
    int digitIndex = 0;
    for (std::size_t place = 0; place < text.size(); ++place) {
        if (text[place] == '-') continue;
        // Each digit holds 4 bits, highest first. Digit 0 gets shift 60 and digit 15 gets shift 0;
        // digit 16 starts again at 60, in the second word.
        const int shift = 60 - 4 * (digitIndex % 16);
        const bool inHi = digitIndex < 16;
        ++digitIndex;
        // Runs over all byte values, including zero and those above 127, which are negative where
        // char is signed and could upset a table lookup.
        for (int c = 0; c < 256; ++c) {
            std::string changed = text;
            changed[place] = char(c);
            // Stays -1 for a byte that is not a hex digit, which is then expected to make the
            // whole text fail.
            int value = -1;
            if (c >= '0' && c <= '9') value = c - '0';
            if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
            if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
            const std::optional<QlId> parsed = QlId::fromString(changed);
            ASSERT_EQ(parsed.has_value(), value >= 0) << "byte " << c << " at " << place;
            if (!parsed) continue;
            std::uint64_t hi = expected.hi(), lo = expected.lo();
            std::uint64_t& word = inHi ? hi : lo;
            // Clears the four bits of this digit and puts the new value in. An 'F' at place 0
            // turns the first word from 0x0123456789abcdef into 0xf123456789abcdef; the other word
            // stays as it was.
            word = (word & ~(std::uint64_t(0xF) << shift)) | (std::uint64_t(value) << shift);
            ASSERT_EQ(*parsed, QlId(hi, lo)) << "byte " << c << " at " << place;
        }
    }
    // Proves that the loop reached every digit and did not skip too much as dashes.
    EXPECT_EQ(digitIndex, 32);
    for (int round = 0; round < 100; ++round) {
        const QlId id = QlId::newUUID();
        EXPECT_EQ(QlId::fromString(id.getGuidStr()), id);
    }
}

TEST(RepositoryCore, PooledStringsKeepTheirIdsAsThePoolGrows)
{
    EXPECT_EQ(StringPool::intern(""), 0u);
    // find answers 0 for a text the pool does not hold, so 0 can never be the id of one of the
    // texts interned below.
    EXPECT_EQ(StringPool::find("pool test: never interned"), 0u);
    std::vector<std::uint32_t> ids;
    // All texts go in before the first is checked, so the early ids are tested after the pool has
    // grown.
    for (int i = 0; i < 5000; ++i) ids.push_back(StringPool::intern("pool test " + std::to_string(i)));
    for (int i = 0; i < 5000; ++i) {
        const std::string text = "pool test " + std::to_string(i);
        ASSERT_NE(ids[std::size_t(i)], 0u);
        EXPECT_EQ(StringPool::intern(text), ids[std::size_t(i)]);
        EXPECT_EQ(StringPool::find(text), ids[std::size_t(i)]);
        EXPECT_EQ(StringPool::str(ids[std::size_t(i)]), text);
    }
    // Looking for a missing text must not intern it.
    EXPECT_EQ(StringPool::find("pool test: never interned"), 0u);
}

// Threads that intern and look up the same texts at once, each in its own order, agree on every
// id, also where the ids each thread remembers collide.
TEST(RepositoryCore, ThreadsThatInternTheSameTextsAgreeOnTheirIds)
{
    constexpr int kTexts = 20000;
    constexpr unsigned kThreads = 8;
    // Sized in full before the threads start: each thread writes only its own row and nothing
    // reallocates, so no lock is needed.
    std::vector<std::vector<std::uint32_t>> seen(kThreads, std::vector<std::uint32_t>(kTexts));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &seen] {
            std::vector<int> order(kTexts);
            for (int i = 0; i < kTexts; ++i) order[std::size_t(i)] = i;
            // Seeding with the thread number gives each thread a different order that is the same
            // in every run.
            std::shuffle(order.begin(), order.end(), std::mt19937(t));
            // The first round interns each text and the second only looks it up, by which time
            // this thread has gone through all 20000.
            for (int round = 0; round < 2; ++round)
                for (int i : order) {
                    const std::string text = "shared text " + std::to_string(i);
                    const std::uint32_t id = round == 0 ? StringPool::intern(text) : StringPool::find(text);
                    // An id that changed between the rounds is overwritten with 0, which the
                    // checks after the join refuse.
                    if (round == 1 && id != seen[t][std::size_t(i)]) seen[t][std::size_t(i)] = 0;
                    if (round == 0) seen[t][std::size_t(i)] = id;
                }
        });
    // Joining comes first, because only then may the main thread read the rows.
    for (std::thread& thread : threads) thread.join();
    for (int i = 0; i < kTexts; ++i) {
        // Thread 0 serves as the reference. Its ids must be set and lead back to the right text,
        // and the other threads must have got the same ones.
        const std::uint32_t id = seen[0][std::size_t(i)];
        ASSERT_NE(id, 0u) << i;
        ASSERT_EQ(StringPool::str(id), "shared text " + std::to_string(i));
        for (unsigned t = 1; t < kThreads; ++t) ASSERT_EQ(seen[t][std::size_t(i)], id) << i << " on thread " << t;
    }
}

// A text a thread found missing is found by it once another thread has interned it.
TEST(RepositoryCore, ATextFoundMissingIsFoundOnceAnotherThreadInternsIt)
{
    const std::string text = "missing, then interned elsewhere";
    // Holds only while no other test interns this text, as the pool is shared.
    EXPECT_EQ(StringPool::find(text), 0u);
    EXPECT_EQ(StringPool::find(text), 0u);   // asked again: still missing
    std::uint32_t id = 0;
    // Runs to its end before id is read; join also makes the write to id visible here.
    std::thread([&] { id = StringPool::intern(text); }).join();
    ASSERT_NE(id, 0u);
    EXPECT_EQ(StringPool::find(text), id);
    EXPECT_EQ(StringPool::intern(text), id);
}

// Elements kept and taken by several threads at once are each kept once and given back once.
TEST(RepositoryCore, UnownedElementsAreKeptAndTakenFromSeveralThreads)
{
    constexpr std::size_t kPerThread = 5000;
    constexpr unsigned kThreads = 8;
    UnownedElements kept;
    // Plain pointers that serve as keys for take and contains after ownership has gone to the
    // store.
    std::vector<std::vector<IDObject*>> made(kThreads);
    std::vector<std::vector<std::unique_ptr<IDObject>>> taken(kThreads);   // alive, so no address is reused
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &kept, &made, &taken] {
            for (std::size_t i = 0; i < kPerThread; ++i) {
                auto element = std::make_unique<IClass>();
                made[t].push_back(element.get());
                kept.keep(std::move(element));
            }
            // Every other one back, at once with the other threads' keeping.
            for (std::size_t i = 0; i < kPerThread; i += 2) {
                // Takes back elements 0, 2, 4 and so on, 2500 for each thread, while other threads
                // may still be adding theirs.
                taken[t].push_back(kept.take(made[t][i]));
                // A null result is recorded by clearing the pointer, so that the main thread can
                // report it.
                if (!taken[t].back()) made[t][i] = nullptr;
            }
        });
    for (std::thread& thread : threads) thread.join();
    // 8 threads keep 5000 each and take back half, so 20000 remain.
    EXPECT_EQ(kept.size(), kThreads * kPerThread / 2);
    for (unsigned t = 0; t < kThreads; ++t)
        for (std::size_t i = 0; i < kPerThread; ++i) {
            ASSERT_NE(made[t][i], nullptr) << "a kept element was not given back";
            // Even places were taken back and must be gone; odd ones must still be in the store.
            EXPECT_EQ(kept.contains(made[t][i]), i % 2 == 1);
        }
}

// The strings of a pool that grew by many chunks stay where they were and keep their texts.
TEST(RepositoryCore, PooledStringsStayInPlaceAcrossManyChunks)
{
    // Holds a reference into the pool across all the growth below; it would dangle if the pool
    // ever moved its strings.
    const std::string& first = StringPool::str(StringPool::intern("chunk test first"));
    const std::string* firstAddress = &first;
    std::vector<std::pair<std::uint32_t, const std::string*>> seen;
    for (int i = 0; i < 70000; ++i) {
        const std::uint32_t id = StringPool::intern("chunk test " + std::to_string(i));
        // Notes the address at the time of interning, to be compared once all 70000 texts are in.
        seen.emplace_back(id, &StringPool::str(id));
    }
    EXPECT_EQ(&StringPool::str(StringPool::find("chunk test first")), firstAddress);
    EXPECT_EQ(first, "chunk test first");
    for (std::size_t i = 0; i < seen.size(); ++i) {
        ASSERT_EQ(&StringPool::str(seen[i].first), seen[i].second) << i;
        // Reads through the old address, so the text itself must have survived there and not only
        // the lookup.
        ASSERT_EQ(*seen[i].second, "chunk test " + std::to_string(i));
        if (i > 0) {
            // New texts get consecutive ids. This needs each text to be new to the pool and
            // nothing else to intern while the loop runs, so these texts must stay unique to this
            // test.
            ASSERT_EQ(seen[i].first, seen[i - 1].first + 1);
        }
    }
}

TEST(RepositoryCore, ReferenceMultiplicityFollowsTheHierarchyAndLaterRegistrations)
{
    using Details = CMetaClassAssociationDetails;
    // Listed on a base class, on the class itself, and not at all.
    EXPECT_EQ(Details::getMultiplicity(IAttribute::staticMetaClass(), "typeOf"), 1);
    // Many stands for a reference that can hold several elements, Unknown for a name that is
    // listed nowhere in the hierarchy.
    EXPECT_EQ(Details::getMultiplicity(IClass::staticMetaClass(), IPN::StereotypeReference), Details::Many);
    EXPECT_EQ(Details::getMultiplicity(IClass::staticMetaClass(), "noSuchReference"), Details::Unknown);
    // An answer already given does not outlive a registration that changes it, for the class
    // itself and for its subclasses.
    EXPECT_EQ(Details::getMultiplicity(IAttribute::staticMetaClass(), "laterReference"), Details::Unknown);
    // Registered on the base class, and asked for on IAttribute, which has already been answered
    // Unknown. A remembered answer must therefore be dropped for subclasses as well.
    Details::registerMultiplicity("IVariable", "laterReference", Details::Many);
    EXPECT_EQ(Details::getMultiplicity(IAttribute::staticMetaClass(), "laterReference"), Details::Many);
    // An entry on the class itself wins over the inherited one: IAttribute now answers 1.
    Details::registerMultiplicity("IAttribute", "laterReference", 1);
    EXPECT_EQ(Details::getMultiplicity(IAttribute::staticMetaClass(), "laterReference"), 1);
    // The entry of the subclass must not reach up to its base. The table keeps both entries after
    // this test, so the reference name should not be used elsewhere.
    EXPECT_EQ(Details::getMultiplicity(IVariable::staticMetaClass(), "laterReference"), Details::Many);
}
