/*
 * Drives the four "Tous" buttons of the main window, which apply the selected file's extension,
 * creation date, modification date or permissions to every row of the file list. The EditingTest
 * fixture drops files into a temporary folder as list rows, selects rows, types into fields,
 * clicks, lets events settle and reads the dialogs the seam recorded. Each test then checks the
 * files on disk, the rows, the selected file's fields and the report. With no row selected a
 * button does nothing; a partial failure gives one report naming each file that kept its old
 * state, with the reason.
 */
#include "EditingFixture.h"
#include "framework/Errors.h"
#include "support/FileCallHooks.h"

namespace {

class ApplyAllTest : public EditingTest {
 protected:
  // Every test that runs all four actions, including the focus test, walks them in this order.
  std::vector<fw::BevelButton*> AllButtons() {
    return {&w->AllExtBvlBtn(), &w->AllCreationDateBvlBtn(), &w->AllModifDateBvlBtn(), &w->AllPermissionsBvlBtn()};
  }
  // Keeps the set-id and sticky bits, so a kept setuid bit shows as 04750; st starts zeroed, so a
  // failed stat gives 0.
  static int Mode(const QByteArray& path) {
    struct stat st {};
    ::stat(path.constData(), &st);
    return int(st.st_mode & 07777);
  }
};

TEST_F(ApplyAllTest, NothingHappensWhileNoRowIsSelected) {
  QByteArray a = Drop("a.jpg");
  QByteArray b = Drop("b.png");
  w->FilExtTxtFld().SetText(".txt");
  w->ModifDateTxtFld().SetText("12/05/2011");
  w->ModifTimeTxtFld().SetText("10:15:00");
  // Counted from here, so only file writes caused by the clicks are seen.
  testsupport::ResetCallCounts();
  for (fw::BevelButton* b : AllButtons()) {
    Click(*b);
    // The buttons stay enabled; they just find no selection to apply.
    EXPECT_TRUE(b->Enabled());
  }
  Settle();
  EXPECT_EQ(testsupport::FileWriteCalls(), 0);
  EXPECT_TRUE(Dialogs().empty());
  EXPECT_TRUE(Exists(a));
  EXPECT_TRUE(Exists(b));
  EXPECT_EQ(Row(0), "a.jpg");
}

TEST_F(ApplyAllTest, TheExtensionGoesToEveryFileWithTheStateOfTheBox) {
  // ext is typed into the extension field. renamed is the name on disk, and rows is the text each
  // row shows, which drops the extension when the box is unticked. The base name ends at the first
  // dot, so archive.tar.gz with .zip becomes archive.zip, and an empty ext leaves just archive.
  const struct {
    const char* what;
    std::vector<QByteArray> names;
    const char* ext;
    bool untick;
    std::vector<QByteArray> renamed;
    QStringList rows;
  } cases[] = {
      {"ticked", {"a.jpg", "b.png"}, ".txt", false, {"a.txt", "b.txt"}, {"a.txt", "b.txt"}},
      {"unticked", {"a.jpg", "b.png"}, ".txt", true, {"a.txt", "b.txt"}, {"a", "b"}},
      {"base ends at the first dot",
       {"archive.tar.gz", "b.png"},
       ".zip",
       false,
       {"archive.zip", "b.zip"},
       {"archive.zip", "b.zip"}},
      {"empty extension", {"archive.tar.gz", "b.png"}, "", false, {"archive", "b"}, {"archive", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case, so names left by the previous case cannot collide.
    testsupport::TempFolder folder;
    w->FileLstBx().DeleteAllRows();
    for (const QByteArray& n : c.names) Drop(folder, n);
    // Row 1's fields supply the extension and the box state that every file receives.
    Select(1);
    // Unticking the extension-visible box gives every file ExtensionVisible false.
    if (c.untick) ClickBox();
    Retype(w->FilExtTxtFld(), QString::fromUtf8(c.ext));
    Click(w->AllExtBvlBtn());
    Settle();
    for (size_t i = 0; i < c.names.size(); ++i) {
      QByteArray now = folder.Path() + '/' + c.renamed[i];
      EXPECT_EQ(ReadAll(now), kContent) << c.renamed[i].constData();
      EXPECT_FALSE(Exists(folder.Path() + '/' + c.names[i]));
      EXPECT_EQ(File(int(i))->ExtensionVisible(), !c.untick);
      EXPECT_EQ(Row(int(i)), c.rows[int(i)]);
    }
    // The renames keep the selection and the edited item.
    EXPECT_EQ(w->FileLstBx().ListIndex(), 1);
    EXPECT_EQ(w->EditedFolderItem, File(1));
    EXPECT_TRUE(w->AllExtBvlBtn().Enabled());
    EXPECT_TRUE(Dialogs().empty()) << "no report when every file took the change";
  }
}

TEST_F(ApplyAllTest, TheExtensionActionReportsTheFilesThatKeptTheirName) {
  QByteArray a = Drop("a.jpg");
  QByteArray b = Drop("b.png", "the other content\n");
  QByteArray gone = Drop("gone.gif");
  const QByteArray odd("caf\xe9.txt");
  QByteArray oddPath = Drop(odd);
  // b.png is renamed a.png through its name field: both files now want the name a.txt.
  Select(1);
  Retype(w->FileNameTxtFld(), "a");
  Tab();
  ASSERT_TRUE(Exists(In("a.png")));
  ::unlink(gone.constData());
  // The selected odd-named file already ends in .txt, so its own rename changes nothing yet counts
  // as done.
  Select(3);
  Retype(w->FilExtTxtFld(), ".txt");
  fw::seams::ResetDialogs();
  Click(w->AllExtBvlBtn());
  Settle();

  EXPECT_EQ(ReadAll(In("a.txt")), kContent);
  EXPECT_FALSE(Exists(a));
  EXPECT_EQ(ReadAll(In("a.png")), "the other content\n") << "the second file keeps its name and content";
  EXPECT_EQ(File(3)->NameBytes(), odd) << "an unchanged name keeps its bytes";
  EXPECT_EQ(ReadAll(oddPath), kContent);
  EXPECT_EQ(Row(0), "a.txt");
  EXPECT_EQ(Row(1), "a.png");
  EXPECT_EQ(Row(2), "gone.gif");
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].Title, "Modification de l'extension");
  // 4 rows: a.jpg and the odd file count as renamed, while a.png (name taken) and gone.gif
  // (missing) do not, giving 2 and 2.
  EXPECT_EQ(Dialogs()[0].Message, QStringLiteral("2 fichiers sur 4 renommés ; 2 n'ont pas pu l'être."));
  EXPECT_EQ(Dialogs()[0].Explanation,
            QStringLiteral("« a.png » : Un fichier porte déjà ce nom\n« gone.gif » : Fichier introuvable"));
  EXPECT_TRUE(w->AllExtBvlBtn().Enabled());
  ::unlink(oddPath.constData());
}

TEST_F(ApplyAllTest, TheExtensionActionKeepsTheBytesOfABaseNameThatIsNotUtf8) {
  // Bytes 0xE9 and 0xFF are not valid UTF-8; the new extension must be joined to the original
  // bytes of the base name.
  QByteArray odd = Drop("caf\xe9 \xff.txt");
  Drop("b.png");
  Select(1);
  Retype(w->FilExtTxtFld(), ".jpg");
  Click(w->AllExtBvlBtn());
  Settle();
  EXPECT_EQ(File(0)->NameBytes(), QByteArray("caf\xe9 \xff.jpg"));
  EXPECT_EQ(ReadAll(In("caf\xe9 \xff.jpg")), kContent);
  EXPECT_FALSE(Exists(odd));
  EXPECT_TRUE(Exists(In("b.jpg")));
  EXPECT_TRUE(Dialogs().empty());
  ::unlink(In("caf\xe9 \xff.jpg").constData());
}

TEST_F(ApplyAllTest, TheSelectedFilesFieldsShowTheNameItKeptAfterAFailure) {
  Drop("a.jpg");
  QByteArray b = Drop("b.png");
  // An existing b.txt blocks the rename of b.png.
  dir.MakeFile("b.txt", "in the way\n");
  Select(1);
  w->FilExtTxtFld().SetText(".txt");
  w->AllExtBvlBtn().Push();
  Settle();
  EXPECT_TRUE(Exists(In("a.txt")));
  EXPECT_EQ(ReadAll(b), kContent);
  EXPECT_EQ(ReadAll(In("b.txt")), "in the way\n");
  // After the failure the selected file's fields show b and .png again, not the .txt that was
  // entered.
  EXPECT_EQ(w->FileNameTxtFld().Text(), "b");
  EXPECT_EQ(w->FilExtTxtFld().Text(), ".png");
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].Message, QStringLiteral("1 fichier sur 2 renommé ; 1 n'a pas pu l'être."));
}

