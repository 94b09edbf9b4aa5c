// Fields: one column of a dataset's current record, read and written as a
// typed value, as text for editing (Text) and as formatted text (DisplayText).
//
// Reading a null gives 0, false or empty text. A value that does not convert
// to the asked type raises EConvertError naming the value and the field.
// Writing needs the dataset in edit or insert mode (EDatabaseError otherwise),
// a field that is not read-only, and a value within the type's range and
// MinValue..MaxValue; OnValidate may reject it by raising. A write that
// succeeds fires OnChange and reloads the controls showing the field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "vcl/classes/Classes.h"
#include "vcl/db/DBTypes.h"

namespace vcl {

class TDataSet;

// Raises EDatabaseError with message, prefixed "Name: " when the component
// has a name.
[[noreturn]] void DatabaseError(const std::string& message, const TComponent* component = nullptr);

class TField : public TComponent {
  VCL_CLASS(TField, TComponent)

 public:
  static void DescribeProperties(TPropertyTable& t);
  ~TField() override;

  // A field belongs to at most one dataset. Persistent fields (created by an
  // application) are attached with SetDataSet while the dataset is closed;
  // fields a dataset creates from its field definitions live while it is open.
  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* dataSet);

  const std::string& FieldName() const { return fieldName_; }
  void SetFieldName(const std::string& name);
  // DisplayLabel falls back to FieldName.
  const std::string& DisplayLabel() const {
    return displayLabel_.empty() ? fieldName_ : displayLabel_;
  }
  void SetDisplayLabel(const std::string& label) { displayLabel_ = label; }
  bool IsDisplayLabelStored() const { return !displayLabel_.empty(); }
  TFieldType DataType() const { return dataType_; }
  // Declared length of a string field in characters (0: unlimited); decimals of a BCD field.
  int Size() const { return size_; }
  virtual void SetSize(int size);
  // 1-based column in the dataset's records; 0 while the dataset is closed.
  int FieldNo() const { return fieldNo_; }
  int Index() const;  // position in the dataset's Fields, -1 without a dataset

  bool Required() const { return required_; }
  void SetRequired(bool required) { required_ = required; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Not read-only and the dataset can be modified.
  virtual bool CanModify() const;

  bool IsNull() const { return Value().IsNull(); }
  void Clear() { SetValue(TFieldValue()); }

  virtual std::string AsString() const;
  virtual void SetAsString(const std::string& value);
  virtual std::int32_t AsInteger() const;
  virtual void SetAsInteger(std::int32_t value);
  virtual std::int64_t AsLargeInt() const;
  virtual void SetAsLargeInt(std::int64_t value);
  virtual double AsFloat() const;
  virtual void SetAsFloat(double value);
  // AsFloat, or nothing for a null, in one read of the record: a value held
  // as a double by a float, currency or date-time field is taken as it is.
  std::optional<double> FloatOrNull() const {
    const TFieldValue& value = Value();
    if (value.IsNull()) return std::nullopt;
    if (const double* d = value.IfDouble(); d && floatAsHeld_) return *d;
    return AsFloat();
  }
  virtual Currency AsCurrency() const;  // amount x 10000
  virtual void SetAsCurrency(Currency value);
  virtual TDateTime AsDateTime() const;
  virtual void SetAsDateTime(TDateTime value);
  virtual bool AsBoolean() const;
  virtual void SetAsBoolean(bool value);
  // The stored value as it is; a write converts by the value's kind.
  TFieldValue AsVariant() const { return Value(); }
  void SetAsVariant(const TFieldValue& value);

  // Text for editing (EditFormat where the type has one); DisplayText for
  // showing (DisplayFormat). OnGetText replaces both. Writing Text goes
  // through OnSetText or parses by the field's type; empty text makes a
  // non-string field null.
  std::string Text() const;
  void SetText(const std::string& text);
  std::string DisplayText() const;

  TFieldGetTextEvent OnGetText;
  TFieldSetTextEvent OnSetText;
  TFieldNotifyEvent
      OnValidate;  // raise to refuse the value being written (readable through the field)
  TFieldNotifyEvent OnChange;  // after a value was written

  // The current record's value; a shared null when unbound.
  const TFieldValue& Value() const;

 protected:
  TField(TComponent* owner, TFieldType dataType, int size = 0);
  void SetDataType(TFieldType type);

  // The type's own text, without OnGetText.
  virtual std::string GetText(bool displayText) const;
  // Stores a value of the field's storage kind after the edit-mode, read-only
  // and OnValidate checks.
  void SetValue(TFieldValue value);

  [[noreturn]] void ConvertError(const std::string& value, const char* typeName) const;
  [[noreturn]] void AccessError(const char* typeName) const;
  [[noreturn]] void RangeError(const std::string& value, const std::string& low,
                               const std::string& high) const;

 private:
  friend class TDataSet;
  TDataSet* dataSet_ = nullptr;
  std::string fieldName_, displayLabel_;
  TFieldType dataType_;
  int size_ = 0;
  int fieldNo_ = 0;
  bool required_ = false;
  bool readOnly_ = false;
  bool floatAsHeld_ = false;  // AsFloat of a double value is that value
};

// Text fields: ftString (FixedChar: ftFixedChar, blank-padded to Size) and ftWideString.
class TStringField : public TField {
  VCL_CLASS(TStringField, TField)

