/*
 * Implements ScreenPainter: pictures are looked up by name in the menu or game collection and
 * drawn onto the painter's own 800x600 surface. Texts and selection marks go through a canvas
 * bound to that surface. Every text call sets all four font properties first, so no style carries
 * over from one call to the next.
 */
#include "tools/preview/screen_painter.h"

#include "engine/errors.h"

namespace tools {

ScreenPainter::ScreenPainter(engine::TPictureCollection& menu, engine::TPictureCollection* game,
                             platform::TextRenderer* text)
    : surface_(800, 600), menu_(menu), game_(game), canvas_(surface_, text) {
  // The brush is set once here and changed nowhere else in this painter, so it holds for all later
  // text and rectangle drawing.
  canvas_.Brush.Style = engine::TBrushStyle::bsClear;
}

void ScreenPainter::Clear() {
  surface_.Fill(0);
}

void ScreenPainter::Menu(std::string_view name, int x, int y, int pattern) {
  menu_.Find(name).Draw(surface_, x, y, pattern);
}

engine::TPictureCollection& ScreenPainter::GameList() const {
  // Every game-list call passes through here, so a painter built without the game list throws on
  // the first game picture.
  if (!game_) throw engine::EPictureCollectionError("the game image list is not loaded");
  return *game_;
}

void ScreenPainter::Game(std::string_view name, int x, int y, int pattern) {
  GameList().Find(name).Draw(surface_, x, y, pattern);
}

void ScreenPainter::GameStretched(std::string_view name, const engine::TRect& rect, int pattern) {
  GameList().Find(name).DrawStretched(surface_, rect, pattern);
}

int ScreenPainter::GameWidth(std::string_view name) const {
  return GameList().Find(name).Width();
}

int ScreenPainter::GameHeight(std::string_view name) const {
  return GameList().Find(name).Height();
}

void ScreenPainter::SetFont(const TextStyle& style) {
  canvas_.Font.Name = style.Font;
  canvas_.Font.Size = style.Size;
  canvas_.Font.Style = style.Bold ? engine::fsBold : 0;
  canvas_.Font.Color = style.Color;
}

void ScreenPainter::Text(int x, int y, const std::string& text, const TextStyle& style) {
  SetFont(style);
  canvas_.TextOut(x, y, text);
}

int ScreenPainter::TextWidth(const std::string& text, const TextStyle& style) {
  SetFont(style);
  return canvas_.TextWidth(text);
}

void ScreenPainter::CentredText(int centreX, int y, const std::string& text,
                                const TextStyle& style) {
  // e.g. a 101-pixel width centred on x 400 starts the text at 400 - 50 = 350.
  Text(centreX - TextWidth(text, style) / 2, y, text, style);
}

void ScreenPainter::SelectionLine(int x1, int y1, int x2, int y2) {
  canvas_.Pen = {styles::kGreen, 3, engine::TPenStyle::psSolid};
  canvas_.MoveTo(x1, y1);
  canvas_.LineTo(x2, y2);
}

void ScreenPainter::SelectionRectangle(int x1, int y1, int x2, int y2) {
  canvas_.Pen = {styles::kGreen, 3, engine::TPenStyle::psSolid};
  canvas_.Rectangle(x1, y1, x2, y2);
}

}  // namespace tools