TEST_F(ApplyAllTest, TheModificationDateGoesToEveryFileAndIsReported) {
  // The report's count follows the number of rows: 1 and 3.
  for (int rows : {1, 3}) {
    SCOPED_TRACE(rows);
    testsupport::TempFolder folder;
    w->FileLstBx().DeleteAllRows();
    fw::seams::ResetDialogs();
    std::vector<QByteArray> paths;
    for (int i = 0; i < rows; ++i) paths.push_back(Drop(folder, "f" + QByteArray::number(i) + ".txt"));
    Select(0);
    Retype(w->ModifTimeTxtFld(), "10:15:30");
    // The year 11 is read as 2011, and both the report and the field give the four-digit form the
    // file now holds.
    Retype(w->ModifDateTxtFld(), "12/05/11");
    Click(w->AllModifDateBvlBtn());
    Settle();
    for (const QByteArray& p : paths) EXPECT_EQ(Shown(p), "12/05/2011 10:15:30");
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Title, "Changement de la date de modification");
    EXPECT_EQ(Dialogs()[0].Message,
              QStringLiteral("Changement de la date de modification réalisées sur %1 fichiers avec succès").arg(rows));
    EXPECT_EQ(Dialogs()[0].Explanation,
              QStringLiteral("Tous les fichiers ont maintenant la date et l'heure de modification suivante - Date : "
                             "12/05/2011 - Heure : 10:15:30"))
        << "the date as the files hold it";
    EXPECT_EQ(Dialogs()[0].Buttons, QStringList{"Continuer"});
    EXPECT_TRUE(Dialogs()[0].WindowModal);
    EXPECT_EQ(w->ModifDateTxtFld().Text(), "12/05/2011") << "the fields show what the selected file now holds";
    EXPECT_TRUE(w->AllModifDateBvlBtn().Enabled());
  }
}

