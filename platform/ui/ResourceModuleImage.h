#pragma once

#include <string_view>

// Whether `image`, the bytes of a resource module file (Qt's binary resource format), can be
// registered safely: its header is whole, every offset and length lies inside the image, and
// its tree is a tree. The toolkit's own lookup trusts all of these.
bool isSoundModuleImage(std::string_view image);
