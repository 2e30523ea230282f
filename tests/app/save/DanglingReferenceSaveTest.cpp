// Saving a merge whose result refers to an element that no loaded unit holds: the reference is
// written as the one the taken side holds, and no file appears for the element's placeholder.
#include "tests/app/document/OpeningFixture.h"

#include "gemdi/app/CZeltaVineResultSaveRegular.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"
#include "tests/support/WrittenFiles.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Model: package Shop with class Order and, unless deleted, class Customer (in a file the writer
// would not name so); optionally a listed package Lost whose file is missing (a stub).
constexpr const char* kHeader = "zeltavine-unit 9.1.0 build 12071436\n";
constexpr const char* kCustomer = "3ed2e81a-9e93-4ec0-ae72-e0e0dc2b82fe";
constexpr const char* kGone = "77777777-0000-4000-8000-000000000001";
constexpr const char* kReferrer = "5ac0934f-113a-4be3-ad70-e500ce5565f9";

struct Side {
    bool customer = true;       // Shop lists Customer
    bool stub = false;          // the project lists Lost.zvpkg, which is missing
    std::string shopNote;       // Shop's description
    std::string referrer;       // Order's element that refers, with its reference line; empty: none
};

std::string projectText(const Side& s)
{
    return std::string(kHeader) + "+ IProject b58a41d2-43d4-4cf2-9c9e-379c2eb58a94 0x4\n  . name Model\n" +
           "  * ISubsystem 2dad3629-d8b9-4ab9-9460-bf10b477db6e 0x4 Shop.zvpkg Shop\n" +
           (s.stub ? "  * ISubsystem 1b1b1b1b-0000-4000-8000-000000000002 0x4 Lost.zvpkg Lost\n" : "") + "-\n";
}

std::string shopText(const Side& s)
{
    return std::string(kHeader) + "+ ISubsystem 2dad3629-d8b9-4ab9-9460-bf10b477db6e 0x4\n  . name Shop\n" +
           (s.shopNote.empty() ? "" : "  . description " + s.shopNote + "\n") +
           "  * IClass d0719df2-6873-4da3-89ec-c2eb7e277ea1 0x4 Order.zvcls Order\n" +
           (s.customer ? "  * IClass " + std::string(kCustomer) + " 0x4 people/Buyer.zvcls Customer\n" : "") + "-\n";
}

std::string orderText(const Side& s)
{
    return std::string(kHeader) + "+ IClass d0719df2-6873-4da3-89ec-c2eb7e277ea1 0x4\n  . name Order\n" + s.referrer + "-\n";
}

void writeSide(const std::string& folder, const Side& s)
{
    fs::create_directories(folder + "/people");
    UtilTestDir::write(folder + "/Model.zvp", projectText(s));
    UtilTestDir::write(folder + "/Shop.zvpkg", shopText(s));
    UtilTestDir::write(folder + "/Order.zvcls", orderText(s));
    if (s.customer)
        UtilTestDir::write(folder + "/people/Buyer.zvcls",
                           std::string(kHeader) + "+ IClass " + kCustomer + " 0x4\n  . name Customer\n-\n");
}

std::string referrer(const char* metaClass, const char* reference, const std::string& target)
{
    return std::string("  + ") + metaClass + " " + kReferrer + " 0x0\n    . name buyer\n    > " + reference + " " +
           target + "\n  -\n";
}

const std::string kToCustomer = std::string("IClass ") + kCustomer + " people/Buyer.zvcls Shop Customer";
const std::string kToGone = std::string("IClass ") + kGone + " Lost.zvpkg Lost Gone";

// The handle of Order's referring element.
const IHandle* danglingHandle(IProject& project)
{
    const IDObject* element = project.findById(QlId::fromString(kReferrer).value());
    if (!element || element->references().empty() || element->references().front().handles.empty()) return nullptr;
    return &element->references().front().handles.front();
}

// The file names of the project's stubs, in model order.
std::vector<std::string> stubFiles(const IDObject& e)
{
    std::vector<std::string> out;
    std::vector<const IDObject*> todo{&e};
    while (!todo.empty()) {
        const IDObject* at = todo.back();
        todo.pop_back();
        if (auto* unit = dynamic_cast<const IUnit*>(at); unit && unit->isStub()) out.push_back(unit->getFileName());
        for (auto it = at->aggregates().rbegin(); it != at->aggregates().rend(); ++it) todo.push_back(it->get());
    }
    return out;
}

class DanglingReferenceSave : public OpeningFixture {
protected:
    void TearDown() override
    {
        CZeltaVineResultSaveRegular::SetTargetChooser({});
        OpeningFixture::TearDown();
    }
    // The side in the version: the hand-written files read and written again.
    void makeSide(const std::string& name, const Side& s, FormatVersion version)
    {
        writeSide(dir.file("src/" + name), s);
        auto project = CurrentProject::qlxReadProject(dir.file("src/" + name + "/Model.zvp"));
        CurrentProject::qlxWriteProject(*project, dir.file(name + "/Model.zvp"), version);
    }
};

