#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "IException.h"
#include "PartConnection.h"
#include "TestWindow.h"
#include "WindowVariable.h"

// The creation chain of the program's main part, with small stand-ins: the part announces that
// it is ready, the factory makes a window and announces it, the variable holds it, and only
// then is it shown.
namespace {

using Log = std::vector<std::string>;

class Part : public INotifier {
public:
  static inline const char readyText[] = "Part::readyId";
  static inline const INotificationId readyId = readyText;

  void initializePart() { notifyObservers(INotificationEvent(readyId, *this)); }
};

class Factory : public INotifier {
public:
  static inline const char newObjectCreatedText[] = "Factory::newObjectCreatedId";
  static inline const INotificationId newObjectCreatedId = newObjectCreatedText;

  // Makes a window and announces it, with the window as event data.
  TestWindow* create() {
    if (failing)
      throw IAccessError("the window could not be built");
    TestWindow* window = made.emplace_back(std::make_unique<TestWindow>()).get();
    notifyObservers(INotificationEvent(newObjectCreatedId, *this, true, IEventData(window)));
    return window;
  }

  bool failing = false;
  std::vector<std::unique_ptr<TestWindow>> made;
};

using Variable = WindowVariable<TestWindow>;
using CreateConnection = PartConnection<Part, Factory>;
using WindowConnection = PartConnection<Factory, Variable>;

class PartCreationTest : public testing::Test {
protected:
  ~PartCreationTest() override {
    createWindow.stopHandlingNotificationsFor(part);
    holdWindow.stopHandlingNotificationsFor(factory);
    showWindow.stopHandlingNotificationsFor(factory);
  }

  // Wires the chain as the main part does; the hold connection acts on `holdTarget`.
  void makeConnections(Variable* holdTarget) {
    part.enableNotification();
    factory.enableNotification();
    mainWindow.enableNotification();
    createWindow.initialize(&part, &factory)
        .answer(Part::readyId,
                [](CreateConnection& c, const INotificationEvent&) { c.target->create(); });
    createWindow.handleNotificationsFor(part);
    holdWindow.initialize(&factory, holdTarget)
        .answer(
            Factory::newObjectCreatedId,
            [this](WindowConnection& c, const INotificationEvent& event) {
              log.push_back("hold");
              c.target->setTarget(static_cast<TestWindow*>(event.eventData().asPointer()));
            },
            [](const WindowConnection& c) { return c.target != nullptr; });
    holdWindow.handleNotificationsFor(factory);
    showWindow.initialize(&factory, &mainWindow)
        .answer(
            Factory::newObjectCreatedId,
            [this](WindowConnection& c, const INotificationEvent&) {
              log.push_back("show");
              c.target->target()->showModally();
            },
            [](const WindowConnection& c) { return c.target->target() != nullptr; });
    showWindow.handleNotificationsFor(factory);
  }

  Log log;
  Part part;
  Factory factory;
  Variable mainWindow;
  CreateConnection createWindow;
  WindowConnection holdWindow;
  WindowConnection showWindow;
};

TEST_F(PartCreationTest, TheWindowIsHeldBeforeItIsShown) {
  makeConnections(&mainWindow);
  EXPECT_EQ(part.observerCount(), 1u);
  EXPECT_EQ(factory.observerIndex(holdWindow), 0);
  EXPECT_EQ(factory.observerIndex(showWindow), 1);

  part.initializePart();

  ASSERT_EQ(factory.made.size(), 1u);
  TestWindow* window = factory.made.front().get();
  EXPECT_EQ(log, (Log{"hold", "show"}));
  EXPECT_EQ(mainWindow.target(), window);
  EXPECT_EQ(window->timesShown, 1);
}

// Without its guard, the hold connection would act on a null variable, and the show connection
// on a window that nothing holds.
TEST_F(PartCreationTest, GuardsKeepHoldAndShowFromActingOnNothing) {
  makeConnections(nullptr);

  part.initializePart();

  EXPECT_EQ(factory.made.size(), 1u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(mainWindow.target(), nullptr);
}

TEST_F(PartCreationTest, AWindowThatFailsToBuildIsNeitherHeldNorShown) {
  makeConnections(&mainWindow);
  factory.failing = true;

  EXPECT_NO_THROW(part.initializePart());

  EXPECT_TRUE(factory.made.empty());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(mainWindow.target(), nullptr);
}

}  // namespace
