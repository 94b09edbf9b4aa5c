// Edits of vectors and matrices of numbers: a panel of number cells, one
// edit per element, laid out in rows and columns. TQEVVectorEdit is one row
// of Count cells, TQEVLabelledVectorEdit the same with a caption above each
// cell, TQEVMatrixEdit Rows x Cols cells.
//
// A cell shows its element with Decimals decimals. Typing in a cell changes
// nothing else; leaving it reads its text (the locale's number form: sign,
// digits with thousand separators, decimal separator, exponent). A text that
// is not a finite number is refused with EConvertError, the element keeps
// its value and the cell shows it again. The panel sizes itself to its
// cells (CellWidth wide, 24 high, 4 apart).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lyrcore/QEVComposite.h"
#include "lyrcore/QEVControls.h"
#include "lyrcore/QEVStats.h"

namespace vcl {
class TEdit;
class TLabel;
}  // namespace vcl

namespace lyrcore {

// Reads a cell's text: false for anything but a finite number in the
// locale's form.
bool TryCellText2Float(std::string_view text, Extended& value);

class TQEVCustomVectorEdit : public TQEVCustomPanel, public IQEVComposite {
  VCL_CLASS(TQEVCustomVectorEdit, TQEVCustomPanel)

 public:
  explicit TQEVCustomVectorEdit(vcl::TComponent* owner);
  // Adds Decimals (4), CellWidth (64), ReadOnly (false) and OnChange; the
  // derived classes add their sizes, then Values. Hides the panel's
  // Caption, bevels and alignment.
  static void DescribeProperties(vcl::TPropertyTable& t);

  // The elements, row by row.
  const TQEVFloatVector& Vector() const { return values_; }
  int RowCount() const { return rows_; }
  int ColCount() const { return cols_; }
  // Raises EListError outside the cells; SetCell raises EConvertError for
  // an infinite or NaN value.
  Extended Cell(int row, int col) const;
  void SetCell(int row, int col, Extended value);
  vcl::TEdit* CellEdit(int row, int col) const;

  // The elements as texts that read back exactly (form-file notation).
  // Setting them while the form file is read takes them as they come (the
  // sizes may follow); a count that does not fit the cells is then filled
  // with 0 or cut, and reported once to the application's handler, so the
  // form still opens. Otherwise there must be one per cell (EConvertError,
  // nothing changed). A text that is not a finite number raises
  // EConvertError naming it and changes nothing.
  std::vector<std::string> GetValues() const;
  void SetValues(const std::vector<std::string>& lines);
  std::uint8_t GetDecimals() const { return decimals_; }
  void SetDecimals(std::uint8_t value);
  int GetCellWidth() const { return cellWidth_; }
  void SetCellWidth(int value);
  bool GetReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value);

  // After an element changed through a cell.
  vcl::TNotifyEvent OnChange;

  // IQEVComposite: the first cell; the cells' texts, blank between cells,
  // "; " between rows; never null.
  vcl::TWinControl* FirstInnerEdit() const override;
  std::string CompositeText() const override;
  bool CompositeIsNull() const override { return false; }

 protected:
  // Rows x cols cells; elements that still have a cell keep their values,
  // new ones are 0. Raises EInvalidOperation for a size below 1 or above 64.
  void ResizeCells(int rows, int cols);
  void Loaded() override;
  // Makes the cells anew for the size, the cell width and CaptionHeight.
  void RebuildCells();
  // The left edge of the cells of column col.
  int CellLeft(int col) const;
  // The height above the first row for captions (0 here).
  virtual int CaptionHeight() const { return 0; }
  // Runs after the cells were made anew (nothing here).
  virtual void CellsRebuilt() {}

 private:
  void ShowCell(std::size_t index);
  void CellExit(std::size_t index);
  std::size_t IndexOf(int row, int col) const;

  int rows_ = 1;
  int cols_ = 3;
  TQEVFloatVector values_;
  // The values read from a form file before the sizes.
  TQEVFloatVector pendingValues_;
  bool hasPendingValues_ = false;
  std::vector<vcl::TEdit*> cells_;
  std::uint8_t decimals_ = 4;
  int cellWidth_ = 64;
  bool readOnly_ = false;
};

// One row of Count (3) cells.
class TQEVVectorEdit : public TQEVCustomVectorEdit {
  VCL_CLASS(TQEVVectorEdit, TQEVCustomVectorEdit)

 public:
  using TQEVCustomVectorEdit::TQEVCustomVectorEdit;
  // Count, then Values.
  static void DescribeProperties(vcl::TPropertyTable& t);

  int GetCount() const { return ColCount(); }
  void SetCount(int value) { ResizeCells(1, value); }
  // Takes the vector's size as Count (at least one element).
  void SetVector(const TQEVFloatVector& values);
};

// A vector edit with a caption above each cell: Labels, one a line; a cell
// without one is captioned with its element number (1, 2, ...).
class TQEVLabelledVectorEdit : public TQEVVectorEdit {
  VCL_CLASS(TQEVLabelledVectorEdit, TQEVVectorEdit)

 public:
  explicit TQEVLabelledVectorEdit(vcl::TComponent* owner);
  // Adds Labels.
  static void DescribeProperties(vcl::TPropertyTable& t);

  std::vector<std::string> GetLabels() const { return labels_; }
  void SetLabels(const std::vector<std::string>& value);
  // The caption above element index (0-based).
  vcl::TLabel* CaptionLabel(int index) const;

 protected:
  int CaptionHeight() const override { return 18; }
  // One caption per column, above its cell.
  void CellsRebuilt() override;

 private:
  std::vector<std::string> labels_;
  std::vector<vcl::TLabel*> captions_;
};

// Rows x Cols (3 x 3) cells.
class TQEVMatrixEdit : public TQEVCustomVectorEdit {
  VCL_CLASS(TQEVMatrixEdit, TQEVCustomVectorEdit)

 public:
  explicit TQEVMatrixEdit(vcl::TComponent* owner);
  // Rows, Cols, then Values.
  static void DescribeProperties(vcl::TPropertyTable& t);

  int GetRows() const { return RowCount(); }
  void SetRows(int value) { ResizeCells(value, ColCount()); }
  int GetCols() const { return ColCount(); }
  void SetCols(int value) { ResizeCells(RowCount(), value); }
};

}  // namespace lyrcore
