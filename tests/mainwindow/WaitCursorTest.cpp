// The wait cursor over the "Tous" actions: up from before the first file is written, down before
// any report opens, and down whatever ended the work.
#include "EditingFixture.h"
#include "framework/WaitCursor.h"
#include "support/FileCallHooks.h"
#include "support/WaitCursorRecorder.h"

namespace {

using testsupport::WaitCursorRecorder;
using Kinds = std::vector<WaitCursorRecorder::Kind>;

// Adds to EditingTest the helpers that list files, fill the fields every action reads, and count
// writes.
class WaitCursorTest : public EditingTest {
 protected:
  // Lists n new files and selects the first.
  void ListFiles(int n) {
    std::vector<fw::FolderItemPtr> items;
    for (int i = 0; i < n; ++i)
      items.push_back(fw::FolderItem::FromNativePath(dir.MakeFile("fichier " + QByteArray::number(i) + ".txt")));
    // An ASSERT here ends only this helper, and the calling test goes on with whatever got listed.
    ASSERT_TRUE(w->FileLstBx().DropFiles(items));
    Select(0);
  }
  // What each action applies: an extension, dates, and permissions chosen in the menus.
  void FillFields() {
    w->FilExtTxtFld().SetText(".md");
    w->CreationDateTxtFld().SetText("12/05/2011");
    w->CreationTimeTxtFld().SetText("10:15:00");
    w->ModifDateTxtFld().SetText("12/05/2011");
    w->ModifTimeTxtFld().SetText("10:15:00");
    PermissionsCtrCtl& panel = w->PermissionsCtrCtl1();
    panel.UserPermPupMnu().SetListIndex(6);
    panel.GroupPermPupMnu().SetListIndex(4);
    panel.OthersPermPupMnu().SetListIndex(0);
  }
  // Static, so the recorder can take it as a plain function; each recorded event keeps in probe
  // the write count at that moment.
  static int Writes() { return testsupport::FileWriteCalls(); }
};

TEST_F(WaitCursorTest, EachActionOverManyFilesShowsItFromBeforeItsFirstWriteUntilItsReport) {
  const struct {
    const char* what;
    const char* button;
    bool report;
  } cases[] = {
      {"extension", "AllExtBvlBtn", false},
      {"creation date", "AllCreationDateBvlBtn", true},
      {"modification date", "AllModifDateBvlBtn", true},
      {"permissions", "AllPermissionsBvlBtn", true},
  };
  // Exactly kManyItems files; with only three, as in the next test, no cursor comes up at all.
  ListFiles(fw::WaitCursor::kManyItems);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FillFields();
    // Counts are zeroed before the recorder starts, so a probe of 0 on Shown means no file was
    // written yet.
    testsupport::ResetCallCounts();
    WaitCursorRecorder rec(&Writes);
    Click(w->Find<fw::BevelButton>(c.button));
    const int writes = Writes();
    Kinds expected{WaitCursorRecorder::Shown, WaitCursorRecorder::Restored};
    // Only the date and permission actions open a report, and it must come after Restored: the
    // extension action expects two events, the others three.
    if (c.report) expected.push_back(WaitCursorRecorder::DialogOpened);
    ASSERT_EQ(rec.Kinds(), expected);
    EXPECT_EQ(rec.events[0].probe, 0) << "shown after a file was written";
    // Equal to the final count, so every write happened before the cursor came down.
    EXPECT_EQ(rec.events[1].probe, writes) << "taken down before the last write";
    EXPECT_FALSE(rec.events.back().waitCursorUp);
    EXPECT_FALSE(testsupport::WaitCursorUp());
  }
}

TEST_F(WaitCursorTest, AnActionOverAFewFilesShowsNothing) {
  ListFiles(3);
  FillFields();
  WaitCursorRecorder rec;
  Click(w->AllModifDateBvlBtn());
  EXPECT_EQ(rec.Kinds(), Kinds{WaitCursorRecorder::DialogOpened});
}

TEST_F(WaitCursorTest, AnActionThatThrowsMidwayStillPutsThePointerBack) {
  ListFiles(fw::WaitCursor::kManyItems);
  w->FilExtTxtFld().SetText(".md");
  testsupport::FileCallHooksScope hooks;
  // The hook throws before a rename call, so the extension action ends by an exception instead of
  // finishing.
  testsupport::BeforeCall(testsupport::Call::RenameAt2, 100, [] { throw fw::RuntimeException("interrompu"); });
  WaitCursorRecorder rec;
  // The handler is called directly so EXPECT_THROW sees the exception; the next check demands that
  // no report follows it.
  EXPECT_THROW(w->AllExtBvlBtn_Action(w->AllExtBvlBtn()), fw::RuntimeException);
  EXPECT_EQ(rec.Kinds(), (Kinds{WaitCursorRecorder::Shown, WaitCursorRecorder::Restored}));
  EXPECT_FALSE(testsupport::WaitCursorUp());
}

}  // namespace
