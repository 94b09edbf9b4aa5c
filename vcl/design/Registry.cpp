/*
 * Stores named values by section in an INI file below the user's configuration folder, one file
 * per key path. The constructor turns the key path into a file name and loads the file once; reads
 * are then answered from sections_ in memory. WriteString, DeleteKey and EraseSection change
 * sections_ and have Save rewrite the whole file, restoring the earlier sections_ if that fails.
 * Section and value names are matched without regard to case, and the spelling stored first is
 * kept.
 */
#include "vcl/design/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "vcl/classes/Classes.h"
#include "vcl/sysutils/Exceptions.h"
#include "vcl/sysutils/SysUtils.h"

namespace vcl {

namespace fs = std::filesystem;

namespace {

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
fs::path ConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative value such as conf is skipped, since it would make the location depend on the
  // working directory.
  if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg);
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset; joining it would give the relative path .config.
  if (!home || !*home) throw EFOpenError("Neither XDG_CONFIG_HOME nor HOME is set");
  return fs::path(home) / ".config";
}

bool HoldsLineBreak(const std::string& text) {
  // The null character needs its own search, because the character list passed to find_first_of is
  // a C string and ends at the first null.
  return text.find_first_of("\r\n") != std::string::npos || text.find('\0') != std::string::npos;
}

void CheckStorable(const std::string& section, const std::string& ident, const std::string& value) {
  // Load trims section names, so one with outer blanks would come back changed.
  if (section.empty() || HoldsLineBreak(section) || section.find(']') != std::string::npos ||
      Trim(section) != section)
    throw EConvertError("Section name \"" + section + "\" cannot be stored");
  // Load splits a line at its first '=', so the name a=b with value c would come back as a with
  // value b=c. A leading ';' would turn the line into a comment, and [x with value 1] would be
  // read as a section header.
  if (ident.empty() || HoldsLineBreak(ident) || ident.find('=') != std::string::npos ||
      ident.front() == '[' || ident.front() == ';' || Trim(ident) != ident)
    throw EConvertError("Value name \"" + ident + "\" cannot be stored");
  // Blanks at either end of a value are allowed, because Load keeps the text after '=' untrimmed.
  if (HoldsLineBreak(value))
    throw EConvertError("The value of " + ident + " holds a line break and cannot be stored");
}

// Registry keys ignore case: an entry of the folder that differs from name
// only in case is that entry.
fs::path EntryIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code error;
  // The exact spelling is tried first, so it wins over an entry that differs in case and saves the
  // scan.
  if (fs::exists(folder / name, error)) return folder / name;
  // If the folder does not exist, the iterator sets error, the loop is skipped and the name is
  // returned as given, ready for Save to create.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (SameName(it->path().filename().string(), name)) return it->path();
  return folder / name;
}

}  // namespace

