/*
 * Builds and drives a three-column permission panel (user, group, others); each column has a
 * label, a disabled one-digit field and a popup menu, and one timer serves the panel. Changing a
 * menu copies its row into the field, then hands the choice to choice_ for the item last given to
 * SetFolderCopy. When choice_ takes it as a real choice, the timer is armed once. On its tick,
 * waiting choices are written, the panel is refreshed from the file it shows, and each failed
 * write raises WriteFailed. ProtectChange mutes MenuChanged while ClearMenus blanks every control.
 */
#include "controls/PermissionsCtrCtl.h"

#include "framework/Accessibility.h"
#include "framework/DesignRecords.h"
#include "framework/Text.h"

using fw::Design;
using fw::String;

namespace {

// The panel's own record, applied by Layout: 594 by 90, transparent, not taking the focus itself
// but passing Tab through.
const Design kPanelDesign = {
    {"InitialParent", String()},
    {"Width", 594},
    {"Height", 90},
    {"LockLeft", false},
    {"LockTop", false},
    {"LockRight", false},
    {"LockBottom", false},
    {"TabPanelIndex", 0},
    {"TabIndex", 0},
    {"Visible", true},
    {"Enabled", true},
    {"AutoDeactivate", true},
    {"HelpTag", String()},
    {"UseFocusRing", false},
    {"HasBackColor", false},
    {"BackColor", fw::RGBHex(0xB3B3B3)},
    {"AcceptFocus", false},
    {"AcceptTabs", true},
    {"EraseBackground", true},
    {"Transparent", true},
};

// The three digit fields differ only by name, place and tab index.
Design DigitFieldDesign(const char* name, int left, int top, int tabIndex) {
  // LimitText 1 keeps a single digit. The fields are disabled, so only the code (MenuChanged,
  // ShowDigits) writes them.
  return fw::TextFieldDesign(
      {.Place = {name, left, top, 35, 24, tabIndex}, .LimitText = 1, .Enabled = false, .Alignment = 2});
}

// Only PermissionsLbl passes bold as true.
Design PanelLabelDesign(const fw::PlaceRecord& place, const char* text, int textAlign, bool bold = false) {
  return fw::LabelDesign({.Place = place, .Text = String::fromUtf8(text), .TextAlign = textAlign, .Bold = bold});
}

// The menus get their rows when they open; the design's row 0 comes before any row exists.
Design MenuDesign(const char* name, int left, int tabIndex, const String& helpTag) {
  // The three menus share top 60, width 150 and height 20; they differ only by left edge, tab
  // index and help tag.
  return fw::Join({fw::PlaceEntries({name, left, 60, 150, 20, tabIndex}),
                   {{"TabStop", true},
                    {"InitialValue", String()},
                    {"ListIndex", 0},
                    {"Visible", true},
                    {"HelpTag", helpTag},
                    {"AutoDeactivate", true},
                    {"Enabled", true}},
                   fw::FontEntries("Verdana", false),
                   fw::DataEntries(),
                   {{"InitialParent", String()}}});
}

// Tab order: the three digit fields take 0 to 2, the labels 3 and 5 to 7, and the menus 4, 8 and
// 9.
const Design kUserPermTxtFldDesign = DigitFieldDesign("UserPermTxtFld", 127, 24, 0);
const Design kGroupPermTxtFldDesign = DigitFieldDesign("GroupPermTxtFld", 285, 24, 1);
const Design kOthersPermTxtFldDesign = DigitFieldDesign("OthersPermTxtFld", 449, 23, 2);
const Design kUserPermLblDesign = PanelLabelDesign({"UserPermLbl", 107, 0, 76, 20, 3}, "Utilisateur", 1);
const Design kUserPermPupMnuDesign =
    MenuDesign("UserPermPupMnu", 67, 4, QStringLiteral("Sélectionne la permission de l'utilisateur."));
const Design kGrouppermLblDesign = PanelLabelDesign({"GrouppermLbl", 277, 0, 56, 20, 5}, "Groupe", 1);
const Design kOthersPermLblDesign = PanelLabelDesign({"OthersPermLbl", 439, -1, 56, 20, 6}, "Autres", 1);
const Design kPermissionsLblDesign =
    PanelLabelDesign({"PermissionsLbl", 25, 23, 100, 24, 7}, "Permissions : ", 0, true);
const Design kGroupPermPupMnuDesign =
    MenuDesign("GroupPermPupMnu", 229, 8, QStringLiteral("Sélectionne la permission du groupe."));
const Design kOthersPermPupMnuDesign =
    MenuDesign("OthersPermPupMnu", 391, 9, QStringLiteral("Sélectionne la permission des autres utilisateurs."));
// The timer starts in the design's mode. MenuChanged arms it single-shot; its Action writes the
// waiting choices.
const Design kSetPermissionsTimerDesign = {
    {"Mode", 0},
    {"Period", 200},
};

// Fields and labels use one text size, the menus a smaller one.
constexpr double kFieldTextSize = 12, kMenuTextSize = 10;

}  // namespace

