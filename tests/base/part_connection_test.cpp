#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "IEvent.h"
#include "IException.h"
#include "INotifier.h"
#include "PartConnection.h"
#include "RecordingObserver.h"

namespace {

const char clickText[] = "Test::buttonClick";
const INotificationId clickId = clickText;
const char commandText[] = "Test::command";
const INotificationId commandId = commandText;

using Log = std::vector<std::string>;

// What the connections act on: it only logs the actions performed on it.
struct Target {
  Log log;
};

using Connection = PartConnection<INotifier, Target>;

// Logs the connection's name on the target, then runs `after`.
Connection::Action logging(std::string name, std::function<void()> after = {}) {
  return [name, after](Connection& connection, const INotificationEvent&) {
    connection.target->log.push_back(name);
    if (after)
      after();
  };
}

// A notifier with notification on and connections wired to one target, in the order made.
class PartConnectionTest : public testing::Test {
protected:
  PartConnectionTest() { source.enableNotification(); }
  ~PartConnectionTest() override { disconnectAll(); }

  // As an owner does: each connection stops observing before it is deleted.
  void disconnectAll() {
    for (Connection& connection : connections)
      connection.stopHandlingNotificationsFor(source);
    connections.clear();
  }

  void connect(ConnectionTrigger trigger, Connection::Action action) {
    Connection& connection = connections.emplace_back();
    connection.initialize(&source, &target).answer(trigger, std::move(action));
    connection.handleNotificationsFor(source);
  }

  void announceCommand(INotificationId id, unsigned long parameter1) {
    IEvent command(0x20, IEventParameter1(parameter1));
    source.notifyObservers(INotificationEvent(id, source, true, IEventData(&command)));
  }

  INotifier source;
  Target target;
  std::deque<Connection> connections;
};

TEST_F(PartConnectionTest, InitializeStoresBothPartsAndTurnsItsOwnNotificationOn) {
  Connection connection;
  EXPECT_FALSE(connection.isEnabledForNotification());

  connection.initialize(&source, &target);

  EXPECT_EQ(connection.source, &source);
  EXPECT_EQ(connection.target, &target);
  EXPECT_TRUE(connection.isEnabledForNotification());
}

// Each connection drops an IException of its own action, and only that family: the next
// connection on the trigger still runs, in registration order, and what the failed action did
// before it threw stays done.
TEST_F(PartConnectionTest, DropsTheLibrarysExceptionsAndPassesOthersOn) {
  struct Case {
    const char* kind;
    std::function<void()> raise;
    bool passesOn;
  };
  const std::vector<Case> cases = {
      {"IException", [] { throw IException("failed"); }, false},
      {"IInvalidRequest", [] { throw IInvalidRequest("failed"); }, false},
      {"IInvalidParameter", [] { throw IInvalidParameter("failed"); }, false},
      {"IAccessError", [] { throw IAccessError("failed", 0, IException::recoverable); }, false},
      {"std::runtime_error", [] { throw std::runtime_error("failed"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    disconnectAll();
    target.log.clear();
    connect(clickId, logging("first", c.raise));
    connect(clickId, logging("second"));

    if (c.passesOn)
      EXPECT_THROW(source.notifyObservers(clickId), std::runtime_error);
    else
      EXPECT_NO_THROW(source.notifyObservers(clickId));

    EXPECT_EQ(target.log, c.passesOn ? Log{"first"} : (Log{"first", "second"}));
  }
}

// Ids match by address alone: the same text elsewhere is another id, and so is the null id.
TEST_F(PartConnectionTest, MatchesItsTriggerByAddress) {
  static const char sameTextElsewhere[] = "Test::buttonClick";
  connect(clickId, logging("click"));
  connect(nullptr, logging("null"));

  struct Case {
    INotificationId announced;
    Log performed;
  };
  const std::vector<Case> cases = {
      {clickId, {"click"}},
      {sameTextElsewhere, {}},
      {nullptr, {"null"}},
      {commandId, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(idText(c.announced));
    target.log.clear();
    source.notifyObservers(c.announced);
    EXPECT_EQ(target.log, c.performed);
  }
}

TEST_F(PartConnectionTest, NothingRunsWhileTheNotifierIsOff) {
  connect(clickId, logging("click"));
  source.disableNotification();

  source.notifyObservers(clickId);

  EXPECT_TRUE(target.log.empty());
}

// The command id is the low 16 bits of the command event's first parameter; the high bits
// carry something else and do not take part.
TEST_F(PartConnectionTest, MatchesACommandOnTheLow16BitsOfItsFirstParameter) {
  const unsigned short saveAs = 15007;
  connect(ConnectionTrigger(commandId, saveAs), logging("saveAs"));

  struct Case {
    const char* what;
    INotificationId announced;
    unsigned long parameter1;
    bool performed;
  };
  const std::vector<Case> cases = {
      {"the command id alone", commandId, saveAs, true},
      {"high bits set", commandId, 0x12340000ul | saveAs, true},
      {"another command id", commandId, saveAs + 1u, false},
      {"the id in the high half", commandId, static_cast<unsigned long>(saveAs) << 16, false},
      {"another notification", clickId, saveAs, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    target.log.clear();
    announceCommand(c.announced, c.parameter1);
    EXPECT_EQ(target.log, c.performed ? Log{"saveAs"} : Log{});
  }
}

}  // namespace
