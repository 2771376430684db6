/*
 * This form prints one purchase invoice with the sections ticked in a list. FormShow fills the
 * list and restores the summary tick, and closeEvent stores both again. Loading creates an empty
 * report and reads the invoice; the whole layout is built in ConfiguraRelatorio, since it depends
 * on the ticks as well as the data.
 */
#include "backoffice/reports/accounts/ui/rel_nfcompra_ficha_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>

#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/parameters/report_options.h"
#include "shared/routines/reports/report_base.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/tax_code_rules.h"

namespace tavil::backoffice {

namespace {

// Serves as object name and as the screen key for reading and writing the options, so both sides
// have to use the same value.
const QString kTela = QStringLiteral("formRelNFCompraFichaFast");

} // namespace

// The list is built in the initializer with GroupBoxPrincipal1, which works because the base
// constructor runs before the members are constructed.
TformRelNFCompraFichaFast::TformRelNFCompraFichaFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao), lista(GroupBoxPrincipal1, kTela)
{
    setObjectName(kTela);
    setWindowTitle(QStringLiteral("Visualização da Nota Fiscal de Compra"));
    AmpliaCaixaFiltros(*this, 330, 224);
    lista.chklbInformacoes->setGeometry(10, 20, 310, 120);
    lista.chbxMarcarDesmarcar->setGeometry(10, 144, 300, 22);
    chkItemResumo = new QCheckBox(QStringLiteral("Resumir informações dos itens"), GroupBoxPrincipal1);
    chkItemResumo->setObjectName(QStringLiteral("chkItemResumo"));
    chkItemResumo->setGeometry(10, 170, 300, 22);
}

void TformRelNFCompraFichaFast::FormShow()
{
    TformRelPadraoFast::FormShow();
    lista.Preenche(SecoesFichaNFCompra(), Conexao());
    // Starts from the current tick, so the variable holds a defined value going into the read.
    bool resumo = chkItemResumo->isChecked();
    shared::LeOpcaoRelatorio(Conexao(), chkItemResumo->objectName(), resumo, shared::CodigoFuncionarioLogado,
                             kTela);
    chkItemResumo->setChecked(resumo);
}

void TformRelNFCompraFichaFast::CarregaConsultas()
{
    // a fresh design each time: the layout follows the ticks
    frxReportPrincipal = std::make_unique<platform::report::Report>();
    shared::CriaRelatorioPadrao(*frxReportPrincipal);
    TformRelPadraoFast::CarregaConsultas();
    TAguardeRelatorio aguarde;
    // a key matching no invoice prints an empty sheet
    Dados = CarregaFichaNFCompra(Conexao(), iIDNFCompra);
}

// Adds to the report that CarregaConsultas has just created, so it relies on that call coming
// first.
void TformRelNFCompraFichaFast::ConfiguraRelatorio()
{
    TformRelPadraoFast::ConfiguraRelatorio();
    TOpcoesFichaNFCompra o;
    o.secoes = lista.Marcados();
    o.itemResumo = chkItemResumo->isChecked();
    o.simples = shared::EmitenteSimplesNacional();
    MontaRelatorioFichaNFCompra(*frxReportPrincipal, Dados, o);
}

// The choices are stored on closing, whether or not a report was printed, and before the base
// handles the event.
void TformRelNFCompraFichaFast::closeEvent(QCloseEvent *event)
{
    lista.Grava(Conexao());
    shared::GravaOpcaoRelatorio(Conexao(), chkItemResumo->objectName(), chkItemResumo->isChecked(),
                                shared::CodigoFuncionarioLogado, kTela);
    TformRelPadraoFast::closeEvent(event);
}

} // namespace tavil::backoffice
