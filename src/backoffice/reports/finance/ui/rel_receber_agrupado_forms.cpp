/*
 * Holds two report windows: receivables grouped by customer, and accounts written off in a period.
 * The first works on the identifiers handed over by its opener, may narrow them by a period, and
 * ends in a printed report or a CSV; the second simply loads its period and prints it. In both,
 * CarregaConsultas fills Consulta and ConfiguraRelatorio uses it, so the load must come first. For
 * the grouped report Periodo() supplies the same three values to the query, the CSV file name and
 * the filter line.
 */
#include "backoffice/reports/finance/ui/rel_receber_agrupado_forms.h"

#include <stdexcept>

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>

#include "backoffice/reports/finance/finance_csv.h"
#include "backoffice/reports/sales/sales_filters.h"
#include "backoffice/reports/sales/ui/sales_form_controls.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/query.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

namespace {

QDateEdit *seletorData(QWidget *pai, const char *nome, int x, int y)
{
    auto *d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setGeometry(x, y, 110, 22);
    return d;
}

QLabel *rotulo(QWidget *pai, const QString &texto, int x, int y, int w)
{
    auto *l = new QLabel(texto, pai);
    l->setGeometry(x, y, w, 20);
    return l;
}

} // namespace

// The period controls sit in pnlPeriodo so that they can be shown and hidden together. The panel
// and its note start hidden to match the unticked box, and chbxPeriodoClick keeps them in step
// from then on.
TfrmRelContasReceberAgrupadoCliente::TfrmRelContasReceberAgrupadoCliente(QWidget *parent,
                                                                         platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setObjectName(QStringLiteral("frmRelContasReceberAgrupadoCliente"));
    setWindowTitle(QStringLiteral("Relatório de Contas a Receber - Agrupado por Cliente"));
    AmpliaCaixaFiltros(*this, 520, 200);
    auto *aviso =
        rotulo(GroupBoxPrincipal1,
               QStringLiteral("Esse relatório respeita o filtro do browse. Defina um período apenas se no "
                              "browse não tiver filtro por data."),
               10, 18, 500);
    aviso->setWordWrap(true);
    aviso->setFixedHeight(34);
    chbxPeriodo = CaixaFiltro(GroupBoxPrincipal1, "chbxPeriodo", QStringLiteral("Definir período"), 10, 56);
    pnlPeriodo = new QWidget(GroupBoxPrincipal1);
    pnlPeriodo->setObjectName(QStringLiteral("pnlPeriodo"));
    pnlPeriodo->setGeometry(10, 80, 500, 28);
    rotulo(pnlPeriodo, QStringLiteral("Data de Emissão e Recebimento de:"), 0, 3, 210);
    dtpInicial = seletorData(pnlPeriodo, "dtpInicial", 212, 2);
    rotulo(pnlPeriodo, QStringLiteral("Até:"), 332, 3, 30);
    dtpFinal = seletorData(pnlPeriodo, "dtpFinal", 364, 2);
    pnlPeriodo->hide();
    lblInfoPeriodo =
        rotulo(GroupBoxPrincipal1,
               QStringLiteral("Contas recebidas depois do período informado e emitidas dentro do "
                              "período, serão consideradas como não recebidas."),
               10, 110, 500);
    lblInfoPeriodo->setObjectName(QStringLiteral("lblInfoPeriodo"));
    lblInfoPeriodo->setWordWrap(true);
    lblInfoPeriodo->setFixedHeight(34);
    lblInfoPeriodo->hide();
    chbxCSV = CaixaFiltro(GroupBoxPrincipal1, "chbxCSV", QStringLiteral("Exportar em formato CSV resumido"),
                          10, 150);
    // clicked answers to the user and not to setChecked: code that ticks the box must call
    // chbxPeriodoClick itself to show the panel.
    connect(chbxPeriodo, &QCheckBox::clicked, this, [this] { chbxPeriodoClick(); });
    MontaRelReceberAgrupado(*frxReportPrincipal);
}

QVariantList TfrmRelContasReceberAgrupadoCliente::identificadoresVariant() const
{
    return ValoresDe(identificadores);
}

// Lets an opener set the identifiers through the Qt property system, which carries them as a
// QVariantList; the typed list is replaced as a whole.
void TfrmRelContasReceberAgrupadoCliente::setIdentificadoresVariant(const QVariantList &v)
{
    identificadores = IdentificadoresDe(v);
}

// Carries the tick along with the dates, since the pickers hold dates even while the period is
// off.
TPeriodoAgrupado TfrmRelContasReceberAgrupadoCliente::Periodo() const
{
    return {chbxPeriodo->isChecked(), dtpInicial->date(), dtpFinal->date()};
}

void TfrmRelContasReceberAgrupadoCliente::FormShow()
{
    TformRelPadraoFast::FormShow();
    const QDate hoje = shared::LeDataHoraServidor(&Conexao(), QLatin1Char('D')).date();
    // From the first of the server's month to its current day: on 17 May the fields show 1 May and
    // 17 May. They are filled even while the panel is hidden, so ticking the box shows a usable
    // period.
    dtpInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtpFinal->setDate(hoje);
}

