#include "end_to_end.h"

#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "floors.h"
#include "held_line.h"
#include "network_port.h"
#include "one_shot_runs.h"
#include "program_pty.h"
#include "reference_run.h"
#include "script_keys.h"
#include "typed_ahead.h"
#include "xmlrpc_port.h"

namespace ft757::bench {
namespace {

constexpr double kIdleGoalNsPer10s = 1e6;       // 1 ms of CPU per 10 s of waiting
constexpr double kLatencyGoalUs = 1000.0;       // key to wire, key to screen
constexpr double kEscapeDelayUs = 25'000.0;     // the terminal backend's escape delay
constexpr double kBytesPerCellGoal = 12.0;
constexpr int kFullRepaintGoalBytes = 12'000;
constexpr int kFewCells = 80;                   // "a few cells": at most one row's worth
constexpr double kStartUpGoalUs = 20'000.0;
constexpr long kPeakMemoryGoalKib = 8 * 1024;
constexpr auto kNoticeLength = std::chrono::seconds(3);
// The last look inside the notice's pause, this long before it ends; what
// follows it is the pause's end: the wake-up and the page restored.
constexpr auto kNoticeEndLook = std::chrono::milliseconds(100);
// How long after the pause's end a second look is taken.
constexpr auto kSettleLook = std::chrono::milliseconds(50);

// Keys back to back (the next one as soon as the program waits again) or at
// typing pace.
enum class Phase { kSetUp, kCommand, kCommandPaced, kNotice, kSession, kSessionPaced, kEscape, kQuit };

struct Pressed {
  ScriptKey key;
  Phase phase;
  Response response;
};

struct IdleFigure {
  std::string state;
  double seconds = 0;
  CpuUse before, after;
  bool wroteMeanwhile = false;
};

// The three-second notice from the moment it is drawn to the page restored.
struct NoticeFigure {
  CpuUse drawn, lastLook, restored;
  double idleSeconds = 0;      // from drawn to the last look inside the pause
  double pauseSeconds = 0;     // from the key to the page restored
  bool quietUntilEnd = false;  // at the last look: nothing written, still pausing
  int endBytes = 0;
};

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

void Sleep(double seconds) {
  timespec pause{static_cast<time_t>(seconds), static_cast<long>((seconds - static_cast<long>(seconds)) * 1e9)};
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, &pause) != 0) {
  }
}

// Keys at a steady pace, each `pace` after the one before; zero: at once.
class Pacer {
 public:
  explicit Pacer(std::chrono::milliseconds pace) : pace_(pace), next_(Clock::now()) {}
  // Waits for the next key's turn and gives its time.
  Clock::time_point AwaitTurn() {
    std::this_thread::sleep_until(next_);
    const Clock::time_point now = Clock::now();
    next_ = now + pace_;
    return now;
  }

 private:
  std::chrono::milliseconds pace_;
  Clock::time_point next_;
};

std::chrono::milliseconds PaceOf(const EndToEndOptions& options) {
  return std::chrono::milliseconds(options.paceMs);
}

// Drives one program and keeps every key with what it caused.
class Driver {
 public:
  explicit Driver(ProgramInPty& program) : program_(program) {}

  void Press(const ScriptKey& key, Phase phase, Wait until = Wait::kKey) {
    pressed_.push_back({key, phase, program_.Press(key.bytes, until)});
  }
  void Press(const std::vector<ScriptKey>& keys, Phase phase) {
    for (const ScriptKey& key : keys) Press(key, phase);
  }
  // Each key `pace` after the one before, as typed, so the program sits idle
  // in its wait between keys. Halfway between two keys the floor (cat, see
  // PseudoTerminalFloor) gets a key too, so that it is measured at the same
  // pace under the same load on the machine.
  void PressPaced(const std::vector<ScriptKey>& keys, Phase phase, std::chrono::milliseconds pace,
                  ProgramInPty& floor, std::vector<double>& floorUs) {
    Pacer pacer(pace);
    for (const ScriptKey& key : keys) {
      const Clock::time_point turn = pacer.AwaitTurn();
      Press(key, phase);
      std::this_thread::sleep_until(turn + pace / 2);
      floorUs.push_back(floor.Press("x").screenUs);
    }
  }

