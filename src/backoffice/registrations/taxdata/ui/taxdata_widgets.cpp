/*
 * Creates buttons and check boxes with their object name already set and owned by the Qt parent
 * passed in, and passes on the current build string; the names must be Latin-1 text.
 */
#include "backoffice/registrations/taxdata/ui/taxdata_widgets.h"

#include <QCheckBox>
#include <QPushButton>

#include "shared/routines/system/program_values.h"

namespace tavil::backoffice::taxdata_ui {

QPushButton *Botao(const QString &texto, const char *nome, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QCheckBox *Caixa(const QString &texto, const char *nome, QWidget *pai)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QString Build()
{
    return shared::VersaoBuildAtual();
}

} // namespace tavil::backoffice::taxdata_ui
