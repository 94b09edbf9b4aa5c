// Running a program of the build as a person's shell would, for the
// end-to-end tests of lyr.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct TResult {
  int Status = -1;
  std::string Out, Err;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs argv under the C locale with this process's environment, where the
// NAME=VALUE entries of overrides replace those of the same name; stdout and
// stderr go through files in dir.
inline TResult RunProgram(const std::vector<std::string>& argv,
                          const std::vector<std::string>& overrides, const std::string& dir) {
  auto sameName = [](const std::string& a, const std::string& b) {
    return a.compare(0, a.find('=') + 1, b, 0, b.find('=') + 1) == 0;
  };
  auto overridden = [&](const std::string& var) {
    return std::any_of(overrides.begin(), overrides.end(),
                       [&](const std::string& o) { return sameName(o, var); });
  };
  std::vector<std::string> envp;
  for (char** e = environ; *e; ++e) {
    std::string var = *e;
    if (var.rfind("LC_", 0) != 0 && var.rfind("LANG=", 0) != 0 && !overridden(var))
      envp.push_back(var);
  }
  envp.insert(envp.end(), overrides.begin(), overrides.end());
  std::vector<std::string> args = argv;
  std::vector<char*> argp, envpp;
  for (auto& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);
  for (auto& e : envp) envpp.push_back(e.data());
  envpp.push_back(nullptr);

  std::string out = dir + "/stdout", err = dir + "/stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  TResult result;
  if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argp.data(), envpp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.Out = ReadText(out);
  result.Err = ReadText(err);
  return result;
}
