/*
 * Drives the main window's six property fields, its list box and its visibility check box, then
 * checks what reached the disk and what was reported. Each test drops files into the list, selects
 * a row and retypes fields. It then leaves a field by Tab, a row click or a box click, because
 * leaving a field is what starts a write. Settle lets pending work and reports run before the
 * checks. Write counts come from call hooks reset just before the step being measured, and
 * recorded dialogs are compared field by field.
 */
#include <sys/statfs.h>

#include "EditingFixture.h"
#include "framework/Errors.h"
#include "framework/System.h"
#include "support/FileCallHooks.h"
#include "support/ReadOnlyFolder.h"

namespace {

// Tabbing once round all six fields from the name field must bring focus back to it, and because
// no text changed, no write, dialog, content change or time change may follow.
TEST_F(EditingTest, TabRunsRoundTheSixFieldsAndWritesNothingWhenNothingChanged) {
  QByteArray path = Drop("photo.png");
  Select(0);
  ASSERT_TRUE(w->VisibleChkBx().Value());
  timespec before = MTime(path);
  // Reset after the drop and selection, so the count covers only the Tab cycle.
  testsupport::ResetCallCounts();

  w->FileNameTxtFld().SetFocus();
  // The focus expected after each Tab, in order; the last entry closes the cycle on the starting
  // field.
  fw::RectControl* cycle[] = {&w->FilExtTxtFld(),    &w->CreationDateTxtFld(), &w->CreationTimeTxtFld(),
                              &w->ModifDateTxtFld(), &w->ModifTimeTxtFld(),    &w->FileNameTxtFld()};
  for (fw::RectControl* next : cycle) {
    Tab();
    EXPECT_TRUE(next->Widget()->hasFocus()) << next->Name.toStdString();
  }
  Settle();
  EXPECT_EQ(testsupport::FileWriteCalls(), 0);
  EXPECT_TRUE(Dialogs().empty());
  EXPECT_EQ(ReadAll(path), kContent);
  EXPECT_TRUE(SameTime(MTime(path), before));
  EXPECT_EQ(Row(0), "photo.png");
  EXPECT_EQ(File(0)->Name(), "photo.png");
}

TEST_F(EditingTest, LeavingTheNameOrExtensionFieldRenamesTheFileAsTyped) {
  const struct {
    const char* what;
    bool untick;
    const char* name;  // nullptr: the field is left as filled
    const char* ext;
    const char* file;
    const char* row;
  } cases[] = {
      {"extension without a dot", false, nullptr, "jpg", "photojpg", "photojpg"},
      {"the same, box unticked", true, nullptr, "jpg", "photojpg", "photo"},
      {"empty extension", false, nullptr, "", "photo", "photo"},
      {"new base name", false, "vacances d'été", nullptr, "vacances d'été.png", "vacances d'été.png"},
      {"new base name, box unticked", true, "plage", nullptr, "plage.png", "plage"},
  };
  // Each case gets a fresh folder and an emptied list, so the one row is always row 0 and always
  // starts as photo.png.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempFolder folder;
    w->FileLstBx().DeleteAllRows();
    Drop(folder, "photo.png");
    Select(0);
    // Unticking hides the extension: the row then shows only the base name, while the file on disk
    // keeps its full name, as the row and file columns differ.
    if (c.untick) ClickBox();
    if (c.name) Retype(w->FileNameTxtFld(), QString::fromUtf8(c.name));
    if (c.ext) Retype(w->FilExtTxtFld(), QString::fromUtf8(c.ext));
    // Tab leaves the field typed in last, which is when the rename happens.
    Tab();
    Settle();
    // An extension typed without a dot is appended as it stands, so jpg gives photojpg, not
    // photo.jpg.
    QByteArray now = folder.Path() + '/' + QByteArray(c.file);
    EXPECT_TRUE(Exists(now));
    EXPECT_FALSE(Exists(folder.Path() + "/photo.png"));
    EXPECT_EQ(ReadAll(now), kContent);
    // The row's item and the window's edited item must be one object pointing at the new path.
    EXPECT_EQ(File(0)->NativePath(), now) << "the row's file and the edited file are one";
    EXPECT_EQ(w->EditedFolderItem, File(0));
    EXPECT_EQ(Row(0), QString::fromUtf8(c.row));
    EXPECT_TRUE(Dialogs().empty());
  }
}

