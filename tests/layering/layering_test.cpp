// The layers reach only downwards: what every source includes and what every
// built shared library needs (its ELF NEEDED entries) stay inside the table
// below. A layer folder that does not exist yet has nothing to check.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "layering/ElfNeeded.h"

namespace {

namespace fs = std::filesystem;

struct TLayer {
  std::string Name;
  std::vector<std::string>
      Folders;                   // below the source root, and of its libraries below the build root
  std::set<std::string> MayUse;  // the other layers it may include or link
};

// The one table of what may use what. Programs, tests, benchmarks and fuzz
// targets sit above every layer and are not checked.
const std::vector<TLayer>& Layers() {
  static const std::vector<TLayer> layers = {
      // Real windows, beside the headless platform layer (before "vcl": the
      // first layer whose folder holds a path owns it).
      {"vcl/window", {"vcl/window"}, {"vcl"}},
      {"vcl", {"vcl"}, {}},
      {"lyrcore", {"lyrcore"}, {"vcl"}},
      {"datasets", {"datasets"}, {"vcl"}},  // datasets/sqlite, datasets/postgresql, ...
      {"lyrdata", {"lyrdata"}, {"vcl", "lyrcore"}},
      {"lyrdesign", {"lyrdesign"}, {"vcl", "lyrcore"}},  // the design plug-in
  };
  return layers;
}

// The layer a path below a root belongs to ("datasets/sqlite/X.h"), if any.
const TLayer* LayerOf(const std::string& relativePath) {
  for (const TLayer& layer : Layers())
    for (const std::string& folder : layer.Folders)
      if (relativePath.compare(0, folder.size() + 1, folder + "/") == 0) return &layer;
  return nullptr;
}

// A use of one layer by another that the table does not allow; "" when allowed.
std::string Violation(const std::string& user, const std::string& used, const std::string& where) {
  const TLayer* from = LayerOf(user);
  const TLayer* to = LayerOf(used);
  if (!from || !to || from == to || from->MayUse.count(to->Name)) return "";
  return where + ": " + from->Name + " uses " + to->Name + " (" + used + ")";
}

// The project paths a source includes, as paths below the source root: a
// quoted include is first looked up beside the file, then from the root.
std::vector<std::string> IncludesOf(const fs::path& root, const fs::path& file) {
  static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
  std::vector<std::string> found;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const fs::path beside = (file.parent_path() / m[1].str()).lexically_normal();
    if (fs::exists(beside))
      found.push_back(beside.lexically_relative(root).generic_string());
    else
      found.push_back(fs::path(m[1].str()).lexically_normal().generic_string());
  }
  return found;
}

bool IsSource(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inc";
}

// The libraries built below the build root, by file name, with the path
// below the root of the folder that holds each.
std::map<std::string, std::string> BuiltLibraries(const fs::path& build) {
  std::map<std::string, std::string> libraries;
  for (auto it = fs::recursive_directory_iterator(build); it != fs::recursive_directory_iterator();
       ++it) {
    if (it->is_directory() && it->path().filename() == "CMakeFiles") {
      it.disable_recursion_pending();
      continue;
    }
    const std::string file = it->path().filename().string();
    // libx.so, and libx.so.1 (the SONAME the users' NEEDED entries name).
    const bool sharedObject = file.ends_with(".so") || file.find(".so.") != std::string::npos;
    if (it->is_regular_file() && sharedObject)
      libraries[it->path().filename().string()] =
          it->path().lexically_relative(build).generic_string();
  }
  return libraries;
}

