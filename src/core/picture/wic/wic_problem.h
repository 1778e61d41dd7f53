#pragma once

#include <windows.h>

#include <string>

namespace dotweaver {

// What a failure of the Windows Imaging Component means for a picture, to
// follow "<FORMAT> image is damaged: ", in the words the library decoders
// use where the meaning is the same ("premature end of data"), else a short
// description, and the code itself for one it does not know ("error
// 0x88982F50").
std::string WicProblem(HRESULT result);

}  // namespace dotweaver
