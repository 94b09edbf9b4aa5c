/*
 * Implements panels that edit a vector or matrix of numbers through a grid of child edits. The
 * numbers live in values_, row by row, and cells_ holds one edit for each in the same order; the
 * edits only show rounded text. User input returns to values_ when a cell loses focus, while
 * setters write values_ first and then refresh the text. A change of size or cell width recreates
 * the edits, so pointers to them do not outlast it. Values read from a form wait until loading
 * ends, when the final size is known.
 */
#include "lyrcore/QEVVectorEdits.h"

#include <cmath>

#include "lyrcore/QEVNumberText.h"
#include "lyrcore/QEVNumbers.h"
#include "vcl/classes/TypInfo.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"

namespace lyrcore {

using namespace vcl;

VCL_REGISTER_ABSTRACT(TQEVCustomVectorEdit);
VCL_REGISTER(TQEVVectorEdit);
VCL_REGISTER(TQEVLabelledVectorEdit);
VCL_REGISTER(TQEVMatrixEdit);

namespace {

constexpr int kCellHeight = 24;
constexpr int kCellGap = 4;
// With both sides held to 64 there are at most 4096 cells, so rows * cols fits easily in an int.
constexpr int kMaxCells = 64;  // per row and per column

// Advances pos over ASCII digits and, when given, thousand separators;
// answers how many digits it passed.
int SkipDigits(std::string_view text, std::size_t& pos, std::string_view thousand) {
  int digits = 0;
  while (pos < text.size()) {
    if (numtext::IsDigit(text[pos])) {
      ++pos;
      // Separators are passed but not counted, and only after a first digit. Group lengths are not
      // checked: "1,234" and "12,34" both give 4 digits when the separator is a comma.
      ++digits;
    } else if (!thousand.empty() && digits > 0 && numtext::StartsWith(text, pos, thousand)) {
      pos += thousand.size();
    } else {
      break;
    }
  }
  return digits;
}

}  // namespace

// Checks the whole text against the number syntax before Str2Float sees it, and leaves value
// untouched unless it returns true.
bool TryCellText2Float(std::string_view text, Extended& value) {
  const std::string_view trimmed = numtext::TrimBlanks(text);
  const numtext::Separators seps = numtext::CurrentSeparators();
  std::size_t pos = 0;
  if (pos < trimmed.size() && (trimmed[pos] == '+' || trimmed[pos] == '-')) ++pos;
  int digits = SkipDigits(trimmed, pos, seps.Thousand);
  if (numtext::StartsWith(trimmed, pos, seps.Decimal)) {
    pos += seps.Decimal.size();
    // Digits on both sides of the decimal separator are counted together, so ".5" and "5." pass
    // with a point as separator, but a lone "." fails. No thousand separators are taken here.
    digits += SkipDigits(trimmed, pos, {});
  }
  if (digits == 0) return false;
  if (pos < trimmed.size() && (trimmed[pos] == 'e' || trimmed[pos] == 'E')) {
    ++pos;
    if (pos < trimmed.size() && (trimmed[pos] == '+' || trimmed[pos] == '-')) ++pos;
    // An exponent mark must be followed by a digit: "12e" and "12e+" are refused.
    if (SkipDigits(trimmed, pos, {}) == 0) return false;
  }
  // Anything left over, such as the unit in "12 cm", makes the text invalid.
  if (pos != trimmed.size()) return false;
  const Extended read = Str2Float(trimmed);
  // Well-formed text can still lie beyond the range of the type, as with a huge exponent.
  if (!std::isfinite(read)) return false;
  value = read;
  return true;
}

// ---- TQEVCustomVectorEdit --------------------------------------------------------------

TQEVCustomVectorEdit::TQEVCustomVectorEdit(TComponent* owner) : TQEVCustomPanel(owner) {
  SetBevelOuter(bvNone);
  SetCaption("");
  // The values must exist before the cells are built, because RebuildCells shows each one as it
  // goes.
  values_.assign(static_cast<std::size_t>(rows_ * cols_), 0);
  RebuildCells();
}

void TQEVCustomVectorEdit::DescribeProperties(TPropertyTable& t) {
  for (const char* name :
       {"Caption", "BevelInner", "BevelOuter", "BevelWidth", "BorderWidth", "Alignment"})
    t.Hide(name);
  t.Int("Decimals", &Self::GetDecimals, &Self::SetDecimals).Default(std::uint8_t{4});
  t.Int("CellWidth", &Self::GetCellWidth, &Self::SetCellWidth).Default(64);
  t.Bool("ReadOnly", &Self::GetReadOnly, &Self::SetReadOnly).Default(false);
  t.Event("OnChange", &Self::OnChange);
}

std::size_t TQEVCustomVectorEdit::IndexOf(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
    throw EListError("Cell (" + std::to_string(row) + ", " + std::to_string(col) +
                     ") is outside the " + std::to_string(rows_) + " x " + std::to_string(cols_) +
                     " cells");
  // In a grid of 3 columns, row 1 and column 0 give index 3, the edit named Cell4.
  return static_cast<std::size_t>(row * cols_ + col);
}

Extended TQEVCustomVectorEdit::Cell(int row, int col) const {
  return values_[IndexOf(row, col)];
}

void TQEVCustomVectorEdit::SetCell(int row, int col, Extended value) {
  const std::size_t index = IndexOf(row, col);
  // Both checks come before the store, so a refused call changes nothing. OnChange is not fired
  // for values set by code.
  if (!std::isfinite(value)) throw EConvertError("A cell takes only a finite number");
  values_[index] = value;
  ShowCell(index);
}

TEdit* TQEVCustomVectorEdit::CellEdit(int row, int col) const {
  return cells_[IndexOf(row, col)];
}

std::vector<std::string> TQEVCustomVectorEdit::GetValues() const {
  return FloatVector2Texts(values_);
}

void TQEVCustomVectorEdit::SetValues(const std::vector<std::string>& lines) {
  TQEVFloatVector values = Texts2FloatVector(lines);
  // The size properties may still be unread while a form loads, so the count cannot be checked yet
  // and Loaded finishes the work.
  if (IsLoading()) {
    pendingValues_ = std::move(values);
    hasPendingValues_ = true;
    return;
  }
  // After loading the count must match exactly; on a mismatch the old values remain.
  if (values.size() != values_.size())
    throw EConvertError(std::to_string(values_.size()) + " values expected, not " +
                        std::to_string(values.size()));
  values_ = std::move(values);
  for (std::size_t i = 0; i < values_.size(); ++i) ShowCell(i);
}

void TQEVCustomVectorEdit::Loaded() {
  TQEVCustomPanel::Loaded();
  if (!hasPendingValues_) return;
  hasPendingValues_ = false;
  // The count is noted before the resize, which pads with zeros or cuts the surplus: 2 values for
  // 3 cells leave the third at 0, and 4 values lose the last.
  const std::size_t read = pendingValues_.size();
  pendingValues_.resize(values_.size(), 0);
  values_ = std::move(pendingValues_);
  pendingValues_.clear();
  for (std::size_t i = 0; i < values_.size(); ++i) ShowCell(i);
  if (read == values_.size()) return;
  // The form still opens; the mismatch is reported once.
  try {
    // Thrown and caught on the spot, so HandleException runs while the exception is current and
    // nothing escapes from Loaded.
    throw EConvertError(Name() + ": " + std::to_string(read) + " values for " +
                        std::to_string(values_.size()) + " cells");
  } catch (const EConvertError&) {
    Application.HandleException(this);
  }
}

void TQEVCustomVectorEdit::SetDecimals(std::uint8_t value) {
  if (decimals_ == value) return;
  decimals_ = value;
  // Only the display changes; values_ keeps its full precision, so raising the decimals again
  // brings digits back.
  for (std::size_t i = 0; i < values_.size(); ++i) ShowCell(i);
}

void TQEVCustomVectorEdit::SetCellWidth(int value) {
  if (value < 8) throw EInvalidOperation("CellWidth must be at least 8");
  if (cellWidth_ == value) return;
  cellWidth_ = value;
  RebuildCells();
}

void TQEVCustomVectorEdit::SetReadOnly(bool value) {
  // The flag is stored as well as passed on, because RebuildCells applies it to new edits.
  readOnly_ = value;
  for (TEdit* cell : cells_) cell->SetReadOnly(value);
}

void TQEVCustomVectorEdit::ResizeCells(int rows, int cols) {
  if (rows < 1 || rows > kMaxCells || cols < 1 || cols > kMaxCells)
    throw EInvalidOperation("A size of " + std::to_string(rows) + " x " + std::to_string(cols) +
                            " is not between 1 and " + std::to_string(kMaxCells));
  if (rows == rows_ && cols == cols_) return;
  TQEVFloatVector values(static_cast<std::size_t>(rows * cols), 0);
  // Copies the overlap of the old and new grids by row and column, since indexes move with the
  // column count: 1 2 / 3 4 widened to three columns becomes 1 2 0 / 3 4 0.
  for (int r = 0; r < std::min(rows, rows_); ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c)
      values[static_cast<std::size_t>(r * cols + c)] = values_[IndexOf(r, c)];
  // The size changes only after the copy, because IndexOf checks and computes with the old rows_
  // and cols_.
  rows_ = rows;
  cols_ = cols;
  values_ = std::move(values);
  RebuildCells();
}

void TQEVCustomVectorEdit::RebuildCells() {
  // The edits are deleted and made anew from values_, so text typed but not yet taken over by
  // CellExit is lost.
  for (TEdit* cell : cells_) delete cell;
  cells_.clear();
  const int captionHeight = CaptionHeight();
  const int rowTop = kCellHeight + kCellGap;
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < cols_; ++c) {
      auto* cell = new TEdit(this);
      const std::size_t index = cells_.size();
      cell->SetName("Cell" + std::to_string(index + 1));
      cell->SetParent(this);
      cell->SetBounds(CellLeft(c), captionHeight + r * rowTop, cellWidth_, kCellHeight);
      cell->SetReadOnly(readOnly_);
      // The handler captures the index by value; it stays right because a change of layout
      // replaces all the edits and their handlers.
      cell->OnExit = [this, index](TObject*) { CellExit(index); };
      // The edit must be in cells_ before ShowCell, which skips an index that has no edit yet.
      cells_.push_back(cell);
      ShowCell(index);
    }
  }
  // The last gap is taken off on both axes: 3 columns of width 64 make 3 * 68 - 4 = 200.
  SetBounds(Left(), Top(), CellLeft(cols_) - kCellGap, captionHeight + rows_ * rowTop - kCellGap);
  CellsRebuilt();
}

