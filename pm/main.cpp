/*
 * Hands the arguments straight to orvoMain and returns its status.
 */
#include "StartUp.h"

int main(int argc, char** argv) {
  return orvoMain(argc, argv);
}
