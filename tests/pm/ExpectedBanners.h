#pragma once

#include <string>

// The window program's banner of "Hi", written out row by row.
inline const std::string hiBanner =
    "\n"
    "                \n"
    " *    *         \n"
    " *    *    *    \n"
    " *    *         \n"
    " ******    *    \n"
    " *    *    *    \n"
    " *    *    *    \n"
    "\n";
