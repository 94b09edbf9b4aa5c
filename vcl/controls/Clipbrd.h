// The process clipboard (text).
#pragma once

#include <string>

namespace vcl {

class TClipboard {
 public:
  std::string AsText() const { return text_; }
  void SetAsText(const std::string& text) {
    text_ = text;
    hasText_ = true;
  }
  bool HasText() const { return hasText_; }
  void Clear() {
    text_.clear();
    hasText_ = false;
  }

 private:
  std::string text_;
  bool hasText_ = false;
};

TClipboard& Clipboard();

}  // namespace vcl
