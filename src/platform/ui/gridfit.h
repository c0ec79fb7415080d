#pragma once
// Grids and boxes that show what they hold: every column of a grid as wide as
// its header and its longest value (an 18-digit NIP, a 40-character name),
// the last column taking the rest, and the window grown to show the grid's
// columns within the screen. Boxes grow to show their whole value.
class QAbstractItemView;
class QTableView;
class QWidget;

namespace vendaro::ui {

// Sizes the grid's columns to their content now and again whenever its rows
// change or it is shown; a list grows its window to its longest line.
// Calling it again on the same grid does nothing.
void fitGrid(QAbstractItemView* grid);

// fitGrid for every grid of the window, and its edit boxes widened to their
// text; done by the dialog service before a screen runs and before a modeless
// window is shown.
void fitWindow(QWidget* window);

// Sizes the grid's columns at once (the window grows when needed).
void fitColumnsNow(QTableView* grid);

}  // namespace vendaro::ui
