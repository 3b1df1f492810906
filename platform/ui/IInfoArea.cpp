#include "IInfoArea.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "IFrameWindow.h"
#include "code_page.h"

IInfoArea::IInfoArea(IFrameWindow* frame, unsigned long id) {
  auto* area = new QLabel;
  area->setTextFormat(Qt::PlainText);
  frame->mainWindow()->statusBar()->addWidget(area, 1);
  attach(area, id);
  setText(" ");
}

QLabel* IInfoArea::label() const {
  return static_cast<QLabel*>(widget());
}

IInfoArea& IInfoArea::setText(const char* text) {
  if (isValid())
    label()->setText(QString::fromStdString(utf8_from_cp437(text)));
  return *this;
}

IString IInfoArea::text() const {
  return isValid() ? cp437_from_utf8(label()->text().toStdString()) : IString();
}
