#pragma once
// Installs the diagram views into the main frame's hooks: opening a chart's view, what the frame
// asks of a view, and releasing a chart whose views closed. Start-up calls it once.
void installDiagramViews();
