/*
 * Reads the keyboard and joystick from the owner's event source into per-device state sets and
 * merges them into the input component's States. A device reads only after Initialize found it
 * enabled with an event source, and, when ActiveOnly is set, only while the source has the
 * foreground. Loaded reinitialises each device and runs a first Update; every Update refreshes the
 * devices, then applies only the changes since the previous Update.
 */
#include "engine/dxinput.h"

#include <cstdint>
#include <cstdlib>

namespace engine {

void TCustomInput::Initialize() {
  initialized_ = Enabled && owner_.Events() != nullptr;
}

platform::EventSource* TCustomInput::Events() const {
  return owner_.Events();
}

bool TCustomInput::MayRead() const {
  return initialized_ && Events() && (!owner_.ActiveOnly || Events()->HasForeground());
}

void TKeyboard::Update() {
  Keys.fill(0);
  States.reset();
  if (!MayRead()) return;
  platform::EventSource* events = Events();
  for (int vk = 1; vk < 256; ++vk)
    if (events->IsKeyDown(uint16_t(vk))) Keys[size_t(vk)] = 0x80;
  // A state is set when any key listed for it is down; codes outside 1 to 255 are skipped.
  for (int state = 0; state < kInputStateCount; ++state)
    for (uint32_t code : KeyTable[size_t(state)])
      if (code >= 1 && code <= 255 && (Keys[code] & 0x80)) States.set(size_t(state));
}

namespace {

// An axis position scaled to ±range, 0 within the dead zone (per cent of the
// half range either side of the centre).
int ScaleAxis(int raw, int deadZonePercent, int range) {
  constexpr int kHalfRange = 32768;
  // With a dead zone of 50, any |raw| up to 16384 reads 0; outside it, a raw value of 32767 with
  // range 1000 gives 32767 * 1000 / 32768 = 999 after truncation.
  if (std::abs(raw) * 100 <= kHalfRange * deadZonePercent) return 0;
  return int(int64_t(raw) * range / kHalfRange);
}

}  // namespace

void TJoystick::Update() {
  States.reset();
  X = Y = 0;
  if (!MayRead()) return;
  platform::JoystickState js = Events()->Joystick(ID);
  if (!js.present) return;
  X = ScaleAxis(js.x, DeadZoneX, RangeX);
  Y = ScaleAxis(js.y, DeadZoneY, RangeY);
  if (X < 0) States.set(isLeft);
  if (X > 0) States.set(isRight);
  if (Y < 0) States.set(isUp);
  if (Y > 0) States.set(isDown);
  // Button bit n sets the state n places after isButton1.
  for (int n = 0; n < 32; ++n)
    if (js.buttons & (1u << n)) States.set(size_t(isButton1 + n));
}

TCustomDXInput::TCustomDXInput(platform::EventSource* events)
    : Keyboard(*this), Joystick(*this), Mouse(*this), events_(events) {}

void TCustomDXInput::Loaded() {
  for (TCustomInput* device :
       {static_cast<TCustomInput*>(&Keyboard), static_cast<TCustomInput*>(&Joystick),
        static_cast<TCustomInput*>(&Mouse)}) {
    device->Finalize();
    device->Initialize();
  }
  Update();
}

void TCustomDXInput::Update() {
  TDXInputStates s;
  for (TCustomInput* device :
       {static_cast<TCustomInput*>(&Keyboard), static_cast<TCustomInput*>(&Joystick),
        static_cast<TCustomInput*>(&Mouse)}) {
    device->Update();
    if (device->BindInputStates) s |= device->States;
  }
  // Only changes of the devices' states reach States, so a state its user
  // cleared stays cleared while the key is held.
  TDXInputStates pressed = s & ~previous_;
  TDXInputStates released = ~s & previous_;
  States |= pressed;
  States &= ~released;
  previous_ = s;
}

}  // namespace engine
