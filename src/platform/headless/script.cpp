/*
 * Turns the text of a script into checked commands and plays them in order on a headless backend.
 * ParseScript cuts the text into lines, picks the command by its first word and stops at the first
 * malformed line. RunScript takes the resulting list, checks its scene names against the engine
 * and hands the commands to a Runner, which gives input, resizes the screen or saves a file, and
 * steps the engine by a fixed time. Positions stay as written until their line runs, because where
 * a cell or an object lies depends on what is shown by then.
 */
#include "platform/headless/script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/core/files.h"
#include "platform/core/number_text.h"
#include "platform/core/stop_signals.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/screen_dump.h"
#include "platform/input/cell_locator.h"
#include "platform/ui/screen_objects.h"

namespace velmora {
namespace {

using Kind = ScriptCommand::Kind;

// Strips carriage returns as well as blanks, so a script with Windows line ends parses like any
// other. The result is a view into s, empty when s holds nothing but blanks.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Cuts at runs of spaces and tabs, so several blanks between two words yield no empty token. The
// pieces are views into s; ParseScript copies what a command has to keep.
std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// The number must fill the whole text: from_chars stops at the first foreign character, so "12a"
// leaves end short and fails. A leading plus sign and a value too large for int fail too.
bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) { return ParseFiniteFloat(s, out); }

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 text pass through as they
// are.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The verbs that take a position. Runner::NeedsPosition lists the same kinds; one added here alone
// would run with a position that was not resolved.
const std::map<std::string_view, Kind>& PositionCommands() {
  static const std::map<std::string_view, Kind> commands = {
      {"down", Kind::Down},   {"move", Kind::Move},   {"up", Kind::Up},   {"tap", Kind::Tap},
      {"down2", Kind::Down2}, {"move2", Kind::Move2}, {"up2", Kind::Up2},
  };
  return commands;
}

// Parses "@NAME" or "@NAME[k]"; returns an error message or "".
std::string ParseObject(std::string_view arg, ScriptPosition& pos) {
  std::string_view name = arg.substr(1);
  int index = 0;
  if (const auto open = name.find('['); open != std::string_view::npos) {
    const std::string_view inside = name.substr(open + 1);
    // ends_with is tested first so that size() - 1 is not taken of an empty text, as in "@Tile[".
    // For "@Tile[2]" inside is "2]", the index becomes 2 and the name is cut back to Tile.
    if (!inside.ends_with("]") || !ParseInt(inside.substr(0, inside.size() - 1), index) || index < 0)
      return "expected @NAME[k] with k a whole number from 0, got '" + std::string(arg) + "'";
    name = name.substr(0, open);
  }
  if (name.empty()) return "expected an object name after @, got '" + std::string(arg) + "'";
  pos = ScriptPosition{};
  pos.object = std::string(name);
  pos.index = index;
  return "";
}

// Parses "X Y", "cell:X,Y" or (where allowed) "@NAME[k]"; returns an error message or "".
std::string ParsePosition(const std::vector<std::string_view>& args, bool objectsAllowed, ScriptPosition& pos) {
  if (args.size() == 1 && args[0].starts_with("@")) {
    if (!objectsAllowed) return "takes X Y or cell:X,Y, not an object name";
    return ParseObject(args[0], pos);
  }
  // A cell has to be one word: "cell:3, 4" arrives as two arguments and falls through to the X Y
  // form. Negative cells parse here and are left to Runner::Resolve.
  if (args.size() == 1 && args[0].starts_with("cell:")) {
    const std::string_view rest = args[0].substr(5);
    const auto comma = rest.find(',');
    int x = 0, y = 0;
    if (comma == std::string_view::npos || !ParseInt(rest.substr(0, comma), x) || !ParseInt(rest.substr(comma + 1), y))
      return "expected cell:X,Y with whole numbers, got '" + std::string(args[0]) + "'";
    pos = ScriptPosition{};
    pos.cell = true;
    pos.cellX = x;
    pos.cellY = y;
    return "";
  }
  if (args.size() != 2)
    return objectsAllowed ? "expected a position: X Y, cell:X,Y or @NAME" : "expected a position: X Y or cell:X,Y";
  float x = 0, y = 0;
  if (!ParseFloat(args[0], x) || !ParseFloat(args[1], y))
    return "expected two numbers X Y, got '" + std::string(args[0]) + " " + std::string(args[1]) + "'";
  pos = ScriptPosition{};
  pos.x = x;
  pos.y = y;
  return "";
}

}  // namespace

