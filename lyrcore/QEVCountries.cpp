/*
 * Finds countries by name or code and puts the country table in the order an English reader
 * expects. Both lookups share a linear scan that takes the record's text field as a member
 * pointer. ListedCountryPositions gathers positions in QEVCountryList, not records, and sorts them
 * with CompareCountryNames, which uses a shared ICU collator or the platform's text comparison.
 */
#include "lyrcore/QEVCountries.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "vcl/sysutils/SysUtils.h"

namespace lyrcore {

namespace {

int FindPos(const std::vector<TQEVCountryRec>& list, std::string_view text,
            std::string TQEVCountryRec::*member) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (vcl::AnsiSameText(list[i].*member, text)) return static_cast<int>(i);
  return -1;
}

// English collation; null when ICU has no collator, and then names compare
// as the platform's case-insensitive text comparison does.
const icu::Collator* EnglishCollator() {
  // Built on the first call and kept until the program ends. A failed creation is kept too: the
  // null is not retried.
  static const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made(
        icu::Collator::createInstance(icu::Locale::getEnglish(), status));
    return U_FAILURE(status) ? nullptr : std::move(made);
  }();
  return collator.get();
}

icu::UnicodeString Unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

int CountryName2Pos(const std::vector<TQEVCountryRec>& list, std::string_view name) {
  return FindPos(list, name, &TQEVCountryRec::Name);
}

int CountryISO2Pos(const std::vector<TQEVCountryRec>& list, std::string_view code) {
  return FindPos(list, code, &TQEVCountryRec::ISOA2);
}

int CompareCountryNames(std::string_view a, std::string_view b) {
  const icu::Collator* collator = EnglishCollator();
  if (!collator) return vcl::AnsiCompareText(a, b);
  UErrorCode status = U_ZERO_ERROR;
  // A failed comparison falls back like a missing collator, since the result means nothing then.
  UCollationResult result = collator->compare(Unicode(a), Unicode(b), status);
  if (U_FAILURE(status)) return vcl::AnsiCompareText(a, b);
  return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

std::vector<int> ListedCountryPositions() {
  std::vector<int> positions;
  // Excluded is read at the time of the call, so changing the flag or reordering the table makes
  // an earlier result out of date.
  for (std::size_t i = 0; i < QEVCountryList.size(); ++i)
    if (!QEVCountryList[i].Excluded) positions.push_back(static_cast<int>(i));
  // Code point order would put accented initials after Z; an English reader
  // expects them with their letter.
  std::stable_sort(positions.begin(), positions.end(), [](int a, int b) {
    return CompareCountryNames(QEVCountryList[static_cast<std::size_t>(a)].Name,
                               QEVCountryList[static_cast<std::size_t>(b)].Name) < 0;
  });
  return positions;
}

}  // namespace lyrcore
