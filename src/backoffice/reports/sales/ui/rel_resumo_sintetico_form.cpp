/*
 * Runs the period dialog of the condensed sales summary, filtered by operation natures, series and
 * document model, and totalled by day on request. FormShow rebuilds the choice lists from the
 * database at each showing, and Opcoes translates the controls, sending "-" for a blank series or
 * model. Whether managerial documents are active decides both the visibility of their box and the
 * "GR" entry among the models. CarregaConsultas skips the query when no nature is ticked;
 * otherwise it stores the rows that ConfiguraRelatorio later passes to the report.
 */
#include "backoffice/reports/sales/ui/rel_resumo_sintetico_form.h"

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

const QString kChaveAutorizacao = QStringLiteral("VENDASSINTETICO");

} // namespace

TformRelResumoVendasSinteticoFast::TformRelResumoVendasSinteticoFast(QWidget *parent,
                                                                     platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao), naturezas(GroupBoxPrincipal1)
{
    setObjectName(QStringLiteral("formRelResumoVendasSinteticoFast"));
    setWindowTitle(QStringLiteral("Resumo Sintético das Vendas"));
    AmpliaCaixaFiltros(*this, 540, 400);
    QWidget *g = GroupBoxPrincipal1;
    naturezas.chbOperacoes->setObjectName(QStringLiteral("clbOperacoes"));
    auto *lblSerie = new QLabel(QStringLiteral("Série:"), g);
    lblSerie->setGeometry(280, 22, 60, 20);
    cbSerie = new QComboBox(g);
    cbSerie->setObjectName(QStringLiteral("cbSerie"));
    cbSerie->setGeometry(340, 20, 190, 24);
    auto *lblModelo = new QLabel(QStringLiteral("Modelo:"), g);
    lblModelo->setGeometry(280, 52, 60, 20);
    cbxModelo = new QComboBox(g);
    cbxModelo->setObjectName(QStringLiteral("cbxModelo"));
    // Lets the user type a model that the list does not offer; Opcoes reads the text, not the
    // index.
    cbxModelo->setEditable(true);
    cbxModelo->setGeometry(340, 50, 190, 24);
    chbxTotalizaDia = CaixaFiltro(g, "chbxTotalizaDia", QStringLiteral("Totalizar por dia"), 10, 120);
    chbxIgnorarDevolvidos =
        CaixaFiltro(g, "chbxIgnorarDevolvidos", QStringLiteral("Ignorar itens devolvidos"), 10, 142);
    cbAut = CaixaFiltro(g, "cbAut", QStringLiteral("Filtrar por data de autorização"), 280, 120);
    chbxDocGR = CriaCaixaGerencial(g);
    chbxDocGR->setGeometry(280, 142, 250, 20);
    chbxDocGR->setVisible(false);
    naturezas.chbOperacoes->setGeometry(10, 170, 520, 190);
    naturezas.chbxMarcarDesmarcar->setGeometry(10, 366, 400, 20);
    LembraCaixaAutorizacao(this, cbAut, kChaveAutorizacao);
    // Typing or picking "GR" ticks the managerial box; " gr " matches too, as blanks and case are
    // ignored. The link works one way: another model leaves the tick as it is.
    connect(cbxModelo, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        if (t.trimmed().compare(QLatin1String("GR"), Qt::CaseInsensitive) == 0)
            chbxDocGR->setChecked(true);
    });
}

void TformRelResumoVendasSinteticoFast::FormShow()
{
    TformRelPadraoPeriodoFast::FormShow();
    const bool gerenciais = shared::DocumentosGRAtivos();
    chbxDocGR->setVisible(gerenciais);
    dtpFinal->setDate(QDate::currentDate());
    dtpInicial->setDate(QDate::currentDate().addDays(-30));
    naturezas.Preenche(NaturezasVenda(
        Conexao(), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("4")}));
    cbSerie->clear();
    cbSerie->addItems(SeriesVenda(Conexao()));
    QStringList modelos = ModelosVenda(Conexao(), false);
    // Model 65 is offered even when the database returns none, and the test avoids a second entry.
    // A returned list of just "55" becomes 55, 65 and, with managerial documents active, GR.
    if (!modelos.contains(QStringLiteral("65")))
        modelos << QStringLiteral("65");
    if (gerenciais)
        modelos << QStringLiteral("GR");
    // Without the clear, showing the form again would append the same models a second time.
    cbxModelo->clear();
    cbxModelo->addItems(modelos);
    // With no series to list, the combo keeps no current item and its text is empty, which Opcoes
    // turns into "-".
    cbSerie->setCurrentIndex(0);
    cbxModelo->setCurrentIndex(0);
}

TOpcoesResumoSintetico TformRelResumoVendasSinteticoFast::Opcoes() const
{
    TOpcoesResumoSintetico o;
    o.inicial = dtpInicial->date();
    o.final = dtpFinal->date();
    o.naturezas = naturezas.Marcadas();
    o.totalizaDia = chbxTotalizaDia->isChecked();
    o.ignorarDevolvidos = chbxIgnorarDevolvidos->isChecked();
    o.porAutorizacao = cbAut->isChecked();
    o.gerenciais = chbxDocGR->isChecked();
    o.serie = cbSerie->currentText().isEmpty() ? QStringLiteral("-") : cbSerie->currentText();
    // A model made up only of blanks counts as not given.
    o.modelo = cbxModelo->currentText().trimmed().isEmpty() ? QStringLiteral("-") : cbxModelo->currentText();
    return o;
}

void TformRelResumoVendasSinteticoFast::CarregaConsultas()
{
    NovoRelatorioVendas(*this, MontaResumoSintetico);
    TformRelPadraoPeriodoFast::CarregaConsultas();
    // Read once so that the test, the query and the empty check below work on the same options.
    const TOpcoesResumoSintetico o = Opcoes();
    if (!o.naturezas.isEmpty()) {
        TAguardeRelatorio aguarde;
        m_linhas = CarregaResumoSintetico(Conexao(), o);
    }
    // The order of the test matters: with no nature ticked nothing was loaded, and m_linhas may
    // still be null, so the first condition has to keep the second from being evaluated.
    AbortaSeVazio(o.naturezas.isEmpty() || m_linhas->rowCount() == 0);
}

void TformRelResumoVendasSinteticoFast::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    ConfiguraResumoSintetico(*frxReportPrincipal, Opcoes(), m_linhas);
}

} // namespace tavil::backoffice
