// Writes the example model "Shop" in three versions: base, and left and right, each changed
// against base (changed, added, deleted and renamed elements, and one conflict: both sides give
// Product.price another initial value). Run by hand when the example changes:
//   zv_make_shop_example examples/shop
#include <cstdio>
#include <map>
#include <string>

#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GIRect.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IProperty.h"
#include "platform/repository/UnitFormat.h"
#include "tests/support/ModelBuilder.h"

namespace {
// One version of the model, with pointers to the elements that later steps refer to. The maps are
// keyed by the names used in buildBase, and a key stays the same when its element is renamed. All
// versions start from the same builder arguments, because keepFileNames matches units of left and
// right to base by ID, so the builds have to yield equal IDs.
struct Shop {
    ModelBuilder b{"Shop", 20260101};
    ISubsystem* types = nullptr;
    ISubsystem* catalog = nullptr;
    ISubsystem* orders = nullptr;
    IType* money = nullptr;
    IType* text = nullptr;
    IType* integer = nullptr;
    IType* boolean = nullptr;
    IClass* product = nullptr;
    IClass* category = nullptr;
    IClass* order = nullptr;
    IClass* orderLine = nullptr;
    IClass* customer = nullptr;
    IClass* premium = nullptr;
    IStateChart* orderStates = nullptr;
    IStateChart* productStates = nullptr;
    std::map<std::string, IState*> states;
    IMSC* checkout = nullptr;
    std::map<std::string, IClassifierRole*> roles;
    std::map<std::string, IMessage*> messages;
    CGIMscChart* checkoutChart = nullptr;
    std::map<std::string, CGIObject*> lifelines;
    IComponent* server = nullptr;
};

// Searches the direct children only and returns the first one of type T with that name, or null.
// The edits below use the result unchecked, so the names they pass must be ones buildBase gave and
// no earlier edit changed: after the rename in editLeft, "sku" would no longer be found.
template <class T> T* child(IDObject* owner, const std::string& name)
{
    for (const auto& c : owner->aggregates())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->name() == name) return t;
    return nullptr;
}

// Shop's own pointer to the element is not reset, so it must not be used after this.
void remove(IDObject* element) { element->getOwner()->removeAggregate(element); }

// Needs the chart and the role of that name to exist already, and files the line under the same
// name for messageArrow. With x = 2000 the position becomes "2000,2000,14000,40000": left, top,
// right, bottom.
CGIObject* lifeline(Shop& s, const std::string& name, int x)
{
    auto* line = s.b.make<CGIMscColumnCR>(s.checkoutChart);
    line->SetModelObject(s.roles[name]);
    // Chart coordinates are in 1/100 mm, y downwards: a lifeline 120 mm wide and 380 mm long.
    line->setAttr("position", std::to_string(x) + ",2000," + std::to_string(x + 12000) + ",40000");
    line->SetFormatProperty("LineColor", "0,0,128");
    s.lifelines[name] = line;
    return line;
}

// The message and both lifelines must have been made before, under the names given here. The arrow
// is tied to them by pointer and also gets its end points as text: "place" from buyer (left edge
// 2000) to order (left edge 20000) at y = 8000 yields "8000,8000;26000,8000".
void messageArrow(Shop& s, const std::string& name, const std::string& from, const std::string& to, int y)
{
    auto* arrow = s.b.make<CGIMscMessage>(s.checkoutChart);
    arrow->SetModelObject(s.messages[name]);
    arrow->SetArrowSource(s.lifelines[from]);
    arrow->SetArrowTarget(s.lifelines[to]);
    // From the middle of one lifeline to the middle of the other, at height y (1/100 mm).
    auto middle = [&](const std::string& name) {
        // The left edge is read back from the lifeline, so moving a lifeline in buildBase moves
        // its arrows too. 6000 is half of the 12000 that lifeline gives as width and has to change
        // with it.
        return std::to_string(GIRect::parse(s.lifelines[name]->getAttr("position"))->left + 6000);
    };
    arrow->setAttr("points", middle(from) + "," + std::to_string(y) + ";" + middle(to) + "," + std::to_string(y));
}

