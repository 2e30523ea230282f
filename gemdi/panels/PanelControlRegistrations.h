#pragma once
// The identities of the panel controls and their pages: class ids and program ids, as data.
// Nothing looks a control up by them and nothing is registered with the system.
#include <string_view>
#include <vector>

struct SPanelControlRegistration {
    std::string_view className;
    std::string_view classId;
    std::string_view programId;
};

// The twelve rows; the base class and the dot-matrix display share one class id.
const std::vector<SPanelControlRegistration>& PanelControlRegistrations();
