/*
 * Builds the server's HTML pages as strings. PageStart writes the document head with one shared
 * inline style sheet. HomePage and WorldTablePage add their body text and close the page with
 * kPageEnd. Text that comes from entries or targets goes through HtmlEscape, and submission times
 * go through DateText.
 */
#include "server/pages.h"

#include <ctime>

namespace server {
namespace {

// One style sheet for both pages: a single column that fits a phone and stays
// narrow enough to read on a desktop.
constexpr std::string_view kStyle = R"css(
:root { color-scheme: light; }
* { box-sizing: border-box; }
body { margin: 0; font: 16px/1.5 system-ui, -apple-system, "Segoe UI", Roboto, "Liberation Sans", Arial, sans-serif;
  color: #14324a; background: linear-gradient(#cfe8f5, #8ec4df 55%, #4d8fb3); min-height: 100vh; }
main { max-width: 44rem; margin: 0 auto; padding: 1rem; }
header { text-align: center; padding: 1.5rem 0 1rem; }
h1 { margin: 0; font-size: clamp(2rem, 8vw, 3rem); letter-spacing: 0.04em; color: #0c2a40; }
h2 { font-size: 1.25rem; margin: 1.5rem 0 0.5rem; }
.tagline { margin: 0.25rem 0 0; color: #1f4d6b; }
section, .card { background: rgba(255, 255, 255, 0.88); border-radius: 0.75rem; padding: 1rem 1.25rem;
  margin: 0 0 1rem; box-shadow: 0 2px 8px rgba(12, 42, 64, 0.18); }
a { color: #0b5c8c; }
.button { display: inline-block; padding: 0.6rem 1.1rem; border-radius: 0.5rem; background: #0b5c8c;
  color: #fff; text-decoration: none; font-weight: 600; }
kbd { font: 0.9em/1 ui-monospace, "Liberation Mono", monospace; padding: 0.1rem 0.35rem;
  border: 1px solid #9bb4c4; border-bottom-width: 2px; border-radius: 0.25rem; background: #f4f8fa; }
pre { overflow-x: auto; background: #0c2a40; color: #e6f2f8; padding: 0.75rem; border-radius: 0.5rem; }
table { width: 100%; border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: 0.5rem 0.4rem; text-align: left; border-bottom: 1px solid #d3e2ea; vertical-align: top; }
th { font-size: 0.85rem; text-transform: uppercase; letter-spacing: 0.05em; color: #1f4d6b; }
td.rank, th.rank { width: 3rem; text-align: right; }
td.score, th.score { text-align: right; }
td.date { white-space: nowrap; color: #3d6680; }
td.name { overflow-wrap: anywhere; font-weight: 600; }
.add { display: block; font-weight: 400; font-size: 0.85rem; color: #3d6680; }
tr:nth-child(-n+3) td.rank { color: #a8650b; font-weight: 700; }
footer { text-align: center; font-size: 0.9rem; padding: 0.5rem 0 2rem; }
@media (max-width: 30rem) { body { font-size: 15px; } th, td { padding: 0.45rem 0.2rem; } td.rank, th.rank { width: 2rem; } }
)css";

// Leaves the html, body and main elements open. Every caller must append kPageEnd to close them.
std::string PageStart(std::string_view title) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  page += HtmlEscape(title);
  page += "</title>\n<style>";
  page += kStyle;
  page += "</style>\n</head>\n<body>\n<main>\n";
  return page;
}

constexpr std::string_view kPageEnd = "</main>\n</body>\n</html>\n";

}  // namespace

// Works byte by byte. Every escaped character is ASCII, so multi-byte UTF-8 sequences pass through
// unchanged. For example, "Tom & 'Jo'" becomes "Tom &amp; &#39;Jo&#39;". The reserve is only a
// lower bound, since each escape grows the text.
std::string HtmlEscape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Uses UTC, so the date does not depend on the server's time zone. For example, 0 gives
// "1970-01-01" and 86400 gives "1970-01-02". A moment that gmtime_r cannot convert shows as "?".
std::string DateText(int64_t seconds) {
  std::time_t moment = std::time_t(seconds);
  std::tm parts{};
  if (!gmtime_r(&moment, &parts)) return "?";
  char text[32];
  // The 32-byte buffer holds the ten characters of a normal date with room to spare for very large
  // years.
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

std::string HomePage() {
  std::string page = PageStart("Reedwater");
  page += R"html(<header>
<h1>Reedwater</h1>
<p class="tagline">An angler, a canal full of well-dressed fish, and not much time.</p>
</header>
<section>
<h2>What it is</h2>
<p>Reedwater is a small arcade game for the desktop. Your angler walks along the quay at the top of
the screen and lowers his line with a float and a hook. Fish of six kinds swim past at the bottom;
a fish that the rising hook touches keeps swimming but loses its dress, which rides up on the hook
and is landed for points. Each level asks for a catch of certain fish in a limited time, and the
time left over becomes bonus points. Cats and dogs can be hooked too, things fall from the windows,
and birds fly over and drop on the angler, who is stunned for a while when hit.</p>
<p><a class="button" href=")html";
  // The target contains '&' between its query fields, so it is written as "&amp;" in the href.
  // Browsers decode that back before following the link.
  page += HtmlEscape(kWorldTableTarget);
  page += R"html(">See the world high-score table</a></p>
</section>
<section>
<h2>Install</h2>
<p>Reedwater runs on Linux. It is built from its source on Debian 12 or a similar system:</p>
<pre>scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build
build/reedwater</pre>
<p>The game keeps its settings and its own top-ten table in <code>Config.cfg</code> beside the program.</p>
</section>
<section>
<h2>Play</h2>
<ul>
<li><kbd>Left</kbd> and <kbd>Right</kbd> (or the mouse) walk the angler.</li>
<li>Hold <kbd>Down</kbd>, <kbd>Ctrl</kbd>, <kbd>Space</kbd> or the left mouse button to lower the hook;
let go to reel it up. A fish touched by the rising hook gives up its dress.</li>
<li><kbd>P</kbd> pauses, <kbd>Esc</kbd> leaves the game, <kbd>Alt</kbd>+<kbd>Enter</kbd> switches
between window and full screen.</li>
<li>When the time of a level runs out the game is over. A score good enough for the top ten asks
for your name; tick the box &ldquo;Send the result to World&rsquo;s Highscores page.&rdquo; to enter it in the
world table as well.</li>
</ul>
</section>
<footer><a href=")html";
  page += HtmlEscape(kWorldTableTarget);
  page += "\">World high scores</a></footer>\n";
  page += kPageEnd;
  return page;
}

// Entries are shown in the order given, and the rank is just their position. Two equal scores
// therefore get ranks such as 4 and 5, not a shared rank.
std::string WorldTablePage(const std::vector<ScoreEntry>& entries) {
  std::string page = PageStart("Reedwater - World High Scores");
  page +=
      "<header>\n<h1>World High Scores</h1>\n<p class=\"tagline\">The best anglers of Reedwater"
      "</p>\n</header>\n<div class=\"card\">\n";
  // An empty list shows a message instead of an empty table.
  if (entries.empty()) {
    page +=
        "<p>No results yet. Tick &ldquo;Send the result&rdquo; when you enter your name after a"
        " good game, and yours will be the first.</p>\n";
  } else {
    page +=
        "<table>\n<thead><tr><th class=\"rank\">#</th><th>Name</th>"
        "<th class=\"score\">Score</th><th>Date</th></tr></thead>\n<tbody>\n";
    size_t rank = 0;
    for (const ScoreEntry& entry : entries) {
      page += "<tr><td class=\"rank\">" + std::to_string(++rank) + "</td><td class=\"name\">";
      page += entry.Name.empty() ? "Anonymous" : HtmlEscape(entry.Name);
      if (!entry.AddText.empty())
        page += "<span class=\"add\">" + HtmlEscape(entry.AddText) + "</span>";
      page +=
          "</td><td class=\"score\">" + std::to_string(entry.Score) + "</td><td class=\"date\">";
      page += DateText(entry.SubmittedAt) + "</td></tr>\n";
    }
    page += "</tbody>\n</table>\n";
  }
  page += "</div>\n<footer><a href=\"/\">About Reedwater</a></footer>\n";
  page += kPageEnd;
  return page;
}

}  // namespace server