// Roles are looked up by name, so they must be made first. A second message of the same name would
// replace the first in the map, and its arrow would then point at the newer one.
void message(Shop& s, const std::string& name, const std::string& from, const std::string& to, const std::string& seq)
{
    s.messages[name] = s.b.message(s.checkout, name, s.roles[from], s.roles[to], seq);
}

// Builds the common starting point of all three versions. An element is made after those it refers
// to: types first, then Product before the classes that take or associate it, Customer before
// PremiumCustomer. Steps must not depend on the side being built, since left and right have to
// differ from base by their edits alone.
void buildBase(Shop& s)
{
    ModelBuilder& b = s.b;
    IProject& p = b.project();
    p.setAttr("description", "An online shop: its catalog, its orders and the server that runs it.");
    p.setSiteProperty("ZeltaVine", "General", "ElementMatchRule", std::make_unique<IProperty>(IProperty::String, "Default"));

    s.types = b.package("Types");
    s.money = b.type(s.types, "Money", "typedef long long %s; // cents");
    s.text = b.type(s.types, "String", "typedef std::string %s;");
    s.integer = b.type(s.types, "Count", "typedef int %s;");
    s.boolean = b.type(s.types, "Flag", "typedef bool %s;");

    s.catalog = b.package("Catalog");
    ModelBuilder::describe(s.catalog, "What the shop sells.");
    s.product = b.cls(s.catalog, "Product");
    ModelBuilder::describe(s.product, "An article of the catalog.\nPrices are in cents.");
    b.attribute(s.product, "title", s.text);
    b.attribute(s.product, "sku", s.text)->setAttr("description", "Stock keeping unit.");
    b.attribute(s.product, "price", s.money)->setAttr("initialValue", "0");
    b.attribute(s.product, "inStock", s.integer);
    b.operation(s.product, "applyDiscount", {{"percent", s.integer}}, s.money)->setAttr("body", "price = price * (100 - percent) / 100;\nreturn price;");
    b.operation(s.product, "isAvailable", {}, s.boolean)->setAttr("body", "return inStock > 0;");
    s.category = b.cls(s.catalog, "Category");
    b.attribute(s.category, "name", s.text);
    b.operation(s.category, "addProduct", {{"product", s.product}});
    b.association(s.category, s.product, "products")->setAttr("multiplicity", "*");

    // The states of both statecharts share the map s.states, so no state name may occur in both; a
    // repeated name would redirect the transitions made after it.
    s.productStates = b.statechart(s.product, "ProductLifecycle");
    s.states["Draft"] = b.state(s.productStates, "Draft");
    s.states["Available"] = b.state(s.productStates, "Available");
    s.states["SoldOut"] = b.state(s.productStates, "SoldOut");
    b.defaultTransition(s.productStates, nullptr, s.states["Draft"]);
    b.transition(s.productStates, s.states["Draft"], s.states["Available"], "evPublish");
    b.transition(s.productStates, s.states["Available"], s.states["SoldOut"], "evSell", "inStock == 1");

    s.orders = b.package("Orders");
    s.customer = b.cls(s.orders, "Customer");
    b.attribute(s.customer, "email", s.text);
    b.attribute(s.customer, "name", s.text);
    b.operation(s.customer, "register", {{"email", s.text}}, s.boolean);
    s.premium = b.cls(s.orders, "PremiumCustomer");
    b.generalization(s.premium, s.customer);
    b.attribute(s.premium, "discountPercent", s.integer)->setAttr("initialValue", "5");
    s.orderLine = b.cls(s.orders, "OrderLine");
    b.attribute(s.orderLine, "quantity", s.integer)->setAttr("initialValue", "1");
    b.attribute(s.orderLine, "unitPrice", s.money);
    // Crosses packages, from Orders to Catalog, which is why Catalog is built first.
    b.association(s.orderLine, s.product, "product")->setAttr("multiplicity", "1");
    s.order = b.cls(s.orders, "Order");
    ModelBuilder::describe(s.order, "What a customer buys in one checkout.");
    b.attribute(s.order, "number", s.text);
    b.attribute(s.order, "total", s.money);
    b.operation(s.order, "place", {}, s.boolean);
    b.operation(s.order, "cancel", {{"reason", s.text}});
    b.operation(s.order, "addLine", {{"product", s.product}, {"quantity", s.integer}});
    b.association(s.order, s.orderLine, "lines")->setAttr("multiplicity", "1..*");
    b.association(s.order, s.customer, "buyer")->setAttr("multiplicity", "1");
    b.dependency(s.order, s.catalog, "usesCatalog");

    s.orderStates = b.statechart(s.order, "OrderStates");
    // The map is filled before the transitions and boxes below read it; a name missing here would
    // give them a null state.
    for (const char* name : {"New", "Placed", "Shipped", "Delivered", "Cancelled"}) s.states[name] = b.state(s.orderStates, name);
    b.defaultTransition(s.orderStates, nullptr, s.states["New"]);
    b.transition(s.orderStates, s.states["New"], s.states["Placed"], "evPlace", "total > 0");
    b.transition(s.orderStates, s.states["Placed"], s.states["Shipped"], "evShip");
    b.transition(s.orderStates, s.states["Shipped"], s.states["Delivered"], "evDeliver");
    b.transition(s.orderStates, s.states["Placed"], s.states["Cancelled"], "evCancel");
    // The diagram is a separate element that refers to the statechart, and its boxes refer to the
    // states. The states added by the edits get no box, so the drawing stays as in base.
    auto* orderDiagram = b.make<IStateChartDiagram>(s.order, "OrderStates");
    orderDiagram->setRef("itsStateChart", s.orderStates);
    auto* chart = b.make<CGIStateChart>(orderDiagram);
    int x = 2000;   // 1/100 mm: boxes of 100 by 60 mm, 140 mm apart
    for (const char* name : {"New", "Placed", "Shipped", "Delivered", "Cancelled"}) {
        auto* box = b.make<CGIState>(chart);
        box->SetModelObject(s.states[name]);
        // New takes 2000 to 12000 across, Placed 16000 to 26000, and so on to Cancelled at 58000
        // to 68000, which leaves 40 mm between neighbours for a transition.
        box->setRectangle({x, 4000, x + 10000, 10000});
        x += 14000;
    }

    s.checkout = b.sequenceDiagram(s.orders, "Checkout");
    ModelBuilder::describe(s.checkout, "A customer places an order.");
    // The order from here on matters: roles, then messages between them, then the chart, then a
    // lifeline for each role, and last the arrows that join lifelines.
    s.roles["buyer"] = b.role(s.checkout, "buyer", s.customer);
    s.roles["order"] = b.role(s.checkout, "order", s.order);
    s.roles["article"] = b.role(s.checkout, "article", s.product);
    message(s, "place", "buyer", "order", "1");
    message(s, "isAvailable", "order", "article", "1.1");
    message(s, "confirm", "order", "buyer", "2");
    s.checkoutChart = b.make<CGIMscChart>(s.checkout);
    // Left edges are 18000 apart and a lifeline is 12000 wide, so 60 mm stay free between two of
    // them.
    lifeline(s, "buyer", 2000);
    lifeline(s, "order", 20000);
    lifeline(s, "article", 38000);
    // One message step is 10 mm.
    messageArrow(s, "place", "buyer", "order", 8000);
    messageArrow(s, "isAvailable", "order", "article", 9000);
    messageArrow(s, "confirm", "order", "buyer", 10000);

    // The configurations differ in name and optimization only; editRight finds Release again by
    // its name.
    s.server = b.component("ShopServer");
    b.configuration(s.server, "Debug")->setAttr("optimization", "none");
    b.configuration(s.server, "Release")->setAttr("optimization", "speed");
}

