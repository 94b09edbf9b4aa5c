// The launch routines: scheme prefixes, hostile addresses kept as one
// argument, refused control characters, and the default spawning launcher
// against a recording handler on PATH.
#include "lyrcore/QEVLaunch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lyrcore/QEVMessages.h"
#include "vcl/testing/ScopedEnv.h"

namespace lyrcore {
namespace {

namespace fs = std::filesystem;

using Routine = bool (*)(const std::string&);

// The routines share one signature, so a table of function pointers can drive them all. The
// recorder takes the launcher's place and keeps the handler name and address.
TEST(LaunchTest, EachRoutineAddsItsSchemeUnlessTheTextHasIt) {
  struct Case {
    Routine routine;
    std::string text, address;
  };
  const Case cases[] = {
      {ExeHTTP, "example.com/a?b=1", "http://example.com/a?b=1"},
      {ExeHTTP, "HTTP://Example.com", "HTTP://Example.com"},
      {ExeHTTPS, "example.com", "https://example.com"},
      // Another scheme never slips through: it becomes part of the address.
      {ExeHTTPS, "file:///etc/passwd", "https://file:///etc/passwd"},
      {ExeMailTo, "sales@example.com", "mailto:sales@example.com"},
      {ExeMailTo, "mailto:a@b", "mailto:a@b"},
      {ExeFTP, "ftp.example.com", "ftp://ftp.example.com"},
      {ExeNews, "comp.lang.c", "news:comp.lang.c"},
      {ExeNNTP, "news.example.com/comp.lang.c", "nntp://news.example.com/comp.lang.c"},
      {ExeTelnet, "host:23", "telnet://host:23"},
      {ExeGopher, "gopher.example.com", "gopher://gopher.example.com"},
      {ExeWAIS, "wais.example.com/db", "wais://wais.example.com/db"},
      {ExeFileURL, "/tmp/a b.txt", "file:///tmp/a b.txt"},
      {ExeProspero, "host/path", "prospero://host/path"},
  };
  for (const Case& c : cases) {
    // A new recorder for each case keeps the expected list at exactly one launch.
    TQEVLaunchRecorder launches;
    EXPECT_TRUE(c.routine(c.text)) << c.text;
    EXPECT_EQ(launches.Launches(),
              (std::vector<TQEVLaunchRecorder::Launch>{{kQEVUrlHandler, c.address}}))
        << c.text;
  }
}

// Because the scheme is put in front, text such as "-version" can no longer begin with a dash and
// be taken for an option by the handler. Spaces, quotes and shell characters are passed through
// unescaped, as part of one argument.
TEST(LaunchTest, HostileTextStaysOneArgumentBehindTheScheme) {
  TQEVMessageRecorder messages;
  TQEVLaunchRecorder launches;
  for (const std::string text :
       {"-version", "--help", "a;rm -rf ~", "a b c", "\"quoted\" 'single'", "$(id)`id`|&>"})
    EXPECT_TRUE(ExeHTTP(text));
  EXPECT_EQ(launches.Arguments(),
            (std::vector<std::string>{"http://-version", "http://--help", "http://a;rm -rf ~",
                                      "http://a b c", "http://\"quoted\" 'single'",
                                      "http://$(id)`id`|&>"}));
  EXPECT_TRUE(messages.Messages().empty());
}

TEST(LaunchTest, ControlCharactersAreRefusedAndReported) {
  TQEVMessageRecorder messages;
  TQEVLaunchRecorder launches;
  // The string with the zero byte needs its explicit length of 3, since a plain literal would end
  // after "a".
  for (const std::string& text :
       std::vector<std::string>{"a\nb", "a\tb", "a\rb", std::string("a\0b", 3), "a\x7f",
                                "a\xC2\x85"})  // U+0085, next line
    EXPECT_FALSE(ExeHTTP(text));
  EXPECT_TRUE(launches.Launches().empty());
  ASSERT_EQ(messages.Messages().size(), 6u);
  EXPECT_EQ(messages.Messages()[0].Kind, TQEVMessageKind::Error);
  // The scheme is added before the check, so the message shows the full address, with the newline
  // written visibly as \x0A.
  EXPECT_EQ(messages.Texts()[0],
            "The address holds control characters and was not opened: http://a\\x0Ab");
  // U+0085 takes two bytes in UTF-8 but is reported as the single code point \x85.
  EXPECT_EQ(messages.Texts()[5],
            "The address holds control characters and was not opened: http://a\\x85");
}

// Empty text returns false like a refusal, but silently: neither a launch nor a message results.
TEST(LaunchTest, EmptyTextOpensNothing) {
  TQEVMessageRecorder messages;
  TQEVLaunchRecorder launches;
  EXPECT_FALSE(ExeMailTo(""));
  EXPECT_TRUE(launches.Launches().empty());
  EXPECT_TRUE(messages.Messages().empty());
}

TEST(LaunchTest, AHandlerThatDoesNotStartIsReportedWithAddressAndReason) {
  TQEVMessageRecorder messages;
  TQEVLaunchRecorder launches;
  // The reason given here must reappear after the address in the reported message.
  launches.FailWith("xdg-open was not found on PATH");
  EXPECT_FALSE(ExeHTTPS("example.com"));
  EXPECT_EQ(messages.Texts(),
            (std::vector<std::string>{"Cannot open \"https://example.com\": xdg-open was not found "
                                      "on PATH"}));
}

// Runs the real launcher against a script in a temporary directory that belongs to one test and is
// removed with its contents afterwards.
class SpawnLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this must be a writable array; dir_ takes a
    // copy of the resulting path before the array goes out of scope.
    char pattern[] = "/tmp/lyr-launch-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A handler that writes each argument on a line of its own.
  void InstallRecordingHandler() const {
    const std::string path = dir_ + "/xdg-open";
    // Quoting "$@" keeps argument boundaries, so an address that had been split would show up as
    // several lines. The output is written under a temporary name and then renamed, so that a
    // reader finds either no record or a complete one.
    std::ofstream(path) << "#!/bin/sh\n"
                           "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                        << dir_ << "/record.tmp\"\n"
                        << "mv \"" << dir_ << "/record.tmp\" \"" << dir_ << "/record\"\n";
    // Without the execute permission the script could not be started as a program.
    chmod(path.c_str(), 0755);
  }
  // Returns an empty string when the handler has not written its record.
  std::string Record() const {
    std::ifstream in(dir_ + "/record");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string dir_;
};

TEST_F(SpawnLauncherTest, StartsTheHandlerFoundOnPathWithOneArgument) {
  InstallRecordingHandler();
  // The test directory comes first so that this script wins over an installed xdg-open; the system
  // directories stay because the script calls mv.
  vcl::testing::TScopedEnv path("PATH", dir_ + ":/usr/bin:/bin");
  TQEVLaunchResult result = SpawnLauncher("xdg-open", "http://-x; echo hi 'q' \"r\"");
  EXPECT_TRUE(result.Started) << result.Error;
  // The handler runs as a separate process, so the record may be read only after this wait.
  EXPECT_EQ(WaitForLaunchedPrograms(10000), 0);
  EXPECT_EQ(Record(), "http://-x; echo hi 'q' \"r\"\n");
}

TEST_F(SpawnLauncherTest, AMissingHandlerIsAFailureNamingIt) {
  // PATH holds just the empty test directory, so the lookup fails even on a machine that has
  // xdg-open installed.
  vcl::testing::TScopedEnv path("PATH", dir_);
  TQEVLaunchResult result = SpawnLauncher("xdg-open", "http://example.com");
  EXPECT_FALSE(result.Started);
  EXPECT_EQ(result.Error, "xdg-open was not found on PATH");
}

}  // namespace
}  // namespace lyrcore
