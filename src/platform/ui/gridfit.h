#pragma once
// Grids and boxes that show what they hold: every column of a grid as wide as
// its header and its longest value (an 18-digit NIP, a 40-character name),
// the last column taking the rest, and the window grown to show the grid's
// columns within the screen. Boxes grow to show their whole value.
class QAbstractItemView;
class QLineEdit;
class QString;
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

// The box never narrower than shows `longest` whole, its frame and margins
// counted, whatever its layout gives it.
void showWhole(QLineEdit* box, const QString& longest);
// showWhole for `count` of the font's widest digit: a NIP, a code, a number.
void showDigits(QLineEdit* box, int count);
// showWhole for a text of `count` capitals and blanks of average width: a
// name, a title or a unit's name as the program keeps them, in capitals.
void showCapitals(QLineEdit* box, int count);
// An amount box of up to `digits` whole digits typed the Indonesian way: it
// takes and shows its largest amount with points and decimals ("99.999.999,00").
void amountBoxFor(QLineEdit* box, int digits);

}  // namespace vendaro::ui
