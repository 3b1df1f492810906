/*
 * A control whose widget holds a grid layout with no margins. Windows are placed in cells counted
 * from 1, and sizes for columns and rows are kept in two Tracks records. After each placement or
 * sizing, applyTracks writes every track up to the current count into the layout as a minimum size
 * and a stretch of 1 or 0. The widget hands its focus on to its first enabled, visible descendant
 * that Tab can reach.
 */
#include "IMultiCellCanvas.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <algorithm>

#include "LayerMessage.h"

namespace {
// The canvas takes no keys itself: its focus passes to the first of its windows, in tab order,
// that Tab can reach.
class CanvasWidget : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void focusInEvent(QFocusEvent* event) override {
    // Walks the focus chain from the widget until it comes back round to itself. If no descendant
    // qualifies, the canvas keeps the focus.
    for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
      if (isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
          next->isVisible()) {
        next->setFocus(event->reason());
        return;
      }
    }
  }
};
} // namespace

IMultiCellCanvas::IMultiCellCanvas(unsigned long id, IWindow* parent, IWindow*, const IRectangle&,
                                   const Style& style)
    : IControl(style) {
  auto* widget = new CanvasWidget(parentWidgetFor(parent));
  auto* layout = new QGridLayout(widget);
  // The empty cells are the canvas's margins and gaps.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  attachControl(widget, id);
}

QGridLayout* IMultiCellCanvas::grid() const {
  return widget() == nullptr ? nullptr : static_cast<QGridLayout*>(widget()->layout());
}

// The grid index of a cell number; cells are counted from 1.
static int gridIndex(unsigned long number) {
  if (number == 0)
    throw layerError<IInvalidParameter>(LayerMessage::cellNumberZero);
  // Cell 1 maps to grid index 0. Cell 0 throws rather than wrapping round to a huge unsigned
  // index.
  return static_cast<int>(number - 1);
}

IMultiCellCanvas& IMultiCellCanvas::addToCell(IWindow* window, unsigned long column,
                                              unsigned long row, unsigned long columnCount,
                                              unsigned long rowCount) {
  const int gridColumn = gridIndex(column);
  const int gridRow = gridIndex(row);
  // These checks come before the null tests, so bad numbers throw even when the grid or the
  // window's widget is gone.
  if (columnCount == 0 || rowCount == 0)
    throw layerError<IInvalidParameter>(LayerMessage::cellSpanZero);
  if (grid() == nullptr || window == nullptr || window->widget() == nullptr)
    return *this;
  grid()->addWidget(window->widget(), gridRow, gridColumn, static_cast<int>(rowCount),
                    static_cast<int>(columnCount));
  // The count grows to the last cell covered. For example, column 3 with a span of 2 covers
  // columns 3 and 4, so the count becomes at least 4.
  columns.count = std::max(columns.count, column + columnCount - 1);
  rows.count = std::max(rows.count, row + rowCount - 1);
  applyTracks();
  return *this;
}

IMultiCellCanvas& IMultiCellCanvas::setColumnWidth(unsigned long column, unsigned long width,
                                                   bool expandable) {
  return setTrack(columns, column, {width, expandable});
}

IMultiCellCanvas& IMultiCellCanvas::setRowHeight(unsigned long row, unsigned long height,
                                                 bool expandable) {
  return setTrack(rows, row, {height, expandable});
}

IMultiCellCanvas& IMultiCellCanvas::setTrack(Tracks& tracks, unsigned long number, Track track) {
  // Called only for its check, so a track number of 0 throws before anything is stored.
  gridIndex(number);
  tracks.sized[number] = track;
  tracks.count = std::max(tracks.count, number);
  applyTracks();
  return *this;
}

IMultiCellCanvas::Track IMultiCellCanvas::Tracks::at(unsigned long number,
                                                     unsigned long defaultSize) const {
  const auto entry = sized.find(number);
  return entry == sized.end() ? Track{defaultSize, false} : entry->second;
}

void IMultiCellCanvas::applyTracks() {
  if (QGridLayout* layout = grid()) {
    apply(*layout, columns, defaultCell().width(), &QGridLayout::setColumnMinimumWidth,
          &QGridLayout::setColumnStretch);
    apply(*layout, rows, defaultCell().height(), &QGridLayout::setRowMinimumHeight,
          &QGridLayout::setRowStretch);
  }
}

void IMultiCellCanvas::apply(QGridLayout& layout, const Tracks& tracks, unsigned long defaultSize,
                             LayoutSetter setMinimum, LayoutSetter setStretch) {
  for (unsigned long number = 1; number <= tracks.count; ++number) {
    // A track never given a size gets the default cell size of 10 and no stretch, so an unsized
    // column between two sized ones is still held at 10.
    const Track track = tracks.at(number, defaultSize);
    (layout.*setMinimum)(gridIndex(number), static_cast<int>(track.size));
    (layout.*setStretch)(gridIndex(number), track.expandable ? 1 : 0);
  }
}
