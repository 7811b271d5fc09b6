// The permissions editor: a file's nine permission bits as three octal digits (owner, group,
// others), each shown in a disabled field and chosen in a menu; a choice is written 200 ms later.
// The digits on show and the choices waiting are values of its own, never read back from the
// fields or menus.
#pragma once

#include <optional>

#include "controls/PermissionsPupMnu.h"
#include "editing/PermissionChoice.h"
#include "framework/FolderItem.h"
#include "framework/Label.h"
#include "framework/TextField.h"
#include "framework/Timer.h"

class PermissionsCtrCtl : public fw::ContainerControl {
 public:
  using fw::ContainerControl::ContainerControl;

  // The shown file; every write goes to it.
  fw::FolderItemPtr FolderItemCopy;
  // Set while ClearMenus runs: the menus' Change handlers do nothing then.
  bool ProtectChange = false;

  void Layout() override;
  void CreateControls() override;
  void CreateControls0();
  // Names the menus and the digit fields after their columns, for screen readers.
  void NameForAccess();

  fw::TextField& UserPermTxtFld() const;
  fw::TextField& GroupPermTxtFld() const;
  fw::TextField& OthersPermTxtFld() const;
  fw::Label& UserPermLbl() const;
  PermissionsPupMnu& UserPermPupMnu() const;
  fw::Label& GrouppermLbl() const;
  fw::Label& OthersPermLbl() const;
  fw::Label& PermissionsLbl() const;
  PermissionsPupMnu& GroupPermPupMnu() const;
  PermissionsPupMnu& OthersPermPupMnu() const;
  fw::Timer& SetPermissionsTimer() const;

  void UserPermPupMnu_Change(PermissionsPupMnu& sender);
  void GroupPermPupMnu_Change(PermissionsPupMnu& sender);
  void OthersPermPupMnu_Change(PermissionsPupMnu& sender);
  void SetPermissionsTimer_Action(fw::Timer& sender);

  // Raised when a choice's write is not a verified success (not made, made but not read back, or
  // made otherwise): the file and the outcome. The panel then shows the digits its file holds.
  fw::Event<void(const fw::FolderItemPtr&, const fw::Outcome&)> WriteFailed;

  // Writes the digits on show to FolderItemCopy, keeping the file's bits above the nine; a choice
  // waiting for that file is part of it. Empty when nothing was written: no file, or a digit not
  // on show.
  std::optional<fw::Outcome> ChangePermissions();
  // Writes now the choices that wait for the timer (the window closes).
  void WriteWaitingChoices();
  // Blanks the fields and the menus; writes nothing, arms nothing.
  void ClearMenus();
  // "Utilisateur : 6 - Groupe : 4 - Autres : 4", from the digits on show.
  fw::String PermissionsReport() const;
  // Only chooses the file: writes nothing, not even a choice still waiting, which goes to its own file.
  void SetFolderCopy(const fw::FolderItemPtr& item);
  // Shows FolderItemCopy's digits through the menus and arms no write; a file whose mode cannot
  // be read leaves the panel blank.
  void SetFieldPermissions();

  bool ApplyProperty(std::string_view name, const fw::Value& v) override;

 private:
  void MenuChanged(int column, PermissionsPupMnu& menu, fw::TextField& field);
  // Shows the digits on show in the fields and the menus; the menus' changes are then no choice.
  void ShowDigits();
  editing::PermissionChoice choice_;
};