// 31/02/2011 is no date, and 10:30 is refused by the field, so all 3 files fail with the same
// reason. In the creation case, f0 fails on Linux, f2 is gone and row 1 has no file: 0 changed, 2
// failed, 3 counted.
TEST_F(ApplyAllTest, ADateActionThatChangedNotEveryFileSaysSo) {
  const struct {
    const char* what;
    bool creation;
    const char* date;
    const char* time;
    QString message;
    QString explanation;
  } cases[] = {
      {"not a date", false, "31/02/2011", "10:15:00", "0 fichier sur 3 modifié ; 3 n'ont pas pu l'être.",
       "« f0.txt » : la date ou l'heure saisie n'est pas valide\n« f1.txt » : la date ou l'heure saisie n'est pas "
       "valide\n« f2.txt » : la date ou l'heure saisie n'est pas valide"},
      {"a time the field refuses", false, "12/05/2011", "10:30", "0 fichier sur 3 modifié ; 3 n'ont pas pu l'être.",
       "« f0.txt » : la date ou l'heure saisie n'est pas valide\n« f1.txt » : la date ou l'heure saisie n'est pas "
       "valide\n« f2.txt » : la date ou l'heure saisie n'est pas valide"},
      {"a file gone", false, "12/05/2011", "10:15:00", "2 fichiers sur 3 modifiés ; 1 n'a pas pu l'être.",
       "Les fichiers modifiés ont maintenant la date et l'heure suivante - Date : 12/05/2011 - Heure : 10:15:00\n"
       "« f1.txt » : Fichier introuvable"},
      {"creation date on Linux", true, "12/05/2011", "10:15:00", "0 fichier sur 3 modifié ; 2 n'ont pas pu l'être.",
       "« f0.txt » : Linux ne permet pas de modifier la date de création d'un fichier\n« f2.txt » : Fichier "
       "introuvable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempFolder folder;
    w->FileLstBx().DeleteAllRows();
    fw::seams::ResetDialogs();
    std::vector<QByteArray> paths;
    for (int i = 0; i < 3; ++i) paths.push_back(Drop(folder, "f" + QByteArray::number(i) + ".txt"));
    Select(0);
    if (c.creation) {
      // One file with a birth time, one gone, and one row with no file.
      ::unlink(paths[2].constData());
      // An empty tag leaves row 1 without a file; it counts in the total but not as a failure.
      w->FileLstBx().SetRowTag(1, std::any());
    } else if (QByteArray(c.what) == "a file gone") {
      ::unlink(paths[1].constData());
    }
    fw::TextField& date = c.creation ? static_cast<fw::TextField&>(w->CreationDateTxtFld()) : w->ModifDateTxtFld();
    fw::TextField& time = c.creation ? static_cast<fw::TextField&>(w->CreationTimeTxtFld()) : w->ModifTimeTxtFld();
    // Read before the click, this is the date the selected file keeps, which its fields must show
    // afterwards.
    std::optional<fw::Date> born = File(0)->CreationDate();
    if (c.creation && !born) GTEST_SKIP() << "this file system records no birth time";
    date.SetText(QString::fromUtf8(c.date));
    time.SetText(QString::fromUtf8(c.time));
    // Taken before the click, to check that the creation action leaves the modification time
    // alone.
    timespec before = MTime(paths[0]);
    Click(c.creation ? w->AllCreationDateBvlBtn() : w->AllModifDateBvlBtn());
    Settle();
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Title, c.creation ? QStringLiteral("Modification de la date de création")
                                             : QStringLiteral("Changement de la date de modification"));
    EXPECT_EQ(Dialogs()[0].Message, c.message);
    EXPECT_EQ(Dialogs()[0].Explanation, c.explanation);
    if (c.creation) {
      EXPECT_TRUE(SameTime(MTime(paths[0]), before)) << "no other date moves";
      // The selected file did not take the date: its pair shows the one it kept.
      EXPECT_EQ(date.Text(), born->ShortDate());
      EXPECT_EQ(time.Text(), born->LongTime());
    } else if (QByteArray(c.what) == "a file gone") {
      EXPECT_EQ(Shown(paths[0]), "12/05/2011 10:15:00");
      EXPECT_EQ(Shown(paths[2]), "12/05/2011 10:15:00");
    } else {
      // Refused input changes nothing, so every file keeps the date it was dropped with.
      for (const QByteArray& p : paths) EXPECT_EQ(Shown(p), "01/01/2001 08:00:00");
      EXPECT_EQ(date.Text(), QString::fromUtf8(c.date)) << "input that is not a date stays for the user to mend";
    }
    EXPECT_TRUE((c.creation ? w->AllCreationDateBvlBtn() : w->AllModifDateBvlBtn()).Enabled());
  }
}

