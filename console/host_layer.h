#ifndef HOST_LAYER_H
#define HOST_LAYER_H

/*
 * banner's layer on Linux and Windows, which each platform's start-up
 * calls with the words of its command line as the host's text.
 */

/*
 * Runs banner's steps with standard output made ready for them, and then
 * checks that standard output took all of the output; returns the exit
 * status.  A failure is said on standard error and gives status 1.
 */
int run_banner(int argc, char *argv[]);

#endif
