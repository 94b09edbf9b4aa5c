/*
 * Checks the suite's shared settings, its message channel and the type information of its
 * published types. The settings are namespace-level variables that outlive a test, so tests that
 * depend on their defaults call ResetQEVGlobals first and make temporary changes through a scope
 * guard. Messages go through one replaceable service, whose default form ends in a replaceable
 * message box handler; whatever a test installs has to be taken out again before it ends. The last
 * tests send an amount and a layout through a component's property table as text.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "lyrcore/QEVGlobals.h"
#include "lyrcore/QEVMessages.h"
#include "lyrcore/QEVResStrings.h"
#include "vcl/controls/Dialogs.h"

namespace lyrcore {
namespace {

TEST(Globals, StartingValuesAreTheFormFileDefaults) {
  ResetQEVGlobals();
  EXPECT_EQ(QEVROColor, 13417909u);
  // Values with the top bit set refer to a system colour by index, while the plain numbers are
  // fixed RGB colours.
  EXPECT_EQ(QEVRWColor, 0x80000005u);
  EXPECT_EQ(QEVFocusColor, 0x80000005u);
  EXPECT_EQ(QEVBorderFocusColor, 0x80000008u);
  EXPECT_EQ(QEVBorderNonFocusColor, 0x80000005u);
  EXPECT_EQ(QEVDisabledColor, 0x8000000Fu);
  EXPECT_EQ(QEVCBListColor, 16776960u);
  EXPECT_EQ(QEVCBListFontColor, 0x80000008u);
  EXPECT_EQ(QEVCBHighColor, 255u);
  EXPECT_EQ(QEVCBHighFontColor, 0x8000000Eu);
  // Only presence is checked here; the exact text, "(null)", is pinned by the SettingGuard test
  // once its guard has let go.
  EXPECT_FALSE(QEVNullStr.empty());
  EXPECT_EQ(QEV2DigitYr, tdyCutoff);
  EXPECT_EQ(QEV2DigitCutOff, 1950);
}

TEST(Globals, EnumerationsAreOneByteWithTheGivenOrdinals) {
  static_assert(sizeof(TNegativeFormatType) == 1 && sizeof(TQEVUrlType) == 1);
  // Other tests rely on these ordinals: the money tests cast loop counters from 0 to 15 straight
  // to TNegativeFormatType.
  EXPECT_EQ(nfParenAmountSpaceSymbol, 15);
  EXPECT_EQ(cfAmountSpaceSymbol, 3);
  EXPECT_EQ(qcfCustom, 2);
  EXPECT_EQ(dtfLocalRFC822Long, 9);
  EXPECT_EQ(utProspero, 10);
  EXPECT_EQ(tdyPast, 2);
}

TEST(SettingGuard, RestoresTheSavedValueAlsoWhenAnExceptionPasses) {
  ResetQEVGlobals();
  {
    TQEVSettingGuard guard(QEVBlankWhenZero, true);
    EXPECT_TRUE(QEVBlankWhenZero);
  }
  EXPECT_FALSE(QEVBlankWhenZero);
  try {
    // The throw unwinds both guards, the later one first, before the handler is entered, so the
    // checks after the catch already see the defaults.
    TQEVSettingGuard symbol(QEVNullStr, std::string("<none>"));
    TQEVSettingGuard layout(QEVNegativeFormatType, nfMinusSymbolAmount);
    throw std::runtime_error("formatting failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(QEVNullStr, "(null)");
  EXPECT_EQ(QEVNegativeFormatType, nfParenSymbolAmount);
}

TEST(Messages, RecorderCollectsErrorsAndWarningsAndRestoresTheService) {
  std::vector<std::string> outer;
  // The lambda holds a reference to outer, so the previous service must be put back before this
  // function returns.
  TQEVMessageService previous =
      SetMessageService([&](TQEVMessageKind, const std::string& text) { outer.push_back(text); });
  {
    // For the length of this block the recorder takes the place of the service installed above,
    // which is why outer ends up with "after" alone.
    TQEVMessageRecorder recorder;
    ErrorMsg(std::string(rsLowerBound) + "5");
    WarningMsg(rsCurrencyFormat2);
    ASSERT_EQ(recorder.Messages().size(), 2u);
    EXPECT_EQ(recorder.Messages()[0].Kind, TQEVMessageKind::Error);
    EXPECT_EQ(recorder.Messages()[1],
              (TQEVMessageRecorder::Message{TQEVMessageKind::Warning, rsCurrencyFormat2}));
  }
  ErrorMsg("after");
  EXPECT_EQ(outer, std::vector<std::string>{"after"});
  SetMessageService(previous);
}

TEST(Messages, TheDefaultServiceShowsAModalMessageBox) {
  std::vector<vcl::TMessageBoxRequest> shown;
  vcl::TMessageBoxHandler previous =
      vcl::SetMessageBoxHandler([&](const vcl::TMessageBoxRequest& r) {
        shown.push_back(r);
        return vcl::IDOK;
      });
  ErrorMsg(rsUnaccept);
  WarningMsg(rsCustomFormat);
  // Restored before the ASSERT, which can leave the function early and would otherwise strand a
  // handler that refers to shown.
  vcl::SetMessageBoxHandler(previous);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Text, rsUnaccept);
  EXPECT_EQ(shown[0].Caption, rsErrorCaption);
  EXPECT_EQ(shown[0].Flags, vcl::MB_OK | vcl::MB_ICONERROR);
  EXPECT_EQ(shown[1].Flags, vcl::MB_OK | vcl::MB_ICONWARNING);
}

TEST(Messages, InvalidFieldTypeCarriesTheResourceText) {
  try {
    // Caught below through the base class, so ClassName has to report the type that was thrown.
    throw EInvalidFieldType(rsIntOnly);
  } catch (const vcl::Exception& e) {
    EXPECT_STREQ(e.ClassName(), "EInvalidFieldType");
    EXPECT_EQ(e.Message(), rsIntOnly);
  }
}

}  // namespace
}  // namespace lyrcore

namespace lyrcore {
namespace {

TEST(TypeInfo, EnumerationsAndMoneyTypesHaveTheirOwnNames) {
  EXPECT_EQ(vcl::TypeInfo<TNegativeFormatType>().Name(), "TNegativeFormatType");
  EXPECT_EQ(QEVCurrencyTypeInfo().Name(), "TQEVCurrency");
  EXPECT_NE(&QEVCurrencyTypeInfo(), &vcl::TypeInfo<std::int32_t>());
  EXPECT_EQ(QEVLongCurrencyTypeInfo().Base(), &vcl::TypeInfo<std::int64_t>());
  // Addresses are compared because type information is matched by identity: the template lookup
  // and the named function must return the same object.
  EXPECT_EQ(&vcl::TypeInfo<TQEVCurrency>(), &QEVCurrencyTypeInfo());
  EXPECT_EQ(&vcl::TypeInfo<TQEVLongCurrency>(), &QEVLongCurrencyTypeInfo());
}

}  // namespace
}  // namespace lyrcore

namespace lyrcore {
namespace {

// A component publishing the suite's own types, as the edits do.
class TMoneyHolder : public vcl::TComponent {
  VCL_CLASS(TMoneyHolder, vcl::TComponent)

 public:
  using vcl::TComponent::TComponent;
  static void DescribeProperties(vcl::TPropertyTable& t) {
    t.Property("Bound", &Self::GetBound, &Self::SetBound);
    t.Enum("NegativeFormat", &Self::GetNegativeFormat, &Self::SetNegativeFormat)
        .Default(nfParenSymbolAmount);
  }
  TQEVCurrency GetBound() const { return bound_; }
  void SetBound(TQEVCurrency bound) { bound_ = bound; }
  TNegativeFormatType GetNegativeFormat() const { return negativeFormat_; }
  void SetNegativeFormat(TNegativeFormatType format) { negativeFormat_ = format; }

 private:
  TQEVCurrency bound_;
  // Keep this equal to the Default declared in DescribeProperties, so a new holder starts at the
  // value its table states.
  TNegativeFormatType negativeFormat_ = nfParenSymbolAmount;
};
VCL_REGISTER(TMoneyHolder);

TEST(TypeInfo, PublishedMoneyAndLayoutPropertiesTravelAsFormText) {
  TMoneyHolder holder(nullptr);
  // The property text is the stored count of hundredths, not a formatted amount: "-1250" stands
  // for -12.50.
  vcl::SetPropValueText(holder, "Bound", "-1250");
  vcl::SetPropValueText(holder, "NegativeFormat", "nfSymbolSpaceMinusAmount");
  EXPECT_EQ(holder.GetBound(), TQEVCurrency(-1250));
  EXPECT_EQ(holder.GetNegativeFormat(), nfSymbolSpaceMinusAmount);
  EXPECT_EQ(vcl::GetPropValueText(holder, "Bound"), "-1250");
  EXPECT_EQ(vcl::GetPropValueText(holder, "NegativeFormat"), "nfSymbolSpaceMinusAmount");
}

}  // namespace
}  // namespace lyrcore
