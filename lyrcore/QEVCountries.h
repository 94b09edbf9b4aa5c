// The country table: one record per ISO 3166-1 country, generated at build
// time from Debian's iso-codes (lyrcore/tools/gen_country_table.py), in the
// order of that file, with the standard English short names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lyrcore {

struct TQEVCountryRec {
  std::string ISOA2;      // two-letter code, upper case
  std::string Name;       // English short name
  bool Excluded = false;  // true keeps the entry out of the country combo box
  bool operator==(const TQEVCountryRec&) const = default;
};

// Every country; no entry is excluded. An application may set Excluded on
// entries before a country combo box fills its list.
extern std::vector<TQEVCountryRec> QEVCountryList;

// The position of the entry with that name or code (compared without regard
// to case), -1 when there is none.
int CountryName2Pos(const std::vector<TQEVCountryRec>& list, std::string_view name);
int CountryISO2Pos(const std::vector<TQEVCountryRec>& list, std::string_view code);

// Orders names as an English reader expects: accents and case count only
// after the letters ("Åland Islands" comes between "Afghanistan" and
// "Albania"). Negative, 0 or positive.
int CompareCountryNames(std::string_view a, std::string_view b);
// The positions in QEVCountryList of the entries not Excluded, in the order
// of CompareCountryNames: the order of a country list.
std::vector<int> ListedCountryPositions();

}  // namespace lyrcore
