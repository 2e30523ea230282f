#pragma once
// What a layer above the engine keeps per comparison (settings whose values may come from the
// compared projects); its manager owns it, so two comparisons in one process never share it.
class IZVComparisonCache {
public:
    virtual ~IZVComparisonCache() = default;
};
