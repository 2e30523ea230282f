/*
 * Holds helpers for project teardown, profile loading, element ids and small text and colour work.
 * Two replaceable callbacks, the project deleter and the profile loader, connect it to code that
 * it does not link to directly. Several functions work through the process-wide current project,
 * so which project is active matters before and after a call. Failures are reported by return
 * value or trace log.
 */
#include "gemdi/engine/manager/ZVEngineUtils.h"

#include <exception>
#include <fstream>

#include "gemdi/engine/manager/CZVProjectSwitchGuard.h"
#include "platform/repository/IObjectBrokerFacade.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/CSignal2Exception.h"
#include "platform/util/LogTrace.h"
#include "platform/util/QlFiles.h"

namespace {
ZVProfileLoader& profileLoader()
{
    // A function-local static is built on first use, so a callback can be installed even from
    // another file's static initialiser.
    static ZVProfileLoader loader;
    return loader;
}

ZVProjectDeleter& projectDeleter()
{
    static ZVProjectDeleter deleter;
    return deleter;
}
} // namespace

void setProjectDeleter(ZVProjectDeleter deleter) { projectDeleter() = std::move(deleter); }

void destroyProject(IProject* project) noexcept
{
    if (!project) return;
    try {
        // The project is made current for the time of its own destruction. The one that was
        // current before is not put back by this function, so callers that need it must set it
        // again.
        CurrentProject::setProject(project);
        QL_disableSE();
        {
            // The inner block ends the guard before QL_enableSE runs. When the deletion throws,
            // unwinding ends the guard before a catch block is entered, so the order is the same
            // on both paths.
            [[maybe_unused]] CSignal2Exception guard;
            if (const ZVProjectDeleter& deleter = projectDeleter())
                deleter(project);
            else
                delete project;
        }
        QL_enableSE();
    } catch (const std::exception& e) {
        QL_enableSE();
        LogTrace::Log(__FILE__, __LINE__, std::string("destroying a project failed: ") + e.what());
    } catch (...) {
        QL_enableSE();
        LogTrace::Log(__FILE__, __LINE__, "destroying a project failed");
    }
    // Compares addresses without touching the destroyed object, and keeps the current project from
    // pointing at it.
    if (CurrentWorkspace::GetActiveProject() == project) CurrentProject::setProject(nullptr);
}

void setReadOnlyRecursive(IDObject* element, bool readOnly)
{
    if (!element) return;
    // An explicit stack replaces recursion, so a deeply nested model cannot exhaust the call
    // stack. The visiting order does not matter, as every element gets the same flag.
    std::vector<IDObject*> todo{element};
    while (!todo.empty()) {
        IDObject* e = todo.back();
        todo.pop_back();
        e->setReadOnly(readOnly);
        for (const auto& child : e->aggregates()) todo.push_back(child.get());
    }
}

void setProfileLoader(ZVProfileLoader loader) { profileLoader() = std::move(loader); }

bool loadProfilesFile(IProject* project, const std::string& fileName)
{
    if (fileName.empty()) return true;
    if (!project) {
        LogTrace::Log(__FILE__, __LINE__, "no project to load the profiles of " + fileName + " into");
        return false;
    }
    std::ifstream in(fileName);
    if (!in) {
        LogTrace::Log(__FILE__, __LINE__, "cannot read the profiles file " + fileName);
        return false;
    }
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // Files with CRLF line ends leave a '\r' on each line, which would otherwise become part
        // of the profile name. A line of '\r' alone becomes empty and is skipped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) names.push_back(std::move(line));
    }
    // Reaching the end of the file also stops the loop, but sets no bad bit. This test singles out
    // a real read error, so a partly read list is not loaded.
    if (in.bad()) {
        LogTrace::Log(__FILE__, __LINE__, "cannot read the profiles file " + fileName);
        return false;
    }
    if (names.empty()) return true;
    // The active project takes precedence, and the one passed in serves when none is active.
    IProject* target = CurrentWorkspace::GetActiveProject();
    if (!target) target = project;
    const ZVProfileLoader& loader = profileLoader();
    // Having no loader installed counts as failure here, as there are names to load by now.
    if (!loader || !loader(*target, names)) {
        LogTrace::Log(__FILE__, __LINE__, "cannot load the profiles named in " + fileName);
        return false;
    }
    return true;
}

bool setElementId(IDObject* element, const QlId& id)
{
    if (!element) return false;
    IProject* project = element->GetMyProject();
    CZVProjectSwitchGuard guard(project);
    // An id already held is not written again: the answer is true if the holder is this element,
    // false if it is another. An element outside any project has nothing to be checked against and
    // simply takes the id.
    if (project)
        if (IDObject* holder = project->findById(id)) return holder == element;
    element->qlxSetId(id);
    return true;
}

bool assignNewId(IDObject* element) { return setElementId(element, QlId::newUUID()); }

void updateDerivedBehavior(IDObject*)
{
    // The repository stores inherited behaviour with each class, so nothing is derived on
    // demand and classes need no update before they are compared.
}

INObject* elementFromString(std::string_view usrClassName)
{
    IDObject* element = IObjectBrokerFacade::qlxString2Object(usrClassName, 0xFFFFFFFFu, nullptr);
    auto* named = dynamic_cast<INObject*>(element);
    // The broker may create an element that is not an INObject. It is released here, since
    // returning null would leave nobody holding it.
    if (element && !named) IObjectBrokerFacade::releaseObject(element);
    return named;
}

void appendToList(std::string& list, std::string_view item)
{
    // An empty first item leaves the list empty, so the next one gets no comma, whereas an empty
    // item after "a" gives "a,".
    if (!list.empty()) list += ',';
    list += item;
}

std::uint32_t blendColors(std::uint32_t color1, std::uint32_t color2, int weight1, int weight2)
{
    // In 64 bits neither the sum of the weights nor the products can overflow.
    std::int64_t w1 = weight1;
    std::int64_t w2 = weight2;
    if (w1 + w2 == 0) w1 = w2 = 1;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::int64_t c1 = (color1 >> shift) & 0xFF;
        const std::int64_t c2 = (color2 >> shift) & 0xFF;
        // With channels 200 and 100 and weights 3 and 1 this is (600 + 100) / 4 = 175; with
        // weights 0 and 0 it is 300 / 2 = 150. The division drops the fraction.
        const std::int64_t channel = (c1 * w1 + c2 * w2) / (w1 + w2);
        // The mask keeps a channel pushed out of 0..255 by a negative weight from spilling into
        // its neighbours. The top byte of the result stays 0.
        out |= (std::uint32_t(channel) & 0xFFu) << shift;
    }
    return out;
}
