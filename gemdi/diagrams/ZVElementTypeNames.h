#pragma once
// Display names of the graphic element type numbers.
#include <string>

// Sets out to the text of the type number; a number without one leaves out as it was.
std::string& getElementTypeName(int type, std::string& out);
