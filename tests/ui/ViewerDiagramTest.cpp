#include "tests/support/ScriptedFileDialog.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/ui/ViewerFixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QMimeData>
#include <QTest>

namespace fbs::test {
namespace {

class ViewerDiagram : public ViewerFixture {
protected:
    void SetUp() override {
        ViewerFixture::SetUp();
        auto dialog = std::make_unique<ScriptedFileDialog>();
        files = dialog.get();
        context.fileDialog = std::move(dialog);
        context.fileDialog->Filter = QStringLiteral("Guitar-Chord-Chart files (*.gcc)");
    }

    QAction* action(const QString& text) const {
        for (QAction* item : viewer->actions()) {
            if (item->text() == text)
                return item;
        }
        return nullptr;
    }

    QString pathOf(std::string_view name) const {
        return QString::fromStdString((folder / name).string());
    }

    TemporaryFolder folder;
    ScriptedFileDialog* files = nullptr;
};

QImage clipboardImage() {
    return qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData());
}

// Ctrl+C copies the shown fingering as a picture and as an SVG drawing, mirrored when the
// fingering setting is left-handed; with no chord shown it leaves the clipboard alone.
TEST_F(ViewerDiagram, CopyDiagramPutsTheShownFingeringOnTheClipboard) {
    QAction* copy = action(QStringLiteral("&Copy Diagram"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer.get()));
    viewer->setFocus();
    QTest::keyClick(viewer.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    choose(4, 1); // C major
    QTest::keyClick(viewer.get(), Qt::Key_C, Qt::ControlModifier);
    const QImage right = clipboardImage();
    EXPECT_EQ(right.height(), 300);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->data("image/svg+xml").contains("<svg"));

    context.settings.Fingering = 1;
    copy->trigger();
    const QImage left = clipboardImage();
    EXPECT_EQ(left.size(), right.size());
    EXPECT_NE(left, right);
}

// Save Diagram As... offers SVG and PNG named for the chord, asks the PNG's height, and leaves
// the program's file dialog as it found it; a name of another kind and a folder that cannot
// be written are told, and nothing is written.
TEST_F(ViewerDiagram, SaveDiagramAsWritesAnSvgOrAPngOfTheChosenHeight) {
    QAction* save = action(QStringLiteral("Save &Diagram As..."));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    choose(10, 4); // Gbm7: the chord menu spells it flat
    QList<int> offered;
    context.runModal = [&](QDialog& dialog) {
        auto& size = dynamic_cast<QInputDialog&>(dialog);
        offered.append(size.intValue());
        size.setIntValue(150);
        return offered.size() == 1 ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };

    files->will(pathOf("chord.svg"));
    files->will(pathOf("chord.png"));
    files->will(pathOf("cancelled.png"));
    files->will(pathOf("chord.jpg"));
    files->will(pathOf("missing/chord.svg"));
    for (int i = 0; i < 5; ++i)
        save->trigger();

    ASSERT_EQ(files->shown.size(), 5);
    EXPECT_TRUE(files->shown[0].save);
    EXPECT_EQ(files->shown[0].filter, QStringLiteral("SVG pictures (*.svg);;PNG pictures (*.png)"));
    EXPECT_EQ(files->shown[0].fileName, QStringLiteral("Gbm7.svg"));
    EXPECT_EQ(context.fileDialog->Filter, QStringLiteral("Guitar-Chord-Chart files (*.gcc)"));
    EXPECT_TRUE(ReadWholeFile(folder / "chord.svg").starts_with("<?xml"));
    EXPECT_EQ(QImage(pathOf("chord.png")).height(), 150);
    EXPECT_EQ(offered, (QList<int>{300, 150}));
    EXPECT_FALSE(std::filesystem::exists(folder / "cancelled.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "chord.jpg"));
    ASSERT_EQ(responder.shown.size(), 2);
    EXPECT_TRUE(responder.shown[0].text.contains(QStringLiteral(".svg")));
    EXPECT_TRUE(responder.shown[1].text.startsWith(QStringLiteral("Error writing:\n\n")));
}

} // namespace
} // namespace fbs::test
