#pragma once

#include <QDate>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/core/message_hook.h"

class QLineEdit;
class QWidget;

// Small pieces the movement windows share: named controls, the date and money edits, and the messages of a
// save shown one after the other.
namespace tavil::backoffice::tesouraria {

template <typename W> W *controle(const QString &nome, QWidget *pai)
{
    auto *w = new W(pai);
    w->setObjectName(nome);
    return w;
}

// A date edit with the mask "99/99/9999" (blank: "  /  /    ").
QLineEdit *campoData(const QString &nome, QWidget *pai);
// The typed date; invalid while blank or unreadable.
QDate leData(const QLineEdit *campo);
// Whether the edit shows no digit at all.
bool dataVazia(const QLineEdit *campo);
void mostraData(QLineEdit *campo, const QDate &data);

// A money edit (right-aligned, "1.234,56").
QLineEdit *campoValor(const QString &nome, QWidget *pai);
// The typed amount; 0 when blank or unreadable.
platform::Currency leValor(const QLineEdit *campo);
void mostraValor(QLineEdit *campo, platform::Currency valor);

// Each text as an information (the last one, a failure, as a warning when `falhou`).
void mostraMensagens(const QStringList &mensagens, bool falhou);

} // namespace tavil::backoffice::tesouraria
