#pragma once
// Pieces the benchmark subcommands share: where generated models live, the generator options of the
// command line, the files of a project, figure output.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ModelCache.h"
#include "bench/ModelGenOptions.h"

class BenchArgs;
class IProject;
class CZeltaVineGUIManager;
class CZeltaVineManager;
class IZVSeqDiagramDouble;
class IZVTreeNode;

namespace bench {

// The folder of generated models (the build tree's bench-models unless ZV_BENCH_MODELS names another).
std::string modelCacheRoot();

// --elements N (required) and --seed S (default 1) over the generator's defaults.
ModelGenOptions generatorOptions(const BenchArgs& args);

// The generated models of options, made first when the cache lacks them. They are made in a child
// process, so that this one's memory figures start as in a run that finds them ready.
GeneratedModels prepareModels(const ModelGenOptions& options);

// The project file named by --model: the file itself, or the one project file in a folder.
std::string projectFileOf(const std::string& path);

// The project file and the files of every loaded unit of project (read from projectFile).
std::vector<std::string> filesOf(const IProject& project, const std::string& projectFile);

// Reads every file whole, as a loader would; answers the bytes read. Throws std::runtime_error.
std::uint64_t readFiles(const std::vector<std::string>& files);

// Every element of the project, the project included.
std::size_t countElements(const IProject& project);

// Builds every node's children and link nodes and reads every status, as a full tree view or a
// report would, with the heap prefaulted as in every bulk build; answers the nodes walked.
std::uint64_t buildWholeTree(CZeltaVineManager& manager);

// A generated model with one sequence diagram of --messages messages (defaultMessages when not
// given; --seed S), each edited side moving a tenth of them, and the manager of its three-way
// comparison, made the current one; its root is not made yet. options gets what was generated.
std::unique_ptr<CZeltaVineGUIManager> sequenceComparison(const BenchArgs& args, std::uint64_t defaultMessages,
                                                         ModelGenOptions& options);

// The first sequence-diagram pair node below node, walking down without building a diagram's children.
IZVSeqDiagramDouble* findSequenceDiagram(IZVTreeNode* node);

// A fresh folder (prefix and six random characters), removed with what it holds when the holder
// goes (a failed run included). Throws std::runtime_error when it cannot be made.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// One "name: value" line on standard output.
void figure(std::string_view name, double value);
void figure(std::string_view name, std::uint64_t value);

} // namespace bench
