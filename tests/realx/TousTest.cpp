// A "Tous" clicked with the real pointer right after an edit: the click leaves the focus in the
// field, whose edit the action writes first, as leaving the field would; the action then writes each
// file once and alone says what came of it.
#include <QToolButton>

#include "realx/RealXFixture.h"
#include "support/FileCallHooks.h"

namespace realx {
namespace {

using testsupport::Call;

TEST_F(RealXTest, ATousClickedRightAfterAnEditWritesEachFileOnceAndAloneSaysSo) {
  testsupport::InstallFileCallHooks();
  for (bool editRefused : {false, true}) {
    SCOPED_TRACE(editRefused ? "the edit's own write refused" : "the edit written");
    testsupport::FileCallHooksScope hooks;
    w->FileLstBx().DeleteAllRows();
    fw::seams::ResetDialogs();
    const QByteArray suffix = editRefused ? "2" : "1";
    const QByteArray b = ListFile("b" + suffix + ".txt");
    const QByteArray a = ListFile("a" + suffix + ".txt");
    ClickEnd(w->ModifDateTxtFld());
    Erase(10);
    Type("24/12/2015");
    testsupport::ResetCallCounts();
    if (editRefused) testsupport::FailCall(Call::UtimensAt, 1, EIO);
    QToolButton* tous = w->AllModifDateBvlBtn().QtButton();
    Click(tous, tous->rect().center());
    ASSERT_TRUE(WaitUntil([] { return !fw::seams::ShownDialogs().empty(); }, 5000));
    Sync();

    const time_t typed = LocalEpoch(2015, 12, 24, 8, 0, 0);
    EXPECT_EQ(MTime(a), typed);
    EXPECT_EQ(MTime(b), typed);
    // The edit wrote the selected file and the action the other; where the edit's write failed (a
    // failure made here is no call), the action wrote both.
    EXPECT_EQ(testsupport::CallCount(Call::UtimensAt), 2) << "each file written once";
    ASSERT_EQ(fw::seams::ShownDialogs().size(), 1u);
    EXPECT_EQ(fw::seams::ShownDialogs()[0].Title, "Changement de la date de modification");
    EXPECT_EQ(fw::seams::ShownDialogs()[0].Message,
              QString::fromUtf8("Changement de la date de modification réalisées sur 2 fichiers avec succès"));
  }
}

}  // namespace
}  // namespace realx
