#pragma once
// The common base of all diagram nodes.
class IZVDiagramHelper {};
