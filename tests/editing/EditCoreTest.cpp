// The edit core's decisions on real files, with no window: what a focus loss writes, when a
// failure is said and what the fields show again, and what a "Tous" writes and reports. What the
// files hold is read here with the C library (stat, mktime, strftime), not with the program's own
// date code.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/xattr.h>

#include "editing/EditCore.h"
#include "support/DiskTimes.h"
#include "support/FileCallHooks.h"
#include "support/TempFolder.h"

namespace {

using editing::EditCore;
using editing::Texts;
using fw::String;

using testsupport::LocalTime;

String Disk(const QByteArray& path) { return testsupport::DiskTime(path); }
void SetMTime(const QByteArray& path, time_t when) { ASSERT_TRUE(testsupport::SetModificationTime(path, when)); }

struct ListRows : editing::Rows {
  std::vector<fw::FolderItemPtr> files;
  std::vector<String> texts;
  int Count() const override { return int(files.size()); }
  fw::FolderItemPtr File(int row) const override { return files[size_t(row)]; }
  void SetText(int row, const String& text) override {
    texts.resize(files.size());
    texts[size_t(row)] = text;
  }
};

class EditCoreTest : public ::testing::Test {
 protected:
  QByteArray Make(const QByteArray& name) {
    QByteArray path = dir.MakeFile(name);
    SetMTime(path, LocalTime(2001, 1, 1, 8, 0, 0));
    return path;
  }
  // The file selected and shown, as a click on its row does; the fields then read what it shows.
  fw::FolderItemPtr Select(const QByteArray& path) {
    fw::FolderItemPtr f = fw::FolderItem::FromNativePath(path);
    core.Select(f);
    texts = core.Show().Fields;
    return f;
  }
  void Leave(editing::Field field, const String& text) {
    texts[size_t(field)] = text;
    core.LeaveDate(field, texts);
  }

  testsupport::TempFolder dir;
  EditCore core;
  Texts texts;
};

TEST_F(EditCoreTest, AFieldPassedThroughWritesNothingAnEditWritesTheDateItsPairShows) {
  QByteArray path = Make("a.txt");
  Select(path);
  EXPECT_EQ(texts[editing::kModificationDate] + ' ' + texts[editing::kModificationTime], "01/01/2001 08:00:00");
  // Another program sets the date after the display: leaving the fields as shown undoes nothing.
  SetMTime(path, LocalTime(2020, 2, 2, 20, 20, 20));
  for (editing::Field f :
       {editing::kCreationDate, editing::kCreationTime, editing::kModificationDate, editing::kModificationTime})
    core.LeaveDate(f, texts);
  EXPECT_EQ(Disk(path), "02/02/2020 20:20:20");
  EXPECT_FALSE(core.Waiting());

  // An edited time goes with the date its pair shows.
  Leave(editing::kModificationTime, "09:30:00");
  EXPECT_EQ(Disk(path), "01/01/2001 09:30:00");

  const struct {
    const char *date, *time, *disk;
  } cases[] = {
      {"12/05/11", "10:00:00", "12/05/2011 10:00:00"},  // one or two digits: a year of the 2000s
      {"15/08/1985", "10:00:00", "15/08/1985 10:00:00"},
      {"1/2/2003", "7:5:9", "01/02/2003 07:05:09"},
      {"1/2/2003", "10:30", nullptr},  // one ":" is no time
      {"31/02/2020", "10:00:00", nullptr},
      {"ab/cd", "10:00:00", nullptr},
      {"1/1/2020", "24:00:00", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.date) + " " + c.time);
    const String before = Disk(path);
    texts[editing::kModificationTime] = String::fromLatin1(c.time);
    Leave(editing::kModificationDate, String::fromLatin1(c.date));
    EXPECT_EQ(Disk(path), c.disk ? String::fromLatin1(c.disk) : before);
  }
}

