// The platform services the program runs on: the SDL set for play, test doubles
// in tests. Installed once by whoever starts the program; the rest of the program
// reaches the window system only through here, as it would reach an OS API.
#pragma once

namespace platform {

class Clock;
class EventSource;
class Window;
class AudioOutput;
class MessageBoxes;
class Shell;
class HttpClient;
class TextRenderer;

struct Services {
  Clock* clock = nullptr;
  EventSource* events = nullptr;
  Window* window = nullptr;
  AudioOutput* audio = nullptr;
  MessageBoxes* messageBoxes = nullptr;
  Shell* shell = nullptr;
  HttpClient* http = nullptr;
  TextRenderer* text = nullptr;
};

// The installed services. Every pointer is set before the game starts.
Services& Current();
void Install(const Services& services);

}  // namespace platform
