#pragma once

#include "ui/widgets/SystemPrinter.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace fbs {

struct ProgramContext;

// What printing keeps for the whole run, beyond one opening of the print window.
struct PrintSession {
    // The heading of manuscript and tablature pages; empty at start-up.
    QString PrintTitle;
    // The system's printer, with what its set-up dialog changed. Made when first needed;
    // tests put a scripted one in first.
    std::unique_ptr<SystemPrinter> printer;
    // How the open document's chords print: digits in character cells, as every chart has
    // printed, until the user chooses the drawn chord-book diagrams.
    int chartStyle = ClassicChart;

    SystemPrinter& Printer();
};

// The open document as "Current .gcc Document >" prints it.
struct PrintDocument {
    std::vector<std::string> entries; // ChordEntry texts in list order
    QString fileTitle;                // FileTitle of the document file
};

// "Print": what to print (the open document, a blank chord chart, manuscript or tablature
// paper), how, and how many copies; opened modally from the main window. The line intensity
// bar writes straight into the settings.
class PrintWindow : public QDialog {
    Q_OBJECT
public:
    enum ScrollBar { MeasuresPerStaff = 0, MeasuresOnFirstStaff = 1, Intensity = 2, Copies = 3 };

    PrintWindow(ProgramContext& context, PrintSession& session, PrintDocument document,
                QWidget* parent = nullptr);

    // One page of ten staves: Lines 5 is manuscript, 6 tablature. False when the printer
    // stopped.
    bool PrintManuscript(int Lines, PagePrinter& printer);

    int copies() const { return copies_; }
    int fingering() const { return fingering_; }
    int sideMargin() const { return margin_; }
    int measuresPerStaff() const { return measuresPerStaff_; }
    int measuresOnFirstStaff() const { return measuresOnFirstStaff_; }

    QGroupBox* documentGroup = nullptr;
    // By document: CurrentDocument, BlankChordChart, ManuscriptPaper, TablaturePaper.
    std::array<QRadioButton*, 4> documentChoices{};
    QLabel* fileNameLabel = nullptr;
    // By ChartStyle: classic, chord-book diagrams; for the open document only.
    QGroupBox* chartStyleGroup = nullptr;
    std::array<QRadioButton*, 2> chartStyleChoices{};
    QGroupBox* fingeringGroup = nullptr;
    std::array<QRadioButton*, 2> fingeringChoices{}; // right-handed, left-handed
    QGroupBox* sideMarginGroup = nullptr;
    std::array<QRadioButton*, 2> sideMarginChoices{}; // left, right
    // By ScrollBar, each bar with its caption on the left and its value on the right.
    std::array<QScrollBar*, 4> scrollBars{};
    std::array<QLabel*, 4> scrollBarCaptions{};
    std::array<QLabel*, 4> scrollBarValues{};
    QPushButton* setupButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* closeButton = nullptr;

private:
    void createDocumentFrame();
    void createChartStyleFrame();
    void createOptionFrames();
    void createScrollBars();
    void createButtons();
    void showFileName();
    void scrollChanged(int index, int value);
    void documentClicked(int index);
    void setMeasureControlsEnabled(bool enabled);
    void showIntensity();
    void setupPrinter();
    void offerPdfFile();
    void print();
    bool untitled() const;
    PrintChoice choice() const;
    bool printCopy(PrintOutput& output);
    bool askAbortUntitled();
    std::optional<QString> choosePdfPath(const QString& jobName);

    ProgramContext& context_;
    PrintSession& session_;
    PrintDocument printed_;
    int document_ = CurrentDocument;
    int copies_ = 1;
    int fingering_ = 0;
    int margin_ = kMarginLeft;
    int measuresPerStaff_ = 1;
    int measuresOnFirstStaff_ = 1;
    // Without a printer: the PDF file chosen in Setup, which the next Print writes.
    std::optional<QString> pdfFile_;
};

} // namespace fbs