 public:
  static void DescribeProperties(TPropertyTable& t);
  explicit TStringField(TComponent* owner);
  bool FixedChar() const { return DataType() == ftFixedChar; }
  void SetFixedChar(bool fixed);

  std::string AsString() const override;
  void SetAsString(const std::string& value) override;
  std::int32_t AsInteger() const override;
  void SetAsInteger(std::int32_t value) override { SetAsString(std::to_string(value)); }
  std::int64_t AsLargeInt() const override;
  void SetAsLargeInt(std::int64_t value) override { SetAsString(std::to_string(value)); }
  double AsFloat() const override;
  void SetAsFloat(double value) override;
  Currency AsCurrency() const override;
  void SetAsCurrency(Currency value) override;
  TDateTime AsDateTime() const override;
  void SetAsDateTime(TDateTime value) override;
  bool AsBoolean() const override;
  void SetAsBoolean(bool value) override { SetAsString(value ? "True" : "False"); }

 protected:
  TStringField(TComponent* owner, TFieldType type);
  std::string GetText(bool displayText) const override;
};

class TWideStringField : public TStringField {
  VCL_CLASS(TWideStringField, TStringField)

 public:
  explicit TWideStringField(TComponent* owner);
};

// Numbers: DisplayFormat and EditFormat are picture formats ("#,##0.00").
class TNumericField : public TField {
  VCL_CLASS(TNumericField, TField)

 public:
  static void DescribeProperties(TPropertyTable& t);
  const std::string& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const std::string& format) { displayFormat_ = format; }
  const std::string& EditFormat() const { return editFormat_; }
  void SetEditFormat(const std::string& format) { editFormat_ = format; }

 protected:
  using TField::TField;
  // The format for the text asked for: the edit text uses EditFormat only, so
  // that it always parses back.
  const std::string& FormatFor(bool displayText) const {
    return displayText ? displayFormat_ : editFormat_;
  }

 private:
  std::string displayFormat_, editFormat_;
};

// 32-bit integers (ftInteger); TSmallintField and TWordField narrow the range.
// MinValue/MaxValue both 0 means the type's whole range.
class TIntegerField : public TNumericField {
  VCL_CLASS(TIntegerField, TNumericField)

 public:
  static void DescribeProperties(TPropertyTable& t);
  explicit TIntegerField(TComponent* owner);
  std::int64_t MinValue() const { return minValue_; }
  void SetMinValue(std::int64_t value) { minValue_ = value; }
  std::int64_t MaxValue() const { return maxValue_; }
  void SetMaxValue(std::int64_t value) { maxValue_ = value; }

