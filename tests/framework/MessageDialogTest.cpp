/*
 * Checks that a message dialog shown within a window passes its title, texts, icon and visible
 * buttons to the dialog seam, which records each box it shows, and that it returns the button
 * whose caption the queued answer names. Answers queued with seams::AnswerNextDialog go to the
 * dialogs in order, and a dialog with no answer left gets its action button. MsgBox is recorded
 * the same way, but as application-modal. The fixture clears the seam's records before and after
 * each test. The last test checks that a localized lookup falls back to its default unless the
 * table holds the key for the language.
 */
#include <gtest/gtest.h>

#include "framework/Localization.h"
#include "framework/MessageDialog.h"
#include "framework/Window.h"
#include "support/FrameworkSeams.h"

using namespace fw;

namespace {

class Plain : public Window {
 public:
  // Plain only gives the dialogs a laid-out parent window; its size and title play no part in what
  // is checked.
  void Layout() override { ApplyDesign(*this, {{"Width", 300}, {"Height", 200}, {"Title", String("Parent")}}); }
};

class MessageDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { seams::ResetDialogs(); }
  void TearDown() override { seams::ResetDialogs(); }
};

TEST_F(MessageDialogTest, TheResponderPressesTheButtonOfItsCaptionAndTheBoxIsRecorded) {
  Plain w;
  w.Constructor();
  const struct {
    const char* answer;
    int pressed;  // 0 action, 1 alternate, 2 cancel, -1 none
  } cases[] = {{"OK", 0}, {"Autre", 1}, {"Annuler", 2}, {"", 0}, {"Absent", -1}};
  // An empty answer presses the action button, as no answer does; "Absent" names no caption, so
  // ShowModalWithin returns null and the record's Pressed is empty.
  for (const auto& c : cases) {
    seams::ResetDialogs();
    MessageDialog d;
    d.Icon = 2;
    d.Title = QStringLiteral("Titre é");
    d.Message = "Message";
    d.Explanation = "Explication";
    d.AlternateActionButton->Caption = "Autre";
    d.AlternateActionButton->Visible = true;
    d.CancelButton->Visible = true;
    seams::AnswerNextDialog(c.answer);
    MessageDialogButtonPtr got = d.ShowModalWithin(w);
    // Indexed by pressed, so 0, 1 and 2 in the table map to these three buttons.
    MessageDialogButtonPtr want[] = {d.ActionButton, d.AlternateActionButton, d.CancelButton};
    EXPECT_EQ(got, c.pressed < 0 ? nullptr : want[c.pressed]) << c.answer;
    ASSERT_EQ(seams::ShownDialogs().size(), 1u);
    const auto& shown = seams::ShownDialogs()[0];
    EXPECT_EQ(shown.Title, QStringLiteral("Titre é"));
    EXPECT_EQ(shown.Message, "Message");
    EXPECT_EQ(shown.Explanation, "Explication");
    EXPECT_EQ(shown.Icon, 2);
    // The buttons reach the seam in action, alternate, cancel order; the action and cancel
    // captions are the dialog's own defaults.
    EXPECT_EQ(shown.Buttons, QStringList({"OK", "Autre", "Annuler"}));
    // ShowModalWithin makes the box modal to w, unlike MsgBox below.
    EXPECT_TRUE(shown.WindowModal);
    EXPECT_EQ(shown.Pressed, c.pressed < 0 ? String() : got->Caption);
  }
}

TEST_F(MessageDialogTest, ANewDialogShowsOnlyItsActionButtonAndMsgBoxIsApplicationModal) {
  Plain w;
  w.Constructor();
  MessageDialog d;
  EXPECT_EQ(d.ShowModalWithin(w), d.ActionButton) << "the default answer presses the default button";
  MsgBox("Attention");
  ASSERT_EQ(seams::ShownDialogs().size(), 2u);
  EXPECT_EQ(seams::ShownDialogs()[0].Buttons, QStringList({"OK"}));
  const auto& box = seams::ShownDialogs()[1];
  EXPECT_EQ(box.Message, "Attention");
  EXPECT_EQ(box.Buttons, QStringList({"OK"}));
  EXPECT_FALSE(box.WindowModal);
  EXPECT_EQ(box.Pressed, "OK");
}

TEST_F(MessageDialogTest, QueuedAnswersGoToTheDialogsInTurn) {
  Plain w;
  w.Constructor();
  seams::AnswerNextDialog("Annuler");
  seams::AnswerNextDialog("OK");
  QStringList pressed;
  // Three dialogs but two answers: the third has none left and gets the action button, so the
  // queue is read first in, first out.
  for (int i = 0; i < 3; ++i) {
    MessageDialog d;
    d.CancelButton->Visible = true;
    auto b = d.ShowModalWithin(w);
    pressed << (b ? b->Caption : "-");
  }
  EXPECT_EQ(pressed, QStringList({"Annuler", "OK", "OK"}));
}

TEST(Localization, AKeyGivesItsDefaultUnlessTheTableHasItsLanguage) {
  // With an empty language no table entry is used.
  EXPECT_EQ(GetLocalizedString("Some.key", "Défaut", ""), QStringLiteral("Défaut"));
  seams::SetLocalizedString("Some.key", "fr", "Texte");
  // The language fr_FR finds the entry stored under fr.
  EXPECT_EQ(GetLocalizedString("Some.key", "Défaut", "fr_FR"), "Texte");
  EXPECT_EQ(GetLocalizedString("Some.key", "Défaut", "de"), QStringLiteral("Défaut"));
  EXPECT_EQ(GetLocalizedString("Other.key", "Défaut", "fr"), QStringLiteral("Défaut"));
  seams::ClearLocalizedStrings();
  EXPECT_EQ(GetLocalizedString("Some.key", "Défaut", "fr"), QStringLiteral("Défaut"));
}

}  // namespace
