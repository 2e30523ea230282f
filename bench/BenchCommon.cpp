/*
 * Carries a benchmark from its options to its figures: checked options become generated models on
 * disk or in memory, which are then read, counted or compared. Walks over project elements use an
 * explicit stack, so a deep model cannot exhaust the call stack. Most failures are thrown as
 * exceptions, while clean-up of a scratch folder ignores errors. A comparison is made the global
 * one before its models are set, and its tree is built in a separate step.
 */
#include "bench/BenchCommon.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench/BenchArgs.h"
#include "bench/ModelGenerator.h"
#include "gemdi/engine/manager/CZeltaVineGUIManager.h"
#include "gemdi/engine/manager/ZVManagerMode.h"
#include "gemdi/engine/tree/IZVChildrenIterator.h"
#include "gemdi/engine/tree/IZVTreeNode.h"
#include "gemdi/nodes/IZVSeqDiagramDouble.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"
#include "platform/util/HeapPrefaulter.h"
#include "gemdi/engine/tree/ZVTreeBuildPhases.h"

namespace fs = std::filesystem;

namespace bench {

std::string modelCacheRoot()
{
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("ZV_BENCH_MODELS"); env && *env) return env;
    return ZV_BENCH_CACHE_DIR;
}

ModelGenOptions generatorOptions(const BenchArgs& args)
{
    if (!args.has("elements")) throw std::invalid_argument("--elements N is needed");
    ModelGenOptions o;
    o.elements = std::size_t(args.number("elements", 0));
    o.seed = args.number("seed", 1);
    // A whole percentage becomes a share: 25 gives 0.25. Without the option the generator's
    // default stays.
    if (args.has("diagrams")) o.diagramShare = double(args.number("diagrams", 0)) / 100.0;
    if (args.has("sequences")) o.sequenceDiagrams = std::size_t(args.number("sequences", 0));
    if (std::string problem = o.validate(); !problem.empty()) throw std::invalid_argument(problem);
    return o;
}

GeneratedModels prepareModels(const ModelGenOptions& options)
{
    const std::string root = modelCacheRoot();
    // fork copies unwritten stdio buffers, and the child flushes its own before it ends; without
    // this flush, pending output would appear twice.
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) throw std::runtime_error(std::string("cannot start the generator: ") + std::strerror(errno));
    if (child == 0) {
        int code = 0;
        try {
            GeneratedModels made = ensureGeneratedModels(root, options);
            if (!made.reused) std::fprintf(stderr, "generated %s in %.2f s\n", made.folder.c_str(), made.generateSeconds);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "cannot generate the models: %s\n", e.what());
            code = 1;
        }
        // _exit does not flush stdio, so the messages must be written out here. It also skips the
        // exit handlers and static destructors inherited from the parent.
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    // A signal can interrupt the wait before the child has ended; only other errors give up.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) throw std::runtime_error(std::string("lost the generator: ") + std::strerror(errno));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("generating the models failed");
    // The child's result cannot come back through its memory, so the parent asks the cache again.
    // It must find the models there: anything but a reuse is refused.
    GeneratedModels ready = ensureGeneratedModels(root, options);
    if (!ready.reused) throw std::runtime_error("the generated models are not where they were written");
    return ready;
}

std::string projectFileOf(const std::string& path)
{
    // With an error code these checks answer false for a missing path instead of throwing, so it
    // ends in the message below.
    std::error_code ec;
    if (fs::is_directory(path, ec)) return projectFileIn(path);
    if (!fs::is_regular_file(path, ec)) throw std::runtime_error("no project file at " + path);
    return path;
}

std::vector<std::string> filesOf(const IProject& project, const std::string& projectFile)
{
    const fs::path folder = fs::path(projectFile).parent_path();
    std::vector<std::string> files{projectFile};
    std::vector<const IDObject*> todo{&project};
    while (!todo.empty()) {
        const IDObject* e = todo.back();
        todo.pop_back();
        // The project's own file is already first in the list. A unit that is skipped here still
        // has its aggregates walked.
        if (e != &project && e->hasFlag(UnitFlags::SavedUnit) && !e->hasFlag(UnitFlags::NotLoaded))
            if (auto* u = dynamic_cast<const IUnit*>(e); u && !u->getFileName().empty())
                files.push_back((folder / u->getFileName()).string());
        for (auto& c : e->aggregates()) todo.push_back(c.get());
    }
    return files;
}

