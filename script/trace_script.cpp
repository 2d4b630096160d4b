#include "script/trace_script.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <system_error>

#include "programs/command_table.h"
#include "programs/float_text.h"
#include "programs/lenient_number.h"

namespace elastica::trace {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What is wrong with a line, or with the file as a whole, thrown from
// wherever it is found and caught at the edge.
struct BadLine {
  std::string message;
};

// A word as it may be shown in a message: bounded, printable.
std::string Quoted(std::string_view word) {
  constexpr std::size_t kShown = 40;
  std::string out = "'";
  for (std::size_t i = 0; i < word.size() && i < kShown; ++i) {
    const char c = word[i];
    out += (c >= ' ' && c <= '~') ? c : '?';
  }
  if (word.size() > kShown) out += "...";
  return out + "'";
}

// The words of a line, with where each starts so that "type" can take the rest.
// No command takes more than kMostWords; more are counted, not kept.
struct Words {
  static constexpr std::size_t kMostWords = 6;
  struct Word {
    std::string_view text;
    std::size_t start = 0;
  };
  std::array<Word, kMostWords> kept;
  std::size_t count = 0;

  explicit Words(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && IsBlank(line[i])) ++i;
      const std::size_t start = i;
      while (i < line.size() && !IsBlank(line[i])) ++i;
      if (i == start) break;
      if (count < kMostWords) kept[count] = {line.substr(start, i - start), start};
      ++count;
    }
  }
  std::string_view operator[](std::size_t i) const { return kept[i].text; }
};

// An expect line: a check of the world, not a command for the program.
constexpr CommandInfo kExpectLine{Op::Tick,      "expect", 5,    5,     "expect SLOT PX PY VX VY",
                                  Payload::None, true,     true, false, false,
                                  false};

const CommandInfo& Lookup(const Words& words, Scene scene) {
  const std::string_view name = words[0];
  const CommandInfo* found = name == kExpectLine.word ? &kExpectLine : nullptr;
  for (const CommandInfo& c : kCommandTable) {
    if (c.word == name) found = &c;
  }
  if (found == nullptr) throw BadLine{"unknown command " + Quoted(name)};
  const CommandInfo& c = *found;
  if ((scene == Scene::Box && !c.box) || (scene == Scene::Chain && !c.chain)) {
    throw BadLine{std::string(name) + " is a command of " + (c.box ? "wobble" : "chain") + " only"};
  }
  const std::size_t args = words.count - 1;
  if (args < c.minArgs || args > c.maxArgs) {
    throw BadLine{"wrong number of words; expected: " + std::string(c.usage)};
  }
  return c;
}

std::uint32_t TickCount(std::string_view word) {
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size() || value == 0) {
    throw BadLine{"tick count must be a whole number from 1 to 4294967295, not " + Quoted(word)};
  }
  return value;
}

// A decimal number, rounded once to the nearest float. One that is too small
// for a float is a zero of its sign; one too large for it is refused.
float Number(std::string_view word) {
  std::string_view digits = word;
  // The reading takes no '+' of its own; after one, no second sign.
  if (digits.starts_with('+')) {
    digits.remove_prefix(1);
    if (digits.starts_with('-') || digits.starts_with('+')) digits = {};
  }
  float value = 0;
  const char* last = digits.data() + digits.size();
  // The reading is given the end: the text need not end in a null.
  // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
  const auto [end, error] = ReadFloat(digits.data(), last, value);
  if (digits.empty() || end != last ||
      (error != std::errc{} && error != std::errc::result_out_of_range)) {
    throw BadLine{"malformed number " + Quoted(word)};
  }
  if (error == std::errc::result_out_of_range) {
    // The same text as a double (an infinity beyond the double range) tells
    // an underflow from an overflow.
    if (std::fabs(LenientNumber(digits)) < 1.0) return digits.starts_with('-') ? -0.0f : 0.0f;
    throw BadLine{"number out of range " + Quoted(word)};
  }
  if (!std::isfinite(value)) throw BadLine{"malformed number " + Quoted(word)};
  return value;
}

