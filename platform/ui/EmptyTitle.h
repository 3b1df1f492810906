#pragma once

class QWidget;

// Has the window system show no title on a top-level `window` whose own title is empty, where
// the window system allows it: the toolkit would show the program's name there instead. On X11
// the name that the toolkit gave the window is emptied; elsewhere nothing changes.
void showEmptyTitle(QWidget& window);
