// The main window as the key and mouse handlers see it: each operation they
// ask for goes to TForm1's screens, timers and components, or to the
// platform's desktop services.
#pragma once

#include "app/form1.h"
#include "input/shell_actions.h"

namespace app {

// Holds only a reference to the form, so it must not outlive it; TForm1 makes one for each key or
// mouse event. Screen and window operations forward to the form's members of the same name.
class TFormActions : public input::TShellActions {
 public:
  explicit TFormActions(TForm1& form) : form_(form) {}

  void BuildMenu() override { form_.BuildMenu(); }
  void BuildOptions() override { form_.BuildOptions(); }
  void BuildHiScores() override { form_.BuildHiScores(); }
  void BuildHelp() override { form_.BuildHelp(); }
  void StartPlay() override { form_.StartPlay(); }
  void LeaveGame() override { form_.LeaveGame(); }
  void PausePlay() override { form_.PausePlay(); }
  void ResumePlay() override { form_.ResumePlay(); }
  void AskExit() override { form_.AskExit(); }
  void CancelExit() override { form_.CancelExit(); }
  void ConfirmExit() override { form_.ConfirmExit(); }
  void AskClear() override { form_.AskClear(); }
  void CloseClearQuestion() override { form_.CloseClearQuestion(); }
  void TurnHelpPage(int step) override { form_.TurnHelpPage(step); }
  void ResumeFromExitGame() override { form_.ResumeFromExitGame(); }
  void EndFromExitGame() override { form_.EndFromExitGame(); }
  void LeaveGameOver2() override { form_.LeaveGameOver2(); }
  void LeaveNameEntry(uint8_t returnItem) override { form_.LeaveNameEntry(returnItem); }

  void ApplyWindowMode() override { form_.ApplyWindowMode(); }
  void StartSong(const std::string& name, const std::string& failText) override {
    form_.StartSong(name, failText);
  }
  // The song, sound, score, web-page, minimise and Caps Lock operations go to the engine and to
  // the platform services rather than to the form.
  void SongPlay(int32_t handle) override;
  void SongStop(int32_t handle) override;
  void PlayClickSound() override;

  bool SubmitScore() override;
  void OpenVisitPage() override;
  void OpenWorldTable() override;
  void Minimize() override;

  // Bonus counting is read as Timer4 running, and frozen play as Timer2 running, which PausePlay
  // switches on.
  bool BonusCounting() override { return form_.Timer4.Enabled(); }
  bool PlayFrozen() override { return form_.Timer2.Enabled(); }
  // The frame rate is read and changed through DXTimer1's interval, which starts at 16 ms.
  uint32_t FrameInterval() override { return form_.DXTimer1.Interval(); }
  void SetFrameInterval(uint32_t ms) override { form_.DXTimer1.SetInterval(ms); }
  bool CapsLockOn() override;

 private:
  TForm1& form_;
};

}  // namespace app
