/*
 * Tests the multi-cell canvas with the main window's layout of a phrase field, a divider and a
 * result field. Expandable columns and rows take all extra space, and fixed and empty ones keep 10
 * pixels. No cell shrinks below its window's minimum size, and cell and row numbers start at one.
 * The fixture builds the layout once, and laidOut resizes the canvas, runs pending events and
 * reads back one window's geometry.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "IEntryField.h"
#include "IException.h"
#include "IGroupBox.h"
#include "IMultiCellCanvas.h"
#include "IMultiLineEdit.h"

namespace {
// The main window's client: empty margin cells of the default size around a phrase field, a
// divider and a result field in an expandable column.
class CanvasTest : public testing::Test {
protected:
  CanvasTest() {
    divider.setMinimumSize(ISize(40, 14));
    result.setMinimumSize(ISize(505, 239));
    // Cells are given as column then row, so the result sits in column 2, row 5; addToCell returns
    // the canvas, which lets the calls chain.
    canvas.addToCell(&result, 2, 5).addToCell(&divider, 2, 3).addToCell(&phrase, 2, 2);
    // Column 3 holds no window; fixing it at 10 makes the right margin.
    canvas.setColumnWidth(2, 10, true).setColumnWidth(3, 10);
    // Rows 2 and 5 expand. Row 6 is empty and fixed at 10, which makes the bottom margin.
    canvas.setRowHeight(2, 10, true).setRowHeight(5, 10, true).setRowHeight(6, 10);
  }

  QRect laidOut(const IWindow& window, int width, int height) {
    canvas.widget()->resize(width, height);
    // Pending events run before the geometry is read, so the read reflects the resize.
    QApplication::processEvents();
    return window.widget()->geometry();
  }

  IMultiCellCanvas canvas{1, IWindow::desktopWindow(), IWindow::desktopWindow()};
  IEntryField phrase{2, &canvas, &canvas};
  IGroupBox divider{3, &canvas, &canvas};
  IMultiLineEdit result{4, &canvas, &canvas};
};

TEST_F(CanvasTest, ExpandableCellsGrowWhileFixedAndEmptyOnesKeepTheDefaultSize) {
  const QRect before = laidOut(result, 700, 500);
  const QRect dividerBefore = divider.widget()->geometry();
  const QRect after = laidOut(result, 900, 650);

  // Only column 2 expands, so all 200 extra pixels of width go to the result field.
  EXPECT_EQ(after.width(), before.width() + 200);
  EXPECT_GT(after.height(), before.height());
  EXPECT_EQ(divider.widget()->height(), dividerBefore.height());
  // Column 1, column 3, row 1, row 4 and row 6 keep 10.
  EXPECT_EQ(after.left(), 10);
  // QRect::right() is left + width - 1, so 900 - 1 - right is the gap to the canvas edge, which is
  // column 3's 10.
  EXPECT_EQ(900 - 1 - after.right(), 10);
  EXPECT_EQ(phrase.widget()->geometry().left(), 10);
  EXPECT_GE(phrase.widget()->geometry().top(), 10);
  EXPECT_EQ(after.top() - 1 - divider.widget()->geometry().bottom(), 10);
  EXPECT_EQ(650 - 1 - after.bottom(), 10);
}

TEST_F(CanvasTest, CellsAreNeverSmallerThanTheirWindowsMinimumSize) {
  const QRect squeezed = laidOut(result, 100, 100);
  EXPECT_GE(squeezed.width(), 505);
  EXPECT_GE(squeezed.height(), 239);
  EXPECT_GE(divider.widget()->height(), 14);
  // The minimum width is column 1's 10, plus the result's minimum of 505, plus column 3's 10,
  // which makes 525.
  EXPECT_EQ(canvas.widget()->minimumSizeHint().width(), 10 + 505 + 10);
}

TEST_F(CanvasTest, CellsAreCountedFromOne) {
  EXPECT_THROW(canvas.addToCell(&phrase, 0, 1), IInvalidParameter);
  EXPECT_THROW(canvas.setRowHeight(0, 10), IInvalidParameter);
}
} // namespace
