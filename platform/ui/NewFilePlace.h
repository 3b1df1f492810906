#pragma once

#include <optional>
#include <string>

// Where writing to `fileName`, which names no file, would make one: a symbolic link that leads
// to no file yet, or a chain of them, is followed as the system follows it, each link from the
// folder that really holds it, through linked folders too. None, errno saying why, where that
// place cannot be reached.
std::optional<std::string> newFilePlace(const char* fileName);