TEST_F(EditingTest, ARenameThatCannotBeDoneIsReportedAndTheFileKeepsItsName) {
  const struct {
    const char* what;
    const char* name;
    const char* ext;
    QString reason;
    bool systemCall;  // the system was asked and refused
  } cases[] = {
      {"name taken", "taken", nullptr, "Un fichier porte déjà ce nom", true},
      {"slash", "a/b", nullptr, "Le nom ne peut pas contenir « / »", false},
      {"empty", "", "", "Le nom ne peut pas être vide", false},
      {"dot", ".", "", "« . » et « .. » ne peuvent pas servir de nom", false},
      {"dot dot", ".", ".", "« . » et « .. » ne peuvent pas servir de nom", false},
      {"too long",
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
       "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
       nullptr, "Nom de fichier trop long", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempFolder folder;
    w->FileLstBx().DeleteAllRows();
    // Reset per case because each case expects exactly one dialog.
    fw::seams::ResetDialogs();
    QByteArray path = Drop(folder, "photo.png");
    // A second file, so the name-taken case has a real collision.
    QByteArray other = folder.MakeFile("taken.png", "another file\n");
    ::mkdir((folder.Path() + "/a").constData(), 0755);
    Select(0);
    // Set from code: leaving a field typed in first would already rename the file.
    w->FileLstBx().SetFocus();
    // SetText from code is not an edit of that field, so only the name field's departure triggers
    // the attempt; the empty and dot cases need the extension blank or a dot to form the refused
    // name.
    if (c.ext) w->FilExtTxtFld().SetText(QString::fromUtf8(c.ext));
    Retype(w->FileNameTxtFld(), QString::fromUtf8(c.name));
    // Reset after setup so only the Tab's attempt is counted.
    testsupport::ResetCallCounts();
    Tab();
    // Checks the program's own rules (slash, empty, dot) refuse before any system call, while the
    // taken and too-long names reach the system; read before Settle so it reflects the Tab.
    EXPECT_EQ(testsupport::FileWriteCalls() > 0, c.systemCall);
    Settle();

    EXPECT_EQ(ReadAll(path), kContent);
    EXPECT_EQ(ReadAll(other), "another file\n");
    // The folder a exists, so a name with a slash would have somewhere to land; nothing may appear
    // there.
    EXPECT_FALSE(Exists(folder.Path() + "/a/b.png"));
    EXPECT_EQ(File(0)->NativePath(), path);
    // The row and the fields show the name the file kept.
    EXPECT_EQ(Row(0), "photo.png");
    EXPECT_EQ(w->FileNameTxtFld().Text(), "photo");
    EXPECT_EQ(w->FilExtTxtFld().Text(), ".png");
    // One window-modal dialog with a single Continuer button, whose explanation is the case's
    // reason.
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Title, "Modification impossible");
    EXPECT_EQ(Dialogs()[0].Message, QStringLiteral("Le fichier « photo.png » n'a pas pu être modifié (nom)."));
    EXPECT_EQ(Dialogs()[0].Explanation, c.reason);
    EXPECT_EQ(Dialogs()[0].Buttons, QStringList{"Continuer"});
    EXPECT_TRUE(Dialogs()[0].WindowModal);
  }
}