// Shows or hides the period fields and, when they are shown, warns if the browse seems to filter
// by date already. It is a warning and nothing more: the box stays ticked and the report can still
// be run.
void TfrmRelContasReceberAgrupadoCliente::chbxPeriodoClick()
{
    const bool marcado = chbxPeriodo->isChecked();
    pnlPeriodo->setVisible(marcado);
    lblInfoPeriodo->setVisible(marcado);
    if (!marcado)
        return;
    // the browse's own conditions (from its first "where" up to its order) filtering by a date column
    const qsizetype onde = sSQLBrowse.indexOf(QStringLiteral("where"), 0, Qt::CaseInsensitive);
    // No "where" means the browse has no conditions, so there is nothing to warn about. An empty
    // sSQLBrowse ends here too.
    if (onde < 0)
        return;
    QString condicoes = sSQLBrowse.mid(onde);
    const qsizetype ordem = condicoes.indexOf(QStringLiteral("order by"), 0, Qt::CaseInsensitive);
    // Cutting at the order clause avoids a false warning: "where ID = 5 order by DT_X" leaves
    // "where ID = 5 ", which has no date column.
    if (ordem >= 0)
        condicoes = condicoes.left(ordem);
    // A plain text search: a column counts as a date when "DT_" appears in its name, in upper or
    // lower case.
    if (condicoes.contains(QStringLiteral("DT_"), Qt::CaseInsensitive))
        shared::MostraMensagem(
            QStringLiteral("O filtro no browse contém filtro por data, não recomendado gerar o "
                           "relatório definindo período."),
            shared::MessageKind::Information);
}

void TfrmRelContasReceberAgrupadoCliente::Validacoes()
{
    TformRelPadraoFast::Validacoes();
    // The dates are compared for a printed report with the period on. Equal dates pass, so a
    // single day is a valid period.
    if (chbxCSV->isChecked() || !chbxPeriodo->isChecked() || dtpFinal->date() >= dtpInicial->date())
        return;
    shared::MostraMensagem(shared::MensagemPeriodoInvalido(), shared::MessageKind::Information);
    dtpFinal->setFocus();
    throw platform::dataset::Abort();
}

void TfrmRelContasReceberAgrupadoCliente::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    Consulta = CarregaReceberAgrupado(Conexao(), identificadores, Periodo());
    // Stops both outputs: with no rows, neither the report nor the CSV is made.
    if (Consulta->rowCount() > 0)
        return;
    shared::MostraMensagem(QStringLiteral("Não há dados para exibir."), shared::MessageKind::Information);
    throw platform::dataset::Abort();
}

// Takes one of two paths. The CSV path writes the file and returns before the base configuration,
// leaving the report object untouched; the other configures the report with the table and its
// filter line. Consulta is dereferenced for the CSV, so CarregaConsultas must have run.
void TfrmRelContasReceberAgrupadoCliente::ConfiguraRelatorio()
{
    if (chbxCSV->isChecked()) {
        const QString fantasia = shared::NomeEmitente(&Conexao(), false);
        const QString mascara = OpcoesRelatorio.mascaraPreco.isEmpty() ? QStringLiteral("#,##0.00")
                                                                       : OpcoesRelatorio.mascaraPreco;
        try {
            // ArquivoCsv changes after a successful write; on a runtime_error it keeps the earlier
            // path, the error text is shown and Abort ends the run.
            ArquivoCsv = GravaCsvExportacao(NomeCsvReceberAgrupado(fantasia, Periodo()),
                                            LinhasCsvReceberAgrupado(*Consulta, mascara));
        } catch (const std::runtime_error &e) {
            shared::MostraMensagem(QString::fromStdString(e.what()), shared::MessageKind::Error);
            throw platform::dataset::Abort();
        }
        shared::MostraMensagem(QStringLiteral("Arquivo gerado em ") + ArquivoCsv,
                               shared::MessageKind::Information);
        return;
    }
    TformRelPadraoFast::ConfiguraRelatorio();
    // The printed filter line joins the text received from the browse with the period chosen here,
    // so the reader sees both restrictions.
    ConfiguraRelReceberAgrupado(*frxReportPrincipal, Consulta,
                                FiltroReceberAgrupado(filtrosRelatorio, Periodo()));
}

// With the CSV ticked it reports success without opening a preview, which matches
// ConfiguraRelatorio having left the report unconfigured.
bool TfrmRelContasReceberAgrupadoCliente::VisualizaRelatorio()
{
    // the CSV was the output
    return chbxCSV->isChecked() || TformRelPadraoFast::VisualizaRelatorio();
}

// Adds no filters of its own: the two dates come from the base period window.
TFormRelContasBaixadas::TFormRelContasBaixadas(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(parent, conexao)
{
    setObjectName(QStringLiteral("FormRelContasBaixadas"));
    setWindowTitle(QStringLiteral("Relatório de Contas Baixadas"));
    MontaRelContasBaixadas(*frxReportPrincipal);
}

void TFormRelContasBaixadas::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    // Each load replaces the shared table. No row count is checked here, unlike in the grouped
    // report, so an empty period goes on to ConfiguraRelatorio.
    Consulta = CarregaContasBaixadas(Conexao(), dtpInicial->date(), dtpFinal->date());
}

void TFormRelContasBaixadas::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    // The report receives the shared pointer, so Consulta must already hold the table of this run.
    ConfiguraRelContasBaixadas(*frxReportPrincipal, Consulta);
}

} // namespace tavil::backoffice
