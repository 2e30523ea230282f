#pragma once
// Installs the diagram difference marker into the main frame: markers are made from the diagram's
// row of the main browser view rooted at the diagram's node (the diagram rows are installed when
// no diagram row maker is); they mark the editor's views and couple those the rows open; the
// automation's pictures come from hidden views. What a test installed stays. Further calls do
// nothing new.
void installDiagramMarker();