TEST_F(EditingTest, ARenameInAReadOnlyFolderIsReported) {
  QByteArray path = Drop("photo.png");
  Select(0);
  Retype(w->FileNameTxtFld(), "nouveau");
  // Locked after the retype, so selecting and typing are unaffected; if the lock cannot hold here,
  // WhyNot says why and the test skips.
  testsupport::ReadOnlyFolder locked(dir.Path());
  if (!locked.Holds()) GTEST_SKIP() << testsupport::ReadOnlyFolder::WhyNot().toStdString();
  Tab();
  Settle();
  EXPECT_TRUE(Exists(path));
  EXPECT_FALSE(Exists(In("nouveau.png")));
  EXPECT_EQ(Row(0), "photo.png");
  EXPECT_EQ(w->FileNameTxtFld().Text(), "photo");
  ASSERT_EQ(Dialogs().size(), 1u);
  // The refusal may come back as either errno, so either French reason is accepted.
  EXPECT_TRUE(Dialogs()[0].Explanation == fw::FrenchReason(EACCES) ||
              Dialogs()[0].Explanation == fw::FrenchReason(EPERM))
      << Dialogs()[0].Explanation.toStdString();
}

TEST_F(EditingTest, AFileGoneSinceItsDropIsReportedForEachChangedProperty) {
  QByteArray path = Drop("photo.png");
  Select(0);
  ::unlink(path.constData());
  // The file was removed after selection, so the row remains and each of the three edits finds the
  // file gone.
  Retype(w->FileNameTxtFld(), "nouveau");
  Retype(w->ModifDateTxtFld(), "12/05/2011");
  // Retyping the date left the name field; this click leaves the date field; the box click is the
  // third change, giving three reports in that order.
  ClickRow(0);
  ClickBox();
  Settle();
  EXPECT_FALSE(Exists(In("nouveau.png")));
  EXPECT_TRUE(w->VisibleChkBx().Value()) << "the box shows the state the file kept";
  EXPECT_EQ(Row(0), "photo.png");
  // One dialog per changed property, in the order the changes were made.
  ASSERT_EQ(Dialogs().size(), 3u);
  EXPECT_EQ(Dialogs()[0].Message, QStringLiteral("Le fichier « photo.png » n'a pas pu être modifié (nom)."));
  EXPECT_EQ(Dialogs()[1].Message,
            QStringLiteral("Le fichier « photo.png » n'a pas pu être modifié (date de modification)."));
  EXPECT_EQ(Dialogs()[2].Message,
            QStringLiteral("Le fichier « photo.png » n'a pas pu être modifié (extension visible)."));
  for (const auto& d : Dialogs()) EXPECT_EQ(d.Explanation, "Fichier introuvable");
  // The date the file holds is none: the pair shows none.
  EXPECT_EQ(w->ModifDateTxtFld().Text(), "");
  EXPECT_EQ(w->ModifTimeTxtFld().Text(), "");
}

TEST_F(EditingTest, UnchangedFieldsLeaveANameThatIsNotUtf8AsItIs) {
  const QByteArray name("caf\xe9 \xff.png");
  QByteArray path = Drop(name);
  Select(0);
  testsupport::ResetCallCounts();
  // Two Tabs pass through the name and extension fields unchanged; the stored name bytes must come
  // out exactly as dropped.
  w->FileNameTxtFld().SetFocus();
  Tab();
  Tab();
  Settle();
  EXPECT_EQ(testsupport::FileWriteCalls(), 0);
  EXPECT_EQ(File(0)->NameBytes(), name);
  EXPECT_EQ(ReadAll(path), kContent);
  EXPECT_TRUE(Dialogs().empty());
  // The temporary folder's clean-up cannot remove names that are not UTF-8.
  ::unlink(path.constData());
}

