#pragma once

class QWidget;

// The window's own shortcuts (actions added to it, such as Ctrl+E or Ctrl+Z)
// win over the keys its line edits would take for themselves (Ctrl+E moves
// to the end of a field on X11, Ctrl+Z undoes its typing): the fields of
// the main window only show values, or hold one that is not read back.
void LetWindowShortcutsPassFields(QWidget& window);
