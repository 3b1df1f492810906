#pragma once

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

// The user's cache folder ($XDG_CACHE_HOME), where a save may leave a copy of a file's old
// contents, pointed for the life of the object at a folder not made yet, in one that every user
// may write to; then put back as it was.
class CacheFolder {
public:
  CacheFolder() {
    if (const char* value = std::getenv("XDG_CACHE_HOME"))
      previous = value;
    ::chmod(folder.path().toLocal8Bit().constData(), 01777);
    ::setenv("XDG_CACHE_HOME", path().c_str(), 1);
  }
  ~CacheFolder() {
    if (previous)
      ::setenv("XDG_CACHE_HOME", previous->c_str(), 1);
    else
      ::unsetenv("XDG_CACHE_HOME");
  }
  CacheFolder(const CacheFolder&) = delete;
  CacheFolder& operator=(const CacheFolder&) = delete;

  std::string path() const { return folder.filePath("cache").toStdString(); }
  QStringList entries() const {
    return QDir(folder.filePath("cache"))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }

private:
  QTemporaryDir folder;
  std::optional<std::string> previous;
};
