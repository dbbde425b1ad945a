// Turns a document written in Markdown into a PDF, at build time.
// Usage: qx3_make_documentation <source.md> <output.pdf>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>

#include <QTextFrame>
#include <QTextTable>

#include <cstdio>

namespace {

// Tables with ruled cells, some room inside them and a shaded heading row.
void StyleTables(QTextFrame* frame) {
    // Walks the frame tree depth first, so tables nested inside other frames or cells are styled
    // too.
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            format.setBorderCollapse(true);
            format.setBorder(0.5);
            format.setBorderBrush(QColor(0x99, 0x99, 0x99));
            format.setCellPadding(4);
            format.setCellSpacing(0);
            // Each table spans the full text width between the page margins.
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            table->setFormat(format);
            for (int c = 0; c < table->columns(); ++c) {
                // Only row 0 is shaded. In a table built from Markdown, that row holds the header.
                QTextTableCellFormat heading = table->cellAt(0, c).format().toTableCellFormat();
                heading.setBackground(QColor(0xEE, 0xE6, 0xF0));
                table->cellAt(0, c).setFormat(heading);
            }
        }
        StyleTables(child);
    }
}

} // namespace

int main(int argc, char** argv) {
    // No display is needed to lay out text.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: qx3_make_documentation <source.md> <output.pdf>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString markdown = QString::fromUtf8(source.readAll());
    const QString output = QString::fromLocal8Bit(argv[2]);
    // Creates the output's folder and any missing parents so that the PDF has somewhere to go.
    QDir().mkpath(QFileInfo(output).absolutePath());

    QTextDocument document;
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Tahoma")});
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(QStringLiteral("table { border-collapse: collapse; }"));
    document.setMarkdown(markdown);
    // Styling runs after setMarkdown, because the tables exist only once the Markdown has been
    // parsed.
    StyleTables(document.rootFrame());

    QPdfWriter writer(output);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    writer.setResolution(300);
    // The first line, with every # removed and then trimmed, becomes the PDF title: "# User Guide"
    // gives "User Guide".
    QString title = markdown.section(QLatin1Char('\n'), 0, 0);
    title.remove(QLatin1Char('#'));
    writer.setTitle(title.trimmed());
    writer.setCreator(QStringLiteral("Tolvex QX3"));
    document.print(&writer);
    // QTextDocument::print returns nothing, so success is judged by a non-empty output file
    // existing.
    if (!QFileInfo(output).isFile() || QFileInfo(output).size() == 0) {
        std::fprintf(stderr, "could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
