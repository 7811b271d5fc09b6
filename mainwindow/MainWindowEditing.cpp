#include "framework/System.h"
#include "mainwindow/MainWindow.h"

using editing::Field;
using fw::String;

// The focus cycle: name, extension, creation date and time, modification date and time, name.
void MainWindow::FileNameTxtFld_Open(TabedTextField& sender) { sender.ChampSuivant = &FilExtTxtFld(); }
void MainWindow::FilExtTxtFld_Open(TabedTextField& sender) { sender.ChampSuivant = &CreationDateTxtFld(); }
void MainWindow::CreationDateTxtFld_Open(TabedDateField& sender) { sender.ChampSuivant = &CreationTimeTxtFld(); }
void MainWindow::CreationTimeTxtFld_Open(TabedTimeField& sender) { sender.ChampSuivant = &ModifDateTxtFld(); }
void MainWindow::ModifDateTxtFld_Open(TabedDateField& sender) { sender.ChampSuivant = &ModifTimeTxtFld(); }
void MainWindow::ModifTimeTxtFld_Open(TabedTimeField& sender) { sender.ChampSuivant = &FileNameTxtFld(); }

fw::TextField& MainWindow::FieldControl(Field field) const {
  switch (field) {
    case editing::kName: return FileNameTxtFld();
    case editing::kExtension: return FilExtTxtFld();
    case editing::kCreationDate: return CreationDateTxtFld();
    case editing::kCreationTime: return CreationTimeTxtFld();
    case editing::kModificationDate: return ModifDateTxtFld();
    default: return ModifTimeTxtFld();
  }
}

editing::Texts MainWindow::FieldTexts() const {
  editing::Texts texts;
  for (int f = 0; f < editing::kFieldCount; ++f) texts[size_t(f)] = FieldControl(Field(f)).Text();
  return texts;
}

void MainWindow::Refill(const editing::Refill& refill) {
  for (const auto& [field, text] : refill.Fields) FieldControl(field).SetText(text);
  if (refill.Box) VisibleChkBx().SetValue(*refill.Box);
}

void MainWindow::AfterFocusLoss() {
  if (!core_.Waiting()) return;
  // The window closing: this is the last moment to say it.
  if (Closed()) return ClickOver();
  // Not from inside the focus change that caused the write: the click that moved the focus ends
  // first, so that a "Tous" it pressed still reads what the user typed.
  fw::CallAfterClick(*this, [this] {
    if (IsOpen()) ClickOver();
  });
}

void MainWindow::ClickOver() {
  for (const editing::EditCore::Due& due : core_.ClickOver(FieldTexts())) {
    Refill(due.Fields);
    ShowReport(due.Message);
  }
}

void MainWindow::RenameFromFields() {
  const int row = FileLstBx().ListIndex();
  if (std::optional<String> text = core_.LeaveName(FieldTexts(), VisibleChkBx().Value()))
    FileLstBx().SetCell(row, 0, *text);
  AfterFocusLoss();
}

void MainWindow::FileNameTxtFld_LostFocus(TabedTextField&) { RenameFromFields(); }
void MainWindow::FilExtTxtFld_LostFocus(TabedTextField&) { RenameFromFields(); }

void MainWindow::VisibleChkBx_Action(fw::CheckBox& sender) {
  editing::EditCore::BoxClick click = core_.ClickBox(sender.Value());
  if (!click.RowText) return;
  sender.SetValue(click.Ticked);
  FileLstBx().SetCell(FileLstBx().ListIndex(), 0, *click.RowText);
  AfterFocusLoss();
}

void MainWindow::WriteBackDate(Field field) {
  core_.LeaveDate(field, FieldTexts());
  AfterFocusLoss();
}

void MainWindow::WriteFocusedEdit() {
  for (int f = 0; f < editing::kFieldCount; ++f) {
    fw::TextField& field = FieldControl(Field(f));
    if (!field.HasFocus()) continue;
    // As leaving the field would, the keys that went down in it and are still down come in first.
    field.TakeInKeysDown();
    if (f <= editing::kExtension) return RenameFromFields();
    return WriteBackDate(Field(f));
  }
}

void MainWindow::CreationDateTxtFld_LostFocus(TabedDateField&) { WriteBackDate(editing::kCreationDate); }
void MainWindow::CreationTimeTxtFld_LostFocus(TabedTimeField&) { WriteBackDate(editing::kCreationTime); }
void MainWindow::ModifDateTxtFld_LostFocus(TabedDateField&) { WriteBackDate(editing::kModificationDate); }
void MainWindow::ModifTimeTxtFld_LostFocus(TabedTimeField&) { WriteBackDate(editing::kModificationTime); }

// The permissions panel writes on its own timer; its failures are reported as the fields' are.
void MainWindow::PermissionsCtrCtl1_WriteFailed(PermissionsCtrCtl&, const fw::FolderItemPtr& file,
                                                const fw::Outcome& outcome) {
  core_.PermissionsWritten(file, outcome);
  AfterFocusLoss();
}
