/*
 * Builds one project in memory that holds awkward cases for a reader and writer: odd bytes, empty
 * values, nested units, a stub and unresolved references. dumpModel turns a model into indented
 * text, so two models can be compared as strings. Ids come from sampleId with hand-picked numbers,
 * which makes each build give the same ids.
 */
#include "SampleModel.h"

#include "platform/repository/IProperty.h"
#include "platform/repository/Metaclasses.h"

// n goes into both halves without touching the fixed bits, so different numbers give different
// ids: 1 gives 5a5a000000014000 and 8000000000000001.
QlId sampleId(unsigned n) { return QlId(0x5a5a000000004000ull | (std::uint64_t(n) << 16), 0x8000000000000000ull | n); }

namespace {
// The owner takes the element; the returned pointer is only borrowed and lasts as long as the
// owner keeps it. For a type not derived from INObject the name is ignored.
template <class T> T* make(IDObject* owner, const std::string& name, unsigned id)
{
    auto e = std::make_unique<T>();
    e->qlxSetId(sampleId(id));
    if constexpr (std::is_base_of_v<INObject, T>) e->setName(name);
    return owner->add(std::move(e));
}

// Keeps each value on one line with no spaces, so "line item" becomes line%20item. The percent
// sign is escaped too, which keeps different texts different. The loop uses unsigned char so that
// bytes from 0x80 up index the digit table correctly.
std::string hexOf(const std::string& text)
{
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x21 && c < 0x7F && c != '%') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

// Writes the element, then its attributes, references, site properties and children, each in
// stored order. A change of order therefore shows as a difference, but a reference list with no
// handles leaves no line.
void dump(const IDObject& e, int depth, std::string& out)
{
    out.append(std::size_t(depth) * 2, ' ');
    out += std::string(e.metaClass().name) + " " + e.getID().getGuidStr() + " flags=" + std::to_string(e.getFlags());
    if (auto* u = dynamic_cast<const IUnit*>(&e)) out += " file=" + hexOf(u->getFileName());
    out += "\n";
    for (const SAttr& a : e.attributes())
        out.append(std::size_t(depth) * 2 + 2, ' ') += ". " + hexOf(attrKeyName(a.key)) + " = " + hexOf(a.value) + "\n";
    for (const SRefList& r : e.references())
        for (const IHandle& h : r.handles)
            out.append(std::size_t(depth) * 2 + 2, ' ') +=
                "> " + hexOf(attrKeyName(r.key)) + " " + (h.getMetaClass() ? std::string(h.getMetaClass()->name) : "-") + " " +
                h.getId().getGuidStr() + " " + hexOf(h.getNameString()) + "\n";
    if (auto* p = dynamic_cast<const IProject*>(&e))
        for (const auto& [key, prop] : p->siteProperties())
            out.append(std::size_t(depth) * 2 + 2, ' ') +=
                "! " + hexOf(key) + " " + std::to_string(int(prop->getType())) + " " + hexOf(prop->getValue()) + "\n";
    for (const auto& c : e.aggregates()) dump(*c, depth + 1, out);
}
} // namespace

std::string dumpModel(const IDObject& root)
{
    std::string out;
    dump(root, 0, out);
    return out;
}

std::unique_ptr<IProject> makeSampleProject()
{
    // The root has no owner, so it is set up by hand instead of through make.
    auto project = std::make_unique<IProject>();
    project->qlxSetId(sampleId(1));
    project->setName("Shop");
    project->setSiteProperty("ZeltaVine", "General", "ElementMatchRule",
                             std::make_unique<IProperty>(IProperty::String, "Default"));
    project->setSiteProperty("General", "Colors", "Back key", std::make_unique<IProperty>(IProperty::Color, "255,0,0"));
    project->setSiteProperty("General", "Flags", "Empty", std::make_unique<IProperty>(IProperty::Bool, ""));

    auto* catalog = make<ISubsystem>(project.get(), "Catalog", 2);
    catalog->setSaveUnit(true);
    catalog->setFileName("Catalog.zvpkg");
    catalog->setAttr("description", "Everything the shop sells.");

    auto* product = make<IClass>(catalog, "Product", 3);
    product->setSaveUnit(true);
    product->setFileName("classes/Product.zvcls");
    product->setFlag(UnitFlags::InheritedStatechartOverridden, true);
    // Mixes backslashes, braces, control characters, a tab and both LF and CRLF line ends in one
    // value.
    product->setAttr("description", "{\\rtf1 A thing \\b for sale\\b0}\x1e\x1fplain part\nsecond line\r\n\ttabbed");

    auto* price = make<IAttribute>(product, "price", 4);
    price->setAttr("type", "int");
    price->setAttr("initialValue", "");
    // The length is given because the text has a nul inside, where a plain C string would stop
    // after three characters. The 21 bytes also include two that are not valid UTF-8, followed by
    // a proper two-byte letter.
    price->setAttr("odd key", std::string("nul\0byte \xff\xfe and caf\xc3\xa9", 21));
    // A lone dash also closes a block in unit text, so here it must be taken as a key and a value.
    price->setAttr("-", "-");

    auto* discount = make<IPrimitiveOperation>(product, "discount", 5);
    discount->setAttr("body", "return price * (100 - percent) / 100;\n");
    make<IArgument>(discount, "percent", 6)->setAttr("type", "int");

    auto* customer = make<IClass>(catalog, "Customer", 7);
    customer->setSaveUnit(true);   // no file name: the writer names it

    auto* uses = make<IDependency>(product, "uses Customer", 8);
    uses->setRef("dependsOn", customer);

    auto* chart = make<IStateChart>(product, "ProductStates", 9);
    auto* root = make<IState>(chart, "ROOT", 10);
    // All three states are owned by the chart itself; their nesting is carried by the parent
    // references alone.
    auto* available = make<IState>(chart, "Available", 11);
    auto* sold = make<IState>(chart, "Sold", 12);
    available->setRef("parent", root);
    sold->setRef("parent", root);
    auto* sell = make<ITransition>(chart, "sell", 13);
    sell->setRef("itsSource", available);
    sell->setRef("itsTarget", sold);
    sell->setAttr("Label", "evSell[inStock]/ship()");

    // Shares its name with the chart above, so only id and type tell the two apart.
    auto* diagram = make<IStateChartDiagram>(product, "ProductStates", 14);
    diagram->setSaveUnit(true);
    diagram->setFileName("classes/ProductStates.zvdgm");
    diagram->setRef("itsStateChart", chart);

    // A unit that is not loaded, and references into it that nothing resolves.
    auto* orders = make<ISubsystem>(project.get(), "Orders", 15);
    orders->setSaveUnit(true);
    orders->setStub(true);
    orders->setFileName("Orders.zvpkg");
    // Ids 16 and 17 are given to no element here, so the handles carry type, name, file and owner
    // path themselves.
    IHandle order(sampleId(16), &IClass::staticMetaClass(), "Order", project.get(), "Orders.zvpkg", "Orders");
    IHandle line(sampleId(17), &IAttribute::staticMetaClass(), "line item", project.get(), "Orders.zvpkg", "Orders::Order");
    customer->setRefs("orders", {order, line});
    customer->addRef("empty", IHandle());

    project->setDefaultSubsystem(catalog);
    project->addRef("ungrouped", IHandle(catalog));
    return project;
}