TEST_F(EditingTest, ChangingOnePartOfANameThatIsNotUtf8KeepsTheOtherPartsBytes) {
  struct Case {
    QByteArray name;
    bool extensionField;
    const char* typed;
    QByteArray renamed;
  };
  // One case retypes the extension, the other the base name; each expected name keeps the
  // untouched part's bytes exactly.
  const Case cases[] = {
      {"caf\xe9 \xff.png", true, ".jpg", "caf\xe9 \xff.jpg"},
      {"photo.\xe9t\xe9.png", false, "image", "image.\xe9t\xe9.png"},
  };
  // The list is not cleared between cases, so the newly dropped file is selected as the last row.
  for (const Case& c : cases) {
    QByteArray path = Drop(c.name);
    Select(w->FileLstBx().ListCount() - 1);
    // The cast gives both branches of the conditional the common TextField type.
    Retype(c.extensionField ? static_cast<fw::TextField&>(w->FilExtTxtFld()) : w->FileNameTxtFld(), c.typed);
    Tab();
    Settle();
    EXPECT_EQ(File(w->FileLstBx().ListIndex())->NameBytes(), c.renamed) << c.typed;
    EXPECT_EQ(ReadAll(In(c.renamed)), kContent) << c.typed;
    EXPECT_FALSE(Exists(path));
    EXPECT_TRUE(Dialogs().empty());
    // The temporary folder's clean-up cannot remove names that are not UTF-8.
    ::unlink(In(c.renamed).constData());
  }
}