TEST(Layering, TheTableAllowsOnlyDownwardUses) {
  struct Case {
    const char* user;
    const char* used;
    bool allowed;
  };
  const Case cases[] = {
      {"vcl/db/DB.h", "vcl/classes/Classes.h", true},
      {"vcl/db/DB.h", "lyrcore/QEVGlobals.h", false},
      {"vcl/controls/X.cpp", "lyrdata/edit/QEVLYRDbEdit.h", false},
      {"vcl/db/X.cpp", "datasets/sqlite/SQLiteDataSet.h", false},
      {"lyrcore/QEVMoney.cpp", "vcl/sysutils/SysUtils.h", true},
      {"lyrcore/QEVMoney.cpp", "lyrdata/numeric/QEVLYRDbNumEdit.h", false},
      {"datasets/sqlite/SQLiteDb.cpp", "lyrcore/QEVGlobals.h", false},
      {"datasets/postgresql/PgDataSet.cpp", "lyrdata/edit/QEVLYRDbEdit.h", false},
      {"datasets/postgresql/PgDataSet.cpp", "vcl/db/DataSet.h", true},
      {"lyrdata/edit/QEVLYRDbEdit.h", "lyrcore/QEVGlobals.h", true},
      {"lyrdesign/Register.cpp", "lyrcore/QEVGlobals.h", true},
      {"lyrdesign/Register.cpp", "lyrdata/edit/QEVLYRDbEdit.h", false},
      {"apps/lyr/FormCommand.cpp", "lyrdata/edit/QEVLYRDbEdit.h", true},
      {"vcl/db/DB.h", "sqlite3.h", true},
      {"vcl/window/Window.cpp", "vcl/controls/Forms.h", true},
      {"vcl/controls/Forms.cpp", "vcl/window/Window.h", false},
      {"vcl/window/Window.cpp", "lyrcore/QEVGlobals.h", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Violation(c.user, c.used, "x").empty(), c.allowed) << c.user << " -> " << c.used;
}

TEST(Layering, NoSourceIncludesAHigherLayer) {
  const fs::path root = LYR_SOURCE_DIR;
  std::vector<std::string> violations;
  std::set<std::string> layersSeen;
  for (const TLayer& layer : Layers())
    for (const std::string& folder : layer.Folders) {
      if (!fs::is_directory(root / folder)) continue;  // a layer not built yet
      for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        layersSeen.insert(layer.Name);
        const std::string user = entry.path().lexically_relative(root).generic_string();
        for (const std::string& used : IncludesOf(root, entry.path()))
          if (std::string v = Violation(user, used, user); !v.empty()) violations.push_back(v);
      }
    }
  for (const char* built : {"vcl", "lyrcore", "lyrdata", "datasets"})
    EXPECT_TRUE(layersSeen.count(built)) << "no sources found for " << built;
  EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
}

TEST(Layering, NoLibraryNeedsAHigherLayer) {
  const std::map<std::string, std::string> libraries = BuiltLibraries(LYR_BINARY_DIR);
  std::vector<std::string> violations;
  std::set<std::string> layersSeen;
  bool lyrdataNeedsLyrcore = false;  // shows that the entries are read at all
  for (const auto& [name, path] : libraries) {
    const TLayer* layer = LayerOf(path);
    if (!layer) continue;
    layersSeen.insert(layer->Name);
    const auto needed = NeededOf(fs::path(LYR_BINARY_DIR) / path);
    ASSERT_TRUE(needed) << path << " is not an ELF64 shared object";
    for (const std::string& soname : *needed) {
      auto it = libraries.find(soname);
      if (it == libraries.end()) continue;  // a system library
      if (std::string v = Violation(path, it->second, path); !v.empty()) violations.push_back(v);
      lyrdataNeedsLyrcore |= layer->Name == "lyrdata" && LayerOf(it->second)->Name == "lyrcore";
    }
  }
  EXPECT_TRUE(lyrdataNeedsLyrcore);
  for (const char* built : {"vcl", "lyrcore", "lyrdata", "datasets"})
    EXPECT_TRUE(layersSeen.count(built)) << "no library built for " << built;
  EXPECT_TRUE(violations.empty()) << ::testing::PrintToString(violations);
}

// Only the window library talks to a display: nothing headless needs SDL.
TEST(Layering, OnlyTheWindowLibraryNeedsSDL) {
  const std::map<std::string, std::string> libraries = BuiltLibraries(LYR_BINARY_DIR);
  std::set<std::string> needingSDL;
  for (const auto& [name, path] : libraries) {
    const TLayer* layer = LayerOf(path);
    if (!layer) continue;
    const auto needed = NeededOf(fs::path(LYR_BINARY_DIR) / path);
    ASSERT_TRUE(needed) << path << " is not an ELF64 shared object";
    for (const std::string& soname : *needed)
      if (soname.starts_with("libSDL2")) needingSDL.insert(layer->Name);
  }
  EXPECT_EQ(needingSDL, std::set<std::string>{"vcl/window"});
}

}  // namespace
