/*
 * Creates labels, radio buttons and date pickers at fixed pixel positions for the report forms.
 * The Qt parent owns what is returned, so callers keep plain pointers and delete nothing.
 */
#include "backoffice/reports/stock/ui/stock_form_controls.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

namespace tavil::backoffice {

QRadioButton *OpcaoRelatorio(QWidget *pai, const char *nome, const QString &texto, int x, int y, int largura)
{
    auto *b = new QRadioButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setGeometry(x, y, largura, 20);
    return b;
}

QLabel *RotuloRelatorio(QWidget *pai, const QString &texto, int x, int y, int largura)
{
    auto *l = new QLabel(texto, pai);
    l->setGeometry(x, y, largura, 20);
    return l;
}

// A QButtonGroup is exclusive by default. `dono` owns the group, while the buttons keep their own
// parent and place on the form.
void AgrupaOpcoes(QWidget *dono, std::initializer_list<QRadioButton *> botoes)
{
    auto *grupo = new QButtonGroup(dono);
    for (QRadioButton *b : botoes)
        grupo->addButton(b);
}

QDateEdit *SeletorDataRelatorio(QWidget *pai, const QString &nome, int x, int y)
{
    auto *d = new QDateEdit(pai);
    d->setObjectName(nome);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setGeometry(x, y, 120, 24);
    return d;
}

} // namespace tavil::backoffice
