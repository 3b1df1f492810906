#include "CodePageText.h"

#include "code_page.h"

QString toQString(std::string_view cp437) {
  return QString::fromStdString(utf8_from_cp437(cp437));
}

IString fromQString(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return cp437_from_utf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}
