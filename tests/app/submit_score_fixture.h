// The name-entry moment of a finished game: the main window on the test
// platform, an angler with a known score, a typed name and the extra text.
#pragma once

#include <cstdint>
#include <string>

#include "form_fixture.h"
#include "game/furniture.h"
#include "game/player.h"
#include "records/config_rec.h"

namespace apptest {

class SubmitScoreTest : public FormTest {
 protected:
  static constexpr uint32_t kScore = 12345;

  // Opens the window and sets the scene as the game leaves it for the name entry.
  void StartNameEntry() {
    WriteSettings(1, 0);
    app::TForm1& form = Start();
    game::Players[0] = new game::TPlayer(form.Root());
    game::CurPlayer = 0;
    game::CurrentPlayer()->Score = int32_t(records::MaskedScore(kScore));
    game::CurScreen = "EnterName";
    game::Paused = 1;
    form.Timer1.SetEnabled(false);
    form.Timer2.SetEnabled(true);
    if (!game::CheckBox) game::CheckBox = new game::TChk(form.Root());
    game::CheckBox->Shown = true;
    game::PlayerName = "Angler7";
    records::Cfg.AddText = "Town42";
    records::Cfg.SendScore = 1;
    // Start-up may have reported missing pictures; only what follows counts.
    fake.messageBoxes.Clear();
  }

  static bool CheckBoxShown() { return game::CheckBox && game::CheckBox->Shown; }
};

}  // namespace apptest
