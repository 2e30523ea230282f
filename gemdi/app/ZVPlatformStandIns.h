#pragma once
// Start-up and shut-down of the platforms that have no stand-in yet: each is called at its place
// in the order and does nothing until its stand-in comes.
namespace ZVPlatformStandIns {
// Error report: collects its information.
void collectErrorReportInfo();
// Rich-edit text support of the output windows.
bool initRichEdit();
// OLE.
bool initOle();
// Graphic editor: the library, the editor, its format window class; and its end.
void initGraphicEditorLibrary();
void initGraphicEditor();
void registerFormatWindowClass();
void finitGraphicEditor();
// Hosting of controls in windows.
void enableControlContainer();
// Editor control: its library with the start flags, and its end.
void initEditorControl(unsigned flags);
void exitEditorControl();
} // namespace ZVPlatformStandIns