int TQEVCustomVectorEdit::CellLeft(int col) const {
  return col * (cellWidth_ + kCellGap);
}

void TQEVCustomVectorEdit::ShowCell(std::size_t index) {
  if (index < cells_.size()) cells_[index]->SetText(Float2EStr(values_[index], decimals_));
}

void TQEVCustomVectorEdit::CellExit(std::size_t index) {
  TEdit* cell = cells_[index];
  const std::string text = cell->Text();
  // Comparing with the displayed form keeps a cell that was merely visited from having its value
  // replaced by the rounded text, and from firing OnChange.
  if (text == Float2EStr(values_[index], decimals_)) return;  // untouched
  Extended value = 0;
  if (!TryCellText2Float(text, value)) {
    // The old value is shown again before the throw, so the cell does not keep text that disagrees
    // with values_.
    ShowCell(index);
    throw EConvertError("'" + text + "' is not a valid number");
  }
  values_[index] = value;
  // Showing the value again puts the typed text into the standard form, while values_ keeps what
  // was read.
  ShowCell(index);
  if (OnChange) OnChange(this);
}

TWinControl* TQEVCustomVectorEdit::FirstInnerEdit() const {
  return cells_.front();
}

std::string TQEVCustomVectorEdit::CompositeText() const {
  std::string text;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    // A new row starts wherever the index is a multiple of the column count, so a 2 x 2 grid reads
    // "1 2; 3 4". The text comes from the edits, including input not yet taken over.
    if (i > 0) text += i % static_cast<std::size_t>(cols_) == 0 ? "; " : " ";
    text += cells_[i]->Text();
  }
  return text;
}