  // The key that shows the notice, then the whole pause: idle until a last
  // look just before its end, then the end itself.
  NoticeFigure Notice(const ScriptKey& key) {
    NoticeFigure notice;
    const Clock::time_point pressed = Clock::now();
    Press(key, Phase::kNotice, Wait::kTimed);
    notice.drawn = program_.Watch().Cpu();
    const Clock::time_point drawnAt = Clock::now();
    std::this_thread::sleep_until(pressed + kNoticeLength - kNoticeEndLook);
    notice.lastLook = program_.Watch().Cpu();
    const Clock::time_point lookedAt = Clock::now();
    notice.quietUntilEnd = !program_.OutputPending() && program_.Watch().InTimedWait();
    const Response end = AwaitKeyWaitAfterLast();
    notice.restored = program_.Watch().Cpu();
    notice.idleSeconds = SecondsBetween(drawnAt, lookedAt);
    notice.pauseSeconds = SecondsBetween(pressed, lookedAt) + end.screenUs / 1e6;
    notice.endBytes = end.terminalBytes;
    return notice;
  }
  void Quit() {
    pressed_.push_back({Typed('Q'), Phase::kQuit, {}});
    program_.Send("Q");
  }

  // Waits for the program to come back to its key wait after a timed pause
  // and counts what it wrote meanwhile to the last key.
  Response AwaitKeyWaitAfterLast() {
    const Response after = program_.AwaitKeyWait();
    AddToLast(after);
    // Seen from outside, the moment between the pause's last slice and the
    // block that follows it can look like the wait for a key on a loaded
    // machine; a second look a little later takes what came after it.
    std::this_thread::sleep_for(kSettleLook);
    AddToLast(program_.AwaitKeyWait());
    return after;
  }
  void AddToLast(const Response& after) {
    Response& last = pressed_.back().response;
    last.terminalBytes += after.terminalBytes;
    last.writeCalls += after.writeCalls;
    last.exact = last.exact && after.exact;
    last.portBytes.insert(last.portBytes.end(), after.portBytes.begin(), after.portBytes.end());
  }

  IdleFigure Idle(std::string state, double seconds) {
    IdleFigure idle;
    idle.state = std::move(state);
    idle.seconds = seconds;
    program_.OutputPending();
    idle.before = program_.Watch().Cpu();
    Sleep(seconds);
    idle.after = program_.Watch().Cpu();
    idle.wroteMeanwhile = program_.OutputPending();
    return idle;
  }

  const std::vector<Pressed>& Keys() const { return pressed_; }

 private:
  ProgramInPty& program_;
  std::vector<Pressed> pressed_;
};

// Grows the terminal by a column and back: each size change redraws the
// whole page; the second, at 80x25, is the full repaint measured.
int FullRepaint(ProgramInPty& program) {
  program.Resize(81, 25);
  return program.Resize(80, 25).terminalBytes;
}

const char* PhaseName(Phase phase) {
  switch (phase) {
    case Phase::kSetUp: return "set-up";
    case Phase::kCommand: return "command";
    case Phase::kCommandPaced: return "command-paced";
    case Phase::kNotice: return "notice";
    case Phase::kSession: return "session";
    case Phase::kSessionPaced: return "session-paced";
    case Phase::kEscape: return "escape";
    case Phase::kQuit: return "quit";
  }
  return "";
}

void CheckAgainstReference(const std::vector<Pressed>& pressed, const ReferenceRun& reference) {
  if (!reference.ended) throw std::runtime_error("the in-process run did not end with the quit key");
  for (std::size_t k = 0; k < pressed.size(); ++k) {
    if (pressed[k].response.portBytes != reference.keys[k].serialBytes) {
      throw std::runtime_error("key " + std::to_string(k) + " (" + std::to_string(pressed[k].key.key.character) +
                               "/" + std::to_string(pressed[k].key.key.scanCode) + ", " +
                               PhaseName(pressed[k].phase) + "): the program sent " +
                               std::to_string(pressed[k].response.portBytes.size()) +
                               " bytes, its code in-process " +
                               std::to_string(reference.keys[k].serialBytes.size()));
    }
  }
}


std::string Printable(const std::string& bytes) {
  std::string text;
  for (char byte : bytes) {
    if (byte == '\x1b') text += "ESC";
    else if (byte == '\r') text += "CR";
    else if (byte == 0x7F) text += "DEL";
    else if (byte == ' ') text += "SPACE";
    else text += byte;
  }
  return text;
}

