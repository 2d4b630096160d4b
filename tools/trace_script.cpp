/*
 * Turns script text into commands, stopping at the first bad line. ParseScript cuts the text into
 * lines; ParseLine splits each into words, finds the command in kCommands, checks its scene and
 * word count, and only then converts the arguments. A line gives a command, nothing at all (blank
 * or comment) or a message, and a message discards the commands gathered so far.
 */
#include "tools/trace_script.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace elastica::trace {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Words of a line, with where each starts so that "type" can take the rest.
struct Word {
  std::string_view text;
  std::size_t start;
};

std::vector<Word> SplitWords(std::string_view line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Trailing blanks leave i == start, so no word is ever empty and front() on one is valid.
    // Starts count from the line's beginning: in "type 3 ab" they are 0, 5 and 7.
    if (i > start) words.push_back({line.substr(start, i - start), start});
  }
  return words;
}

// A word as it may be shown in a message: bounded, printable.
std::string Quoted(std::string_view word) {
  constexpr std::size_t kShown = 40;
  std::string out = "'";
  for (std::size_t i = 0; i < word.size() && i < kShown; ++i) {
    const char c = word[i];
    out += (c >= ' ' && c <= '~') ? c : '?';
  }
  // A word of 50 characters shows its first 40 and then the dots; each byte outside printable
  // ASCII shows as a question mark.
  if (word.size() > kShown) out += "...";
  return out + "'";
}

std::optional<float> ParseFloat(std::string_view word) {
  // std::from_chars takes no leading plus sign, so it is dropped here.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word has to be used up: 1.5x stops at the x and fails. 1e99 is out of a float's
  // range, and inf and nan parse but are not finite.
  if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::uint32_t> ParseCount(std::string_view word) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // 0 is refused, as are -1, which an unsigned parse does not accept, and 4294967296, which
  // overflows.
  if (error != std::errc{} || end != word.data() + word.size() || value == 0) {
    return std::nullopt;
  }
  return value;
}

struct CommandInfo {
  std::string_view name;
  Op op;
  std::size_t minArgs, maxArgs;
  bool box, chain;  // which scenes take it
  std::string_view usage;
};

// ParseLine takes scenes, word counts and usage messages from this table. The counts leave out the
// command's own name; type has no upper limit because its text may hold any number of words.
constexpr CommandInfo kCommands[] = {
    {"tick", Op::Tick, 0, 1, true, true, "tick [N]"},
    {"press", Op::Press, 2, 2, true, true, "press X Y"},
    {"move", Op::Move, 2, 2, true, true, "move X Y"},
    {"release", Op::Release, 0, 0, true, true, "release"},
    {"window", Op::Window, 2, 2, false, true, "window LEFT TOP"},
    {"type", Op::Type, 1, SIZE_MAX, true, false, "type BOX TEXT"},
    {"set", Op::Set, 0, 0, true, false, "set"},
};

// Empty when the line is good; the command is then in `out`.
std::string ParseLine(std::string_view line, Scene scene, std::optional<Command>& out) {
  const std::vector<Word> words = SplitWords(line);
  // Only a first word that begins with # makes a comment; further along, it is an ordinary word or
  // part of a type text.
  if (words.empty() || words.front().text.front() == '#') {
    return {};
  }
  const std::string_view name = words.front().text;
  const CommandInfo* info = nullptr;
  for (const CommandInfo& c : kCommands) {
    if (c.name == name) info = &c;
  }
  if (info == nullptr) {
    return "unknown command " + Quoted(name);
  }
  if ((scene == Scene::Box && !info->box) || (scene == Scene::Chain && !info->chain)) {
    return std::string(name) + " is a command of " + (info->box ? "wobble" : "chain") + " only";
  }
  const std::size_t args = words.size() - 1;
  // This check is what makes words[1] and words[2] valid in the cases below.
  if (args < info->minArgs || args > info->maxArgs) {
    return "wrong number of words; expected: " + std::string(info->usage);
  }

  Command command;
  command.op = info->op;
  switch (info->op) {
    case Op::Tick:
      if (args == 1) {
        const auto count = ParseCount(words[1].text);
        if (!count)
          return "tick count must be a whole number from 1 to 4294967295, not " +
                 Quoted(words[1].text);
        command.count = *count;
      } else {
        command.count = 1;
      }
      break;
    case Op::Press:
    case Op::Move:
    case Op::Window: {
      const auto x = ParseFloat(words[1].text);
      const auto y = ParseFloat(words[2].text);
      if (!x) return "malformed number " + Quoted(words[1].text);
      if (!y) return "malformed number " + Quoted(words[2].text);
      command.x = *x;
      command.y = *y;
      break;
    }
    case Op::Type: {
      const std::string_view box = words[1].text;
      if (box.size() != 1 || box[0] < '1' || box[0] > '6') {
        return "box must be 1 to 6, not " + Quoted(box);
      }
      // Scripts count boxes from 1, the program from 0: '1' gives 0 and '6' gives 5.
      command.box = box[0] - '1';
      // The text is the rest of the line after the single blank that follows BOX.
      const std::size_t after = words[1].start + box.size() + 1;
      // In "type 3  ab" the box starts at 5, so the text starts at 7 and keeps the second blank.
      // "type 3" alone is 6 long, short of 7, and gives an empty text.
      command.text = after <= line.size() ? std::string(line.substr(after)) : std::string();
      break;
    }
    case Op::Release:
    case Op::Set:
      break;
  }
  // Set only once everything has parsed, so a line with an error leaves it empty.
  out = std::move(command);
  return {};
}

}  // namespace

Script ParseScript(std::string_view text, Scene scene) {
  Script script;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    // Blank and comment lines count too, so errorLine is the line's place in the text, from 1.
    ++lineNumber;
    const std::size_t newline = text.find('\n');
    // Without a newline, find gives npos and the line is all that remains; a newline at the very
    // end starts no further line.
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    // IsBlank does not cover the carriage return, so with CRLF endings it would stick to the last
    // word and "tick 5" would fail to parse.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::optional<Command> command;
    std::string error = ParseLine(line, scene, command);
    if (!error.empty()) {
      script.commands.clear();
      script.error = std::move(error);
      script.errorLine = lineNumber;
      return script;
    }
    if (command) script.commands.push_back(std::move(*command));
  }
  return script;
}

}  // namespace elastica::trace
