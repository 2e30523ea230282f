#pragma once
// The "Select files" dialog as File > Compare uses it: the three paths and two check boxes. The
// dialog itself comes with the other dialogs; tests script it.
#include <functional>
#include <memory>
#include <string>

struct SZVSelectedFiles {
    std::string left;
    std::string right;
    std::string base;
    bool withDescendants = false;   // "include nested units"
    bool baseAware = false;         // three-way comparison with a base unit
};

class IZVSelectFilesDialog {
public:
    virtual ~IZVSelectFilesDialog() = default;
    // Shows the dialog modally; false: Cancel.
    virtual bool DoModal(SZVSelectedFiles& files) = 0;
};

// Makes the dialog File > Compare shows; null: none (the command ends as on Cancel).
using ZVSelectFilesDialogFactory = std::function<std::unique_ptr<IZVSelectFilesDialog>()>;
