// Text of other scripts typed and pasted into a data-aware edit reaches an
// SQLite file unchanged and comes back the same.
#include <gtest/gtest.h>

#include "lyrdata/edit/QEVLYRDbEdit.h"
#include "tests/datasets/sqlite/SQLiteFixture.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/db/DataSource.h"
#include "vcl/testing/User.h"

namespace {

// Creates a one-row table, binds two edits to two of its columns through one open dataset, and has
// a simulated user type into one and paste into the other before posting. The stored text is then
// read by two routes, a direct query and a newly opened dataset, so a fault that cancels itself
// out inside the first dataset still shows.
class ScriptsSQLiteTest : public SQLiteTest {};

TEST_F(ScriptsSQLiteTest, TypedAndPastedCjkRoundTripsUnchanged) {
  Exec(
      "CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, city TEXT);"
      "INSERT INTO people VALUES (1, 'x', 'y');");
  // U+20000 lies outside the Basic Multilingual Plane: four bytes in UTF-8, a surrogate pair in
  // UTF-16. Code that handles text unit by unit would split it.
  const std::string typed = "山田 太郎", pasted = "東京都\U00020000区";
  {
    auto data = OpenTable("people");
    vcl::TForm form(nullptr);
    form.SetBounds(0, 0, 300, 100);
    auto* source = new vcl::TDataSource(&form);
    source->SetDataSet(data.get());
    auto* name = new lyrdata::TQEVLYRDbEdit(&form);
    auto* city = new lyrdata::TQEVLYRDbEdit(&form);
    for (auto* edit : {name, city}) {
      edit->SetParent(&form);
      edit->SetDataSource(source);
    }
    name->SetBounds(8, 8, 200, 24);
    name->SetDataField("name");
    city->SetBounds(8, 40, 200, 24);
    city->SetDataField("city");
    vcl::testing::TUser user(form);
    user.Focus(*name);
    user.Type(typed);
    user.Tab();
    user.Paste(pasted);
    // Leaves the city edit before Post, so that its pasted text is saved too.
    user.Tab();
    data->Post();
    EXPECT_EQ(name->Text(), typed);
  }
  EXPECT_EQ(Query("SELECT name FROM people WHERE id = 1"), typed);
  EXPECT_EQ(Query("SELECT city FROM people WHERE id = 1"), pasted);
  auto again = OpenTable("people");
  EXPECT_EQ(again->FieldByName("name")->AsString(), typed);
  EXPECT_EQ(again->FieldByName("city")->AsString(), pasted);
}

}  // namespace
