// The program entry: start the window system and the sound, open the main
// window, run the message loop, and open "play.url" after a normal end.
#include <cstdio>
#include <exception>
#include <string>

#include "app/application.h"
#include "app/form1.h"
#include "app/message_loop.h"
#include "app/play_url.h"
#include "platform/sdl/curl_http_client.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_platform.h"

int main() {
  platform::sdl::SdlPlatform sdl;
  std::string error;
  if (!sdl.Start(error)) {
    std::fprintf(stderr,
                 "Reedwater needs a graphical display and found none (%s).\n"
                 "Start it from a desktop session, or set DISPLAY.\n",
                 error.c_str());
    return 1;
  }
  int result = 0;
  {
    // No sound device is no reason to stop: the output then stays silent.
    platform::sdl::SdlAudioOutput audio;
    // The world table's requests; declared before the window so that it
    // outlives it.
    platform::sdl::CurlHttpClient http;
    platform::Services services = sdl.MakeServices();
    services.audio = &audio;
    services.http = &http;
    platform::Install(services);
    try {
      app::TForm1 form1;
      app::MessageLoop loop(sdl.Clock(), *services.events, form1);
      loop.Run();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Reedwater: %s\n", e.what());
      result = 1;
    }
    if (result == 0 && !app::Application.EndedBySignal) app::OpenPlayUrl();
    platform::Install(platform::Services{});
  }
  return result;
}
