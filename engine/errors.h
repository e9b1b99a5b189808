// Errors the engine raises. The game does not catch most of them: a wrong data
// file or a missing picture ends the handler that asked.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ESpriteError : public EngineError {
 public:
  using EngineError::EngineError;
};

class EPictureCollectionError : public EngineError {
 public:
  using EngineError::EngineError;
};

class EWaveCollectionError : public EngineError {
 public:
  using EngineError::EngineError;
};

// A data file that cannot be opened or read ("Invalid stream format",
// "Stream read error", "DIB is invalid", "Wave is invalid", ...).
class EStreamError : public EngineError {
 public:
  using EngineError::EngineError;
};

class EDXDrawError : public EngineError {
 public:
  using EngineError::EngineError;
};

}  // namespace engine
