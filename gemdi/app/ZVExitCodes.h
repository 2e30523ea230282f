#pragma once
// The process exit codes of a run, as scripts and the modelling tool see them.
inline constexpr int ZVEXIT_OK = 0;           // no difference; merged automatically and saved; merge saved
inline constexpr int ZVEXIT_DIFFERENT = 1;    // the models differ; not merged; an interactive merge not yet saved
inline constexpr int ZVEXIT_NOT_OPENED = 3;   // batch mode and the comparison cannot be opened
inline constexpr int ZVEXIT_NOT_SAVED = 4;    // batch merge: merged, but the result could not be written
