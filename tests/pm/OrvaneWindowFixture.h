/*
 * Each window test gets the main window that the factory makes, shown without a modal run, with a
 * driver working its widget.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ICurrentApplication.h"
#include "OrvaneDriver.h"
#include "QKOrvane.h"
#include "orvoQKMainFactory.h"

// The window as the factory makes it, shown but not modally.
class OrvaneWindowFixture : public testing::Test {
protected:
  void SetUp() override {
    ICurrentApplication::current().setResourceLibrary("qkva_r3u");
    window = factory.create();
    window->show();
    driver = std::make_unique<OrvaneDriver>(window->widget());
  }
  void TearDown() override {
    // A test may already have closed the window, so it is hidden only while it is still valid.
    if (window->isValid())
      window->hide();
    delete window;
  }

  orvoQKMainFactory factory{15000};
  QKOrvane* window = nullptr;
  std::unique_ptr<OrvaneDriver> driver;
};
