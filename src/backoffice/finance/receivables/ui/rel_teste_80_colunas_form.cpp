/*
 * Prints the 80-column test page from inside a dialog that never appears: the opener finds the
 * class by its registered name, sets the printer properties and calls `exec()`.
 */
#include "backoffice/finance/receivables/ui/rel_teste_80_colunas_form.h"

#include "backoffice/finance/receivables/recibo_recebimento.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

TformRelTeste80Colunas::TformRelTeste80Colunas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TformRelTeste80Colunas"));
    setWindowTitle(QStringLiteral("Teste de Impressão"));
}

void TformRelTeste80Colunas::VisualizaRelatorio()
{
    contas::ImprimeTeste80Colunas(*shared::ConexaoPrincipal, {NomeImpressora, MargemEsquerda});
}

int TformRelTeste80Colunas::exec()
{
    // An exception from the printing leaves `exec()` here, so Accepted is set only after the print
    // call has returned normally.
    VisualizaRelatorio();
    setResult(QDialog::Accepted);
    return QDialog::Accepted;
}

void InstalaTeste80Colunas()
{
    shared::RegistraFormulario(QStringLiteral("TformRelTeste80Colunas"),
                               [](QWidget *dono) -> QWidget * { return new TformRelTeste80Colunas(dono); });
}

} // namespace tavil::backoffice
