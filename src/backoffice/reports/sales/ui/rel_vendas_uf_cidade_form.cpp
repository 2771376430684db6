/*
 * Reports sales by state and city, optionally per item, for a period, natures, series and model.
 * Filtering by authorisation date and including managerial documents exclude each other, which
 * cbAutClick and cbxModeloChange keep up while the user edits. CarregaConsultas fills m_linhas and
 * bTipoNormal together, and ConfiguraRelatorio needs both from the same run, along with the
 * options read again.
 */
#include "backoffice/reports/sales/ui/rel_vendas_uf_cidade_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>

#include "backoffice/reports/sales/sales_summary.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "shared/routines/parameters/stock_write_off.h"

namespace tavil::backoffice {

namespace {

const QString kChaveAutorizacao = QStringLiteral("VENDASUFCIDADES");

} // namespace

TformRelVendasUFCidadeFast::TformRelVendasUFCidadeFast(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao), naturezas(GroupBoxPrincipal1)
{
    setObjectName(QStringLiteral("formRelVendasUFCidadeFast"));
    setWindowTitle(QStringLiteral("Relatório de Vendas"));
    AmpliaCaixaFiltros(*this, 540, 400);
    QWidget *g = GroupBoxPrincipal1;
    cbSerie = ListaFiltro(g, "cbSerie", QStringLiteral("Série:"), 20);
    cbxModelo = ListaFiltro(g, "cbxModelo", QStringLiteral("Modelo:"), 50);
    cbxModelo->setEditable(true);
    chbxItem = CaixaFiltro(g, "chbxItem", QStringLiteral("Totalizar por Item"), 10, 120);
    chkAgrupaCidade = CaixaFiltro(g, "chkAgrupaCidade", QStringLiteral("Totalizar Cidade"), 10, 142);
    cbAut = CaixaFiltro(g, "cbAut", QStringLiteral("Filtrar por data de autorização"), 280, 120);
    chbxDocGR = CriaCaixaGerencial(g);
    chbxDocGR->setGeometry(280, 142, 250, 20);
    chbxDocGR->setVisible(false);
    naturezas.chbOperacoes->setGeometry(10, 170, 520, 190);
    naturezas.chbxMarcarDesmarcar->setGeometry(10, 366, 400, 20);
    LembraCaixaAutorizacao(this, cbAut, kChaveAutorizacao);
    // clicked reports user actions only, so FormShow sets the state of chbxDocGR itself.
    connect(cbAut, &QCheckBox::clicked, this, [this] { cbAutClick(); });
    connect(cbxModelo, &QComboBox::currentTextChanged, this, [this] { cbxModeloChange(); });
}

void TformRelVendasUFCidadeFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    const bool gerenciais = shared::DocumentosGRAtivos();
    chbxDocGR->setVisible(gerenciais);
    // A tick put on cbAut by code runs no click handler, so the enabled state is derived from it
    // at each showing.
    chbxDocGR->setEnabled(!cbAut->isChecked());
    dtpFinal->setDate(QDate::currentDate());
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    naturezas.Preenche(
        NaturezasVenda(Conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}));
    cbSerie->clear();
    cbSerie->addItems(SeriesVenda(Conexao()));
    cbxModelo->clear();
    // Filling the list changes the current text and so runs cbxModeloChange, which reads cbAut and
    // may tick chbxDocGR.
    cbxModelo->addItems(ModelosVenda(Conexao(), gerenciais));
    cbSerie->setCurrentIndex(0);
    cbxModelo->setCurrentIndex(0);
}

void TformRelVendasUFCidadeFast::cbAutClick()
{
    // The tick is removed before disabling, because Opcoes reads it even from a disabled box.
    if (cbAut->isChecked())
        chbxDocGR->setChecked(false);
    chbxDocGR->setEnabled(!cbAut->isChecked());
}

void TformRelVendasUFCidadeFast::cbxModeloChange()
{
    if (cbxModelo->currentText().trimmed().compare(QLatin1String("GR"), Qt::CaseInsensitive) != 0)
        return;
    // Model GR needs the managerial box, which cbAut rules out. With cbAut ticked, typing "gr"
    // therefore jumps back to the first entry; otherwise it ticks chbxDocGR.
    if (cbAut->isChecked())
        cbxModelo->setCurrentIndex(0);
    else
        chbxDocGR->setChecked(true);
}

TOpcoesVendasUFCidade TformRelVendasUFCidadeFast::Opcoes() const
{
    TOpcoesVendasUFCidade o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    for (const TNaturezaVenda &n : naturezas.Marcadas())
        o.naturezas << n.id;
    // A blank series or model becomes "-"; for the model, blanks alone count as empty.
    o.serie = cbSerie->currentText().isEmpty() ? QStringLiteral("-") : cbSerie->currentText();
    o.modelo = cbxModelo->currentText().trimmed().isEmpty() ? QStringLiteral("-") : cbxModelo->currentText();
    o.porItem = chbxItem->isChecked();
    o.agrupaCidade = chkAgrupaCidade->isChecked();
    o.porAutorizacao = cbAut->isChecked();
    o.gerenciais = chbxDocGR->isChecked();
    return o;
}

void TformRelVendasUFCidadeFast::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaRelVendasUFCidade);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    // One snapshot serves both the load and the check below, so they work on the same options.
    const TOpcoesVendasUFCidade o = Opcoes();
    {
        TAguardeRelatorio aguarde;
        m_linhas = CarregaVendasUFCidade(Conexao(), o);
        // VerificaTipoNormal runs only for a report that is not per item and includes managerial
        // documents. In the other cases the flag becomes false without that call, which also
        // clears the value of an earlier run.
        bTipoNormal = !o.porItem && o.gerenciais && VerificaTipoNormal(Conexao(), o);
    }
    AbortaSeVazio(m_linhas->rowCount() == 0);
}

void TformRelVendasUFCidadeFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraRelVendasUFCidade(*frxReportPrincipal, Opcoes(), bTipoNormal, m_linhas);
}

} // namespace tavil::backoffice
