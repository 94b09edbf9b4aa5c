/*
 * Implements a list of strings with attached objects: TStrings builds its operations on a few
 * element methods, and TStringList stores the items and overrides what it can do faster or must
 * restrict. Bulk changes run between BeginUpdate and EndUpdate, which nest, so listeners hear of
 * one change instead of many. In TStringList each change calls Changing before it touches items_
 * and Changed after. A sorted list must stay in CompareStrings order, because Find searches it by
 * halving.
 */
#include "vcl/classes/Strings.h"

#include "vcl/sysutils/Utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vcl {

namespace {

// Case-insensitive comparison of UTF-8 text by case-folded code points.
int CompareTextFolded(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  // ASCII fast path.
  for (; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    // The first non-ASCII byte in either text ends the fast path, since folding such text needs
    // whole code points.
    if (x >= 0x80 || y >= 0x80) break;
    int fx = (x >= 'A' && x <= 'Z') ? x + 32 : x, fy = (y >= 'A' && y <= 'Z') ? y + 32 : y;
    if (fx != fy) return fx < fy ? -1 : 1;
  }
  if (i == n && a.size() == b.size()) return 0;
  // Back up to a code-point boundary, then fold code point by code point.
  while (i > 0 && (static_cast<unsigned char>(a[i]) & 0xC0) == 0x80) --i;
  // Separate positions are needed from here on, as an upper-case letter and its lower-case form
  // can differ in byte length.
  std::size_t ai = i, bi = i;
  while (ai < a.size() && bi < b.size()) {
    const char32_t x = Utf8Next(a, ai), y = Utf8Next(b, bi);
    const UChar32 fx = u_foldCase(static_cast<UChar32>(x), U_FOLD_CASE_DEFAULT);
    const UChar32 fy = u_foldCase(static_cast<UChar32>(y), U_FOLD_CASE_DEFAULT);
    if (fx != fy) return fx < fy ? -1 : 1;
  }
  // When one text is the start of the other, the shorter sorts first: "abc" comes before "abcd".
  if (ai < a.size()) return 1;
  if (bi < b.size()) return -1;
  return 0;
}

bool NeedsCommaQuotes(const std::string& s) {
  return s.empty() || std::any_of(s.begin(), s.end(), [](char c) {
           // Compared as unsigned, or the bytes of non-ASCII letters could count as negative and
           // force quotes.
           auto u = static_cast<unsigned char>(c);
           return u <= ' ' || c == '"' || c == ',';
         });
}

}  // namespace

// ---- TStrings ----

VCL_REGISTER_ABSTRACT(TStrings);

// Setting this property goes through SetVector, so reading a form file replaces the lines instead
// of adding to them.
void TStrings::DescribeProperties(TPropertyTable& t) {
  t.Lines("Strings", &Self::ToVector, &Self::SetVector);
}

