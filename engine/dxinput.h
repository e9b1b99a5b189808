// The input component: keyboard and joystick state turned into 36 direction and
// button states. A state its user removed from States stays removed until its
// keys are released and pressed again.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/events.h"

namespace engine {

enum TDXInputState : uint8_t {
  isUp,
  isDown,
  isLeft,
  isRight,
  isButton1,
  isButton2,
  isButton3,
  isButton4,
  isButton5,
  isButton6,
  isButton7,
  isButton8,
  isButton9,
  isButton10,
  isButton32 = isButton1 + 31,
};
inline constexpr int kInputStateCount = 36;

using TDXInputStates = std::bitset<kInputStateCount>;
// Three virtual-key codes per state; 0 is an empty slot.
using TKeyAssign = std::array<uint32_t, 3>;
using TKeyAssignList = std::array<TKeyAssign, kInputStateCount>;

class TCustomDXInput;

class TCustomInput {
 public:
  explicit TCustomInput(TCustomDXInput& owner) : owner_(owner) {}
  virtual ~TCustomInput() = default;

  bool BindInputStates = true;
  bool Enabled = true;
  bool ForceFeedback = false;
  TDXInputStates States;

  bool Initialized() const { return initialized_; }
  // Opens the device when enabled and the owner has an input service.
  void Initialize();
  void Finalize() { initialized_ = false; }
  virtual void Update() = 0;

 protected:
  // Whether the owner's ActiveOnly rule lets the device read (the window is in
  // front, or the rule is off).
  bool MayRead() const;
  platform::EventSource* Events() const;

  TCustomDXInput& owner_;

 private:
  bool initialized_ = false;
};

class TKeyboard : public TCustomInput {
 public:
  using TCustomInput::TCustomInput;
  TKeyAssignList KeyTable{};
  // The key state of the last update, a byte per virtual-key code (high bit = down).
  std::array<uint8_t, 256> Keys{};
  void Update() override;
};

class TJoystick : public TCustomInput {
 public:
  using TCustomInput::TCustomInput;
  int ID = 0;
  bool AutoCenter = true;
  int DeadZoneX = 50, DeadZoneY = 50, DeadZoneZ = 50;  // per cent of the half range
  int RangeX = 1000, RangeY = 1000, RangeZ = 1000;
  // The position of the last update, scaled to the ranges (0 inside the dead zone).
  int X = 0, Y = 0;
  void Update() override;
};

class TMouse : public TCustomInput {
 public:
  explicit TMouse(TCustomDXInput& owner) : TCustomInput(owner) {
    Enabled = false;
    BindInputStates = false;
  }
  // The game reads the mouse through window events; the device sets nothing.
  void Update() override { States.reset(); }
};

class TCustomDXInput {
 public:
  // events is where key and joystick state come from; null leaves every
  // device uninitialized (no states are ever set).
  explicit TCustomDXInput(platform::EventSource* events);
  virtual ~TCustomDXInput() = default;
  TCustomDXInput(const TCustomDXInput&) = delete;
  TCustomDXInput& operator=(const TCustomDXInput&) = delete;

  bool ActiveOnly = true;
  bool UseDirectInput = true;
  TKeyboard Keyboard;
  TJoystick Joystick;
  TMouse Mouse;
  TDXInputStates States;

  // Finalizes and initializes the devices, then reads them once.
  void Loaded();
  void Update();
  platform::EventSource* Events() const { return events_; }

 private:
  platform::EventSource* events_;
  TDXInputStates previous_;
};

class TDXInput : public TCustomDXInput {
 public:
  using TCustomDXInput::TCustomDXInput;
};

}  // namespace engine
