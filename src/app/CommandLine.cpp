/*
 * Turns the argument list into a CommandLine in one left-to-right pass. Two kinds of switch exist:
 * bare flags handled in the loop itself, and switches with a value, looked up in a table of
 * setters that convert, check and store the argument that follows. The small parsers return false
 * on bad text and leave the wording of the message to the loop, which knows the switch's name. The
 * first failure ends the parse, so a caller gets either a complete result or an error, not a
 * half-filled one.
 */
#include "CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

namespace App {

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be private to its source file. Nothing ties the text to the setter table below,
// so a new switch has to be added in both.
const char* const kUsage = R"(usage: gravemoor [switches]
  --content DIR        content folder (default: the one the game was built with)
  --level NAME|PATH    level to start, by name or content path (default: the first level)
  --headless           no window and no sound device
  --frames N           run N frames, then exit
  --dt SECONDS         fixed frame time (default 1/60 when headless)
  --seed N             seed of the game's random numbers
  --prefs FILE         preferences file
  --input FILE         input script (JSON) to play
  --record FILE        write the session's input as an input script
  --dump FILE          write JSON snapshots to FILE
  --dump-at F1,F2,...  frames to snapshot (the last frame is always included)
  --screenshot FILE    write a PNG of a frame
  --screenshot-at F    the frame to take (default: the last)
  --controls touch|desktop
                       the control scheme of every gameplay level; under touch controls
                       the mouse stands in for one finger
  --screen WxH         the screen size in pixels (headless) or the window's (default 1280x720)
  --set KIND.FIELD=VALUE
                       a component field for every level (VALUE is JSON, or a plain word)
  --check NAME|PATH    list every fault of a level and its templates, then exit (1 if any)
                       without running it
  --field-tables FILE  rewrite the generated field tables of FILE (docs/levels.md), then exit
  --help               this text
)";

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Both tests are needed: from_chars stops at the first character it can't use, so "60fps" yields
  // 60 without an error and only the end check refuses it. Empty text and values too large for T
  // set ec.
  return ec == std::errc() && ptr == end;
}

// "2400x1080": both at least 16 pixels.
bool ParseScreen(const std::string& text, std::optional<std::pair<int, int>>& out) {
  size_t x = text.find('x');
  int w = 0, h = 0;
  // The split is at the first 'x', so in "1280x720x2" the height text is "720x2", which
  // ParseNumber refuses.
  if (x == std::string::npos || !ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
  out = std::pair{w, h};
  return true;
}

// "GravemoorGameManager.canJump=true"; a VALUE that is not JSON is taken as a string.
bool ParseSetting(const std::string& text, std::vector<Engine::FieldOverride>& out) {
  size_t dot = text.find('.'), equals = text.find('=');
  // The kind and the field each need at least one character: "A.b=1" has its dot at 1 and equals
  // at 3 and passes, while "A.=1" has equals at 2, below 1 + 2.
  if (dot == std::string::npos || equals == std::string::npos || dot == 0 || equals < dot + 2) return false;
  std::string value = text.substr(equals + 1);
  // Overrides carry JSON text, so the plain word Mobile is stored with quotes around it, while
  // true and 1.5 stay a boolean and a number.
  if (!nlohmann::json::accept(value)) value = nlohmann::json(value).dump();
  out.push_back({text.substr(0, dot), text.substr(dot + 1, equals - dot - 1), value});
  return true;
}

bool ParseControls(const std::string& text, std::vector<Engine::FieldOverride>& out) {
  if (text != "touch" && text != "desktop") return false;
  out.push_back({"GravemoorGameManager", "controllerType", text == "touch" ? "\"Mobile\"" : "\"PcAndConsole\""});
  return true;
}

bool ParseFrames(const std::string& text, std::set<long>& out) {
  size_t start = 0;
  // With <= a trailing comma still gets a pass: "5," leaves start at 2, the text's size, and the
  // empty item is refused.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    long frame = 0;
    if (!ParseNumber(item, frame) || frame < 0) return false;
    out.insert(frame);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return !out.empty();
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  using Setter = std::function<bool(const std::string&)>;
  // The setters write into cl by reference. Numeric ones assign only after the range check, and
  // the comma expression makes the result true even when the number stored is 0.
  const std::map<std::string, Setter> withValue = {
      {"--content", [&](auto& v) { cl.content = v; return true; }},
      {"--level", [&](auto& v) { cl.level = v; return !v.empty(); }},
      {"--check", [&](auto& v) { cl.check = v; return !v.empty(); }},
      {"--field-tables", [&](auto& v) { cl.fieldTables = v; return !v.empty(); }},
      {"--frames", [&](auto& v) { long n = 0; return ParseNumber(v, n) && n >= 0 && (cl.frames = n, true); }},
      {"--dt", [&](auto& v) { float d = 0; return ParseNumber(v, d) && d > 0 && d <= 1 && (cl.dt = d, true); }},
      {"--seed", [&](auto& v) { return ParseNumber(v, cl.seed); }},
      {"--prefs", [&](auto& v) { cl.prefs = v; return !v.empty(); }},
      {"--input", [&](auto& v) { cl.input = v; return !v.empty(); }},
      {"--record", [&](auto& v) { cl.record = v; return !v.empty(); }},
      {"--dump", [&](auto& v) { cl.dump = v; return !v.empty(); }},
      {"--dump-at", [&](auto& v) { return ParseFrames(v, cl.dumpAt); }},
      {"--screenshot", [&](auto& v) { cl.screenshot = v; return !v.empty(); }},
      {"--screenshot-at", [&](auto& v) { long n = 0; return ParseNumber(v, n) && n >= 0 && (cl.screenshotAt = n, true); }},
      {"--controls", [&](auto& v) { return ParseControls(v, cl.overrides); }},
      {"--screen", [&](auto& v) { return ParseScreen(v, cl.screen); }},
      {"--set", [&](auto& v) { return ParseSetting(v, cl.overrides); }},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (auto it = withValue.find(a); it != withValue.end()) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return std::nullopt;
      }
      // The next argument is taken as the value even if it starts with dashes. The increment also
      // moves i onto it, so the message below quotes the value.
      if (!it->second(args[++i])) {
        error = a + ": bad value '" + args[i] + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown switch '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  // Checked after the loop so that the two switches may come in either order.
  if (!cl.dumpAt.empty() && cl.dump.empty()) {
    error = "--dump-at needs --dump FILE";
    return std::nullopt;
  }
  return cl;
}

}  // namespace App
