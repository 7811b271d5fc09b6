// The permissions panel's values: a display is no choice, a choice waits for its own file and
// writes only its digit, and "Tous" writes the digits on show whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editing/PermissionChoice.h"
#include "support/TempFolder.h"

namespace {

using editing::PermissionChoice;

// Masks the mode with 07777 so the setuid, setgid and sticky bits count in the comparisons; a
// failed stat gives -1, which equals no mode the tests expect.
int ModeOf(const QByteArray& path) {
  struct stat st {};
  return ::stat(path.constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

TEST(PermissionChoice, ADisplayIsNoChoiceAndAChoiceGoesToItsOwnFileWithOnlyItsDigit) {
  testsupport::TempFolder dir;
  // The setuid bit on a shows that a written choice keeps the bits it does not name.
  const QByteArray a = dir.MakeFile("a.txt", "a", 04644), b = dir.MakeFile("b.txt", "b", 0600);
  fw::FolderItemPtr fa = fw::FolderItem::FromNativePath(a), fb = fw::FolderItem::FromNativePath(b);
  PermissionChoice choice;
  ASSERT_TRUE(choice.Show(*fa));
  // The report shows only the three rwx digits; the setuid bit of 04644 does not appear.
  EXPECT_EQ(choice.Report(), "Utilisateur : 6 - Groupe : 4 - Autres : 4");
  for (int column = 0; column < 3; ++column)
    EXPECT_FALSE(choice.MenuChanged(fa, column, column == 0 ? 6 : 4)) << "the menus set to the digits on show";
  EXPECT_FALSE(choice.Waiting());

  // A digit unlike the one on show is a real choice, kept for fa.
  EXPECT_TRUE(choice.MenuChanged(fa, 1, 7));
  // The panel moves on to another file; the choice stays the first one's.
  ASSERT_TRUE(choice.Show(*fb));
  // The panel now shows b's 0600, yet the waiting choice is still fa's group digit 7.
  EXPECT_EQ(choice.Report(), "Utilisateur : 6 - Groupe : 0 - Autres : 0");
  ::chmod(a.constData(), 04600);  // another program, before the timer: the others' digit stands
  std::vector<PermissionChoice::Written> written = choice.WriteChoices();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].File, fa);
  EXPECT_TRUE(written[0].Result.Ok);
  // The choice writes only its own digit onto the mode found at write time: 04600 with group 7
  // gives 04670, so the others' 0 from the chmod stands and the panel's earlier 4 is not used.
  EXPECT_EQ(ModeOf(a), 04670);
  EXPECT_EQ(ModeOf(b), 0600);
  // A written choice is consumed, so a second call has nothing to write.
  EXPECT_TRUE(choice.WriteChoices().empty());
}

TEST(PermissionChoice, TousWritesTheDigitsOnShowAndTakesTheWaitingChoiceOfThatFile) {
  testsupport::TempFolder dir;
  const QByteArray a = dir.MakeFile("a.txt", "a", 0644), b = dir.MakeFile("b.txt", "b", 0600);
  fw::FolderItemPtr fa = fw::FolderItem::FromNativePath(a), fb = fw::FolderItem::FromNativePath(b);
  PermissionChoice choice;
  ASSERT_TRUE(choice.Show(*fa));
  // The others' digit goes from 4 to 0, so the digits on show become 6, 4, 0.
  EXPECT_TRUE(choice.MenuChanged(fa, 2, 0));
  for (const fw::FolderItemPtr& f : {fa, fb}) {
    std::optional<fw::Outcome> o = choice.WriteShown(f);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->Ok);
  }
  // Each file takes the shown digits whole, so b goes from 0600 to 0640 as well.
  EXPECT_EQ(ModeOf(a), 0640);
  EXPECT_EQ(ModeOf(b), 0640);
  EXPECT_FALSE(choice.Waiting()) << "the file took the digits on show, its choice among them";
  EXPECT_FALSE(choice.WriteShown(nullptr));
}

TEST(PermissionChoice, ABlankPanelOrNoFileNamesNoModeToWrite) {
  testsupport::TempFolder dir;
  const QByteArray a = dir.MakeFile("a.txt", "a", 0644);
  fw::FolderItemPtr fa = fw::FolderItem::FromNativePath(a);
  PermissionChoice choice;
  ASSERT_TRUE(choice.Show(*fa));
  EXPECT_FALSE(choice.MenuChanged(nullptr, 0, 7)) << "a panel that stands for no file";
  choice.Clear();
  // A cleared panel reports each digit as empty text.
  EXPECT_EQ(choice.Report(), "Utilisateur :  - Groupe :  - Autres : ");
  EXPECT_FALSE(choice.MenuChanged(fa, 2, 7)) << "one menu of a blank panel";
  EXPECT_FALSE(choice.WriteShown(fa));
  EXPECT_TRUE(choice.WriteChoices().empty());
  EXPECT_EQ(ModeOf(a), 0644);
  ::unlink(a.constData());
  // With a deleted file, Show fails and the digits on show are reset to their default.
  EXPECT_FALSE(choice.Show(*fa)) << "a file gone shows no digits";
  EXPECT_EQ(choice.Shown(), PermissionChoice::Digits{});
}

}  // namespace