TEST_F(EditCoreTest, ANameIsWrittenOnlyWhenItsFieldsChangeAndARefusalIsSaidWhenTheClickEnds) {
  QByteArray path = Make("photo.png");
  dir.MakeFile("pris.png");
  fw::FolderItemPtr f = Select(path);
  EXPECT_EQ(core.LeaveName(texts, true), std::nullopt) << "fields left as shown: no rename";

  texts[editing::kExtension] = QStringLiteral(".jpg");
  EXPECT_EQ(core.LeaveName(texts, true), "photo.jpg");
  EXPECT_EQ(f->NativePath(), dir.Path() + "/photo.jpg");
  texts[editing::kExtension] = QStringLiteral(".png");
  EXPECT_EQ(core.LeaveName(texts, false), "photo") << "the box unticked: the row shows the base name";

  // Refused: the row shows the name kept, the report waits for the click, then the fields show it.
  texts[editing::kName] = QStringLiteral("pris");
  EXPECT_EQ(core.LeaveName(texts, true), "photo.png");
  ASSERT_TRUE(core.Waiting());
  std::vector<EditCore::Due> due = core.ClickOver(texts);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].Message.Message, String::fromUtf8("Le fichier « photo.png » n'a pas pu être modifié (nom)."));
  EXPECT_TRUE(due[0].Message.Failure);
  using Refilled = std::vector<std::pair<editing::Field, String>>;
  EXPECT_EQ(due[0].Fields.Fields, (Refilled{{editing::kName, "photo"}, {editing::kExtension, ".png"}}));

  // Typing on before the click ended: the fields keep what was typed, the report still comes.
  texts[editing::kName] = QStringLiteral("pris");
  core.LeaveName(texts, true);
  texts[editing::kName] = QStringLiteral("encore");
  due = core.ClickOver(texts);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_TRUE(due[0].Fields.Fields.empty());
  EXPECT_TRUE(core.ClickOver(texts).empty()) << "said once";
}

// Linux sets no birth time, so a creation date written at focus loss always fails: a failure the
// test can count on.
TEST_F(EditCoreTest, AFailureOfAFocusLossIsSaidByTheTousOfItsPairWhenTheClickPressedOne) {
  for (int tous : {0, 1, 2}) {  // none, the creation date's, the modification date's
    SCOPED_TRACE(tous);
    QByteArray path = Make("f" + QByteArray::number(tous) + ".txt");
    fw::FolderItemPtr f = Select(path);
    Leave(editing::kCreationDate, QStringLiteral("24/12/2015"));
    Leave(editing::kCreationTime, QStringLiteral("10:00:00"));
    ListRows rows;
    rows.files = {f};
    std::optional<editing::Report> said;
    if (tous == 1) said = core.ApplyDate(editing::Pair::kCreation, rows, texts).Message;
    if (tous == 2) said = core.ApplyDate(editing::Pair::kModification, rows, texts).Message;
    std::vector<EditCore::Due> due = core.ClickOver(texts);
    if (tous == 1) {
      EXPECT_TRUE(due.empty()) << "the action's report lists the file itself";
      ASSERT_TRUE(said);
      EXPECT_EQ(said->Message, String::fromUtf8("0 fichier sur 1 modifié ; 1 n'a pas pu l'être."));
    } else {
      // Each refused write is said once, the two of them after each other.
      ASSERT_EQ(due.size(), 2u);
      for (const EditCore::Due& d : due)
        EXPECT_EQ(d.Message.Message, String::fromUtf8("Le fichier « %1 » n'a pas pu être modifié (date de création).")
                                         .arg(QString::fromLatin1(path.mid(path.lastIndexOf('/') + 1))));
    }
  }
}

// A "Tous" pressed by the click that left a date field does not write the selected file again:
// it already holds that date, and a second write that fails must not list it as not changed.
TEST_F(EditCoreTest, TheTousOfTheClickThatWroteTheSelectedFileDoesNotWriteItAgain) {
  QByteArray a = Make("a.txt"), b = Make("b.txt");
  fw::FolderItemPtr fa = Select(a);
  ListRows rows;
  rows.files = {fa, fw::FolderItem::FromNativePath(b)};
  Leave(editing::kModificationDate, QStringLiteral("24/12/2015"));
  ASSERT_EQ(Disk(a), "24/12/2015 08:00:00");
  // The file leaves its name before the action: any write to it now fails.
  const QByteArray moved = dir.Path() + "/ailleurs.txt";
  ASSERT_EQ(::rename(a.constData(), moved.constData()), 0);

  EditCore::Applied applied = core.ApplyDate(editing::Pair::kModification, rows, texts);
  ASSERT_TRUE(applied.Message);
  EXPECT_FALSE(applied.Message->Failure) << applied.Message->Message.toStdString();
  EXPECT_EQ(applied.Message->Message,
            String::fromUtf8("Changement de la date de modification réalisées sur 2 fichiers avec succès"));
  EXPECT_EQ(Disk(b), "24/12/2015 08:00:00");
  EXPECT_EQ(Disk(moved), "24/12/2015 08:00:00");

  // A later click writes every file, that one too.
  core.ClickOver(texts);
  applied = core.ApplyDate(editing::Pair::kModification, rows, texts);
  ASSERT_TRUE(applied.Message);
  EXPECT_EQ(applied.Message->Message, String::fromUtf8("1 fichier sur 2 modifié ; 1 n'a pas pu l'être."));
  EXPECT_TRUE(applied.Message->Explanation.contains(String::fromUtf8("« a.txt » : ")))
      << applied.Message->Explanation.toStdString();
}

