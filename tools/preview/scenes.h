// The screens the preview tool composes, each in one typical state of the game,
// and the tool's command line:
//   preview [--data DIR] OUTDIR
// reads DIR/MenuImgs.dxg and DIR/GameImgs.dxg (DIR defaults to Data beside the
// program) and writes one PNG per screen into OUTDIR.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/preview/screen_painter.h"

namespace tools {

struct Scene {
  std::string File;  // PNG file name
  bool NeedsGameList = false;
  std::function<void(ScreenPainter&)> Paint;
};

// Every screen: the title screen with each sign selected, Options, High Scores,
// Help pages, the question screens and the play screen in its states.
std::vector<Scene> PreviewScenes();

// The command line (without the program name), texts drawn with text. 0 when every
// scene was written; 1 when a list could not be read or a scene failed (the others
// are still written, each failure named in err); 2 for a wrong command line.
int RunPreview(const std::vector<std::string>& args, const std::string& programDir,
               platform::TextRenderer& text, std::ostream& out, std::ostream& err);

}  // namespace tools
