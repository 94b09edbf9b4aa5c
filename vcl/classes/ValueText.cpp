/*
 * Translates between the text of a form file and typed property values, in both directions. When
 * reading, TLexer cuts the source into tokens with one token of lookahead, ParseValue groups them
 * into a TValueText that records only the syntax, and ConvertValue then checks that against a
 * TTypeInfo and produces a TPropValue. When writing, FormatValue picks the notation from the same
 * type info. Syntax errors found through the lexer raise EReadError with a line number, while
 * values that do not suit their type raise EPropertyError without one. Number handling does not
 * depend on the program's locale.
 */
#include "vcl/classes/ValueText.h"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "vcl/sysutils/Utf8.h"

namespace vcl::formtext {

namespace {

// Compares ASCII ranges directly, so the locale has no influence and bytes of UTF-8 sequences
// never start an identifier.
bool IsIdentStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
// Counting the dot makes a dotted name such as Font.Color one token. ScanNumber also relies on it
// to reject 1.2.3.
bool IsIdentChar(char c) {
  return IsIdentStart(c) || IsDigit(c) || c == '.';
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

[[noreturn]] void BadValue(const std::string& message) {
  throw EPropertyError(message);
}

}  // namespace

bool TToken::IsIdent(const char* word) const {
  return Kind == TTokenKind::tkIdent && SameName(Text, word);
}

// ---- TLexer ----

void TLexer::Fail(const std::string& message, int line) const {
  throw EReadError("Line " + std::to_string(line) + ": " + message);
}

// Scans at most once per token: the result stays in next_ until Next() takes it. The reference
// points at next_, so copy what you need before calling Next().
const TToken& TLexer::Peek() {
  if (!peeked_) {
    next_ = Scan();
    peeked_ = true;
  }
  return next_;
}

// Peek() guarantees that next_ is filled. Clearing the flag makes the following Peek() scan again,
// which matters because next_ has been moved from.
TToken TLexer::Next() {
  Peek();
  peeked_ = false;
  return std::move(next_);
}

// This is the line of the token about to be read, not of the last one taken. It may have to scan,
// so it can raise on bad input.
int TLexer::Line() {
  return Peek().Line;
}

void TLexer::Expect(char symbol) {
  TToken t = Next();
  if (!t.Is(symbol)) Fail(std::string("'") + symbol + "' expected", t.Line);
}

TToken TLexer::ExpectIdent() {
  TToken t = Next();
  if (t.Kind != TTokenKind::tkIdent) Fail("Identifier expected", t.Line);
  return t;
}

// Only '\n' advances the line count, so a "\r\n" pair counts as one line.
void TLexer::SkipBlanks() {
  while (pos_ < src_.size()) {
    char c = src_[pos_];
    if (c == '\n')
      ++line_;
    else if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v')
      return;
    ++pos_;
  }
}

// The line is recorded after the blanks are skipped, so it is where the token starts. At the end
// of input the token keeps its initial kind, and further calls give the same result because pos_
// no longer moves.
TToken TLexer::Scan() {
  SkipBlanks();
  TToken token;
  token.Line = line_;
  if (pos_ >= src_.size()) return token;
  char c = src_[pos_];
  if (c == '\'' || c == '#') {
    ScanString(token);
  } else if (IsDigit(c) || c == '$' ||
             (c == '-' && pos_ + 1 < src_.size() &&
              (IsDigit(src_[pos_ + 1]) || src_[pos_ + 1] == '$'))) {
    // A minus belongs to the number only when a digit or '$' follows directly, so "-5" is one
    // token and "- 5" is an invalid character.
    ScanNumber(token);
  } else if (IsIdentStart(c) ||
             (c == '-' && pos_ + 1 < src_.size() && IsIdentStart(src_[pos_ + 1]))) {
    ScanIdent(token);
  } else if (std::strchr("=:[](),+<>{}", c) && c != '\0') {
    // strchr also finds the terminator of its list, hence the extra test that keeps a NUL byte in
    // the source from passing as a symbol.
    token.Kind = TTokenKind::tkSymbol;
    token.Text = std::string(1, c);
    ++pos_;
  } else {
    Fail("Invalid character (byte " + std::to_string(static_cast<unsigned char>(c)) + ")", line_);
  }
  return token;
}

void TLexer::ScanIdent(TToken& token) {
  token.Kind = TTokenKind::tkIdent;
  std::size_t start = pos_;
  if (src_[pos_] == '-') ++pos_;  // only for -INF
  while (pos_ < src_.size() && IsIdentChar(src_[pos_])) ++pos_;
  token.Text = std::string(src_.substr(start, pos_ - start));
  // "-INF" is the one name that may carry a minus; "-Foo" fails here.
  if (token.Text[0] == '-' && !SameName(token.Text, "-INF")) Fail("Invalid identifier", line_);
}

// Checks only the shape of the number and keeps its text verbatim, sign and '$' included. Range
// checks must wait for the conversion, where the type is known.
void TLexer::ScanNumber(TToken& token) {
  std::size_t start = pos_;
  token.Kind = TTokenKind::tkInteger;
  if (src_[pos_] == '-') ++pos_;
  if (pos_ < src_.size() && src_[pos_] == '$') {
    ++pos_;
    std::size_t digits = pos_;
    while (pos_ < src_.size() && IsHexDigit(src_[pos_])) ++pos_;
    if (pos_ == digits) Fail("Hexadecimal digits expected", line_);
  } else {
    while (pos_ < src_.size() && IsDigit(src_[pos_])) ++pos_;
    if (pos_ < src_.size() && src_[pos_] == '.') {
      token.Kind = TTokenKind::tkFloat;
      // Digits after the point are optional, so "1." is a valid float.
      ++pos_;
      while (pos_ < src_.size() && IsDigit(src_[pos_])) ++pos_;
    }
    if (pos_ < src_.size() && (src_[pos_] == 'E' || src_[pos_] == 'e')) {
      token.Kind = TTokenKind::tkFloat;
      ++pos_;
      if (pos_ < src_.size() && (src_[pos_] == '+' || src_[pos_] == '-')) ++pos_;
      std::size_t digits = pos_;
      while (pos_ < src_.size() && IsDigit(src_[pos_])) ++pos_;
      if (pos_ == digits) Fail("Exponent expected", line_);
    }
  }
  // A number must not run into a name or a second point. Without this test "12abc" would silently
  // become two tokens.
  if (pos_ < src_.size() && IsIdentChar(src_[pos_])) Fail("Invalid number", line_);
  token.Text = std::string(src_.substr(start, pos_ - start));
}

// Collects quoted runs and #n character codes that touch each other into one token of UTF-8 text:
// 'a'#13#10'b' is a single four-character string.
void TLexer::ScanString(TToken& token) {
  token.Kind = TTokenKind::tkString;
  std::uint32_t highSurrogate = 0;  // a UTF-16 pair written as #55357#56832
  while (pos_ < src_.size() && (src_[pos_] == '\'' || src_[pos_] == '#')) {
    if (src_[pos_] == '\'') {
      // A quoted run, even an empty one, separates the halves of a surrogate pair, so a pending
      // high half can no longer be completed.
      if (highSurrogate) Fail("Unpaired surrogate in string", line_);
      ++pos_;
      for (;;) {
        // Quoted text cannot span lines; a line break inside a string has to be written as a code
        // such as #13 or #10.
        if (pos_ >= src_.size() || src_[pos_] == '\n' || src_[pos_] == '\r')
          Fail("Unterminated string", line_);
        if (src_[pos_] == '\'') {
          // Two quotes in a row stand for one quote character and do not end the run: 'It''s'
          // gives It's.
          if (pos_ + 1 < src_.size() && src_[pos_ + 1] == '\'') {
            token.Text += '\'';
            pos_ += 2;
            continue;
          }
          ++pos_;
          break;
        }
        token.Text += src_[pos_++];
      }
      continue;
    }
    ++pos_;  // '#'
    bool hex = pos_ < src_.size() && src_[pos_] == '$';
    if (hex) ++pos_;
    std::size_t start = pos_;
    while (pos_ < src_.size() && (hex ? IsHexDigit(src_[pos_]) : IsDigit(src_[pos_]))) ++pos_;
    std::uint32_t cp = 0;
    // An empty digit run is caught by the test on start, and a code too big for 32 bits shows up
    // in ec. The remaining values are held to the Unicode maximum, 0x10FFFF.
    auto [end, ec] = std::from_chars(src_.data() + start, src_.data() + pos_, cp, hex ? 16 : 10);
    if (pos_ == start || ec != std::errc() || cp > 0x10FFFF)
      Fail("Invalid character code in string", line_);
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (highSurrogate) Fail("Unpaired surrogate in string", line_);
      // The high half is held back until the next code arrives, because half a pair has no valid
      // UTF-8 form.
      highSurrogate = cp;
      continue;
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
      if (!highSurrogate) Fail("Unpaired surrogate in string", line_);
      // For #55357#56832 the halves are 0xD83D and 0xDE00: 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      cp = 0x10000 + ((highSurrogate - 0xD800) << 10) + (cp - 0xDC00);
      highSurrogate = 0;
    } else if (highSurrogate) {
      Fail("Unpaired surrogate in string", line_);
    }
    Utf8Append(token.Text, static_cast<char32_t>(cp));
  }
  // Catches a string that ends right after a high half, which the loop itself does not see.
  if (highSurrogate) Fail("Unpaired surrogate in string", line_);
}

// ---- Values ----

namespace {

// Joins pieces written as 'abc' + 'def'. Blanks between tokens are skipped, so the pieces may
// stand on separate lines. The caller must already have taken first and checked that it is a
// string.
std::string ParseStringValue(TLexer& lexer, TToken first) {
  std::string text = std::move(first.Text);
  while (lexer.Peek().Is('+')) {
    lexer.Next();
    TToken part = lexer.Next();
    if (part.Kind != TTokenKind::tkString) lexer.Fail("String expected after '+'", part.Line);
    text += part.Text;
  }
  return text;
}

}  // namespace

// Takes exactly one value and leaves whatever follows it unread for the caller. An identifier is
// kept as vkIdent without deciding whether it names an enumeration value, a colour or something
// else; that needs the type.
TValueText ParseValue(TLexer& lexer) {
  TToken t = lexer.Next();
  TValueText value;
  value.Line = t.Line;
  switch (t.Kind) {
    case TTokenKind::tkString:
      value.Kind = TValueText::TKind::vkString;
      value.Text = ParseStringValue(lexer, std::move(t));
      return value;
    case TTokenKind::tkInteger:
      value.Kind = TValueText::TKind::vkInteger;
      value.Text = std::move(t.Text);
      return value;
    case TTokenKind::tkFloat:
      value.Kind = TValueText::TKind::vkFloat;
      value.Text = std::move(t.Text);
      return value;
    case TTokenKind::tkIdent:
      value.Kind = TValueText::TKind::vkIdent;
      value.Text = std::move(t.Text);
      return value;
    case TTokenKind::tkEof:
      // Fail throws, so control does not fall into the next case.
      lexer.Fail("Value expected", t.Line);
    case TTokenKind::tkSymbol:
      break;
  }
  if (t.Is('[')) {
    value.Kind = TValueText::TKind::vkSet;
    // The empty set needs its own test because the loop below insists on an identifier first. For
    // the same reason a trailing comma, as in [a,], is an error.
    if (lexer.Peek().Is(']')) {
      lexer.Next();
      return value;
    }
    for (;;) {
      value.Items.push_back(lexer.ExpectIdent().Text);
      TToken sep = lexer.Next();
      if (sep.Is(']')) return value;
      if (!sep.Is(',')) lexer.Fail("',' or ']' expected", sep.Line);
    }
  }
  if (t.Is('(')) {
    value.Kind = TValueText::TKind::vkList;
    // Items are separated by blanks alone, and '+' binds to the item before it: ('a' 'b' + 'c')
    // holds a and bc.
    for (;;) {
      TToken item = lexer.Next();
      if (item.Is(')')) return value;
      if (item.Kind != TTokenKind::tkString) lexer.Fail("String or ')' expected", item.Line);
      value.Items.push_back(ParseStringValue(lexer, std::move(item)));
    }
  }
  if (t.Is('{') || t.Is('<')) lexer.Fail("Binary data and collections are not supported", t.Line);
  lexer.Fail("Value expected", t.Line);
}

// The text must be one value with nothing but blanks after it; "1 2" raises EPropertyError,
// whereas malformed syntax raises EReadError from the lexer.
TValueText ParseValueText(std::string_view text) {
  TLexer lexer(text);
  TValueText value = ParseValue(lexer);
  if (lexer.Peek().Kind != TTokenKind::tkEof) BadValue("Unexpected text after the value");
  return value;
}

// ---- Formatting ----

std::string QuoteString(std::string_view s) {
  // Control characters are written as codes outside the quotes and other bytes, UTF-8 included,
  // are copied, so a, line feed, b becomes 'a'#10'b'. ScanString reads this form back.
  std::string out;
  bool quoted = false;
  for (char c : s) {
    // Where plain char is signed, UTF-8 bytes are negative and would pass the test below as
    // control characters.
    auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) {
      if (quoted) out += '\'';
      quoted = false;
      out += '#';
      out += std::to_string(u);
      continue;
    }
    if (!quoted) out += '\'';
    quoted = true;
    if (c == '\'') out += '\'';
    out += c;
  }
  if (quoted) out += '\'';
  // An empty string still needs a token, or the reader would find no value.
  if (out.empty()) out = "''";
  return out;
}

