/*
 * Tests the current application: when run returns, which windows keep it running, and how message
 * texts are taken from a resource library and filled with inserts. frameOwnedBy makes a visible
 * 200 by 100 frame, and one with an owner is not a primary window. The run case closes windows
 * from a timer inside the run, and a watchdog bounds it by patience.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <memory>

#include "ICurrentApplication.h"
#include "IException.h"
#include "IFrameWindow.h"
#include "LayerMessage.h"
#include "WaitFor.h"

static std::unique_ptr<IFrameWindow> frameOwnedBy(IWindow* owner) {
  return std::make_unique<IFrameWindow>(IResourceId(15000), IWindow::desktopWindow(), owner,
                                        IRectangle({0, 0}, {200, 100}),
                                        IFrameWindow::defaultStyle() | IWindow::visible, "");
}

TEST(Application, RunReturnsAtOnceWithoutPrimaryWindow) {
  ICurrentApplication::current().run();
}

TEST(Application, RunEndsWhenTheLastPrimaryWindowIsClosed) {
  auto first = frameOwnedBy(nullptr);
  auto second = frameOwnedBy(nullptr);
  auto owned = frameOwnedBy(first.get());  // has an owner: not a primary window
  // The second window is closed only after the first is gone, so the run must outlast the first
  // close and end on the second.
  QTimer::singleShot(0, [&] {
    first->close();
    EXPECT_TRUE(waitFor([&] { return !first->isValid(); }));  // while the run goes on
    second->close();
  });
  bool hung = false;
  QTimer watchdog;  // ends a run that would not end by itself
  // Deleting both widgets here marks the run as hung, so the test fails instead of blocking.
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    hung = true;
    delete first->widget();
    delete second->widget();
  });
  watchdog.start(patience);
  ICurrentApplication::current().run();
  EXPECT_FALSE(hung);
  EXPECT_FALSE(second->isValid());
  // The owned frame is still valid: the run ended without it being closed.
  EXPECT_TRUE(owned->isValid());
}

TEST(Application, MissingMessageModuleThrowsRecoverable) {
  try {
    ICurrentApplication::current().setResourceLibrary("qkva_missing");
    FAIL() << "a missing module loaded";
  } catch (const IException& error) {
    // A missing module must be recoverable, and the text must name the module.
    EXPECT_TRUE(error.isRecoverable());
    EXPECT_NE(std::string(error.text()).find("qkva_missing"), std::string::npos) << error.text();
  }
}

TEST(Application, LayerMessagesComeFromTheMessageModule) {
  ICurrentApplication& application = ICurrentApplication::current();
  application.setResourceLibrary("qkva_r3u");
  EXPECT_EQ(application.messageText(LayerMessage::moduleNotLoaded, {"qkorv"}),
            "The resource library qkorv could not be loaded.");
}

TEST(Application, MessageThatNoModuleHoldsSaysSoWithItsIdAndInserts) {
  const ICurrentApplication& application = ICurrentApplication::current();
  // Message 999 is in no module. The fallback names the id and lists the inserts after a colon, or
  // only the id when there are none.
  EXPECT_EQ(application.messageText(999, {"qkva_r3u", "7"}),
            "The window layer's message texts are not available (message 999: qkva_r3u, 7).");
  EXPECT_EQ(application.messageText(999),
            "The window layer's message texts are not available (message 999).");
}

TEST(Application, InsertsAreTakenAsTheyStand) {
  ICurrentApplication& application = ICurrentApplication::current();
  application.setResourceLibrary("qkva_r3u");
  // Inserts holding %1, %2 or %% appear as they stand and are not substituted again, even in the
  // fallback text.
  EXPECT_EQ(application.messageText(LayerMessage::fileNotSaved, {"/a%2/b%1%%3", "gone %1"}),
            "The file /a%2/b%1%%3 cannot be saved: gone %1.");
  EXPECT_EQ(application.messageText(999, {"%2", "%1"}),
            "The window layer's message texts are not available (message 999: %2, %1).");
}
