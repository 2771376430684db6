#include "backoffice/reports/registrations/contingency_report.h"

#include "backoffice/reports/registrations/report_sections.h"
#include "platform/db/query.h"
#include "platform/report/report_objects.h"

namespace tavil::backoffice {

namespace rep = platform::report;

std::vector<TMovContingencia> MovimentacaoContingencia(platform::db::Connection &conexao, bool porCodigo)
{
    platform::db::Query q(
        conexao,
        QStringLiteral(
            "select I.ID_IDENTIFICADOR, E.DESCRICAO, coalesce(P.QTD_ATUAL, 0) as QTD_ATUAL, "
            "sum(I.QTD_ITEM) as QTD_ITEM from TB_NFV_ITEM I "
            "join TB_NFVENDA NF on NF.ID_NFVENDA = I.ID_NFVENDA "
            "join TB_EST_IDENTIFICADOR EI on EI.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
            "join TB_ESTOQUE E on E.ID_ESTOQUE = EI.ID_ESTOQUE "
            "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR "
            "left join V_NFVENDA_STATUS_DFE S on S.ID_NFVENDA = NF.ID_NFVENDA "
            "where NF.NF_MODELO = '65' and NF.STATUS = 'E' "
            "and exists (select 1 from TB_NFCE_NFVENDA_CONTING C where C.ID_NFVENDA = NF.ID_NFVENDA) "
            "and coalesce(S.STATUS_DFE, '') not in ('100', '101', '102', '110', '135', '151', '301', "
            "'302', '303') "
            "group by I.ID_IDENTIFICADOR, E.DESCRICAO, P.QTD_ATUAL order by %1")
            .arg(porCodigo ? QStringLiteral("1") : QStringLiteral("2")));
    std::vector<TMovContingencia> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field("ID_IDENTIFICADOR").asInteger(), q.field("DESCRICAO").asString(),
                     q.field("QTD_ATUAL").asDouble(), q.field("QTD_ITEM").asDouble()});
    return r;
}

QString MensagemSemDadosContingencia()
{
    return QStringLiteral("Não há dados para exibir.");
}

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
    for (int i = 0; i < 4; ++i) {
        rep::TextObject &h =
            cab.addText(QStringLiteral("MMCab%1").arg(i), x, 1, larg[i], 16, QString::fromUtf8(titulos[i]));
        h.style.bold = true;
        rep::TextObject &v =
            md.addText(QStringLiteral("MM%1").arg(QLatin1String(campos[i])), x, 0, larg[i], 16,
                       QStringLiteral("[frxDBDSMov_Contingencia.%1]").arg(QLatin1String(campos[i])));
        if (i >= 2) {
            h.hAlign = v.hAlign = rep::HAlign::Right;
            v.displayFormat = QStringLiteral("#,##0.000");
        }
        x += larg[i];
    }
}

} // namespace tavil::backoffice