// Splits a long string into separately quoted pieces that ParseStringValue can join again when '+'
// stands between them. maxBytes limits the raw bytes, so a quoted piece can be longer; it must be
// at least 1 for the loop to advance. Empty input yields one '' piece.
std::vector<std::string> QuoteStringChunks(std::string_view s, std::size_t maxBytes) {
  std::vector<std::string> chunks;
  std::size_t start = 0;
  while (start < s.size() || chunks.empty()) {
    // With maxBytes 3, the bytes a, b, C3, A9 would be cut before A9, so end moves back from 3 to
    // 2 and the two-byte character goes whole into the next piece. Stopping at start + 1 ensures
    // progress.
    std::size_t end = std::min(s.size(), start + maxBytes);
    // Do not cut a UTF-8 sequence (continuation bytes are 10xxxxxx).
    while (end < s.size() && end > start + 1 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
      --end;
    chunks.push_back(QuoteString(s.substr(start, end - start)));
    start = end;
  }
  return chunks;
}

namespace {

// Digits and decimal exponent of the shortest round-tripping form.
template <typename F>
std::string ShortestFloat(F value) {
  // The value must be finite, because infinities and NaN produce no 'e' to split at; FormatFloat
  // deals with them first. Without a precision argument, to_chars emits the fewest digits that
  // read back to the same F.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  (void)ec;
  std::string sci(buf, end);  // [-]d[.ddd]e[+-]xx
  std::size_t e = sci.find('e');
  std::string mantissa = sci.substr(0, e);
  int exponent = std::stoi(sci.substr(e + 1));
  bool negative = mantissa[0] == '-';
  std::string digits;
  for (char c : mantissa)
    if (IsDigit(c)) digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  int n = static_cast<int>(digits.size());
  // Exponents from -5 to 17 use plain notation. Digits 15 with exponent 3 give 1500, 125 with
  // exponent 1 gives 12.5, and 5 with exponent -2 gives 0.05; 1E18 is the first power of ten
  // written with an exponent.
  if (exponent >= -5 && exponent < 18) {
    if (exponent < 0) {
      out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= n) {
      out += digits + std::string(static_cast<std::size_t>(exponent + 1 - n), '0');
    } else {
      out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
             digits.substr(static_cast<std::size_t>(exponent + 1));
    }
  } else {
    out += digits.substr(0, 1);
    if (n > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exponent);
  }
  return out;
}

}  // namespace

// Narrows to the declared type before formatting. A Single holding 0.1 thus prints as 0.1 and not
// with the extra digits its long double copy would need. The words for NaN and the infinities are
// those ParseFloat accepts.
std::string FormatFloat(long double value, TFloatType type) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  switch (type) {
    case TFloatType::ftSingle:
      return ShortestFloat(static_cast<float>(value));
    case TFloatType::ftDouble:
      return ShortestFloat(static_cast<double>(value));
    default:
      return ShortestFloat(value);
  }
}

