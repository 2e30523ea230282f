#pragma once
// Installs the diagram rows into the browser: the makers of the diagram, statechart, diagram-owned
// and graphic-item rows, the diagram commands of the browser view, and the rows' question whether
// an element's diagram is merged graphically. Called at start-up and by the tests; again is harmless.
void installDiagramRows();
