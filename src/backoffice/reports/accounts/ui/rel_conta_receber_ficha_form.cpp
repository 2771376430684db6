/*
 * Prints one receivable, chosen by iIDContaReceber, with the sections the user ticks. The list is
 * filled when the form shows, its ticks are read when the report is configured, and they are saved
 * when the form closes.
 */
#include "backoffice/reports/accounts/ui/rel_conta_receber_ficha_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

// Serves as both the object name and the name given to the section list.
const QString kTela = QStringLiteral("formRelContaReceberFichaFast");

} // namespace

// The base is constructed before lista, which needs the base's GroupBoxPrincipal1 to exist.
TformRelContaReceberFichaFast::TformRelContaReceberFichaFast(QWidget *parent,
                                                             platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao), lista(GroupBoxPrincipal1, kTela)
{
    setObjectName(kTela);
    setWindowTitle(QString::fromUtf8("Ficha da Conta à Receber"));
    AmpliaCaixaFiltros(*this, 330, 200);
    lista.chklbInformacoes->setGeometry(10, 20, 310, 140);
    lista.chbxMarcarDesmarcar->setGeometry(10, 166, 300, 22);
    MontaRelFichaContaReceber(*frxReportPrincipal);
}

void TformRelContaReceberFichaFast::FormShow()
{
    TformRelPadraoFast::FormShow();
    lista.chbxMarcarDesmarcar->setTristate(true);
    lista.chbxMarcarDesmarcar->setCheckState(Qt::PartiallyChecked);
    lista.Preenche(SecoesFichaContaReceber(), Conexao());
}

void TformRelContaReceberFichaFast::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    // a key matching no record prints an empty sheet
    Dados = CarregaFichaContaReceber(Conexao(), iIDContaReceber);
}

void TformRelContaReceberFichaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    // The ticks are read here and not at load time, so the data is loaded whatever sections are
    // chosen.
    ConfiguraRelFichaContaReceber(*frxReportPrincipal, Dados, lista.Marcados());
}

void TformRelContaReceberFichaFast::closeEvent(QCloseEvent *event)
{
    // Saved before the base handles the close, while the list and the connection are still in use.
    lista.Grava(Conexao());
    TformRelPadraoFast::closeEvent(event);
}

} // namespace tavil::backoffice
