// Paints screens the way the game shows them: pictures of the two image lists at
// their places and the game's texts in its fonts, onto an 800x600 surface. Used by
// the preview tool to judge the art against the layout.
#pragma once

#include <string>
#include <string_view>

#include "engine/canvas.h"
#include "engine/geometry.h"
#include "engine/image_list.h"
#include "engine/surface.h"
#include "platform/text.h"

namespace tools {

// A text style of the game's screens: font, size in points, weight and colour.
struct TextStyle {
  const char* Font;
  int Size;
  bool Bold;
  engine::TColor Color;  // 0x00BBGGRR
};

// The styles of the screen texts, as the frame loop sets them.
namespace styles {
inline constexpr engine::TColor kGreen = 0x0000FF00;  // the selection colour
inline constexpr engine::TColor kWhite = 0x00FFFFFF;
inline constexpr engine::TColor kBlack = 0x00000000;
inline constexpr engine::TColor kRed = 0x000000FF;
inline constexpr engine::TColor kGold = 0x0000D2FF;  // RGB(255, 210, 0)

inline constexpr TextStyle kAddText{"Comic Sans MS", 28, true, kGreen};
inline constexpr TextStyle kCredit{"Comic Sans MS", 16, true, kGold};
inline constexpr TextStyle kTable{"Courier New", 25, true, kWhite};
inline constexpr TextStyle kEntryScore{"Arial", 14, false, kWhite};
inline constexpr TextStyle kEntryLevel{"Arial", 20, false, kWhite};
inline constexpr TextStyle kEntryLine{"Arial", 13, true, kBlack};
inline constexpr TextStyle kEntryName{"Arial", 16, true, kGreen};
inline constexpr TextStyle kEntrySend{"Arial", 12, true, kBlack};
inline constexpr TextStyle kClear{"Comic Sans MS", 16, false, kRed};
inline constexpr TextStyle kYesNo{"Comic Sans MS", 25, true, kBlack};
inline constexpr TextStyle kYesNoLit{"Comic Sans MS", 25, true, kGreen};
inline constexpr TextStyle kCatch{"Comic Sans MS", 16, false, kGreen};
inline constexpr TextStyle kCount{"Arial", 12, true, kWhite};
inline constexpr TextStyle kScore{"Arial", 14, false, kWhite};
inline constexpr TextStyle kLevel{"Arial", 20, false, kWhite};
inline constexpr TextStyle kDone{"Comic Sans MS", 20, false, kWhite};
inline constexpr TextStyle kPause{"Comic Sans MS", 25, true, kWhite};
inline constexpr TextStyle kGameOver{"Comic Sans MS", 25, true, kGreen};
inline constexpr TextStyle kExit{"Comic Sans MS", 25, true, kBlack};
}  // namespace styles

class ScreenPainter {
 public:
  // game may be null when the game list is not at hand; text may be null (no texts).
  ScreenPainter(engine::TPictureCollection& menu, engine::TPictureCollection* game,
                platform::TextRenderer* text);

  engine::Surface& Surface() { return surface_; }
  bool HasGameList() const { return game_ != nullptr; }

  // Black, as the frame loop starts every frame.
  void Clear();

  // Pattern of the named picture with its top-left corner at (x, y). A name that is
  // not in the list raises the list's "Image '%s' not found" error.
  void Menu(std::string_view name, int x, int y, int pattern = 0);
  void Game(std::string_view name, int x, int y, int pattern = 0);
  void GameStretched(std::string_view name, const engine::TRect& rect, int pattern = 0);
  // Pattern size of a picture of the game list.
  int GameWidth(std::string_view name) const;
  int GameHeight(std::string_view name) const;

  void Text(int x, int y, const std::string& text, const TextStyle& style);
  // Centred as the game centres: X minus half the width, the remainder dropped.
  void CentredText(int centreX, int y, const std::string& text, const TextStyle& style);
  int TextWidth(const std::string& text, const TextStyle& style);

  // The game's selection marks on Options: pen of width 3 in the selection colour.
  void SelectionLine(int x1, int y1, int x2, int y2);
  void SelectionRectangle(int x1, int y1, int x2, int y2);

 private:
  engine::TPictureCollection& GameList() const;
  void SetFont(const TextStyle& style);

  engine::Surface surface_;
  engine::TPictureCollection& menu_;
  engine::TPictureCollection* game_;
  engine::TCanvas canvas_;
};

}  // namespace tools
