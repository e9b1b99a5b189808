/*
 * Turns the server's argument list into a CommandLine. Each option that takes a value is looked up
 * in a table of setter functions that parse, range-check and store it. Values may follow as
 * "--name=value" or as the next argument. The token, rate and burst settings are gathered in
 * locals and copied into ServerOptions once all arguments have been read.
 */
#include "server/options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <type_traits>
#include <utility>

namespace server {
namespace {

// The whole text must be consumed and fall in [low, high]. "80x", "" and "+80" fail, and "-1"
// fails for an unsigned type. "070" gives 70.
template <class Number>
std::optional<Number> ParseNumber(const std::string& text, Number low, Number high) {
  Number value{};
  const char* end = text.data() + text.size();
  auto [stop, problem] = std::from_chars(text.data(), end, value);
  if (problem != std::errc() || stop != end || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

std::string DefaultDatabasePath(const std::string& programDirectory) {
  std::string path = programDirectory;
  if (!path.empty() && path.back() != '/') path += '/';
  return path + "reedwater-scores.db";
}

std::string UsageText() {
  return "Usage: reedwater-server [options]\n"
         "Serves the world high-score table of Reedwater.\n"
         "  --host ADDRESS        address to listen on (default 0.0.0.0)\n"
         "  --port N              port to listen on, 0 for any free one (default 8080)\n"
         "  --db FILE             SQLite database file (default reedwater-scores.db\n"
         "                        beside the program)\n"
         "  --postgres CONNINFO   use PostgreSQL instead, e.g. \"host=db dbname=reedwater\"\n"
         "  --token-minutes N     how long a version answer's token stays valid (default 5)\n"
         "  --rate N              submissions per minute per client address, 0 for no\n"
         "                        limit (default 6)\n"
         "  --burst N             submissions an address may send at once (default 10)\n"
         "  --threads N           connections served at once (default 32)\n"
         "  --timeout SECONDS     cut-off for slow or idle clients (default 5)\n"
         "  --table N             entries shown on the world table (default 100)\n"
         "  --trust-forwarded-for behind a load balancer: take the client's address\n"
         "                        from the last X-Forwarded-For entry\n"
         "  --help                show this text\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            const std::string& programDirectory,
                                            std::string* error) {
  CommandLine line;
  line.sqlitePath = DefaultDatabasePath(programDirectory);
  auto fail = [&](const std::string& why) -> std::optional<CommandLine> {
    if (error) *error = why;
    return std::nullopt;
  };

  // Options that take a value: what each one does with it, false when it is bad.
  using Setter = std::function<bool(const std::string&)>;
  // The setter keeps a reference to target, so every target must outlive the setter table. Here
  // all of them are locals or fields of line, which last until the function returns. Number is
  // taken from target's type, which is why the size_t options pass size_t bounds.
  auto integer = [](auto& target, auto low, auto high) -> Setter {
    return [&target, low, high](const std::string& text) {
      auto value = ParseNumber<std::remove_reference_t<decltype(target)>>(text, low, high);
      if (value) target = *value;
      return value.has_value();
    };
  };
  ServerOptions& s = line.server;
  int tokenMinutes = 5;
  int rate = 6;
  int burst = 10;
  const std::vector<std::pair<std::string, Setter>> valued = {
      {"--host",
       [&](const std::string& text) {
         s.host = text;
         // An empty host is stored but still fails the option.
         return !text.empty();
       }},
      {"--port", integer(s.port, 0, 65535)},
      {"--db",
       [&](const std::string& text) {
         line.sqlitePath = text;
         return !text.empty();
       }},
      {"--postgres",
       [&](const std::string& text) {
         line.postgres = text;
         return !text.empty();
       }},
      {"--token-minutes", integer(tokenMinutes, 1, 24 * 60)},
      {"--rate", integer(rate, 0, 1000000)},
      {"--burst", integer(burst, 1, 1000000)},
      {"--threads", integer(s.threads, size_t(1), size_t(1024))},
      {"--timeout", integer(s.timeoutSeconds, 1, 600)},
      {"--table", integer(s.tableSize, size_t(1), size_t(10000))},
  };

  // Options are applied in order, so when an option is repeated the last value wins. Help does not
  // stop parsing, and a later bad option still fails.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.help = true;
      continue;
    }
    if (arg == "--trust-forwarded-for") {
      s.trustForwardedFor = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> value;
    // Only the first '=' splits, so "--postgres=host=db" gives the value "host=db". "--db=" gives
    // an empty value, which that setter rejects.
    if (size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    auto option = std::find_if(valued.begin(), valued.end(),
                               [&](const auto& entry) { return entry.first == name; });
    // Any argument that is not an option, such as a stray file name, also ends up here.
    if (option == valued.end()) return fail("Unknown option: " + arg);
    if (!value) {
      if (i + 1 >= args.size()) return fail("Option " + name + " needs a value.");
      // The next argument is taken as it is, even when it begins with "--".
      value = args[++i];
    }
    if (!option->second(*value)) return fail("Bad value for " + name + ": " + *value);
  }
  // For example, --token-minutes 5 gives 300 seconds. The int64_t cast keeps the product wide.
  s.tokenLifetimeSeconds = int64_t(tokenMinutes) * 60;
  s.submissionsPerMinute = rate;
  s.submissionBurst = burst;
  return line;
}

}  // namespace server