std::string FormatCurrency(std::int64_t amount) {
  // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude does not
  // fit a signed one.
  std::uint64_t magnitude =
      amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
  std::string out = amount < 0 ? "-" : "";
  out += std::to_string(magnitude / 10000);
  std::string frac = std::to_string(magnitude % 10000);
  // The fraction must regain its leading zeros before trailing ones are dropped: 10500 splits into
  // 1 and "500", which becomes "0500", then "05", giving 1.05.
  frac.insert(0, 4 - frac.size(), '0');
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  if (!frac.empty()) out += "." + frac;
  return out;
}

// The value must be in the channel that belongs to the type, otherwise std::get throws
// std::bad_variant_access. Classes and events have no text here and raise EPropertyError.
std::string FormatValue(const TTypeInfo& type, const TPropValue& value) {
  switch (type.Kind()) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64: {
      std::int64_t ord = std::get<std::int64_t>(value);
      std::string ident;
      if (type.OrdToIdent(ord, ident)) return ident;
      // An unsigned 64-bit value travels as the int64 with the same bits, so a stored -1 must
      // print as 18446744073709551615.
      if (type.OrdType() == TOrdType::otUQWord)
        return std::to_string(static_cast<std::uint64_t>(ord));
      return std::to_string(ord);
    }
    case TTypeKind::tkEnumeration:
      return type.EnumName(static_cast<int>(std::get<std::int64_t>(value)));
    case TTypeKind::tkSet: {
      auto bits = static_cast<std::uint64_t>(std::get<std::int64_t>(value));
      const TTypeInfo* element = type.ElementType();
      std::string out = "[";
      for (int i = 0; i < 64; ++i) {
        // Bit i stands for the element with ordinal i, so a mask of 5 lists elements 0 and 2, in
        // ordinal order.
        if (!(bits & (std::uint64_t{1} << i))) continue;
        if (out.size() > 1) out += ", ";
        out += element ? element->EnumName(i) : std::to_string(i);
      }
      return out + "]";
    }
    case TTypeKind::tkFloat:
      // Currency and Comp are of kind tkFloat but travel as int64, so both must be handled before
      // the long double channel is read.
      if (type.FloatType() == TFloatType::ftCurr)
        return FormatCurrency(std::get<std::int64_t>(value));
      if (type.FloatType() == TFloatType::ftComp)
        return std::to_string(std::get<std::int64_t>(value));
      return FormatFloat(std::get<long double>(value), type.FloatType());
    case TTypeKind::tkString:
      return QuoteString(std::get<std::string>(value));
    case TTypeKind::tkStringList: {
      std::string out = "(";
      for (const std::string& s : std::get<std::vector<std::string>>(value)) {
        if (out.size() > 1) out += ' ';
        out += QuoteString(s);
      }
      return out + ")";
    }
    case TTypeKind::tkClass:
    case TTypeKind::tkMethod:
      break;
  }
  BadValue("A " + type.Name() + " has no value text");
}

