// The screen reader's side of the tier: it finds the program on the accessibility bus, reads its
// tree, and hears every key without taking any.
#include "realx/AtSpi.h"

namespace realx {
namespace {

TEST_F(AtSpiTest, FindsTheProgramAndReadsItsWindow) {
  auto tree = ax->Tree();
  ASSERT_TRUE(tree) << ax->Error().toStdString();
  EXPECT_EQ(tree->role, "application");
  const AxNode* frame = tree->Find("Modification des propriétés des fichiers", "frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->Has("active"));
  EXPECT_NE(frame->Find("Nom Fichier", "text"), nullptr);
}

TEST_F(AtSpiTest, AKeyListenerHearsEveryKeyAndTakesNone) {
  ListFile("notes.txt");
  ASSERT_TRUE(ax->ListenToKeys()) << ax->Error().toStdString();
  fw::TextField& name = w->FileNameTxtFld();
  ClickEnd(name);
  const QString before = name.Text();
  Keys({"x", "y", "z"});
  // Each key reaches the field once the registry has let it through.
  EXPECT_TRUE(WaitUntil([&] { return name.Text() == before + "xyz"; }, 5000)) << name.Text().toStdString();
  QStringList heard;
  WaitUntil([&] {
    for (const AxEvent& e : ax->TakeEvents())
      if (e.type.startsWith("keystroke:")) heard << e.type.mid(10) + " " + e.data;
    return heard.size() >= 6;
  });
  EXPECT_EQ(heard.join(", "), "press x, release x, press y, release y, press z, release z");
}

}  // namespace
}  // namespace realx
