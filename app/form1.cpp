/*
 * Builds and runs the game's single window. The constructor opens the platform window, sets the
 * components' stored properties, calls Loaded and then FormCreate, whose numbered steps must keep
 * their order because later steps read what earlier ones set. Afterwards a message loop drives the
 * form through its LoopClient side: HandleEvent turns platform events into the window handlers,
 * NextDue tells the loop when the nearest timer falls due, and RunDue fires the due ones. Key and
 * mouse handlers pass each event to the input module through a TFormActions made for that one
 * call. ApplyWindowMode is where the form switches between window and full screen, and it saves
 * the resulting settings each time.
 */
#include "app/form1.h"

#include <stdexcept>
#include <vector>

#include "app/application.h"
#include "app/form_actions.h"
#include "core/paths.h"
#include "core/random.h"
#include "engine/embedded_waves.h"
#include "engine/errors.h"
#include "engine/music.h"
#include "game/furniture.h"
#include "game/shell_state.h"
#include "game/task_panel.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "records/config.h"
#include "records/ver_ini.h"

namespace app {

using namespace game;  // the shell's shared variables

namespace {

using engine::TDXDrawOption;
using platform::Current;

// Size of the client area and of the drawing surface; ApplyWindowMode also uses it as the
// full-screen resolution.
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;
// Hit-test code for the title bar; CptClk acts on this value only.
constexpr int kHitTestCaption = 2;

// Throws instead of dereferencing a null clock, so FormCreate and NextDue fail with a message when
// no clock service is installed.
platform::Clock& TheClock() {
  if (!Current().clock) throw std::runtime_error("No clock is installed");
  return *Current().clock;
}

// The key table stored with the window: three virtual-key codes per state.
engine::TKeyAssignList StoredKeyTable() {
  // States not listed keep value-initialised entries; FormCreate later replaces two of Down's
  // three keys.
  engine::TKeyAssignList table{};
  table[engine::isUp] = {0x4B, platform::kVkUp, 0x68};
  table[engine::isDown] = {0x4A, platform::kVkDown, 0x62};
  table[engine::isLeft] = {0x48, platform::kVkLeft, 0x64};
  table[engine::isRight] = {0x4C, platform::kVkRight, 0x66};
  table[engine::isButton1] = {0x5A, platform::kVkSpace, 0};
  table[engine::isButton2] = {0x58, platform::kVkReturn, 0};
  table[engine::isButton9] = {platform::kVkF2, 0, 0};
  return table;
}

}  // namespace

// Throws, with nothing else set up, if there is no window service or the window cannot be created.
// FormCreate runs last, after the components are loaded, and any exception it throws is shown in a
// message box instead of escaping, so the form still exists after a failed start-up step.
TForm1::TForm1(std::optional<std::string> appPath)
    : engine::TDXForm(Current().window), appPath_(std::move(appPath)) {
  if (!window_ || !window_->Create(kGameTitle, kClientWidth, kClientHeight))
    throw std::runtime_error("The game's window cannot be opened: there is no display.");
  SetDesignTimeProperties();
  Loaded();
  // As the window system does for a window's create handler: an error is shown
  // and the window stays.
  try {
    FormCreate();
  } catch (const std::exception& e) {
    ReportError(e);
  }
}

// The timer's callbacks capture this. DXTimer1 belongs to the TFormComponents base, which is
// destroyed after this body, so the callbacks are cleared here to keep it from calling into the
// form's handlers.
TForm1::~TForm1() {
  DXTimer1.OnTimer = nullptr;
  DXTimer1.OnActivate = nullptr;
  DXTimer1.OnDeactivate = nullptr;
}

void TForm1::SetDesignTimeProperties() {
  // Paired with DXTimer1.Loaded in Loaded(), which the constructor calls after this method.
  DXTimer1.BeginLoading();
  DXTimer1.ActiveOnly = true;
  DXTimer1.SetInterval(16);
  DXTimer1.SetEnabled(true);
  // The timer and DXDraw1 both read the shared Application.Active, which HandleEvent updates on
  // Activate and Deactivate.
  DXTimer1.ApplicationActive = [] { return Application.Active; };
  DXTimer1.OnTimer = [this](engine::TCustomDXTimer&, uint32_t lagCount) {
    DXTimer1Timer(lagCount);
  };
  DXTimer1.OnActivate = [this](engine::TCustomDXTimer&) { DXTimer1Activate(); };
  DXTimer1.OnDeactivate = [this](engine::TCustomDXTimer&) { DXTimer1Deactivate(); };

  // The sprite engine and both image lists draw onto DXDraw1, so all three are tied to it before
  // Loaded initialises it.
  DXSpriteEngine1.SetDXDraw(&DXDraw1);
  GameImgs.SetDXDraw(&DXDraw1);
  DXImageList1.SetDXDraw(&DXDraw1);

  DXInput1.ActiveOnly = true;
  DXInput1.UseDirectInput = true;
  DXInput1.Keyboard.Enabled = true;
  DXInput1.Keyboard.BindInputStates = true;
  DXInput1.Keyboard.KeyTable = StoredKeyTable();
  DXInput1.Joystick.Enabled = true;
  DXInput1.Joystick.BindInputStates = true;
  DXInput1.Joystick.ID = 0;
  DXInput1.Joystick.AutoCenter = true;
  DXInput1.Joystick.ForceFeedback = false;
  DXInput1.Joystick.DeadZoneX = DXInput1.Joystick.DeadZoneY = DXInput1.Joystick.DeadZoneZ = 50;
  DXInput1.Joystick.RangeX = DXInput1.Joystick.RangeY = DXInput1.Joystick.RangeZ = 1000;
  DXInput1.Mouse.Enabled = false;
  DXInput1.Mouse.BindInputStates = false;

  // Each of the four ordinary timers starts disabled with its own interval. Its handler pointer is
  // captured by value, so each lambda calls its own member; for example, once enabled, Timer2
  // calls Timer2Timer every 2000 ms.
  struct {
    engine::TTimer& timer;
    uint32_t interval;
    void (TForm1::*handler)();
  } timers[] = {{Timer1, 10, &TForm1::Timer1Timer},
                {Timer2, 2000, &TForm1::Timer2Timer},
                {Timer3, 2000, &TForm1::Timer3Timer},
                {Timer4, 128, &TForm1::Timer4Timer}};
  for (auto& t : timers) {
    t.timer.SetEnabled(false);
    t.timer.SetInterval(t.interval);
    t.timer.OnTimer = [this, handler = t.handler](engine::TTimer&) { (this->*handler)(); };
  }

  DXDraw1.AutoInitialize = true;
  DXDraw1.AutoSize = true;
  DXDraw1.Width = kClientWidth;
  DXDraw1.Height = kClientHeight;
  DXDraw1.SurfaceWidth = kClientWidth;
  DXDraw1.SurfaceHeight = kClientHeight;
  // ApplyWindowMode overwrites Width, Height and BitCount with 800, 600 and 32 before each
  // Initialize.
  DXDraw1.Display = {1024, 768, 24, true, true, false};
  DXDraw1.SetOptions({TDXDrawOption::doAllowReboot, TDXDrawOption::doWaitVBlank,
                      TDXDrawOption::doCenter, TDXDrawOption::doFlip, TDXDrawOption::doDirectX7Mode,
                      TDXDrawOption::doHardware, TDXDrawOption::doSelectDriver});
  DXDraw1.ApplicationActive = [] { return Application.Active; };

  // The 13 effects stored with the window.
  DXWaveList1.SetDXSound(&DXSound1);
  DXWaveList1.LoadWaves(engine::EmbeddedWaves());
}

// Runs after every property is set: timer, input and drawing are notified in this order, then the
// sound device is opened.
void TForm1::Loaded() {
  DXTimer1.Loaded();
  DXInput1.Loaded();
  DXDraw1.Loaded();
  // Without a sound device this stays silent and says nothing.
  DXSound1.Initialize();
}

// AppPath must be set before the start counter, the settings, the music and the images are read
// from it. The settings come before the music so that MusicOn is known, and the generator is
// seeded from the clock's microseconds before any later step runs.
void TForm1::FormCreate() {
  // 1. Where the data files are.
  core::AppPath = appPath_ ? *appPath_ : core::ExecutableDirectory();
  // File names are appended to AppPath, so it must end in a slash: /games/rw becomes /games/rw/,
  // while an empty path stays empty.
  if (!core::AppPath.empty() && core::AppPath.back() != '/') core::AppPath += '/';
  // 2. The start counter.
  records::CountStart(records::StartCountFilePath());
  // 3. Settings; full screen is entered here when they ask for it.
  records::LoadConfig([this] { ApplyWindowMode(); });
  // 4. Menu music.
  if (records::Cfg.MusicOn != 0) StartSong("Sound\\1.xm", kCantLoadMusic);
  // 5. One random generator for the whole run.
  core::Randomize(TheClock().Microseconds());
  // 6. Colour tables.
  BuildColorTableStep();
  // 7. Down is held with Ctrl, the Down arrow or Space.
  engine::TKeyAssign& down = DXInput1.Keyboard.KeyTable[engine::isDown];
  // The first of Down's stored keys becomes Ctrl and the third becomes Space, while the second
  // stays the Down arrow. Space is also Button1's second key, so it now feeds both states.
  down[0] = platform::kVkControl;
  down[2] = platform::kVkSpace;
  // 8. Pictures.
  LoadImageListsStep();
  // 9. Task panel.
  CreateTaskPanelStep();
  // 10. Screen furniture that lives for the whole run.
  Paused = 0;
  // Paused is cleared first, and then the check box and the menu background are created with
  // Root() and kept in the shared CheckBox and Background.
  CreateScreenFurnitureStep();
  // 11. Menu selection and highlight.
  CurItem = 1;
  // The menu opens with its first item selected, drawn in green, and ReturnItem starts at that
  // same item.
  ReturnItem = 1;
  HighlightColor = engine::RGB(0, 255, 0);
  // 12. The menu.
  BuildMenuStep();
}

// Builds the colour table from DXImageList1 and copies it into both of DXDraw1's tables before the
// palette is refreshed.
void TForm1::BuildColorTableStep() {
  DXImageList1.Items().BuildColorTable();
  DXDraw1.ColorTable = DXImageList1.Items().ColorTable;
  DXDraw1.DefColorTable = DXImageList1.Items().ColorTable;
  DXDraw1.UpdatePalette();
}

void TForm1::LoadImageListsStep() {
  // A missing or damaged picture file is reported once and start-up goes on:
  // the game runs with the pictures it has (a black screen at worst).
  std::string failures;
  // Each list is tried even if the other one failed, and the messages are joined with newlines so
  // that one box lists every failure.
  auto load = [&](engine::TDXImageList& list, const char* name) {
    try {
      list.Items().LoadFromFile(core::AppFile(name));
    } catch (const std::exception& e) {
      if (!failures.empty()) failures += "\n";
      failures += e.what();
    }
  };
  load(DXImageList1, "Data\\MenuImgs.dxg");
  load(GameImgs, "Data\\GameImgs.dxg");
  if (!failures.empty()) ShowMessage(failures);
}

void TForm1::CreateTaskPanelStep() {
  game::CreateTaskPanel(Root());
}

void TForm1::CreateScreenFurnitureStep() {
  CheckBox = new game::TChk(Root());
  Background = new game::TFon(Root(), "FonMenu");
}

void TForm1::BuildMenuStep() {
  BuildMenu();
}

// The frame timer stops during the switch, so no frame is drawn mid-change. Windowed 0 asks for
// full screen: the window is stored (only when it is not already full screen) and DXDraw1 is
// reinitialised with the full-screen option. If that throws EDXDrawError, Windowed becomes 1, and
// the second branch runs in the same call and restores the window.
void TForm1::ApplyWindowMode() {
  DXTimer1.SetEnabled(false);
  if (records::Cfg.Windowed == 0) {
    if (!window_->IsFullscreen()) StoreWindow();
    DXDraw1.Display.Width = kClientWidth;
    DXDraw1.Display.Height = kClientHeight;
    DXDraw1.Display.BitCount = 32;
    DXDraw1.SetOptions(DXDraw1.Options().Include(TDXDrawOption::doFullScreen));
    try {
      DXDraw1.Initialize();
    } catch (const engine::EDXDrawError& e) {
      // No full screen of any kind: say so and stay in the window.
      ShowMessage(e.what());
      records::Cfg.Windowed = 1;
    }
  }
  if (records::Cfg.Windowed != 0) {
    // RestoreWindow runs only when leaving full screen, matching StoreWindow above.
    if (window_->IsFullscreen()) RestoreWindow();
    DXDraw1.Display.Width = kClientWidth;
    DXDraw1.Display.Height = kClientHeight;
    DXDraw1.Display.BitCount = 32;
    DXDraw1.SetOptions(DXDraw1.Options().Exclude(TDXDrawOption::doFullScreen));
    window_->LeaveFullscreen();
    window_->PlaceCentred(kClientWidth, kClientHeight);
    DXDraw1.Initialize();
  }
  records::SaveConfig();
  DXTimer1.SetEnabled(true);
}

// A returned count of zero or more is taken to mean the cursor is shown. The first call adds one
// and reads the count. Showing keeps adding until the count is not negative, and hiding keeps
// subtracting until it is: from 0, a hide reads 1, then steps to 0 and to -1 and stops.
void TForm1::SetCursorVisible(bool show) {
  int count = window_->ShowCursor(true);
  if (show) {
    while (count < 0)
      count = window_->ShowCursor(true);
  } else {
    while (count >= 0)
      count = window_->ShowCursor(false);
  }
}

void TForm1::StopAllEffects() {
  game::StopAllEffects();
}

// A handle of 0 means the song did not load. The message is then shown and MusicOn is cleared, so
// DXTimer1Activate does not try again.
void TForm1::StartSong(const std::string& name, const std::string& failText) {
  SongHandle = engine::SongLoadFromFile(core::AppFile(name).c_str());
  if (SongHandle != 0) {
    engine::SongPlay(SongHandle);
  } else {
    ShowMessage(failText);
    records::Cfg.MusicOn = 0;
  }
}

// canClose always ends up false, so a close request never terminates the loop through HandleEvent;
// RouteCloseRequest decides what the current screen does instead.
void TForm1::FormCloseQuery(bool& canClose) {
  // The game ends only through YES on its own "Exit?" question.
  canClose = false;
  RouteCloseRequest();
}

void TForm1::FormDeactivate() {
  PausePlay();
}

// The TFormActions lives only for this call, as in the mouse handlers below.
void TForm1::FormKeyUp(uint16_t& key, uint8_t shift) {
  TFormActions actions(*this);
  input::FormKeyUp(actions, key, shift);
}

// With music on, a song that is already loaded resumes; otherwise a new load is tried, using the
// second failure text.
void TForm1::DXTimer1Activate() {
  if (records::Cfg.MusicOn == 0) return;
  if (SongHandle != 0)
    engine::SongPlay(SongHandle);
  else
    StartSong("Sound\\1.xm", kCantLoadMusicRussian);
}

// Effects and the song stop on every deactivation, but the game is paused only on the play screen.
void TForm1::DXTimer1Deactivate() {
  StopAllEffects();
  if (SongHandle != 0) engine::SongStop(SongHandle);
  if (CurScreen == "Game") PausePlay();
}

// lagCount is unused, and each call draws at most one frame. Input is read, the surface is cleared
// to 0, the sprites are moved with the new FrameCount, dead ones are freed and the rest are drawn.
// The screen texts then go on top, and the page is flipped. FrameCount also drives the carets'
// blinking.
void TForm1::DXTimer1Timer(uint32_t) {
  if (!DXDraw1.ReadyToDraw()) return;
  DXInput1.Update();
  DXDraw1.DrawSurface()->Fill(0);
  ++FrameCount;
  DXSpriteEngine1.Move(FrameCount);
  DXSpriteEngine1.FreeDead();
  DXSpriteEngine1.Draw();
  // A null canvas skips the texts; a canvas that is given is released before Flip.
  if (engine::TCanvas* canvas = DXDraw1.Canvas()) {
    DrawScreenTexts(*canvas);
    canvas->Release();
  }
  DXDraw1.Flip();
}

// Maximise switches to full screen through the settings, and minimise pauses only during play; the
// base handler then receives every command.
void TForm1::WMGetSysCommand(uint32_t command) {
  if (command == engine::kScMaximize) {
    records::Cfg.Windowed = 0;
    ApplyWindowMode();
  } else if (command == engine::kScMinimize && CurScreen == "Game") {
    PausePlay();
  }
  TDXForm::WMSysCommand(command);
}

// Any other hit-test code returns false untouched; a caption double-click switches to full screen
// as Maximise does.
bool TForm1::CptClk(int hitTest) {
  if (hitTest != kHitTestCaption) return false;
  records::Cfg.Windowed = 0;
  ApplyWindowMode();
  return true;
}

void TForm1::DXDraw1Click() {
  TFormActions actions(*this);
  input::DXDraw1Click(actions);
}

void TForm1::DXDraw1MouseDown(platform::MouseButton button, uint8_t shift, int x, int y) {
  TFormActions actions(*this);
  input::DXDraw1MouseDown(actions, button, shift, x, y);
}

void TForm1::DXDraw1MouseMove(uint8_t shift, int x, int y) {
  TFormActions actions(*this);
  input::DXDraw1MouseMove(actions, shift, x, y);
}

void TForm1::DXDraw1MouseUp(platform::MouseButton button, uint8_t shift, int x, int y) {
  TFormActions actions(*this);
  input::DXDraw1MouseUp(actions, button, shift, x, y);
}

// Without a message-box service the text is dropped.
void TForm1::ShowMessage(const std::string& text) {
  if (platform::MessageBoxes* boxes = Current().messageBoxes) boxes->Show(kGameTitle, text);
}

void TForm1::ReportError(const std::exception& error) {
  ShowMessage(error.what());
}

void TForm1::HandleEvent(const platform::Event& event) {
  using platform::EventKind;
  switch (event.kind) {
    case EventKind::KeyDown:
      // Presses are only recorded. Keys act on release in FormKeyUp, with the shift state that
      // keyModifiers_ returns for that key.
      keyModifiers_.KeyDown(event.key, event.shift);
      break;
    case EventKind::KeyUp: {
      uint16_t key = event.key;
      FormKeyUp(key, keyModifiers_.KeyUp(key, event.shift));
      break;
    }
    case EventKind::MouseMove:
      DXDraw1MouseMove(event.shift, event.x, event.y);
      break;
    case EventKind::MouseDown:
      // The second press of a double click makes no second click: the first
      // has acted already, often by opening another screen, where the same
      // spot would act again (a double click on "Exit" would answer YES).
      if (event.button == platform::MouseButton::Left)
        leftDownInPicture_ = event.overPicture && (event.shift & platform::kShiftDouble) == 0;
      DXDraw1MouseDown(event.button, event.shift, event.x, event.y);
      break;
    case EventKind::MouseUp: {
      // A click is a left press and release both over the picture; it comes
      // before the release itself, as the window system's controls have it.
      bool click =
          event.button == platform::MouseButton::Left && leftDownInPicture_ && event.overPicture;
      // The flag is cleared on every left release, so a later release without a new press makes no
      // click.
      if (event.button == platform::MouseButton::Left) leftDownInPicture_ = false;
      if (click) DXDraw1Click();
      DXDraw1MouseUp(event.button, event.shift, event.x, event.y);
      break;
    }
    case EventKind::Activate:
      // Active changes before the timer is told, because DXTimer1 and DXDraw1 read it through
      // ApplicationActive.
      Application.Active = true;
      DXTimer1.AppActivated();
      break;
    case EventKind::Deactivate:
      Application.Active = false;
      // Play is paused before the timer's deactivation stops the effects and the music.
      FormDeactivate();
      DXTimer1.AppDeactivated();
      break;
    case EventKind::CloseRequest: {
      bool canClose = true;
      FormCloseQuery(canClose);
      if (canClose) Application.Terminate();
      break;
    }
    case EventKind::Maximize:
      WMGetSysCommand(engine::kScMaximize);
      break;
    case EventKind::Minimize:
      WMGetSysCommand(engine::kScMinimize);
      break;
    case EventKind::TitleBarDoubleClick:
      CptClk(kHitTestCaption);
      break;
    case EventKind::Terminate:
      // A log-out or kill: end now, saving nothing.
      Application.EndedBySignal = true;
      // EndedBySignal keeps main from opening the play URL after the loop ends.
      Application.Terminate();
      break;
    case EventKind::Wake:
      break;
  }
}

// Returns the earliest due time among the frame timer and the four others, or nothing when none is
// pending. Times are compared as signed distances from now, so the order survives the 32-bit
// counter wrapping: with now at 4294967290, a due time of 4 is 10 ms away and 4294967295 is 5 ms
// away, so 4294967295 wins.
std::optional<uint32_t> TForm1::NextDue() {
  uint32_t now = TheClock().Milliseconds();
  std::optional<uint32_t> next;
  auto consider = [&](std::optional<uint32_t> due) {
    if (due && (!next || int32_t(*due - now) < int32_t(*next - now))) next = due;
  };
  consider(DXTimer1.NextDue());
  for (engine::TTimer* t : {&Timer1, &Timer2, &Timer3, &Timer4})
    consider(t->NextDue());
  return next;
}

// Timers fire in the order 1 to 4, and the rest are skipped once one of them has terminated the
// application; the frame timer's idle step runs last.
void TForm1::RunDue() {
  for (engine::TTimer* t : {&Timer1, &Timer2, &Timer3, &Timer4}) {
    t->FireIfDue();
    if (Application.Terminated) return;
  }
  DXTimer1.DoIdle();
}

}  // namespace app