// Gives either the full list of commands or an error with an empty list, so half a script is not
// handed on. Blank and comment lines are counted too, which keeps the line numbers in messages
// equal to those of the text.
ParsedScript ParseScript(std::string_view text) {
  ParsedScript result;
  int lineNumber = 0;
  std::size_t start = 0;
  // The bound includes text.size(), so the end after a final newline gives one more empty line,
  // which is skipped. A last line without a newline sets start to size() + 1, which ends the loop.
  while (start <= text.size()) {
    const auto end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++lineNumber;
    // The cut comes before the verb is known, so a '#' also ends the argument of text, shot and
    // dump: "text a#b" types a.
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) continue;

    const auto tokens = Split(line);
    const std::string_view verb = tokens[0];
    const std::vector<std::string_view> args(tokens.begin() + 1, tokens.end());
    ScriptCommand cmd;
    cmd.line = lineNumber;
    std::string error;
    if (verb == "wait") {
      cmd.kind = Kind::Wait;
      if (args.size() != 1 || !ParseInt(args[0], cmd.frames) || cmd.frames < 0 || cmd.frames > kMaxWaitFrames)
        error = "wait needs one whole number of frames, 0 to " + std::to_string(kMaxWaitFrames) + ", not '" +
                (args.empty() ? std::string() : std::string(args[0])) + "'";
    } else if (auto it = PositionCommands().find(verb); it != PositionCommands().end()) {
      cmd.kind = it->second;
      // Only the primary pointer may aim at an object: "down2 @Play" is refused, while "down2
      // cell:3,4" is accepted.
      const bool primary = cmd.kind == Kind::Down || cmd.kind == Kind::Move || cmd.kind == Kind::Up || cmd.kind == Kind::Tap;
      error = ParsePosition(args, primary, cmd.position);
      if (!error.empty()) error = std::string(verb) + ": " + error;
    } else if (verb == "text") {
      // The rest of the line as typed, spaces inside it kept.
      cmd.kind = Kind::Text;
      cmd.name = std::string(Trim(line.substr(verb.size())));
      if (cmd.name.empty()) error = "text needs the characters to type";
    } else if (verb == "key") {
      cmd.kind = Kind::Key;
      if (args.size() != 1)
        error = std::string("key needs one key name (") + kKeyNames + ")";
      else if (!KeyFromName(args[0]))
        error = "unknown key '" + std::string(args[0]) + "' (known: " + kKeyNames + ")";
      else
        cmd.name = Lower(args[0]);
    } else if (verb == "scene") {
      cmd.kind = Kind::Scene;
      if (args.size() != 1)
        error = "scene needs one scene name";
      else
        cmd.name = std::string(args[0]);
    } else if (verb == "screen") {
      cmd.kind = Kind::Screen;
      if (args.size() != 1 || !ParseScreenSize(args[0], cmd.width, cmd.height))
        error = "screen needs a size WxH of 1 to " + std::to_string(kLargestScreenSide) +
                " pixels a side, for example 1920x1080";
    } else if (verb == "shot" || verb == "dump") {
      cmd.kind = verb == "shot" ? Kind::Shot : Kind::Dump;
      const std::string_view extension = verb == "shot" ? ".png" : ".json";
      const std::string needs = std::string(verb) + " needs a file name ending in " + std::string(extension);
      // The name is the whole rest of the line and may hold blanks. It must be longer than its
      // extension, so ".png" alone is refused and the subtraction below cannot wrap; "A.PNG"
      // passes, since the case is ignored.
      const std::string_view file = Trim(line.substr(verb.size()));
      if (file.empty())
        error = needs;
      else if (file.size() <= extension.size() || Lower(file.substr(file.size() - extension.size())) != extension)
        error = needs + ", got '" + std::string(file) + "'";
      else if (const std::string refused = Files::CheckOutputPath(std::string(file)); !refused.empty())
        error = std::string(verb) + ": " + refused;
      else
        cmd.name = std::string(file);
    } else {
      error = "unknown command '" + std::string(verb) + "'";
    }
    if (!error.empty()) {
      result.error = ScriptError{lineNumber, error};
      result.commands.clear();
      return result;
    }
    result.commands.push_back(std::move(cmd));
  }
  return result;
}

namespace {

// Plays single commands. It keeps a reference to the backend, which has to outlive it.
class Runner {
 public:
  Runner(HeadlessBackend& backend, float dt) : backend_(backend), dt_(dt) {}

