#pragma once
// The Preferences dialog as the main frame runs it (View > Preferences...). The dialog itself comes
// with the other dialogs; the executable installs its factory, tests script it.
#include <functional>
#include <memory>

#include "gemdi/browser/frame/ZVFrameCommands.h"

class QWidget;


class IZVPreferencesDialog {
public:
    virtual ~IZVPreferencesDialog() = default;
    // Shows the dialog modally over parent; true: closed with OK.
    virtual bool DoModal(QWidget* parent) = 0;
};

// Makes the dialog of the current comparison; null: none (the command does nothing).
using ZVPreferencesDialogFactory = std::function<std::unique_ptr<IZVPreferencesDialog>()>;
