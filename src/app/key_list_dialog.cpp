/*
 * Builds the key table once as a single rich-text label; later calls only show, close or resize
 * it.
 */
#include "app/key_list_dialog.h"

#include "app/window_keys.h"

#include <QLabel>
#include <QVBoxLayout>

namespace sortsteps {

KeyListDialog::KeyListDialog(QWidget* window) : QDialog(window) {
    setWindowTitle(QStringLiteral("Keys"));
    QString rows;
    for (const KeyRow& row : KeyTable()) {
        // Escaped because the label reads this string as HTML, where a less-than sign or ampersand
        // would start markup.
        rows += QStringLiteral("<tr><td>%1</td><td>&nbsp;&nbsp;%2</td></tr>")
                    .arg(Utf8Text(row.what).toHtmlEscaped(), KeyNames(row).toHtmlEscaped());
    }
    text_ = new QLabel(QStringLiteral("<table>") + rows + QStringLiteral("</table>"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
}

void KeyListDialog::Toggle() {
    if (isVisible()) {
        close();
        return;
    }
    show();
    raise();
    activateWindow();
}

void KeyListDialog::SetTextFont(const QFont& font) {
    text_->setFont(font);
    // Without this the dialog would keep its old, larger size after the font shrinks.
    adjustSize();
}

} // namespace sortsteps
