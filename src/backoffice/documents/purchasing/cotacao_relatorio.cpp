/*
 * Builds the printed quotation request for one supplier and can save it as a PDF. The layout comes
 * first, as bands whose texts name fields of two data sets; then two queries fill those sets, one
 * with the quotation, buyer and supplier, the other with the items. Layout and queries meet by
 * name alone, so a field used in a band must exist under that name in its query.
 */
#include "backoffice/documents/purchasing/cotacao_relatorio.h"

#include "backoffice/documents/purchasing/relatorio_apoio.h"
#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "shared/routines/reports/report_base.h"

namespace tavil::backoffice::purchasing {

namespace rep = platform::report;
using platform::db::Connection;
using platform::db::Query;

namespace {

// The same names serve the bands, the field references and setDataSet, which ties each query's
// rows to the band that prints them.
const QString kCab = QStringLiteral("frxDBCotacao");
const QString kItens = QStringLiteral("frxDBItensCotacao");

// Needs a report that already has a page, since it takes the first one without a check;
// MontaRelatorioCotacao therefore calls PreparaRelatorioBase before it.
void montaBandas(rep::Report &r)
{
    rep::ReportPage &p = *r.pages.front();
    rep::Band &dados = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDCotacao"), 78);
    dados.dataSet = kCab;
    Celula(dados, QStringLiteral("MMNumero"), 0, 200,
           QStringLiteral("Número: ") + CampoRelatorio(kCab, "ID_PED_COMPRA_COTACAO"));
    Celula(dados, QStringLiteral("MMDataHora"), 200, 250,
           QStringLiteral("Data/Hora: ") + CampoRelatorio(kCab, "DT_COTACAO", "ddd/mm/yyyy") +
               QLatin1Char(' ') + CampoRelatorio(kCab, "HORA_TEXTO"));
    Celula(dados, QStringLiteral("MMComprador"), 0, 400,
           QStringLiteral("Comprador: ") + CampoRelatorio(kCab, "NOMEFUNCIONARIO"), false, false, 18);
    Celula(dados, QStringLiteral("MMFornecedor"), 0, 700,
           QStringLiteral("À ") + CampoRelatorio(kCab, "NOMEFORNECEDOR") + QLatin1Char(','), false, true, 40);
    Celula(dados, QStringLiteral("MMEndereco"), 0, 700, CampoRelatorio(kCab, "ENDERECOFORNECEDOR"), false,
           false, 58);

    rep::Band &titulos = p.addBand(rep::BandKind::Header, QStringLiteral("HDItensCotacao"), 38);
    // The title band refers to the item band by name, before that band is added below; the two
    // strings must stay equal.
    titulos.dataBand = QStringLiteral("MDItensCotacao");
    Celula(titulos, QStringLiteral("MMRelacao"), 0, 300, QStringLiteral("Relação dos itens"), false, true);
    rep::Band &linhas = p.addBand(rep::BandKind::MasterData, QStringLiteral("MDItensCotacao"), 16);
    linhas.dataSet = kItens;
    // The two numbers of a column are its left edge and width: 54 + 320 ends at 374 and the next
    // starts at 378. The last ends at 580 + 138 = 718, the width also given to the notes text, so
    // widening one column means narrowing another.
    const std::initializer_list<TColunaRelatorio> colunas = {
        {"Ident", "Identif.", "ID_IDENTIFICADOR", nullptr, 0, 50, false},
        {"Prod", "Produto/Serviço", "PROD_SERV", nullptr, 54, 320, false},
        {"Qtd", "Quantidade", "QTD_ITEM", "MascaraQuant", 378, 70, true},
        {"Ref", "Referência", "REFERENCIA", nullptr, 456, 120, false},
        {"CForn", "C. Forn.", "COD_NO_FORNECEDOR", nullptr, 580, 138, false}};
    AdicionaColunas(titulos, linhas, kItens, colunas, 20);
    rep::Band &fim = p.addBand(rep::BandKind::Summary, QStringLiteral("SUCotacao"), 110);
    Celula(fim, QStringLiteral("MMObsTitulo"), 0, 300, QStringLiteral("Observações"), false, true, 6);
    rep::TextObject &nota =
        fim.addText(QStringLiteral("MMObs"), 0, 24, 718, 30, CampoRelatorio(kCab, "OBS_COMPRADOR"));
    nota.style.fontSize = 8;
    // This line and the next hold no data: they print blanks for the supplier's terms.
    Celula(fim, QStringLiteral("MMPagamento"), 0, 700,
           QStringLiteral("Condições de pagamento: ______________________________"), false, false, 60);
    Celula(fim, QStringLiteral("MMPrazo"), 0, 700,
           QStringLiteral("Prazo de entrega: ______________________________"), false, false, 82);
}

} // namespace

void MontaRelatorioCotacao(rep::Report &relatorio, Connection &conexao, int idCotacao, int idFornecedor)
{
    PreparaRelatorioBase(relatorio, conexao, QStringLiteral("Cotação de Compra"));
    montaBandas(relatorio);
    // The inner join on the supplier link means that a supplier not on the quotation gives no
    // header row, while a missing employee still gives one. HORA_TEXTO keeps the first five
    // characters of the time, 09:00 out of 09:00:00.0000. The address expression put in at %1 is
    // built for the alias TBF, so the alias must be the same in both places.
    Query cab(conexao,
              QStringLiteral("select PCO.*, substring(cast(PCO.HR_COTACAO as varchar(20)) from 1 for 5) as "
                             "HORA_TEXTO, TFU.NOME as NOMEFUNCIONARIO, TBF.NOME as NOMEFORNECEDOR, %1 as "
                             "ENDERECOFORNECEDOR from TB_PED_COMPRA_COTACAO PCO "
                             "join TB_PED_COMPRA_COTACAO_FORNEC CCF on CCF.ID_PED_COMPRA_COTACAO = "
                             "PCO.ID_PED_COMPRA_COTACAO "
                             "join TB_FORNECEDOR TBF on TBF.ID_FORNEC = CCF.ID_FORNEC "
                             "left join TB_FUNCIONARIO TFU on TFU.ID_FUNCIONARIO = PCO.ID_FUNCIONARIO "
                             "where PCO.ID_PED_COMPRA_COTACAO = :COTACAO and CCF.ID_FORNEC = :FORNEC")
                  .arg(SqlEnderecoFornecedor(QStringLiteral("TBF"))));
    cab.param(QStringLiteral("COTACAO")).setInteger(idCotacao);
    cab.param(QStringLiteral("FORNEC")).setInteger(idFornecedor);
    cab.open();
    relatorio.setDataSet(kCab, DadosDaConsulta(cab));
    // :FORNEC is used just inside the subselect, so it picks the supplier's codes without
    // filtering items: one with no code is still printed, with that column null. Several codes are
    // joined into one text, such as A1/B2.
    Query itens(conexao,
                QStringLiteral("select ORI.*, VES.REFERENCIA, (select list(EFO.COD_NO_FORNECEDOR, '/') "
                               "from TB_ESTOQUE_FORNECEDOR EFO where EFO.ID_IDENTIFICADOR = "
                               "VES.ID_IDENTIFICADOR and EFO.ID_FORNEC = :FORNEC) as COD_NO_FORNECEDOR, "
                               "VES.PROD_SERV, VES.UNI_MEDIDA from TB_PED_COMPRA_COTACAO_ITEM ORI join "
                               "V_ESTOQUE VES on VES.ID_IDENTIFICADOR = ORI.ID_IDENTIFICADOR where "
                               "ORI.TB_PED_COMPRA_COTACAO = :COTACAO order by "
                               "ORI.ID_PED_COMPRA_COTACAO_ITEM"));
    itens.param(QStringLiteral("COTACAO")).setInteger(idCotacao);
    itens.param(QStringLiteral("FORNEC")).setInteger(idFornecedor);
    itens.open();
    relatorio.setDataSet(kItens, DadosDaConsulta(itens));
    shared::ConfiguraRelatorioPadrao(relatorio, shared::OpcoesRelatorioPrograma());
}

// Builds a fresh report for the call and returns the result of GravaPdf; an exception from the
// queries is not caught here and reaches the caller.
bool ExportaCotacaoPdf(Connection &conexao, int idCotacao, int idFornecedor, const QString &caminho)
{
    rep::Report relatorio;
    MontaRelatorioCotacao(relatorio, conexao, idCotacao, idFornecedor);
    return GravaPdf(relatorio, caminho);
}

} // namespace tavil::backoffice::purchasing
