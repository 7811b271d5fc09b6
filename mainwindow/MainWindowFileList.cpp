/*
 * The list holds one row per dropped file: its text comes from the edit core, and its
 * FolderItemPtr is kept as the row tag, which RowFile reads back. A drop first writes any focused
 * edit to its file. It then adds each item not already listed and retitles the window with the row
 * count. A selected row hands its file to the permissions panel and the core, then refills the
 * fields from core_.Show(). With no row selected, every text field and checkbox is cleared. The
 * context menu removes the selected row or, after confirmation, every row.
 */
#include "app/FileTypes1.h"
#include "editing/NameSplit.h"
#include "framework/Picture.h"
#include "framework/System.h"
#include "framework/Text.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowDesign.h"

using fw::String;

namespace {
const fw::Color kEvenRow{0xF3, 0xF6, 0xFA};
}  // namespace

fw::FolderItemPtr MainWindow::RowFile(const fw::Listbox& list, int row) {
  // The tag is copied into a local any so that any_cast can be given a pointer and return null on
  // a mismatch. A row with no tag, or with a tag of another type, yields nullptr.
  std::any tag = list.RowTag(row);
  if (auto* f = std::any_cast<fw::FolderItemPtr>(&tag)) return *f;
  return nullptr;
}

void MainWindow::FileLstBx_Open(fw::Listbox& sender) {
  sender.AcceptFileDrop(FileTypes1::All());
  // The duplicate test looks the base name up before it searches the rows.
  sender.SetRowKey(BaseName);
}

void MainWindow::SetTitleForRows() {
  int n = FileLstBx().ListCount();
  String title = String::fromUtf8(mainwindow_design::kTitle);
  // With 3 rows the title reads the design title followed by " - 3 fichier(s)"; with none it is
  // the bare design title.
  if (n > 0) title += QStringLiteral(" - ") + fw::Str(n) + QStringLiteral(" fichier(s)");
  SetTitle(title);
}

void MainWindow::FileLstBx_DropObject(fw::Listbox& sender, fw::DragItem& obj, int) {
  if (!obj.FolderItemAvailable()) return;
  // A drop takes no focus, yet it can select another row: the edit in hand goes first to its file.
  WriteFocusedEdit();
  // The loop is a do/while because the first item is already current when the event arrives. A
  // continue still reaches the NextItem test, so a skipped item does not end the loop.
  do {
    if (!obj.FolderItemAvailable()) continue;
    fw::FolderItemPtr f = obj.FolderItem();
    // A duplicate is not added: VerifyFileExist has already selected the row that holds it, and
    // the beep signals the refusal.
    if (VerifyFileExist(f, sender)) {
      fw::Beep();
      continue;
    }
    sender.AddRow(editing::EditCore::RowText(f->Name(), VisibleChkBx().Value()));
    // The tag must be set on the row just added, since RowFile and FileLstBx_Change read the file
    // from it.
    sender.SetRowTag(sender.LastIndex(), f);
  } while (obj.NextItem());
  SetTitleForRows();
}

bool MainWindow::VerifyFileExist(const fw::FolderItemPtr& file, fw::Listbox& list) {
  if (list.ListCount() == 0) return false;
  // Two files count as the same when BaseName gives the same key for both.
  String key = BaseName(fw::Deref(file).Name());
  if (!list.HasRowWithKey(key)) return false;
  // HasRowWithKey only answers whether a match exists; this scan is needed to find the row index
  // to select.
  for (int i = 0; i < list.ListCount(); ++i) {
    if (BaseName(list.List(i)) == key) {
      list.SetListIndex(i);
      return true;
    }
  }
  return false;
}

void MainWindow::FileLstBx_Change(fw::Listbox& sender) {
  if (sender.ListIndex() <= -1) {
    // With no row selected the menus stand for no file: a choice made then writes nothing.
    PermissionsCtrCtl1().SetFolderCopy(nullptr);
    ClearAllFields();
    return;
  }
  EditedFolderItem = RowFile(sender, sender.ListIndex());
  PermissionsCtrCtl1().SetFolderCopy(EditedFolderItem);
  core_.Select(EditedFolderItem);
  // A row whose tag holds no file still clears the panel and the core, but leaves the fields
  // showing what they held.
  if (!EditedFolderItem) return;
  ShowEditedFile();
}

void MainWindow::ShowEditedFile() {
  const editing::Display shown = core_.Show();
  // Each control gets the entry at its Field index, in the same order FieldTexts reads them back.
  for (int f = 0; f < editing::kFieldCount; ++f) FieldControl(editing::Field(f)).SetText(shown.Fields[size_t(f)]);
  VisibleChkBx().SetValue(shown.ExtensionVisible);
  MacCreatorTxtFld().SetText(shown.Creator);
  PermissionsCtrCtl1().SetFieldPermissions();
}

void MainWindow::ClearAllFields() {
  // Only acts with no selection. The context-menu action calls it after every choice, so fields
  // stay filled while a row is still selected.
  if (FileLstBx().ListIndex() > -1) return;
  core_.ShowNothing();
  // This also clears text fields outside the edited six, such as the creator field.
  for (int i = 0; i < ControlCount(); ++i) {
    fw::Control* c = ControlAt(i);
    if (auto* t = dynamic_cast<fw::TextField*>(c)) t->SetText(String());
    else if (auto* b = dynamic_cast<fw::CheckBox*>(c)) b->SetValue(false);
  }
  PermissionsCtrCtl1().ClearMenus();
}

bool MainWindow::FileLstBx_CellBackgroundPaint(fw::Listbox&, fw::Graphics& g, int row, int) {
  // Rows 0, 2, 4… get the tint; returning false leaves the rest of the cell painting to the list.
  if (row % 2 == 0) {
    g.SetForeColor(kEvenRow);
    g.FillRect(0, 0, g.Width(), g.Height());
  }
  return false;
}

bool MainWindow::FileLstBx_ConstructContextualMenu(fw::Listbox& sender, fw::MenuItem& base, int, int) {
  if (sender.ListCount() == 0) return false;
  base.Append(std::make_shared<fw::MenuItem>(String::fromUtf8("Supprimer sélection")));
  base.Append(std::make_shared<fw::MenuItem>(QStringLiteral("-")));
  base.Append(std::make_shared<fw::MenuItem>(QStringLiteral("Supprimer tout")));
  return true;
}

bool MainWindow::FileLstBx_ContextualMenuAction(fw::Listbox& sender, fw::MenuItem* hitItem) {
  if (hitItem) {
    // The item is recognised by its label, so these strings must match those appended in
    // FileLstBx_ConstructContextualMenu.
    if (sender.ListIndex() > -1 && hitItem->Text == String::fromUtf8("Supprimer sélection"))
      sender.RemoveRow(sender.ListIndex());
    if (sender.ListCount() > 0 && hitItem->Text == QLatin1String("Supprimer tout")) {
      if (InfoDialog(QStringLiteral("Suppression de tous les fichiers"),
                     QStringLiteral("Voulez-vous vraiment supprimer Tous les fichiers ?"),
                     String::fromUtf8("Cette option supprimera l'ensemble des fichiers importés"), true))
        sender.DeleteAllRows();
    }
  }
  // Runs after every action, so removing the selected row leaves no stale values in the fields.
  ClearAllFields();
  SetTitleForRows();
  return true;
}
