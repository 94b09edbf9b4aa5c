// TStrings, the platform's abstract list of strings with an object per item,
// and TStringList, its concrete form (sorting, duplicates, change events).
//
// Whoever creates a list owns it and frees it; the objects held beside the
// strings are not owned unless OwnsObjects is set.
#pragma once

#include <string>
#include <vector>

#include "vcl/classes/Classes.h"
#include "vcl/classes/TypInfo.h"

namespace vcl {

enum TDuplicates : std::uint8_t { dupIgnore, dupAccept, dupError };
VCL_ENUM_NAMES(TDuplicates, "dupIgnore", "dupAccept", "dupError")

class TStrings : public TPersistent {
  VCL_CLASS(TStrings, TPersistent)

 public:
  // Published: Strings, the lines as a form file writes them ('a' 'b').
  static void DescribeProperties(TPropertyTable& t);

  // ---- What a concrete list provides ----
  virtual int Count() const = 0;
  virtual const std::string& Strings(int index) const = 0;
  virtual void SetStrings(int index, const std::string& s) = 0;
  virtual TObject* Objects(int index) const = 0;
  virtual void SetObjects(int index, TObject* object) = 0;
  virtual void InsertObject(int index, const std::string& s, TObject* object) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;

  // ---- Built on those ----
  const std::string& operator[](int index) const { return Strings(index); }
  // The index of the new item (its sorted place in a sorted list).
  virtual int Add(const std::string& s) { return AddObject(s, nullptr); }
  virtual int AddObject(const std::string& s, TObject* object);
  void Insert(int index, const std::string& s) { InsertObject(index, s, nullptr); }
  void AddStrings(const TStrings& other);
  void AddStrings(const std::vector<std::string>& lines);
  // Case-insensitive unless CaseSensitive; -1 when absent.
  virtual int IndexOf(const std::string& s) const;
  int IndexOfObject(const TObject* object) const;
  virtual void Move(int curIndex, int newIndex);
  virtual void Exchange(int index1, int index2);
  bool Empty() const { return Count() == 0; }

  // Name=Value pairs.
  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;
  int IndexOfName(const std::string& name) const;
  std::string Values(const std::string& name) const;
  // Sets the value of name; an empty value removes the pair.
  void SetValues(const std::string& name, const std::string& value);

  // Every line followed by "\n". Setting splits on "\r\n", "\n" and "\r";
  // a final line break does not start another line.
  std::string Text() const;
  void SetText(const std::string& text);
  // Items separated by commas; an empty item or one holding a space, comma,
  // quote or control character is double-quoted with quotes doubled. Setting also
  // splits on blanks outside quotes.
  std::string CommaText() const;
  void SetCommaText(const std::string& text);

  std::vector<std::string> ToVector() const;
  void SetVector(const std::vector<std::string>& lines);

  // Batches changes: OnChange fires once, at the outermost EndUpdate, if
  // anything changed. Counted, so nested calls pair up.
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  bool CaseSensitive() const { return caseSensitive_; }
  virtual void SetCaseSensitive(bool on) { caseSensitive_ = on; }
  // Compares as IndexOf and sorting do.
  int CompareStrings(const std::string& a, const std::string& b) const;

  // Copies the strings and the object pointers of another TStrings.
  void Assign(const TPersistent& source) override;
  bool Equals(const TStrings& other) const;

  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;

 protected:
  TStrings() = default;
  // Derived lists call these around every change.
  virtual void Changing() {}
  virtual void Changed() {}
  virtual void SetUpdateState(bool updating) { (void)updating; }
  [[noreturn]] void IndexError(int index) const;

 private:
  int updateCount_ = 0;
  bool caseSensitive_ = false;
};

class TStringList : public TStrings {
  VCL_CLASS(TStringList, TStrings)

 public:
  TStringList() = default;
  TStringList(std::initializer_list<std::string> lines);
  ~TStringList() override;
  TStringList(const TStringList&) = delete;
  TStringList& operator=(const TStringList&) = delete;

  int Count() const override { return static_cast<int>(items_.size()); }
  const std::string& Strings(int index) const override;
  void SetStrings(int index, const std::string& s) override;
  TObject* Objects(int index) const override;
  void SetObjects(int index, TObject* object) override;
  void InsertObject(int index, const std::string& s, TObject* object) override;
  void Delete(int index) override;
  void Clear() override;
  int AddObject(const std::string& s, TObject* object) override;
  int IndexOf(const std::string& s) const override;
  void Move(int curIndex, int newIndex) override;
  void Exchange(int index1, int index2) override;

  // Sorted lists keep case-insensitive order (CaseSensitive switches to byte
  // order); items keep their objects. Insert, Move, Exchange and SetStrings
  // raise EStringListError on a sorted list.
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  void Sort();
  // In a sorted list: whether s is present, and where it is or would go.
  bool Find(const std::string& s, int& index) const;
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates d) { duplicates_ = d; }
  void SetCaseSensitive(bool on) override;
  // As TStrings::Assign; a list that owns its objects copies only the strings.
  void Assign(const TPersistent& source) override;

  // Owned objects are freed when their item is deleted, replaced or cleared.
  bool OwnsObjects() const { return ownsObjects_; }
  void SetOwnsObjects(bool owns) { ownsObjects_ = owns; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  void Changing() override;
  void Changed() override;
  void SetUpdateState(bool updating) override;

 private:
  struct Item {
    std::string text;
    TObject* object;
  };
  void InsertItem(int index, const std::string& s, TObject* object);
  void CheckIndex(int index) const;
  void CheckUnsorted(const char* operation) const;
  void FreeObject(TObject* object);

  std::vector<Item> items_;
  bool sorted_ = false;
  TDuplicates duplicates_ = dupIgnore;
  bool ownsObjects_ = false;
  bool changedWhileUpdating_ = false;
};

}  // namespace vcl
