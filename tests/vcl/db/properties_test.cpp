/*
 * Checks that published properties can be found by name and used through the property table of an
 * object's class. The helper looks a property up and throws when it is absent, so a misspelled
 * name fails with its text instead of a null dereference. The tests ask the result about defaults,
 * references and storage, or write a value through it and read the effect back with the object's
 * own getters.
 */
#include <gtest/gtest.h>

#include "vcl/db/DbFixture.h"

using namespace vcl;

namespace {

const TPropInfo& Prop(const TObject& obj, const std::string& name) {
  const TPropInfo* info = obj.ClassType().Properties().Find(name);
  if (!info) throw EPropertyError("no property " + name);
  return *info;
}

TEST(Properties, PublishedInDeclarationOrderWithDefaults) {
  TDataSource source(nullptr);
  std::vector<std::string> names;
  for (const TPropInfo& p : source.ClassType().Properties()) names.push_back(p.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "AutoEdit", "DataSet", "Enabled",
                                             "OnDataChange", "OnStateChange", "OnUpdateData"}));
  EXPECT_TRUE(Prop(source, "AutoEdit").IsDefault(source));
  source.SetAutoEdit(false);
  EXPECT_FALSE(Prop(source, "AutoEdit").IsDefault(source));
  EXPECT_TRUE(Prop(source, "DataSet").IsReference());
}

TEST(Properties, DataSetReferenceIsWrittenThroughTheSetter) {
  auto people = dbtest::MakePeople();
  TDataSource source(nullptr);
  Prop(source, "DataSet").SetValue(source, TPropValue(static_cast<TObject*>(people.get())));
  EXPECT_EQ(source.DataSet(), people.get());
  // Shows that the setter ran: a bare pointer store would not register the source with the
  // dataset, and the dataset could not clear the reference when it is freed below.
  EXPECT_TRUE(people->IsLinkedTo(&source));
  people.reset();  // freeing the dataset drops the reference
  EXPECT_EQ(source.DataSet(), nullptr);
}

TEST(Properties, FieldPropertiesAndRedeclaredDefaults) {
  TFloatField salary(nullptr);
  TCurrencyField money(nullptr);
  EXPECT_TRUE(Prop(salary, "Currency").IsDefault(salary));
  EXPECT_TRUE(Prop(money, "Currency").IsDefault(money));  // true is its default
  Prop(salary, "DisplayFormat").SetValue(salary, TPropValue(std::string("#,##0.00")));
  EXPECT_EQ(salary.DisplayFormat(), "#,##0.00");
  TStringField name(nullptr);
  name.SetFieldName("Name");
  EXPECT_TRUE(Prop(name, "Size").IsDefault(name));
  // An unset label need not be written out; setting one changes that.
  EXPECT_FALSE(Prop(name, "DisplayLabel").IsStored(name));
  name.SetDisplayLabel("Full name");
  EXPECT_TRUE(Prop(name, "DisplayLabel").IsStored(name));
  TBCDField price(nullptr);
  // The integer is the raw value in ten-thousandths, not the amount: 990000 means 99.0000.
  Prop(price, "MaxValue").SetValue(price, TPropValue(std::int64_t{990000}));
  EXPECT_EQ(price.MaxValue().Value, 990000);
}

TEST(Properties, ActiveSetWhileLoadingOpensAfterLoaded) {
  TMemDataSet ds(nullptr);
  ds.FieldDefs().Add("Id", ftInteger);
  ds.SetLoadingState(true);
  // During loading the request is held back, and Loaded carries it out. Opening at once could
  // happen before the remaining properties have been read.
  Prop(ds, "Active").SetValue(ds, TPropValue(std::int64_t{1}));
  EXPECT_FALSE(ds.Active());
  ds.Loaded();
  EXPECT_TRUE(ds.Active());
}

}  // namespace