std::string TRegistryIniFile::FileNameOf(const std::string& keyPath) {
  fs::path path = ConfigHome();
  std::string part;
  std::vector<std::string> parts;
  // The added backslash closes the last part, so it needs no handling after the loop. Empty parts
  // vanish: Software\\App/Main gives Software, App and Main, and so the file
  // Software/App/Main.ini.
  for (char c : keyPath + '\\') {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (parts.empty()) throw EFOpenError("The key path \"" + keyPath + "\" names no key");
  // A part of ".." would climb out of the configuration folder, and a null character would end the
  // name early in system calls.
  for (const std::string& name : parts)
    if (name == "." || name == ".." || name.find('\0') != std::string::npos)
      throw EFOpenError("The key path \"" + keyPath + "\" is not valid");
  // Folders are resolved from the outside in, since each search needs the real spelling of the
  // folder before it.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) path = EntryIgnoringCase(path, parts[i]);
  // The extension is added before the search, so the key App in App.ini can stand beside a folder
  // App that holds its subkeys.
  return EntryIgnoringCase(path, parts.back() + ".ini").string();
}

TRegistryIniFile::TRegistryIniFile(const std::string& keyPath) : fileName_(FileNameOf(keyPath)) {
  Load();
}

void TRegistryIniFile::Load() {
  std::error_code error;
  // A missing file is no error: the object starts without sections and the first Save creates the
  // file.
  if (!fs::exists(fileName_, error)) return;
  std::ifstream in(fileName_, std::ios::binary);
  if (!in) throw EFOpenError("Cannot open file \"" + fileName_ + "\"");
  std::string line;
  TSection* current = nullptr;
  while (std::getline(in, line)) {
    // The file is opened in binary mode, so lines ending in CR LF still carry the CR here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    // Comments and blank lines are not kept in sections_, so the next Save writes the file without
    // them.
    if (trimmed.empty() || trimmed.front() == ';') continue;
    if (trimmed.front() == '[' && trimmed.back() == ']') {
      const std::string name = Trim(trimmed.substr(1, trimmed.size() - 2));
      current = nullptr;
      // A repeated header continues the earlier section, which merges their values.
      for (TSection& section : sections_)
        if (SameName(section.Name, name)) current = &section;
      // emplace_back may move the sections, so current is taken from its result and not from an
      // older pointer.
      if (!current) current = &sections_.emplace_back(TSection{name, {}});
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!current || equals == std::string::npos) continue;  // not a value line
    // Only the name is trimmed: "Width = 10" gives the name Width and the text " 10", with its
    // blank.
    const std::string ident = Trim(line.substr(0, equals));
    const std::string text = line.substr(equals + 1);
    bool replaced = false;
    // For a name that occurs twice in a section the last text wins, in the position of the first.
    for (TValue& value : current->Values)
      if (SameName(value.Ident, ident)) value.Text = text, replaced = true;
    if (!replaced) current->Values.push_back({ident, text});
  }
}

void TRegistryIniFile::Save() const {
  std::ostringstream out;
  for (const TSection& section : sections_) {
    out << '[' << section.Name << "]\n";
    for (const TValue& value : section.Values) out << value.Ident << '=' << value.Text << '\n';
    out << '\n';
  }
  // A whole new file renamed over the old one: never half written.
  const fs::path target(fileName_);
  // The temporary file lies in the target's folder, so the rename stays within one file system.
  const fs::path temporary = target.string() + ".tmp";
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  if (error)
    throw EFCreateError("Cannot create folder \"" + target.parent_path().string() +
                        "\": " + error.message());
  {
    // The inner block closes the file before it is renamed.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << out.str();
    // Flushing first brings a failed write of buffered data to light in the check below, before
    // the old file is replaced.
    file.flush();
    if (!file) throw EFCreateError("Cannot write file \"" + temporary.string() + "\"");
  }
  fs::rename(temporary, target, error);
  if (error) {
    // This overwrites error, which is no longer needed: the exception is thrown whatever the
    // removal does.
    fs::remove(temporary, error);
    throw EFCreateError("Cannot write file \"" + fileName_ + "\"");
  }
}

// The result points into sections_, so it must not be kept across a write, delete or erase.
const TRegistryIniFile::TSection* TRegistryIniFile::FindSection(const std::string& section) const {
  for (const TSection& s : sections_)
    if (SameName(s.Name, section)) return &s;
  return nullptr;
}

const TRegistryIniFile::TValue* TRegistryIniFile::FindValue(const std::string& section,
                                                            const std::string& ident) const {
  if (const TSection* s = FindSection(section))
    for (const TValue& value : s->Values)
      if (SameName(value.Ident, ident)) return &value;
  return nullptr;
}

std::string TRegistryIniFile::ReadString(const std::string& section, const std::string& ident,
                                         const std::string& fallback) const {
  const TValue* value = FindValue(section, ident);
  // A value that exists but is empty returns the empty text, not the fallback.
  return value ? value->Text : fallback;
}

void TRegistryIniFile::WriteString(const std::string& section, const std::string& ident,
                                   const std::string& value) {
  // Checked before sections_ is touched, so refused text changes neither memory nor file.
  CheckStorable(section, ident, value);
  const std::vector<TSection> before = sections_;
  TSection* target = nullptr;
  // Writing to main when the file has Main updates Main and keeps its spelling; value names below
  // behave the same way.
  for (TSection& s : sections_)
    if (SameName(s.Name, section)) target = &s;
  if (!target) target = &sections_.emplace_back(TSection{section, {}});
  TValue* existing = nullptr;
  for (TValue& v : target->Values)
    if (SameName(v.Ident, ident)) existing = &v;
  if (existing)
    existing->Text = value;
  else
    target->Values.push_back({ident, value});
  try {
    Save();
  } catch (...) {
    sections_ = before;  // what is held stays what the file holds
    throw;
  }
}

int TRegistryIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                  int fallback) const {
  const TValue* value = FindValue(section, ident);
  if (!value) return fallback;
  int number = 0;
  // The trim accepts text such as " 10", which Load leaves with its blank. Text that is not an
  // integer, such as abc, gives the fallback.
  return TryStrToInt(Trim(value->Text), number) ? number : fallback;
}

void TRegistryIniFile::WriteInteger(const std::string& section, const std::string& ident,
                                    int value) {
  WriteString(section, ident, IntToStr(value));
}

bool TRegistryIniFile::ReadBool(const std::string& section, const std::string& ident,
                                bool fallback) const {
  // Any nonzero integer counts as true. The word true is not an integer, so it gives the fallback.
  return ReadInteger(section, ident, fallback ? 1 : 0) != 0;
}

void TRegistryIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

bool TRegistryIniFile::SectionExists(const std::string& section) const {
  return FindSection(section) != nullptr;
}

bool TRegistryIniFile::ValueExists(const std::string& section, const std::string& ident) const {
  return FindValue(section, ident) != nullptr;
}

std::vector<std::string> TRegistryIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const TSection& section : sections_) names.push_back(section.Name);
  return names;
}

std::vector<std::string> TRegistryIniFile::ReadSection(const std::string& section) const {
  std::vector<std::string> idents;
  // A section that does not exist and one without values both give an empty list; SectionExists
  // tells them apart.
  if (const TSection* s = FindSection(section))
    for (const TValue& value : s->Values) idents.push_back(value.Ident);
  return idents;
}

void TRegistryIniFile::DeleteKey(const std::string& section, const std::string& ident) {
  // Returning early avoids rewriting the file, or creating one, when there is nothing to delete.
  if (!FindValue(section, ident)) return;
  const std::vector<TSection> before = sections_;
  // Only the value goes; a section left without values stays and is still written as a header.
  for (TSection& s : sections_)
    if (SameName(s.Name, section))
      std::erase_if(s.Values, [&](const TValue& value) { return SameName(value.Ident, ident); });
  try {
    Save();
  } catch (...) {
    sections_ = before;
    throw;
  }
}

void TRegistryIniFile::EraseSection(const std::string& section) {
  if (!FindSection(section)) return;
  // The copy is taken before the erase, so a failed Save brings the section back with its values
  // and its place in the order.
  const std::vector<TSection> before = sections_;
  std::erase_if(sections_, [&](const TSection& s) { return SameName(s.Name, section); });
  try {
    Save();
  } catch (...) {
    sections_ = before;
    throw;
  }
}

}  // namespace vcl
