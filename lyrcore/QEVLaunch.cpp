/*
 * Opens addresses by handing them to a handler program. Each Exe routine gives its scheme to Open,
 * which completes the address, refuses control characters and calls the current launcher; ExeURL
 * picks the routine by type. The launcher is normally SpawnLauncher, which starts the program
 * without waiting for it; SetLauncher swaps it, and TQEVLaunchRecorder does so for its lifetime to
 * note launches instead. The current launcher and the list of started processes are shared by all
 * calls without a lock, so use them from one thread.
 */
#include "lyrcore/QEVLaunch.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <thread>
#include <utility>

#include "lyrcore/QEVMessages.h"
#include "lyrcore/QEVResStrings.h"

extern char** environ;

namespace lyrcore {

namespace {

TQEVLauncher& CurrentLauncher() {
  // Set up on first use, so it is ready even for a call made during static initialisation.
  static TQEVLauncher launcher = &SpawnLauncher;
  return launcher;
}

std::vector<pid_t>& LaunchedPrograms() {
  static std::vector<pid_t> pids;
  return pids;
}

// Forgets the programs that have ended, without waiting for the others.
void ReapLaunchedPrograms() {
  auto& pids = LaunchedPrograms();
  std::erase_if(pids, [](pid_t pid) {
    int status = 0;
    // With WNOHANG the result is 0 while the program runs, which keeps it listed. ECHILD means it
    // is no longer a child to wait for, so it is dropped too. Waiting by pid leaves other children
    // of the process alone.
    const pid_t result = waitpid(pid, &status, WNOHANG);
    return result == pid || (result < 0 && errno == ECHILD);
  });
}

std::string StartError(const std::string& program, int error) {
  if (error == ENOENT) return program + " was not found on PATH";
  return program + " could not be started (" + std::strerror(error) + ")";
}

// Control characters shown as \xNN, so a message never carries them.
std::string Printable(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // UTF-8 writes U+0080 to U+009F as C2 followed by 80 to 9F. Other multi-byte characters pass
    // unchanged.
    const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                    static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (byte < 32 || byte == 127 || c1) {
      // The extra step of i consumes the second byte, so C2 85 becomes the one text \x85; a line
      // feed becomes \x0A.
      const unsigned code = c1 ? static_cast<unsigned char>(text[++i]) : byte;
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", code);
      shown += hex;
    } else {
      shown += text[i];
    }
  }
  return shown;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The length is tested first because std::equal reads as many characters of text as prefix has.
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts are needed because tolower is undefined for negative char values other than
           // EOF.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool Open(std::string_view scheme, const std::string& text) {
  // An empty text is refused without a message; the other refusals below report one.
  if (text.empty()) return false;
  const std::string address = QEVUrlAddress(scheme, text);
  if (HasControlChars(address)) {
    ErrorMsg(rsUrlControlChars + Printable(address));
    return false;
  }
  const TQEVLauncher launcher = CurrentLauncher();  // a copy: it may replace itself
  const TQEVLaunchResult result = launcher(kQEVUrlHandler, address);
  if (!result.Started) ErrorMsg(rsCannotOpen + ("\"" + address + "\": ") + result.Error);
  return result.Started;
}

// Closes the file actions however spawning ends.
class TSpawnActions {
 public:
  TSpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~TSpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  // A copy would destroy the same file actions twice.
  TSpawnActions(const TSpawnActions&) = delete;
  TSpawnActions& operator=(const TSpawnActions&) = delete;
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

TQEVLauncher SetLauncher(TQEVLauncher launcher) {
  // An empty function selects SpawnLauncher, so Open can call the current launcher without a test.
  // The previous one is returned for the caller to restore.
  if (!launcher) launcher = &SpawnLauncher;
  return std::exchange(CurrentLauncher(), std::move(launcher));
}

TQEVLaunchResult SpawnLauncher(const std::string& program, const std::string& argument) {
  // Collects ended programs at each launch, so they do not pile up as zombies.
  ReapLaunchedPrograms();
  TSpawnActions actions;
  posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // argv takes pointers to non-const characters, hence the copies. The address is a single
  // argument and no shell splits or expands it.
  std::string programArg = program, argumentArg = argument;
  char* argv[] = {programArg.data(), argumentArg.data(), nullptr};
  pid_t pid = 0;
  // The error number is the return value, not errno. Success says that the program started, not
  // that it opened the address.
  const int error = posix_spawnp(&pid, program.c_str(), actions.Get(), nullptr, argv, environ);
  if (error != 0) return {false, StartError(program, error)};
  LaunchedPrograms().push_back(pid);
  return {true, {}};
}

int WaitForLaunchedPrograms(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    // Reaping comes before the deadline test, so a timeout of 0 still collects once and returns
    // the number left running.
    ReapLaunchedPrograms();
    if (LaunchedPrograms().empty() || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return static_cast<int>(LaunchedPrograms().size());
}

std::string QEVUrlAddress(std::string_view scheme, std::string_view text) {
  // Case is ignored and the text kept as typed: for the scheme news:, NEWS:group stays as it is
  // and group becomes news:group.
  if (StartsWithIgnoringCase(text, scheme)) return std::string(text);
  return std::string(scheme) + std::string(text);
}

bool HasControlChars(std::string_view text) {
  // Printable changes a text only where it replaces a control character, so the check and the
  // message follow the same rule.
  return Printable(text) != text;
}

bool ExeHTTP(const std::string& text) {
  return Open("http://", text);
}
bool ExeMailTo(const std::string& text) {
  return Open("mailto:", text);
}
bool ExeFTP(const std::string& text) {
  return Open("ftp://", text);
}
bool ExeHTTPS(const std::string& text) {
  return Open("https://", text);
}
bool ExeNews(const std::string& text) {
  return Open("news:", text);
}
bool ExeNNTP(const std::string& text) {
  return Open("nntp://", text);
}
bool ExeTelnet(const std::string& text) {
  return Open("telnet://", text);
}
bool ExeGopher(const std::string& text) {
  return Open("gopher://", text);
}
bool ExeWAIS(const std::string& text) {
  return Open("wais://", text);
}
bool ExeFileURL(const std::string& text) {
  return Open("file://", text);
}
bool ExeProspero(const std::string& text) {
  return Open("prospero://", text);
}

bool ExeURL(TQEVUrlType type, const std::string& text) {
  using Routine = bool (*)(const std::string&);
  // Indexed by the URLType ordinal.
  static constexpr Routine kRoutines[] = {ExeHTTP, ExeMailTo,  ExeFTP,     ExeHTTPS,
                                          ExeNews, ExeNNTP,    ExeTelnet,  ExeGopher,
                                          ExeWAIS, ExeFileURL, ExeProspero};
  // The bound is tested before the table is read: ordinal 3 calls ExeHTTPS, ordinal 11 gives false
  // without a call.
  return type < std::size(kRoutines) && kRoutines[type](text);
}

TQEVLaunchRecorder::TQEVLaunchRecorder()
    : previous_(SetLauncher([this](const std::string& program, const std::string& argument) {
        launches_.push_back({program, argument});
        return TQEVLaunchResult{failure_.empty(), failure_};
      })) {}

TQEVLaunchRecorder::~TQEVLaunchRecorder() {
  // Puts back the launcher found on construction, so nested recorders must end in reverse order.
  SetLauncher(std::move(previous_));
}

std::vector<std::string> TQEVLaunchRecorder::Arguments() const {
  std::vector<std::string> arguments;
  for (const Launch& launch : launches_) arguments.push_back(launch.Argument);
  return arguments;
}

}  // namespace lyrcore