// Linux sets no birth time, so the creation date report in full comes only with rows that hold no file;
// they are counted all the same.
TEST_F(ApplyAllTest, TheCreationDateReportCountsEveryRow) {
  // Rows with no file only; the success message still counts them as files, 1 and then 2.
  for (int rows : {1, 2}) {
    SCOPED_TRACE(rows);
    w->FileLstBx().DeleteAllRows();
    fw::seams::ResetDialogs();
    // A row with text only and no file tag.
    for (int i = 0; i < rows; ++i) w->FileLstBx().AddRow(QStringLiteral("sans fichier %1").arg(i));
    Select(0);
    w->CreationDateTxtFld().SetText("12/05/2011");
    w->CreationTimeTxtFld().SetText("10:15:00");
    Click(w->AllCreationDateBvlBtn());
    Settle();
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Title, QStringLiteral("Modification de la date de création"));
    EXPECT_EQ(Dialogs()[0].Message,
              QStringLiteral("La date de création des %1 fichiers a été modifiée avec succès").arg(rows));
    EXPECT_EQ(
        Dialogs()[0].Explanation,
        QStringLiteral(
            "Tous les fichiers ont maintenant la date et l'heure suivante - Date : 12/05/2011 - Heure : 10:15:00"));
  }
}

TEST_F(ApplyAllTest, ThePermissionsGoToEveryFileAndAreReported) {
  for (int rows : {1, 3}) {
    SCOPED_TRACE(rows);
    testsupport::TempFolder folder;
    w->FileLstBx().DeleteAllRows();
    fw::seams::ResetDialogs();
    std::vector<QByteArray> paths;
    // f0, the selected file, is 04750 and the others are 0600. The fields show 7, 5, 0, and the
    // set-id bit is not copied: the others become 0750 while f0 keeps 04750.
    for (int i = 0; i < rows; ++i) {
      paths.push_back(Drop(folder, "f" + QByteArray::number(i) + ".txt"));
      ::chmod(paths.back().constData(), i == 0 ? 04750 : 0600);
    }
    Select(0);
    Click(w->AllPermissionsBvlBtn());
    Settle();
    EXPECT_EQ(Mode(paths[0]), 04750);
    for (int i = 1; i < rows; ++i) EXPECT_EQ(Mode(paths[size_t(i)]), 0750);
    ASSERT_EQ(Dialogs().size(), 1u);
    EXPECT_EQ(Dialogs()[0].Title, "Modification des permissions de fichiers");
    EXPECT_EQ(Dialogs()[0].Message,
              QStringLiteral("Modification des permissions de %1 fichiers avec succès").arg(rows));
    EXPECT_EQ(Dialogs()[0].Explanation, QStringLiteral("Tous les fichiers ont maintenant les permissions suivantes - "
                                                       "Utilisateur : 7 - Groupe : 5 - Autres : 0"));
    // After the refresh the permissions control's copy is still the edited item.
    EXPECT_EQ(w->PermissionsCtrCtl1().FolderItemCopy, w->EditedFolderItem);
    EXPECT_EQ(w->EditedFolderItem, File(0));
    EXPECT_TRUE(w->AllPermissionsBvlBtn().Enabled());
  }
}