void WritePerKey(const std::string& file, const std::vector<Pressed>& pressed, const ReferenceRun& reference) {
  std::ofstream out(file);
  out << "index,phase,key,screen_us,wire_us,terminal_bytes,write_calls,changed_cells,frames\n";
  for (std::size_t k = 0; k < pressed.size(); ++k) {
    const Pressed& key = pressed[k];
    out << k << ',' << PhaseName(key.phase) << ',' << Printable(key.key.bytes) << ',' << key.response.screenUs << ','
        << key.response.wireUs << ',' << key.response.terminalBytes << ',' << key.response.writeCalls << ','
        << reference.keys[k].changedCells << ',' << reference.keys[k].frames << '\n';
  }
}

void AddIdleRows(const std::vector<IdleFigure>& idles, Table& table) {
  for (const IdleFigure& idle : idles) {
    const double ns = static_cast<double>(idle.after.runNanoseconds - idle.before.runNanoseconds);
    const double per10s = ns * 10.0 / idle.seconds;
    const std::int64_t ticks = idle.after.ticks - idle.before.ticks;
    const std::int64_t wakeups = idle.after.wakeups - idle.before.wakeups;
    table.Add("1. Idle CPU, " + idle.state,
              Fixed(per10s / 1e6, 3) + " ms per 10 s (" + Counted(ticks, "tick") + ", " +
                  Counted(wakeups, "wake-up") + " in " + Fixed(idle.seconds, 1) + " s)",
              "< 1 ms per 10 s, 0 ticks", per10s < kIdleGoalNsPer10s && ticks == 0 && !idle.wroteMeanwhile);
  }
}

// The whole pause: idle from the notice drawn to a last look 0.1 s before its
// end, then the end, which wakes the program once to restore the page.
void AddNoticeRows(const NoticeFigure& notice, Table& table) {
  const double idleNs = static_cast<double>(notice.lastLook.runNanoseconds - notice.drawn.runNanoseconds);
  const double per10s = idleNs * 10.0 / notice.idleSeconds;
  const std::int64_t ticks = notice.lastLook.ticks - notice.drawn.ticks;
  table.Add("1. Idle CPU, three-second notice (drawn until 0.1 s before its end)",
            Fixed(per10s / 1e6, 3) + " ms per 10 s (" + Counted(ticks, "tick") + ", " +
                Counted(notice.lastLook.wakeups - notice.drawn.wakeups, "wake-up") + " in " +
                Fixed(notice.idleSeconds, 2) + " s)",
            "< 1 ms per 10 s, 0 ticks", per10s < kIdleGoalNsPer10s && ticks == 0 && notice.quietUntilEnd);
  const double endNs = static_cast<double>(notice.restored.runNanoseconds - notice.lastLook.runNanoseconds);
  table.Add("1. The notice's end (its last 0.1 s: woken, the page restored)",
            Us(endNs / 1000.0) + " of CPU, " + Counted(notice.restored.wakeups - notice.lastLook.wakeups, "wake-up") +
                ", " + std::to_string(notice.endBytes) + " bytes; the pause lasted " +
                Fixed(notice.pauseSeconds, 3) + " s from the key",
            "< 1 ms (a key's answer); >= 3 s", endNs < kLatencyGoalUs * 1000.0 && notice.pauseSeconds >= 3.0);
}

// Everything one benchmark run collects before the figures are made.
struct Collected {
  std::vector<double> startUps;
  long peakKib = 0;
  std::vector<IdleFigure> idles;
  NoticeFigure notice;
  std::vector<int> repaints;
  int firstFrameBytes = 0;
  std::vector<Pressed> pressed;
  std::int64_t sessionCpuNs = 0;
  std::int64_t pacedSessionCpuNs = 0;
  // The floor's keys between the paced ones of each phase.
  std::vector<double> commandFloorUs;
  std::vector<double> sessionFloorUs;
  std::vector<double> escapeFloorUs;  // the delayed echo's keys between the Escapes
};


