/*
 * Two period reports over issued NFC-e. The first copies each register row into a value and has
 * its control key checked while the query stands on that row; the second lets the database do the
 * summing and returns one total per document. Both bind the dates to a "between", so the first and
 * last days are included, and an empty period gives an empty vector.
 */
#include "pos/sale_data/le_documentos_paf_venda.h"

#include "platform/db/query.h"
#include "shared/routines/errors/fiscal_register_control.h"

namespace tavil::pos {

namespace {

platform::Currency valor(const platform::db::Query &q, const char *campo)
{
    // Null amounts become zero, which also covers a sum whose values were all null, since SQL
    // gives null for it.
    const auto f = q.field(QLatin1String(campo));
    return f.isNull() ? platform::Currency() : f.asCurrency();
}

QString texto(const platform::db::Query &q, const char *campo)
{
    return q.field(QLatin1String(campo)).asString();
}

} // namespace

std::vector<TDocumentoJ1Venda> DocumentosJ1NFCe(platform::db::Connection &conexao, const QDate &inicio,
                                                const QDate &fim)
{
    // The register view holds every module's issued documents; this list takes the NFC-e.
    platform::db::Query q(
        conexao, QStringLiteral("select J.* from V_CUPOM_PAF_J1 J join TB_NFVENDA NF on NF.ID_NFVENDA = "
                                "J.ID where J.ID_MODULO = 5 and NF.NF_MODELO = '65' and J.DT_EMISSAO "
                                "between :INI and :FIM order by J.DT_EMISSAO, J.TIPO_DOCUMENTO, "
                                "J.NF_SERIE, J.NF_NUMERO, J.ID"));
    q.param(QStringLiteral("INI")).setDate(inicio);
    q.param(QStringLiteral("FIM")).setDate(fim);
    std::vector<TDocumentoJ1Venda> documentos;
    // The query is opened in the loop's initialiser, after both parameters are bound.
    for (q.open(); !q.eof(); q.next()) {
        TDocumentoJ1Venda d;
        d.id = q.field(QStringLiteral("ID")).asInt64();
        d.emissao = q.field(QStringLiteral("DT_EMISSAO")).asDate();
        d.subTotal = valor(q, "SUB_TOTAL");
        d.desconto = valor(q, "VLR_DESCONTO");
        d.acrescimo = valor(q, "VLR_ACRESCIMO");
        d.totalLiquido = valor(q, "TOTAL_LIQUIDO");
        d.tipoDocumento = texto(q, "TIPO_DOCUMENTO");
        d.chaveAcesso = texto(q, "CHAVE_ACESSO");
        d.numero = texto(q, "NF_NUMERO");
        d.serie = texto(q, "NF_SERIE");
        d.cpfCnpj = texto(q, "CPF_CNPJ");
        // The check receives the query itself, positioned on the current row, so it has to run
        // before q.next() moves on.
        d.chaveValida =
            shared::TrataChavePAFDaConsulta(&conexao, QStringLiteral("J1"), q, shared::kModoConfere);
        documentos.push_back(d);
    }
    return documentos;
}

std::vector<TTotalCpfCnpjVenda> TotaisNFCePorCpfCnpj(platform::db::Connection &conexao, const QDate &inicio,
                                                     const QDate &fim, const QString &cpfCnpj)
{
    // Grouping is by the document text, not by the customer: two customer records holding the same
    // CPF/CNPJ, with 10.00 and 5.00, come out as one row of 15.00. The coalesce makes null and
    // empty documents drop out together.
    QString sql = QStringLiteral(
        "select C.CPF_CNPJ, sum(N.VLR_TOTAL) as TOTAL from V_NFCE N join V_CLIENTES C on C.ID_CLIENTE = "
        "N.ID_CLIENTE "
        "where coalesce(C.CPF_CNPJ, '') <> '' and N.STATUS = '100' and N.DT_EMISSAO between :INI and :FIM");
    if (!cpfCnpj.isEmpty())
        sql += QStringLiteral(" and C.CPF_CNPJ = :DOC");
    // Grouping is appended last because SQL wants the optional condition above to come before it.
    sql += QStringLiteral(" group by C.CPF_CNPJ order by C.CPF_CNPJ");
    platform::db::Query vendas(conexao, sql);
    vendas.param(QStringLiteral("INI")).setDate(inicio);
    vendas.param(QStringLiteral("FIM")).setDate(fim);
    // Must follow the same test as the one that added the condition, since :DOC exists in the
    // statement only then.
    if (!cpfCnpj.isEmpty())
        vendas.param(QStringLiteral("DOC")).setString(cpfCnpj);
    std::vector<TTotalCpfCnpjVenda> totais;
    for (vendas.open(); !vendas.eof(); vendas.next())
        totais.push_back({texto(vendas, "CPF_CNPJ"), valor(vendas, "TOTAL")});
    return totais;
}

} // namespace tavil::pos
