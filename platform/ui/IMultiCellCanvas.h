#pragma once

#include <map>

#include "IControl.h"

class QGridLayout;

// A grid of cells, counted from 1, each holding at most one window. A column or row that is
// given no size keeps the default cell size; expandable columns and rows share the space that
// the canvas has beyond what its cells need. A cell is never smaller than its window's minimum
// size. The canvas takes no keys itself: its focus passes to its first tab stop.
class IMultiCellCanvas : public IControl {
public:
  IMultiCellCanvas(unsigned long id, IWindow* parent, IWindow* owner,
                   const IRectangle& rect = IRectangle(), const Style& style = defaultStyle());

  static Style defaultStyle() { return visible; }
  static ISize defaultCell() { return {10, 10}; }

  // Places `window` on the canvas in the cells from (column, row) on. Throws
  // IInvalidParameter for column or row 0 or a span of 0.
  IMultiCellCanvas& addToCell(IWindow* window, unsigned long column, unsigned long row,
                              unsigned long columnCount = 1, unsigned long rowCount = 1);
  IMultiCellCanvas& setColumnWidth(unsigned long column, unsigned long width,
                                   bool expandable = false);
  IMultiCellCanvas& setRowHeight(unsigned long row, unsigned long height, bool expandable = false);

private:
  struct Track {
    unsigned long size;
    bool expandable;
  };
  // The columns or the rows of the grid: those given a size, and how many there are.
  struct Tracks {
    std::map<unsigned long, Track> sized;
    unsigned long count = 0;

    // Track `number`: fixed at the default cell size unless it was given a size.
    Track at(unsigned long number, unsigned long defaultSize) const;
  };
  using LayoutSetter = void (QGridLayout::*)(int, int);

  QGridLayout* grid() const;
  // Gives column or row `number` of `tracks` its size; the grid grows to take it in.
  IMultiCellCanvas& setTrack(Tracks& tracks, unsigned long number, Track track);
  void applyTracks();
  static void apply(QGridLayout& layout, const Tracks& tracks, unsigned long defaultSize,
                    LayoutSetter setMinimum, LayoutSetter setStretch);

  Tracks columns;
  Tracks rows;
};
