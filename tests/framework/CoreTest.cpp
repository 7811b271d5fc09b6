/*
 * Checks the framework layer the program's controls rest on, with Google Test and QTest. The text
 * helpers count characters from 1 and clamp counts that are out of range. ApplyDesign sets named
 * properties on a control and throws RuntimeException on an unknown name or a value of the wrong
 * type, and Find throws when the named control has another type. Fonts given while a window and
 * its nested panels are built reach the widgets once built. A KeyDown handler that returns true
 * swallows the key, Tab included.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include "framework/Control.h"
#include "framework/Label.h"
#include "framework/Text.h"
#include "framework/TextField.h"
#include "framework/Window.h"
#include "support/Support.h"

using namespace fw;

namespace {

struct TextCase {
  const char* name;
  String got;
  String want;
};

// Mid counts from 1 and in characters, not bytes: Mid("12:345:00", 4, 2) starts at the "3" and
// gives "34", and in "éte" the 2nd character is "t".
TEST(Text, FunctionsCountCharactersAndClampCounts) {
  const TextCase cases[] = {
      {"Left", Left("12:30:00", 2), "12"},
      {"Left negative", Left("abc", -1), ""},
      {"Left beyond", Left("abc", 9), "abc"},
      {"Right", Right("12:30:00", 2), "00"},
      {"Right negative", Right("abc", -3), ""},
      {"Mid", Mid("12:345:00", 4, 2), "34"},
      {"Mid past end", Mid("ab", 5, 2), ""},
      {"Mid accented", Mid(QStringLiteral("éte"), 2, 1), "t"},
      {"Chr", Chr(9), "\t"},
      {"Str", Str(-42), "-42"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  // InStr gives 1-based positions: the first ":" is at 3, a search from 4 finds the second at 6,
  // and 0 means not found.
  EXPECT_EQ(InStr(0, "12:30:00", ":"), 3);
  EXPECT_EQ(InStr(4, "12:30:00", ":"), 6);
  EXPECT_EQ(InStr(0, "1230", ":"), 0);
  // Val reads the leading number and stops at the first character that cannot continue it: "5:"
  // gives 5, "x1" gives 0, and " 12.5abc" skips the space and gives 12.5.
  EXPECT_EQ(Val("5:"), 5);
  EXPECT_EQ(Val(""), 0);
  EXPECT_EQ(Val("x1"), 0);
  EXPECT_EQ(Val(" 12.5abc"), 12.5);
}

class Host : public Window {
 public:
  // Next sits below Field, so Tab from Field moves the focus to Next.
  void CreateControls() override {
    auto& f = New<TextField>("Field");
    ApplyDesign(f, {{"Left", 10}, {"Top", 10}, {"Width", 100}, {"Height", 24}, {"Text", String("abc")}});
    auto& g = New<TextField>("Next");
    ApplyDesign(g, {{"Left", 10}, {"Top", 40}, {"Width", 100}, {"Height", 24}});
  }
};

TEST(Design, UnknownPropertyFailsLoudly) {
  Host w;
  w.Constructor();
  auto& f = w.Find<TextField>("Field");
  EXPECT_EQ(f.Text(), "abc");
  EXPECT_THROW(ApplyDesign(f, {{"NoSuchProperty", 1}}), RuntimeException);
  // A known property given a value of the wrong type throws too, like an unknown name.
  EXPECT_THROW(ApplyDesign(f, {{"Left", String("x")}}), RuntimeException);
  // The name exists, but as a TextField, so asking for a Label throws.
  EXPECT_THROW(w.Find<Label>("Field"), NilObjectException);
}

// A panel with one label, its font given as a design gives it: size first, then face and weight.
class FontPanel : public ContainerControl {
 public:
  using ContainerControl::ContainerControl;
  void CreateControls() override {
    auto& l = New<Label>("Inner");
    // The size is set before the face and weight, and the test checks that it survives them.
    l.SetTextSize(10);
    ApplyDesign(l, {{"TextFont", String("Verdana")}, {"Bold", true}});
  }
};

class FontHost : public Window {
 public:
  // Visible is false, so building the window for this test shows nothing on screen.
  void Layout() override { ApplyDesign(*this, {{"Width", 200}, {"Height", 200}, {"Visible", false}}); }
  void CreateControls() override {
    auto& l = New<Label>("Outer");
    l.SetTextSize(12);
    ApplyDesign(l, {{"TextFont", String("Verdana")}, {"Italic", true}});
    New<FontPanel>("Panel");
  }
};

// Fonts given while a window and its panels are built reach their widgets whole once they are
// built; a font property set afterwards reaches the widget at once.
TEST(Design, FontsGivenWhileAHostIsBuiltReachTheWidgetsOfItsPanelsToo) {
  FontHost w;
  w.Constructor();
  auto& outer = w.Find<Label>("Outer");
  auto& inner = w.Find<FontPanel>("Panel").Find<Label>("Inner");
  const struct {
    RectControl* control;
    int pixels;
    bool bold, italic;
  } cases[] = {{&outer, 12, false, true}, {&inner, 10, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->Name.toStdString());
    const QFont f = c.control->Widget()->font();
    EXPECT_EQ(f.families().value(0), "Verdana");
    EXPECT_EQ(f.pixelSize(), c.pixels);
    EXPECT_EQ(f.bold(), c.bold);
    EXPECT_EQ(f.italic(), c.italic);
  }
  // After building, each setter reaches the widget at once.
  inner.SetBold(false);
  inner.SetTextSize(14);
  EXPECT_FALSE(inner.Widget()->font().bold());
  EXPECT_EQ(inner.Widget()->font().pixelSize(), 14);
}

TEST(Keys, TrueKeyDownStopsTabAndTypingFalseLetsThemThrough) {
  Host w;
  w.Constructor();
  ASSERT_TRUE(testsupport::ShowAndActivate(w.NativeWindow()));
  auto& f = w.Find<TextField>("Field");
  auto& g = w.Find<TextField>("Next");
  f.SetFocus();
  QStringList keys;
  // Flipped partway through the test, so one handler tries both the swallowing and the
  // passing-through path.
  bool consume = true;
  f.KeyDown.Bind([&](Object&, const String& k) {
    keys << k;
    return consume;
  });
  QTest::keyClick(f.Widget(), Qt::Key_Tab);
  QTest::keyClick(f.Widget(), Qt::Key_X);
  // With the handler returning true, Tab leaves the focus in place and X adds no text.
  EXPECT_TRUE(f.Widget()->hasFocus());
  EXPECT_EQ(f.Text(), "abc");
  consume = false;
  QTest::keyClick(f.Widget(), Qt::Key_Y);
  EXPECT_EQ(f.Text(), "abcy");
  QTest::keyClick(f.Widget(), Qt::Key_Tab);
  EXPECT_TRUE(g.Widget()->hasFocus());
  // The handler sees Tab as "\t", both when it swallowed it and when it let it through.
  EXPECT_EQ(keys, QStringList({"\t", "x", "y", "\t"}));
}

}  // namespace
