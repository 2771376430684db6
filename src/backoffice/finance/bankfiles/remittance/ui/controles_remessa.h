#pragma once

#include <QDateEdit>
#include <QString>
#include <QWidget>

// The small control makers the remittance and notary windows share.
namespace tavil::backoffice::remessa_ui {

// A control named for the tests and the form's code.
template <typename T> T *Controle(const QString &nome, QWidget *pai)
{
    T *c = new T(pai);
    c->setObjectName(nome);
    return c;
}

// A date picker "dd/MM/yyyy" with its calendar.
inline QDateEdit *CampoData(const QString &nome, QWidget *pai)
{
    QDateEdit *d = Controle<QDateEdit>(nome, pai);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace tavil::backoffice::remessa_ui
