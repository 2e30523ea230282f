#pragma once
// The bridge through which the graphic editor creates and drives panel controls. Nothing is hosted
// yet; registering makes the one bridge of the process.
class CGEAXManager {
public:
    // The first call makes the process's bridge; later calls do nothing.
    static void Register();
    // The bridge once registered, else null.
    static CGEAXManager* Instance();

private:
    CGEAXManager();
};
