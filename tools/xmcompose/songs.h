// The game's two music modules.
#pragma once

#include "tools/xmcompose/xm_module.h"

namespace tools {

// "Sound/1.xm": unhurried folk for the menus (F major, 84 beats a minute):
// flute over nylon-guitar arpeggios, a warm pad, upright bass, brushes.
XmModule ComposeMenuSong();

// "Sound/2.xm": bouncy pop for play (G major, 126 beats a minute): a pluck
// lead with echo, marimba, organ off-beats, synth bass and a full kit.
XmModule ComposePlaySong();

}  // namespace tools