  // False when the line cannot run; error says why.
  bool Run(const ScriptCommand& c, std::string& error) {
    HeadlessInput& in = backend_.input();
    Vector2 p;
    // Works against the screen as the preceding line left it, and before any input is given, so a
    // failed lookup sends none.
    if (NeedsPosition(c.kind) && !Resolve(c.position, p, error)) return false;
    // Cases that break share the one Frame() after the switch; wait, shot and dump return instead
    // and add none, so "wait 3" steps three frames, not four.
    switch (c.kind) {
      case Kind::Wait:
        for (int i = 0; i < c.frames && !Ended(); ++i) Frame();
        return true;
      case Kind::Down: in.Down(p); break;
      case Kind::Move: in.Move(p); break;
      case Kind::Up: in.Up(p); break;
      case Kind::Down2: in.Down2(p); break;
      case Kind::Move2: in.Move2(p); break;
      case Kind::Up2: in.Up2(p); break;
      case Kind::Tap:
        // Press and release get a frame each. The release goes to the point resolved for the
        // press, even if the object has moved since, and is left out when the first frame ends the
        // run.
        in.Down(p);
        Frame();
        if (Ended()) return true;
        in.Up(p);
        break;
      // ParseScript has already refused unknown names, so the fallback to Escape is not reached
      // for its commands.
      case Kind::Key: in.PressKey(KeyFromName(c.name).value_or(Key::Escape)); break;
      case Kind::Text:
        if (!backend_.engine().input().textInputWanted()) {
          error = "text: no text field has the focus (tap one first)";
          return false;
        }
        in.Type(c.name);
        break;
      case Kind::Scene: backend_.engine().LoadScene(c.name); break;
      case Kind::Screen: backend_.Resize(c.width, c.height); break;
      case Kind::Shot:
        // A shot placed before the first rendered frame has nothing to save yet, so one is asked
        // for first.
        if (backend_.framesRendered() == 0) backend_.RenderNow();
        return backend_.SaveScreenshot(c.name, &error);
      case Kind::Dump:
        error = WriteScreenDump(backend_.engine(), c.name);
        return error.empty();
    }
    Frame();
    return true;
  }

  bool Ended() const { return backend_.engine().quitRequested(); }

 private:
  static bool NeedsPosition(Kind k) {
    return k == Kind::Down || k == Kind::Move || k == Kind::Up || k == Kind::Tap || k == Kind::Down2 ||
           k == Kind::Move2 || k == Kind::Up2;
  }

  bool Resolve(const ScriptPosition& pos, Vector2& out, std::string& error) const {
    if (!pos.object.empty()) return ResolveObject(pos, out, error);
    // With a screen 960 pixels high, y 100 becomes 860. The height is read now, so an earlier
    // screen line counts.
    if (!pos.cell) {
      // Screenshot pixels count from the top; screen positions from the bottom.
      out = {pos.x, static_cast<float>(backend_.height()) - pos.y};
      return true;
    }
    const int x = pos.cellX, y = pos.cellY;
    const std::string name = "cell:" + std::to_string(x) + "," + std::to_string(y);
    // Asked separately so that the message can tell a missing picture from a cell outside it.
    if (!CellLocator::HasResolver(backend_.engine().services())) {
      error = name + " needs a picture on screen, and none is shown";
      return false;
    }
    const auto screen = CellLocator::Resolve(backend_.engine().services(), x, y);
    if (!screen) {
      error = name + " is not a pixel of the picture on screen";
      return false;
    }
    out = *screen;
    return true;
  }

  bool ResolveObject(const ScriptPosition& pos, Vector2& out, std::string& error) const {
    const auto found = FindInteractable(backend_.engine(), pos.object);
    const std::string name = "@" + pos.object;
    if (found.empty()) {
      error = name + ": no shown, interactable object of that name on screen";
      return false;
    }
    // ParseObject refuses negative indices, so the cast keeps the value.
    if (static_cast<std::size_t>(pos.index) >= found.size()) {
      error = name + "[" + std::to_string(pos.index) + "]: only " + std::to_string(found.size()) +
              " shown, interactable object(s) of that name on screen";
      return false;
    }
    // With a height of 960, a rect at (10, 20) of size 100 x 40 gives the point (60, 920).
    const Rect& r = found[static_cast<std::size_t>(pos.index)].rect;
    // Dump rectangles count from the top; screen positions from the bottom.
    out = {r.x + r.width * 0.5f, static_cast<float>(backend_.height()) - (r.y + r.height * 0.5f)};
    return true;
  }

  // Told to end (SIGTERM, SIGINT): what is painted is written, then the run ends.
  void Frame() {
    Engine& engine = backend_.engine();
    // Looked at before every step, so a long wait notices the request at its next frame instead of
    // at its end.
    if (StopSignals::Requested()) {
      engine.Suspend();
      engine.Quit();
      return;
    }
    engine.Step(dt_);
  }

  HeadlessBackend& backend_;
  float dt_;
};

}  // namespace

// An unknown scene on the last line stops the run before its first frame. error may be null; the
// result 2 still reports the failure.
int RunScript(HeadlessBackend& backend, const std::vector<ScriptCommand>& commands, float dt, ScriptError* error) {
  // Scene names are checked before anything runs, like the syntax.
  for (const ScriptCommand& c : commands) {
    if (c.kind == Kind::Scene && !backend.engine().HasScene(c.name)) {
      if (error) *error = {c.line, "unknown scene '" + c.name + "'"};
      return 2;
    }
  }
  Runner runner(backend, dt);
  for (const ScriptCommand& c : commands) {
    // An engine that wants to quit is no failure: the remaining lines are dropped and the result
    // is 0.
    if (runner.Ended()) return 0;
    std::string message;
    if (!runner.Run(c, message)) {
      if (error) *error = {c.line, message};
      return 2;
    }
  }
  return 0;
}

}  // namespace velmora
