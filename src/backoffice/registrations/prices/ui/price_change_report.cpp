/*
 * Lays out and feeds the report of changed prices. The constructor builds the bands, CreateWithCDS
 * hands over the filtered rows and the number of decimals, and CarregaConsultas turns those rows
 * into the data set. Layout and data meet only through the name "frxDBAlteracao" and the field
 * names in kCampos, so both sides must change together.
 */
#include "backoffice/registrations/prices/ui/price_change_report.h"

#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"

namespace tavil::backoffice {

namespace rep = platform::report;

namespace {
// The three arrays run in parallel, one entry per column, and the loop in the constructor counts
// to 7. The values of addRow in CarregaConsultas must follow this order too.
const char *const kCampos[] = {"ID_IDENTIFICADOR", "DESCRICAO",   "PRC_DOLAR", "PRC_VENDA",
                               "PRC_CUSTO",        "PRC_ATACADO", "NOVO"};
const char *const kTitulos[] = {"Identificador", "Descrição",  "US$",    "R$ Venda",
                                "Últ. Compra",   "R$ Atacado", "R$ Novo"};
// The widths add up to 620, the width of the title text.
const double kLarguras[] = {70, 210, 60, 70, 70, 70, 70};
} // namespace

TformRelAlterPrecos::TformRelAlterPrecos(QWidget *parent, platform::db::Connection *conexao)
    : TformRelPadraoFast(parent, conexao)
{
    setWindowTitle(QStringLiteral("Relatório de alteração de preços"));
    setObjectName(QStringLiteral("TformRelAlterPrecos"));
    // Relies on the base constructor having already created the report and its first page.
    rep::ReportPage &pagina = *frxReportPrincipal->pages.front();
    rep::Band &titulo = pagina.addBand(rep::BandKind::ReportTitle, QStringLiteral("RTTitulo"), 26);
    titulo.addText(QStringLiteral("MMTitulo"), 0, 0, 620, 22, QStringLiteral("Relatório Alteração de Preços"))
        .style.bold = true;
    rep::Band &cabecalho = pagina.addBand(rep::BandKind::ColumnHeader, QStringLiteral("CHColunas"), 20);
    rep::Band &dados = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDAlteracao"), 18);
    dados.dataSet = QStringLiteral("frxDBAlteracao");
    // Left edge of the current column, the sum of the widths before it: 0, 70, 280, 340, 410, 480
    // and 550.
    double x = 0;
    for (int i = 0; i < 7; ++i) {
        cabecalho
            .addText(QStringLiteral("MMTit%1").arg(i), x, 0, kLarguras[i], 18, QString::fromUtf8(kTitulos[i]))
            .style.bold = true;
        rep::TextObject &t =
            dados.addText(QStringLiteral("MM%1").arg(QString::fromLatin1(kCampos[i])), x, 0, kLarguras[i], 16,
                          QStringLiteral("[frxDBAlteracao.%1]").arg(QString::fromLatin1(kCampos[i])));
        // The first two columns are the identifier and the description; the money format starts
        // with the third.
        if (i >= 2)
            t.displayFormat = QStringLiteral("#,##0.00");
        x += kLarguras[i];
    }
}

std::unique_ptr<TformRelAlterPrecos>
TformRelAlterPrecos::CreateWithCDS(QWidget *owner, const std::vector<TLinhaReajuste> &linhas,
                                   int casasDecPreco, platform::db::Connection *conexao)
{
    auto f = std::make_unique<TformRelAlterPrecos>(owner, conexao);
    // Holds its own filtered rows, so later edits to the caller's list do not reach the report.
    // Rows and decimals are set after construction and must be in place before CarregaConsultas
    // runs.
    f->m_linhas = LinhasRelatorioAlteracao(linhas);
    f->m_casas = casasDecPreco;
    return f;
}

void TformRelAlterPrecos::CarregaConsultas()
{
    TformRelPadraoFast::CarregaConsultas();
    QStringList nomes;
    for (const char *c : kCampos)
        nomes << QString::fromLatin1(c);
    auto dados = std::make_shared<rep::TableReportData>(nomes);
    // Only the new price is rounded, to the decimals given: with 2, 12.3467 becomes 12.35. The
    // other prices go in as loaded.
    for (const TLinhaReajuste &l : m_linhas)
        dados->addRow({l.ID_IDENTIFICADOR, l.DESCRICAO, l.PRC_DOLAR.toDouble(), l.PRC_VENDA.toDouble(),
                       l.PRC_CUSTO.toDouble(), l.PRC_ATACADO.toDouble(), l.NOVO.rounded(m_casas).toDouble()});
    frxReportPrincipal->setDataSet(QStringLiteral("frxDBAlteracao"), dados);
}

} // namespace tavil::backoffice