// The one long run: idle waits, the commands, the notice, the session, each
// back to back and at typing pace, the full repaints, then the quit key.
void DriveProgram(const EndToEndOptions& options, Collected& collected) {
  ProgramInPty program(options.binary);
  Driver driver(program);
  const std::unique_ptr<ProgramInPty> floor = PseudoTerminalFloor();
  const Response first = program.AwaitFirstFrame();
  collected.startUps.push_back(first.screenUs);
  collected.firstFrameBytes = first.terminalBytes;

  collected.idles.push_back(driver.Idle("menu bar", options.idleSeconds));
  driver.Press(Typed('B'), Phase::kSetUp);  // the mode list
  collected.idles.push_back(driver.Idle("list", options.idleSeconds));
  driver.Press(CommandKeys(options.commands), Phase::kCommand);
  driver.PressPaced(CommandKeys(options.pacedCommands), Phase::kCommandPaced, PaceOf(options), *floor,
                    collected.commandFloorUs);
  driver.Press(Escape(), Phase::kSetUp);
  driver.Press(Typed('F'), Phase::kSetUp);  // the frequency dialog
  collected.idles.push_back(driver.Idle("frequency dialog", options.idleSeconds));
  driver.Press(TypedText("14.25"), Phase::kSetUp);
  driver.Press(Return(), Phase::kSetUp);
  driver.Press(Typed('U'), Phase::kSetUp);  // the UP/DOWN list; its first entry shows the notice
  collected.notice = driver.Notice(Typed('A'));
  driver.Press(Escape(), Phase::kSetUp);

  const CpuUse beforeSession = program.Watch().Cpu();
  driver.Press(SessionKeys(options.sessionKeys), Phase::kSession);
  const CpuUse beforePaced = program.Watch().Cpu();
  collected.sessionCpuNs = beforePaced.runNanoseconds - beforeSession.runNanoseconds;
  driver.PressPaced(SessionKeys(options.pacedSessionKeys), Phase::kSessionPaced, PaceOf(options), *floor,
                    collected.sessionFloorUs);
  collected.pacedSessionCpuNs = program.Watch().Cpu().runNanoseconds - beforePaced.runNanoseconds;
  // More lone Escapes than the sessions have, for their 99th percentile,
  // each followed by a key to their floor.
  const std::unique_ptr<ProgramInPty> delayedEcho = DelayedEchoFloor(static_cast<int>(kEscapeDelayUs / 1000));
  for (int k = 0; k < options.escapes; ++k) {
    driver.Press(Typed('B'), Phase::kSetUp);
    driver.Press(Escape(), Phase::kEscape);
    collected.escapeFloorUs.push_back(delayedEcho->Press("x").screenUs);
  }

  // Full repaints over the busiest pages: the bar, the information window,
  // a list and the frequency dialog.
  collected.repaints.push_back(FullRepaint(program));
  driver.Press({Home(), Return()}, Phase::kSetUp);
  collected.repaints.push_back(FullRepaint(program));
  driver.Press({Typed(' '), Typed('B')}, Phase::kSetUp);
  collected.repaints.push_back(FullRepaint(program));
  driver.Press({Escape(), Typed('F')}, Phase::kSetUp);
  collected.repaints.push_back(FullRepaint(program));
  driver.Press(TypedText("3.5"), Phase::kSetUp);
  driver.Press(Return(), Phase::kSetUp);

  driver.Quit();
  int status = 0;
  program.AwaitExit(collected.peakKib, status);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the program did not end cleanly");
  collected.pressed = driver.Keys();
}

// More start-ups on their own, each to its first frame and out again.
void TimeStartUps(const EndToEndOptions& options, Collected& collected) {
  for (int run = 1; run < options.startUps; ++run) {
    ProgramInPty program(options.binary);
    collected.startUps.push_back(program.AwaitFirstFrame().screenUs);
    program.Send("Q");
    long kib = 0;
    int status = 0;
    program.AwaitExit(kib, status);
    collected.peakKib = std::max(collected.peakKib, kib);
  }
}

Spread WireSpread(const Collected& collected, Phase phase) {
  std::vector<double> wire;
  for (const Pressed& key : collected.pressed) {
    if (key.phase != phase) continue;
    if (key.response.wireUs < 0) throw std::runtime_error("a command key sent nothing");
    wire.push_back(key.response.wireUs);
  }
  return SpreadOf(wire);
}

// At typing pace the machine itself can take milliseconds to wake a program
// that sleeps (a virtual machine's idle processor above all), and the floor
// measured between the same keys shows how long: the goal is the program's
// 1 ms on top of that. On a quiet machine the floor is a tenth of that.
std::string PacedGoal(const Spread& spread, const Spread& floor) {
  return TailName(spread) + " < 1 ms + the floor's " + TailName(floor) + " (" + Us(Tail(floor)) + ")";
}

bool PacedGoalMet(const Spread& spread, const Spread& floor) {
  return Tail(spread) < kLatencyGoalUs + Tail(floor);
}

