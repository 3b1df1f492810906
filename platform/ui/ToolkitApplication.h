#pragma once

// Makes the toolkit's application from `argc` and `argv`, which must live as long as it does.
// When the toolkit cannot open a display, writes one line to standard error that says so and
// how to get one, and ends the process with status 1; what the toolkit said on the way is
// dropped. When it can, what it said is passed on as usual.
void makeToolkitApplication(int& argc, char** argv);
