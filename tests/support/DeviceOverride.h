#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Points a print device at a file for the life of the object, as a user does, and then puts
// back what was there before; an empty path takes any pointing away.
class DeviceOverride {
public:
  DeviceOverride(const std::string& deviceName, const std::string& path)
      : variable("ORVANE_DEVICE_" + deviceName) {
    if (const char* value = std::getenv(variable.c_str()))
      previous = value;
    if (path.empty())
      ::unsetenv(variable.c_str());
    else
      ::setenv(variable.c_str(), path.c_str(), 1);
  }
  ~DeviceOverride() {
    if (previous)
      ::setenv(variable.c_str(), previous->c_str(), 1);
    else
      ::unsetenv(variable.c_str());
  }
  DeviceOverride(const DeviceOverride&) = delete;
  DeviceOverride& operator=(const DeviceOverride&) = delete;

private:
  std::string variable;
  std::optional<std::string> previous;
};
