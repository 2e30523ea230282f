/*
 * Gives each platform step an empty body, with initRichEdit and initOle reporting success by
 * returning true.
 */
#include "gemdi/app/ZVPlatformStandIns.h"

namespace ZVPlatformStandIns {
void collectErrorReportInfo() {}
bool initRichEdit() { return true; }
bool initOle() { return true; }
void initGraphicEditorLibrary() {}
void initGraphicEditor() {}
void registerFormatWindowClass() {}
void finitGraphicEditor() {}
void enableControlContainer() {}
void initEditorControl(unsigned) {}
void exitEditorControl() {}
} // namespace ZVPlatformStandIns
