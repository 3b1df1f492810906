#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

#include "IDynamicLinkLibrary.h"
#include "IException.h"
#include "IResourceId.h"

// uitestmodule.rcc, built beside the test program, holds bitmap 7 (3 x 2, its top left pixel
// cyan) and strings 5 and 6.
static const char testModule[] = "uitestmodule";

TEST(ResourceLibrary, HandsOutItsBitmapAndStrings) {
  const IDynamicLinkLibrary library(testModule);
  const QImage bitmap = library.loadBitmap(7).toImage();
  EXPECT_EQ(bitmap.size(), QSize(3, 2));
  EXPECT_EQ(bitmap.pixelColor(0, 0), QColor(0, 255, 255));
  EXPECT_EQ(library.loadString(5), "First string");
  EXPECT_EQ(library.loadString(6), "Gr\x81\xE1" "e");  // code page 437
  EXPECT_EQ(library.loadString(99), "");
  EXPECT_THROW(library.loadBitmap(8), IInvalidRequest);
}

TEST(ResourceLibrary, MissingModuleThrowsRecoverableErrorNamingIt) {
  try {
    IDynamicLinkLibrary library("nosuchmodule");
    FAIL() << "a missing module loaded";
  } catch (const IAccessError& error) {
    EXPECT_TRUE(error.isRecoverable());
    EXPECT_NE(std::string(error.text()).find("nosuchmodule"), std::string::npos) << error.text();
  }
}

TEST(ResourceLibrary, IsNotLoadedFromTheCurrentDirectory) {
  QTemporaryDir elsewhere;
  const QString programDir = QCoreApplication::applicationDirPath();
  ASSERT_TRUE(QFile::copy(programDir + "/uitestmodule.rcc", elsewhere.filePath("cwdonly.rcc")));
  const QString before = QDir::currentPath();
  QDir::setCurrent(elsewhere.path());
  EXPECT_THROW(IDynamicLinkLibrary("cwdonly"), IAccessError);
  QDir::setCurrent(before);
}

TEST(ResourceLibrary, ObjectsOfOneModuleShareOneRegistration) {
  auto first = std::make_unique<IDynamicLinkLibrary>(testModule);
  { const IDynamicLinkLibrary second(testModule); }
  EXPECT_EQ(first->loadString(5), "First string");
  EXPECT_FALSE(first->loadBitmap(7).isNull());
  first.reset();
  EXPECT_FALSE(QFile::exists(":/uitestmodule/strings.txt")) << "still registered";
}

TEST(ResourceLibrary, ResourceIdKeepsItsLibraryLoaded) {
  const IResourceId id(7, IDynamicLinkLibrary(testModule));
  EXPECT_FALSE(id.resourceLibrary().loadBitmap(id.id()).isNull());
}
