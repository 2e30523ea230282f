#pragma once
// What the browser rows ask of the layers around them, with seams that those layers fill: the current
// document's ignore-graphical-differences flag, and the diagram questions the diagram rows answer.
class IDObject;
class CZeltaVineManager;

namespace ZVBrowserContext {
// The current document's ignore-graphical-differences flag; false without a source.
bool ignoreGraphDiffs();
void setIgnoreGraphDiffsSource(bool (*source)());

// The element's owning diagram is merged graphically; false without the diagram rows' test.
bool isOwnerDiagramMergedGraphically(IDObject* element);
void setOwnerDiagramMergedGraphically(bool (*test)(IDObject*));
bool hasOwnerDiagramMergedGraphicallyTest();
// An interaction element the browser does not show (messages, hidden execution occurrences).
bool isHiddenInteractionElement(IDObject* element, bool isLinkTarget);

// The document's "ShowMetaInfoInBrowser" (Suppressions); off without a source.
bool showMetaInfo();
void setShowMetaInfoSource(bool (*source)());
// The document's "ShowStereotypeInBrowser" (Suppressions); off without a source.
bool showStereotypes();
void setShowStereotypesSource(bool (*source)());

// The comparison the rows belong to: the global manager.
CZeltaVineManager* manager();
bool isBaseAware();
bool isMergeStarted();
// "ShowZVMarksInBaseAwareMode" in a base-aware comparison; true in a two-way one.
bool showsMarks();
} // namespace ZVBrowserContext
