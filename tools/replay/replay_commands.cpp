/*
 * Carries out the tool's commands by wiring the game's services in three ways. A playback uses a
 * manual clock, the recorded event source and a window and audio model with nothing real behind
 * them. A scripted recording runs headless on a virtual clock fed by a ScriptedPlayer; a live
 * recording paces the virtual clock by SDL's clock and feeds SDL's events, window and sound
 * through the model classes. Each failure to read, parse or write a file is thrown as a
 * runtime_error that starts with the file name.
 */
#include "tools/replay/replay_commands.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "core/file_io.h"
#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_dialogs.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_text.h"
#include "tools/replay/model_audio.h"
#include "tools/replay/model_window.h"
#include "tools/replay/playback_events.h"
#include "tools/replay/recording_events.h"
#include "tools/replay/scripted_player.h"
#include "tools/replay/session.h"
#include "tools/replay/virtual_clock.h"

namespace tools {
namespace {

// A view over the same bytes, not a copy, so the text must outlive the span.
std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A read error and a parse error both throw, each prefixed with the file's name.
Recording LoadRecording(const std::string& file) {
  std::string error;
  std::optional<std::vector<uint8_t>> bytes = core::ReadWholeFile(file, &error);
  if (!bytes) throw std::runtime_error(file + ": " + error);
  Recording recording;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (!ParseRecording(text, recording, error)) throw std::runtime_error(file + ": " + error);
  return recording;
}

void SaveText(const std::string& file, std::string_view text) {
  std::string error;
  if (!core::WriteFileAtomically(file, Bytes(text), &error))
    throw std::runtime_error(file + ": " + error);
}

// The results come first, then the run facts; only the results are what a check compares.
void PrintSummary(const Summary& summary) {
  std::fputs(FormatResults(summary).c_str(), stdout);
  std::fputs(FormatRunFacts(summary).c_str(), stdout);
}

void WarnIfScoreSent(const Recording& recording) {
  if (recording.sentScore)
    std::fputs(
        "replay: note: this recording sent a score to the world table; the frames run while it "
        "waited for the answer are not fixed, so the playback may differ from it\n",
        stderr);
}

// The parts every run shares: text, message boxes, the shell and no server.
struct QuietServices {
  platform::sdl::SdlTextRenderer text;
  AnsweredMessageBoxes messageBoxes;
  platform::fake::FakeShell shell;
  NoServer http;

