// With a screen reader listening to every key, Qt's accessibility bridge holds each key event until
// the registry has answered and then posts a copy of it: each key still acts once.
#include <QKeyEvent>

#include "realx/AtSpi.h"

namespace realx {
namespace {

// Counts the copies of key releases that the bridge posts to the program's windows.
class PostedReleases : public QObject {
 public:
  PostedReleases() { qApp->installEventFilter(this); }
  ~PostedReleases() override { qApp->removeEventFilter(this); }
  int Count() const { return count_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyRelease && o->isWindowType() && !e->spontaneous()) ++count_;
    return false;
  }

 private:
  int count_ = 0;
};

class ScreenReaderKeysTest : public AtSpiTest {
 protected:
  void SetUp() override {
    AtSpiTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ax->ListenToKeys()) << ax->Error().toStdString();
    copies_ = std::make_unique<PostedReleases>();
  }
  void TearDown() override {
    copies_.reset();
    AtSpiTest::TearDown();
  }
  // The keys, each pressed and released, and every copy the bridge posts for them handled.
  void KeysHeard(const QStringList& keys) {
    const int expected = copies_->Count() + int(keys.size());
    Keys(keys);
    ASSERT_TRUE(WaitUntil([&] { return copies_->Count() >= expected; }, 10000)) << "the bridge posted no copy";
    Sync();
  }
  std::unique_ptr<PostedReleases> copies_;
};

TEST_F(ScreenReaderKeysTest, TabReturnAndEnterMoveOneFieldOnAndWriteOnce) {
  QByteArray path = ListFile("notes.txt");
  ClickEnd(w->ModifDateTxtFld());
  struct Step {
    const char* key;
    fw::TextField* to;
  };
  std::vector<Step> steps = {{"Return", &w->ModifTimeTxtFld()},
                             {"Tab", &w->FileNameTxtFld()},
                             {"KP_Enter", &w->FilExtTxtFld()},
                             {"Tab", &w->CreationDateTxtFld()}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    KeysHeard({s.key});
    EXPECT_EQ(Focused(), s.to->LineEdit());
  }
  // Past the creation date only where the file system records one.
  if (!w->CreationDateTxtFld().Text().isEmpty()) {
    KeysHeard({"Return"});
    EXPECT_EQ(Focused(), w->CreationTimeTxtFld().LineEdit());
    KeysHeard({"Tab"});
    EXPECT_EQ(Focused(), w->ModifDateTxtFld().LineEdit());
  }
  EXPECT_EQ(MTime(path), kOld);
  EXPECT_TRUE(Exists(path));

  // A date typed and validated with Return is written, and the focus stops at the time field.
  ClickEnd(w->ModifDateTxtFld());
  KeysHeard(QStringList(10, QStringLiteral("BackSpace")));
  KeysHeard({"2", "4", "slash", "1", "2", "slash", "2", "0", "1", "5"});
  EXPECT_EQ(w->ModifDateTxtFld().Text(), "24/12/2015");
  KeysHeard({"Return"});
  EXPECT_EQ(Focused(), w->ModifTimeTxtFld().LineEdit());
  EXPECT_EQ(MTime(path), LocalEpoch(2015, 12, 24, 8, 0, 0));
  EXPECT_TRUE(fw::seams::ShownDialogs().empty());
}

}  // namespace
}  // namespace realx
