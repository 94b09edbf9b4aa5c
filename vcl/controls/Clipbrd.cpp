/*
 * Sends each write and clear to the installed store, or to the clipboard's own text without one;
 * that own text stays untouched meanwhile and shows again once the store is removed.
 */
#include "vcl/controls/Clipbrd.h"

#include <utility>

namespace vcl {

void TClipboard::SetAsText(const std::string& text) {
  if (store_) {
    store_->SetText(text);
    return;
  }
  text_ = text;
  hasText_ = true;
}

void TClipboard::Clear() {
  if (store_) {
    store_->Clear();
    return;
  }
  text_.clear();
  hasText_ = false;
}

std::unique_ptr<TClipboardStore> TClipboard::SetStore(std::unique_ptr<TClipboardStore> store) {
  return std::exchange(store_, std::move(store));
}

TClipboard& Clipboard() {
  static TClipboard clipboard;
  return clipboard;
}

}  // namespace vcl
