#pragma once
// Three-way matching of the children of one element: the left, right and base name maps
// become an ordered list of (base, left, right) triples. Pairing is by group key, then by
// matching name, optionally by GUID, and for reference ends by the node that stands for an
// element. The maps are consumed: matched names and groups are removed, and the references of
// plain (not merge-elements) groups move into the matches.
#include <vector>

#include "gemdi/engine/tree/SZVCmpNode.h"

class CZVMapOfNames;
class IHandle;
class MapOfNames;

using SZVCmpNodeList = std::vector<SZVCmpNode>;
using ZVHandleList = std::vector<IHandle>;

// Group pairing, then the post-pass. With order lists the listed elements come first, in
// the order of the lists (left list, then right list); whatever the lists do not name follows.
SZVCmpNodeList matchNameMaps(CZVMapOfNames* left, CZVMapOfNames* right, CZVMapOfNames* base, bool joinByNode,
                             bool firstGroupsOnly, const ZVHandleList* leftOrder = nullptr,
                             const ZVHandleList* rightOrder = nullptr);
// map is the left map for side 0 and the right map for any other side.
SZVCmpNodeList matchNameMapsOneSided(CZVMapOfNames* map, int side, CZVMapOfNames* base, bool joinByNode,
                                     bool firstGroupsOnly);

void matchNameMapGroups(CZVMapOfNames* left, CZVMapOfNames* right, CZVMapOfNames* base, SZVCmpNodeList& out,
                        bool firstGroupsOnly, const ZVHandleList* leftOrder = nullptr,
                        const ZVHandleList* rightOrder = nullptr);
// Matches the entries of one group and appends its matches. With element, only that element
// (found in left, or in right when left is null) is matched.
void matchGroupNames(MapOfNames* left, MapOfNames* right, MapOfNames* base, SZVCmpNodeList& out,
                     const IHandle* element = nullptr);
// Joins the two one-sided ends of one node (joinByNode) and splits pairs whose sides do not
// belong together; split halves go to the end of the list.
void postProcessMatches(SZVCmpNodeList& matches, bool joinByNode);