  // The Services hold pointers into this object, so it must stay alive for the whole game run;
  // every caller keeps it on its own stack around RunGame.
  platform::Services With(platform::Clock& clock, platform::EventSource& events,
                          platform::Window& window, platform::AudioOutput& audio) {
    platform::Services services;
    services.clock = &clock;
    services.events = &events;
    services.window = &window;
    services.audio = &audio;
    services.messageBoxes = &messageBoxes;
    services.shell = &shell;
    services.http = &http;
    services.text = &text;
    return services;
  }
};

}  // namespace

Summary PlayBack(const Recording& recording, const std::string& dataDir) {
  // The game folder is built from the recorded settings, so the playback starts from the same
  // state the recording did.
  GameFolder folder(dataDir, recording.settings);
  // Starting the manual clock at the recorded start makes its readings line up with the event
  // stamps.
  platform::fake::ManualClock clock(recording.startUs);
  PlaybackEventSource events(clock, recording);
  ModelWindow window(nullptr);
  ModelAudio audio(clock, nullptr);
  QuietServices quiet;
  return RunGame(quiet.With(clock, events, window, audio), window, folder.Path());
}

Recording RecordScript(const std::string& planName, const std::string& dataDir,
                       const Settings& settings, uint64_t startUs, Summary* summary) {
  std::optional<ScriptPlan> plan = NamedPlan(planName);
  if (!plan) throw std::runtime_error("no plan called '" + planName + "'");
  GameFolder folder(dataDir, settings);
  Recording recording;
  recording.startUs = startUs;
  recording.settings = settings;
  // No real clock behind it, so this recording runs as fast as the game allows.
  VirtualClock clock(startUs, nullptr);
  ScriptedPlayer player(clock, *plan);
  RecordingEventSource events(clock, player, recording);
  ModelWindow window(nullptr);
  ModelAudio audio(clock, nullptr);
  QuietServices quiet;
  Summary result = RunGame(quiet.With(clock, events, window, audio), window, folder.Path());
  // Must follow RunGame: the end moment is the clock's reading once the game has returned.
  events.Finish();
  // Read after the run, as any score request happens during it.
  recording.sentScore = quiet.http.Asked();
  if (summary) *summary = result;
  return recording;
}

int RecordCommand(const std::string& file, const std::string& dataDir, const Settings& settings) {
  platform::sdl::SdlPlatform sdl;
  std::string error;
  if (!sdl.Start(error)) {
    std::fprintf(stderr, "replay: recording needs a display (%s)\n", error.c_str());
    return 2;
  }
  GameFolder folder(dataDir, settings);
  platform::sdl::SdlAudioOutput realAudio;
  platform::Services real = sdl.MakeServices();

  Recording recording;
  recording.settings = settings;
  // A start that differs from run to run, as the game's own clock would.
  recording.startUs = uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count()) %
                      (uint64_t(1) << 40);
  // Paced by the real clock, so the player sees the game at its normal speed.
  VirtualClock clock(recording.startUs, real.clock);
  RecordingEventSource events(clock, *real.events, recording);
  ModelWindow window(real.window);
  ModelAudio audio(clock, &realAudio);
  QuietServices quiet;
  platform::Services services = quiet.With(clock, events, window, audio);
  // Here the text renderer is SDL platform's own instead of the one in QuietServices.
  services.text = real.text;
  std::fprintf(stderr, "replay: recording to %s; leave the game through Exit? YES to stop\n",
               file.c_str());
  Summary summary = RunGame(services, window, folder.Path());
  events.Finish();
  recording.sentScore = quiet.http.Asked();
  // The recording is written before the warning and the summary are printed, so a failed write
  // throws before either appears.
  SaveText(file, FormatRecording(recording));
  WarnIfScoreSent(recording);
  PrintSummary(summary);
  return 0;
}

int PlayCommand(const std::string& file, const std::string& dataDir) {
  const Recording recording = LoadRecording(file);
  WarnIfScoreSent(recording);
  PrintSummary(PlayBack(recording, dataDir));
  return 0;
}

int CheckCommand(const std::string& file, const std::string& expectedFile,
                 const std::string& dataDir, bool update) {
  const Recording recording = LoadRecording(file);
  // Only the results are compared; the run facts printed by play are left out.
  const std::string actual = FormatResults(PlayBack(recording, dataDir));
  if (update) {
    SaveText(expectedFile, actual);
    std::printf("%s: written\n", expectedFile.c_str());
    return 0;
  }
  std::string error;
  std::optional<std::vector<uint8_t>> bytes = core::ReadWholeFile(expectedFile, &error);
  if (!bytes) throw std::runtime_error(expectedFile + ": " + error);
  const std::string expected(bytes->begin(), bytes->end());
  // An empty diff means every line matched.
  const std::string diff = LineDiff(expected, actual);
  if (diff.empty()) {
    std::printf("%s: as expected\n", file.c_str());
    return 0;
  }
  std::printf("%s ended otherwise than %s says (- expected, + actual):\n%s", file.c_str(),
              expectedFile.c_str(), diff.c_str());
  // Status 1 tells a finished check that found other results apart from a failure to run it, which
  // is 2.
  return 1;
}

int ScriptCommand(const std::string& plan, const std::string& file, const std::string& dataDir,
                  const Settings& settings, uint64_t startUs) {
  Summary summary;
  // Unlike record and play, no note is printed here when a score was sent.
  const Recording recording = RecordScript(plan, dataDir, settings, startUs, &summary);
  SaveText(file, FormatRecording(recording));
  PrintSummary(summary);
  return 0;
}

}  // namespace tools
