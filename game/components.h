// The main window's components, as the game's sprites and screens reach them.
// TForm1 (app/) owns them by deriving from TFormComponents; Form1 points at them
// for as long as the window exists, as the sprites' code needs them from inside
// their move and draw steps (the pictures, the sounds, the freeze timer).
#pragma once

#include <string_view>

#include "engine/dxdraw.h"
#include "engine/dxinput.h"
#include "engine/dxsound.h"
#include "engine/dxtimer.h"
#include "engine/image_list.h"
#include "engine/sprite.h"
#include "engine/timer.h"
#include "engine/wave_list.h"

namespace game {

class TFormComponents {
 public:
  // Builds the components on the installed platform services and sets Form1.
  TFormComponents();
  ~TFormComponents();
  TFormComponents(const TFormComponents&) = delete;
  TFormComponents& operator=(const TFormComponents&) = delete;

  // In their declared order. The HTTP client sits between Timer2 and DXDraw1.
  engine::TDXTimer DXTimer1;
  engine::TDXSpriteEngine DXSpriteEngine1;
  engine::TDXImageList GameImgs;
  engine::TDXImageList DXImageList1;
  engine::TDXInput DXInput1;
  engine::TTimer Timer1;
  engine::TTimer Timer2;
  engine::TDXDraw DXDraw1;
  engine::TTimer Timer3;
  engine::TDXSound DXSound1;
  engine::TDXWaveList DXWaveList1;
  engine::TTimer Timer4;

  // The root every sprite of the game is created on.
  engine::TSpriteEngine* Root() const { return DXSpriteEngine1.Engine(); }
};

// The components of the one main window; null while there is none.
extern TFormComponents* Form1;

// The title of every message box the game shows.
inline constexpr const char* kMessageTitle = "Reedwater";

// The picture called name in list, or null when the list lacks it. A missing
// picture is reported once per name ("Image '...' not found") while the list
// holds pictures at all; an empty list means its file did not load, which
// start-up has reported already. The game goes on: the sprite draws nothing.
engine::TPictureCollectionItem* FindPicture(engine::TDXImageList& list, std::string_view name);
// Gives sprite the picture (or none, see FindPicture) and the picture's
// pattern width and height.
void SetPicture(engine::TImageSprite& sprite, engine::TDXImageList& list, std::string_view name);
// Forgets which missing pictures were reported (for tests).
void ResetPictureReports();

// Play is frozen (level intro, pause, level end): Timer2 is running.
bool PlayFrozen();
// Plays the named effect when sound effects are on (Cfg.SoundOn).
void PlaySound(const char* name);
// Stops the named effect when sound effects are on.
void StopSound(const char* name);
// Stop on every wave of the wave list, in index order.
void StopAllEffects();

}  // namespace game