void PermissionsCtrCtl::Layout() { fw::ApplyDesign(*this, kPanelDesign); }

void PermissionsCtrCtl::CreateControls() { CreateControls0(); }

// NameForAccess comes last because it finds every control by name, and those lookups need the
// controls to exist. Each menu's Change is bound after its design, so the design's ListIndex
// reaches no handler.
void PermissionsCtrCtl::CreateControls0() {
  auto field = [this](const char* name, const Design& design) {
    auto& f = New<fw::TextField>(String::fromLatin1(name));
    f.SetTextSize(kFieldTextSize);
    f.SetTextUnit(0);
    fw::ApplyDesign(f, design);
  };
  auto label = [this](const char* name, const Design& design) {
    auto& l = New<fw::Label>(String::fromLatin1(name));
    l.SetTextSize(kFieldTextSize);
    l.SetTextUnit(0);
    fw::ApplyDesign(l, design);
  };
  auto menu = [this](const char* name, const Design& design, void (PermissionsCtrCtl::*handler)(PermissionsPupMnu&)) {
    auto& m = New<PermissionsPupMnu>(String::fromLatin1(name));
    m.SetTextSize(kMenuTextSize);
    m.SetTextUnit(0);
    fw::ApplyDesign(m, design);
    m.Change.Bind(this, handler);
  };

  field("UserPermTxtFld", kUserPermTxtFldDesign);
  field("GroupPermTxtFld", kGroupPermTxtFldDesign);
  field("OthersPermTxtFld", kOthersPermTxtFldDesign);
  label("UserPermLbl", kUserPermLblDesign);
  menu("UserPermPupMnu", kUserPermPupMnuDesign, &PermissionsCtrCtl::UserPermPupMnu_Change);
  label("GrouppermLbl", kGrouppermLblDesign);
  label("OthersPermLbl", kOthersPermLblDesign);
  label("PermissionsLbl", kPermissionsLblDesign);
  menu("GroupPermPupMnu", kGroupPermPupMnuDesign, &PermissionsCtrCtl::GroupPermPupMnu_Change);
  menu("OthersPermPupMnu", kOthersPermPupMnuDesign, &PermissionsCtrCtl::OthersPermPupMnu_Change);

  auto& timer = New<fw::Timer>(QStringLiteral("SetPermissionsTimer"));
  fw::ApplyDesign(timer, kSetPermissionsTimerDesign);
  timer.Action.Bind(this, &PermissionsCtrCtl::SetPermissionsTimer_Action);
  NameForAccess();
}

// For example, the group menu is named "Groupe" and its digit field "Groupe (chiffre)", both taken
// from the label's text.
void PermissionsCtrCtl::NameForAccess() {
  // A menu would otherwise be announced by the row it shows.
  const struct {
    fw::Label& column;
    PermissionsPupMnu& menu;
    fw::TextField& digit;
  } columns[] = {{UserPermLbl(), UserPermPupMnu(), UserPermTxtFld()},
                 {GrouppermLbl(), GroupPermPupMnu(), GroupPermTxtFld()},
                 {OthersPermLbl(), OthersPermPupMnu(), OthersPermTxtFld()}};
  for (const auto& c : columns) {
    fw::SetAccessibleName(c.menu, c.column.Text());
    fw::SetAccessibleName(c.digit, c.column.Text() + QStringLiteral(" (chiffre)"));
  }
}

// Every accessor looks its control up by name on each call, so these names must match those given
// in CreateControls0.
fw::TextField& PermissionsCtrCtl::UserPermTxtFld() const { return Find<fw::TextField>("UserPermTxtFld"); }
fw::TextField& PermissionsCtrCtl::GroupPermTxtFld() const { return Find<fw::TextField>("GroupPermTxtFld"); }
fw::TextField& PermissionsCtrCtl::OthersPermTxtFld() const { return Find<fw::TextField>("OthersPermTxtFld"); }
fw::Label& PermissionsCtrCtl::UserPermLbl() const { return Find<fw::Label>("UserPermLbl"); }
PermissionsPupMnu& PermissionsCtrCtl::UserPermPupMnu() const { return Find<PermissionsPupMnu>("UserPermPupMnu"); }
fw::Label& PermissionsCtrCtl::GrouppermLbl() const { return Find<fw::Label>("GrouppermLbl"); }
fw::Label& PermissionsCtrCtl::OthersPermLbl() const { return Find<fw::Label>("OthersPermLbl"); }
fw::Label& PermissionsCtrCtl::PermissionsLbl() const { return Find<fw::Label>("PermissionsLbl"); }
PermissionsPupMnu& PermissionsCtrCtl::GroupPermPupMnu() const { return Find<PermissionsPupMnu>("GroupPermPupMnu"); }
PermissionsPupMnu& PermissionsCtrCtl::OthersPermPupMnu() const { return Find<PermissionsPupMnu>("OthersPermPupMnu"); }
fw::Timer& PermissionsCtrCtl::SetPermissionsTimer() const { return Find<fw::Timer>("SetPermissionsTimer"); }

