// The literal notation of form files: the lexer, and conversion between a
// property's value and its text. Shared by the form reader and writer and by
// GetPropValueText/SetPropValueText.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/classes/TypInfo.h"

namespace vcl::formtext {

enum class TTokenKind : std::uint8_t {
  tkEof,
  tkIdent,    // letters, digits, '_' and dots: Font.Color, DataModule1.Source1
  tkInteger,  // -12, $FF
  tkFloat,    // 1.5, -0.001, 1.5E20
  tkString,   // 'It''s'#13#10'x' (decoded into Text)
  tkSymbol,   // one of = : [ ] ( ) , + < > { }
};

struct TToken {
  TTokenKind Kind = TTokenKind::tkEof;
  std::string Text;
  int Line = 1;
  bool Is(char symbol) const { return Kind == TTokenKind::tkSymbol && Text[0] == symbol; }
  bool IsIdent(const char* word) const;
};

// Splits form-file text into tokens. Errors raise EReadError naming the line.
class TLexer {
 public:
  explicit TLexer(std::string_view source) : src_(source) {}
  const TToken& Peek();
  TToken Next();
  // Consumes the symbol or raises EReadError("expected ...").
  void Expect(char symbol);
  TToken ExpectIdent();
  int Line();
  [[noreturn]] void Fail(const std::string& message, int line) const;

 private:
  TToken Scan();
  void SkipBlanks();
  void ScanString(TToken& token);
  void ScanNumber(TToken& token);
  void ScanIdent(TToken& token);

  std::string_view src_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool peeked_ = false;
  TToken next_;
};

// One property value as written: a number, string, identifier, set of
// identifiers or list of strings.
struct TValueText {
  enum class TKind : std::uint8_t { vkInteger, vkFloat, vkString, vkIdent, vkSet, vkList };
  TKind Kind = TKind::vkIdent;
  std::string Text;                // integer, float, string or identifier
  std::vector<std::string> Items;  // set members or list strings
  int Line = 1;
};

// Reads one value (strings joined with '+', sets, lists).
TValueText ParseValue(TLexer& lexer);
// Parses text that holds exactly one value.
TValueText ParseValueText(std::string_view text);

// 'It''s'#13#10 (UTF-8 bytes kept as they are).
std::string QuoteString(std::string_view s);
// A string written in chunks for long values: each at most maxBytes bytes
// of the original, cut at UTF-8 character boundaries.
std::vector<std::string> QuoteStringChunks(std::string_view s, std::size_t maxBytes);
// The shortest text that reads back to exactly the same value of the type.
std::string FormatFloat(long double value, TFloatType type);
// Amount x 10000 as an exact decimal: 12.5, -0.0001.
std::string FormatCurrency(std::int64_t amount);

// The text of a plain value (not a reference, sub-object or event).
std::string FormatValue(const TTypeInfo& type, const TPropValue& value);
// A value of the type from its text; raises EPropertyError when it does not fit.
TPropValue ConvertValue(const TTypeInfo& type, const TValueText& value);

}  // namespace vcl::formtext
