/*
 * Tests date and time fields that type their own characters from key events. It covers which
 * printable characters each field takes and which it answers with a beep, full and zero limits,
 * and where typed text goes relative to the caret and a selection. It also covers focus with and
 * without SelectAllText, one KeyUp per release raised after the edit, validate keys pressed while
 * a digit is held, undo, and the refusal of input method text. The Fields fixture supplies the
 * window w and the helpers Enter, Key, Type, Press, Caret, Beeps and Focused used throughout.
 */
#include "FieldsFixture.h"

namespace {

// Every printable ASCII character is either typed or answered with a beep, by field.
TEST_F(Fields, EachFieldTypesItsOwnCharactersAndBeepsAtOtherPrintableOnes) {
  const struct {
    OwnTypingField* field;
    int firstTyped, lastTyped;  // the codes a field inserts
  } fields[] = {{&w.Date(), 47, 57}, {&w.Time(), 48, 58}};
  for (const auto& f : fields) {
    for (int code = 32; code <= 126; ++code) {
      SCOPED_TRACE(code);
      // Each code starts from an empty field, so a typed character gives a text of just that
      // character and a caret at 1.
      Enter(*f.field, "");
      // Read before the key so only this key's beep is counted.
      int before = Beeps();
      QTest::keyClick(Win(), char(code));
      bool typed = code >= f.firstTyped && code <= f.lastTyped;
      EXPECT_EQ(f.field->Text(), typed ? QString(QChar(code)) : QString());
      EXPECT_EQ(Caret(*f.field), typed ? 1 : 0);
      EXPECT_EQ(Beeps(), before + (typed ? 0 : 1));
    }
  }
}

TEST_F(Fields, ControlAndNonAsciiKeysChangeNothingButStillRaiseKeyUp) {
  int keyUps = 0;
  w.Date().KeyUp.Bind([&](fw::Object&, const fw::String&) { ++keyUps; });
  Enter(w.Date(), "12/05/2011");
  Key(Qt::Key_Left);
  Key(Qt::Key_Left);  // caret at 8
  // Counting starts after the caret moves, so exactly seven releases count: four named keys and
  // three characters outside ASCII, the last of which takes two UTF-16 units in the QString.
  keyUps = 0;
  for (Qt::Key k : {Qt::Key_Home, Qt::Key_End, Qt::Key_Delete, Qt::Key_Escape}) Key(k);
  Press(Qt::Key_Eacute, QStringLiteral("é"));
  Press(Qt::Key_unknown, QStringLiteral("€"));
  Press(Qt::Key_unknown, QString::fromUcs4(U"\U0001F600"));
  EXPECT_EQ(w.Date().Text(), "12/05/2011");
  EXPECT_EQ(Caret(w.Date()), 8);
  EXPECT_EQ(Beeps(), 0);
  EXPECT_EQ(keyUps, 7);
}

TEST_F(Fields, FullFieldDropsTypedCharactersSilently) {
  Enter(w.Date(), "12/05/2011");
  // The date text is already full, so the 1 is dropped without a beep.
  Type("1");
  EXPECT_EQ(w.Date().Text(), "12/05/2011");
  EXPECT_EQ(Beeps(), 0);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(w.Date().Text(), "12/05/201");
  // Backspace freed one place, so the 5 fits and the caret ends at 10.
  Type("5");
  EXPECT_EQ(w.Date().Text(), "12/05/2015");
  EXPECT_EQ(Caret(w.Date()), 10);

  // With a limit of 0 the time field takes nothing, and it still does not beep.
  fw::ApplyDesign(w.Time(), {{"LimitText", 0}});
  Enter(w.Time(), "");
  Type("12:30");
  EXPECT_EQ(w.Time().Text(), "");
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(Fields, TypingGoesInAtTheFieldsOwnCaretWithoutGuardingTheShape) {
  Enter(w.Date(), "12/05/11");
  // Up puts the caret at 0 and two Rights move it to 2, between 12 and the slash; the 1 goes in
  // there and the field accepts the odd shape.
  Key(Qt::Key_Up);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  Type("1");
  EXPECT_EQ(w.Date().Text(), "121/05/11");
  EXPECT_EQ(Caret(w.Date()), 3);

  // Down goes to the end, 9 for nine characters; Right there and Left at 0 stay put, and Backspace
  // at 0 removes nothing.
  Key(Qt::Key_Down);
  EXPECT_EQ(Caret(w.Date()), 9);
  Key(Qt::Key_Right);
  EXPECT_EQ(Caret(w.Date()), 9);
  Key(Qt::Key_Up);
  Key(Qt::Key_Left);
  EXPECT_EQ(Caret(w.Date()), 0);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(w.Date().Text(), "121/05/11");
}

TEST_F(Fields, GainingTheFocusWithSelectAllText) {
  const struct {
    Qt::Key key;
    const char* text;
    int caret;
    bool selectionLeft;
  } cases[] = {
      {Qt::Key_Backspace, "10:15", 0, false},  // the caret is at the start: nothing to remove
      {Qt::Key_3, "310:15", 1, false},         // typed before the old text, which stays
      {Qt::Key_Right, "10:15", 5, false},     {Qt::Key_Left, "10:15", 0, false}, {Qt::Key_Up, "10:15", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The third argument enters the field with its whole text selected, five characters here.
    Enter(w.Time(), "10:15", true);
    EXPECT_EQ(w.Time().SelLength(), 5);
    Key(c.key);
    EXPECT_EQ(w.Time().Text(), c.text);
    EXPECT_EQ(Caret(w.Time()), c.caret);
    // Each key in the table drops the selection rather than acting on it.
    EXPECT_EQ(w.Time().SelLength(), 0);
  }
}

TEST_F(Fields, TabIntoASelectAllTextFieldLeavesItsTextSelected) {
  w.Date().SelectAllText = true;
  w.Time().SelectAllText = true;
  w.Date().SetText("12/05/2011");
  w.Time().SetText("10:15:00");
  w.Name().SetFocus();
  Key(Qt::Key_Tab);
  ASSERT_TRUE(Focused(w.Date()));
  EXPECT_EQ(w.Date().SelLength(), 10);
  Key(Qt::Key_Tab);
  ASSERT_TRUE(Focused(w.Time()));
  EXPECT_EQ(w.Time().SelLength(), 8);
  // Right from a fully selected field ends at the end, 8.
  Key(Qt::Key_Right);
  EXPECT_EQ(Caret(w.Time()), 8);
}

TEST_F(Fields, GainingTheFocusWithoutSelectAllTextPutsTheCaretAtTheEnd) {
  Enter(w.Time(), "10:15:00");
  EXPECT_EQ(Caret(w.Time()), 8);
  EXPECT_EQ(w.Time().SelLength(), 0);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(w.Time().Text(), "10:15:0");
}

TEST_F(Fields, BackspaceRemovesTheSelectionThatEndsAtTheCaret) {
  Enter(w.Date(), "12/05/2011");
  // Dragging from right to left leaves the caret where the press was.
  QLineEdit* e = w.Date().LineEdit();
  int y = e->height() / 2;
  // Pressing at character boundary 6 and releasing at 3 selects the three characters 05/.
  QTest::mousePress(e, Qt::LeftButton, {}, QPoint(XAt(w.Date(), 6), y));
  QTest::mouseMove(e, QPoint(XAt(w.Date(), 3), y));
  QTest::mouseRelease(e, Qt::LeftButton, {}, QPoint(XAt(w.Date(), 3), y));
  ASSERT_EQ(w.Date().SelLength(), 3);
  Key(Qt::Key_Backspace);
  // 12/05/2011 less 05/ leaves 12/2011, with the caret back at 3.
  EXPECT_EQ(w.Date().Text(), "12/2011");
  EXPECT_EQ(Caret(w.Date()), 3);
  EXPECT_EQ(w.Date().SelLength(), 0);

  // A selection longer than what lies before the caret: nothing happens.
  Click(w.Date(), 2);
  w.Date().SetSelStart(2);
  w.Date().SetSelLength(4);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(w.Date().Text(), "12/2011");
}

TEST_F(Fields, MousePressMovesTheCaretAndRaisesNothing) {
  int mouseDowns = 0, gotFocus = 0;
  w.Date().MouseDown.Bind([&](fw::Object&, int, int) { return ++mouseDowns, false; });
  w.Date().GotFocus.Bind([&](fw::Object&) { ++gotFocus; });
  w.Date().SetText("12/05/11");
  // The click gives the focus, raising GotFocus once, and puts the caret at 2, where the 3 goes
  // in; MouseDown is never raised.
  Click(w.Date(), 2);
  EXPECT_EQ(gotFocus, 1);
  Type("3");
  EXPECT_EQ(w.Date().Text(), "123/05/11");
  EXPECT_EQ(Caret(w.Date()), 3);
  EXPECT_EQ(mouseDowns, 0);
}

TEST_F(Fields, TextShortenedBehindTheCaretCountsItsEndAsTheCaret) {
  Enter(w.Date(), "12/05/2011");
  // The new text is three characters long, shorter than the caret's 10, so the caret counts as 3
  // and the 2 is appended.
  w.Date().SetText("1/1");
  Type("2");
  EXPECT_EQ(w.Date().Text(), "1/12");
  EXPECT_EQ(Caret(w.Date()), 4);

  Enter(w.Time(), "10:15:00");
  // A caret at 8 against two characters: Backspace removes the colon at the end.
  w.Time().SetText("9:");
  Key(Qt::Key_Backspace);
  EXPECT_EQ(w.Time().Text(), "9");
  w.Time().SetText("");
  Key(Qt::Key_Left);
  EXPECT_EQ(Caret(w.Time()), 0);
}

// The owner hears of each release once, after the field has typed it; presses, held ones
// included, raise nothing and type nothing.
TEST_F(Fields, OneKeyUpPerReleaseAfterTheEdit) {
  QStringList seen;
  w.Date().KeyUp.Bind([&](fw::Object& f, const fw::String& key) {
    auto& d = static_cast<TabedDateField&>(f);
    seen << key + " " + d.Text() + " " + QString::number(Caret(d));
  });
  Enter(w.Date(), "12/05/201");
  // A press alone types nothing; the field types on the release.
  testsupport::KeyDownOnly(w.NativeWindow(), Qt::Key_1, "1");
  EXPECT_EQ(w.Date().Text(), "12/05/201");
  for (int i = 0; i < 3; ++i) {
    // The last argument marks these as auto-repeat presses, as a held key sends them.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, "1", true);
    QApplication::sendEvent(w.Date().Widget(), &press);
  }
  EXPECT_EQ(w.Date().Text(), "12/05/201");
  EXPECT_TRUE(seen.isEmpty());
  testsupport::KeyUpOnly(w.NativeWindow(), Qt::Key_1, "1");
  // One entry: the key, the text already holding the typed 1, and caret 10.
  EXPECT_EQ(seen, QStringList({"1 12/05/2011 10"}));

  // A rejected check leaves the focus, and the release, with the field.
  seen.clear();
  Enter(w.Date(), "99/99/99");
  Key(Qt::Key_Tab);
  // The Tab's KeyUp comes with text and caret unchanged, and the refusal costs one beep.
  EXPECT_EQ(seen, QStringList({"\t 99/99/99 8"}));
  EXPECT_EQ(Beeps(), 1);
}

}  // namespace

namespace {

// Text from an input method (dead keys, compose) would bypass the key events these fields type from.
// Rollover: a validate key pressed while the last digit is still down takes that digit in first.
TEST_F(Fields, AValidateKeyTakesInTheDigitsStillDownFirst) {
  for (Qt::Key validate : {Qt::Key_Tab, Qt::Key_Return}) {
    SCOPED_TRACE(validate);
    // Nine characters, one short of a full date.
    Enter(w.Date(), "15/08/202");
    testsupport::KeyDownOnly(w.NativeWindow(), Qt::Key_4, "4");
    testsupport::KeyDownOnly(w.NativeWindow(), validate);
    // The 4 still held is typed into the date before the validate key moves the focus to the time
    // field.
    EXPECT_EQ(w.Date().Text(), "15/08/2024");
    EXPECT_TRUE(Focused(w.Time()));
    testsupport::KeyUpOnly(w.NativeWindow(), Qt::Key_4, "4");
    testsupport::KeyUpOnly(w.NativeWindow(), validate);
    EXPECT_EQ(w.Date().Text(), "15/08/2024");
    // Releasing the 4 after the focus moved types nothing into the time field.
    EXPECT_EQ(w.Time().Text(), "");
  }
  EXPECT_EQ(Beeps(), 0);
}

// Ctrl+Z undoes the date and time fields' own typing as a text field undoes its typing.
TEST_F(Fields, UndoTakesBackTypingAsInATextField) {
  struct Step {
    Qt::Key key;
    char typed;
  };
  const Step steps[] = {{Qt::Key_1, '1'},       {Qt::Key_2, '2'}, {Qt::Key_Slash, '/'},
                        {Qt::Key_Backspace, 0}, {Qt::Key_0, '0'}, {Qt::Key_5, '5'}};
  QStringList expected, undone;
  // The plain text field fills the expected list, the date field the list compared with it.
  for (fw::TextField* f : std::initializer_list<fw::TextField*>{&w.Name(), &w.Date()}) {
    QStringList& seen = f == &w.Name() ? expected : undone;
    // The focus goes elsewhere first, so each field gains it afresh after its text is cleared.
    w.Plain().SetFocus();
    f->SetText("");
    f->SetFocus();
    for (const Step& s : steps) QTest::keyClick(Win(), s.key, {});
    seen << f->Text();
    // The text after typing, then after each of four undos: five entries per field.
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(Win(), Qt::Key_Z, Qt::ControlModifier);
      seen << f->Text();
    }
  }
  EXPECT_EQ(undone, expected);
  EXPECT_NE(expected.last(), expected.first()) << "the text field undid nothing";
  w.Date().SetText("01/01/2001");
  w.Date().Undo();
  EXPECT_EQ(w.Date().Text(), "01/01/2001") << "text set by the program is not the user's to undo";
}

TEST_F(Fields, DateAndTimeFieldsTakeNoInputMethodText) {
  auto imEnabled = [](fw::TextField& f) {
    // ImEnabled is the query Qt makes to learn whether a widget takes input method text.
    QInputMethodQueryEvent q(Qt::ImEnabled);
    QApplication::sendEvent(f.Widget(), &q);
    return q.value(Qt::ImEnabled).toBool();
  };
  // Read-only and password are turned off so neither can be why the date field refuses input
  // method text.
  fw::ApplyDesign(w.Date(), {{"ReadOnly", false}, {"Password", false}});
  w.Date().SetFocus();
  EXPECT_FALSE(imEnabled(w.Date()));
  EXPECT_FALSE(imEnabled(w.Time()));
  EXPECT_TRUE(imEnabled(w.Name()));
}

}  // namespace
