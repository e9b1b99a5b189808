// Sending a result to the world high-score table on the game's web server: a
// version request that must answer "OK", then the result record in base 32.
// The server's address and the game's pages there live here too.
#pragma once

#include <string>
#include <string_view>

namespace app {

// The game's web server when REEDWATER_SERVER does not name another. The
// ".invalid" name never resolves: a build for a real server sets
// REEDWATER_DEFAULT_SERVER.
#ifdef REEDWATER_DEFAULT_SERVER
inline constexpr std::string_view kDefaultServerBaseUrl = REEDWATER_DEFAULT_SERVER;
#else
inline constexpr std::string_view kDefaultServerBaseUrl = "http://reedwater.invalid";
#endif
// Names another server (a base URL such as "http://127.0.0.1:8080"), for a
// player's own server or a test.
inline constexpr const char* kServerVariable = "REEDWATER_SERVER";

inline constexpr std::string_view kServerScript = "/cgi/version.pl";
// The three request headers, the same for both requests.
inline constexpr std::string_view kUserAgent = "Mozilla/3.0 (compatible; Indy Library)";
inline constexpr std::string_view kAccept = "text/html, */*";
inline constexpr std::string_view kContentType = "text/html";

inline constexpr const char* kCantConnect = "Can't connect to server!";

// REEDWATER_SERVER when it holds an http:// or https:// address, otherwise the
// default; without a trailing "/".
std::string ServerBaseUrl();
// The version request, the submission with its "inf=" value, the world table
// page (HiScores screen) and the site's root page (menu item "Visit").
std::string VersionUrl();
std::string SubmissionUrl(std::string_view inf);
std::string WorldTableUrl();
std::string VisitUrl();

// Sends the current angler's result (PlayerName, his score, Cfg.AddText).
// Sending is set and the check box hidden while the requests run; the window
// keeps drawing meanwhile and the player's input waits until this returns.
// True when the version request succeeded (Sending then stays set); false after
// the "Can't connect to server!" box (Sending cleared, check box shown again),
// or when the program was told to end while it waited (no box then).
bool SubmitScore();

}  // namespace app