TEST_F(EditingTest, LeavingAFieldByClickingAnotherRowWritesToTheFileThatWasEdited) {
  QByteArray first = Drop("premier.png");
  QByteArray second = Drop("second.jpg");
  Select(0);

  // The row click leaves the name field while row 0 is still the edited file, so the rename goes
  // to premier.png, not to the row just clicked.
  Retype(w->FileNameTxtFld(), "renommé");
  ClickRow(1);
  Settle();
  EXPECT_EQ(w->FileLstBx().ListIndex(), 1);
  EXPECT_TRUE(Exists(In(QStringLiteral("renommé.png").toUtf8())));
  EXPECT_FALSE(Exists(first));
  EXPECT_TRUE(Exists(second)) << "the clicked row's file keeps its name";
  EXPECT_EQ(Row(0), QStringLiteral("renommé.png"));
  EXPECT_EQ(Row(1), "second.jpg");
  // After the click, the edited item follows the new selection.
  EXPECT_EQ(w->EditedFolderItem, File(1));
  EXPECT_EQ(w->FileNameTxtFld().Text(), "second");

  // A date typed for the second file goes to it, not to the first one clicked next.
  Retype(w->ModifDateTxtFld(), "24/12/2015");
  ClickRow(0);
  Settle();
  // Only the date was retyped, so the time part keeps its 08:00:00.
  EXPECT_EQ(Shown(second), "24/12/2015 08:00:00");
  EXPECT_EQ(Shown(In(QStringLiteral("renommé.png").toUtf8())), "01/01/2001 08:00:00");
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(EditingTest, TheBoxSetsTheExtensionVisibilityOfTheSelectedFileOnly) {
  QByteArray path = Drop("photo.png");
  // No row selected: the box changes state, no file is touched.
  testsupport::ResetCallCounts();
  // The starting state is read rather than assumed, since with no selection the box holds whatever
  // it last showed.
  bool was = w->VisibleChkBx().Value();
  ClickBox();
  EXPECT_EQ(w->VisibleChkBx().Value(), !was);
  ClickBox();
  EXPECT_EQ(w->VisibleChkBx().Value(), was);
  EXPECT_EQ(testsupport::FileWriteCalls(), 0);

  // With a row selected, each click writes the file's visibility and the row text follows it,
  // while the content stays the same.
  Select(0);
  ClickBox();
  EXPECT_FALSE(File(0)->ExtensionVisible());
  EXPECT_EQ(Row(0), "photo");
  ClickBox();
  EXPECT_TRUE(File(0)->ExtensionVisible());
  EXPECT_EQ(Row(0), "photo.png");
  EXPECT_EQ(ReadAll(path), kContent);
  Settle();
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(EditingTest, ADateTypedOtherwiseButEqualToTheFilesOwnWritesNothing) {
  // 01/01/01 is the file's own 01/01/2001: a file that cannot be written is not reported for it.
  QByteArray path = Drop("photo.png");
  Select(0);
  testsupport::ResetCallCounts();
  // The two-digit year is read as 2001, equal to the file's date, so leaving by a click writes
  // nothing.
  Retype(w->ModifDateTxtFld(), "01/01/01");
  ClickRow(0);
  Settle();
  EXPECT_EQ(testsupport::FileWriteCalls(), 0);
  EXPECT_EQ(Shown(path), "01/01/2001 08:00:00");
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(EditingTest, ADateOrTimeLeftChangedIsWrittenWithTheOtherFieldOfItsPair) {
  // The date field's own check rewrites 12/05/11 on Tab; a click leaves the text as typed, and a
  // year of one or two digits is read as the check would read it. A longer year is written as
  // typed: only the check shows its rewrite to 2100. Then only a time the time field accepts.
  const struct {
    const char* what;
    bool dateField;  // the field typed in; the other one holds its text from code
    const char* date;
    const char* time;
    bool byTab;
    const char* written;  // nullptr: the file keeps its date
  } cases[] = {
      {"date, by Tab", true, "24/12/2015", "10:15:00", true, "24/12/2015 10:15:00"},
      {"time, by Tab", false, "01/01/2001", "11:15:00", true, "01/01/2001 11:15:00"},
      {"two-digit year", true, "12/05/11", "14:05:09", false, "12/05/2011 14:05:09"},
      {"one-digit year", true, "12/05/9", "14:05:09", false, "12/05/2009 14:05:09"},
      {"year before 2000, as typed", true, "15/08/1985", "14:05:09", false, "15/08/1985 14:05:09"},
      {"short time parts", false, "12/05/2011", "9:5:30", false, "12/05/2011 09:05:30"},
      {"one colon", false, "12/05/2011", "10:30", false, nullptr},
      {"hour out of range", false, "12/05/2011", "24:00:00", false, nullptr},
      {"not a date", true, "31/02/2011", "10:15:00", false, nullptr},
      {"empty date", true, "", "10:15:00", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempFolder folder;
    w->FileLstBx().DeleteAllRows();
    fw::seams::ResetDialogs();
    // Beeps are reset per case because every case expects none.
    fw::seams::ResetBeeps();
    QByteArray path = Drop(folder, "photo.png");
    Select(0);
    timespec before = MTime(path);
    // typed is the field the user edits, other its pair, filled by SetText so it holds shown text
    // rather than an edit.
    fw::TextField& typed = c.dateField ? static_cast<fw::TextField&>(w->ModifDateTxtFld()) : w->ModifTimeTxtFld();
    fw::TextField& other = c.dateField ? static_cast<fw::TextField&>(w->ModifTimeTxtFld()) : w->ModifDateTxtFld();
    other.SetText(QString::fromUtf8(c.dateField ? c.time : c.date));
    Retype(typed, QString::fromUtf8(c.dateField ? c.date : c.time));
    // Tab runs the field's own check, which may rewrite the text; a row click leaves the text as
    // typed, which the last check of the loop compares.
    if (c.byTab) Tab();
    else ClickRow(0);
    Settle();
    // A null written column means the text is not a valid date or time, so the modification time
    // must equal the one read before.
    if (c.written) {
      EXPECT_EQ(Shown(path), c.written);
    } else {
      EXPECT_TRUE(SameTime(MTime(path), before));
    }
    EXPECT_TRUE(Dialogs().empty()) << "a text that is not a date or a time is not reported";
    EXPECT_EQ(fw::seams::BeepCount(), 0);
    EXPECT_EQ(ReadAll(path), kContent);
    EXPECT_EQ(typed.Text(), QString::fromUtf8(c.dateField ? c.date : c.time)) << "the field keeps its text";
  }
}

TEST_F(EditingTest, TheCreationDateCannotBeSetOnLinuxAndTheFailureIsReported) {
  QByteArray path = Drop("photo.png");
  Select(0);
  // Without a recorded birth time there is no date to compare, so the test skips.
  std::optional<fw::Date> born = File(0)->CreationDate();
  if (!born) GTEST_SKIP() << "this file system records no birth time";
  timespec modified = MTime(path);
  Retype(w->CreationTimeTxtFld(), "11:15:00");
  // Focus still moves on to the modification date field, as the Tab order requires, although the
  // write fails.
  Tab();
  EXPECT_TRUE(w->ModifDateTxtFld().Widget()->hasFocus());
  Settle();
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].Message,
            QStringLiteral("Le fichier « photo.png » n'a pas pu être modifié (date de création)."));
  EXPECT_EQ(Dialogs()[0].Explanation,
            QStringLiteral("Linux ne permet pas de modifier la date de création d'un fichier"));
  // The pair shows the date the file kept; no other date moved.
  EXPECT_EQ(w->CreationDateTxtFld().Text(), born->ShortDate());
  EXPECT_EQ(w->CreationTimeTxtFld().Text(), born->LongTime());
  EXPECT_TRUE(*File(0)->CreationDate() == *born);
  EXPECT_TRUE(SameTime(MTime(path), modified));
}

TEST_F(EditingTest, ADateTheFileSystemCannotHoldIsReportedAndNotWritten) {
  struct statfs fs {};
  ::statfs(dir.Path().constData(), &fs);
  // statfs fills fs with the type of the folder's file system; the test runs only on the type the
  // skip message names.
  if (fs.f_type != 0xEF53) GTEST_SKIP() << "only ext4 is known to refuse the year 100";
  QByteArray path = Drop("photo.png");
  Select(0);
  timespec before = MTime(path);
  // A three-digit year is taken as typed, so this asks for the year 100.
  Retype(w->ModifDateTxtFld(), "01/03/100");
  ClickRow(0);
  Settle();
  EXPECT_TRUE(SameTime(MTime(path), before));
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].Explanation, "Date non prise en charge par le système de fichiers");
  // After the refusal the pair shows the date the file kept.
  EXPECT_EQ(w->ModifDateTxtFld().Text(), "01/01/2001");
  EXPECT_EQ(w->ModifTimeTxtFld().Text(), "08:00:00");
}