// Left: renames Product.sku, adds Order.discountCode and the state Reserved, deletes
// OrderLine.unitPrice, reworks Product's description, adds a message; Product.price starts at 100.
void editLeft(Shop& s)
{
    ModelBuilder& b = s.b;
    // The lookup uses the base name, so it has to come before the rename takes effect.
    ModelBuilder::rename(child<IAttribute>(s.product, "sku"), "articleNumber");
    ModelBuilder::describe(s.product, "An article of the catalog.\nPrices are in cents, taxes included.");
    b.attribute(s.order, "discountCode", s.text);
    remove(child<IAttribute>(s.orderLine, "unitPrice"));
    // The new state is held in a local only, as nothing outside this function needs it. Placed
    // keeps its direct transition to Shipped and gains a second way there through Reserved.
    IState* reserved = b.state(s.orderStates, "Reserved");
    b.transition(s.orderStates, s.states["Placed"], reserved, "evReserve");
    b.transition(s.orderStates, reserved, s.states["Shipped"], "evShip");
    message(s, "sendInvoice", "order", "buyer", "3");
    // One step of 1000 below "confirm", which is at 10000. It runs from order back to buyer, so
    // its points are "26000,11000;8000,11000".
    messageArrow(s, "sendInvoice", "order", "buyer", 11000);
    // Half of the conflict: base has 0, this side 100 and the right side 999, so neither value can
    // be taken as the only change.
    child<IAttribute>(s.product, "price")->setAttr("initialValue", "100");
}

