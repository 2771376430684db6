/*
 * Finds, replaces and selects text in a rich edit by searching its plain text and using the result
 * as a document position. The three public functions share procura, which returns -1 for no match;
 * replacing and selecting then work through the edit's cursor, so the user sees the selection
 * move.
 */
#include "shared/routines/ui/rich_edit_helpers.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "shared/routines/hooks/routine_hooks.h"

namespace tavil::shared {

namespace {

// The position of `texto` in the content from `inicio` within `alcance` characters; -1 when absent.
// Positions of the document and of its plain text are the same (one character per paragraph break).
int procura(const QTextEdit *edit, const QString &texto, int inicio, int alcance)
{
    // An empty text would match at every position, and the replace loop would never end.
    if (texto.isEmpty())
        return -1;
    const QString conteudo = edit->document()->toPlainText();
    const int pos = int(conteudo.indexOf(texto, inicio, Qt::CaseInsensitive));
    // The whole match must fit in the range: from 4 within 10, three characters at 11 end at 14
    // and count, at 12 they do not. The 64-bit sum cannot overflow.
    if (pos < 0 || pos + texto.size() > qint64(inicio) + alcance)
        return -1;
    return pos;
}

int tamanhoConteudo(const QTextEdit *edit)
{
    return int(edit->document()->toPlainText().size());
}

} // namespace

bool SubstituiTextoRichEdit(QTextEdit *edit, const QString &antigo, const QString &novo)
{
    Ampulheta ampulheta;
    // Measured once, yet enough for every search: what follows an insertion is original text,
    // never longer than this.
    const int alcance = tamanhoConteudo(edit);
    bool achou = false;
    for (int pos = procura(edit, antigo, 0, alcance); pos >= 0;
         pos = procura(edit, antigo, pos + int(novo.size()), alcance)) {
        achou = true;
        edit->setFocus();
        QTextCursor cursor(edit->document());
        cursor.setPosition(pos);
        cursor.setPosition(pos + int(antigo.size()), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        edit->textCursor().insertText(novo);
    }
    return achou;
}

bool RichEditContemTexto(const QTextEdit *edit, const QString &texto)
{
    Ampulheta ampulheta;
    return procura(edit, texto, 0, tamanhoConteudo(edit)) >= 0;
}

int SelecionaLinhaRichEdit(QTextEdit *edit, const QString &texto)
{
    const int pos = procura(edit, texto, 0, tamanhoConteudo(edit));
    if (pos < 0)
        return -1;
    const QTextBlock linha = edit->document()->findBlock(pos);
    QTextCursor cursor(edit->document());
    cursor.setPosition(pos);
    // length() counts the paragraph separator, hence the minus 1. A seven-character line with the
    // match at 15 gives 22, cut to 20 when the content ends there.
    const int fim = qMin(pos + linha.length() - 1, tamanhoConteudo(edit));
    cursor.setPosition(fim, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    return linha.blockNumber();
}

} // namespace tavil::shared
