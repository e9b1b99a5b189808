// Text on SDL2_ttf, with fonts found by fontconfig by their Windows family names.
// Needs no display, so tests draw text with it too.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/text.h"

typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

// Windows point size at 96 DPI to pixels per em, rounded as MulDiv rounds.
int PointsToPixels(int pointSize);

class SdlTextRenderer : public TextRenderer {
 public:
  SdlTextRenderer();
  ~SdlTextRenderer() override;
  SdlTextRenderer(const SdlTextRenderer&) = delete;
  SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

  int TextWidth(const FontSpec& font, const std::string& text) override;
  TextImage Render(const FontSpec& font, const std::string& text) override;

  // The font file fontconfig picks for a family (empty when none), for checks.
  static std::string MatchFontFile(const std::string& family, bool bold);

 private:
  // Opened fonts are kept for the life of the renderer; null when none opens.
  TTF_Font* Font(const FontSpec& font);

  bool ttfReady_ = false;
  std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
};

}  // namespace platform::sdl
