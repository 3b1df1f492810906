/*
 * Checks that colour setters reach what is drawn: a field's background fills its centre, a group
 * box's border colour appears in its frame, and a tool-bar button's foreground colour appears in
 * its text. Each check looks at a grab of the widget's pixels.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QWidget>

#include "IEntryField.h"
#include "IGroupBox.h"
#include "IMultiLineEdit.h"
#include "IToolBarButton.h"
#include "WidgetPixels.h"

namespace {
// Samples the middle pixel of a grabbed image, where an empty 200x100 field shows its background.
QColor centre(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST(ControlColoursTest, FieldsShowTheirBackgroundColour) {
  const IColor paper(240, 240, 240);
  IEntryField phrase(1, IWindow::desktopWindow(), IWindow::desktopWindow());
  IMultiLineEdit result(2, IWindow::desktopWindow(), IWindow::desktopWindow());
  for (IWindow* field : {static_cast<IWindow*>(&phrase), static_cast<IWindow*>(&result)}) {
    field->widget()->resize(200, 100);
    field->setBackgroundColor(paper);
    EXPECT_EQ(centre(field->widget()), QColor(240, 240, 240));
  }
}

TEST(ControlColoursTest, GroupBoxFrameTakesTheBorderColour) {
  IGroupBox divider(1, IWindow::desktopWindow(), IWindow::desktopWindow());
  divider.widget()->resize(200, 30);
  // With an empty title, any dark blue in the group box can only come from its frame.
  divider.setText("");
  // Checked first, so the colour found afterwards is known not to come from the default look.
  EXPECT_FALSE(shows(divider.widget(), QColor(0, 0, 170)));
  divider.setBorderColor(IColor::darkBlue);
  EXPECT_TRUE(shows(divider.widget(), QColor(0, 0, 170)));
  // Setting the border colour leaves the empty title untouched.
  EXPECT_TRUE(static_cast<QGroupBox*>(divider.widget())->title().isEmpty());
}
TEST(ControlColoursTest, ButtonTextTakesTheForegroundColour) {
  IToolBarButton exit(1, IWindow::desktopWindow(), IWindow::desktopWindow());
  exit.setText("Exit");
  exit.widget()->resize(60, 53);
  // As for the divider, the colour must be absent before the setter runs.
  EXPECT_FALSE(shows(exit.widget(), QColor(0, 0, 170)));
  exit.setForegroundColor(IColor::darkBlue);
  EXPECT_TRUE(shows(exit.widget(), QColor(0, 0, 170)));
}
} // namespace
