/*
 * Loads the tax values of sales for a period, natures, series and model, and binds them to the
 * report. FormShow fills the lists and stores the issuer's tax regime in FSimplesNac, which Opcoes
 * hands on, so the form has to be shown before the options are right. CarregaConsultas fills
 * m_dados; ConfiguraRelatorio uses it with the options read again.
 */
#include "backoffice/reports/sales/ui/rel_vendas_tributacao_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include "backoffice/reports/sales/sales_summary.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"

namespace tavil::backoffice {

namespace {

// Key under which the state of cbAut is remembered; another key would lose the setting users
// already have.
const QString kChaveAutorizacao = QStringLiteral("VENDASTRIBUTACAO");

} // namespace

TformRelVendasTributacaoFast::TformRelVendasTributacaoFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao), naturezas(GroupBoxPrincipal1)
{
    setObjectName(QStringLiteral("formRelVendasTributacaoFast"));
    setWindowTitle(QStringLiteral("Relatório de Vendas por Tributação"));
    AmpliaCaixaFiltros(*this, 540, 400);
    QWidget *g = GroupBoxPrincipal1;
    naturezas.chbxMarcarDesmarcar->setObjectName(QStringLiteral("cbMarcarDesmarcar"));
    cbSerie = ListaFiltro(g, "cbSerie", QStringLiteral("Série:"), 20);
    cbModelo = ListaFiltro(g, "cbModelo", QStringLiteral("Modelo:"), 50);
    cbAut = CaixaFiltro(g, "cbAut", QStringLiteral("Filtrar por data de autorização"), 10, 120);
    naturezas.chbOperacoes->setGeometry(10, 150, 520, 210);
    naturezas.chbxMarcarDesmarcar->setGeometry(10, 366, 400, 20);
    LembraCaixaAutorizacao(this, cbAut, kChaveAutorizacao);
}

void TformRelVendasTributacaoFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    dtpFinal->setDate(QDate::currentDate());
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    naturezas.Preenche(
        NaturezasVenda(Conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}));
    // Read once per showing and not per run; until then the flag is false.
    FSimplesNac = shared::EmitenteOptanteSimples(Conexao());
    // Clearing first keeps a second showing from doubling the entries.
    cbSerie->clear();
    cbSerie->addItems(SeriesTributacao(Conexao()));
    cbSerie->setCurrentIndex(0);
    cbModelo->clear();
    cbModelo->addItems(ModelosTributacao(Conexao()));
    cbModelo->setCurrentIndex(0);
}

TOpcoesVendasTributacao TformRelVendasTributacaoFast::Opcoes() const
{
    TOpcoesVendasTributacao o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    for (const TNaturezaVenda &n : naturezas.Marcadas())
        o.naturezas << n.id;
    // The first entry sets no series, so o.serie keeps its default.
    if (cbSerie->currentIndex() > 0)
        o.serie = cbSerie->currentText();
    // the first entry lists every model unless it is the only one
    if (cbModelo->currentIndex() > 0 || cbModelo->count() == 1)
        o.modelo = cbModelo->currentText();
    o.porAutorizacao = cbAut->isChecked();
    o.simplesNacional = FSimplesNac;
    return o;
}

void TformRelVendasTributacaoFast::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaRelVendasTributacao);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    {
        // The popup lives until the end of this block, so it is gone before the empty check.
        TAguardeRelatorio aguarde;
        m_dados = CarregaVendasTributacao(Conexao(), Opcoes());
    }
    AbortaSeVazio(m_dados.documentos->rowCount() == 0);
}

void TformRelVendasTributacaoFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelVendasTributacao(*frxReportPrincipal, Opcoes(), m_dados);
}

} // namespace tavil::backoffice
