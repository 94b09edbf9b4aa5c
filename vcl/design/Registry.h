// TRegistryIniFile: the current user's settings under a key path, kept in an
// INI file (see vcl/design/README.md for the file's place and format).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vcl {

class TRegistryIniFile {
 public:
  // Opens the settings of a key path ("\Software\Maker"); the file need not
  // exist. Raises EFOpenError for a key path that names no file (empty, or
  // with "." or ".." parts) or a file that cannot be read.
  explicit TRegistryIniFile(const std::string& keyPath);

  // The INI file the key path maps to.
  const std::string& FileName() const { return fileName_; }
  static std::string FileNameOf(const std::string& keyPath);

  // Reads give the default when the value is missing (or, for integers and
  // Booleans, not a decimal integer). Writes store at once; they raise
  // EFCreateError when the file cannot be written and EConvertError for a
  // section, name or value the format cannot hold.
  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& fallback) const;
  void WriteString(const std::string& section, const std::string& ident, const std::string& value);
  int ReadInteger(const std::string& section, const std::string& ident, int fallback) const;
  void WriteInteger(const std::string& section, const std::string& ident, int value);
  // True is stored as 1, false as 0; any other integer reads as true.
  bool ReadBool(const std::string& section, const std::string& ident, bool fallback) const;
  void WriteBool(const std::string& section, const std::string& ident, bool value);

  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& ident) const;
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(const std::string& section) const;  // the value names
  void DeleteKey(const std::string& section, const std::string& ident);
  void EraseSection(const std::string& section);

 private:
  struct TValue {
    std::string Ident;
    std::string Text;
  };
  struct TSection {
    std::string Name;
    std::vector<TValue> Values;
  };

  void Load();
  void Save() const;
  const TSection* FindSection(const std::string& section) const;
  const TValue* FindValue(const std::string& section, const std::string& ident) const;

  std::string fileName_;
  std::vector<TSection> sections_;  // in file order
};

}  // namespace vcl