// ---- Conversion ----

namespace {

// Succeeds only if every character is a hex digit and the result fits 64 bits; an empty string
// fails too.
bool ParseHex(std::string_view digits, std::uint64_t& out) {
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out, 16);
  return ec == std::errc() && end == digits.data() + digits.size();
}

// An integer literal: decimal or $hex, optionally negative; hex is a bit
// pattern, so $FFFFFFFFFFFFFFFF reads as -1 in an int64.
std::int64_t ParseInteger(const TTypeInfo& type, const std::string& text) {
  bool negative = !text.empty() && text[0] == '-';
  std::string_view body(text);
  if (negative) body.remove_prefix(1);
  std::uint64_t magnitude = 0;
  bool ok;
  if (!body.empty() && body[0] == '$') {
    ok = ParseHex(body.substr(1), magnitude);
  } else {
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
    ok = ec == std::errc() && end == body.data() + body.size();
  }
  if (!ok) BadValue(text + " is not a valid integer");
  // Only a literal without a minus for an otUQWord type may exceed 2^63 - 1; it is then carried as
  // a negative int64. For the rest the limit is 2^63 - 1, or 2^63 after a minus, which admits the
  // smallest int64.
  bool fitsUnsigned64 = type.OrdType() == TOrdType::otUQWord && !negative;
  if (!fitsUnsigned64) {
    std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    if (magnitude > limit) BadValue(text + " is out of range for " + type.Name());
  }
  std::int64_t value =
      negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  // Types of at most 32 bits have a narrower range of their own; 64-bit types were already bounded
  // by the limit above.
  if (type.Kind() == TTypeKind::tkInteger && (value < type.MinValue() || value > type.MaxValue()))
    BadValue(text + " is out of range for " + type.Name());
  return value;
}

