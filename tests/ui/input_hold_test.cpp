#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "InputHold.h"
#include "Keyboard.h"
#include "WaitFor.h"

namespace {

// A print writes in parts, and each part that waits on the device holds the input anew, right
// after the hold of the part before: keys typed across such holds go on in the order typed.
TEST(InputHold, KeysTypedAcrossHoldsThatFollowOneAnotherGoOnInTheOrderTyped) {
  QWidget window;
  auto* first = new QLineEdit;
  auto* second = new QLineEdit;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(first);
  layout->addWidget(second);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(waitForActive(&window));
  first->setFocus();
  {
    const InputHold firstPart;
    Keyboard::press({"ab", Qt::Key_Tab});
  }
  {
    const InputHold secondPart;
    Keyboard::press({"cd"});
    QTest::qWait(50);
    EXPECT_EQ(first->text() + second->text(), "");
  }
  EXPECT_TRUE(waitFor([&] { return first->text() == "ab" && second->text() == "cd"; }))
      << first->text().toStdString() << " / " << second->text().toStdString();
}

} // namespace
