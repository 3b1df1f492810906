#include "QKOrvane.h"

#include <ostream>

#include "BannerText.h"
#include "IException.h"
#include "IDeviceStream.h"
#include "IEntryField.h"
#include "IMessageBox.h"
#include "IMultiLineEdit.h"
#include "glyph_table.h"

void QKOrvane::initGlyphTable() {
  init_glyph_table();
}

void QKOrvane::generateBanner() {
  const std::string banner = buildBannerText(phraseField->text());
  bannerEdit->insert(banner.c_str(), 0, IMultiLineEdit::cfText);
}

// Tells the user that an action failed, in an error box of the desktop's.
static void showError(const char* title, const char* text) {
  IMessageBox box(IWindow::desktopWindow());
  box.setTitle(title);
  box.show(text, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable, 0);
}

// Sends the whole result, a form feed and a line end to the device, and tells the user when
// the device failed. The state is tested once, after the line end has flushed the output and
// before the device is closed.
void QKOrvane::printBanner(const IString& device) {
  IDeviceStream stream(device);
  stream << bannerEdit->text() << '\f' << std::endl;
  if (stream.fail())
    showError("Orvane printing error", "An error occurred while printing the banner.");
  stream.flush();
  stream.close();
}

// Writes the whole result to the file. A user whose banner did not reach the file is told so,
// with the file's name, as the host spells it, and the reason.
void QKOrvane::saveBanner(const IString& fileName) {
  try {
    bannerEdit->exportToFile(fileName.c_str(), IMultiLineEdit::cfText);
  } catch (const IAccessError& failure) {
    IMessageBox(IWindow::desktopWindow()).setTitle("Orvane saving error").show(failure);
  }
}

// A saved banner needs nothing further.
void QKOrvane::bannerSaved() {}