TEST_F(EditingTest, FieldsLeftWithNoRowSelectedWriteNothing) {
  QByteArray path = Drop("photo.png");
  Select(0);
  // Select(-1) clears the selection, and the fields empty with it.
  Select(-1);
  EXPECT_EQ(w->FileNameTxtFld().Text(), "");
  testsupport::ResetCallCounts();
  Retype(w->FileNameTxtFld(), "autre");
  Retype(w->FilExtTxtFld(), ".txt");
  Retype(w->CreationDateTxtFld(), "12/05/2011");
  Retype(w->CreationTimeTxtFld(), "10:15:00");
  Retype(w->ModifDateTxtFld(), "12/05/2011");
  Retype(w->ModifTimeTxtFld(), "10:15:00");
  // Each Retype left the field before it; this focus change leaves the last one, so all six have
  // been left with no row to write to.
  w->FileNameTxtFld().SetFocus();
  Settle();
  EXPECT_EQ(testsupport::FileWriteCalls(), 0);
  EXPECT_TRUE(Exists(path));
  EXPECT_EQ(Shown(path), "01/01/2001 08:00:00");
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(EditingTest, AReportDueWhenTheWindowClosesIsDropped) {
  QByteArray path = Drop("photo.png");
  Select(0);
  ::unlink(path.constData());
  Retype(w->FileNameTxtFld(), "nouveau");
  // Moving focus to the list leaves the name field and starts a rename that fails, the file being
  // gone.
  w->FileLstBx().SetFocus();
  w->Close();
  fw::DestroyClosedWindows();
  // The wait gives the pending report its turn after the window is destroyed; it must not appear.
  QTest::qWait(20);  // the report's turn comes with no window left to show it in
  EXPECT_TRUE(Dialogs().empty());
  // The old window was destroyed, so the fixture's pointer is set to a live instance for teardown.
  w = &MainWindow::Instance();
}

}  // namespace