std::uint64_t readFiles(const std::vector<std::string>& files)
{
    std::uint64_t total = 0;
    // One buffer serves all the files and never shrinks, so later files seldom need a new
    // allocation.
    std::vector<char> buffer;
    for (const std::string& file : files) {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw std::runtime_error("cannot open " + file + ": " + std::strerror(errno));
        off_t size = ::lseek(fd, 0, SEEK_END);
        ::lseek(fd, 0, SEEK_SET);
        if (size > 0 && buffer.size() < std::size_t(size)) buffer.resize(std::size_t(size));
        std::size_t got = 0;
        while (true) {
            ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                // close may change errno, so it is kept for the message.
                int err = errno;
                ::close(fd);
                throw std::runtime_error("cannot read " + file + ": " + std::strerror(err));
            }
            if (n == 0) break;
            got += std::size_t(n);
            // A full buffer must grow before the next read: a request for 0 bytes answers 0, just
            // like the end of the file. A first file of 1000 bytes fills the buffer, which grows
            // to 6096, and the next read then finds the real end.
            if (got == buffer.size()) buffer.resize(buffer.size() * 2 + 4096);
        }
        ::close(fd);
        total += got;
    }
    return total;
}

std::unique_ptr<CZeltaVineGUIManager> sequenceComparison(const BenchArgs& args, std::uint64_t defaultMessages,
                                                         ModelGenOptions& o)
{
    args.allowOnly({"messages", "seed"});
    o = ModelGenOptions();
    o.elements = 200;
    o.seed = args.number("seed", 1);
    o.sequenceDiagrams = 1;
    o.messagesPerDiagram = int(args.number("messages", defaultMessages));
    o.sequenceMoved = 0.1;
    if (std::string problem = o.validate(); !problem.empty()) throw std::invalid_argument(problem);
    ModelGenerator generator(o);
    // The projects leave their unique_ptrs here and go to the manager as plain pointers below.
    IProject* base = generator.build(ModelSide::Base).release();
    IProject* left = generator.build(ModelSide::Left).release();
    IProject* right = generator.build(ModelSide::Right).release();
    auto manager = std::make_unique<CZeltaVineGUIManager>(ZVManagerMode::Session);
    CZeltaVineManager::setGlobal(manager.get());
    manager->setComparedModels(left, left, right, right, true, base, base);
    return manager;
}

IZVSeqDiagramDouble* findSequenceDiagram(IZVTreeNode* node)
{
    // Tested before the diagram check, which could otherwise turn away the wanted node as a
    // diagram. node must not be null.
    if (auto* s = dynamic_cast<IZVSeqDiagramDouble*>(node)) return s;
    if (qlIsA<IAbsDiagram>(node->getLeftElement())) return nullptr;
    IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (IZVSeqDiagramDouble* s = findSequenceDiagram(child)) return s;
    return nullptr;
}

std::size_t countElements(const IProject& project)
{
    std::size_t n = 0;
    std::vector<const IDObject*> todo{&project};
    while (!todo.empty()) {
        const IDObject* e = todo.back();
        todo.pop_back();
        ++n;
        for (auto& c : e->aggregates()) todo.push_back(c.get());
    }
    return n;
}

ScratchFolder::ScratchFolder(const std::string& prefix) : m_path(prefix + "XXXXXX")
{
    // mkdtemp replaces the six X in place, so m_path then holds the real name. If it fails, the
    // constructor throws and the destructor does not run.
    if (!::mkdtemp(m_path.data())) throw std::runtime_error("cannot make a folder " + m_path);
}

ScratchFolder::~ScratchFolder()
{
    // The error code keeps remove_all from throwing out of a destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

void figure(std::string_view name, double value)
{
    // A string_view need not end in a zero byte, so its length is passed as the precision. Six
    // significant digits are kept: 1234567.0 prints as 1.23457e+06, so exact counts belong in the
    // integer overload.
    std::printf("%.*s: %.6g\n", int(name.size()), name.data(), value);
}

void figure(std::string_view name, std::uint64_t value)
{
    std::printf("%.*s: %llu\n", int(name.size()), name.data(), static_cast<unsigned long long>(value));
}

// Not inlined, so that callgrind can count the tree phase (createRoot and this) alone.
[[gnu::noinline]] std::uint64_t buildWholeTree(CZeltaVineManager& manager)
{
    HeapPrefaulter prefaulter;
    IZVTreeNode* root = ZVTreeBuildPhases::buildWholeTree(manager, 0, ZVTreeBuildPhases::StatusesAhead::WithGraphics);
    if (!root) return 0;
    std::uint64_t nodes = 0;
    std::vector<IZVTreeNode*> pending{root};
    while (!pending.empty()) {
        IZVTreeNode* node = pending.back();
        pending.pop_back();
        ++nodes;
        // The answer is dropped; the call is made for the work of getting the status.
        node->getStatus(false);
        // A link node is counted and its status read, but the walk does not go below it.
        if (node->isLinkNode()) continue;
        IZVChildrenIterator it(node, IZVChildrenIterator::ChildrenAndLinks);
        for (IZVTreeNode* child = it.first(); child; child = it.next()) pending.push_back(child);
    }
    root->getCombinedStatus(false);
    return nodes;
}

} // namespace bench