// ---- TQEVVectorEdit ------------------------------------------------------------------

void TQEVVectorEdit::DescribeProperties(TPropertyTable& t) {
  t.Int("Count", &Self::GetCount, &Self::SetCount).Default(3);
  t.Lines("Values", &Self::GetValues, &Self::SetValues);
}

void TQEVVectorEdit::SetVector(const TQEVFloatVector& values) {
  // All elements are checked before the resize, so a bad one leaves the edit as it was. An empty
  // vector is refused by ResizeCells, which needs at least one column.
  for (Extended value : values)
    if (!std::isfinite(value)) throw EConvertError("A vector element is not a finite number");
  ResizeCells(1, static_cast<int>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) SetCell(0, static_cast<int>(i), values[i]);
}

// ---- TQEVLabelledVectorEdit ----------------------------------------------------------

TQEVLabelledVectorEdit::TQEVLabelledVectorEdit(TComponent* owner) : TQEVVectorEdit(owner) {
  // The base made its cells before this class could give them room for captions.
  RebuildCells();
}

void TQEVLabelledVectorEdit::DescribeProperties(TPropertyTable& t) {
  t.Lines("Labels", &Self::GetLabels, &Self::SetLabels);
}

void TQEVLabelledVectorEdit::SetLabels(const std::vector<std::string>& value) {
  labels_ = value;
  // Only the captions need refreshing; the edits and their values stay.
  CellsRebuilt();
}