  std::string AsString() const override;  // plain digits, whatever the formats
  void SetAsString(const std::string& value) override;
  std::int32_t AsInteger() const override;
  void SetAsInteger(std::int32_t value) override { SetAsLargeInt(value); }
  std::int64_t AsLargeInt() const override;
  void SetAsLargeInt(std::int64_t value) override;
  double AsFloat() const override { return static_cast<double>(AsLargeInt()); }
  void SetAsFloat(double value) override;
  Currency AsCurrency() const override;
  void SetAsCurrency(Currency value) override;
  bool AsBoolean() const override { return AsLargeInt() != 0; }
  void SetAsBoolean(bool value) override { SetAsLargeInt(value ? 1 : 0); }

 protected:
  TIntegerField(TComponent* owner, TFieldType type, std::int64_t low, std::int64_t high);
  std::string GetText(bool displayText) const override;

 private:
  std::int64_t typeLow_, typeHigh_;
  std::int64_t minValue_ = 0, maxValue_ = 0;
};

class TSmallintField : public TIntegerField {
  VCL_CLASS(TSmallintField, TIntegerField)

 public:
  explicit TSmallintField(TComponent* owner);
};

class TWordField : public TIntegerField {
  VCL_CLASS(TWordField, TIntegerField)

 public:
  explicit TWordField(TComponent* owner);
};

class TLargeintField : public TIntegerField {
  VCL_CLASS(TLargeintField, TIntegerField)

 public:
  explicit TLargeintField(TComponent* owner);
};

// Doubles (ftFloat). With Currency set the texts are money texts.
// MinValue/MaxValue both 0 means no bound.
class TFloatField : public TNumericField {
  VCL_CLASS(TFloatField, TNumericField)

 public:
  static void DescribeProperties(TPropertyTable& t);
  explicit TFloatField(TComponent* owner);
  int Precision() const { return precision_; }  // significant digits of the general text
  void SetPrecision(int precision);
  bool Currency() const { return currency_; }
  void SetCurrency(bool currency) { currency_ = currency; }
  double MinValue() const { return minValue_; }
  void SetMinValue(double value) { minValue_ = value; }
  double MaxValue() const { return maxValue_; }
  void SetMaxValue(double value) { maxValue_ = value; }

  std::string AsString() const override;  // general notation, whatever the formats
  void SetAsString(const std::string& value) override;
  std::int32_t AsInteger() const override;
  void SetAsInteger(std::int32_t value) override { SetAsFloat(value); }
  std::int64_t AsLargeInt() const override;
  void SetAsLargeInt(std::int64_t value) override { SetAsFloat(static_cast<double>(value)); }
  double AsFloat() const override;
  void SetAsFloat(double value) override;
  vcl::Currency AsCurrency() const override;
  void SetAsCurrency(vcl::Currency value) override;
  TDateTime AsDateTime() const override { return AsFloat(); }
  void SetAsDateTime(TDateTime value) override { SetAsFloat(value); }

 protected:
  TFloatField(TComponent* owner, TFieldType type);
  std::string GetText(bool displayText) const override;

 private:
  int precision_ = 15;
  bool currency_ = false;
  double minValue_ = 0, maxValue_ = 0;
};

class TCurrencyField : public TFloatField {
  VCL_CLASS(TCurrencyField, TFloatField)

 public:
  static void DescribeProperties(TPropertyTable& t);
  explicit TCurrencyField(TComponent* owner);
};

// Exact decimals (ftBCD) held as Currency; Size is the number of decimals
// kept (0..4), Precision the total digits (informational).
class TBCDField : public TNumericField {
  VCL_CLASS(TBCDField, TNumericField)

