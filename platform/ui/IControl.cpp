#include "IControl.h"

void IControl::attachControl(QWidget* widget, unsigned long id) {
  attach(widget, id);
  // Tab reaches a control only with the tab-stop style; a click still gives it the focus.
  const int policy = widget->focusPolicy();
  widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(
      controlStyle.contains(tabStop) ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
  // A hidden control stays hidden when its parent is shown.
  widget->setVisible(controlStyle.contains(visible));
}
