// What a screen reader hears: every field, menu and button named after what the window shows.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QTreeWidget>
#include <QWidget>

#include "mainwindow/MainWindow.h"
#include "support/AppFixture.h"

namespace {

QString NameOf(fw::RectControl& c) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.Widget());
  return a ? a->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The names of a menu's rows that are marked selected, as a screen reader finds them under it.
QStringList SelectedRows(QAccessibleInterface* menu) {
  QStringList rows;
  for (int i = 0; i < menu->childCount(); ++i) {
    QAccessibleInterface* list = menu->child(i);
    for (int j = 0; list && j < list->childCount(); ++j)
      if (QAccessibleInterface* row = list->child(j); row && row->state().selected)
        rows << row->text(QAccessible::Name);
  }
  return rows;
}

TEST(Accessibility, FieldsMenusButtonsAndTheListAreNamedAfterTheirLabels) {
  testsupport::EnsureApplication();
  MainWindow& w = MainWindow::Instance();
  PermissionsCtrCtl& perms = w.PermissionsCtrCtl1();
  // A row shown in the menus, so a name taken from the current row would show.
  perms.UserPermPupMnu().SetListIndex(7);
  const struct {
    fw::RectControl* control;
    const char* name;
  } table[] = {
      {&w.FileLstBx(), "Noms des fichiers"},
      {&w.FileNameTxtFld(), "Nom Fichier"},
      {&w.FilExtTxtFld(), "Extension"},
      {&w.VisibleChkBx(), "Extension visible"},
      {&w.CreationDateTxtFld(), "Date création"},
      {&w.CreationTimeTxtFld(), "Heure création"},
      {&w.ModifDateTxtFld(), "Date modif."},
      {&w.ModifTimeTxtFld(), "Heure modification"},
      {&w.MacCreatorTxtFld(), "Code créateur"},
      {&w.AllExtBvlBtn(), "Tous : extension"},
      {&w.AllCreationDateBvlBtn(), "Tous : date et heure de création"},
      {&w.AllModifDateBvlBtn(), "Tous : date et heure de modification"},
      {&w.AllPermissionsBvlBtn(), "Tous : permissions"},
      {&perms.UserPermPupMnu(), "Utilisateur"},
      {&perms.GroupPermPupMnu(), "Groupe"},
      {&perms.OthersPermPupMnu(), "Autres"},
      {&perms.UserPermTxtFld(), "Utilisateur (chiffre)"},
      {&perms.GroupPermTxtFld(), "Groupe (chiffre)"},
      {&perms.OthersPermTxtFld(), "Autres (chiffre)"},
  };
  for (const auto& row : table)
    EXPECT_EQ(NameOf(*row.control), QString::fromUtf8(row.name)) << row.control->Name.toStdString();
  // A menu's row is its value.
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(perms.UserPermPupMnu().Widget());
  EXPECT_EQ(menu->text(QAccessible::Value), "Lecture, Ecriture, Exécution");
  EXPECT_EQ(menu->role(), QAccessible::ComboBox);
  // The buttons still show "Tous".
  EXPECT_EQ(w.AllPermissionsBvlBtn().Caption(), "Tous");
  w.Close();
  fw::DestroyClosedWindows();
}

TEST(Accessibility, APermissionMenusRowIsItsValueItsTextAndItsSelectedChild) {
  testsupport::EnsureApplication();
  MainWindow& w = MainWindow::Instance();
  PermissionsPupMnu& menu = w.PermissionsCtrCtl1().GroupPermPupMnu();
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(menu.Widget());
  ASSERT_TRUE(a && a->textInterface());
  // Rows 4 and 7, then none, as a file's display and the blank panel set them.
  const struct {
    int row;
    const char* shown;
  } cases[] = {{4, "Lecture seule"}, {7, "Lecture, Ecriture, Exécution"}, {-1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    menu.SetListIndex(c.row);
    const QString shown = QString::fromUtf8(c.shown);
    EXPECT_EQ(a->text(QAccessible::Name), "Groupe");
    EXPECT_EQ(a->text(QAccessible::Value), shown);
    EXPECT_EQ(a->textInterface()->text(0, -1), shown);
    EXPECT_EQ(SelectedRows(a), c.row < 0 ? QStringList() : QStringList{shown});
  }
  w.Close();
  fw::DestroyClosedWindows();
}

TEST(Accessibility, TheCreatorFieldIsReadOnlyAndEnabledAndOffersNoEditing) {
  testsupport::EnsureApplication();
  MainWindow& w = MainWindow::Instance();
  fw::TextField& creator = w.MacCreatorTxtFld();
  creator.SetText("ttxt");
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(creator.Widget());
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->state().readOnly);
  EXPECT_FALSE(a->state().editable);
  EXPECT_FALSE(a->state().disabled);
  EXPECT_EQ(a->editableTextInterface(), nullptr);
  ASSERT_NE(a->textInterface(), nullptr);
  EXPECT_EQ(a->textInterface()->text(0, -1), "ttxt");
  // An assistive tool setting its text, or a paste, leaves it as it is.
  a->setText(QAccessible::Value, "ABCD");
  QApplication::clipboard()->setText("ABCD");
  creator.Paste();
  EXPECT_EQ(creator.Text(), "ttxt");
  // An editable field still offers editing.
  EXPECT_NE(QAccessible::queryAccessibleInterface(w.FilExtTxtFld().Widget())->editableTextInterface(), nullptr);
  w.Close();
  fw::DestroyClosedWindows();
}

TEST(Accessibility, NamesAreReadWithoutTheirPaddingBlanks) {
  testsupport::EnsureApplication();
  MainWindow& w = MainWindow::Instance();
  // The list's heading is 52 blanks and its words; a label ends with " : ".
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.FileLstBx().Tree());
  ASSERT_TRUE(list && list->childCount() > 0);
  EXPECT_EQ(list->child(0)->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(list->child(0)->text(QAccessible::Name), "Noms des fichiers");
  EXPECT_EQ(NameOf(w.NameLbl()), "Nom Fichier :");
  EXPECT_EQ(NameOf(w.PermissionsCtrCtl1().PermissionsLbl()), "Permissions :");
  // What the window shows stays as designed.
  EXPECT_EQ(w.FileLstBx().Heading(), QString(52, u' ') + "Noms des fichiers");
  EXPECT_EQ(w.NameLbl().Text(), "Nom Fichier : ");
  w.Close();
  fw::DestroyClosedWindows();
}

}  // namespace