void AddWireRows(const EndToEndOptions& options, const Collected& collected, Table& table) {
  const Spread paced = WireSpread(collected, Phase::kCommandPaced);
  const Spread floor = SpreadOf(collected.commandFloorUs);
  // The port is a pseudo-terminal: the sixth byte is readable as soon as it
  // is written, which a real line would take 13.75 ms to carry.
  const std::string what = "the sixth byte readable on the port, a pseudo-terminal with no baud rate";
  table.Add("2. Key to wire, typing pace (keys " + std::to_string(options.paceMs) + " ms apart; " + what + ")",
            SpreadText(paced), PacedGoal(paced, floor), PacedGoalMet(paced, floor));
  table.Note("2. Key to wire, back to back (the next key as soon as the program waits; " + what + ")",
             SpreadText(WireSpread(collected, Phase::kCommand)));
  table.Note("2. Key to wire on a real line", "add the line's own 13.75 ms a command (6 x 11 bits at 4800 baud, 8N2)");
}

void AddSessionRows(const EndToEndOptions& options, const Collected& collected, const ReferenceRun& reference,
                    Table& table) {
  std::vector<double> screen;
  std::vector<double> pacedScreen;
  std::vector<double> escapes;
  long bytes = 0;
  long cells = 0;
  int keys = 0;
  int worstFewCellsBytes = 0;
  int worstFewCells = 0;
  long writes = 0;
  long frames = 0;
  int inMorePieces = 0;  // keys written in more pieces than they showed frames
  for (std::size_t k = 0; k < collected.pressed.size(); ++k) {
    const Pressed& key = collected.pressed[k];
    if (key.phase == Phase::kEscape) escapes.push_back(key.response.screenUs);
    if (key.phase == Phase::kSessionPaced) {
      (key.key.LoneEscape() ? escapes : pacedScreen).push_back(key.response.screenUs);
      continue;
    }
    if (key.phase != Phase::kSession) continue;
    const ReferenceKey& model = reference.keys[k];
    (key.key.LoneEscape() ? escapes : screen).push_back(key.response.screenUs);
    ++keys;
    bytes += key.response.terminalBytes;
    cells += model.changedCells;
    // One write per frame; showing or hiding the cursor and a beep go out on
    // their own. Each command is one write to the port.
    const int terminalWrites = key.response.writeCalls - static_cast<int>(key.response.portBytes.size() / 6);
    writes += terminalWrites;
    frames += model.frames;
    if (terminalWrites > std::max(model.frames, 1) + model.cursorChanges + model.beeps) ++inMorePieces;
    if (model.changedCells <= kFewCells && key.response.terminalBytes > worstFewCellsBytes) {
      worstFewCellsBytes = key.response.terminalBytes;
      worstFewCells = model.changedCells;
    }
  }

  const std::string pace = std::to_string(options.paceMs) + " ms";
  const Spread pacedSpread = SpreadOf(pacedScreen);
  const Spread floor = SpreadOf(collected.sessionFloorUs);
  table.Add("3. Key to screen (all but Escape), typing pace (keys " + pace + " apart)", SpreadText(pacedSpread),
            PacedGoal(pacedSpread, floor), PacedGoalMet(pacedSpread, floor));
  table.Note("3. Key to screen (all but Escape), back to back", SpreadText(SpreadOf(screen)));
  const auto pacedKeys = static_cast<int>(pacedScreen.size());
  table.Note("3. The program's own CPU per key",
             Us(static_cast<double>(collected.sessionCpuNs) / 1000.0 / std::max(keys, 1)) + " back to back, " +
                 Us(static_cast<double>(collected.pacedSessionCpuNs) / 1000.0 / std::max(pacedKeys, 1)) +
                 " at typing pace (the rest is the kernel's pseudo-terminals and the scheduler)");
  table.Note("3. Floor: a key echoed by cat in the same pseudo-terminal, typing pace (halfway between the keys)",
             SpreadText(floor) + " between the session's keys, " + SpreadText(SpreadOf(collected.commandFloorUs)) +
                 " between the commands");
  table.Note("3. Floor: the same, back to back", SpreadText(FloorBackToBack(options.floorKeys)));
  const Spread escapeSpread = SpreadOf(escapes);
  // The program sleeps through the escape delay; how late the machine wakes
  // a sleeper after 25 ms shows its floor.
  const Spread escapeFloor = SpreadOf(collected.escapeFloorUs);
  table.Add("3. Key to screen, Escape alone (closing a list)", SpreadText(escapeSpread),
            TailName(escapeSpread) + " < 1 ms + the floor's " + TailName(escapeFloor) + " (" +
                Us(Tail(escapeFloor)) + ")",
            Tail(escapeSpread) < kLatencyGoalUs + Tail(escapeFloor));
  table.Note("3. Floor: a key echoed after a sleep of the 25 ms escape delay, between the Escapes",
             SpreadText(escapeFloor));

  const double perCell = cells > 0 ? static_cast<double>(bytes) / static_cast<double>(cells) : 0;
  table.Add("4. Bytes per changed cell",
            Fixed(perCell, 2) + " (" + std::to_string(bytes) + " bytes, " + std::to_string(cells) + " cells, " +
                std::to_string(keys) + " keys)",
            "<= 12", perCell <= kBytesPerCellGoal);
  const int fullRepaint = *std::max_element(collected.repaints.begin(), collected.repaints.end());
  table.Add("4. Worst key changing <= 80 cells",
            std::to_string(worstFewCellsBytes) + " bytes for " + std::to_string(worstFewCells) + " cells",
            "no page redraw (< full repaint / 4)", worstFewCellsBytes * 4 < fullRepaint);
  std::string repaintText;
  for (int repaint : collected.repaints) repaintText += (repaintText.empty() ? "" : ", ") + std::to_string(repaint);
  table.Add("4. Full repaint 80x25",
            std::to_string(fullRepaint) + " bytes (bar, info, list, dialog: " + repaintText + "; first frame " +
                std::to_string(collected.firstFrameBytes) + ")",
            "< 12 KB", fullRepaint < kFullRepaintGoalBytes);
  table.Add("4. Terminal writes per frame",
            Fixed(static_cast<double>(writes) / static_cast<double>(std::max(frames, 1L)), 2) + " (" +
                std::to_string(writes) + " writes, " + std::to_string(frames) + " frames; " +
                std::to_string(inMorePieces) + " keys in more pieces)",
            "1 per frame (+1 cursor shown/hidden, +1 beep)", inMorePieces == 0);
  const long everyKey = static_cast<long>(keys) * fullRepaint;
  table.Note("4. Session total vs full repaint after every key",
             std::to_string(bytes) + " vs " + std::to_string(everyKey) + " bytes (" +
                 Fixed(100.0 * static_cast<double>(bytes) / static_cast<double>(std::max(everyKey, 1L)), 1) + " %)");
}

