#pragma once
// Where the attribute pane's merge-log entries go: the report writer installs its entries here at
// start-up; unset entries write nothing.
#include <functional>
#include <string_view>

class IZVTreeNode;

struct ZVAttributeMergeLog {
    // An attribute taken from the left or the right.
    static inline std::function<void(IZVTreeNode* node, std::string_view item, bool fromLeft)> itemTakenFrom;
    // An attribute merged by hand (the base value or the text tool).
    static inline std::function<void(IZVTreeNode* node, std::string_view item)> itemMerge;
    // Every attribute of the node taken from one side.
    static inline std::function<void(IZVTreeNode* node, bool fromLeft)> allItemsTakenFrom;
};
