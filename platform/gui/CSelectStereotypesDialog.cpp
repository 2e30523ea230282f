/*
 * Filters the project's stereotypes by the element's user class name, then orders them in two
 * passes: first those the element refers to, then the rest. With A, B and C fitting and references
 * to C and A, the result is C, A, B and the count is 2.
 */
#include "platform/gui/CSelectStereotypesDialog.h"

#include <algorithm>
#include <string>

#include "platform/repository/INObject.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/QlStrings.h"

std::vector<IStereotype*> CSelectStereotypesDialog::GetUCMSelectStereotypes(const INObject* element, int* applied)
{
    if (applied) *applied = 0;
    std::vector<IStereotype*> candidates;
    const IProject* project = element ? element->GetMyProject() : nullptr;
    if (!project) return candidates;
    const std::string usrClass = element->getUsrClassName();
    std::vector<IStereotype*> fitting;
    for (IStereotype* stereotype : project->getStereotypes())
        if (qlListHolds(stereotype->getAttr("m2Classes"), usrClass)) fitting.push_back(stereotype);
    if (const std::vector<IHandle>* handles = element->findRefs("stereotypes"))
        for (const IHandle& handle : *handles) {
            auto it = std::find_if(fitting.begin(), fitting.end(),
                                   [&](const IStereotype* s) { return s->getId() == handle.getId(); });
            // References to stereotypes that do not fit, and repeated ones, are skipped and not
            // counted.
            if (it == fitting.end() || std::find(candidates.begin(), candidates.end(), *it) != candidates.end()) continue;
            candidates.push_back(*it);
        }
    // Taken before the second pass appends, so that it searches only the applied part. The bounds
    // are computed afresh for each stereotype because push_back may move the vector's storage.
    const int appliedCount = static_cast<int>(candidates.size());
    for (IStereotype* stereotype : fitting)
        if (std::find(candidates.begin(), candidates.begin() + appliedCount, stereotype) == candidates.begin() + appliedCount)
            candidates.push_back(stereotype);
    if (applied) *applied = appliedCount;
    return candidates;
}
