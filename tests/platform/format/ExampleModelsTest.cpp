#include <gtest/gtest.h>

#include <cstdlib>

#include "FormatTestFiles.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFormat.h"

namespace {
std::string examples() { return std::string(std::getenv("ZV_FIXTURES")) + "/../../examples/shop/"; }

INObject* find(const IDObject& root, std::initializer_list<const char*> path)
{
    const IDObject* at = &root;
    for (const char* name : path) {
        const IDObject* next = nullptr;
        for (const auto& c : at->aggregates())
            if (auto* n = dynamic_cast<const INObject*>(c.get()); n && n->name() == name) next = c.get();
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<INObject*>(dynamic_cast<const INObject*>(at));
}

std::size_t countStubs(const IDObject& e)
{
    std::size_t n = e.isURorStub() ? 1 : 0;
    for (const auto& c : e.aggregates()) n += countStubs(*c);
    return n;
}

struct Sides {
    std::unique_ptr<IProject> base, left, right;
};

Sides readAll()
{
    registerGraphicsMetaclasses();
    return {CurrentProject::qlxReadProject(examples() + "base/Shop.zvp"),
            CurrentProject::qlxReadProject(examples() + "left/Shop.zvp"),
            CurrentProject::qlxReadProject(examples() + "right/Shop.zvp")};
}
} // namespace

// The three versions of the example read whole and differ as the example says.
TEST(ExampleModels, ShopVersionsReadWithTheirChanges)
{
    Sides s = readAll();
    for (IProject* p : {s.base.get(), s.left.get(), s.right.get()}) {
        EXPECT_EQ(countStubs(*p), 0u);
        EXPECT_NE(find(*p, {"Catalog", "Product", "ProductLifecycle"}), nullptr);
        EXPECT_NE(find(*p, {"ShopServer", "Release"}), nullptr);
    }
    // Renamed on the left, kept on the right: the same element under another name.
    INObject* sku = find(*s.base, {"Catalog", "Product", "sku"});
    ASSERT_NE(sku, nullptr);
    INObject* renamed = find(*s.left, {"Catalog", "Product", "articleNumber"});
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->getID(), sku->getID());
    EXPECT_EQ(find(*s.right, {"Catalog", "Product", "sku"})->getID(), sku->getID());
    // Renamed on the right; deleted on the right; deleted and added on the left.
    INObject* client = find(*s.right, {"Orders", "Client"});
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->getID(), find(*s.base, {"Orders", "Customer"})->getID());
    EXPECT_EQ(static_cast<IUnit*>(client)->getFileName(), "Customer.zvcls");
    EXPECT_EQ(find(*s.right, {"Orders", "PremiumCustomer"}), nullptr);
    EXPECT_NE(find(*s.left, {"Orders", "PremiumCustomer"}), nullptr);
    EXPECT_EQ(find(*s.left, {"Orders", "OrderLine", "unitPrice"}), nullptr);
    EXPECT_NE(find(*s.left, {"Orders", "Order", "discountCode"}), nullptr);
    EXPECT_NE(find(*s.right, {"Orders", "Order", "refund"}), nullptr);
    // The conflict: both sides change the same value differently.
    const char* price[] = {"Catalog", "Product", "price"};
    auto initial = [&](IProject& p) { return find(p, {price[0], price[1], price[2]})->getAttr("initialValue"); };
    EXPECT_EQ(initial(*s.base), "0");
    EXPECT_EQ(initial(*s.left), "100");
    EXPECT_EQ(initial(*s.right), "999");
}

// The sequence diagram holds its collaboration and its graphic items, which show elements of the
// same diagram unit.
TEST(ExampleModels, SequenceDiagramItemsShowItsElements)
{
    Sides s = readAll();
    auto* checkout = dynamic_cast<IMSC*>(find(*s.left, {"Orders", "Checkout"}));
    ASSERT_NE(checkout, nullptr);
    ICollaboration* collaboration = checkout->getCollaboration();
    ASSERT_NE(collaboration, nullptr);
    std::size_t messages = 0;
    for (const auto& c : collaboration->aggregates()) messages += dynamic_cast<IMessage*>(c.get()) != nullptr;
    EXPECT_EQ(messages, 4u);
    std::size_t arrows = 0;
    for (const auto& c : checkout->aggregates())
        for (const auto& item : c->aggregates())
            if (auto* arrow = dynamic_cast<CGIMscMessage*>(item.get())) {
                ++arrows;
                EXPECT_NE(dynamic_cast<IMessage*>(arrow->GetModelObject()), nullptr);
                EXPECT_NE(dynamic_cast<CGIMscColumnCR*>(arrow->GetArrowSource()), nullptr);
            }
    EXPECT_EQ(arrows, 4u);
}

// The committed files are what the writer makes of them: the example stays valid as the format grows.
TEST(ExampleModels, ExamplesWriteBackUnchanged)
{
    Sides s = readAll();
    const char* names[] = {"base", "left", "right"};
    IProject* projects[] = {s.base.get(), s.left.get(), s.right.get()};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        TempDir dir;
        CurrentProject::qlxWriteProject(*projects[i], dir.file("Shop.zvp"));
        EXPECT_EQ(folderListing(examples() + names[i]), folderListing(dir.path()));
    }
}
