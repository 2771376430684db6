/*
 * Factories that create a Qt control as a child of the given parent, which then deletes it, and
 * set the object name by which findChild can reach it.
 */
#include "backoffice/finance/receivables/ui/contas_tela_controles.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace tavil::backoffice {

QLineEdit *CampoTelaContas(QWidget *pai, const char *nome, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setFixedWidth(largura);
    return e;
}

QPushButton *BotaoTelaContas(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Inside a QDialog push buttons are auto-default, so Enter in a field could otherwise click
    // one.
    b->setAutoDefault(false);
    return b;
}

QFrame *PainelTelaContas(QWidget *pai, const char *nome)
{
    auto *f = new QFrame(pai);
    f->setObjectName(QLatin1String(nome));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

} // namespace tavil::backoffice
