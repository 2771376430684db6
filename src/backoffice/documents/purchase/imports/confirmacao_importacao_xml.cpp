/*
 * Carries the import window's model into the database and into the sanitation request: NCMs are
 * written to the products, the lot choice is stored as a parameter, and registered products are
 * sorted by how they will be looked up.
 */
#include "backoffice/documents/purchase/imports/confirmacao_importacao_xml.h"

#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice {

void AtualizaNCMProdutosXml(platform::db::Connection &conexao, const TModeloXmlCompra &modelo)
{
    // Rows run in list order, so a later row for the same identifier overwrites an earlier one.
    for (const TNCMAtualizaXml &n : modelo.cdsNCMAtualiza) {
        platform::db::Query u(conexao, QStringLiteral("update TB_EST_PRODUTO set COD_NCM = :NCM where "
                                                      "ID_IDENTIFICADOR = :ID"));
        u.param(QStringLiteral("NCM")).setString(n.ncm);
        u.param(QStringLiteral("ID")).setInteger(n.id_identificador);
        u.execute();
    }
}

void GravaLoteControlaVendaXml(platform::db::Connection &conexao, bool controla)
{
    shared::GravaParametro(
        conexao, QStringLiteral("XML_LOTE_CONTROLA_VENDA"),
        controla ? QStringLiteral("S") : QStringLiteral("N"),
        QStringLiteral("Controlar lote na venda ao cadastrar item com lote via importação XML"), 0, true);
}

TItensIMendes ItensSaneamentoXml(const TModeloXmlCompra &modelo)
{
    TItensIMendes itens;
    for (const TProdutoSanearXml &p : modelo.cdsProdutosSanear) {
        const QString barra = p.COD_BARRA.trimmed();
        // "2001234" has 7 characters and goes by identifier; "20012345" has 8 and goes by bar
        // code.
        if ((barra.size() == 7 && barra.startsWith(QLatin1Char('2'))) || barra == QLatin1String("SEM GTIN"))
            itens.identificadores << p.ID_IDENTIFICADOR;
        else
            itens.codBarras << barra;
    }
    return itens;
}

} // namespace tavil::backoffice
