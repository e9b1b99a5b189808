// The server's HTML pages: the game's home page and the world table. Every
// text that comes from the store is escaped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/score_store.h"

namespace server {

// The path and query of the world table page, as the game opens it.
inline constexpr std::string_view kWorldTableTarget = "/cgi/version.pl?prg=Reedwater&show&type=0";

// & < > " ' as character references; everything else as it is.
std::string HtmlEscape(std::string_view text);

// "YYYY-MM-DD" of a moment in seconds since 1970, UTC.
std::string DateText(int64_t seconds);

// What the game is, how to install and play it, and the way to the world table.
std::string HomePage();

// The entries in rank order; a name left empty shows as "Anonymous", as the
// game's own table calls its unnamed entries.
std::string WorldTablePage(const std::vector<ScoreEntry>& entries);

}  // namespace server
