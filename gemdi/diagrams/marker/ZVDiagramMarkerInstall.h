#pragma once
// Installs the diagram difference marker into the main frame: markers are made from the diagram's
// row of the main browser view rooted at the diagram's node. Hooks a test set stay. Further calls
// do nothing new.
void installDiagramMarker();
