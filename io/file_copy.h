#pragma once

#include <string>

// Copies a file byte for byte in chunks of up to 1024 bytes. The copy replaces
// the target only once it is complete; raises FileError.
void CopyFileContents(const std::string& from, const std::string& to);