// Right: renames Customer to Client, adds Order.refund and the transition Cancelled -> New,
// deletes PremiumCustomer, changes the Release configuration; Product.price starts at 999.
void editRight(Shop& s)
{
    ModelBuilder& b = s.b;
    ModelBuilder::rename(s.customer, "Client");
    // Only the element's name changes; in s.roles it is still found under "buyer".
    ModelBuilder::rename(s.roles["buyer"], "client");
    b.operation(s.order, "refund", {{"amount", s.money}}, s.boolean);
    b.transition(s.orderStates, s.states["Cancelled"], s.states["New"], "evReopen");
    // The class takes its attribute discountPercent along, since that is one of its children.
    remove(s.premium);
    // A changed value inside a component, which base sets to "speed" and left does not touch, so
    // it merges without a conflict.
    child<ICodeGenConfigInfo>(s.server, "Release")->setAttr("optimization", "size");
    child<IAttribute>(s.product, "price")->setAttr("initialValue", "999");
}

// Every saved unit keeps the file it has in base, as a modelling tool keeps a renamed unit's file.
void keepFileNames(IDObject& e, const std::map<QlId, std::string>& names)
{
    // Matched by ID and not by name, so a renamed unit is still recognized. A unit added on this
    // side has no entry and keeps the file name it has.
    if (auto* u = dynamic_cast<IUnit*>(&e))
        if (auto it = names.find(u->getID()); it != names.end()) u->setFileName(it->second);
    for (const auto& c : e.aggregates()) keepFileNames(*c, names);
}

// Fills names with the file of every unit in the tree, parents before children. Units without a
// file name are left out, so that keepFileNames never sets an empty one.
void collectFileNames(const IDObject& e, std::map<QlId, std::string>& names)
{
    if (auto* u = dynamic_cast<const IUnit*>(&e); u && !u->getFileName().empty()) names[u->getID()] = u->getFileName();
    for (const auto& c : e.aggregates()) collectFileNames(*c, names);
}
} // namespace

// Writes base first, then left and right. Returns 2 for a wrong argument count and 1 when writing
// fails with a UnitFormatError; versions written before the failure stay on disk.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zv_make_shop_example <folder>\n");
        return 2;
    }
    // Before the first Shop is built, since its diagrams hold graphic items.
    registerGraphicsMetaclasses();
    const std::string root = argv[1];
    try {
        // Outlives the base model: IDs and names are copied out, so that model can go before the
        // next one is built.
        std::map<QlId, std::string> names;
        {
            Shop base;
            buildBase(base);
            CurrentProject::qlxWriteProject(base.b.project(), root + "/base/Shop.zvp");
            // Read after the write, so the names are those the units have once they are saved.
            collectFileNames(base.b.project(), names);
        }
        for (const char* side : {"left", "right"}) {
            // Each side starts from a fresh base, so no edit of left can leak into right.
            Shop s;
            buildBase(s);
            if (std::string(side) == "left")
                editLeft(s);
            else
                editRight(s);
            // Between edit and write: earlier, a rename could still alter a name; later, the files
            // would already be written.
            keepFileNames(s.b.project(), names);
            CurrentProject::qlxWriteProject(s.b.project(), root + "/" + side + "/Shop.zvp");
        }
    } catch (const UnitFormatError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
