/*
 * Builds sequence diagrams directly into a project, for the base or for one edited side. Nothing
 * is copied from the base: each side is generated anew, and elements match between sides because
 * their ids and message ends are hashed from the seed and the base index. sideOrder first settles
 * which messages a side has and in what order; addDiagram then creates the model elements and,
 * beside them, the chart items that refer to them. Random draws come from seeded streams, so
 * adding, dropping or reordering a draw changes the output for the same seed.
 */
#include "bench/SequenceDiagramGen.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/GenHash.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/MetaClass.h"
#include "platform/repository/UnitFormat.h"

namespace {

constexpr int kLifelines = 6;
constexpr double kDeleted = 0.02;
constexpr double kAdded = 0.02;
constexpr double kRenamedLifelines = 0.2;
constexpr int kStep = 1000;   // 10 mm between messages, in 1/100 mm

// The values go into the id key, so renumbering them changes the generated ids. They must fit in
// the 8 bits between index and diagram.
enum Part : std::uint64_t { PDiagram = 1, PCollaboration, PRole, PMessage, PExecution, PChart, PColumn, PArrow, PExecItem };

// The element's id: base elements have the same on every side, added ones their side's own.
QlId idFor(const ModelGenOptions& o, std::uint64_t diagram, Part part, std::uint64_t index, std::uint64_t sideTag)
{
    // Side tag from bit 60, diagram from bit 40, part from bit 32, index below. Message 5 of
    // diagram 1 in the base gives 0x10400000005. The fields stay apart while the index is below
    // 2^32 and the diagram below 2^20.
    const std::uint64_t key = (sideTag << 60) | (diagram << 40) | (std::uint64_t(part) << 32) | index;
    std::uint64_t hi = genhash::hash(o.seed, key, 0x73657164);
    std::uint64_t lo = genhash::mix(hi ^ 0x5eed);
    // Gives the id the form of a random UUID: version digit 4 in hi, and binary 10 as the top two
    // bits of lo.
    hi = (hi & ~0xF000ULL) | 0x4000ULL;
    lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;
    return QlId(hi, lo);
}

// Skips the package marked as holding the predefined types; null when no other package is found.
ISubsystem* firstModelPackage(IProject& project)
{
    for (const auto& a : project.aggregates())
        if (auto* p = dynamic_cast<ISubsystem*>(a.get()); p && p->getAttr("isPredefinedTypes") != "1") return p;
    return nullptr;
}

// The id is set before the owner receives the element. The returned pointer is not owning, and an
// empty name leaves the attribute unset.
template <class T> T* add(IDObject* owner, const QlId& id, std::string name = {})
{
    auto element = std::make_unique<T>();
    element->qlxSetId(id);
    if (!name.empty()) element->setAttr("name", std::move(name));
    return static_cast<T*>(owner->addAggregate(std::move(element)));
}

// Identifies a message independently of its place in the order. The tag is 0 for a base message, 1
// for one added by the left and 2 for the right.
struct Message {
    std::uint64_t index;   // base messages first; a side's added ones after them
    std::uint64_t sideTag;
};

// The side's messages in their order.
std::vector<Message> sideOrder(const ModelGenOptions& o, std::uint64_t diagram, ModelSide side)
{
    const std::size_t n = std::size_t(o.messagesPerDiagram);
    std::vector<Message> order;
    order.reserve(n + n / 16 + 4);
    if (side == ModelSide::Base) {
        for (std::size_t i = 0; i < n; ++i) order.push_back({i, 0});
        return order;
    }
    const std::uint64_t tag = side == ModelSide::Left ? 1 : 2;
    // Deletions, moves and additions draw from this one stream in turn, and the tag gives each
    // side a stream of its own.
    genhash::Rng rng(genhash::hash(o.seed, diagram, 0x6f726400 + tag));
    for (std::size_t i = 0; i < n; ++i)
        if (!rng.chance(kDeleted)) order.push_back({i, 0});
    // Rounded to the nearest whole number: a share of 0.05 of 200 messages gives 10 moves. The
    // same message may be drawn more than once.
    const std::size_t moves = std::size_t(o.sequenceMoved * double(n) + 0.5);
    for (std::size_t m = 0; m < moves && order.size() > 1; ++m) {
        const std::size_t from = rng.next() % order.size();
        const Message moved = order[from];
        order.erase(order.begin() + std::ptrdiff_t(from));
        // The size is taken after the erase, and the + 1 lets the message land at the very end.
        order.insert(order.begin() + std::ptrdiff_t(rng.next() % (order.size() + 1)), moved);
    }
    const std::size_t added = std::size_t(kAdded * double(n) + 0.5);
    // Added indices continue from n, so they do not collide with a base index even where that
    // message was deleted.
    for (std::size_t a = 0; a < added; ++a)
        order.insert(order.begin() + std::ptrdiff_t(rng.next() % (order.size() + 1)), Message{n + a, tag});
    return order;
}

void addDiagram(ISubsystem& package, const ModelGenOptions& o, std::uint64_t d, ModelSide side)
{
    const std::uint64_t tag = side == ModelSide::Left ? 1 : side == ModelSide::Right ? 2 : 0;
    const std::string stem = "Scenario" + std::to_string(d);
    auto* msc = add<IMSC>(&package, idFor(o, d, PDiagram, 0, 0), stem);
    msc->setSaveUnit(true);
    msc->setFileName(stem + "_seq" + std::string(UnitFormat::unitExtension(msc->metaClass())));
    auto* collaboration = add<ICollaboration>(msc, idFor(o, d, PCollaboration, 0, 0));
    auto* chart = add<CGIMscChart>(msc, idFor(o, d, PChart, 0, 0));

    // Names have their own stream, so a change to the renaming leaves the message order alone.
    genhash::Rng names(genhash::hash(o.seed, d, 0x726f6c00 + tag));
    IClassifierRole* roles[kLifelines];
    CGIObject* columns[kLifelines];
    for (int r = 0; r < kLifelines; ++r) {
        std::string name = "role" + std::to_string(r);
        if (side != ModelSide::Base && names.chance(kRenamedLifelines)) name += side == ModelSide::Left ? "L" : "R";
        roles[r] = add<IClassifierRole>(collaboration, idFor(o, d, PRole, std::uint64_t(r), 0), name);
        columns[r] = add<CGIMscColumnCR>(chart, idFor(o, d, PColumn, std::uint64_t(r), 0));
        columns[r]->SetModelObject(roles[r]);
        // Columns are 12000 wide and start every 18000: column 1 spans 20000 to 32000, and its
        // arrows end inside it at 27000. The height leaves 64 steps beyond the base's message
        // count.
        const int x = 2000 + r * 18000;
        columns[r]->setAttr("position", std::to_string(x) + ",2000," + std::to_string(x + 12000) + "," +
                                            std::to_string(4000 + (o.messagesPerDiagram + 64) * kStep));
    }

    const std::vector<Message> order = sideOrder(o, d, side);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Message& m = order[k];
        // Hashed from the message's own index, not from its position k, so a moved message keeps
        // its sender and receiver.
        const std::uint64_t h = genhash::hash(o.seed, (d << 32) | m.index, 0x6d736700 + m.sideTag);
        // The offset added to from is 1 to 5, so no message goes to its own sender. With from 4
        // and a remainder of 2, to is (4 + 1 + 2) % 6 = 1.
        const int from = int(h % kLifelines), to = int((from + 1 + (h >> 8) % (kLifelines - 1)) % kLifelines);
        auto* message = add<IMessage>(collaboration, idFor(o, d, PMessage, m.index, m.sideTag),
                                      "msg" + std::to_string(m.index) + (m.sideTag ? (m.sideTag == 1 ? "L" : "R") : ""));
        message->setRef("sender", roles[from]);
        message->setRef("receiver", roles[to]);
        // The number follows the position, so moving one message also renumbers those between its
        // old and new place.
        message->setAttr("Sequence", std::to_string(k + 1) + ".");
        auto* execution = add<IExecutionOccurrence>(collaboration, idFor(o, d, PExecution, m.index, m.sideTag));
        message->setRef("targetExec", execution);

        auto* arrow = add<CGIMscMessage>(chart, idFor(o, d, PArrow, m.index, m.sideTag));
        arrow->SetModelObject(message);
        arrow->SetArrowSource(columns[from]);
        arrow->SetArrowTarget(columns[to]);
        const int y = 4000 + int(k) * kStep;
        arrow->setAttr("points", std::to_string(9000 + from * 18000) + "," + std::to_string(y) + ";" +
                                     std::to_string(9000 + to * 18000) + "," + std::to_string(y));
        // The item belongs to the receiver's column, not to the chart, and the arrow points to it
        // just as the message points to its execution.
        auto* item = add<CGIMscExecutionOccurrence>(columns[to], idFor(o, d, PExecItem, m.index, m.sideTag));
        item->SetModelObject(execution);
        arrow->setRef("targetExec", item);
    }
}

} // namespace

void addSequenceDiagrams(IProject& project, const ModelGenOptions& options, ModelSide side)
{
    if (options.sequenceDiagrams == 0) return;
    ISubsystem* package = firstModelPackage(project);
    if (!package) return;
    for (std::size_t d = 0; d < options.sequenceDiagrams; ++d) addDiagram(*package, options, d, side);
}
