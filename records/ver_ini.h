// The start counter in Ver.ini: section "Version Info", keys "MinorVer",
// "Release" and "Build".
#pragma once

#include <string>

namespace records {

// Counts one start in the file at path (created when missing). A file that cannot
// be read counts from 0; one that cannot be written is left as it is.
void CountStart(const std::string& path);

}  // namespace records
