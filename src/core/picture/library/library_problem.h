#pragma once

#include <string>
#include <string_view>

namespace dotweaver {

// A picture library's description of a problem, to follow "<FORMAT> image is
// damaged: ": without the name of the chunk or marker it was found in
// ("IDAT: CRC error" gives "CRC error"), starting lower case unless it starts
// with a name ("Invalid IHDR data" gives "invalid IHDR data", "IHDR ..."
// stays), and "unknown problem" when empty.
std::string LibraryProblem(std::string_view message);

}  // namespace dotweaver
