#include "CodePageText.h"

#include <system_error>

#include "LayerMessage.h"
#include "code_page.h"

// A conversion that the system cannot open fails as the layer's other operations do, so that
// an action drops it and the start-up shows it.
static std::string converted(std::string (*convert)(std::string_view), std::string_view text) {
  try {
    return convert(text);
  } catch (const std::system_error& error) {
    // The converter's reason is the host's text.
    throw layerError<IAccessError>(LayerMessage::textNotConverted,
                                   {QString::fromLocal8Bit(error.what())});
  }
}

QString toQString(std::string_view cp437) {
  return QString::fromStdString(hostText(cp437));
}

std::string hostText(std::string_view cp437) {
  return converted(utf8_from_cp437, cp437);
}

IString fromQString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return converted(cp437_from_utf8,
                   std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}
