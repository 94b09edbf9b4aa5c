/*
 * Exercises TStringList through its public calls: editing, lookup, sorting, object ownership, text
 * conversion, change events, name=value pairs and files. Each test builds its own lists, so no
 * state passes from one to the next. Whole lists are mostly compared with ToVector or Equals,
 * which checks order and count along with content.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "vcl/classes/Strings.h"

using namespace vcl;

namespace {

// Counts its own destruction, to check object ownership.
class TCounted : public TObject {
 public:
  // Keeps a reference to the caller's counter, so the counter has to outlive the object.
  explicit TCounted(int& deaths) : deaths_(deaths) {}
  ~TCounted() override { ++deaths_; }

 private:
  int& deaths_;
};

TEST(StringList, BasicEditingKeepsObjectsBesideStrings) {
  TStringList list;
  TStringList a, b;
  EXPECT_EQ(list.Add("one"), 0);
  list.AddObject("two", &a);
  list.Insert(0, "zero");
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"zero", "one", "two"}));
  EXPECT_EQ(list.Objects(2), &a);
  // "two" was added at index 1 and pushed to 2 by the insert at 0; its object moved along with it.
  EXPECT_EQ(list.IndexOfObject(&a), 2);
  EXPECT_EQ(list.IndexOfObject(&b), -1);
  list.Move(2, 0);
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"two", "zero", "one"}));
  EXPECT_EQ(list.Objects(0), &a);
  list.Exchange(0, 2);
  EXPECT_EQ(list.Strings(2), "two");
  EXPECT_EQ(list.Objects(2), &a);
  list.Delete(0);
  EXPECT_EQ(list.Count(), 2);
  // Two strings are left, so 0 and 1 are the valid indexes, and 3 lies beyond even the position
  // just past the end.
  EXPECT_THROW(list.Strings(2), EStringListError);
  EXPECT_THROW(list.Delete(-1), EStringListError);
  EXPECT_THROW(list.Insert(3, "x"), EStringListError);
  list.Clear();
  EXPECT_TRUE(list.Empty());
}

TEST(StringList, IndexOfIgnoresCaseIncludingNonAscii) {
  TStringList list{"Apple", "ÉCOLE", "straße"};
  EXPECT_EQ(list.IndexOf("APPLE"), 0);
  EXPECT_EQ(list.IndexOf("école"), 1);
  EXPECT_EQ(list.IndexOf("STRASSE"), -1);  // simple folding only
  EXPECT_EQ(list.IndexOf("Straße"), 2);
  EXPECT_EQ(list.IndexOf("pear"), -1);
  // The setting takes effect on a list that is already filled: the lookup that gave 0 above now
  // finds nothing.
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("APPLE"), -1);
}

TEST(StringList, SortedListsInsertInPlaceAndHonourDuplicates) {
  TStringList list;
  TStringList tag;
  list.AddObject("pear", &tag);
  list.Add("Banana");
  list.Add("apple");
  list.SetSorted(true);
  // Sorting ignores case. By byte value "Banana" would come first, since 'B' is below 'a'.
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"apple", "Banana", "pear"}));
  EXPECT_EQ(list.Objects(2), &tag);
  // "cherry" goes between "Banana" and "pear", so Add returns the sorted position and not the end
  // of the list.
  EXPECT_EQ(list.Add("cherry"), 2);
  EXPECT_EQ(list.Add("BANANA"), 1);  // dupIgnore: the existing item's index
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.IndexOf("CHERRY"), 2);
  list.SetDuplicates(dupError);
  // "Apple" equals "apple" when case is ignored, so it counts as a duplicate. The failed Add
  // leaves the count at 4, and the accepted one below makes it 5.
  EXPECT_THROW(list.Add("Apple"), EStringListError);
  list.SetDuplicates(dupAccept);
  list.Add("Apple");
  EXPECT_EQ(list.Count(), 5);
  // In a sorted list the order decides each position, so calls that name a position are refused.
  EXPECT_THROW(list.Insert(0, "zzz"), EStringListError);
  EXPECT_THROW(list.Exchange(0, 1), EStringListError);
  EXPECT_THROW(list.Move(0, 1), EStringListError);
}

TEST(StringList, OwnedObjectsAreFreedOnceNotCopied) {
  int deaths = 0;
  {
    TStringList owner;
    owner.SetOwnsObjects(true);
    owner.AddObject("a", new TCounted(deaths));
    owner.AddObject("b", new TCounted(deaths));
    owner.AddObject("c", new TCounted(deaths));
    owner.Delete(0);
    EXPECT_EQ(deaths, 1);
    // Replacing an object frees the old one: "b" loses its first object here, which is the second
    // death. The new object and that of "c" are still alive.
    owner.SetObjects(0, new TCounted(deaths));
    EXPECT_EQ(deaths, 2);
    TStringList copy;
    copy.Assign(owner);  // a plain list shares the pointers
    EXPECT_EQ(copy.Objects(0), owner.Objects(0));
    TStringList owningCopy;
    owningCopy.SetOwnsObjects(true);
    owningCopy.Assign(owner);  // never two owners for one object
    EXPECT_EQ(owningCopy.Objects(0), nullptr);
    // Equals holds although the objects differ (null here, set in owner), so it compares the
    // strings alone.
    EXPECT_TRUE(owningCopy.Equals(owner));
  }
  // Four objects were created and each died once: two above, two with owner. The copies are
  // destroyed before owner and add nothing to the count.
  EXPECT_EQ(deaths, 4);
}

TEST(StringList, TextSplitsOnEveryLineBreakAndEndsEachLine) {
  TStringList list;
  // "\r\n" is one break, not two, while "\n\n" encloses an empty line. The final "e" needs no
  // break after it.
  list.SetText("a\r\nb\nc\rd\n\ne");
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
  EXPECT_EQ(list.Text(), "a\nb\nc\nd\n\ne\n");
  // A break ends a line and does not start another, so "x\n" is one string.
  list.SetText("x\n");
  EXPECT_EQ(list.Count(), 1);
  list.SetText("");
  EXPECT_EQ(list.Count(), 0);
  // The text is "a\n\n". Because every string gets its own break, an empty last string survives
  // the round trip.
  list.SetVector({"a", ""});
  TStringList back;
  back.SetText(list.Text());
  EXPECT_TRUE(back.Equals(list));
}

TEST(StringList, CommaTextQuotesWhereNeeded) {
  TStringList list{"plain", "two words", "say \"hi\"", "a,b", ""};
  // A space, a quote, a comma or an empty string calls for quotes, and a quote inside them is
  // doubled.
  EXPECT_EQ(list.CommaText(), "plain,\"two words\",\"say \"\"hi\"\"\",\"a,b\",\"\"");
  TStringList back;
  back.SetCommaText(list.CommaText());
  EXPECT_TRUE(back.Equals(list));
  // Spaces separate items as commas do, and spaces around a comma make no empty items.
  back.SetCommaText("  x y, z ,\"q\"");
  EXPECT_EQ(back.ToVector(), (std::vector<std::string>{"x", "y", "z", "q"}));
}

TEST(StringList, OnChangeFiresOncePerUpdateBatch) {
  TStringList list;
  int changes = 0, changings = 0;
  list.OnChange = [&](TObject* sender) {
    EXPECT_EQ(sender, &list);
    ++changes;
  };
  list.OnChanging = [&](TObject*) { ++changings; };
  list.Add("a");
  EXPECT_EQ(changes, 1);
  list.BeginUpdate();
  list.BeginUpdate();
  list.Add("b");
  list.Add("c");
  list.EndUpdate();
  // The inner EndUpdate only closes the nested level; the event waits for the outer one.
  EXPECT_EQ(changes, 1);
  list.EndUpdate();
  EXPECT_EQ(changes, 2);
  // OnChanging came once for the lone Add("a") and once for the whole batch.
  EXPECT_EQ(changings, 2);
  list.BeginUpdate();
  list.EndUpdate();  // nothing changed
  EXPECT_EQ(changes, 2);
  list.SetText("x\ny");
  EXPECT_EQ(changes, 3);
}

TEST(StringList, NameValuePairs) {
  TStringList list{"Host=example", "Port=80", "noequals"};
  EXPECT_EQ(list.Values("port"), "80");
  EXPECT_EQ(list.Names(0), "Host");
  EXPECT_EQ(list.Names(2), "");
  // An existing name keeps its place and takes the new value, an unknown name is appended, and an
  // empty value removes the entry.
  list.SetValues("Port", "8080");
  list.SetValues("User", "me");
  list.SetValues("Host", "");
  EXPECT_EQ(list.ToVector(), (std::vector<std::string>{"Port=8080", "noequals", "User=me"}));
}

TEST(StringList, FilesRoundTripUtf8) {
  std::string path = std::string(LYR_BINARY_DIR) + "/strings_test.txt";
  TStringList list{"α", "β γ", ""};
  list.SaveToFile(path);
  TStringList back;
  back.LoadFromFile(path);
  EXPECT_TRUE(back.Equals(list));
  // Deletes the test's file, which also sets up the failing load on the next line.
  std::remove(path.c_str());
  EXPECT_THROW(back.LoadFromFile(path), EFOpenError);
}

}  // namespace
