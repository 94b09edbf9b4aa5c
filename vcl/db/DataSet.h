// TDataSet: the state machine over a set of records (inactive, browse, edit,
// insert), its fields, navigation, editing, bookmarks and the data events that
// data sources pass to their links. Storage comes from a subclass.
#pragma once

#include <cassert>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "vcl/classes/Classes.h"
#include "vcl/db/DBTypes.h"
#include "vcl/db/Fields.h"

namespace vcl {

class TDataSource;

// A column as the storage declares it. Size: characters of a string column,
// decimals of a BCD column.
struct TFieldDef {
  std::string Name;
  TFieldType DataType = ftUnknown;
  int Size = 0;
  bool Required = false;
  int Precision = 0;
};

// Changing the definitions of an open dataset raises EDatabaseError.
class TFieldDefs {
 public:
  explicit TFieldDefs(const TDataSet* owner) : owner_(owner) {}
  TFieldDef& Add(const std::string& name, TFieldType type, int size = 0, bool required = false);
  int Count() const { return static_cast<int>(defs_.size()); }
  const TFieldDef& operator[](int index) const { return defs_.at(static_cast<std::size_t>(index)); }
  int IndexOf(const std::string& name) const;  // case-insensitive; -1 when absent
  const TFieldDef* Find(const std::string& name) const;
  void Clear();
  auto begin() const { return defs_.begin(); }
  auto end() const { return defs_.end(); }

 private:
  void CheckChangeable() const;
  const TDataSet* owner_;
  std::vector<TFieldDef> defs_;
};

// The fields of an open dataset, in column order.
class TFields {
 public:
  int Count() const { return static_cast<int>(fields_.size()); }
  TField* operator[](int index) const { return fields_.at(static_cast<std::size_t>(index)); }
  TField* FindField(const std::string& name) const;  // case-insensitive; null when absent
  int IndexOf(const TField* field) const;
  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }

 private:
  friend class TDataSet;
  std::vector<TField*> fields_;
};

namespace detail {
// A list of observers that tolerates additions and removals while it is being
// walked (a handler may detach itself or another observer).
template <typename T>
class NotifyList {
 public:
  void Add(T* item) {
    for (T* p : items_)
      if (p == item) return;
    items_.push_back(item);
    ++live_;
  }
  void Remove(T* item) {
    for (auto& p : items_)
      if (p == item) {
        p = nullptr;
        holes_ = true;
        --live_;
        break;
      }
    if (walking_ == 0) Compact();
  }
  template <typename F>
  void ForEach(F&& f) {
    Walk guard{*this};
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (T* p = items_[i]) f(p);
  }
  // Calls f for every item even when some raise; rethrows the first error.
  template <typename F>
  void ForEachAll(F&& f) {
    std::exception_ptr first;
    ForEach([&](T* p) {
      try {
        f(p);
      } catch (...) {
        if (!first) first = std::current_exception();
      }
    });
    if (first) std::rethrow_exception(first);
  }
  bool Empty() const { return live_ == 0; }
  bool Contains(const T* item) const {
    for (T* p : items_)
      if (p == item) return true;
    return false;
  }
  std::size_t Size() const { return live_; }
  T* First() const {
    for (T* p : items_)
      if (p) return p;
    return nullptr;
  }

 private:
  struct Walk {
    NotifyList& list;
    explicit Walk(NotifyList& l) : list(l) { ++list.walking_; }
    ~Walk() {
      assert(list.walking_ > 0);
      if (--list.walking_ == 0) list.Compact();
    }
  };
  // Only outside every walk: a walk indexes the items as they were.
  void Compact() {
    assert(walking_ == 0);
    if (!holes_) return;
    std::erase(items_, nullptr);
    holes_ = false;
  }
  std::vector<T*> items_;
  std::size_t live_ = 0;  // items not removed
  int walking_ = 0;
  bool holes_ = false;  // removed while walking; compacted after the walk
};
}  // namespace detail

class TDataSet : public TComponent {
  VCL_CLASS(TDataSet, TComponent)

 public:
  static void DescribeProperties(TPropertyTable& t);
  explicit TDataSet(TComponent* owner);
  ~TDataSet() override;

  // ---- Opening and closing ----
  // Open runs BeforeOpen, opens the storage, creates the fields from the
  // field definitions (or binds the persistent fields by name), stands on the
  // first record and runs AfterOpen. Close discards an unposted edit.
  void Open();
  void Close();
  bool Active() const { return state_ != dsInactive; }
  void SetActive(bool active);
  TDataSetState State() const { return state_; }

