/*
 * Loads what the purchase tax computation needs from the database into one TContextoCompra, so the
 * computation itself can run on plain data. Control runs straight down a single transaction:
 * settings, emitter, supplier with carrier, nature, products, then the rate codes that the nature
 * and products name, and last the return test of the CFOP. The rate step uses what the nature and
 * product steps stored, so that order must stay. A look-up that finds no row leaves its part of
 * the context at the default.
 */
#include "backoffice/documents/purchase/model/contexto_nfcompra.h"

#include <set>

#include "backoffice/registrations/tax/taxa_uf.h"
#include "platform/db/query_batches.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice::purchase {

using platform::db::ConsultaPorLotes;
using platform::db::Distintos;
using platform::db::Query;
using platform::db::TextoColuna;
using platform::db::Transaction;

namespace {

// Flattens a rate row into plain amounts: a null base or rate becomes zero here, so the
// computation cannot tell a rate left empty from one entered as 0. The code is trimmed because it
// becomes the key of ctx.taxas.
TTaxaCompra taxaCompra(const backoffice::TaxaUF &t)
{
    TTaxaCompra c;
    c.ID_CTI = t.idCti.trimmed();
    c.BASE_ICMS = t.baseIcms.value_or(Currency());
    c.BASE_ICMSFE = t.baseIcmsFe.value_or(Currency());
    c.BASE_ICMS_ST = t.baseIcmsSt.value_or(Currency());
    c.BASE_ISS = t.baseIss.value_or(Currency());
    c.ISS = t.iss.value_or(Currency());
    c.POR_DIF = t.porDif.value_or(Currency());
    // Per-state rates follow the same null-to-zero rule, so a state whose rate is null still gets
    // an entry.
    for (auto it = t.aliquota.begin(); it != t.aliquota.end(); ++it)
        c.uf.insert(it.key(), it.value().value_or(Currency()));
    // The ST base per state is copied just as it was read, without the zero substitution used for
    // the rates above.
    for (auto it = t.bcSt.begin(); it != t.bcSt.end(); ++it)
        c.bcStUf.insert(it.key(), it.value());
    return c;
}

// The state of a city read in the snapshot (TB_CIDADE_SIS.SIGLA_UF, as the city-state look-up answers).
const char *const kUfDaCidade = "(select C.SIGLA_UF from TB_CIDADE_SIS C where C.ID_CIDADE = %1.ID_CIDADE)";

} // namespace

// A key that CarregaContextoCompra looks up must also be listed here. One that is not listed is
// never requested, so its look-up gives an empty text and the setting silently falls back to zero
// or false.
const QStringList &ChavesParametrosCompra()
{
    static const QStringList chaves{QStringLiteral("PERC_IRRF"), QStringLiteral("LIMITE_IRRF"),
                                    QStringLiteral("NFC_SOMAR_IMPORTACAO_BASE_ICMS")};
    return chaves;
}

