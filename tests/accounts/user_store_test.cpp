// Moving over the store, searching, adding and deleting, and the current record through them.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "store_fixture.h"

namespace accounts {
namespace {

using NameList = std::vector<std::string>;

TEST_F(StoreTest, NewStoreIsEmptyAndCannotBeCreatedTwice) {
  EXPECT_TRUE(files::Exists(path_));
  EXPECT_TRUE(store_.PastEnd());
  EXPECT_FALSE(store_.ReadField(Field::Name).has_value());
  EXPECT_FALSE(store_.WriteField(Field::Set, "x"));
  EXPECT_FALSE(store_.DeleteCurrent());
  UserStore other;
  // The fixture has already created this file, and a second Create must refuse instead of
  // replacing it.
  EXPECT_FALSE(other.Create(path_));
}

TEST_F(StoreTest, RecordsKeepTheOrderTheyWereAddedInAcrossReopening) {
  // Deliberately not in alphabetical order, so a listing sorted by name would give alpha, mid,
  // zeta and fail.
  for (const char* name : {"zeta", "alpha", "mid"}) Add(name);
  EXPECT_EQ(Names(store_), (NameList{"zeta", "alpha", "mid"}));
  store_.Close();
  UserStore reopened;
  ASSERT_TRUE(reopened.Open(path_));
  EXPECT_EQ(reopened.ReadField(Field::Name), "zeta");  // opening makes the first record current
  EXPECT_EQ(Names(reopened), (NameList{"zeta", "alpha", "mid"}));
}

TEST_F(StoreTest, AddedRecordBecomesCurrentWithEmptySettings) {
  Add("first", "hash1", "2026-12-13");
  Add("second", "hash2", "2026-12-14");
  EXPECT_EQ(CurrentName(), "second");
  EXPECT_EQ(store_.ReadField(Field::Pass), "hash2");
  EXPECT_EQ(store_.ReadField(Field::Date), "2026-12-14");
  // The field is present but empty. An absent value would not compare equal to "", so this also
  // proves that the read succeeded.
  EXPECT_EQ(store_.ReadField(Field::Set), "");
}

TEST_F(StoreTest, SearchCoversTheWholeStoreFromAnyPosition) {
  for (const char* name : {"ann", "bob", "cy"}) Add(name);
  struct Case {
    const char* from;  // current record before the search; nullptr = past the end
    const char* sought;
  };
  // Going from cy or bob back to ann needs a search that does not merely run forward from the
  // current record, and the null case starts where there is no current record at all.
  for (const Case& c :
       {Case{"cy", "ann"}, Case{"bob", "ann"}, Case{nullptr, "bob"}, Case{"ann", "cy"}}) {
    if (c.from) {
      ASSERT_TRUE(store_.FindByName(c.from));
    } else {
      store_.GoToPosition(UserStore::kPastEnd);
    }
    EXPECT_TRUE(store_.FindByName(c.sought)) << c.sought << " from " << (c.from ? c.from : "end");
    EXPECT_EQ(CurrentName(), c.sought);
  }
}

TEST_F(StoreTest, FailedSearchLeavesTheCurrentRecordWhereItWas) {
  for (const char* name : {"ann", "bob"}) Add(name);
  ASSERT_TRUE(store_.FindByName("bob"));
  // A cancelled registration: the name is not there...
  EXPECT_FALSE(store_.FindByName("newcomer"));
  EXPECT_EQ(CurrentName(), "bob");
  // ...and the next search still finds a name earlier in the store.
  EXPECT_TRUE(store_.FindByName("ann"));
  // A miss after a hit keeps the newest position, ann, and not the earlier one.
  EXPECT_FALSE(store_.FindByName("newcomer"));
  EXPECT_EQ(CurrentName(), "ann");
}

TEST_F(StoreTest, SearchMatchesTheWholeNameByteForByte) {
  for (const char* name : {"abc", "ABC", "ab c"}) Add(name);
  // Covers prefixes, extra spaces, other letter case and the SQL wildcards; "a%" and "_bc" would
  // match "abc" under LIKE.
  for (const char* absent : {"ab", "abcd", "abc ", " abc", "Abc", "b", "a%", "_bc", "%"}) {
    EXPECT_FALSE(store_.FindByName(absent)) << absent;
  }
  ASSERT_TRUE(store_.FindByName("ABC"));
  // "abc" was added earlier, so a search that ignored case would have stopped there instead.
  EXPECT_EQ(CurrentName(), "ABC");
}

TEST_F(StoreTest, RememberedPositionRestoresTheUsersRecordAfterASearch) {
  for (const char* name : {"ann", "bob", "cy"}) Add(name);
  ASSERT_TRUE(store_.FindByName("bob"));  // the logged-in user
  // A search moves the current record when it succeeds, so code that looks up another name has to
  // save its position first and go back before writing.
  const UserStore::Position mine = store_.CurrentPosition();
  ASSERT_TRUE(store_.FindByName("cy"));  // a rename check that hits another user
  EXPECT_EQ(CurrentName(), "cy");
  store_.GoToPosition(mine);
  ASSERT_TRUE(store_.WriteField(Field::Set, "bob's settings"));
  EXPECT_EQ(CurrentName(), "bob");
  ASSERT_TRUE(store_.FindByName("ann"));
  // The settings went to bob alone; without the return to his position they would have landed in
  // cy's record.
  EXPECT_EQ(store_.ReadField(Field::Set), "");
  ASSERT_TRUE(store_.FindByName("cy"));
  EXPECT_EQ(store_.ReadField(Field::Set), "");
}

TEST_F(StoreTest, WriteFieldChangesOnlyTheCurrentRecord) {
  for (const char* name : {"ann", "bob"}) Add(name, "oldhash", "date");
  ASSERT_TRUE(store_.FindByName("ann"));
  ASSERT_TRUE(store_.WriteField(Field::Name, "anna"));
  ASSERT_TRUE(store_.WriteField(Field::Pass, "newhash"));
  EXPECT_EQ(CurrentName(), "anna");
  EXPECT_FALSE(store_.FindByName("ann"));
  // The renamed record keeps its place in the order.
  EXPECT_EQ(Names(store_), (NameList{"anna", "bob"}));
  ASSERT_TRUE(store_.FindByName("bob"));
  EXPECT_EQ(store_.ReadField(Field::Pass), "oldhash");
}

TEST_F(StoreTest, NamesStayUnique) {
  for (const char* name : {"ann", "bob"}) Add(name, "annhash");
  EXPECT_FALSE(store_.AddRecord("ann", "other", "d"));
  // A refused add leaves the current record alone, so bob is still the one renamed below.
  EXPECT_EQ(CurrentName(), "bob");
  EXPECT_FALSE(store_.WriteField(Field::Name, "ann"));  // renaming bob onto ann
  EXPECT_EQ(CurrentName(), "bob");
  EXPECT_TRUE(store_.WriteField(Field::Name, "bob"));  // unchanged name is no clash
  EXPECT_EQ(Names(store_), (NameList{"ann", "bob"}));
}

TEST_F(StoreTest, DeleteRemovesTheRecordAndMovesToTheNextOne) {
  for (const char* name : {"ann", "bob", "cy"}) Add(name);
  ASSERT_TRUE(store_.FindByName("bob"));
  // Kept past the deletion to show what a stale position does.
  const UserStore::Position bob = store_.CurrentPosition();
  ASSERT_TRUE(store_.DeleteCurrent());
  EXPECT_EQ(CurrentName(), "cy");
  EXPECT_FALSE(store_.FindByName("bob"));
  store_.GoToPosition(bob);
  // The old position leads to the end of the store and does not slide on to cy, so a late write
  // cannot hit another user.
  EXPECT_TRUE(store_.PastEnd());
  // A later user never takes over the deleted record's position.
  Add("dee");
  EXPECT_NE(store_.CurrentPosition(), bob);
  EXPECT_EQ(Names(store_), (NameList{"ann", "cy", "dee"}));
  ASSERT_TRUE(store_.FindByName("dee"));
  ASSERT_TRUE(store_.DeleteCurrent());
  // With no record after dee, deleting it leaves no current record, even though ann and cy remain.
  EXPECT_TRUE(store_.PastEnd());
}

TEST_F(StoreTest, DeletingTheOnlyUserLeavesAnEmptyStoreForGood) {
  Add("solo");
  ASSERT_TRUE(store_.DeleteCurrent());
  store_.Close();
  UserStore reopened;
  ASSERT_TRUE(reopened.Open(path_));
  EXPECT_TRUE(reopened.PastEnd());
  EXPECT_FALSE(reopened.FindByName("solo"));
  // The name is free again once its record is deleted, and an emptied store still accepts users.
  EXPECT_TRUE(reopened.AddRecord("solo", "p", "d"));
}

TEST_F(StoreTest, SecondHandleSeesEveryWriteAtOnce) {
  Add("ann");
  ASSERT_TRUE(store_.WriteField(Field::Set, "1■2"));
  UserStore reader;
  // store_ is still open here, so the second handle finds the settings only if WriteField had
  // committed them before it returned.
  ASSERT_TRUE(reader.Open(path_));
  ASSERT_TRUE(reader.FindByName("ann"));
  EXPECT_EQ(reader.ReadField(Field::Set), "1■2");
}

}  // namespace
}  // namespace accounts
