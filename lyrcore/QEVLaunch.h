// Opening addresses with the system's handler: ExeHTTP ... ExeProspero.
//
// Each routine puts its scheme in front of the text unless the text already
// starts with it (in any case), so the address can never be read as an
// option or name another scheme; refuses an address holding control
// characters; and hands the address to the launcher service as the one
// argument of the handler program (kQEVUrlHandler). A refused address and a
// handler that cannot be started are reported through ErrorMsg, naming the
// address and the reason. An empty text opens nothing and reports nothing.
// Each answers whether the handler was started.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lyrcore/QEVTypes.h"

namespace lyrcore {

// The program every routine starts, found on PATH.
inline constexpr const char* kQEVUrlHandler = "xdg-open";

struct TQEVLaunchResult {
  bool Started = false;
  std::string Error;  // why not, when the program was not started
};

// Starts program with argument as its only argument.
using TQEVLauncher =
    std::function<TQEVLaunchResult(const std::string& program, const std::string& argument)>;

// Installs a launcher and answers the one it replaces. An empty function
// restores the default, SpawnLauncher.
TQEVLauncher SetLauncher(TQEVLauncher launcher);

// The default launcher: posix_spawnp (PATH is searched, no shell), the
// argument passed as one word, stdin and stdout on /dev/null so the handler
// cannot read or print into the caller's streams. It does not wait for the
// program; programs that ended are reaped on the next launch and by
// WaitForLaunchedPrograms.
TQEVLaunchResult SpawnLauncher(const std::string& program, const std::string& argument);
// Waits up to timeoutMs for the programs SpawnLauncher started; answers how
// many still run.
int WaitForLaunchedPrograms(int timeoutMs);

bool ExeHTTP(const std::string& text);
bool ExeMailTo(const std::string& text);
bool ExeFTP(const std::string& text);
bool ExeHTTPS(const std::string& text);
bool ExeNews(const std::string& text);
bool ExeNNTP(const std::string& text);
bool ExeTelnet(const std::string& text);
bool ExeGopher(const std::string& text);
bool ExeWAIS(const std::string& text);
bool ExeFileURL(const std::string& text);
bool ExeProspero(const std::string& text);
// The routine of type (ExeHTTP for utHTTP ...); an ordinal outside the
// enumeration opens nothing and answers false.
bool ExeURL(TQEVUrlType type, const std::string& text);

// The address a routine of that scheme ("http://", "mailto:") opens.
std::string QEVUrlAddress(std::string_view scheme, std::string_view text);
// Bytes below 32, 127, and the UTF-8 forms of U+0080..U+009F.
bool HasControlChars(std::string_view text);

// Records every launch while it lives instead of starting anything; answers
// each as started, or as failed with FailWith's reason.
class TQEVLaunchRecorder {
 public:
  struct Launch {
    std::string Program;
    std::string Argument;
    bool operator==(const Launch&) const = default;
  };

  TQEVLaunchRecorder();
  ~TQEVLaunchRecorder();
  TQEVLaunchRecorder(const TQEVLaunchRecorder&) = delete;
  TQEVLaunchRecorder& operator=(const TQEVLaunchRecorder&) = delete;

  const std::vector<Launch>& Launches() const { return launches_; }
  std::vector<std::string> Arguments() const;
  void FailWith(std::string reason) { failure_ = std::move(reason); }
  void Clear() { launches_.clear(); }

 private:
  std::vector<Launch> launches_;
  std::string failure_;
  TQEVLauncher previous_;
};

}  // namespace lyrcore
