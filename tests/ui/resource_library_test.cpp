/*
 * Tests IDynamicLinkLibrary against uitestmodule.rcc, which sits beside the test program: strings
 * and bitmaps are handed out by number, and failures to load raise IAccessError. The failures
 * covered are a missing module, a module found only in the current directory, a damaged copy and a
 * named pipe. Objects naming the same module are expected to share one registration of its
 * resources, which ends when the last of them goes. The damage test reads the sound module,
 * corrupts copies in memory and writes each one back beside the program as damagedmodule.rcc.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "IDynamicLinkLibrary.h"
#include "IException.h"
#include "IResourceId.h"

// uitestmodule.rcc, built beside the test program, holds bitmap 7 (3 x 2, its top left pixel
// cyan) and strings 5 and 6.
static const char testModule[] = "uitestmodule";

TEST(ResourceLibrary, HandsOutItsBitmapAndStrings) {
  // The name carries no .rcc suffix; the other tests show the file is looked for in the program's
  // directory.
  const IDynamicLinkLibrary library(testModule);
  const QImage bitmap = library.loadBitmap(7).toImage();
  EXPECT_EQ(bitmap.size(), QSize(3, 2));
  EXPECT_EQ(bitmap.pixelColor(0, 0), QColor(0, 255, 255));
  EXPECT_EQ(library.loadString(5), "First string");
  // Compared as raw bytes, so the expected text goes through no conversion.
  EXPECT_EQ(library.loadString(6), "Gr\x81\xE1" "e");  // code page 437
  // An unknown string number gives an empty string, while an unknown bitmap number below throws.
  EXPECT_EQ(library.loadString(99), "");
  // IInvalidRequest marks a bad resource number, while IAccessError marks a module that cannot be
  // loaded.
  EXPECT_THROW(library.loadBitmap(8), IInvalidRequest);
}

TEST(ResourceLibrary, MissingModuleThrowsRecoverableErrorNamingIt) {
  try {
    IDynamicLinkLibrary library("nosuchmodule");
    FAIL() << "a missing module loaded";
  } catch (const IAccessError& error) {
    // The error must be recoverable and its text must name the module that was asked for.
    EXPECT_TRUE(error.isRecoverable());
    EXPECT_NE(std::string(error.text()).find("nosuchmodule"), std::string::npos) << error.text();
  }
}

TEST(ResourceLibrary, IsNotLoadedFromTheCurrentDirectory) {
  QTemporaryDir elsewhere;
  const QString programDir = QCoreApplication::applicationDirPath();
  ASSERT_TRUE(QFile::copy(programDir + "/uitestmodule.rcc", elsewhere.filePath("cwdonly.rcc")));
  const QString before = QDir::currentPath();
  // The copy exists only in the new current directory, so loading by name must fail unless that
  // directory is searched.
  QDir::setCurrent(elsewhere.path());
  EXPECT_THROW(IDynamicLinkLibrary("cwdonly"), IAccessError);
  // Restored after EXPECT_THROW, which does not leave the test when it fails.
  QDir::setCurrent(before);
}

TEST(ResourceLibrary, ObjectsOfOneModuleShareOneRegistration) {
  auto first = std::make_unique<IDynamicLinkLibrary>(testModule);
  { const IDynamicLinkLibrary second(testModule); }
  EXPECT_EQ(first->loadString(5), "First string");
  EXPECT_FALSE(first->loadBitmap(7).isNull());
  first.reset();
  // While the module is registered, its strings are expected to be reachable under :/uitestmodule.
  EXPECT_FALSE(QFile::exists(":/uitestmodule/strings.txt")) << "still registered";
}

TEST(ResourceLibrary, ResourceIdKeepsItsLibraryLoaded) {
  // The library is a temporary that is gone after this line, so the id must keep the module loaded
  // by itself.
  const IResourceId id(7, IDynamicLinkLibrary(testModule));
  EXPECT_FALSE(id.resourceLibrary().loadBitmap(id.id()).isNull());
}

namespace {
// Sets the big-endian number of `length` bytes at `at`.
void setNumber(QByteArray& bytes, qsizetype at, quint32 value, int length = 4) {
  // Writes from the last byte backwards, shifting 8 bits each step; for example, 0x0102 with
  // length 2 gives bytes 01 02.
  for (int i = length - 1; i >= 0; --i, value >>= 8)
    bytes[at + i] = static_cast<char>(value & 0xFF);
}

quint32 numberAt(const QByteArray& bytes, qsizetype at) {
  quint32 value = 0;
  for (int i = 0; i < 4; ++i)
    value = value << 8 | static_cast<quint8>(bytes[at + i]);
  return value;
}
} // namespace

TEST(ResourceLibrary, ADamagedModuleIsOneThatCannotBeLoaded) {
  const QString programDir = QCoreApplication::applicationDirPath();
  QFile sound(programDir + "/uitestmodule.rcc");
  ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
  const QByteArray module = sound.readAll();
  // The test module's tree: the root directory, then its two files; 22 bytes an entry.
  const qsizetype tree = numberAt(module, 8), root = tree, file = tree + 22;
  struct Case {
    const char* name;
    std::function<void(QByteArray&)> damage;
  };
  const Case cases[] = {
      {"cut short", [](QByteArray& m) { m.truncate(m.size() / 2); }},
      {"not a module", [](QByteArray& m) { m[0] = 'x'; }},
      {"an unknown version", [](QByteArray& m) { setNumber(m, 4, 9); }},
      {"its tree past the end", [](QByteArray& m) { setNumber(m, 8, m.size()); }},
      {"a root with countless entries", [=](QByteArray& m) { setNumber(m, root + 6, 0x7FFFFFFF); }},
      {"a root without entries", [=](QByteArray& m) { setNumber(m, root + 6, 0); }},
      {"a root that holds itself", [=](QByteArray& m) { setNumber(m, root + 10, 0); }},
      {"a root that is a file", [=](QByteArray& m) { setNumber(m, root + 4, 0, 2); }},
      {"a name past the end", [=](QByteArray& m) { setNumber(m, file, 0xFFFFFF); }},
      {"a name longer than the module", [&](QByteArray& m) {
         // The name's 2-byte length sits at the names offset plus the file's name offset; 0xFFFF
         // makes it run past the module.
         setNumber(m, numberAt(m, 16) + numberAt(m, file), 0xFFFF, 2);
       }},
      {"data past the end", [=](QByteArray& m) { setNumber(m, file + 10, 0xFFFFFF); }},
      {"data longer than the module", [&](QByteArray& m) {
         // The data's 4-byte length sits at the data offset plus the file's data offset, counted
         // from byte 10 of the entry.
         setNumber(m, numberAt(m, 12) + numberAt(m, file + 10), 0xFFFFFF);
       }},
  };
  const QString path = programDir + "/damagedmodule.rcc";
  const auto install = [&path](const QByteArray& bytes) {
    QFile target(path);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
    target.write(bytes);
  };
  install(module);
  // The undamaged copy must load, so each failure below comes from its damage and not from the
  // name or the place of the file.
  EXPECT_EQ(IDynamicLinkLibrary("damagedmodule").loadString(5), "First string");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages a fresh copy, so no two kinds of damage combine.
    QByteArray damaged = module;
    c.damage(damaged);
    install(damaged);
    EXPECT_THROW(IDynamicLinkLibrary("damagedmodule"), IAccessError);
  }
  QFile::remove(path);
}

TEST(ResourceLibrary, APipeInPlaceOfAModuleIsNotWaitedFor) {
  const std::string path =
      QCoreApplication::applicationDirPath().toStdString() + "/pipemodule.rcc";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Opening a FIFO for reading with no writer would block, so this throw shows that the loader
  // does not wait on it.
  EXPECT_THROW(IDynamicLinkLibrary("pipemodule"), IAccessError);
  std::remove(path.c_str());
}