TEST_F(ApplyAllTest, ThePermissionsActionListsTheFilesThatDidNotTakeThem) {
  QByteArray kept = Drop("f0.txt");
  QByteArray gone = Drop("f1.txt");
  ::chmod(kept.constData(), 0640);
  Select(0);
  ::chmod(kept.constData(), 0600);
  ::unlink(gone.constData());
  Click(w->AllPermissionsBvlBtn());
  Settle();
  EXPECT_EQ(Mode(kept), 0640);
  ASSERT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(Dialogs()[0].Title, "Modification des permissions de fichiers");
  // f0 counts as modified and f1 as gone: 1 of 2.
  EXPECT_EQ(Dialogs()[0].Message, QStringLiteral("1 fichier sur 2 modifié ; 1 n'a pas pu l'être."));
  EXPECT_EQ(Dialogs()[0].Explanation, QStringLiteral("« f1.txt » : Fichier introuvable"));
  EXPECT_EQ(w->PermissionsCtrCtl1().FolderItemCopy, w->EditedFolderItem);
}

// The focus never lands on an action nobody chose: a "Tous" reached by the keyboard, disabled while
// its action runs, has the focus again afterwards; a click on one leaves the focus where it was,
// the edit in hand written first as leaving its field would.
TEST_F(ApplyAllTest, AfterAnActionTheFocusIsWhereItWas) {
  QByteArray a = Drop("a.txt");
  Drop("b.txt");
  Select(0);
  for (fw::BevelButton* b : AllButtons()) {
    SCOPED_TRACE(b->Name.toStdString());
    b->SetFocus();
    // Space on the focused button runs its action as the keyboard would; the button is disabled
    // while it runs and must get the focus back afterwards.
    QTest::keyClick(b->QtButton(), Qt::Key_Space);
    Settle();
    EXPECT_TRUE(b->Widget()->hasFocus());
    EXPECT_TRUE(b->HasFocus());
  }
  // The focus stays in the date field; the click writes that edit first and leaves the focus where
  // it was.
  Retype(w->ModifDateTxtFld(), "24/12/2015");
  Click(w->AllModifDateBvlBtn());
  Settle();
  EXPECT_TRUE(w->ModifDateTxtFld().Widget()->hasFocus());
  // The time comes from the file's own 08:00:00, still shown in its field.
  EXPECT_EQ(Shown(a), "24/12/2015 08:00:00");
}

TEST_F(ApplyAllTest, AfterAnActionTheFieldsStillWriteToTheSelectedFile) {
  QByteArray a = Drop("a.jpg");
  Drop("b.png");
  Select(1);
  // With b.png selected, every file gets .png and b's dates and permissions.
  for (fw::BevelButton* button : AllButtons()) button->Push();
  Settle();
  fw::seams::ResetDialogs();
  Retype(w->FileNameTxtFld(), "nouveau");
  Retype(w->ModifDateTxtFld(), "24/12/2015");
  // Clicking the row writes the typed name and date to the selected file, which shows the fields
  // still write to it.
  ClickRow(1);
  Settle();
  // The extension shown, .png, went to a.jpg too.
  EXPECT_TRUE(Exists(In("a.png")));
  EXPECT_FALSE(Exists(a));
  EXPECT_TRUE(Exists(In("nouveau.png")));
  EXPECT_EQ(Shown(In("nouveau.png")), "24/12/2015 08:00:00");
  // a.png keeps its old date, because the new one was typed only after the actions ran.
  EXPECT_EQ(Shown(In("a.png")), "01/01/2001 08:00:00");
  EXPECT_TRUE(Dialogs().empty());
}

}  // namespace