TLabel* TQEVLabelledVectorEdit::CaptionLabel(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= captions_.size())
    throw EListError("No caption " + std::to_string(index));
  return captions_[static_cast<std::size_t>(index)];
}

void TQEVLabelledVectorEdit::CellsRebuilt() {
  const auto count = static_cast<std::size_t>(ColCount());
  // Existing captions are reused and only the difference in number is deleted or created, unlike
  // the edits, which are all replaced.
  while (captions_.size() > count) {
    delete captions_.back();
    captions_.pop_back();
  }
  while (captions_.size() < count) {
    auto* caption = new TLabel(this);
    caption->SetName("Caption" + std::to_string(captions_.size() + 1));
    caption->SetParent(this);
    caption->SetAutoSize(false);
    captions_.push_back(caption);
  }
  for (std::size_t i = 0; i < count; ++i) {
    captions_[i]->SetBounds(CellLeft(static_cast<int>(i)), 0, GetCellWidth(), CaptionHeight() - 2);
    // Columns without a label show their number, counted from 1. Surplus labels stay in labels_
    // and appear if the vector grows.
    captions_[i]->SetCaption(i < labels_.size() ? labels_[i] : std::to_string(i + 1));
  }
}

// ---- TQEVMatrixEdit ------------------------------------------------------------------

TQEVMatrixEdit::TQEVMatrixEdit(TComponent* owner) : TQEVCustomVectorEdit(owner) {
  ResizeCells(3, 3);
}

void TQEVMatrixEdit::DescribeProperties(TPropertyTable& t) {
  // Rows and Cols each resize the grid by way of their setters, while Values depends on both;
  // SetValues defers its check during loading, so their order in a form does not matter.
  t.Int("Rows", &Self::GetRows, &Self::SetRows).Default(3);
  t.Int("Cols", &Self::GetCols, &Self::SetCols).Default(3);
  t.Lines("Values", &Self::GetValues, &Self::SetValues);
}

}  // namespace lyrcore
