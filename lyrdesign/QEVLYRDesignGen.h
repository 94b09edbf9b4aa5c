// The design settings and the money and calculator property editors.
#pragma once

#include "vcl/design/DesignEditors.h"

namespace lyrdesign {

// The design settings, one byte each, with C names so that a designer host
// finds them in the loaded package. Read from the user's settings when the
// package loads, written when the About/Config dialog closes with OK
// (QEVLYRDesignAbout.h).
extern "C" {
// Money text in the inspector with thousand separators.
extern bool DesignThousandSeparators;
// Money text in the inspector with the currency symbol.
extern bool DesignCurrencySymbol;
// Register installs the calculator editor for float properties.
extern bool DesignCalcInFloats;
}

// The three money editors show the amount as money text, in the form the two
// first settings choose (QEVUseCurrencySymbol is restored after each text),
// and read it strictly: text that is not one amount of the type raises
// EConvertError and the property keeps its value. A selection is equal when
// every component holds the same amount.
class TQEVMoneyProperty : public vcl::TPropertyEditor {
 public:
  vcl::TPropertyAttributes GetAttributes() const override;
  bool AllEqual() const override;
};

class TQEVCurrProperty : public TQEVMoneyProperty {
  VCL_PROPERTY_EDITOR(TQEVCurrProperty)

 public:
  int GetEditLimit() const override { return 19; }
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

class TQEVLongCurrProperty : public TQEVMoneyProperty {
  VCL_PROPERTY_EDITOR(TQEVLongCurrProperty)

 public:
  int GetEditLimit() const override { return 32; }
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

// The platform's Currency. Shown with the locale's currency decimals, or
// more (up to four) when the amount has them, so the text is the exact amount.
class TQEVCurrencyProperty : public TQEVMoneyProperty {
  VCL_PROPERTY_EDITOR(TQEVCurrencyProperty)

 public:
  int GetEditLimit() const override { return 32; }
  std::string GetValue() const override;
  void SetValue(const std::string& text) override;
};

// Float properties with the calculator behind the ellipsis button: Edit
// opens it captioned "QEV Calc" at 4 decimals on the value and writes the
// accepted result; a cancelled calculator changes nothing, and a result the
// property's type cannot hold (above a Single's range) raises EConvertError
// and changes nothing.
class TQEVCalcProperty : public vcl::TFloatProperty {
  VCL_PROPERTY_EDITOR(TQEVCalcProperty)

 public:
  vcl::TPropertyAttributes GetAttributes() const override;
  void Edit() override;
};

}  // namespace lyrdesign
