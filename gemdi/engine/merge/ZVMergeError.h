#pragma once
// A failure that stops applying a merge; what() is the text the user is shown.
#include <stdexcept>
#include <string>

class ZVMergeError : public std::runtime_error {
public:
    explicit ZVMergeError(const std::string& text) : std::runtime_error(text) {}
};
