/*
 * Pins down how INotifier announces. It calls observers only while notification is on, in
 * registration order, each with the data it registered with. The tests also fix what happens when
 * an observer throws, leaves, registers or announces again during an announcement, and what the
 * destructor announces. Each test logs the calls as name:id in one shared log and compares the
 * whole sequence.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "IException.h"
#include "INotifier.h"
#include "RecordingObserver.h"

namespace {

// Ids are kept in arrays so that each one has a single fixed address.
const char pingText[] = "Test::ping";
const INotificationId pingId = pingText;
const char pongText[] = "Test::pong";
const INotificationId pongId = pongText;

using Log = std::vector<std::string>;

// Two notifiers with notification on. Their observers are the tests' own locals, which go
// first: the notifiers let them go before announcing their own deletion.
class NotifierTest : public testing::Test {
protected:
  NotifierTest() {
    notifier.enableNotification();
    other.enableNotification();
  }
  ~NotifierTest() override {
    notifier.removeAllObservers();
    other.removeAllObservers();
  }

  INotifier notifier;
  INotifier other;
  Log log;
};

TEST(Notifier, NotificationIsOffAfterConstruction) {
  // A new notifier starts with notification off, which is why the fixture turns it on for both.
  EXPECT_FALSE(INotifier().isEnabledForNotification());
}

TEST_F(NotifierTest, AnnouncesOnlyWhileNotificationIsOn) {
  RecordingObserver a("a", log);
  notifier.addObserver(a);

  notifier.disableNotification();
  notifier.notifyObservers(pingId);
  notifier.enableNotification();
  // Only this announcement, made while notification is on, may appear in the log.
  notifier.notifyObservers(pingId);
  notifier.disableNotification();
  notifier.notifyObservers(pingId);

  EXPECT_EQ(log, (Log{"a:Test::ping"}));
}

TEST_F(NotifierTest, CallsObserversInRegistrationOrderWithTheirOwnData) {
  RecordingObserver a("a", log), b("b", log), c("c", log);
  // Registration order is b, a, c, and the log must follow that order, not the alphabetical one.
  notifier.addObserver(b, IEventData(9ul));
  notifier.addObserver(a, IEventData(7ul));
  notifier.addObserver(c);

  const IEventData announcedData(5ul);
  // The announced data differs from every observer's own, so each observer sees only the data it
  // registered with; c registered none and sees 0.
  notifier.notifyObservers(INotificationEvent(pingId, notifier, true, IEventData(), announcedData));

  EXPECT_EQ(log, (Log{"b:Test::ping", "a:Test::ping", "c:Test::ping"}));
  EXPECT_EQ(a.lastObserverData, 7ul);
  EXPECT_EQ(b.lastObserverData, 9ul);
  EXPECT_EQ(c.lastObserverData, 0ul);
}

// The notifier catches nothing, not even the library's own exceptions: the announcement ends at
// the observer that threw.
TEST_F(NotifierTest, AnExceptionFromAnObserverEndsTheAnnouncement) {
  const std::vector<std::pair<const char*, std::function<void()>>> throwers = {
      {"std::runtime_error", [] { throw std::runtime_error("observer failed"); }},
      {"IException", [] { throw IInvalidRequest("observer failed"); }},
  };
  for (const auto& thrower : throwers) {
    SCOPED_TRACE(thrower.first);
    log.clear();
    // The previous round's observers have gone out of scope, so they are removed before the new
    // ones register.
    notifier.removeAllObservers();
    RecordingObserver a("a", log, [&](const INotificationEvent&) { thrower.second(); });
    RecordingObserver b("b", log);
    notifier.addObserver(a).addObserver(b);

    EXPECT_ANY_THROW(notifier.notifyObservers(pingId));
    // b never hears the ping, because a threw first.
    EXPECT_EQ(log, (Log{"a:Test::ping"}));
  }
}

TEST_F(NotifierTest, AnObserverThatLeavesDuringAnAnnouncementIsNotCalledLaterInIt) {
  RecordingObserver b("b", log);
  // a removes b while the ping is under way, so b misses it.
  RecordingObserver a("a", log, [&](const INotificationEvent&) { notifier.removeObserver(b); });
  notifier.addObserver(a).addObserver(b);

  notifier.notifyObservers(pingId);

  EXPECT_EQ(log, (Log{"a:Test::ping"}));
}

TEST_F(NotifierTest, AnObserverThatRegistersDuringAnAnnouncementIsFirstCalledByTheNext) {
  RecordingObserver late("late", log);
  RecordingObserver a("a", log, [&](const INotificationEvent& event) {
    if (event.notificationId() == pingId)
      notifier.addObserver(late);
  });
  notifier.addObserver(a);

  notifier.notifyObservers(pingId);
  notifier.notifyObservers(pongId);

  // late registers during the ping but hears only the pong.
  EXPECT_EQ(log, (Log{"a:Test::ping", "a:Test::pong", "late:Test::pong"}));
}

// Leaving and registering again is a new registration: the observer waits for the next
// announcement, even though it is registered again when its old turn comes.
TEST_F(NotifierTest, AnObserverThatLeavesAndRegistersAgainWaitsForTheNextAnnouncement) {
  RecordingObserver b("b", log);
  RecordingObserver a("a", log, [&](const INotificationEvent& event) {
    if (event.notificationId() == pingId)
      notifier.removeObserver(b).addObserver(b);
  });
  notifier.addObserver(a).addObserver(b);

  notifier.notifyObservers(pingId);
  notifier.notifyObservers(pongId);

  EXPECT_EQ(log, (Log{"a:Test::ping", "a:Test::pong", "b:Test::pong"}));
}

TEST_F(NotifierTest, AnAnnouncementMadeInsideAnotherCompletesFirst) {
  RecordingObserver x("x", log), y("y", log), b("b", log);
  RecordingObserver a("a", log, [&](const INotificationEvent&) { other.notifyObservers(pongId); });
  notifier.addObserver(a).addObserver(b);
  other.addObserver(x).addObserver(y);

  notifier.notifyObservers(pingId);

  // The pong on the other notifier reaches x and y before b gets the ping.
  EXPECT_EQ(log, (Log{"a:Test::ping", "x:Test::pong", "y:Test::pong", "b:Test::ping"}));
}

TEST_F(NotifierTest, AnObserverMayAnnounceAgainOnTheSameNotifier) {
  RecordingObserver b("b", log);
  RecordingObserver a("a", log, [&](const INotificationEvent& event) {
    if (event.notificationId() == pingId)
      notifier.notifyObservers(pongId);
  });
  notifier.addObserver(a).addObserver(b);

  notifier.notifyObservers(pingId);

  // The pong sent from inside a's ping reaches a and b before b gets the ping.
  EXPECT_EQ(log, (Log{"a:Test::ping", "a:Test::pong", "b:Test::pong", "b:Test::ping"}));
}

TEST(Notifier, DestructorAnnouncesDeletionOnlyWhileNotificationIsOn) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "notification on" : "notification off");
    Log log;
    RecordingObserver a("a", log);
    auto notifier = std::make_unique<INotifier>();
    notifier->enableNotification(on);
    notifier->addObserver(a);

    // Destroying the notifier is itself the announcement under test.
    notifier.reset();

    // The deletion is logged under the id text IStandardNotifier::delete.
    EXPECT_EQ(log, on ? Log{"a:IStandardNotifier::delete"} : Log{});
  }
}

}  // namespace