// The date is written, then reading the file back fails: the file changed, and that is what is said.
TEST_F(EditCoreTest, AWriteMadeButNotReadBackIsSaidAsMade) {
  using testsupport::Call;
  testsupport::FileCallHooksScope hooks;
  QByteArray a = Make("a.txt"), b = Make("b.txt");
  fw::FolderItemPtr fa = Select(a);
  auto failNextReadBack = [] { testsupport::FailCall(Call::Statx, 1, EIO); };

  testsupport::AfterCall(Call::UtimensAt, 1, failNextReadBack);
  Leave(editing::kModificationDate, QStringLiteral("24/12/2015"));
  EXPECT_EQ(Disk(a), "24/12/2015 08:00:00");
  std::vector<EditCore::Due> due = core.ClickOver(texts);
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].Message.Title, String::fromUtf8("Modification non vérifiée"));
  EXPECT_EQ(due[0].Message.Message,
            String::fromUtf8("Le fichier « a.txt » a été modifié (date de modification), mais n'a pas pu être relu."));
  EXPECT_TRUE(due[0].Fields.Fields.empty()) << "the fields keep the date written";

  ListRows rows;
  rows.files = {fa, fw::FolderItem::FromNativePath(b)};
  texts[editing::kModificationDate] = QStringLiteral("25/12/2015");
  testsupport::AfterCall(Call::UtimensAt, 2, failNextReadBack);
  EditCore::Applied applied = core.ApplyDate(editing::Pair::kModification, rows, texts);
  EXPECT_EQ(Disk(b), "25/12/2015 08:00:00");
  ASSERT_TRUE(applied.Message);
  EXPECT_EQ(applied.Message->Message, String::fromUtf8("2 fichiers sur 2 modifiés ; 1 n'a pas pu être relu."));
  EXPECT_TRUE(applied.Message->Explanation.contains(String::fromUtf8("« b.txt » : modifié, mais pas relu : ")))
      << applied.Message->Explanation.toStdString();
}

// The hidden-extension flag as another program sets it: bit 0x0010 of the Finder info's flags.
void HideExtension(const QByteArray& path) {
  unsigned char info[32] = {};
  info[9] = 0x10;
  ASSERT_EQ(::setxattr(path.constData(), "user.com.apple.FinderInfo", info, sizeof info, 0), 0);
}

bool ExtensionHidden(const QByteArray& path) {
  unsigned char info[32] = {};
  return ::getxattr(path.constData(), "user.com.apple.FinderInfo", info, sizeof info) >= 10 && (info[9] & 0x10);
}

TEST_F(EditCoreTest, TheBoxWritesTheUsersChangeAndNeverGivesBackWhatItShowed) {
  QByteArray path = Make("photo.png");
  Select(path);
  EditCore::BoxClick click = core.ClickBox(false);
  EXPECT_FALSE(click.Ticked);
  EXPECT_EQ(click.RowText, "photo");
  EXPECT_TRUE(ExtensionHidden(path));
  click = core.ClickBox(true);
  EXPECT_EQ(click.RowText, "photo.png");
  EXPECT_FALSE(ExtensionHidden(path));

  // Another program hides the extension; a click that only puts the box back to what it showed
  // (it was changed some other way meanwhile) changes nothing of the user's, and writes nothing.
  HideExtension(path);
  click = core.ClickBox(true);
  EXPECT_TRUE(click.Ticked);
  EXPECT_TRUE(ExtensionHidden(path));
  EXPECT_FALSE(core.Waiting());
}

TEST_F(EditCoreTest, TheExtensionTousRenamesEveryFileAndTheRowsFollowTheBox) {
  QByteArray a = Make("a.jpg"), b = Make("archive.tar.gz");
  dir.MakeFile("c.txt");
  QByteArray c = Make("c.png");
  fw::FolderItemPtr fa = Select(a);
  ListRows rows;
  rows.files = {fa, fw::FolderItem::FromNativePath(b), fw::FolderItem::FromNativePath(c)};
  texts[editing::kExtension] = QStringLiteral(".txt");
  EditCore::Applied applied = core.ApplyExtension(rows, texts, false);
  EXPECT_EQ(rows.texts, (std::vector<String>{"a", "archive", "c"}));
  EXPECT_EQ(rows.files[1]->Name(), "archive.txt");
  EXPECT_EQ(rows.files[2]->Name(), "c.png") << "c.txt is taken";
  ASSERT_TRUE(applied.Message);
  EXPECT_EQ(applied.Message->Message, String::fromUtf8("2 fichiers sur 3 renommés ; 1 n'a pas pu l'être."));
  EXPECT_EQ(applied.Fields.Box, std::optional<bool>(false)) << "the selected file's extension is hidden now";
}

}  // namespace
