#include "QKOrvane.h"

#include <ostream>

#include "BannerText.h"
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

// Sends the whole result, a form feed and a line end to the device, and tells the user when
// the device failed. The state is tested once, after the line end has flushed the output and
// before the device is closed.
void QKOrvane::printBanner(const IString& device) {
  IDeviceStream stream(device);
  stream << bannerEdit->text() << '\f' << std::endl;
  if (stream.fail()) {
    IMessageBox box(IWindow::desktopWindow());
    box.setTitle("Orvane printing error");
    box.show("An error occurred while printing the banner.",
             IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable, 0);
  }
  stream.flush();
  stream.close();
}

// A saved banner needs nothing further.
void QKOrvane::bannerSaved() {}
