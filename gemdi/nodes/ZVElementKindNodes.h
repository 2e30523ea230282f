#pragma once
// Installs the node classes of projects, packages, components, configurations and types in
// the engine's node factory. Call once before comparing (more calls do no harm).
void registerElementKindNodes();