// strto*_l in the C locale: unlike from_chars it accepts subnormal results.
locale_t CLocale() {
  // Created on first use and kept for the rest of the program. The decimal separator is therefore
  // a point whatever locale the program sets.
  static locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
  return c;
}

template <typename F>
long double ParseFloatAs(const std::string& text) {
  // Parses straight into F so that the decimal text is rounded once; going through long double
  // first could round a Single or Double twice.
  char* end = nullptr;
  // The strto functions set errno on a range error but do not clear it on success, so an old value
  // would be mistaken for a new error.
  errno = 0;
  F value;
  if constexpr (std::is_same_v<F, float>)
    value = strtof_l(text.c_str(), &end, CLocale());
  else if constexpr (std::is_same_v<F, double>)
    value = strtod_l(text.c_str(), &end, CLocale());
  else
    value = strtold_l(text.c_str(), &end, CLocale());
  if (end != text.c_str() + text.size()) BadValue(text + " is not a valid floating-point value");
  // Tells a literal that is really zero from one that underflowed. Digits of the exponent do not
  // count: in 0E5 the 5 comes after the E, so the result is false. A missing match is npos, the
  // largest position, which makes both comparisons come out right.
  bool nonZeroDigits = text.find_first_of("123456789") < text.find_first_of("Ee");
  // ERANGE is also reported for subnormal results, which are accepted. Only overflow to infinity
  // and a nonzero literal that became 0, such as 1E-400 as a Double, are errors.
  if (errno == ERANGE && (std::isinf(value) || (value == 0 && nonZeroDigits)))
    BadValue(text + " is out of range");
  return value;
}

