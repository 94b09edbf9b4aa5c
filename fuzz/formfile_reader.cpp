// Reads arbitrary bytes as a form file into a fresh root. A read error is
// the expected outcome for most inputs; a crash, hang or leak is a bug.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vcl/classes/Streaming.h"
#include "vcl/classes/Strings.h"
#include "vcl/classes/TypInfo.h"

namespace {

enum TFuzzKind : std::uint8_t { fkOne, fkTwo, fkThree };
VCL_ENUM_NAMES(TFuzzKind, "fkOne", "fkTwo", "fkThree")

class TFuzzFont : public vcl::TPersistent {
  VCL_CLASS(TFuzzFont, vcl::TPersistent)

 public:
  static void DescribeProperties(vcl::TPropertyTable& t) {
    t.Color("Color", &Self::GetColor, &Self::SetColor).Default(0);
    t.SetOf("Kinds", &Self::GetKinds, &Self::SetKinds).Default({});
  }
  vcl::TColor GetColor() const { return color_; }
  void SetColor(vcl::TColor c) { color_ = c; }
  vcl::Set<TFuzzKind> GetKinds() const { return kinds_; }
  void SetKinds(vcl::Set<TFuzzKind> k) { kinds_ = k; }

 private:
  vcl::TColor color_ = 0;
  vcl::Set<TFuzzKind> kinds_;
};
VCL_REGISTER_ABSTRACT(TFuzzFont);

// One component class with a property of every kind.
class TFuzzComponent : public vcl::TComponent {
  VCL_CLASS(TFuzzComponent, vcl::TComponent)

 public:
  using vcl::TComponent::TComponent;
  // Ends the registration with the linked component, which would otherwise go on holding a pointer
  // to this destroyed one.
  ~TFuzzComponent() override { SetLink(nullptr); }
  static void DescribeProperties(vcl::TPropertyTable& t) {
    // Each Default repeats the initial value of its member below, and the two must change
    // together: a property at its default can be left out of the written text, and a fresh object
    // must then come up with the same value.
    t.Bool("Flag", &Self::GetFlag, &Self::SetFlag).Default(false);
    t.Enum("Kind", &Self::GetKind, &Self::SetKind).Default(fkOne);
    // Small and Big share one property kind at opposite ends of its range: a signed 8-bit value
    // from -128 to 127 and an unsigned 64-bit one.
    t.Int("Small", &Self::GetSmall, &Self::SetSmall).Default(0);
    t.Int("Big", &Self::GetBig, &Self::SetBig).Default(0);
    t.Float("Real", &Self::GetReal, &Self::SetReal);
    t.Float("Single", &Self::GetSingle, &Self::SetSingle);
    t.Currency("Money", &Self::GetMoney, &Self::SetMoney).Default(0);
    t.String("Text", &Self::GetText, &Self::SetText);
    t.Reference("Link", &Self::GetLink, &Self::SetLink);
    t.Object("Font", &Self::GetFont);
    t.Object("Lines", &Self::GetLines);
    t.Event("OnChange", &Self::OnChange);
  }
  void Notification(vcl::TComponent* c, vcl::TOperation op) override {
    vcl::TComponent::Notification(c, op);
    // The linked component is going away. Without this reset, the next SetLink, at the latest the
    // one in the destructor, would call into a dead object.
    if (op == vcl::opRemove && c == link_) link_ = nullptr;
  }
  bool GetFlag() const { return flag_; }
  void SetFlag(bool f) { flag_ = f; }
  TFuzzKind GetKind() const { return kind_; }
  void SetKind(TFuzzKind k) { kind_ = k; }
  std::int8_t GetSmall() const { return small_; }
  void SetSmall(std::int8_t s) { small_ = s; }
  std::uint64_t GetBig() const { return big_; }
  void SetBig(std::uint64_t b) { big_ = b; }
  long double GetReal() const { return real_; }
  void SetReal(long double r) { real_ = r; }
  float GetSingle() const { return single_; }
  void SetSingle(float s) { single_ = s; }
  std::int64_t GetMoney() const { return money_; }
  void SetMoney(std::int64_t m) { money_ = m; }
  const std::string& GetText() const { return text_; }
  void SetText(const std::string& t) { text_ = t; }
  TFuzzComponent* GetLink() const { return link_; }
  // Leaves the old link before joining the new one, so at most one link is registered at a time;
  // setting the same link again removes and renews it, and null just unlinks.
  void SetLink(TFuzzComponent* l) {
    if (link_) link_->RemoveFreeNotification(this);
    link_ = l;
    if (l) l->FreeNotification(this);
  }
  // The reader fills the font in place through this pointer, hence the cast from a const getter.
  // The component keeps ownership, and there is no setter to replace the object.
  TFuzzFont* GetFont() const { return const_cast<TFuzzFont*>(&font_); }
  vcl::TStringList* GetLines() const { return const_cast<vcl::TStringList*>(&lines_); }
  vcl::TNotifyEvent OnChange;

 private:
  bool flag_ = false;
  TFuzzKind kind_ = fkOne;
  std::int8_t small_ = 0;
  std::uint64_t big_ = 0;
  long double real_ = 0;
  float single_ = 0;
  std::int64_t money_ = 0;
  std::string text_;
  TFuzzComponent* link_ = nullptr;
  TFuzzFont font_;
  vcl::TStringList lines_;
};
VCL_REGISTER(TFuzzComponent);

class TFuzzRoot : public vcl::TComponent {
  VCL_CLASS(TFuzzRoot, vcl::TComponent)

 public:
  explicit TFuzzRoot(vcl::TComponent* owner) : vcl::TComponent(owner) {
    // Gives the text a handler name that an OnChange can refer to; the handler itself does
    // nothing.
    RegisterHandler<vcl::TNotifyEvent>("Changed", [](vcl::TObject*) {});
  }
};
VCL_REGISTER(TFuzzRoot);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // A read that throws midway leaves this root partly filled; it is still destroyed on return,
  // together with the components it owns.
  TFuzzRoot root(nullptr);
  try {
    vcl::ReadComponent(text, root);
    // What was read must write and read back.
    std::string written = vcl::WriteComponent(root);
    TFuzzRoot again(nullptr);
    vcl::ReadComponent(written, again);
    // Compares the two written texts, not the input, which may spell the same form differently. A
    // difference traps, so the fuzzer records the input as a crash.
    if (vcl::WriteComponent(again) != written) __builtin_trap();
  } catch (const vcl::EReadError&) {
  }
  return 0;
}
