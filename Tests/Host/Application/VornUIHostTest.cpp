/*
 * Drives the modal dialogs of the UI host without a user. Each check first queues an action and
 * then makes the blocking call; the dialog's event loop runs the action, which closes the dialog
 * and lets the call return.
 */
#include "Host/Application/VornUIHost.h"

#include "Tests/Support/Environment.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gmock/gmock.h>

namespace Vorn::Testing {
namespace {

/// Acts on the next dialog once it is showing.
template <class Action>
void whenShown(Action action)
{
    // A zero timer fires only once an event loop runs, so this must come before the call that
    // opens the dialog.
    QTimer::singleShot(0, [action] { action(*qobject_cast<QDialog*>(QApplication::activeModalWidget())); });
}

TEST(VornUIHost, ASavedFileGetsTheExtensionOfItsTypeEvenWithADotInItsName)
{
    const TemporaryFolder folder;
    SaveFileDialog dialog;
    dialog.addFilter(L"Zipped", L"*.tools");
    dialog.addFilter(L"Table", L"*.csv");
    dialog.setSelectedFilter(L"Table (*.csv)");
    dialog.setFolder(folder.widePath());
    dialog.setFile(L"Mills 6.35");

    // The rejected run comes first on the same object, so a cancelled dialog must stay usable for
    // the next run.
    whenShown([](QDialog& shown) { shown.reject(); });
    EXPECT_FALSE(VornUIHost::getVornUIHost()->runSaveDialog(dialog));

    whenShown([](QDialog& shown) { shown.accept(); });
    EXPECT_TRUE(VornUIHost::getVornUIHost()->runSaveDialog(dialog));
    // The ".35" is part of the name, not an extension, so ".csv" is added after it.
    EXPECT_EQ(dialog.getFile(), folder.widePath("Mills 6.35.csv"));
    EXPECT_EQ(dialog.getFullSelectedFilter(), L"Table (*.csv)");
}

TEST(VornUIHost, AMessageBoxAnswersWithTheButtonPressed)
{
    const auto answerTo = [](QMessageBox::StandardButton button) {
        whenShown([button](QDialog& shown) { dynamic_cast<QMessageBox&>(shown).button(button)->click(); });
        return VornUIHost::getVornUIHost()->showMessageBox(nullptr, L"", L"", VornUIHost::Buttons::YES_NO_CANCEL);
    };
    EXPECT_EQ(answerTo(QMessageBox::Yes), VornUIHost::Answer::YES);
    EXPECT_EQ(answerTo(QMessageBox::No), VornUIHost::Answer::NO);
    EXPECT_EQ(answerTo(QMessageBox::Cancel), VornUIHost::Answer::CANCEL);
}

} // namespace
} // namespace Vorn::Testing