long double ParseFloat(TFloatType type, const TValueText& v) {
  if (v.Kind == TValueText::TKind::vkIdent) {
    if (SameName(v.Text, "INF")) return std::numeric_limits<long double>::infinity();
    if (SameName(v.Text, "-INF")) return -std::numeric_limits<long double>::infinity();
    if (SameName(v.Text, "NAN")) return std::numeric_limits<long double>::quiet_NaN();
  }
  if (v.Kind != TValueText::TKind::vkFloat && v.Kind != TValueText::TKind::vkInteger)
    BadValue("Floating-point value expected");
  // Hex literals go through the integer parser, since the strto functions do not know the '$'
  // prefix; $10 gives 16.
  if (v.Text.find('$') != std::string::npos)
    return static_cast<long double>(ParseInteger(TypeInfo<std::int64_t>(), v.Text));
  switch (type) {
    case TFloatType::ftSingle:
      return ParseFloatAs<float>(v.Text);
    case TFloatType::ftDouble:
      return ParseFloatAs<double>(v.Text);
    default:
      return ParseFloatAs<long double>(v.Text);
  }
}

// A decimal literal as an exact amount x 10000, rounding half away from
// zero past the fourth decimal.
std::int64_t ParseCurrency(const TValueText& v) {
  if (v.Kind != TValueText::TKind::vkFloat && v.Kind != TValueText::TKind::vkInteger)
    BadValue("Currency value expected");
  const std::string& text = v.Text;
  if (text.find('$') != std::string::npos)
    return ParseInteger(TypeInfo<std::int64_t>(), text) * 10000;
  // Works on decimal digits throughout, so no binary rounding creeps in. For -1.23456 the digits
  // are 123456 with exponent -5, so shift is -1: the 6 is dropped and rounds 12345 up to 12346,
  // giving -12346, or -1.2346.
  bool negative = text[0] == '-';
  std::string digits;
  int exponent = 0;  // of the last digit collected
  std::size_t i = negative ? 1 : 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) digits += text[i];
  if (i < text.size() && text[i] == '.')
    for (++i; i < text.size() && IsDigit(text[i]); ++i, --exponent) digits += text[i];
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    int e = 0;
    // from_chars accepts a minus but not a plus, so a plus is stepped over here. The lexer
    // guarantees at least one digit after the E and its sign.
    auto [end, ec] = std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0),
                                     text.data() + text.size(), e);
    // Capping the exponent at 100 also keeps the zero padding below short.
    if (ec != std::errc() || std::abs(e) > 100) BadValue(text + " is out of range for Currency");
    (void)end;
    exponent += e;
  }
  int shift = exponent + 4;  // digits x 10^shift = amount x 10000
  bool roundUp = false;
  if (shift < 0) {
    auto drop = static_cast<std::size_t>(-shift);
    // When more digits are to go than exist, the amount is below a tenth of the smallest unit and
    // becomes 0, as for 1E-6. When the counts are equal, the first digit still decides: 5E-5
    // rounds up to 0.0001.
    if (drop > digits.size()) {
      digits.clear();
    } else {
      roundUp = digits[digits.size() - drop] >= '5';
      digits.resize(digits.size() - drop);
    }
  } else {
    // A positive shift pads with zeros: 1.5E2 has digits 15 and exponent 1, so five zeros make
    // 1500000, which is 150.
    digits.append(static_cast<std::size_t>(shift), '0');
  }
  // For all zeros the search returns npos, which min turns into the full length; digits ends up
  // empty and the magnitude stays 0.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  std::uint64_t magnitude = 0;
  if (!digits.empty()) {
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (ec != std::errc()) BadValue(text + " is out of range for Currency");
    (void)end;
  }
  if (roundUp) ++magnitude;
  std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  if (magnitude > limit) BadValue(text + " is out of range for Currency");
  return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace

