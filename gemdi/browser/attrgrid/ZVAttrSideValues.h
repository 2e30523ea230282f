#pragma once
// The values a browser row gives the attribute grid for each side, by attribute index: a one-sided
// node keeps its element's values itself, a graphic item has arrays of its own. Without them the
// grid reads the node's compared rows.
#include <string>
#include <vector>

struct ZVAttrSideValues {
    std::vector<std::string> left;
    std::vector<std::string> right;
    bool given = false;
};
