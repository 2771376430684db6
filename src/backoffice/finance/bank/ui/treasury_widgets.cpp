/*
 * Builds and converts the date and money edits of the treasury windows, so that reading and
 * showing use the same formats. Bad input raises no error: a date comes back invalid and an amount
 * as zero.
 */
#include "backoffice/finance/bank/ui/treasury_widgets.h"

#include <QLineEdit>

#include "platform/core/format.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::tesouraria {

QLineEdit *campoData(const QString &nome, QWidget *pai)
{
    auto *e = controle<QLineEdit>(nome, pai);
    // The character after the semicolon makes a space the filler for untyped positions.
    e->setInputMask(QStringLiteral("99/99/9999; "));
    e->setMaximumWidth(110);
    return e;
}

QDate leData(const QLineEdit *campo)
{
    return QDate::fromString(campo->text(), QStringLiteral("dd/MM/yyyy"));
}

// Tells an empty edit from an unfinished one: with only 12 typed, this is false while leData is
// still invalid.
bool dataVazia(const QLineEdit *campo)
{
    for (const QChar c : campo->text())
        if (c.isDigit())
            return false;
    return true;
}

void mostraData(QLineEdit *campo, const QDate &data)
{
    campo->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

QLineEdit *campoValor(const QString &nome, QWidget *pai)
{
    auto *e = controle<QLineEdit>(nome, pai);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(160);
    return e;
}

platform::Currency leValor(const QLineEdit *campo)
{
    platform::Currency v;
    // The result is built afresh, so nothing of a failed parse gets out.
    if (!platform::Currency::tryParse(campo->text().trimmed(), &v))
        return {};
    return v;
}

void mostraValor(QLineEdit *campo, platform::Currency valor)
{
    campo->setText(platform::FormatFloat(QStringLiteral(",0.00"), valor));
}

void mostraMensagens(const QStringList &mensagens, bool falhou)
{
    for (int i = 0; i < mensagens.size(); ++i)
        shared::MostraMensagem(mensagens[i], falhou && i == mensagens.size() - 1
                                                 ? platform::MessageKind::Warning
                                                 : platform::MessageKind::Information);
}

} // namespace tavil::backoffice::tesouraria
