#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <list>
#include <map>
#include <string>

#include "DeviceOverride.h"

// Every print device pointed at a file of its own in a fresh directory, for the life of the
// object, so that no output reaches the host's ports or shows an error box.
class DeviceFiles {
public:
  // Each device's output, by device name; a device that got nothing has no entry.
  using Printed = std::map<std::string, std::string>;

  DeviceFiles() {
    for (const char* name : names)
      overrides.emplace_back(name, path(name).toStdString());
  }

  // The file named `name` in the devices' directory.
  QString path(const QString& name) const { return directory.filePath(name); }

  Printed printed() const {
    Printed output;
    for (const char* name : names) {
      QFile file(path(name));
      if (file.open(QIODevice::ReadOnly))
        output[name] = file.readAll().toStdString();
    }
    return output;
  }

  void forgetPrinted() const {
    for (const char* name : names)
      QFile::remove(path(name));
  }

private:
  static constexpr const char* names[] = {"PRN",  "LPT1", "LPT2", "LPT3",
                                          "COM1", "COM2", "COM3", "COM4"};

  QTemporaryDir directory;
  std::list<DeviceOverride> overrides;
};
