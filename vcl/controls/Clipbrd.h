// The process clipboard (text). It keeps its text itself unless a store is
// installed (the window backend installs the desktop's clipboard).
#pragma once

#include <memory>
#include <string>

namespace vcl {

// Where the clipboard's text lives.
class TClipboardStore {
 public:
  virtual ~TClipboardStore() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual bool HasText() const = 0;
  virtual void Clear() = 0;
};

class TClipboard {
 public:
  std::string AsText() const { return store_ ? store_->Text() : text_; }
  void SetAsText(const std::string& text);
  bool HasText() const { return store_ ? store_->HasText() : hasText_; }
  void Clear();
  // Installs a store and answers the one it replaces; null: the clipboard
  // keeps its text itself again.
  std::unique_ptr<TClipboardStore> SetStore(std::unique_ptr<TClipboardStore> store);

 private:
  std::string text_;
  bool hasText_ = false;
  std::unique_ptr<TClipboardStore> store_;
};

TClipboard& Clipboard();

}  // namespace vcl
