#pragma once
// The program as main starts it: every registration, maker, hook and handler, installed in one call
// before the application starts. main and every test that runs the application call it; a test that
// needs a double replaces one seam afterwards (ZVSeamSwap) and puts it back. After assembling, the
// seams left empty are named in the trace log (ZVSeams).
namespace ZVProgramAssembly {
void assemble();
} // namespace ZVProgramAssembly
