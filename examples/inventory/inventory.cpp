// A form built in code over the items table of a SQLite file: a name, a
// stock and a price edit and a Save button. A simulated user restocks the
// first item and reprices it, saves, then tries a letter in the second
// item's stock; the program prints each item as stored.
//
//   inventory FILE.db    (make FILE.db with: sqlite3 FILE.db < inventory.sql)
#include <datasets/sqlite/SQLiteDataSet.h>
#include <lyrdata/edit/QEVLYRDbEdit.h>
#include <lyrdata/numeric/QEVLYRDbNumEdit.h>
#include <vcl/controls/Forms.h>
#include <vcl/controls/StdCtrls.h>
#include <vcl/db/DB.h>
#include <vcl/testing/User.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>

namespace {

struct TInventoryForm {
  std::unique_ptr<vcl::TForm> form = std::make_unique<vcl::TForm>(nullptr);
  vcl::TSQLiteDataSet* items = new vcl::TSQLiteDataSet(form.get());
  vcl::TDataSource* source = new vcl::TDataSource(form.get());
  lyrdata::TQEVLYRDbEdit* name = nullptr;
  lyrdata::TQEVDbIntEdit* stock = nullptr;
  lyrdata::TQEVDbFloatEdit* price = nullptr;
  vcl::TButton* save = new vcl::TButton(form.get());

  explicit TInventoryForm(const std::string& databaseFile) {
    form->SetBounds(0, 0, 320, 200);
    items->SetDatabaseName(databaseFile);
    items->SetTableName("items");
    source->SetDataSet(items);
    name = Bind(new lyrdata::TQEVLYRDbEdit(form.get()), "name", 10);
    stock = Bind(new lyrdata::TQEVDbIntEdit(form.get()), "stock", 40);
    price = Bind(new lyrdata::TQEVDbFloatEdit(form.get()), "price", 70);
    save->SetParent(form.get());
    save->SetBounds(10, 110, 75, 25);
    save->SetText("Save");
    save->OnClick = [this](vcl::TObject*) { items->Post(); };
    items->Open();
  }

  template <typename E>
  E* Bind(E* edit, const std::string& field, int top) {
    edit->SetParent(form.get());
    edit->SetBounds(10, top, 150, 21);
    edit->SetDataSource(source);
    edit->SetDataField(field);
    return edit;
  }

  void Print(std::ostream& out) {
    for (items->First(); !items->Eof(); items->Next())
      out << items->FieldByName("id")->AsString() << ' ' << items->FieldByName("name")->AsString()
          << ": stock " << items->FieldByName("stock")->AsString() << ", price "
          << items->FieldByName("price")->AsString() << '\n';
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: inventory FILE.db\n";
    return 2;
  }
  try {
    TInventoryForm inventory(argv[1]);
    int beeps = 0;
    {
      vcl::testing::TUser user(*inventory.form);
      user.Focus(*inventory.stock);
      user.Press('A', {vcl::ssCtrl});
      user.Type("135");
      user.Tab();  // to the price edit, which selects its text
      user.Type("0.3");
      user.Click(*inventory.save);
      inventory.items->Next();
      user.Focus(*inventory.stock);
      user.Type("x");  // refused: a beep, nothing changes
      user.Tab();
      beeps = user.Beeps();
      for (const std::string& error : user.Exceptions()) std::cout << "error: " << error << '\n';
    }
    std::cout << "beeps: " << beeps << '\n';
    inventory.Print(std::cout);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "inventory: " << e.what() << '\n';
    return 1;
  }
}
