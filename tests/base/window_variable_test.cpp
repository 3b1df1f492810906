/*
 * Checks how WindowVariable<TestWindow> holds a window: setTarget observes the new window and
 * leaves the old one, every set announces a null id and then targetId, the window's own
 * notifications reach the variable's observers unchanged, and a deletion notice from the window
 * makes the variable forget it. The fixture's watcher records each id together with what the
 * variable held at that moment, so tests can check order as well as content. Only the last test,
 * which has no fixture, turns on auto-delete, where letting go of a window also deletes it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RecordingObserver.h"
#include "TestWindow.h"
#include "WindowVariable.h"

namespace {

// An id the variable has no rule of its own for, so it shows only whether a notification is passed
// on.
const char pingText[] = "Test::ping";
const INotificationId pingId = pingText;

using Log = std::vector<std::string>;
using Ids = std::vector<INotificationId>;
using Variable = WindowVariable<TestWindow>;

// A variable with notification on, watched by an observer that keeps each id it is handed and
// what the variable held at that moment. The windows outlive the variable.
class WindowVariableTest : public testing::Test {
protected:
  // Notification is enabled before the watcher is added; with it off the watcher would hear
  // nothing, as the test that turns it off shows.
  WindowVariableTest() {
    variable.enableNotification();
    variable.addObserver(watcher);
  }
  // The watcher reads the variable: keep it from the variable's own deletion notice.
  ~WindowVariableTest() override { variable.removeObserver(watcher); }

  // Handed to first so that a test can see whether the variable deleted it.
  bool firstDestroyed = false;
  TestWindow first{&firstDestroyed};
  TestWindow second;
  Log log;
  Ids ids;
  // Holds variable.target() as it was at each call to the watcher; the deletion test uses it to
  // show the window was still held while observers ran.
  std::vector<TestWindow*> heldWhenCalled;
  // Declared after ids and heldWhenCalled, which its handler writes to on every notification the
  // variable sends.
  RecordingObserver watcher{"watcher", log, [this](const INotificationEvent& event) {
                              ids.push_back(event.notificationId());
                              heldWhenCalled.push_back(variable.target());
                            }};
  Variable variable;
};

// A set always announces these two ids in this order, so tests compare the whole sequence rather
// than just checking that targetId appears.
const Ids setAnnouncements = {nullptr, IVBVariableClassBase::targetId};

TEST_F(WindowVariableTest, SetTargetObservesTheWindowAndAnnouncesNullIdThenTarget) {
  EXPECT_EQ(variable.target(), nullptr);
  EXPECT_FALSE(variable.isAutoDeleteTarget());

  variable.setTarget(&first);

  EXPECT_EQ(variable.target(), &first);
  EXPECT_TRUE(first.isEnabledForNotification());
  EXPECT_EQ(first.observerIndex(variable), 0);
  EXPECT_EQ(ids, setAnnouncements);
}

// Setting the held window again adds no second observer to it (count stays 1), yet both sets
// announce, giving four ids.
TEST_F(WindowVariableTest, SetTargetWithTheHeldWindowAnnouncesAgainWithoutObservingAgain) {
  variable.setTarget(&first).setTarget(&first);

  EXPECT_EQ(first.observerCount(), 1u);
  EXPECT_EQ(ids, (Ids{nullptr, IVBVariableClassBase::targetId, nullptr,
                      IVBVariableClassBase::targetId}));
}

TEST_F(WindowVariableTest, SetTargetLeavesTheOldWindowWithoutDeletingIt) {
  // The first round replaces first with second, the second round with null; in both, first loses
  // its one observer and is not deleted.
  for (TestWindow* replacement : {&second, static_cast<TestWindow*>(nullptr)}) {
    SCOPED_TRACE(replacement == nullptr ? "null" : "another window");
    variable.setTarget(&first);
    // Drops the announcements of the first set so that only the replacement's two ids are
    // compared.
    ids.clear();

    variable.setTarget(replacement);

    EXPECT_EQ(variable.target(), replacement);
    EXPECT_EQ(first.observerCount(), 0u);
    EXPECT_FALSE(firstDestroyed);
    EXPECT_EQ(second.observerCount(), replacement == nullptr ? 0u : 1u);
    EXPECT_EQ(ids, setAnnouncements);
    // Leaves second as well, so the null round starts with second unobserved and its expected
    // count of 0 holds.
    variable.setTarget(nullptr);
  }
}

TEST_F(WindowVariableTest, PassesTheWindowsNotificationsOnUnchanged) {
  INotifier* announcer = nullptr;
  unsigned long data = 0;
  // Added to the variable, not to the window; it shows the event reaches it with first as notifier
  // and the data 42 intact.
  RecordingObserver passedOn("passedOn", log, [&](const INotificationEvent& event) {
    announcer = &event.notifier();
    data = event.eventData().asUnsignedLong();
  });
  variable.setTarget(&first).addObserver(passedOn);
  ids.clear();

  first.notifyObservers(INotificationEvent(pingId, first, true, IEventData(42ul)));

  EXPECT_EQ(ids, Ids{pingId});
  EXPECT_EQ(announcer, &first);
  EXPECT_EQ(data, 42ul);
  EXPECT_EQ(variable.target(), &first);
  // Removed because it is a local that goes away before the fixture's variable does.
  variable.removeObserver(passedOn);
}

// Observers are told of the deletion while the variable still names the window; after that it
// holds nothing. The variable does not leave the window itself: the window is going away.
TEST_F(WindowVariableTest, ForgetsTheWindowWhenItAnnouncesItsDeletion) {
  struct Case {
    INotificationId deletion;
    std::function<void(std::unique_ptr<TestWindow>&)> announce;
  };
  // The first case sends TestWindow::deleteId by hand while the window still lives; the second
  // destroys the window and expects IStandardNotifier::deleteId to reach the watcher from that.
  const std::vector<Case> cases = {
      {TestWindow::deleteId,
       [](std::unique_ptr<TestWindow>& window) { window->notifyObservers(TestWindow::deleteId); }},
      {IStandardNotifier::deleteId, [](std::unique_ptr<TestWindow>& window) { window.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deletion);
    auto window = std::make_unique<TestWindow>();
    // Kept apart from window because the reset case leaves window null.
    TestWindow* const held = window.get();
    variable.setTarget(held);
    ids.clear();
    heldWhenCalled.clear();

    c.announce(window);

    EXPECT_EQ(ids, Ids{c.deletion});
    EXPECT_EQ(heldWhenCalled, std::vector<TestWindow*>{held});
    EXPECT_EQ(variable.target(), nullptr);
  }
}

TEST_F(WindowVariableTest, ForgetsTheWindowEvenWhenAnObserverThrowsOnItsDeletion) {
  // Hangs on the variable, so the exception is thrown from inside the variable's handling of the
  // window's deletion notice and comes out of notifyObservers.
  RecordingObserver failing("failing", log, [](const INotificationEvent& event) {
    if (event.notificationId() == TestWindow::deleteId)
      throw std::runtime_error("observer failed");
  });
  TestWindow window;
  variable.setTarget(&window).addObserver(failing);

  EXPECT_THROW(window.notifyObservers(TestWindow::deleteId), std::runtime_error);

  // Even with the notice cut short by the throw, the variable no longer names the window.
  EXPECT_EQ(variable.target(), nullptr);
  variable.removeObserver(failing);
}

TEST_F(WindowVariableTest, AnnouncesNothingWhileItsNotificationIsOff) {
  variable.disableNotification();

  // With notification off the variable still takes the window and observes it; only its own
  // announcements and what it passes on stop.
  variable.setTarget(&first);
  first.notifyObservers(pingId);

  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(variable.target(), &first);
  EXPECT_EQ(first.observerCount(), 1u);

  // Once enabled again, the same ping reaches the watcher, so nothing was lost from the window's
  // side.
  variable.enableNotification();
  first.notifyObservers(pingId);
  EXPECT_EQ(ids, Ids{pingId});
}

TEST(WindowVariable, WithAutoDeleteDeletesTheWindowItLetsGoOf) {
  bool oldDestroyed = false, newDestroyed = false;
  // Held by unique_ptr so the variable can be destroyed in the middle of the test and its effect
  // on the held window checked.
  auto variable = std::make_unique<Variable>();
  variable->setAutoDeleteTarget();
  EXPECT_TRUE(variable->isAutoDeleteTarget());

  variable->setTarget(new TestWindow(&oldDestroyed));
  // Replacing the first window deletes it; the second is deleted only when the variable itself
  // goes away.
  variable->setTarget(new TestWindow(&newDestroyed));
  EXPECT_TRUE(oldDestroyed);
  EXPECT_FALSE(newDestroyed);

  variable.reset();
  EXPECT_TRUE(newDestroyed);
}

}  // namespace
