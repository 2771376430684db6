/*
 * Works out how much of a product could be obtained by dismantling the composed products that
 * contain it by percentage. One method builds the SELECT, which computes the yield of each
 * composition, and another runs it for one product, adding up the yields and describing each in a
 * line of text. The SELECT's text is available separately, so whoever runs it must bind the
 * identifier parameter when it is present.
 */
#include "shared/routines/business/composition_yield.h"

#include "platform/core/format.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"

namespace tavil::shared {

using platform::Currency;
using platform::CurrToStr;
using platform::db::Query;

TQtd_Desmontar tFuncoesComposicao::Qtd_Desmontar_Vazio()
{
    return TQtd_Desmontar{};
}

QString tFuncoesComposicao::SQL_Qtd_Desmontar_Percentual(int iID_Identificador, bool bOrdemCodigo)
{
    // Stock is read through left joins so that a product without a stock row is still listed; the
    // yield then counts the missing balance as 0. A composed product with 200 in stock and a
    // component at 25 percent yields 200 * 25 / 100 = 50.
    QString sql = QStringLiteral(
        "select VCI.PERC_ITEM, EST.ID_TIPOITEM, VCI.DESC_COMPOSICAO, VCI.ID_IDENTIFICADOR, EST.DESCRICAO, "
        "EP.QTD_ATUAL, EST.UNI_MEDIDA, VCI.ID_IDENTIFICADOR_COMPOSICAO, ESTC.DESCRICAO as DESCRICAO_COMP, "
        "VCI.ID_COMPOSICAO, EPC.QTD_ATUAL as QTD_ATUAL_COMP, ESTC.UNI_MEDIDA as UNI_MEDIDA_COMP, "
        "cast(coalesce(EPC.QTD_ATUAL, 0) * VCI.PERC_ITEM / 100 as numeric(18,4)) as QTD_DESMONTAR "
        "from V_EST_COMP_ITEM VCI "
        "join TB_EST_IDENTIFICADOR EID on EID.ID_IDENTIFICADOR = VCI.ID_IDENTIFICADOR "
        "join TB_ESTOQUE EST on EST.ID_ESTOQUE = EID.ID_ESTOQUE "
        "left join TB_EST_PRODUTO EP on EP.ID_IDENTIFICADOR = VCI.ID_IDENTIFICADOR "
        "join TB_EST_IDENTIFICADOR EIDC on EIDC.ID_IDENTIFICADOR = VCI.ID_IDENTIFICADOR_COMPOSICAO "
        "join TB_ESTOQUE ESTC on ESTC.ID_ESTOQUE = EIDC.ID_ESTOQUE "
        "left join TB_EST_PRODUTO EPC on EPC.ID_IDENTIFICADOR = VCI.ID_IDENTIFICADOR_COMPOSICAO "
        "where VCI.STATUS = 'A' and VCI.CTRL_PERCENTUAL = 'S'");
    if (iID_Identificador > 0)
        sql += QStringLiteral(" and VCI.ID_IDENTIFICADOR = :ID_IDENTIFICADOR");
    sql += bOrdemCodigo ? QStringLiteral(" order by VCI.ID_COMPOSICAO, VCI.ID_IDENTIFICADOR")
                        : QStringLiteral(" order by VCI.DESC_COMPOSICAO, EST.DESCRICAO");
    return sql;
}

TQtd_Desmontar tFuncoesComposicao::Qtd_Desmontar_Percentual(int iID_Identificador,
                                                            platform::db::Connection *conexao)
{
    TQtd_Desmontar resultado = Qtd_Desmontar_Vazio();
    Query query(ConexaoOuPrincipal(conexao), SQL_Qtd_Desmontar_Percentual(iID_Identificador, true),
                conexao ? nullptr : TransacaoLeitura);
    // The parameter exists only for an identifier above 0. Otherwise the query covers all
    // products, and binding is skipped because there is nothing to bind.
    if (query.hasParam(QStringLiteral("ID_IDENTIFICADOR")))
        query.param(QStringLiteral("ID_IDENTIFICADOR")).setInteger(iID_Identificador);
    query.open();
    // Looking at the first row is enough when an identifier was given, since every row then
    // concerns that same product and has the same item type.
    if (!query.eof() && query.field(QStringLiteral("ID_TIPOITEM")).asInteger() == 9)
        return resultado;
    // Must be taken before the loop, which always ends at the end of the rows.
    resultado.bTem_Composicao = !query.eof();
    for (; !query.eof(); query.next()) {
        const auto texto = [&query](const char *campo) {
            return query.field(QLatin1String(campo)).asString();
        };
        const auto numero = [&query](const char *campo) {
            return CurrToStr(query.field(QLatin1String(campo)).asCurrency());
        };
        resultado.Qtde += query.field(QStringLiteral("QTD_DESMONTAR")).asCurrency();
        // For the 25 percent example the line has the form "25% de 200 UN de ... = 50 UN
        // (Composição 7).", with the composed product's unit before the equals sign and the
        // component's after it.
        resultado.Detalhe += numero("PERC_ITEM") + QStringLiteral("% de ") + numero("QTD_ATUAL_COMP") +
                             QLatin1Char(' ') + texto("UNI_MEDIDA_COMP") + QStringLiteral(" de ") +
                             texto("DESCRICAO_COMP") + QStringLiteral(" = ") + numero("QTD_DESMONTAR") +
                             QLatin1Char(' ') + texto("UNI_MEDIDA") + QStringLiteral(" (Composição ") +
                             texto("ID_COMPOSICAO") + QStringLiteral(").\r\n");
    }
    // Removes the line break that follows the last composition.
    resultado.Detalhe = resultado.Detalhe.trimmed();
    return resultado;
}

} // namespace tavil::shared