void TStrings::IndexError(int index) const {
  throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

int TStrings::AddObject(const std::string& s, TObject* object) {
  int index = Count();
  InsertObject(index, s, object);
  return index;
}

void TStrings::AddStrings(const TStrings& other) {
  BeginUpdate();
  try {
    for (int i = 0; i < other.Count(); ++i) AddObject(other.Strings(i), other.Objects(i));
  } catch (...) {
    // Without this the update count would stay above zero after an error, and later changes would
    // go unreported.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::AddStrings(const std::vector<std::string>& lines) {
  BeginUpdate();
  try {
    for (const std::string& line : lines) Add(line);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Case-sensitive order is plain byte order; otherwise case is folded. The result is -1, 0 or 1
// either way.
int TStrings::CompareStrings(const std::string& a, const std::string& b) const {
  if (caseSensitive_) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  return CompareTextFolded(a, b);
}

int TStrings::IndexOf(const std::string& s) const {
  for (int i = 0; i < Count(); ++i)
    if (CompareStrings(Strings(i), s) == 0) return i;
  return -1;
}

int TStrings::IndexOfObject(const TObject* object) const {
  for (int i = 0; i < Count(); ++i)
    if (Objects(i) == object) return i;
  return -1;
}

// newIndex is the position after the removal: moving 0 to 2 in A, B, C, D first leaves B, C, D and
// then gives B, C, A, D.
void TStrings::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  if (newIndex < 0 || newIndex >= Count()) IndexError(newIndex);
  std::string s = Strings(curIndex);
  TObject* object = Objects(curIndex);
  BeginUpdate();
  try {
    Delete(curIndex);
    InsertObject(newIndex, s, object);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::Exchange(int index1, int index2) {
  // Both items are copied before the first write, which would otherwise overwrite what the second
  // needs.
  std::string s1 = Strings(index1), s2 = Strings(index2);
  TObject* o1 = Objects(index1);
  TObject* o2 = Objects(index2);
  BeginUpdate();
  SetStrings(index1, s2);
  SetObjects(index1, o2);
  SetStrings(index2, s1);
  SetObjects(index2, o1);
  EndUpdate();
}

// Splits at the first '=': the line "a=b=c" has the name "a" and the value "b=c". A line without
// '=' gives an empty name.
std::string TStrings::Names(int index) const {
  const std::string& s = Strings(index);
  std::size_t eq = s.find('=');
  return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string TStrings::ValueFromIndex(int index) const {
  const std::string& s = Strings(index);
  std::size_t eq = s.find('=');
  return eq == std::string::npos ? std::string() : s.substr(eq + 1);
}

int TStrings::IndexOfName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& s = Strings(i);
    std::size_t eq = s.find('=');
    if (eq != std::string::npos && CompareStrings(s.substr(0, eq), name) == 0) return i;
  }
  return -1;
}

// An absent name and a name with an empty value look the same here; IndexOfName tells them apart.
std::string TStrings::Values(const std::string& name) const {
  int i = IndexOfName(name);
  return i < 0 ? std::string() : ValueFromIndex(i);
}

// An empty value removes the line. Otherwise the first line with that name is replaced, or a new
// one is added.
void TStrings::SetValues(const std::string& name, const std::string& value) {
  int i = IndexOfName(name);
  if (value.empty()) {
    if (i >= 0) Delete(i);
  } else if (i < 0) {
    Add(name + "=" + value);
  } else {
    SetStrings(i, name + "=" + value);
  }
}

// The last line gets a line feed too, so "a" and "b" give "a\nb\n", and an empty list gives empty
// text.
std::string TStrings::Text() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    text += Strings(i);
    text += '\n';
  }
  return text;
}

void TStrings::SetText(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // A carriage return and line feed pair counts as one break. "a\r\nb\n" moves start from 0 to 3
    // and then to 5, the end, so the final break adds no empty line.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  SetVector(lines);
}

// The lines a, b c and x"y become a,"b c","x""y". An empty line is written as a pair of quotes so
// that it is not lost.
std::string TStrings::CommaText() const {
  std::string text;
  for (int i = 0; i < Count(); ++i) {
    if (i > 0) text += ',';
    const std::string& s = Strings(i);
    if (!NeedsCommaQuotes(s)) {
      text += s;
      continue;
    }
    text += '"';
    for (char c : s) {
      if (c == '"') text += '"';
      text += c;
    }
    text += '"';
  }
  return text;
}

// Blanks separate items just as commas do: a b,"c d" gives a, b and c d. Inside quotes a doubled
// quote stands for one, and a missing closing quote lets the item run to the end of the text.
void TStrings::SetCommaText(const std::string& text) {
  auto blank = [&](std::size_t p) {
    return p < text.size() && static_cast<unsigned char>(text[p]) <= ' ';
  };
  std::vector<std::string> items;
  std::size_t p = 0;
  while (blank(p)) ++p;
  while (p < text.size()) {
    std::string item;
    if (text[p] == '"') {
      for (++p; p < text.size(); ++p) {
        if (text[p] == '"') {
          if (p + 1 < text.size() && text[p + 1] == '"') {
            item += '"';
            ++p;
          } else {
            ++p;
            break;
          }
        } else {
          item += text[p];
        }
      }
    } else {
      while (p < text.size() && !blank(p) && text[p] != ',') item += text[p++];
    }
    items.push_back(std::move(item));
    while (blank(p)) ++p;
    // At most one comma is taken per item, so a,,b yields an empty item in the middle.
    if (p < text.size() && text[p] == ',') {
      ++p;
      while (blank(p)) ++p;
    }
  }
  SetVector(items);
}

std::vector<std::string> TStrings::ToVector() const {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) lines.push_back(Strings(i));
  return lines;
}

void TStrings::SetVector(const std::vector<std::string>& lines) {
  BeginUpdate();
  try {
    Clear();
    for (const std::string& line : lines) Add(line);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// SetUpdateState is told about the outermost pair alone; inner pairs just change the count.
void TStrings::BeginUpdate() {
  if (updateCount_++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  // An EndUpdate without its BeginUpdate is ignored, which keeps the count from going negative.
  if (updateCount_ == 0) return;
  if (--updateCount_ == 0) SetUpdateState(false);
}

void TStrings::Assign(const TPersistent& source) {
  const auto* other = dynamic_cast<const TStrings*>(&source);
  if (!other) {
    TPersistent::Assign(source);
    return;
  }
  // Assigning a list to itself must stop here, as Clear would empty the source before it is
  // copied.
  if (other == this) return;
  BeginUpdate();
  try {
    Clear();
    AddStrings(*other);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Compares the texts exactly, whatever the case setting, and ignores the objects.
bool TStrings::Equals(const TStrings& other) const {
  if (Count() != other.Count()) return false;
  for (int i = 0; i < Count(); ++i)
    if (Strings(i) != other.Strings(i)) return false;
  return true;
}

void TStrings::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EFOpenError("Cannot open file \"" + path + "\"");
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  // Drops a UTF-8 byte order mark, which would otherwise become part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  SetText(text);
}

void TStrings::SaveToFile(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw EFCreateError("Cannot create file \"" + path + "\"");
  out << Text();
  if (!out.flush()) throw EFCreateError("Cannot write file \"" + path + "\"");
}

// ---- TStringList ----

VCL_REGISTER(TStringList);

TStringList::TStringList(std::initializer_list<std::string> lines) {
  for (const std::string& line : lines) Add(line);
}

TStringList::~TStringList() {
  // Both handlers are dropped first, so Clear can free owned objects without calling out from a
  // list that is being destroyed.
  OnChange = nullptr;
  OnChanging = nullptr;
  Clear();
}

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) IndexError(index);
}

void TStringList::CheckUnsorted(const char* operation) const {
  if (sorted_) throw EStringListError(std::string(operation) + " is not allowed on a sorted list");
}

void TStringList::FreeObject(TObject* object) {
  if (ownsObjects_) delete object;
}

const std::string& TStringList::Strings(int index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].text;
}

void TStringList::SetStrings(int index, const std::string& s) {
  // New text could break the order Find relies on. SetObjects has no such check, because objects
  // play no part in sorting.
  CheckUnsorted("Changing an item");
  CheckIndex(index);
  Changing();
  items_[static_cast<std::size_t>(index)].text = s;
  Changed();
}

TObject* TStringList::Objects(int index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].object;
}

void TStringList::SetObjects(int index, TObject* object) {
  CheckIndex(index);
  TObject*& slot = items_[static_cast<std::size_t>(index)].object;
  // Putting the same object back must do nothing, or an owning list would free the object it
  // keeps.
  if (slot == object) return;
  Changing();
  TObject* old = slot;
  // The slot is changed before the old object is freed, so the list does not point at it while its
  // destructor runs.
  slot = object;
  FreeObject(old);
  Changed();
}

void TStringList::InsertObject(int index, const std::string& s, TObject* object) {
  CheckUnsorted("Insert");
  // An index equal to Count is valid and appends.
  if (index < 0 || index > Count()) IndexError(index);
  InsertItem(index, s, object);
}

// Callers must pass an index from 0 to Count; sorted adds come here directly, past the check in
// InsertObject.
void TStringList::InsertItem(int index, const std::string& s, TObject* object) {
  Changing();
  items_.insert(items_.begin() + index, Item{s, object});
  Changed();
}

// On a sorted list Find supplies the position: adding b to a, c gives index 1. Duplicates are
// checked just while sorted. With dupIgnore the index of the existing item is returned and the
// passed object is not stored.
int TStringList::AddObject(const std::string& s, TObject* object) {
  int index = Count();
  if (sorted_ && Find(s, index)) {
    if (duplicates_ == dupIgnore) return index;
    if (duplicates_ == dupError) throw EStringListError("String list does not allow duplicates");
  }
  InsertItem(index, s, object);
  return index;
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  TObject* object = items_[static_cast<std::size_t>(index)].object;
  // Erased before the object is freed, so its destructor no longer finds it in the list.
  items_.erase(items_.begin() + index);
  FreeObject(object);
  Changed();
}

void TStringList::Clear() {
  // An empty list returns early, so clearing it raises no events.
  if (items_.empty()) return;
  Changing();
  std::vector<Item> old;
  // The list is already empty when the objects are freed.
  old.swap(items_);
  for (Item& item : old) FreeObject(item.object);
  Changed();
}

int TStringList::IndexOf(const std::string& s) const {
  if (!sorted_) return TStrings::IndexOf(s);
  int index;
  return Find(s, index) ? index : -1;
}

// Needs items_ to be in CompareStrings order. index receives the first item not less than s: the
// match when true, or the place to insert s when false.
bool TStringList::Find(const std::string& s, int& index) const {
  auto it = std::lower_bound(
      items_.begin(), items_.end(), s,
      [&](const Item& item, const std::string& key) { return CompareStrings(item.text, key) < 0; });
  index = static_cast<int>(it - items_.begin());
  return it != items_.end() && CompareStrings(it->text, s) == 0;
}

void TStringList::Move(int curIndex, int newIndex) {
  CheckUnsorted("Move");
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  if (curIndex == newIndex) return;
  Changing();
  // Rotation shifts the items between the two places by one and carries the objects along, so
  // nothing is freed. In A, B, C, D, moving 0 to 2 gives B, C, A, D, and moving 3 to 1 gives A, D,
  // B, C.
  auto from = items_.begin() + curIndex, to = items_.begin() + newIndex;
  if (curIndex < newIndex)
    std::rotate(from, from + 1, to + 1);
  else
    std::rotate(to, from, from + 1);
  Changed();
}

void TStringList::Exchange(int index1, int index2) {
  CheckUnsorted("Exchange");
  CheckIndex(index1);
  CheckIndex(index2);
  if (index1 == index2) return;
  Changing();
  std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
  Changed();
}

void TStringList::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  // Sorted before the flag is set, since lookups search by halving as soon as it is on.
  if (sorted) Sort();
  sorted_ = sorted;
}

