#pragma once

class QTableView;

// The live tables of a run window take a row with every scan, several tables a scan, most of
// them on tabs out of sight.
namespace RunTableView {

// Draws the table's grid itself, as one-pixel filled rectangles: the same pixels as the view's
// own grid, which the raster engine draws pixel by pixel and which cost more than the cells.
// The cells keep their size and place. A solid grid only; the table's delegate is replaced.
void useFastGrid(QTableView *table);

// Brings the newest row into sight: at once when the table is visible, else when it is next
// shown (scrolling a table on a hidden tab lays it out for nobody).
void scrollToBottom(QTableView *table);

} // namespace RunTableView
