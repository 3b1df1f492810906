#include "IInfoArea.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "CodePageText.h"
#include "IFrameWindow.h"

IInfoArea::IInfoArea(IFrameWindow* frame, unsigned long id) {
  auto* area = new QLabel;
  area->setTextFormat(Qt::PlainText);
  frame->mainWindow()->statusBar()->addWidget(area, 1);
  attach(area, id);
  setText("");
}

QLabel* IInfoArea::label() const {
  return static_cast<QLabel*>(widget());
}

// An empty text shows as one blank, so that the line keeps its height.
IInfoArea& IInfoArea::setText(const char* text) {
  if (isValid())
    label()->setText(toQString(*text == '\0' ? " " : text));
  return *this;
}

IString IInfoArea::text() const {
  return isValid() ? fromQString(label()->text()) : IString();
}