  // ---- Fields ----
  TFieldDefs& FieldDefs() { return fieldDefs_; }
  const TFieldDefs& FieldDefs() const { return fieldDefs_; }
  const TFields& Fields() const { return fields_; }
  int FieldCount() const { return fields_.Count(); }
  TField* FindField(const std::string& name) const { return fields_.FindField(name); }
  TField* FieldByName(const std::string& name) const;  // raises EDatabaseError naming the field
  TField* FieldByNumber(int fieldNo) const;            // 1-based; null when out of range

  // ---- Navigation (leaving edit mode first: posts a modified record, cancels
  // an unmodified one) ----
  void First();
  void Last();
  void Next() { MoveBy(1); }
  void Prior() { MoveBy(-1); }
  int MoveBy(int distance);  // the distance actually moved
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }
  int RecNo() const;  // 1-based; 0 when empty or on a record being inserted
  void SetRecNo(int recNo);
  int RecordCount() const;  // posted records; raises when closed
  bool IsEmpty() const;

  // ---- Editing ----
  // Edit does nothing in edit or insert mode, raises when closed or when the
  // dataset cannot be modified, and inserts into an empty dataset. Entering
  // edit mode changes the state only: links hear it as an editing change and
  // keep what their controls hold.
  void Edit();
  void Insert();  // a new record before the current one
  void Append();  // a new record after the last one
  // Post asks every link to write its pending value, checks Required fields,
  // runs BeforePost and stores the record; any failure leaves the dataset in
  // edit or insert mode with every value as typed.
  void Post();
  void Cancel();
  void Delete();
  void UpdateRecord();  // links write their pending values; raises outside edit mode
  // Raises when closed; in edit or insert mode, posts a modified record and
  // cancels an unmodified one. Browsing, it does nothing.
  void CheckBrowseMode() {
    if (state_ != dsBrowse) LeaveEditModeToMove();
  }
  void Refresh();  // rereads the storage, staying on the same record when it still exists
  bool CanModify() const;
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);             // in edit mode, posts a modified record first
  bool Modified() const { return modified_; }  // a field was written since Edit/Insert
  // Append or insert a record with the values in field order (missing values
  // stay null) and post it; on any error nothing is added and the dataset
  // is browsing again.
  void AppendRecord(std::initializer_list<TFieldValue> values);
  void InsertRecord(std::initializer_list<TFieldValue> values);

  // ---- Controls ----
  // A counter: while it is above 0 the links are not told of record changes
  // (controls do not follow); state changes and requests to write pending
  // values still reach them. The last EnableControls sends one data-set change.
  void DisableControls();
  void EnableControls();
  bool ControlsDisabled() const { return disableCount_ > 0; }

  // ---- Bookmarks ----
  TBookmark GetBookmark() const;                 // empty on an empty or closed dataset
  void GotoBookmark(const TBookmark& bookmark);  // raises when the record is gone
  bool BookmarkValid(const TBookmark& bookmark) const;
  int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;  // by record order

  // ---- Events ----
  TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
  TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
  TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
  TDataSetNotifyEvent BeforeRefresh, AfterRefresh;
  TDataSetNotifyEvent OnNewRecord;  // a new record may be given default values here
  // A storage failure of Post, Edit or Delete; the handler may ask to retry
  // (daRetry), to fail silently (daAbort: raises EAbort) or to fail (daFail).
  TDataSetErrorEvent OnPostError, OnEditError, OnDeleteError;

  // ---- For fields, data sources and storage subclasses ----
  // The values of the current record: the edit buffer in edit or insert
  // mode, the stored record otherwise (all null on an empty dataset).
  const TRecordBuffer& ActiveBuffer() { return active_ ? *active_ : InternalRecord(current_); }
  // One value of the current record (0-based column); a shared null past the
  // last column. Fields read through here: on a stored record only the
  // column asked for is read (InternalValue).
  const TFieldValue& ActiveValue(std::size_t column) {
    // Browsing, a stored record: the storage reads its column.
    if (!active_ && column < columnCount_) {
      assert(!IsEditMode(state_) && InternalHasRecord(current_));
      return InternalValue(current_, static_cast<int>(column));
    }
    return EditedOrNullValue(column);
  }
  // Sends a data event to every data source (and so to every link).
  void DataEvent(TDataEvent event, TField* field = nullptr) {
    if (!dataSources_.Empty()) SendDataEvent(event, field);
  }
  bool IsLinkedTo(const TDataSource* dataSource) const;

  void Loaded() override;

 protected:
  // ---- Storage: what a subclass implements ----
  // InternalOpen makes the records available and fills FieldDefs when the
  // storage defines the columns; InternalClose releases them. Records are
  // addressed by a 0-based index in the current order.
  virtual void InternalOpen() = 0;
  virtual void InternalClose() = 0;
  virtual int InternalRecordCount() const = 0;
  // Whether record `index` exists. Navigation asks this rather than the
  // count, so storage that reads its records as they are reached need not
  // count them all to step to the next one.
  virtual bool InternalHasRecord(int index) const {
    return index >= 0 && index < InternalRecordCount();
  }
  // The values of record `index` in FieldDefs order, each of its field type's
  // storage kind (see TFieldValue). The reference stays valid until the next
  // InternalRecord, InternalPost, InternalDelete, InternalRefresh or
  // InternalClose.
  virtual const TRecordBuffer& InternalRecord(int index) = 0;
  // One value of record `index`, for storage that converts its values on
  // demand: fields read the stored record column by column through here, so
  // a scan that reads one field converts one column per record, and the
  // whole record (InternalRecord) is asked for only where all of it is
  // needed (Edit, ActiveBuffer). The reference stays valid as InternalRecord's
  // does, and reading other columns of the same record keeps it valid. The
  // default reads the column out of InternalRecord.
  virtual const TFieldValue& InternalValue(int index, int column) {
    return InternalRecord(index)[static_cast<std::size_t>(column)];
  }
  // Stores `values` over record `index` (edit) or as a new record at `index`
  // (insert; index == record count appends); returns the record's index
  // afterwards. Raise EDatabaseError to refuse: the dataset stays in edit mode.
  enum class TPostKind { Edit, Insert };
  virtual int InternalPost(TPostKind kind, int index, const TRecordBuffer& values) = 0;
  virtual void InternalDelete(int index) = 0;
  // Rereads the records (another user's changes).
  virtual void InternalRefresh() {}
  // A chance to lock or reread a record before it is edited.
  virtual void InternalEdit(int /*index*/) {}
  // False for storage that cannot be written (a read-only file or query).
  virtual bool InternalCanModify() const { return true; }
  // Stable record identities for bookmarks.
  virtual std::int64_t InternalBookmark(int index) const = 0;
  virtual int InternalBookmarkIndex(std::int64_t bookmark) const = 0;  // -1 when gone

  // The field object for a definition; the default makes the type's class.
  virtual TField* CreateField(const TFieldDef& def);

  // Fields an application attached (SetDataSet), in attachment order.
  const std::vector<TField*>& PersistentFields() const { return persistentFields_; }

  void CheckActive() const;
  void CheckInactive() const;
  // A setting a dataset takes only while closed: unchanged values pass, others
  // raise "Cannot change PROPERTY of an open dataset" while open.
  template <typename T>
  void SetWhileInactive(T& setting, const T& value, const char* property) {
    if (value == setting) return;
    if (Active()) RefuseWhileActive(property);
    setting = value;
  }
  void CheckCanModify() const;
  void CheckEditMode() const;

 private:
  [[noreturn]] void RefuseWhileActive(const char* property) const;
  friend class TField;
  friend class TDataSource;

  void AddField(TField* field);
  void RemoveField(TField* field);
  void AddDataSource(TDataSource* dataSource) { dataSources_.Add(dataSource); }
  void RemoveDataSource(TDataSource* dataSource) { dataSources_.Remove(dataSource); }
  void StoreFieldValue(TField* field, TFieldValue value);
  void SendDataEvent(TDataEvent event, TField* field);

  void BindFields();
  void UnbindFields();
  void FetchCurrent();  // points the active buffer at the current record
  const TFieldValue& EditedOrNullValue(std::size_t column);  // ActiveValue off a stored record
  void SetState(TDataSetState state);
  void BeginInsert(bool append);
  void LeaveEditMode();
  void LeaveEditModeToMove();  // CheckBrowseMode when not browsing
  void CheckRequiredFields() const;
  bool HasRecords() const { return InternalHasRecord(0); }
  int LastIndex() const;  // of the last record; -1 when there is none
  template <typename Op>
  void RunStorageOperation(Op&& op, const TDataSetErrorEvent& onError);
  void AddRecord(std::initializer_list<TFieldValue> values, bool append);

  TDataSetState state_ = dsInactive;
  TFieldDefs fieldDefs_{this};
  TFields fields_;
  std::vector<TField*> persistentFields_;
  std::vector<std::unique_ptr<TField>> defaultFields_;
  detail::NotifyList<TDataSource> dataSources_;

  // The buffer fields read: null while standing on stored record current_,
  // which is read through InternalValue.
  const TRecordBuffer* active_ = &nullRecord_;
  TRecordBuffer nullRecord_;     // all null, for an empty or closed dataset
  std::size_t columnCount_ = 0;  // field definitions of the open dataset
  TRecordBuffer editBuffer_;     // the record being edited or inserted
  int current_ = 0;              // index of the current record (insert position in dsInsert)
  bool bof_ = true, eof_ = true;
  bool modified_ = false;
  bool readOnly_ = false;
  bool openAfterLoad_ = false;
  int disableCount_ = 0;
};

}  // namespace vcl