// A window position, which the chain remembers in 32-bit twips.
float Twips(std::string_view word) {
  const float value = Number(word);
  constexpr double kLimit = 2147483648.0;  // 2^31
  if (!(value >= -kLimit && value < kLimit)) {
    throw BadLine{"window position out of range " + Quoted(word) +
                  "; a screen lies within -2147483648 to 2147483520 twips, the floats "
                  "below 2^31"};
  }
  return value;
}

// A single digit from first to last, as its distance from first; what is
// what the message calls it.
std::uint8_t Digit(std::string_view word, char first, char last, const std::string& what) {
  if (word.size() != 1 || word[0] < first || word[0] > last) {
    throw BadLine{what + " must be " + (first == '0' ? "a free mass, " : "") + first + " to " +
                  last + ", not " + Quoted(word)};
  }
  return std::uint8_t(word[0] - first);
}

// Options box 1 to 6, as 0 for Text1 up to 5 for Text6.
std::uint8_t Box(std::string_view word) { return Digit(word, '1', '6', "box"); }

std::uint8_t Slot(std::string_view word) { return Digit(word, '0', '3', "slot"); }

// A float's bit pattern as --hex prints it: eight hexadecimal digits.
std::uint32_t Pattern(std::string_view word) {
  std::uint32_t bits = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), bits, 16);
  if (word.size() != 8 || error != std::errc{} || end != word.data() + word.size()) {
    throw BadLine{"bit pattern must be 8 hexadecimal digits, not " + Quoted(word)};
  }
  return bits;
}

bool IsTicks(const ScriptLine& line) { return line.op == Op::Tick && !line.expect; }

void Add(Script& script, const ScriptLine& line) {
  if (IsTicks(line) && !script.lines.empty()) {
    ScriptLine& last = script.lines.back();
    if (IsTicks(last) && last.ticks <= std::numeric_limits<std::uint32_t>::max() - line.ticks) {
      last.ticks += line.ticks;
      return;
    }
  }
  script.lines.push_back(line);
}

// The script read so far.
struct Reading {
  Script script;
  std::size_t line = 0;
  bool ticked = false;
  std::string warning;
  std::size_t warningLine = 0;
};

void AddLine(Reading& reading, std::string_view line, Scene scene) {
  Script& script = reading.script;
  const Words words(line);
  if (words.count == 0 || words[0].front() == '#') return;
  const CommandInfo& info = Lookup(words, scene);
  ScriptLine command;
  command.op = info.op;
  if (&info == &kExpectLine) {
    Expectation expected{.line = reading.line, .slot = Slot(words[1]), .bits = {}};
    for (std::size_t i = 0; i < expected.bits.size(); ++i) expected.bits[i] = Pattern(words[2 + i]);
    command.expect = true;
    script.expectations.push_back(expected);
    Add(script, command);
    return;
  }
  switch (info.payload) {
    case Payload::Ticks:
      command.ticks = words.count > 1 ? TickCount(words[1]) : 1;
      reading.ticked = true;
      break;
    case Payload::Point:
      command.x = Number(words[1]);
      command.y = Number(words[2]);
      break;
    case Payload::Twips:
      // The chain remembers where its window stood when it was built.
      if (info.op == Op::Start && reading.ticked) {
        throw BadLine{"start must come before the first tick"};
      }
      command.x = Twips(words[1]);
      command.y = Twips(words[2]);
      break;
    case Payload::Text: {
      command.box = Box(words[1]);
      // The text is the rest of the line after the single blank that follows BOX.
      const std::size_t after = words.kept[1].start + words[1].size() + 1;
      if (after < line.size()) script.texts += line.substr(after);
      script.texts += '\n';
      break;
    }
    case Payload::Rules:
      if (words[1] != "natural" && words[1] != "classic") {
        throw BadLine{"drag takes natural or classic, not " + Quoted(words[1])};
      }
      command.box = words[1] == "natural" ? 1 : 0;
      break;
    case Payload::None:
      break;
  }
  Add(script, command);
}

}  // namespace

