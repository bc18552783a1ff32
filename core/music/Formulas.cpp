#include "core/music/Formulas.h"

namespace fbs {

namespace {

const FormulaRows& Rows() {
    static const FormulaRows rows = BuildFormulaTable();
    return rows;
}

std::string_view TrimLeft(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view TrimRight(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text) {
    return TrimLeft(TrimRight(text));
}

} // namespace

FormulaRows BuildFormulaTable() {
    FormulaRows rows = {{{"major", "", "  R  3  5", "AA"},
                         {"major 7", "maj7", "  R  3  5  7", "AE"},
                         {"minor", "m", "  R b3  5", "AG"},
                         {"minor 7", "m7", "  R b3  5 b7", "AM"},
                         {"7", "7", "  R  3  5 b7", "AR"},
                         {"7 suspended 4", "7sus4", "  R  4  5 b7", "BA"},
                         {"suspended 4", "sus4", "  R  4  5", "BM"}}};
    for (Formula& row : rows) {
        row.longName.resize(kLongNameLength, ' ');
    }
    return rows;
}

const Formula& FormulaTable(int formula) {
    static const Formula none;
    if (formula < 1 || formula > kFormulaCount) {
        return none;
    }
    return Rows()[formula - 1];
}

int FormulaCodeToNumber(std::string_view code) {
    for (int f = 1; f <= kFormulaCount; ++f) {
        if (FormulaTable(f).code == code) {
            return f;
        }
    }
    return 0;
}

int DegreeCount(int formula) {
    return static_cast<int>(FormulaTable(formula).degrees.size() / kDegreeFieldLength);
}

std::string_view DegreeField(int formula, int i) {
    if (i < 1 || i > DegreeCount(formula)) {
        return {};
    }
    return std::string_view(FormulaTable(formula).degrees)
        .substr((i - 1) * kDegreeFieldLength, kDegreeFieldLength);
}

std::string ViewerName(int root, int flag, int formula) {
    return " " + std::string(TrimRight(NoteNames(root, flag))) + " " +
           std::string(TrimRight(FormulaTable(formula).longName)) + " ";
}

std::string ListName(int root, int flag, int formula, int alternative) {
    return std::string(Trim(NoteNames(root, flag))) + " " + FormulaTable(formula).shortName + " (" +
           std::to_string(alternative) + ")";
}

std::string MenuCaption(int formula) {
    std::string caption = " " + FormulaTable(formula).longName + "   ";
    for (int i = 1; i <= DegreeCount(formula); ++i) {
        caption += std::string(TrimLeft(DegreeField(formula, i))) + " ";
    }
    return caption;
}

std::vector<std::string> DegreeTexts(int formula) {
    std::vector<std::string> texts;
    for (int i = 1; i <= DegreeCount(formula); ++i) {
        texts.push_back(" " + std::string(DegreeField(formula, i)));
    }
    return texts;
}

// The degree lists rise in interval-code order, so one pass down the table rows finds
// every chord tone; the walk, not the code arithmetic, is what picks C## over D.
std::vector<std::string> NoteTexts(int root, int flag, int formula) {
    std::vector<std::string> texts;
    int code = kRootIntervalCode;
    for (int i = 1; i <= DegreeCount(formula); ++i) {
        const std::string_view field = DegreeField(formula, i);
        while (code <= kLastIntervalCode && DegreeLabel(code) != field) {
            ++code;
        }
        texts.push_back(" " + std::string(SpellDegree(root, flag, code)));
        ++code;
    }
    return texts;
}

} // namespace fbs