// Column 0 is the user, 1 the group, 2 the others, matching the three handlers below. Row 5 puts
// "5" in the field; row -1 empties it.
void PermissionsCtrCtl::MenuChanged(int column, PermissionsPupMnu& menu, fw::TextField& field) {
  if (ProtectChange) return;
  // A menu without a selected row stands beside an empty field.
  const int row = menu.ListIndex();
  field.SetText(row < 0 ? String() : fw::Str(row));
  // A menu set to the digit on show is a display, not a choice: it writes nothing, so that
  // another program's chmod since is not undone.
  if (choice_.MenuChanged(FolderItemCopy, column, row)) SetPermissionsTimer().SetMode(fw::Timer::ModeSingle);
}

void PermissionsCtrCtl::UserPermPupMnu_Change(PermissionsPupMnu& sender) { MenuChanged(0, sender, UserPermTxtFld()); }
void PermissionsCtrCtl::GroupPermPupMnu_Change(PermissionsPupMnu& sender) { MenuChanged(1, sender, GroupPermTxtFld()); }
void PermissionsCtrCtl::OthersPermPupMnu_Change(PermissionsPupMnu& sender) {
  MenuChanged(2, sender, OthersPermTxtFld());
}

void PermissionsCtrCtl::SetPermissionsTimer_Action(fw::Timer&) { WriteWaitingChoices(); }

// Switched off before the writes, so the timer stays off however this was reached.
void PermissionsCtrCtl::WriteWaitingChoices() {
  SetPermissionsTimer().SetMode(fw::Timer::ModeOff);
  for (const editing::PermissionChoice::Written& w : choice_.WriteChoices()) {
    // The panel shows what its file now holds: the digits not chosen may have changed meanwhile,
    // and digits the file did not take must not stay on show as if it had. A blanked panel stays
    // blank.
    if (w.File == FolderItemCopy && choice_.Shown() != editing::PermissionChoice::Digits{}) SetFieldPermissions();
    // The failed file and its outcome go to the owner, one raise per failed write.
    if (!w.Result) WriteFailed.Raise(*this, w.File, w.Result);
  }
}

// Writes the shown digits for the current item at once; the outcome comes from choice_ unchanged.
// The timer is stopped only when nothing else waits, so choices queued for other files still get
// written on its tick.
std::optional<fw::Outcome> PermissionsCtrCtl::ChangePermissions() {
  std::optional<fw::Outcome> o = choice_.WriteShown(FolderItemCopy);
  if (!choice_.Waiting()) SetPermissionsTimer().SetMode(fw::Timer::ModeOff);
  return o;
}

// With ProtectChange set, each SetListIndex(-1) below reaches no MenuChanged, so blanking queues
// no write. Only the panel's direct controls are visited.
void PermissionsCtrCtl::ClearMenus() {
  ProtectChange = true;
  for (int i = 0; i < ControlCount(); ++i) {
    fw::Control* c = ControlAt(i);
    if (auto* f = dynamic_cast<fw::TextField*>(c)) f->SetText(String());
    else if (auto* m = dynamic_cast<fw::PopupMenu*>(c)) m->SetListIndex(-1);
  }
  choice_.Clear();
  ControlHost::Invalidate(true);
  // Cleared again so later menu changes by the user work as before.
  ProtectChange = false;
}

String PermissionsCtrCtl::PermissionsReport() const { return choice_.Report(); }

// Only stores the item; nothing shown changes until SetFieldPermissions.
void PermissionsCtrCtl::SetFolderCopy(const fw::FolderItemPtr& item) { FolderItemCopy = item; }

// choice_.Show reads the item's current mode into its digits; false sends the panel to its blank
// state.
void PermissionsCtrCtl::SetFieldPermissions() {
  if (!choice_.Show(fw::Deref(FolderItemCopy))) {
    // Gone or unreadable since it was listed: show nothing rather than stale digits.
    ClearMenus();
    return;
  }
  ShowDigits();
}

// A digit without a value shows as menu row -1 and an empty field.
void PermissionsCtrCtl::ShowDigits() {
  const editing::PermissionChoice::Digits& d = choice_.Shown();
  PermissionsPupMnu* menus[] = {&UserPermPupMnu(), &GroupPermPupMnu(), &OthersPermPupMnu()};
  fw::TextField* fields[] = {&UserPermTxtFld(), &GroupPermTxtFld(), &OthersPermTxtFld()};
  for (size_t c = 0; c < 3; ++c) {
    // The field follows its menu's Change; a menu already on the digit raises none.
    menus[c]->SetListIndex(d[c].value_or(-1));
    fields[c]->SetText(d[c] ? fw::Str(*d[c]) : String());
  }
}

// ProtectChange can also be set as a property; while true, menu changes neither update the fields
// nor queue writes.
bool PermissionsCtrCtl::ApplyProperty(std::string_view name, const fw::Value& v) {
  if (name == "ProtectChange") return ProtectChange = fw::AsBool(v, name), true;
  return fw::ContainerControl::ApplyProperty(name, v);
}