void AddStartUpRows(const Collected& collected, Table& table) {
  const Spread spread = SpreadOf(collected.startUps);
  table.Add("5. Start-up to first frame", SpreadText(spread), "median < 20 ms", spread.median < kStartUpGoalUs);
  table.Add("5. Peak memory (max RSS)", Fixed(static_cast<double>(collected.peakKib) / 1024.0, 2) + " MiB",
            "< 8 MiB", collected.peakKib < kPeakMemoryGoalKib);
}

}  // namespace

void RunEndToEnd(const EndToEndOptions& options, Table& table) {
  Collected collected;
  DriveProgram(options, collected);
  TimeStartUps(options, collected);

  std::vector<platform::Key> keys;
  for (const Pressed& key : collected.pressed) keys.push_back(key.key.key);
  const ReferenceRun reference = RunReference(keys);
  CheckAgainstReference(collected.pressed, reference);
  if (!options.perKeyFile.empty()) WritePerKey(options.perKeyFile, collected.pressed, reference);

  const auto inexact = std::count_if(collected.pressed.begin(), collected.pressed.end(), [](const Pressed& key) {
    return key.phase != Phase::kQuit && !key.response.exact;
  });
  if (inexact > 0) {
    table.Note("Completion by a quiet spell of 5 ms",
               std::to_string(inexact) + " keys: the program writes elsewhere too (a sanitizer build?), so its "
               "counts did not balance; its latencies are not exact");
  }
  AddIdleRows(collected.idles, table);
  AddNoticeRows(collected.notice, table);
  AddWireRows(options, collected, table);
  AddSessionRows(options, collected, reference, table);
  AddStartUpRows(collected, table);
  AddTypedAheadRows(options, table);
  AddOneShotRows(options, table);
  AddNetworkRows(options, table);
  AddXmlRpcRows(options, table);
  AddHeldLineRows(options, table);
}

}  // namespace ft757::bench
