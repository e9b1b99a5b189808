// Reading whole files, and writing files so that a crash or a full disk never
// leaves a half-written one: the bytes go to a temporary file beside the target,
// are flushed to disk and then renamed over it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace core {

// The file's bytes, or nothing (with a reason in *error when given).
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path,
                                                  std::string* error = nullptr);

// Replaces the file at path with bytes, all or nothing. On failure the old file
// is untouched, no temporary file is left and *error (when given) says why.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string* error = nullptr);

}  // namespace core