 public:
  static void DescribeProperties(TPropertyTable& t);
  explicit TBCDField(TComponent* owner);
  void SetSize(int size) override;
  int Precision() const { return precision_; }
  void SetPrecision(int precision) { precision_ = precision; }
  bool Currency() const { return currency_; }
  void SetCurrency(bool currency) { currency_ = currency; }
  vcl::Currency MinValue() const { return minValue_; }
  void SetMinValue(vcl::Currency value) { minValue_ = value; }
  vcl::Currency MaxValue() const { return maxValue_; }
  void SetMaxValue(vcl::Currency value) { maxValue_ = value; }
  // The bounds as raw amounts (x 10000), as a form file holds them.
  std::int64_t MinValueAmount() const { return minValue_.Value; }
  void SetMinValueAmount(std::int64_t value) { minValue_ = vcl::Currency(value); }
  std::int64_t MaxValueAmount() const { return maxValue_.Value; }
  void SetMaxValueAmount(std::int64_t value) { maxValue_ = vcl::Currency(value); }

  std::string AsString() const override;  // the exact amount, whatever the formats
  void SetAsString(const std::string& value) override;
  std::int32_t AsInteger() const override;
  void SetAsInteger(std::int32_t value) override { SetAsLargeInt(value); }
  std::int64_t AsLargeInt() const override;
  void SetAsLargeInt(std::int64_t value) override;
  double AsFloat() const override;
  void SetAsFloat(double value) override;
  vcl::Currency AsCurrency() const override;
  void SetAsCurrency(vcl::Currency value) override;

 protected:
  std::string GetText(bool displayText) const override;

 private:
  int precision_ = 18;
  bool currency_ = false;
  vcl::Currency minValue_, maxValue_;
};

// Date and time values (ftDateTime); TDateField keeps only the day and
// TTimeField only the time of day. Formats are date-time picture formats.
class TDateTimeField : public TField {
  VCL_CLASS(TDateTimeField, TField)

 public:
  static void DescribeProperties(TPropertyTable& t);
  explicit TDateTimeField(TComponent* owner);
  const std::string& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const std::string& format) { displayFormat_ = format; }
  const std::string& EditFormat() const { return editFormat_; }
  void SetEditFormat(const std::string& format) { editFormat_ = format; }

  std::string AsString() const override;  // the locale's default format for the type
  void SetAsString(const std::string& value) override;
  double AsFloat() const override { return AsDateTime(); }
  void SetAsFloat(double value) override { SetAsDateTime(value); }
  TDateTime AsDateTime() const override;
  void SetAsDateTime(TDateTime value) override;

 protected:
  TDateTimeField(TComponent* owner, TFieldType type);
  std::string GetText(bool displayText) const override;

 private:
  std::string displayFormat_, editFormat_;
};

class TDateField : public TDateTimeField {
  VCL_CLASS(TDateField, TDateTimeField)

 public:
  explicit TDateField(TComponent* owner);
};

class TTimeField : public TDateTimeField {
  VCL_CLASS(TTimeField, TDateTimeField)

 public:
  explicit TTimeField(TComponent* owner);
};

// Booleans (ftBoolean). DisplayValues "Yes;No" names true and false.
class TBooleanField : public TField {
  VCL_CLASS(TBooleanField, TField)

 public:
  static void DescribeProperties(TPropertyTable& t);
  explicit TBooleanField(TComponent* owner);
  const std::string& DisplayValues() const { return displayValues_; }
  void SetDisplayValues(const std::string& values);

  std::string AsString() const override { return GetText(false); }
  void SetAsString(const std::string& value) override;
  std::int32_t AsInteger() const override { return AsBoolean() ? 1 : 0; }
  void SetAsInteger(std::int32_t value) override { SetAsBoolean(value != 0); }
  std::int64_t AsLargeInt() const override { return AsInteger(); }
  void SetAsLargeInt(std::int64_t value) override { SetAsBoolean(value != 0); }
  bool AsBoolean() const override;
  void SetAsBoolean(bool value) override;

 protected:
  std::string GetText(bool displayText) const override;

 private:
  std::string displayValues_ = "True;False";
  std::string trueText_ = "True", falseText_ = "False";
};

// A field object of the class that holds `type`.
TField* CreateFieldOfType(TFieldType type, TComponent* owner);

}  // namespace vcl
