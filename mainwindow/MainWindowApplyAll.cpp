#include "framework/WaitCursor.h"
#include "mainwindow/MainWindow.h"

using fw::String;

// The list's rows as the edit core walks them.
class MainWindow::ListRows : public editing::Rows {
 public:
  explicit ListRows(fw::Listbox& list) : list_(list) {}
  int Count() const override { return list_.ListCount(); }
  fw::FolderItemPtr File(int row) const override { return RowFile(list_, row); }
  void SetText(int row, const String& text) override { list_.SetCell(row, 0, text); }

 private:
  fw::Listbox& list_;
};

void MainWindow::ShowReport(const editing::Report& report) {
  if (report.Failure) FailureDialog(report.Title, report.Message, report.Explanation);
  else InfoDialog(report.Title, report.Message, report.Explanation, false);
}

void MainWindow::AllExtBvlBtn_Action(fw::BevelButton& sender) {
  fw::Listbox& list = FileLstBx();
  if (list.ListIndex() == -1) return;
  // A click on a "Tous" leaves the focus in its field: the edit in hand goes first, as leaving would.
  WriteFocusedEdit();
  sender.SetEnabled(false);
  const fw::WaitCursor wait(FileLstBx().ListCount());
  const int selected = list.ListIndex();
  ListRows rows(list);
  editing::EditCore::Applied applied = core_.ApplyExtension(rows, FieldTexts(), VisibleChkBx().Value());
  list.SetListIndex(selected);
  Refill(applied.Fields);
  list.Invalidate(true);
  if (applied.Message) ShowReport(*applied.Message);
  sender.SetEnabled(true);
}

void MainWindow::ApplyDateToAll(editing::Pair pair, fw::BevelButton& sender) {
  if (FileLstBx().ListIndex() == -1) return;
  WriteFocusedEdit();
  sender.SetEnabled(false);
  const fw::WaitCursor wait(FileLstBx().ListCount());
  ListRows rows(FileLstBx());
  editing::EditCore::Applied applied = core_.ApplyDate(pair, rows, FieldTexts());
  Refill(applied.Fields);
  if (applied.Message) ShowReport(*applied.Message);
  sender.SetEnabled(true);
}

void MainWindow::AllCreationDateBvlBtn_Action(fw::BevelButton& sender) {
  ApplyDateToAll(editing::Pair::kCreation, sender);
}

void MainWindow::AllModifDateBvlBtn_Action(fw::BevelButton& sender) {
  ApplyDateToAll(editing::Pair::kModification, sender);
}

void MainWindow::AllPermissionsBvlBtn_Action(fw::BevelButton& sender) {
  fw::Listbox& list = FileLstBx();
  if (list.ListIndex() == -1) return;
  WriteFocusedEdit();
  sender.SetEnabled(false);
  const fw::WaitCursor wait(FileLstBx().ListCount());
  PermissionsCtrCtl& panel = PermissionsCtrCtl1();
  const ListRows rows(list);
  editing::Report report = core_.ApplyPermissions(
      rows,
      [&panel](const fw::FolderItemPtr& f) -> std::optional<fw::Outcome> {
        panel.SetFolderCopy(f);
        if (!f) return std::nullopt;
        return panel.ChangePermissions();
      },
      panel.PermissionsReport());
  panel.SetFolderCopy(EditedFolderItem);
  ShowReport(report);
  sender.SetEnabled(true);
}