TContextoCompra CarregaContextoCompra(platform::db::Connection &conexao, const TCabecalhoCompra &cab,
                                      const std::vector<TLinhaCompra> &linhas, const TEstadoCompra &estado)
{
    TContextoCompra ctx;
    platform::db::TransactionOptions opcoes;
    // Snapshot isolation makes the statements below see the same committed state, so a product and
    // its rate code cannot come from two different moments.
    opcoes.isolation = platform::db::Isolation::Snapshot;
    opcoes.readOnly = true;
    Transaction t(conexao, opcoes);

    // Settings: one statement for every key (the shared rows).
    {
        const QHash<QString, QString> v =
            shared::LeParametrosCompartilhados(conexao, t, ChavesParametrosCompra());
        // A missing setting, or one whose text does not parse as an amount, counts as zero rather
        // than raising an error.
        const auto numero = [&](const char *k) {
            Currency c;
            return Currency::tryParse(v.value(QLatin1String(k)), &c) ? c : Currency();
        };
        ctx.PERC_IRRF = numero("PERC_IRRF");
        ctx.LIMITE_IRRF = numero("LIMITE_IRRF");
        // Just the exact text "S" turns this on; a missing key or a lower-case "s" leaves it off.
        ctx.somarImportacaoBaseIcms =
            v.value(QStringLiteral("NFC_SOMAR_IMPORTACAO_BASE_ICMS")) == QLatin1String("S");
    }

    // Emitter: its state is its city's.
    {
        Query q(conexao,
                QStringLiteral("select first 1 E.UF, E.SIMPLES, E.CNPJ, %1 as UF_CIDADE from V_EMITENTE E")
                    .arg(QString::fromLatin1(kUfDaCidade).arg(QStringLiteral("E"))),
                &t);
        q.open();
        if (!q.eof()) {
            const QString ufCidade = TextoColuna(q, QStringLiteral("UF_CIDADE"));
            // The state of the emitter's city wins; the UF column of the emitter's own row serves
            // when the city look-up gives nothing.
            ctx.emitente.UF = ufCidade.isEmpty() ? TextoColuna(q, QStringLiteral("UF")) : ufCidade;
            const QString simples = TextoColuna(q, QStringLiteral("SIMPLES"));
            // An empty SIMPLES keeps the default already set in the context instead of blanking
            // it.
            if (!simples.isEmpty())
                ctx.emitente.SIMPLES = simples;
            ctx.emitente.CNPJ = TextoColuna(q, QStringLiteral("CNPJ"));
        }
    }

    // Supplier and carrier in one statement.
    {
        // The set drops ids that are zero or negative and merges equal ones: supplier 12 with
        // carrier 12 asks for a single row.
        std::set<int> ids;
        for (int id : {cab.ID_FORNEC, cab.ID_TRANSPORTA})
            if (id > 0)
                ids.insert(id);
        // The two-argument arg() replaces both markers in one pass, so the "%1" passed as second
        // value survives in the text as the place where ConsultaPorLotes puts the ids. Two chained
        // arg() calls would not keep it.
        ConsultaPorLotes<int>(
            conexao, t,
            QStringLiteral("select F.ID_FORNEC, F.CNPJ, F.INSC_ESTAD, %1 as UF from TB_FORNECEDOR F "
                           "where F.ID_FORNEC in (%2)")
                .arg(QString::fromLatin1(kUfDaCidade).arg(QStringLiteral("F")), QStringLiteral("%1")),
            Distintos(ids), [&](Query &q) {
                const int id = platform::db::InteiroColuna(q, QStringLiteral("ID_FORNEC"));
                // Two separate tests, not an else: when supplier and carrier are the same record,
                // this one row fills both.
                if (id == cab.ID_FORNEC)
                    ctx.fornecedor = {TextoColuna(q, QStringLiteral("CNPJ")),
                                      TextoColuna(q, QStringLiteral("INSC_ESTAD")),
                                      TextoColuna(q, QStringLiteral("UF"))};
                if (id == cab.ID_TRANSPORTA)
                    ctx.cnpjTransportadora = TextoColuna(q, QStringLiteral("CNPJ"));
            });
    }

    // Nature of operation.
    if (cab.ID_NATOPE > 0) {
        Query q(conexao,
                QStringLiteral("select DESCRICAO, ID_CTI, RET_PIS_COF_CSLL, RET_INSS, RET_IRRF "
                               "from TB_NAT_OPERACAO where ID_NATOPE = :ID"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(cab.ID_NATOPE);
        q.open();
        // With no nature chosen, or none found, ctx.natureza stays without a value, and the rate
        // step below checks for that before using it.
        if (!q.eof())
            ctx.natureza = TNaturezaCompra{
                TextoColuna(q, QStringLiteral("DESCRICAO")), TextoColuna(q, QStringLiteral("ID_CTI")),
                TextoColuna(q, QStringLiteral("RET_PIS_COF_CSLL")),
                TextoColuna(q, QStringLiteral("RET_INSS")), TextoColuna(q, QStringLiteral("RET_IRRF"))};
    }

    // The items' products.
    std::set<int> identificadores;
    for (const auto &l : linhas)
        if (l.ID_IDENTIFICADOR > 0)
            identificadores.insert(l.ID_IDENTIFICADOR);
    // The left join keeps an identifier that has no TB_EST_PRODUTO row, so its item type and rate
    // code still arrive, with MVA null in the result.
    ConsultaPorLotes<int>(
        conexao, t,
        QStringLiteral("select EID.ID_IDENTIFICADOR, TBE.ID_TIPOITEM, TEP.MVA, TBE.ID_CTI "
                       "from TB_EST_IDENTIFICADOR EID join TB_ESTOQUE TBE on TBE.ID_ESTOQUE = EID.ID_ESTOQUE "
                       "left join TB_EST_PRODUTO TEP on TEP.ID_IDENTIFICADOR = EID.ID_IDENTIFICADOR "
                       "where EID.ID_IDENTIFICADOR in (%1)"),
        Distintos(identificadores), [&](Query &q) {
            ctx.produtos[platform::db::InteiroColuna(q, QStringLiteral("ID_IDENTIFICADOR"))] = {
                platform::db::InteiroOuNuloColuna(q, QStringLiteral("ID_TIPOITEM")),
                platform::db::ValorColuna(q, QStringLiteral("MVA")),
                TextoColuna(q, QStringLiteral("ID_CTI"))};
        });

    // Rate codes of the nature and the products.
    std::set<QString> codigos;
    // The codes go through a set, so ten products sharing one rate code cost one look-up.
    if (ctx.natureza && !ctx.natureza->ID_CTI.isEmpty())
        codigos.insert(ctx.natureza->ID_CTI);
    for (const auto &[id, p] : ctx.produtos)
        if (!p.ID_CTI.isEmpty())
            codigos.insert(p.ID_CTI);
    ConsultaPorLotes<QString>(conexao, t,
                              backoffice::SqlTaxasUF() + QStringLiteral(" where TTU.ID_CTI in (%1)"),
                              Distintos(codigos), [&](Query &q) {
                                  const TTaxaCompra taxa = taxaCompra(backoffice::LeTaxaUF(q));
                                  ctx.taxas[taxa.ID_CTI] = taxa;
                              });

    // The document's CFOP: a return operation or not.
    const QString cfop = estado.EditCFOP.trimmed();
    // The set ends up holding at most the document's own CFOP, and it stays empty for a blank CFOP
    // or an operation that is not a return.
    if (!cfop.isEmpty() && shared::CfopEhDevolucao(conexao, &t, cfop))
        ctx.cfopsDevolucao.insert(cfop);

    // Nothing was written; the commit just ends the snapshot.
    t.commit();
    return ctx;
}

} // namespace tavil::backoffice::purchase
