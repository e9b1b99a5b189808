// The window-level events through the message loop: close requests, signals,
// activation, minimise and maximise.
#include <gtest/gtest.h>

#include "form_fixture.h"

namespace {

using apptest::FormTest;
using platform::EventKind;
using Kind = platform::fake::AudioEvent::Kind;

// Counts the recorded audio events of one kind, adding 1 for each match. Tests compare counts
// taken before and after an event, because playback at startup may already have recorded some.
int CountAudio(const platform::fake::RecordingAudioOutput& audio, Kind kind) {
  int n = 0;
  for (const auto& e : audio.Events())
    n += e.kind == kind;
  return n;
}

// After the close request the application is still running and the event queue is drained, so the
// request was taken and refused, not left waiting.
TEST_F(FormTest, CloseRequestsAreRefused) {
  WriteSettings(1, 0);
  Start();
  fake.events.Push(EventKind::CloseRequest);
  loop->RunFor(100);
  EXPECT_FALSE(app::Application.Terminated);
  EXPECT_TRUE(fake.events.Idle());
}

TEST_F(FormTest, ATerminationSignalEndsAtOnceAndSavesNothing) {
  WriteSettings(1, 0);
  Start();
  // The file is read before the change, and SoundOn is then altered. Any save on the way out would
  // make the file differ from this copy.
  std::string saved = ReadFile("Config.cfg");
  records::Cfg.SoundOn = 0;  // a change that a save would write
  // The signal is queued with a delay of 50 so that the loop is already running when it arrives.
  // Run returns only when the application ends.
  fake.events.PushAfter(50, platform::Event{EventKind::Terminate});
  loop->Run();
  EXPECT_TRUE(app::Application.Terminated);
  EXPECT_TRUE(app::Application.EndedBySignal);
  EXPECT_EQ(ReadFile("Config.cfg"), saved);
}

TEST_F(FormTest, LosingActivationStopsFramesAndMusicAndReturningResumesThem) {
  WriteSettings(1, 1);
  WriteMenuMusic();
  app::TForm1& form = Start();
  loop->RunFor(160);
  // At least 9 frames in 160 is the baseline rate; the count becomes the mark for checking that no
  // frame is shown while inactive.
  int frames = fake.window.Presents();
  EXPECT_GE(frames, 9);

  fake.events.Push(EventKind::Deactivate);
  loop->RunFor(500);
  EXPECT_EQ(fake.window.Presents(), frames);
  EXPECT_EQ(CountAudio(audio, Kind::kStopModule), 1);
  // The window's deactivation pauses on every screen.
  EXPECT_EQ(game::Paused, 1);
  // Timer2 stays enabled, in line with Paused being 1. The minimise test below shows the same
  // pairing of Timer2 with the paused state.
  EXPECT_TRUE(form.Timer2.Enabled());

  fake.events.Push(EventKind::Activate);
  loop->RunFor(160);
  // After reactivation the same stretch of 160 must add at least 9 more frames, the rate seen
  // before deactivation.
  EXPECT_GE(fake.window.Presents(), frames + 9);
  // The loaded module plays again without loading anew.
  EXPECT_EQ(audio.ModuleLoads().size(), 1u);
  EXPECT_EQ(audio.SoundingModule(), game::SongHandle);
}

TEST_F(FormTest, ReactivationWithoutAModuleLoadsTheMenuMusicOrSaysSoInRussian) {
  WriteSettings(1, 1);
  // Message boxes are cleared after the startup failure, so only the message from reactivation is
  // counted.
  Start();                   // no module: "Can't load music." and music off
  records::Cfg.MusicOn = 1;  // the player switched it on again
  fake.messageBoxes.Clear();
  fake.events.Push(EventKind::Deactivate);
  fake.events.Push(EventKind::Activate);
  loop->RunFor(50);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Не могу загрузить музыку"});
  EXPECT_EQ(records::Cfg.MusicOn, 0);

  // Second half: once the music file exists, reactivation loads the module and it becomes the one
  // sounding.
  WriteMenuMusic();
  records::Cfg.MusicOn = 1;
  fake.events.Push(EventKind::Deactivate);
  fake.events.Push(EventKind::Activate);
  loop->RunFor(50);
  EXPECT_NE(game::SongHandle, 0);
  EXPECT_EQ(audio.SoundingModule(), game::SongHandle);
}

TEST_F(FormTest, LosingActivationSilencesEveryEffect) {
  WriteSettings(1, 0);
  app::TForm1& form = Start();
  // Checking for 13 entries first ensures the list is fully loaded before "Level" and "Kot" are
  // looked up by name.
  ASSERT_EQ(form.DXWaveList1.Items().Count(), 13);
  form.DXWaveList1.Items().Find("Level").Play(false);
  form.DXWaveList1.Items().Find("Kot").Play(false);
  int stopsBefore = CountAudio(audio, Kind::kStopVoice);
  fake.events.Push(EventKind::Deactivate);
  loop->RunFor(5);
  // The count before deactivation is subtracted, so only stops caused by deactivation are counted,
  // at least one for each effect that was playing.
  EXPECT_GE(CountAudio(audio, Kind::kStopVoice) - stopsBefore, 2);
}

TEST_F(FormTest, MinimisePausesOnlyDuringPlay) {
  WriteSettings(1, 0);
  app::TForm1& form = Start();
  struct Case {
    const char* screen;
    uint8_t paused;
  };
  // Each pass resets Paused and the timers to the playing state, Timer1 on and Timer2 off, so
  // every screen starts the same. Only "Game" swaps them; every screen still minimises the window
  // exactly once.
  for (const Case& c : {Case{"Menu", 0}, Case{"Options", 0}, Case{"Game", 1}}) {
    game::CurScreen = c.screen;
    game::Paused = 0;
    form.Timer1.SetEnabled(true);
    form.Timer2.SetEnabled(false);
    int minimized = fake.window.MinimizeCalls();
    fake.events.Push(EventKind::Minimize);
    loop->RunFor(5);
    EXPECT_EQ(game::Paused, c.paused) << c.screen;
    EXPECT_EQ(form.Timer2.Enabled(), c.paused == 1) << c.screen;
    EXPECT_EQ(form.Timer1.Enabled(), c.paused == 0) << c.screen;
    EXPECT_EQ(fake.window.MinimizeCalls(), minimized + 1) << c.screen;
  }
}

TEST_F(FormTest, MaximiseAndTitleBarDoubleClickGoFullScreenAndSaveIt) {
  for (EventKind kind : {EventKind::Maximize, EventKind::TitleBarDoubleClick}) {
    WriteSettings(1, 0);
    // Resets the fixture's form before Start, so each event kind is tested from newly written
    // windowed settings.
    form.reset();
    app::TForm1& form1 = Start();
    ASSERT_FALSE(fake.window.IsFullscreen());
    fake.events.Push(kind);
    loop->RunFor(5);
    EXPECT_TRUE(fake.window.IsFullscreen());
    EXPECT_TRUE(form1.DXDraw1.ReadyToDraw());
    EXPECT_TRUE(form1.WindowStored());
    // Windowed is set back to 1 in memory and the file is then reloaded. Reading 0 proves the
    // full-screen choice was written to the file, not just held in memory.
    records::Cfg.Windowed = 1;
    records::LoadConfig([] {});
    EXPECT_EQ(records::Cfg.Windowed, 0);
  }
}

// Settings starting with 0 open full screen. Changing Windowed in memory and applying it brings
// back an 800x600 client area, centred at least once, with the timer running and drawing ready.
TEST_F(FormTest, BackToAWindowRestoresThePlacement) {
  WriteSettings(0, 0);
  app::TForm1& form = Start();
  ASSERT_TRUE(fake.window.IsFullscreen());
  records::Cfg.Windowed = 1;
  form.ApplyWindowMode();
  EXPECT_FALSE(fake.window.IsFullscreen());
  EXPECT_EQ(fake.window.ClientWidth(), 800);
  EXPECT_EQ(fake.window.ClientHeight(), 600);
  EXPECT_GE(fake.window.PlaceCentredCalls(), 1);
  EXPECT_TRUE(form.DXTimer1.Enabled());
  EXPECT_TRUE(form.DXDraw1.ReadyToDraw());
}

}  // namespace
