/*
 * Maps a table selector to a fixed select and reads the result into code and description pairs.
 * Lista takes the columns by position, so each select written in Sql has to give the code first
 * and the text to show second. The order of the list comes from the order by clause alone, and the
 * query runs anew on every call.
 */
#include "backoffice/registrations/tax/tabelas_fiscais.h"

#include "platform/dataset/field.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

namespace {

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// at one added without its select.
QString Sql(TTabelaFiscal tabela)
{
    switch (tabela) {
    case TTabelaFiscal::CST:
        return QStringLiteral("select CST, DESCRICAO from TB_CST_SIS order by CST");
    case TTabelaFiscal::CSOSN:
        return QStringLiteral("select CSOSN, DESCRICAO from TB_CSOSN_SIS order by CSOSN");
    case TTabelaFiscal::CSTIPI:
        return QStringLiteral("select CST_IPI, DESCRICAO from TB_CST_IPI_SIS order by CST_IPI");
    case TTabelaFiscal::CENQ:
        return QStringLiteral("select CENQ, DESCRICAO from TB_CENQ_IPI_SIS order by CENQ");
    case TTabelaFiscal::CSTPIS:
        return QStringLiteral("select CST_PIS, DESCRICAO from TB_CST_PIS_SIS order by CST_PIS");
    case TTabelaFiscal::CSTCOFINS:
        return QStringLiteral("select CST_COFINS, DESCRICAO from TB_CST_COFINS_SIS order by CST_COFINS");
    case TTabelaFiscal::MotivoDesoneracao:
        return QStringLiteral(
            "select ID_MOTIVO_DESO, DESCRICAO from TB_MOTIVO_DESO_SIS order by ID_MOTIVO_DESO");
    case TTabelaFiscal::CFOPs:
        return QStringLiteral("select CFOP, DESCRICAO from TB_CFOP_SIS order by CFOP");
    case TTabelaFiscal::CFOPsSaidaEstadual:
        return QStringLiteral("select CFS.CFOP, CFS.DESCRICAO from TB_CFOP_SIS CFS where "
                              "substring(CFS.CFOP from 1 for 1) = '5' order by CFS.CFOP");
    case TTabelaFiscal::CFOPsSaida:
        return QStringLiteral("select CFS.CFOP, CFS.DESCRICAO from TB_CFOP_SIS CFS where substring(CFS.CFOP "
                              "from 1 for 1) in ('5', '6') order by CFS.CFOP");
    case TTabelaFiscal::TaxasUF:
        return QStringLiteral("select ID_CTI, DESCRICAO from TB_TAXA_UF order by ID_CTI");
    case TTabelaFiscal::TaxasUFPorDescricao:
        return QStringLiteral("select ID_CTI, DESCRICAO from TB_TAXA_UF order by DESCRICAO desc");
    // A row with a null BASE_ISS fails the comparison with 0 and is left out as well.
    case TTabelaFiscal::TaxasICMS:
        return QStringLiteral(
            "select TTU.ID_CTI, TTU.DESCRICAO from TB_TAXA_UF TTU where BASE_ISS = 0 order by "
            "TTU.DESCRICAO desc");
    // The length test keeps the long codes: "2.01.01.00001" has 13 characters and passes,
    // "2.01.01" has 7 and does not. The shown text is the description followed by the code, though
    // the order is by code.
    case TTabelaFiscal::PlanosContasNatureza:
        return QStringLiteral(
            "select PLC.ID_CTAPLA, PLC.DESCRICAO || ' ' || PLC.COD_CONTA from TB_PLANO_CONTAS PLC "
            "where PLC.STATUS = 'A' and char_length(PLC.COD_CONTA) >= 13 and not PLC.COD_CONTA "
            "starting with '1.01.01' and not PLC.COD_CONTA starting with '3.01.01.01' "
            "order by PLC.COD_CONTA");
    }
    return {};
}

} // namespace

// An empty table gives an empty list; a database error is not caught here and reaches the caller.
QList<TCodigoDescricao> TTabelasFiscais::Lista(TTabelaFiscal tabela) const
{
    QList<TCodigoDescricao> r;
    platform::db::Query q(m_conexao, Sql(tabela));
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString(), q.field(1).asString()});
    return r;
}

} // namespace tavil::backoffice
