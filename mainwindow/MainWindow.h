// The program's one window. Its members live in one file per concern:
//   MainWindow.cpp          the implicit instance, Open (frame autosave), the menu-item accessors
//   MainWindowLayout.cpp    Layout, CreateControls and the control accessors
//   MainWindowDialog.cpp    InfoDialog
//   MainWindowFileList.cpp  the file list: drops, selection, row colours, contextual menu
//   MainWindowEditing.cpp   the fields' focus cycle and the writes of a focus loss or a click
//   MainWindowApplyAll.cpp  the four "Tous" buttons
#pragma once

#include <memory>

#include "controls/PermissionsCtrCtl.h"
#include "controls/TabedDateField.h"
#include "controls/TabedTextField.h"
#include "controls/TabedTimeField.h"
#include "editing/EditCore.h"
#include "framework/BevelButton.h"
#include "framework/CheckBox.h"
#include "framework/FolderItem.h"
#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/Menu.h"
#include "framework/Window.h"
#include "mainwindow/BottomMainWin.h"

class MainWindow : public fw::Window {
 public:
  MainWindow();
  ~MainWindow() override;

  // The implicit instance: the open MainWindow, or a new one, built and opened.
  static MainWindow& Instance();
  fw::String FullClassName() const override { return QStringLiteral("MainWindow.MainWindow"); }

  // Layout steps.
  void Layout() override;
  void CreateControls() override;
  void CreateControls0();

  // Control accessors.
  fw::Listbox& FileLstBx() const;
  TabedTextField& FileNameTxtFld() const;
  TabedTextField& FilExtTxtFld() const;
  fw::Label& InfosLbl() const;
  fw::Label& NameLbl() const;
  fw::Label& ExtensionLbl() const;
  fw::CheckBox& VisibleChkBx() const;
  BottomMainWin& BottomMainWin1() const;
  fw::BevelButton& AllExtBvlBtn() const;
  TabedDateField& CreationDateTxtFld() const;
  fw::Label& CreationDateLbl() const;
  fw::Label& CreationTimeLbl() const;
  fw::BevelButton& AllCreationDateBvlBtn() const;
  TabedTimeField& CreationTimeTxtFld() const;
  fw::Label& ModifDateLbl() const;
  TabedDateField& ModifDateTxtFld() const;
  fw::Label& ModifTimeLbl() const;
  TabedTimeField& ModifTimeTxtFld() const;
  fw::BevelButton& AllModifDateBvlBtn() const;
  fw::Label& MacCreatorLbl() const;
  fw::TextField& MacCreatorTxtFld() const;
  PermissionsCtrCtl& PermissionsCtrCtl1() const;
  fw::BevelButton& AllPermissionsBvlBtn() const;
  fw::Label& CreatorInfosLbl() const;

  // Event handlers, bound by the layout.
  void FileLstBx_DropObject(fw::Listbox& sender, fw::DragItem& obj, int action);
  void FileLstBx_Open(fw::Listbox& sender);
  bool FileLstBx_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int column);
  void FileLstBx_Change(fw::Listbox& sender);
  bool FileLstBx_ContextualMenuAction(fw::Listbox& sender, fw::MenuItem* hitItem);
  bool FileLstBx_ConstructContextualMenu(fw::Listbox& sender, fw::MenuItem& base, int x, int y);
  void FileNameTxtFld_LostFocus(TabedTextField& sender);
  void FileNameTxtFld_Open(TabedTextField& sender);
  void FilExtTxtFld_LostFocus(TabedTextField& sender);
  void FilExtTxtFld_Open(TabedTextField& sender);
  void VisibleChkBx_Action(fw::CheckBox& sender);
  void AllExtBvlBtn_Action(fw::BevelButton& sender);
  void CreationDateTxtFld_LostFocus(TabedDateField& sender);
  void CreationDateTxtFld_Open(TabedDateField& sender);
  void AllCreationDateBvlBtn_Action(fw::BevelButton& sender);
  void CreationTimeTxtFld_LostFocus(TabedTimeField& sender);
  void CreationTimeTxtFld_Open(TabedTimeField& sender);
  void ModifDateTxtFld_Open(TabedDateField& sender);
  void ModifDateTxtFld_LostFocus(TabedDateField& sender);
  void ModifTimeTxtFld_LostFocus(TabedTimeField& sender);
  void ModifTimeTxtFld_Open(TabedTimeField& sender);
  void AllModifDateBvlBtn_Action(fw::BevelButton& sender);
  void AllPermissionsBvlBtn_Action(fw::BevelButton& sender);
  void PermissionsCtrCtl1_WriteFailed(PermissionsCtrCtl& sender, const fw::FolderItemPtr& file,
                                      const fw::Outcome& outcome);

  // Menu-item accessors: the item of that name in the window's menu bar (NilObjectException
  // without a menu bar).
  fw::MenuItemPtr EditMenu();
  fw::MenuItemPtr EditSelectAll();
  fw::MenuItemPtr EditSeparator2();
  fw::MenuItemPtr EditClear();
  fw::MenuItemPtr EditPaste();
  fw::MenuItemPtr EditCopy();
  fw::MenuItemPtr EditCut();
  fw::MenuItemPtr EditSeparator1();
  fw::MenuItemPtr EditUndo();
  fw::MenuItemPtr FileMenu();
  std::shared_ptr<fw::QuitMenuItem> FileQuit();

  void Event_Open() override;
  void Event_Close() override;

  // The file whose properties the fields show and to which their changes go.
  fw::FolderItemPtr EditedFolderItem;

 private:
  friend class MainWindowTestAccess;
  class ListRows;

  // Names every field, menu, button and the list for screen readers after what the window shows,
  // and lets the keyboard reach the "Extension visible" box outside the fields' ring.
  void SetUpAccess();

  // Confirms a deletion (isDelete: True only for "Supprimer") or reports a result (always False).
  bool InfoDialog(const fw::String& title, const fw::String& message, const fw::String& explanation, bool isDelete);
  // Reports writes that failed, with the warning icon.
  void FailureDialog(const fw::String& title, const fw::String& message, const fw::String& explanation);
  // A report of the edit core: a failure, or what a "Tous" did.
  void ShowReport(const editing::Report& report);

  // Blanks the property fields and the permissions panel while no row is selected.
  void ClearAllFields();
  // True when a row's base name is the file's; that row is then selected.
  bool VerifyFileExist(const fw::FolderItemPtr& file, fw::Listbox& list);

  // The file a row stands for.
  static fw::FolderItemPtr RowFile(const fw::Listbox& list, int row);
  // The six fields, and what they hold now.
  fw::TextField& FieldControl(editing::Field field) const;
  editing::Texts FieldTexts() const;
  // Puts back the texts and the box's state that the core asks for.
  void Refill(const editing::Refill& refill);
  // The rename of a focus loss in the name or extension field.
  void RenameFromFields();
  // The date write of a focus loss in a date or time field.
  void WriteBackDate(editing::Field field);
  // Writes the focused field's edit as leaving the field would, the focus staying where it is.
  void WriteFocusedEdit();
  // The reports a focus loss left come once the click that moved the focus is over; while the
  // window closes, at once.
  void AfterFocusLoss();
  void ClickOver();
  // Sets the title by the title rule.
  void SetTitleForRows();
  // Fills the fields from the edited file, as a selection does.
  void ShowEditedFile();
  // The two date actions: writes the pair's date to every row's file, then reports.
  void ApplyDateToAll(editing::Pair pair, fw::BevelButton& sender);

  fw::MenuItemPtr MenuItemNamed(const char* name);

  // What decides every write of the fields and the box.
  editing::EditCore core_;
};
