/*
 * Turns a set of generator options into a comparable line of text and checks that its numbers are
 * usable. The text serves as the identity of a model set on disk, so whatever changes the
 * generated models has to change the text, through a field or through the version number.
 * Validation reports the first problem it meets.
 */
#include "bench/ModelGenOptions.h"

#include <cstdio>
#include <string>

namespace {
// Bump when the generator makes different models from the same options.
constexpr int kGeneratorVersion = 3;

// NaN fails both comparisons and so does not count as a share.
bool isShare(double x) { return x >= 0.0 && x <= 1.0; }
} // namespace

std::string ModelGenOptions::describe() const
{
    char text[512];
    std::snprintf(text, sizeof text,
                  "generator=%d elements=%zu seed=%llu depth=%d-%d changed=%g added=%g deleted=%g renamed=%g "
                  "moved=%g attributes=%d operations=%d statecharts=%g diagrams=%g graphics=%d",
                  kGeneratorVersion, elements, static_cast<unsigned long long>(seed), minDepth, maxDepth, changed,
                  added, deleted, renamed, moved, attributesPerClass, operationsPerClass, statechartShare,
                  diagramShare, graphicItems ? 1 : 0);
    std::string out = text;
    if (sequenceDiagrams)   // only then: the models of earlier option sets keep their names
        out += " sequences=" + std::to_string(sequenceDiagrams) + "x" + std::to_string(messagesPerDiagram) +
               " moved=" + std::to_string(sequenceMoved);
    return out;
}

std::string ModelGenOptions::validate() const
{
    // The upper bound keeps the requested size within 32-bit node indexes and away from kNoNode.
    if (elements == 0 || elements > 0x7FFFFFFFu) return "elements must be between 1 and 2147483647";
    if (minDepth < 1 || maxDepth < minDepth || maxDepth > 64) return "package depths must satisfy 1 <= min <= max <= 64";
    if (!isShare(changed) || !isShare(added) || !isShare(deleted) || !isShare(renamed) || !isShare(moved))
        return "shares of edits must lie between 0 and 1";
    // Additions stay out of the sum since they bring new elements instead of using up existing
    // ones; the defaults add up to 0.045 here.
    if (changed + deleted + renamed + moved > 1.0) return "shares of changed, deleted, renamed and moved exceed 1";
    if (attributesPerClass < 0 || operationsPerClass < 0 || attributesPerClass > 1000 || operationsPerClass > 1000)
        return "members per class must lie between 0 and 1000";
    if (!isShare(statechartShare) || !isShare(diagramShare)) return "shares of statecharts and diagrams must lie between 0 and 1";
    if (messagesPerDiagram < 0 || messagesPerDiagram > 1000000 || !isShare(sequenceMoved))
        return "messages per sequence diagram must lie between 0 and 1000000, the moved share between 0 and 1";
    return {};
}

const char* modelSideName(ModelSide side)
{
    switch (side) {
    case ModelSide::Base: return "base";
    case ModelSide::Left: return "left";
    case ModelSide::Right: return "right";
    }
    // Reached only with a value outside the enumeration.
    return "base";
}
