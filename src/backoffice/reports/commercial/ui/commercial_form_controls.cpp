/*
 * Helpers for building the filter area of the commercial report forms: one shifts existing
 * controls down, the other creates a positioned radio button.
 */
#include "backoffice/reports/commercial/ui/commercial_form_controls.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"

namespace tavil::backoffice {

void DesceAbaixoDoPeriodo(shared::TformRelPadraoPeriodoFast &f, int altura)
{
    const QList<QWidget *> periodo{f.LabelDataInicial, f.dtpInicial, f.LabelDataFinal, f.dtpFinal};
    // Only direct children are moved, since nested widgets follow their parent. The shift is
    // relative, so a second call moves them down again.
    for (QWidget *w : f.GroupBoxPrincipal1->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!periodo.contains(w))
            w->move(w->x(), w->y() + altura);
}

QRadioButton *RadioFiltro(QWidget *pai, const char *nome, const QString &texto, int x, int y, int largura)
{
    auto *b = new QRadioButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setGeometry(x, y, largura, 20);
    return b;
}

} // namespace tavil::backoffice
