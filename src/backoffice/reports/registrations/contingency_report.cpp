/*
 * The code prints a product list that sets the contingency quantity beside the current stock.
 * MovimentacaoContingencia converts the shared routine's rows into plain report rows, and
 * MontaRelatorioContingencia adds a dataset and two bands to a report that already has its first
 * page and title.
 */
#include "backoffice/reports/registrations/contingency_report.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "platform/report/report_objects.h"
#include "shared/routines/business/contingency_stock.h"

namespace tavil::backoffice {

namespace rep = platform::report;

// The shared routine's last argument has the opposite sense of `porCodigo`, hence the negation.
// Both quantities become double here, so these rows are meant for printing and not for further
// exact arithmetic.
std::vector<TMovContingencia> MovimentacaoContingencia(platform::db::Connection &conexao, bool porCodigo)
{
    std::vector<TMovContingencia> r;
    for (const shared::TMovimentoContingencia &l : shared::MovimentacaoContingencia(conexao, 0, !porCodigo))
        r.push_back({l.idIdentificador, l.descricao, l.qtdAtual.toDouble(), l.qtdItem.toDouble()});
    return r;
}

QString MensagemSemDadosContingencia()
{
    return QStringLiteral("Não há dados para exibir.");
}

// The report passed in must already contain a page and a text object named MMTituloRel, as both
// are used without a check. Bands are added to the first page and nothing is cleared, so call it
// once per report.
void MontaRelatorioContingencia(rep::Report &r, const std::vector<TMovContingencia> &linhas)
{
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("QTD_ATUAL"), QStringLiteral("QTD_ITEM")});
    for (const TMovContingencia &l : linhas)
        dados->addRow({l.ID_IDENTIFICADOR, l.DESCRICAO, l.QTD_ATUAL, l.QTD_ITEM});
    r.setDataSet(QStringLiteral("frxDBDSMov_Contingencia"), dados);
    r.findText(QStringLiteral("MMTituloRel"))->text = QStringLiteral("Movimentação em Contingência");
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &cab = pagina.addBand(rep::BandKind::ColumnHeader, QStringLiteral("CHColunas"), 18);
    cab.fill = rep::colorFromInt(14211288);
    rep::Band &md = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDMov"), 16);
    md.dataSet = QStringLiteral("frxDBDSMov_Contingencia");
    const char *titulos[] = {"Código", "Descrição", "Qtd. Estoque", "Qtd. Contingência"};
    const char *campos[] = {"ID_IDENTIFICADOR", "DESCRICAO", "QTD_ATUAL", "QTD_ITEM"};
    const double larg[] = {80, 398, 120, 120};
    double x = 0;
    // Each pass creates a heading and its data cell at the same x; the widths 80, 398, 120 and 120
    // give starts at 0, 80, 478 and 598. The field names in `campos` must match the dataset
    // columns, since they form the expressions in brackets.
    for (int i = 0; i < 4; ++i) {
        rep::TextObject &h =
            cab.addText(QStringLiteral("MMCab%1").arg(i), x, 1, larg[i], 16, QString::fromUtf8(titulos[i]));
        h.style.bold = true;
        rep::TextObject &v =
            md.addText(QStringLiteral("MM%1").arg(QLatin1String(campos[i])), x, 0, larg[i], 16,
                       QStringLiteral("[frxDBDSMov_Contingencia.%1]").arg(QLatin1String(campos[i])));
        if (i >= 2) {
            h.hAlign = v.hAlign = rep::HAlign::Right;
            v.displayFormat = QStringLiteral("MascaraQuant"); // the store's quantity decimals
        }
        x += larg[i];
    }
}

} // namespace tavil::backoffice
