#include "IDynamicLinkLibrary.h"

#include <QCoreApplication>
#include <QFile>
#include <QResource>
#include <QTextStream>
#include <map>
#include <optional>
#include <string>

#include "CodePageText.h"
#include "FileContents.h"
#include "LayerMessage.h"
#include "ResourceModuleImage.h"

// One module's place in Qt's resource tree, registered for as long as an object uses it.
class ModuleRegistration {
public:
  // `file` is empty for a module compiled into the program.
  ModuleRegistration(IString name, QString file, QString root)
      : moduleName(std::move(name)), file(std::move(file)), root(std::move(root)) {}
  ~ModuleRegistration() {
    if (!image.empty())
      QResource::unregisterResource(imageData(), mapRoot());
  }

  // The toolkit reads a module without a check of its own, and would wait on a pipe: the file
  // is read here, without waiting, and registered only once it has proved sound.
  bool registerFile();
  const IString& name() const { return moduleName; }
  QString path(const QString& entry) const { return root + QLatin1Char('/') + entry; }
  const std::map<unsigned long, IString>& strings() const;

private:
  QString mapRoot() const { return root.mid(1); }  // the root without its leading ':'
  const uchar* imageData() const { return reinterpret_cast<const uchar*>(image.data()); }

  IString moduleName;
  QString file;
  QString root;
  std::string image;  // the registered file's bytes
  mutable std::optional<std::map<unsigned long, IString>> table;  // read on first use
};

// A module holds a few bitmaps and texts; a file beyond this is no module.
static constexpr std::size_t moduleSizeLimit = 16 << 20;

bool ModuleRegistration::registerFile() {
  std::string bytes;
  try {
    bytes = readFileContents(QFile::encodeName(file).constData(), moduleSizeLimit + 1);
  } catch (const IAccessError&) {
    return false;
  }
  if (bytes.size() > moduleSizeLimit || !isSoundModuleImage(bytes))
    return false;
  image = std::move(bytes);
  if (QResource::registerResource(imageData(), mapRoot()))
    return true;
  image.clear();
  return false;
}

// Lines that are not "id<TAB>text" (such as comments) hold no entry.
static std::map<unsigned long, IString> readStringTable(const QString& path) {
  std::map<unsigned long, IString> table;
  QFile source(path);
  if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
    return table;
  QTextStream lines(&source);
  while (!lines.atEnd()) {
    const QString line = lines.readLine();
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    bool isNumber = false;
    const unsigned long id = line.left(tab).toULong(&isNumber);
    if (tab > 0 && isNumber)
      table[id] = fromQString(line.mid(tab + 1));
  }
  return table;
}

const std::map<unsigned long, IString>& ModuleRegistration::strings() const {
  if (!table)
    table = readStringTable(path(QStringLiteral("strings.txt")));
  return *table;
}

// Registrations by module name; an entry expires with the last object of its module.
static std::map<IString, std::weak_ptr<const ModuleRegistration>>& registrations() {
  static std::map<IString, std::weak_ptr<const ModuleRegistration>> byName;
  return byName;
}

static std::shared_ptr<const ModuleRegistration> registrationFor(const IString& name) {
  std::weak_ptr<const ModuleRegistration>& entry = registrations()[name];
  if (std::shared_ptr<const ModuleRegistration> existing = entry.lock())
    return existing;
  const QString qName = QString::fromStdString(name);
  auto registration = std::make_shared<ModuleRegistration>(
      name, QCoreApplication::applicationDirPath() + QLatin1Char('/') + qName + ".rcc",
      QStringLiteral(":/") + qName);
  if (!registration->registerFile())
    throw layerError<IAccessError>(LayerMessage::moduleNotLoaded, {name}, IException::recoverable);
  entry = registration;
  return registration;
}

IDynamicLinkLibrary::IDynamicLinkLibrary(const char* moduleName)
    : registration(registrationFor(moduleName)) {}

IDynamicLinkLibrary::IDynamicLinkLibrary(std::shared_ptr<const ModuleRegistration> registration)
    : registration(std::move(registration)) {}

const IDynamicLinkLibrary& IDynamicLinkLibrary::programModule() {
  static const IDynamicLinkLibrary program(std::make_shared<const ModuleRegistration>(
      "program", QString(), QStringLiteral(":/program")));
  return program;
}

const IString& IDynamicLinkLibrary::name() const {
  return registration->name();
}

QPixmap IDynamicLinkLibrary::loadBitmap(unsigned long id) const {
  QPixmap bitmap(registration->path(QString::number(id) + ".xpm"));
  if (bitmap.isNull())
    throw layerError<IInvalidRequest>(LayerMessage::bitmapMissing, {std::to_string(id), name()});
  return bitmap;
}

IString IDynamicLinkLibrary::loadString(unsigned long id) const {
  const std::map<unsigned long, IString>& strings = registration->strings();
  const auto entry = strings.find(id);
  return entry == strings.end() ? IString() : entry->second;
}
