/*
 * Static functions give the window tests what they check inside a QKOrvane and an orvo: the
 * window's controls as references, the observer connections it keeps, and the part's main-window
 * variable.
 */
#pragma once

#include "IAnimatedButton.h"
#include "IInfoArea.h"
#include "IMultiLineEdit.h"
#include "IToolBarButton.h"
#include "IVBFlyText.h"
#include "QKOrvane.h"
#include "orvo.h"

// What the window tests look at inside the main window and the main part.
struct QKOrvaneAccess {
  static IAnimatedButton& generateButton(QKOrvane& window) { return *window.generateButton; }
  static IMultiLineEdit& bannerEdit(QKOrvane& window) { return *window.bannerEdit; }
  static IToolBarButton& printButton(QKOrvane& window) { return *window.printButton; }
  static IInfoArea& infoArea(QKOrvane& window) { return *window.infoArea; }
  static IVBFlyText& flyText(QKOrvane& window) { return *window.flyText; }
  // Returns the position that observerIndex reports for the connection; the pointer is
  // dereferenced, so it must not be null.
  static int indexOf(QKOrvane& window, IObserver* connection) {
    return window.observerIndex(*connection);
  }
  static IObserver* animationConnection(QKOrvane& window) {
    return window.visibleAnimationConnection;
  }
  static IObserver* glyphTableConnection(QKOrvane& window) {
    return window.visibleGlyphTableConnection;
  }
};

struct OrvoAccess {
  static MainWindowVariable& mainWindow(orvo& part) { return *part.mainWindow; }
};