TEST_F(DanglingReferenceSave, TheMergeWritesTheReferenceAndNoPlaceholderFile)
{
    struct Case {
        const char* name;
        Side base, left, right;
    };
    Side plain;
    Side leftNote = plain;
    leftNote.shopNote = "left";
    Side withStub = plain;
    withStub.stub = true;
    Side withStubNote = withStub;
    withStubNote.shopNote = "left";
    Side deleted = plain;
    deleted.customer = false;
    auto refers = [](Side s, const char* mc, const char* reference, const std::string& target) {
        s.referrer = referrer(mc, reference, target);
        return s;
    };
    const std::vector<Case> cases{
        // The left deletes Customer, the right adds a dependency on it: both are taken.
        {"dependency on an element deleted on the side taken", plain, deleted,
         refers(plain, "IDependency", "dependsOn", kToCustomer)},
        // The right types a new attribute by a class in a unit that no project lists.
        {"attribute typed by an element of a unit not in the project", plain, leftNote,
         refers(plain, "IAttribute", "typeOf", kToGone)},
        // The same with a dependency on a class of a listed unit whose file is missing.
        {"dependency on an element of a stub", withStub, withStubNote,
         refers(withStub, "IDependency", "dependsOn", kToGone)},
    };
    setProfile("General", "ResolveAutomaticallyWhenStartingMerge", "Yes");
    const std::pair<FormatVersion, int> versions[] = {
        {FormatVersion::Current, 1}, {FormatVersion::V8_11_0, 2}, {FormatVersion::V8_10_0, 3}};
    for (const auto& [version, filter] : versions) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::string(UnitFormat::info(version).version));
            fs::remove_all(dir.file("src"));
            for (const char* name : {"base", "left", "right", "out", "serial", "parallel"}) fs::remove_all(dir.file(name));
            makeSide("base", c.base, version);
            makeSide("left", c.left, version);
            makeSide("right", c.right, version);

            CZeltaVineParams params;
            params.m_leftPath = dir.file("left/Model.zvp");
            params.m_rightPath = dir.file("right/Model.zvp");
            params.m_basePath = dir.file("base/Model.zvp");
            params.m_baseAware = true;
            params.m_withDescendants = true;
            // Saved as the user does, the format chosen with the file.
            CZeltaVineResultSaveRegular::SetTargetChooser([&](const std::string&, const std::string&, const std::string&) {
                return SZVTargetChoice{dir.file("out/Model.zvp"), filter};
            });
            if (c.left.stub) {
                // A listed unit whose file is missing is an error of its side, not an empty unit.
                CBrowserDoc doc;
                presenter.messages.clear();
                EXPECT_FALSE(open(doc, params));
                ASSERT_FALSE(presenter.messages.empty());
                EXPECT_NE(presenter.messages.back().find(") cannot be read: "), std::string::npos)
                    << ::testing::PrintToString(presenter.messages);
                continue;
            }
            {
                CBrowserDoc doc;
                ASSERT_TRUE(open(doc, params)) << ::testing::PrintToString(presenter.messages);
                doc.OnStartMerge();
                ASSERT_TRUE(doc.GetManager().saveMergeResultToFile()) << ::testing::PrintToString(presenter.messages);
            }

            // Order is the right's, byte for byte; nothing is written for the missing element.
            const auto merged = filesBelow(dir.file("out"));
            const auto right = filesBelow(dir.file("right"));
            ASSERT_TRUE(merged.count("Order.zvcls"));
            EXPECT_EQ(merged.at("Order.zvcls"), right.at("Order.zvcls"));
            std::vector<std::string> names, wanted;
            for (const auto& [name, text] : merged) names.push_back(name);
            for (const auto& [name, text] : right)
                if (c.left.customer || name != "people/Buyer.zvcls") wanted.push_back(name);
            EXPECT_EQ(names, wanted);
            for (const auto& [name, text] : merged) {
                EXPECT_EQ(text.find(std::string(" ") + kGone + " 0x"), std::string::npos) << name;
                if (!c.left.customer) {
                    EXPECT_EQ(text.find(std::string(" ") + kCustomer + " 0x"), std::string::npos) << name;
                }
            }

            // Read back, serially and in parallel: the same dangling reference and stubs as the
            // right, and written again the same bytes.
            auto sideProject = CurrentProject::qlxReadProject(dir.file("right/Model.zvp"));
            auto serial = CurrentProject::qlxReadProject(dir.file("out/Model.zvp"));
            auto parallel = CurrentProject::qlxReadProjects({dir.file("out/Model.zvp"), dir.file("right/Model.zvp")}, 2);
            for (IProject* read : {serial.get(), parallel.front().get()}) {
                const IHandle* h = danglingHandle(*read);
                const IHandle* want = danglingHandle(*sideProject);
                ASSERT_TRUE(h && want);
                EXPECT_EQ(h->getObject(), nullptr);
                EXPECT_EQ(h->getId(), want->getId());
                EXPECT_EQ(h->getMetaClass(), want->getMetaClass());
                EXPECT_EQ(h->getUnitFile(), want->getUnitFile());
                EXPECT_EQ(h->getOwnerPath(), want->getOwnerPath());
                EXPECT_EQ(h->getNameString(), want->getNameString());
                EXPECT_EQ(stubFiles(*read), stubFiles(*sideProject));
            }
            CurrentProject::qlxWriteProject(*serial, dir.file("serial/Model.zvp"), version);
            CurrentProject::qlxWriteProject(*parallel.front(), dir.file("parallel/Model.zvp"), version);
            EXPECT_EQ(filesBelow(dir.file("serial")), merged);
            EXPECT_EQ(filesBelow(dir.file("parallel")), merged);
            // An unmerged side with the dangling reference writes back unchanged.
            fs::remove_all(dir.file("serial"));
            fs::remove_all(dir.file("parallel"));
            CurrentProject::qlxWriteProject(*sideProject, dir.file("serial/Model.zvp"), version);
            CurrentProject::qlxWriteProject(*parallel.back(), dir.file("parallel/Model.zvp"), version);
            EXPECT_EQ(filesBelow(dir.file("serial")), right);
            EXPECT_EQ(filesBelow(dir.file("parallel")), right);
        }
    }
}

} // namespace