// The reverse of FormatValue, returning the value in the channel that function reads. The syntax
// must match the kind of type: a number is not taken for an enumeration, nor an identifier for a
// string. Floating-point types do accept integer literals.
TPropValue ConvertValue(const TTypeInfo& type, const TValueText& v) {
  using K = TValueText::TKind;
  switch (type.Kind()) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64: {
      if (v.Kind == K::vkInteger) return ParseInteger(type, v.Text);
      std::int64_t ord;
      // Identifiers work only for types that have a name table, such as clRed for a colour.
      if (v.Kind == K::vkIdent && type.IdentToOrd(v.Text, ord)) return ord;
      BadValue("Invalid " + type.Name() + " value");
    }
    case TTypeKind::tkEnumeration: {
      int ord = v.Kind == K::vkIdent ? type.EnumValue(v.Text) : -1;
      if (ord < 0) BadValue("Invalid " + type.Name() + " value");
      return std::int64_t{ord};
    }
    case TTypeKind::tkSet: {
      if (v.Kind != K::vkSet) BadValue("Set expected");
      std::uint64_t bits = 0;
      for (const std::string& name : v.Items) {
        int ord = type.ElementType() ? type.ElementType()->EnumValue(name) : -1;
        // The upper bound keeps the shift below within 64 bits. Naming a member twice just sets
        // the same bit again.
        if (ord < 0 || ord >= 64) BadValue("Invalid member " + name + " of " + type.Name());
        bits |= std::uint64_t{1} << ord;
      }
      return static_cast<std::int64_t>(bits);
    }
    case TTypeKind::tkFloat:
      if (type.FloatType() == TFloatType::ftCurr) return ParseCurrency(v);
      // Comp holds whole numbers, so even 1.0 is refused because the lexer marks it as a float.
      if (type.FloatType() == TFloatType::ftComp) {
        if (v.Kind != K::vkInteger) BadValue("Integer expected");
        return ParseInteger(TypeInfo<std::int64_t>(), v.Text);
      }
      return ParseFloat(type.FloatType(), v);
    case TTypeKind::tkString:
      if (v.Kind != K::vkString) BadValue("String expected");
      return v.Text;
    case TTypeKind::tkStringList:
      if (v.Kind != K::vkList) BadValue("List of strings expected");
      return v.Items;
    case TTypeKind::tkClass:
    case TTypeKind::tkMethod:
      break;
  }
  BadValue("A " + type.Name() + " has no value text");
}

}  // namespace vcl::formtext
