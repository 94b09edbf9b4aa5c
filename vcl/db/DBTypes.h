// Types shared by datasets, fields and data links: field types, dataset
// states, data events, field values and record buffers, bookmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "vcl/classes/TypInfo.h"
#include "vcl/sysutils/Currency.h"
#include "vcl/sysutils/DateUtils.h"

namespace vcl {

class TObject;
class TDataSet;
class TField;

enum class TFieldType : std::uint8_t {
  ftUnknown,
  ftString,
  ftFixedChar,
  ftWideString,
  ftSmallint,
  ftInteger,
  ftWord,
  ftLargeint,
  ftFloat,
  ftBCD,
  ftCurrency,
  ftDate,
  ftTime,
  ftDateTime,
  ftBoolean
};
using enum TFieldType;
const char* FieldTypeName(TFieldType type);  // "ftInteger"

enum class TDataSetState : std::uint8_t { dsInactive, dsBrowse, dsEdit, dsInsert };
using enum TDataSetState;
inline bool IsEditMode(TDataSetState state) {
  return state == dsEdit || state == dsInsert;
}

// What a dataset tells its data sources and they tell their links.
enum class TDataEvent : std::uint8_t {
  deFieldChange,      // a field's value changed (info: the field)
  deRecordChange,     // the current record's values changed (info: none)
  deDataSetChange,    // records changed as a whole (open, cancel, post, refresh)
  deDataSetScroll,    // the current record moved
  deLayoutChange,     // fields were added or removed
  deUpdateRecord,     // links write their pending values (UpdateRecord, Post)
  deUpdateState,      // the state changed (open, close, edit, insert, browse)
  deCheckBrowseMode,  // the dataset is about to leave edit or insert mode (also to move)
};
using enum TDataEvent;
// Whether every link hears of an event even when one of them raises on it
// (a control that cannot show a value): all but the writes before a post or
// a move, which stop at the first refusal.
inline bool ReachesAllLinks(TDataEvent event) {
  return event != deUpdateRecord && event != deCheckBrowseMode;
}

// What OnPostError and friends tell the dataset to do with a failure.
enum class TDataAction : std::uint8_t { daFail, daAbort, daRetry };
using enum TDataAction;

// One field's value: null, or the field type's storage kind (Boolean; a
// 64-bit integer for integer and BCD fields, BCD scaled like Currency; a
// double for float, currency and date/time fields; UTF-8 text for strings).
class TFieldValue {
 public:
  TFieldValue() = default;
  TFieldValue(std::nullptr_t) {}
  TFieldValue(bool value) : data_(value) {}
  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
      TFieldValue(T value)
      : data_(static_cast<std::int64_t>(value)) {}
  TFieldValue(double value) : data_(value) {}
  TFieldValue(float value) : data_(static_cast<double>(value)) {}
  TFieldValue(long double value) : data_(static_cast<double>(value)) {}
  TFieldValue(const char* value) : data_(std::string(value)) {}
  TFieldValue(std::string value) : data_(std::move(value)) {}
  TFieldValue(std::string_view value) : data_(std::string(value)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(data_); }
  bool IsBool() const { return std::holds_alternative<bool>(data_); }
  bool IsInt() const { return std::holds_alternative<std::int64_t>(data_); }
  bool IsDouble() const { return std::holds_alternative<double>(data_); }
  bool IsText() const { return std::holds_alternative<std::string>(data_); }
  // Each accessor requires the matching kind.
  bool Bool() const { return std::get<bool>(data_); }
  std::int64_t Int() const { return std::get<std::int64_t>(data_); }
  double Double() const { return std::get<double>(data_); }
  const std::string& Text() const { return std::get<std::string>(data_); }
  // Fast access for field getters: null when the value is of another kind.
  const std::int64_t* IfInt() const { return std::get_if<std::int64_t>(&data_); }
  const double* IfDouble() const { return std::get_if<double>(&data_); }

  bool operator==(const TFieldValue&) const = default;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string> data_;
};

// One record: a value per field definition, in definition order.
using TRecordBuffer = std::vector<TFieldValue>;

// Identifies a record across moves, inserts and deletes of other records.
// Empty when taken on an empty or closed dataset.
struct TBookmark {
  std::int64_t id = -1;
  bool IsEmpty() const { return id < 0; }
  bool operator==(const TBookmark&) const = default;
};

using TDataSetNotifyEvent = std::function<void(TDataSet* dataSet)>;
class EDatabaseError;
using TDataSetErrorEvent =
    std::function<void(TDataSet* dataSet, EDatabaseError& error, TDataAction& action)>;
using TFieldNotifyEvent = std::function<void(TField* sender)>;
using TFieldGetTextEvent = std::function<void(TField* sender, std::string& text, bool displayText)>;
using TFieldSetTextEvent = std::function<void(TField* sender, const std::string& text)>;

}  // namespace vcl
