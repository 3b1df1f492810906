/* The Linux start-up of banner: the words come in the locale's character set. */

#include "host_layer.h"

int
main(int argc, char *argv[])
{
	return run_banner(argc, argv);
}
