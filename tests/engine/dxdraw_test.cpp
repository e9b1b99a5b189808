/*
 * Tests TDXDraw against the fake platform. The tests cover how stored options are cut down to the
 * ones in effect, the search for a full-screen mode and the order of modes to try, and the order
 * in which registered listeners hear each notification through Initialize, Finalize and
 * destruction. They also cover the fallbacks when no mode can be set, and Flip presenting the
 * drawing surface. The fixture creates an 800x600 window and asks for 1024x768 at 24 bits over an
 * 800x600 surface. GoFullScreen changes the request to 800x600 at 32 bits and adds doFullScreen,
 * which takes effect at the next Initialize.
 */
#include "engine/dxdraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/errors.h"
#include "platform/fake/fake_platform.h"

namespace {

using engine::DisplayModeCandidates;
using engine::EffectiveOptions;
using engine::SearchDisplayMode;
using engine::TDXDraw;
using engine::TDXDrawDisplay;
using engine::TDXDrawNotifyType;
using engine::TDXDrawOptions;
using O = engine::TDXDrawOption;
using N = TDXDrawNotifyType;
using platform::DisplayMode;

// The option set the program stores. In a window only doWaitVBlank and doCenter of these take
// effect, as the first case of the table below shows.
const TDXDrawOptions kProgramOptions{O::doAllowReboot, O::doWaitVBlank,   O::doCenter,
                                     O::doFlip,        O::doDirectX7Mode, O::doHardware,
                                     O::doSelectDriver};

// options is taken by value, so the caller's set is left unchanged.
TDXDrawOptions With(TDXDrawOptions options, O o) {
  return options.Include(o);
}

// From the cases: a window drops doAllowReboot, doFlip, doNoWindowChange and doAllowPalette256,
// while full screen keeps doAllowReboot and doFlip. Without do3D, doDirectX7Mode, doHardware and
// doSelectDriver are dropped in both modes, but with do3D they stay. doSystemMemory removes
// doFlip.
TEST(DXDrawOptions, EffectiveOptionsPerState) {
  struct Case {
    const char* name;
    TDXDrawOptions stored, effective;
  };
  const Case cases[] = {
      {"the program in a window", kProgramOptions, {O::doWaitVBlank, O::doCenter}},
      {"the program full screen",
       With(kProgramOptions, O::doFullScreen),
       {O::doFullScreen, O::doAllowReboot, O::doWaitVBlank, O::doCenter, O::doFlip}},
      {"system memory drops flipping",
       {O::doFullScreen, O::doSystemMemory, O::doFlip},
       {O::doFullScreen, O::doSystemMemory}},
      {"window drops the full-screen-only members",
       {O::doNoWindowChange, O::doAllowPalette256, O::doStretch},
       {O::doStretch}},
      {"3D keeps its members",
       {O::do3D, O::doDirectX7Mode, O::doRetainedMode, O::doHardware, O::doSelectDriver,
        O::doZBuffer},
       {O::do3D, O::doDirectX7Mode, O::doRetainedMode, O::doHardware, O::doSelectDriver,
        O::doZBuffer}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EffectiveOptions(c.stored), c.effective) << c.name;
}

TEST(DXDrawModeSearch, PicksTheSmallestQualifyingMode) {
  TDXDrawDisplay fixed{800, 600, 32, true, true, false};
  TDXDrawDisplay loose{800, 600, 16, false, true, false};
  struct Case {
    const char* name;
    std::vector<DisplayMode> modes;
    TDXDrawDisplay request;
    bool ratioRule;
    std::optional<DisplayMode> expected;
  };
  // Worked case: asking for 800x600 at 32 bits, 1600x1200 is larger than needed, 1280x1024 is not
  // 4:3, and 1024x768 has only 16 bits, so 1280x960 is chosen. The equal-size cases show that a
  // mode with the requested depth wins over a deeper one of the same size.
  const std::vector<Case> cases = {
      {"the documented example",
       {{1024, 768, 32}, {800, 600, 16}},
       fixed,
       true,
       DisplayMode{1024, 768, 32}},
      {"smallest 4:3 above the request",
       {{1600, 1200, 32}, {1280, 960, 32}, {1280, 1024, 32}, {1024, 768, 16}},
       fixed,
       true,
       DisplayMode{1280, 960, 32}},
      {"aspect rule finds none", {{1280, 1024, 32}, {1920, 1080, 32}}, fixed, true, std::nullopt},
      {"without the aspect rule the narrowest wins",
       {{1920, 1080, 32}, {1280, 1024, 32}},
       fixed,
       false,
       DisplayMode{1280, 1024, 32}},
      {"equal size: the higher depth replaces, the requested one wins",
       {{1024, 768, 24}, {1024, 768, 32}},
       TDXDrawDisplay{800, 600, 24, false, true, false},
       true,
       DisplayMode{1024, 768, 24}},
      {"any depth above 8 when the depth is free, then the requested one",
       {{1024, 768, 32}, {1024, 768, 16}},
       loose,
       true,
       DisplayMode{1024, 768, 16}},
      {"free depth without the requested one keeps the highest",
       {{1024, 768, 24}, {1024, 768, 32}},
       loose,
       true,
       DisplayMode{1024, 768, 32}},
      {"8-bit request takes 8 bits or more",
       {{1024, 768, 8}},
       TDXDrawDisplay{800, 600, 8, false, true, false},
       true,
       DisplayMode{1024, 768, 8}},
      {"fixed size wants the size itself",
       {{1024, 768, 32}},
       TDXDrawDisplay{800, 600, 32, true, true, true},
       true,
       std::nullopt},
      {"bit count must be 8, 16, 24 or 32",
       {{1024, 768, 32}},
       TDXDrawDisplay{800, 600, 15, false, false, false},
       false,
       std::nullopt},
      {"size must be positive",
       {{1024, 768, 32}},
       TDXDrawDisplay{0, 600, 32, true, true, false},
       false,
       std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SearchDisplayMode(c.modes, c.request, c.ratioRule), c.expected) << c.name;
}

// The list starts with the request itself, followed by the 4:3 match if there is one, else the
// closest mode found without the aspect rule. In the first list 1152x864 is 4:3 but only 16 bits,
// so 1280x960 follows. A bit count of 12 gives no candidates at all, not even the request itself.
TEST(DXDrawModeSearch, CandidatesAreExactThenAspectThenAny) {
  TDXDrawDisplay request{800, 600, 32, true, true, false};
  std::vector<DisplayMode> modes{{1920, 1080, 32}, {1280, 960, 32}, {1152, 864, 16}};
  EXPECT_EQ(DisplayModeCandidates(modes, request),
            (std::vector<DisplayMode>{{800, 600, 32}, {1280, 960, 32}}));
  std::vector<DisplayMode> wide{{1920, 1080, 32}, {1280, 1024, 32}};
  EXPECT_EQ(DisplayModeCandidates(wide, request),
            (std::vector<DisplayMode>{{800, 600, 32}, {1280, 1024, 32}}));
  request.BitCount = 12;
  EXPECT_TRUE(DisplayModeCandidates(modes, request).empty());
}

// Records every notification a listener hears; leaves the display when it goes.
struct Recorder {
  std::vector<N> heard;
  // Stays null until RegisterWith, so the destructor only unregisters from a display it joined. A
  // test sets it back to null when the display is destroyed first.
  TDXDraw* draw = nullptr;
  void RegisterWith(TDXDraw& d) {
    draw = &d;
    // The Recorder's own address is the key later passed to UnRegisterNotifyEvent.
    d.RegisterNotifyEvent(this, [this](N n) { heard.push_back(n); });
  }
  ~Recorder() {
    if (draw) draw->UnRegisterNotifyEvent(this);
  }
};

class DXDrawTest : public ::testing::Test {
 protected:
  DXDrawTest() {
    fake.window.Create("Reedwater", 800, 600);
    draw.SetOptions(kProgramOptions);
    draw.Display = {1024, 768, 24, true, true, false};
    draw.SurfaceWidth = 800;
    draw.SurfaceHeight = 600;
  }
  void GoFullScreen() {
    draw.Display.Width = 800;
    draw.Display.Height = 600;
    draw.Display.BitCount = 32;
    draw.SetOptions(With(kProgramOptions, O::doFullScreen));
  }
  platform::fake::FakePlatform fake;
  // Declared after fake so that the window it points to is built first and destroyed last.
  TDXDraw draw{&fake.window};
};

TEST_F(DXDrawTest, InitializeAndFinalizeTellListenersInOrder) {
  Recorder r;
  r.RegisterWith(draw);
  // Registering alone delivers dxntSetSurfaceSize, even before Initialize.
  EXPECT_EQ(r.heard, std::vector<N>{N::dxntSetSurfaceSize});
  EXPECT_FALSE(draw.ReadyToDraw());
  r.heard.clear();

  draw.Initialize();
  EXPECT_EQ(r.heard, (std::vector<N>{N::dxntInitializing, N::dxntSetSurfaceSize, N::dxntInitialize,
                                     N::dxntInitializeSurface, N::dxntRestore}));
  EXPECT_TRUE(draw.ReadyToDraw());
  ASSERT_NE(draw.DrawSurface(), nullptr);
  EXPECT_EQ(draw.DrawSurface()->Width(), 800);
  EXPECT_EQ(draw.DrawSurface()->Height(), 600);
  EXPECT_EQ(draw.NowOptions(), (TDXDrawOptions{O::doWaitVBlank, O::doCenter}));
  r.heard.clear();

  // A second Initialize first runs the full finalize sequence. A second Finalize sends nothing,
  // because nothing is left to finalize.
  draw.Initialize();  // again: finalizes first
  EXPECT_EQ(r.heard, (std::vector<N>{N::dxntFinalizeSurface, N::dxntFinalize, N::dxntInitializing,
                                     N::dxntSetSurfaceSize, N::dxntInitialize,
                                     N::dxntInitializeSurface, N::dxntRestore}));
  r.heard.clear();
  draw.Finalize();
  EXPECT_EQ(r.heard, (std::vector<N>{N::dxntFinalizeSurface, N::dxntFinalize}));
  EXPECT_FALSE(draw.Initialized());
  EXPECT_EQ(draw.DrawSurface(), nullptr);
  r.heard.clear();
  draw.Finalize();  // nothing left to finalize
  EXPECT_TRUE(r.heard.empty());
}

TEST_F(DXDrawTest, DestroyingIsTheLastNotification) {
  Recorder r;
  {
    TDXDraw local(&fake.window);
    local.Initialize();
    // Registered after Initialize and then cleared, so only what happens when the display is
    // destroyed is recorded.
    r.RegisterWith(local);
    r.heard.clear();
  }
  // The display no longer exists, so the destructor must not call UnRegisterNotifyEvent on it.
  r.draw = nullptr;
  // Destroying an initialized display sends only dxntDestroying here, with no finalize
  // notifications.
  EXPECT_EQ(r.heard, std::vector<N>{N::dxntDestroying});
}

TEST_F(DXDrawTest, ALateListenerIsToldWhatItMissed) {
  draw.Initialize();
  Recorder late;
  late.RegisterWith(draw);
  // The catch-up replays the steps of a finished initialization, all except dxntInitializing.
  EXPECT_EQ(late.heard, (std::vector<N>{N::dxntSetSurfaceSize, N::dxntInitialize,
                                        N::dxntInitializeSurface, N::dxntRestore}));
}

TEST_F(DXDrawTest, AListenerJoiningDuringInitializationGetsTheClosingRestore) {
  Recorder joiner;
  draw.RegisterNotifyEvent(this, [&](N n) {
    // The !joiner.draw check stops the joiner from registering twice. The joiner joins while
    // dxntInitialize is being sent, so it must not also be handed that one.
    if (n == N::dxntInitialize && !joiner.draw) joiner.RegisterWith(draw);
  });
  draw.Initialize();
  draw.UnRegisterNotifyEvent(this);
  // No repeats: from joining on it hears what everyone hears.
  EXPECT_EQ(joiner.heard,
            (std::vector<N>{N::dxntSetSurfaceSize, N::dxntInitializeSurface, N::dxntRestore}));
}

TEST_F(DXDrawTest, AListenerMayLeaveWhileBeingTold) {
  Recorder second;
  draw.RegisterNotifyEvent(this, [&](N n) {
    // The fixture's listener was registered first, so during dxntFinalize it removes the second
    // listener before that listener is told. Removal takes effect at once, and the notification in
    // progress goes on for the others.
    if (n == N::dxntFinalize) draw.UnRegisterNotifyEvent(&second);
  });
  second.RegisterWith(draw);
  draw.Initialize();
  second.heard.clear();
  draw.Finalize();
  draw.UnRegisterNotifyEvent(this);
  EXPECT_EQ(second.heard, std::vector<N>{N::dxntFinalizeSurface});
}

TEST_F(DXDrawTest, WithoutAFormInitializeFails) {
  TDXDraw orphan(nullptr);
  try {
    orphan.Initialize();
    FAIL() << "no error";
  } catch (const engine::EDXDrawError& e) {
    // With no window, Initialize throws an EDXDrawError with this exact text and leaves the
    // display uninitialized.
    EXPECT_STREQ(e.what(), "Form not found");
  }
  EXPECT_FALSE(orphan.Initialized());
}

TEST_F(DXDrawTest, FullScreenUsesTheSearchedModeAndRecordsIt) {
  fake.window.SetDisplayModes({{1024, 768, 32}, {800, 600, 16}});
  GoFullScreen();
  draw.Initialize();
  EXPECT_TRUE(fake.window.IsFullscreen());
  EXPECT_EQ(fake.window.FullscreenMode(), (DisplayMode{1024, 768, 32}));
  // The exact request 800x600x32 is tried first and fails because the list lacks it. Next comes
  // 1024x768x32 from the search, and Display is updated to the mode actually set.
  EXPECT_EQ(fake.window.ModesTried(), (std::vector<DisplayMode>{{800, 600, 32}, {1024, 768, 32}}));
  EXPECT_EQ(draw.Display.Width, 1024);
  EXPECT_EQ(draw.Display.BitCount, 32);
  EXPECT_EQ(draw.NowOptions(), (TDXDrawOptions{O::doFullScreen, O::doAllowReboot, O::doWaitVBlank,
                                               O::doCenter, O::doFlip}));
  // The drawing surface stays the picture's size; the window scales it.
  EXPECT_EQ(draw.DrawSurface()->Width(), 800);
  EXPECT_FALSE(draw.DesktopScaled());

  // Going back to the stored window options and initializing again leaves full screen.
  draw.SetOptions(kProgramOptions);
  draw.Initialize();
  EXPECT_FALSE(fake.window.IsFullscreen());
}

TEST_F(DXDrawTest, NoSettableModeFallsBackToTheDesktopScaled) {
  // The only mode has 16 bits against the 32 requested, so no candidate can be set and the
  // desktop-sized full screen is used instead.
  fake.window.SetDisplayModes({{1280, 1024, 16}});
  GoFullScreen();
  draw.Initialize();
  EXPECT_TRUE(draw.Initialized());
  EXPECT_TRUE(draw.DesktopScaled());
  EXPECT_TRUE(fake.window.DesktopFullscreen());
}

TEST_F(DXDrawTest, NoFullScreenAtAllIsReportedAndLeavesTheDisplayFinalized) {
  fake.window.SetDisplayModes({});
  fake.window.SetDesktopFullscreenWorks(false);
  GoFullScreen();
  Recorder r;
  r.RegisterWith(draw);
  r.heard.clear();
  try {
    draw.Initialize();
    FAIL() << "no error";
  } catch (const engine::EDXDrawError& e) {
    // The message names the requested size and depth. Listeners heard dxntInitializing and then
    // the finalize pair, never dxntInitialize.
    EXPECT_STREQ(e.what(), "Display mode cannot be changed (800x600 32bit)");
  }
  EXPECT_FALSE(draw.Initialized());
  EXPECT_EQ(r.heard,
            (std::vector<N>{N::dxntInitializing, N::dxntFinalizeSurface, N::dxntFinalize}));
  // A window still works afterwards.
  draw.SetOptions(kProgramOptions);
  draw.Initialize();
  EXPECT_TRUE(draw.ReadyToDraw());
}

TEST_F(DXDrawTest, FlipShowsTheSurfaceOncePerCall) {
  draw.Initialize();
  draw.DrawSurface()->Fill(0x123456);
  draw.DrawSurface()->SetPixel(799, 599, 0xABCDEF);
  draw.Flip();
  ASSERT_EQ(fake.window.Presents(), 1);
  EXPECT_EQ(fake.window.LastPictureWidth(), 800);
  // The picture is handed over row by row, 800 wide: its first value is pixel (0,0) and its last
  // is pixel (799,599). VerticalSync follows doWaitVBlank.
  EXPECT_EQ(fake.window.LastPicture().front(), 0x123456u);
  EXPECT_EQ(fake.window.LastPicture().back(), 0xABCDEFu);
  EXPECT_TRUE(fake.window.VerticalSync());
  draw.Finalize();
  // After Finalize there is no surface, so Flip presents nothing.
  draw.Flip();
  EXPECT_EQ(fake.window.Presents(), 1);
}

TEST_F(DXDrawTest, FullScreenFlipsOnlyWhileTheApplicationIsActive) {
  bool active = true;
  // Consulted only in full screen; a window presents whatever the callback returns.
  draw.ApplicationActive = [&] { return active; };
  GoFullScreen();
  draw.Initialize();
  draw.Flip();
  active = false;
  draw.Flip();
  EXPECT_EQ(fake.window.Presents(), 1);
  // A window is drawn whether or not it is active.
  draw.SetOptions(kProgramOptions);
  draw.Initialize();
  draw.Flip();
  EXPECT_EQ(fake.window.Presents(), 2);
}

TEST_F(DXDrawTest, WhileInitializedOnlyTheImmediateOptionsChange) {
  draw.Initialize();
  TDXDrawOptions changed = kProgramOptions;
  // Include and Exclude return the set, which is why the calls can be chained.
  changed.Exclude(O::doWaitVBlank).Include(O::doStretch).Include(O::doFullScreen);
  draw.SetOptions(changed);
  // Dropping doWaitVBlank and adding doStretch apply at once, while doFullScreen waits for the
  // next Initialize. That is why no full-screen switch happens here.
  EXPECT_EQ(draw.NowOptions(), (TDXDrawOptions{O::doStretch, O::doCenter}));
  draw.Flip();
  EXPECT_FALSE(fake.window.VerticalSync());
  EXPECT_FALSE(fake.window.IsFullscreen());
  draw.Finalize();
  // After Finalize, NowOptions reports doFullScreen, so the change was kept for the next
  // Initialize.
  EXPECT_TRUE(draw.NowOptions().Contains(O::doFullScreen));
}

}  // namespace
