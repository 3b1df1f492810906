#pragma once

// The program's run, from its arguments to its exit status: main hands over to it at once.
int orvoMain(int argc, char** argv);
