// The instruments of the two music modules, synthesised as XM samples with
// their envelopes. Sustained instruments have exactly periodic loops, so they
// hold any length without a seam.
#pragma once

#include "tools/xmcompose/xm_module.h"

namespace tools {

// Tonal instruments (a note plays at its own pitch).
XmInstrument MakeFlute();        // soft breathy lead with vibrato
XmInstrument MakeNylonGuitar();  // plucked string
XmInstrument MakeWarmPad();      // slow, chorused bed
XmInstrument MakeVibes();        // mellow electric-piano bell
XmInstrument MakeUprightBass();  // round plucked bass
XmInstrument MakePluckLead();    // bright pulse lead that settles
XmInstrument MakeMarimba();
XmInstrument MakeOrgan();      // short drawbar stabs
XmInstrument MakeSynthBass();  // punchy filtered saw

// Percussion: play them at C-4 for their natural pitch.
XmInstrument MakeKick(bool soft);
XmInstrument MakeSnare();
XmInstrument MakeBrush();
XmInstrument MakeClosedHat();
XmInstrument MakeOpenHat();
XmInstrument MakeShaker();
XmInstrument MakeRim();
XmInstrument MakeClap();

}  // namespace tools