void TStringList::Sort() {
  Changing();
  // A stable sort keeps equal lines in their earlier order. Duplicates stay.
  std::stable_sort(items_.begin(), items_.end(), [&](const Item& a, const Item& b) {
    return CompareStrings(a.text, b.text) < 0;
  });
  Changed();
}

void TStringList::SetCaseSensitive(bool on) {
  if (on == CaseSensitive()) return;
  TStrings::SetCaseSensitive(on);
  // The new setting changes the order itself, so a sorted list must be sorted again before Find
  // can be used.
  if (sorted_) Sort();
}

void TStringList::Assign(const TPersistent& source) {
  const auto* other = dynamic_cast<const TStrings*>(&source);
  // An owning list copies the texts without the objects; other lists take both.
  if (!other || !ownsObjects_) {
    TStrings::Assign(source);
    return;
  }
  if (other == this) return;
  SetVector(other->ToVector());  // never two owners for one object
}

void TStringList::Changing() {
  if (UpdateCount() > 0) {
    // Within an update OnChanging fires for the first change alone. The flag then tells
    // SetUpdateState that an OnChange is due at the end.
    if (changedWhileUpdating_) return;
    changedWhileUpdating_ = true;
  }
  if (OnChanging) OnChanging(this);
}

void TStringList::Changed() {
  if (UpdateCount() == 0 && OnChange) OnChange(this);
}

void TStringList::SetUpdateState(bool updating) {
  if (updating || !changedWhileUpdating_) return;
  // Cleared before the handler runs, so an update started inside OnChange begins with a fresh
  // flag.
  changedWhileUpdating_ = false;
  if (OnChange) OnChange(this);
}

}  // namespace vcl
