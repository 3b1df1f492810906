#pragma once

#include "QKOrvane.h"
#include "WindowVariable.h"

// Holds the main window once the factory has made it.
using MainWindowVariable = WindowVariable<QKOrvane>;
