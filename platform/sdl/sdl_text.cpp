/*
 * Draws text with SDL2_ttf into coverage maps and finds font files through fontconfig. A request's
 * family, point size and boldness become a pixel size and then a cached TTF_Font. Each font is
 * opened once and kept until the renderer is destroyed. TextWidth and Render both go through that
 * cache. Rendered white text is converted to ARGB, and only its alpha is kept as per-pixel
 * coverage.
 */
#include "platform/sdl/sdl_text.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>

namespace platform::sdl {
namespace {

struct FontFile {
  std::string path;
  int index = 0;
  bool bold = false;  // the face found is a bold one
};

// Asks fontconfig for the closest upright face of the family. The substitution steps fill in
// defaults, so the match may be another family's font. The weight of the returned face is read
// back to learn whether it is really bold.
FontFile FindFontFile(const std::string& family, bool bold) {
  FontFile found;
  FcPattern* pattern = FcPatternCreate();
  // If the pattern cannot be made, the path comes back empty, which Font treats as no font.
  if (!pattern) return found;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
      found.path = reinterpret_cast<const char*>(file);
    // FC_INDEX picks the face inside a collection file. The index stays 0 when the match has none.
    FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // A face of demibold weight or heavier counts as bold, so Font does not embolden it again.
    found.bold = weight >= FC_WEIGHT_DEMIBOLD;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

int PointsToPixels(int pointSize) {
  // MulDiv(pt, 96, 72): the exact quotient rounded half away from zero.
  long long product = (long long)pointSize * 96;
  // Worked: 12 pt gives 1152 + 36 = 1188, and 1188 / 72 = 16 px. 11 pt gives 1056 + 36 = 1092, and
  // 1092 / 72 = 15, which is 14.67 rounded. A negative product subtracts 36 instead, so the
  // truncating division also rounds away from zero.
  long long half = product >= 0 ? 36 : -36;
  return int((product + half) / 72);
}

SdlTextRenderer::SdlTextRenderer() {
  // If init fails, ttfReady_ stays false, so Font returns null and every width and image comes out
  // empty.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) std::fprintf(stderr, "Text output is not available: %s\n", TTF_GetError());
}

SdlTextRenderer::~SdlTextRenderer() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  // Fonts are closed before TTF_Quit. TTF_Quit runs only if TTF_Init succeeded.
  if (ttfReady_) TTF_Quit();
}

std::string SdlTextRenderer::MatchFontFile(const std::string& family, bool bold) {
  return FindFontFile(family, bold).path;
}

TTF_Font* SdlTextRenderer::Font(const FontSpec& spec) {
  if (!ttfReady_) return nullptr;
  // The cache key holds pixels rather than points, so two point sizes that round to the same pixel
  // size share one font.
  int pixels = PointsToPixels(spec.pointSize);
  // A size of zero or less is refused before any lookup or cache entry.
  if (pixels <= 0) return nullptr;
  auto key = std::make_tuple(spec.family, pixels, spec.bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;

  TTF_Font* font = nullptr;
  FontFile file = FindFontFile(spec.family, spec.bold);
  if (!file.path.empty()) font = TTF_OpenFontIndex(file.path.c_str(), pixels, file.index);
  // Bold is drawn artificially only when a bold face was asked for and fontconfig returned one
  // lighter than demibold.
  if (font && spec.bold && !file.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (!font) std::fprintf(stderr, "Font '%s' cannot be opened\n", spec.family.c_str());
  fonts_[key] = font;  // a failure is remembered too, so it is reported once
  return font;
}

int SdlTextRenderer::TextWidth(const FontSpec& spec, const std::string& text) {
  TTF_Font* font = Font(spec);
  if (!font || text.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

TextImage SdlTextRenderer::Render(const FontSpec& spec, const std::string& text) {
  TextImage image;
  TTF_Font* font = Font(spec);
  if (!font || text.empty()) return image;
  // The text is drawn in opaque white, so the glyph shape lives only in the alpha channel.
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!rendered) return image;
  // Converting to ARGB8888 fixes alpha in the top byte of each 32-bit pixel, which the shift by 24
  // below reads.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return image;
  image.width = argb->w;
  image.height = argb->h;
  image.coverage.resize(size_t(argb->w) * size_t(argb->h));
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    // Rows are stepped by pitch, not by width, because a surface row may be padded past w pixels.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      image.coverage[size_t(y) * size_t(argb->w) + size_t(x)] = uint8_t(row[x] >> 24);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return image;
}

}  // namespace platform::sdl