namespace {

// The whole text of an open file, at most kMaxScriptBytes.
std::string TextOf(std::FILE* file) {
  std::string text;
  char chunk[1 << 15];
  std::size_t n;
  // One byte more than a script may hold tells one that is too large.
  while (text.size() <= kMaxScriptBytes && (n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    text.append(chunk, n);
  }
  if (std::ferror(file) != 0) throw BadLine{std::string("cannot read: ") + std::strerror(errno)};
  if (text.size() > kMaxScriptBytes) throw BadLine{"the script is larger than 64 MiB"};
  return text;
}

// The program a recording names in its first line, "# wobble (Elastica) ...";
// empty for a script that is not a recording.
std::string_view RecordedBy(std::string_view text) {
  for (const std::string_view program : {"wobble", "chain"}) {
    const std::string header = "# " + std::string(program) + " (Elastica) ";
    if (text.starts_with(header)) return program;
  }
  return {};
}

Script Parse(std::string_view text, Scene scene, Reading& reading) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const std::string_view recordedBy = RecordedBy(text);
  const std::string_view name = scene == Scene::Box ? "wobble" : "chain";
  if (!recordedBy.empty() && recordedBy != name) {
    reading.line = 1;
    throw BadLine{"a recording of " + std::string(recordedBy) + ", not of " + std::string(name)};
  }
  if (!recordedBy.empty() && !text.ends_with('\n')) {
    // A recording is written in whole lines: one without an end was cut off.
    const std::size_t lastLine = text.rfind('\n');
    reading.warning = "the recording's last line was cut off (" +
                      Quoted(text.substr(lastLine + 1)) + "); it is left out";
    reading.warningLine = std::size_t(std::count(text.begin(), text.end(), '\n')) + 1;
    text = text.substr(0, lastLine + 1);
  }
  while (!text.empty()) {
    ++reading.line;
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    AddLine(reading, line, scene);
  }
  return std::move(reading.script);
}

}  // namespace

std::optional<Scene> RecordingScene(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const std::string_view recordedBy = RecordedBy(text);
  if (recordedBy.empty()) return std::nullopt;
  return recordedBy == "wobble" ? Scene::Box : Scene::Chain;
}

namespace {

ScriptResult Failure(std::string message, std::size_t line) {
  ScriptResult failed;
  failed.error = std::move(message);
  failed.errorLine = line;
  return failed;
}

// Runs a reading, and turns what it throws into the result's error.
template <typename Read>
ScriptResult Guarded(Read read) {
  Reading reading;
  ScriptResult result;
  try {
    result.script = read(reading);
    result.warning = std::move(reading.warning);
    result.warningLine = reading.warningLine;
  } catch (const BadLine& bad) {
    result = Failure(bad.message, reading.line);
  } catch (const std::bad_alloc&) {
    result = Failure("not enough memory for the script", reading.line);
  }
  return result;
}

}  // namespace

std::string ScriptResult::Describe(std::string_view file) const {
  std::string where(file);
  if (errorLine > 0) where += ':' + std::to_string(errorLine);
  return where + ": " + error;
}

std::string ScriptResult::DescribeWarning(std::string_view file) const {
  return std::string(file) + ':' + std::to_string(warningLine) + ": warning: " + warning;
}

ScriptResult ParseScript(std::string_view text, Scene scene) {
  return Guarded([&](Reading& reading) { return Parse(text, scene, reading); });
}

ScriptResult ReadScript(std::FILE* file, Scene scene) {
  return Guarded([&](Reading& reading) { return Parse(TextOf(file), scene, reading); });
}

ScriptResult ReadScriptFile(const std::string& path, Scene scene) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return Failure(std::string("cannot read: ") + std::strerror(errno), 0);
  }
  ScriptResult result = ReadScript(file, scene);
  std::fclose(file);
  return result;
}

std::uint64_t TickCount(const Script& script) {
  std::uint64_t ticks = 0;
  for (const ScriptLine& line : script.lines) {
    if (line.op == Op::Tick && !line.expect) ticks += line.ticks;
  }
  return ticks;
}

}  // namespace elastica::trace
