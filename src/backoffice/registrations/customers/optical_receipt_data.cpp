/*
 * Reads from the database what an optical receipt prints, in two independent queries on the
 * connection given at construction. Receita joins one prescription with its descriptive tables and
 * spreads the row over three maps keyed by column name, so a consumer asks for a value by the name
 * or alias written in the select. Empresa fills a plain struct with the heading instead. Both
 * answer an empty optional when their query finds no row, and neither writes anything.
 */
#include "backoffice/registrations/customers/optical_receipt_data.h"

#include "platform/db/query.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::db::Query;

std::optional<TReceitaComprovante> TConsultasComprovanteOtica::Receita(int idOticaReceita) const
{
    // The joins are left joins, so a prescription without a second lens, frame or doctor still
    // gives its row, with those columns null. Each product is reached from its identifier: the
    // stock row gives the description, the product row the bar code. The aliases matter: several
    // tables have a DESCRICAO or NOME, and the result maps are keyed by these names, so renaming
    // an alias changes the key that callers must ask for.
    Query q(m_conexao,
            QStringLiteral("select R.*, EL.DESCRICAO as LENTE, EL2.DESCRICAO as LENTE2, EA.DESCRICAO as "
                           "ARMACAO, IL.ID_ESTOQUE as "
                           "COD_LENTE, IL2.ID_ESTOQUE as COD_LENTE2, IA.ID_ESTOQUE as COD_ARMACAO, "
                           "PL.COD_BARRA as CODBARRAS_LENTE, "
                           "PL2.COD_BARRA as CODBARRAS_LENTE2, PA.COD_BARRA as CODBARRAS_ARMACAO, "
                           "M.NOME as MEDICO, F.NOME as "
                           "VENDEDOR, P.DESCRICAO as PARCELAMENTO, S.DESCRICAO as SITUACAO, C.NOME as "
                           "CLI_NOME, C.CPF_CNPJ as "
                           "CLI_DOC, C.CIDADE as CLI_CIDADE, C.UF as CLI_UF, C.DDD_RESID, C.FONE_RESID, "
                           "C.DDD_CELUL, C.FONE_CELUL "
                           "from TB_OTICARECEITA R "
                           "left join TB_EST_IDENTIFICADOR IL on IL.ID_IDENTIFICADOR = R.ID_LENTE "
                           "left join TB_ESTOQUE EL on EL.ID_ESTOQUE = IL.ID_ESTOQUE "
                           "left join TB_EST_PRODUTO PL on PL.ID_IDENTIFICADOR = R.ID_LENTE "
                           "left join TB_EST_IDENTIFICADOR IL2 on IL2.ID_IDENTIFICADOR = R.ID_LENTE2 "
                           "left join TB_ESTOQUE EL2 on EL2.ID_ESTOQUE = IL2.ID_ESTOQUE "
                           "left join TB_EST_PRODUTO PL2 on PL2.ID_IDENTIFICADOR = R.ID_LENTE2 "
                           "left join TB_EST_IDENTIFICADOR IA on IA.ID_IDENTIFICADOR = R.ID_ARMACAO "
                           "left join TB_ESTOQUE EA on EA.ID_ESTOQUE = IA.ID_ESTOQUE "
                           "left join TB_EST_PRODUTO PA on PA.ID_IDENTIFICADOR = R.ID_ARMACAO "
                           "left join TB_FORNECEDOR M on M.ID_FORNEC = R.ID_MEDICO "
                           "left join TB_FUNCIONARIO F on F.ID_FUNCIONARIO = R.ID_VENDEDOR "
                           "left join TB_PARCELAMENTO P on P.ID_PARCELA = R.ID_PARCELA "
                           "left join TB_RECEITA_STATUS S on S.ID_STATUS = R.ID_SITUACAO "
                           "left join V_CLIENTES C on C.ID_CLIENTE = R.ID_CLIENTE "
                           "where R.ID_OTICARECEITA = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idOticaReceita);
    q.open();
    if (q.eof())
        return std::nullopt;
    TReceitaComprovante r;
    // Nulls become a zero amount here, so the receipt can use each value without testing it first.
    // A new money column must be added to this list before valor() can find it; a name that is not
    // in the map also gives a default Currency.
    for (const char *c : {"VLR_LENTE", "VLR_LENTE2", "VLR_ARMACAO", "DESCONTO"}) {
        const auto f = q.field(QString::fromLatin1(c));
        r.valores.insert(QString::fromLatin1(c), f.isNull() ? Currency() : f.asCurrency());
    }
    for (const char *c : {"DT_RECEITA", "VENCIMENTO", "PREV_ENTREGA", "ENTREGA", "REAGENDAMENTO"}) {
        const auto f = q.field(QString::fromLatin1(c));
        r.datas.insert(QString::fromLatin1(c), f.isNull() ? QDate() : f.asDate());
    }
    // Runs over the whole result, so the amounts and dates above are also kept here as text. A
    // column added to the select or to TB_OTICARECEITA appears without further code.
    for (const QString &nome : q.fieldNames())
        r.textos.insert(nome, q.field(nome).asString().trimmed());
    return r;
}

std::optional<TEmpresaComprovante> TConsultasComprovanteOtica::Empresa() const
{
    // There is no order by, so with more than one row in V_EMITENTE the query does not fix which
    // one is used.
    Query q(m_conexao,
            QStringLiteral("select first 1 NOME, NOME_FANTA, CNPJ, INSC_ESTAD, END_TIPO, END_LOGRAD, "
                           "END_COMPLE, END_NUMERO, END_BAIRRO, END_CEP, CIDADE, UF, SITE, LOGO "
                           "from V_EMITENTE"));
    q.open();
    if (q.eof())
        return std::nullopt;
    const auto e = [&q](const char *campo) {
        return q.field(QString::fromLatin1(campo)).asString().trimmed();
    };
    // The initialisers are positional and must follow the order of the fields in
    // TEmpresaComprovante. The text fields are all QString, so two swapped entries would still
    // compile and print in each other's place. The last one, the logo, starts empty and is filled
    // below only when the column is not null.
    TEmpresaComprovante r{e("NOME"),       e("NOME_FANTA"),
                          e("CNPJ"),       e("INSC_ESTAD"),
                          e("END_TIPO"),   e("END_LOGRAD"),
                          e("END_COMPLE"), e("END_NUMERO"),
                          e("END_BAIRRO"), e("END_CEP"),
                          e("CIDADE"),     e("UF"),
                          e("SITE"),       {}};
    if (!q.field(QStringLiteral("LOGO")).isNull())
        r.logo = q.field(QStringLiteral("LOGO")).asBytes();
    return r;
}

} // namespace tavil::backoffice
