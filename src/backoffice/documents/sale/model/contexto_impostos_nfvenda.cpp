/*
 * Gathers, before any tax is computed, the database rows one tax run will look up, and returns
 * them by value in a single context object. The load runs in dependency order. Settings, issuer,
 * customer, carrier and nature come first; the ids found on the lines then drive the batched
 * product, stock and indicator queries, and the codes in those rows drive the rate query. The
 * interstate step comes last because it needs the issuer's and the customer's states. Small local
 * readers turn query columns into values, and the maps they fill are keyed by id or code.
 */
#include "backoffice/documents/sale/model/contexto_impostos_nfvenda.h"

#include <functional>

#include "backoffice/documents/sale/model/calculo_impostos_nfvenda.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/query_batches.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice::sale {

using platform::db::Query;
using platform::db::Transaction;

namespace {

using platform::db::Distintos;

// The short readers from here on forward to the shared column readers, so the long mapping blocks
// below stay legible. The two whose names end in OuNulo return an optional, for columns where an
// absent value must stay distinct from zero.
QString texto(const Query &q, const QString &campo)
{
    return platform::db::TextoColuna(q, campo);
}
Currency valor(const Query &q, const QString &campo)
{
    return platform::db::ValorColuna(q, campo);
}
std::optional<Currency> valorOuNulo(const Query &q, const QString &campo)
{
    return platform::db::ValorOuNuloColuna(q, campo);
}
int inteiro(const Query &q, const QString &campo)
{
    return platform::db::InteiroColuna(q, campo);
}
std::optional<int> inteiroOuNulo(const Query &q, const QString &campo)
{
    return platform::db::InteiroOuNuloColuna(q, campo);
}

// Runs one statement over a list of values. The SQL must hold %1 where the values of a batch go,
// and the callback receives the query for a row and has to store what it needs, since nothing is
// returned. T is int for ids and QString for rate codes and CFOPs.
template <typename T>
void porLotes(platform::db::Connection &conexao, Transaction &t, const QString &sql,
              const std::vector<T> &valores, const std::function<void(Query &)> &linha)
{
    platform::db::ConsultaPorLotes<T>(conexao, t, sql, valores, linha);
}

// Builds one rate record from a joined row of the three rate tables. The per-state values sit in
// columns named by prefix and state, so for SP it looks for UF_SP, BC_UF_SP and BC_ST_UF_SP.
TTaxaUF leTaxa(const Query &q)
{
    TTaxaUF t;
    t.ID_CTI = texto(q, QStringLiteral("ID_CTI"));
    t.BASE_ICMS = valor(q, QStringLiteral("BASE_ICMS"));
    t.BASE_ICMSFE = valor(q, QStringLiteral("BASE_ICMSFE"));
    t.BASE_ICMS_ST = valor(q, QStringLiteral("BASE_ICMS_ST"));
    t.BASE_ISS = valor(q, QStringLiteral("BASE_ISS"));
    t.POR_DIF = valor(q, QStringLiteral("POR_DIF"));
    // A state whose column is not in the result gets no map entry at all. A base column that
    // exists goes in as an optional, so a lookup has to expect both a missing key and an empty
    // value.
    for (const QString &uf : SiglasUF()) {
        if (q.fieldIndex(QStringLiteral("UF_") + uf) >= 0)
            t.uf.insert(uf, valor(q, QStringLiteral("UF_") + uf));
        if (q.fieldIndex(QStringLiteral("BC_UF_") + uf) >= 0)
            t.bcUf.insert(uf, valorOuNulo(q, QStringLiteral("BC_UF_") + uf));
        if (q.fieldIndex(QStringLiteral("BC_ST_UF_") + uf) >= 0)
            t.bcStUf.insert(uf, valorOuNulo(q, QStringLiteral("BC_ST_UF_") + uf));
    }
    return t;
}

// Collects a code in trimmed form and drops blank ones, so " 01" and "01" become one entry and an
// unset code never reaches a query's list.
void acrescenta(std::set<QString> &s, const QString &v)
{
    if (!v.trimmed().isEmpty())
        s.insert(v.trimmed());
}

} // namespace

// The list is built once, on the first call, and is also what the loader passes when it reads the
// settings. A key used in the loader but missing here would not be requested, and its setting
// would then read as empty without an error.
const QStringList &ChavesParametrosImpostos()
{
    static const QStringList chaves{QStringLiteral("TAXA_CFE_NFVENDA"),
                                    QStringLiteral("EMITENTE_CRT"),
                                    QStringLiteral("NFE_EXCLUIR_VLRICMS_PISCOFINS"),
                                    QStringLiteral("NFE_ZERAR_PIS_COFINS_05"),
                                    QStringLiteral("NFE_SUBTRAIR_ICMS_DESON"),
                                    QStringLiteral("NFE_SUBTRAIR_FCP_INTERNO"),
                                    QStringLiteral("SOMAR_FRETE_IPI"),
                                    QStringLiteral("BASE_FRETE"),
                                    QStringLiteral("BASE_SEGURO"),
                                    QStringLiteral("BASE_OUTRAS_DESP"),
                                    QStringLiteral("BASE_IPI"),
                                    QStringLiteral("PERC_IRRF"),
                                    QStringLiteral("LIMITE_IRRF"),
                                    QStringLiteral("CTA_VENDA_SERV"),
                                    QStringLiteral("CASAS_DEC_PRECO"),
                                    QStringLiteral("NFE-RATEIOICMS"),
                                    QStringLiteral("CALCULA_FCP_INTERNO"),
                                    QStringLiteral("NFE_TIPO_CONTRIBUINTE_CLI"),
                                    QStringLiteral("NFE-VERSAO")};
    return chaves;
}

// Fills the context step by step inside one transaction. An id of zero or less skips its query,
// and a row that isn't found leaves that part of the context at its default instead of raising, so
// users of the result check the existe flags, the optional nature or the presence of a map key.
TContextoImpostos CarregaContextoImpostos(platform::db::Connection &conexao, const TCabecalhoImpostos &cab,
                                          const std::vector<TLinhaImpostos> &linhas,
                                          const TEstadoImpostos &estado)
{
    TContextoImpostos ctx;
    platform::db::TransactionOptions opcoes;
    // Under snapshot isolation the queries below see the same committed state. Without it, a
    // product could be read before another user's change and its rate code after it, and the run
    // would mix the two.
    opcoes.isolation = platform::db::Isolation::Snapshot;
    opcoes.readOnly = true;
    Transaction t(conexao, opcoes);

    // Settings: one statement for every key (the shared rows).
    {
        const QHash<QString, QString> v =
            shared::LeParametrosCompartilhados(conexao, t, ChavesParametrosImpostos());
        auto &p = ctx.parametros;
        // Exactly "S" switches a setting on; a missing key, an empty value or a lower-case "s"
        // counts as off.
        const auto sim = [&](const char *k) { return v.value(QLatin1String(k)) == QLatin1String("S"); };
        // Text that doesn't parse as a number yields a default Currency, so a badly typed setting
        // doesn't stop the load.
        const auto numero = [&](const char *k) {
            Currency c;
            return Currency::tryParse(v.value(QLatin1String(k)), &c) ? c : Currency();
        };
        p.TAXA_CFE_NFVENDA = v.value(QStringLiteral("TAXA_CFE_NFVENDA"));
        p.EMITENTE_CRT = v.value(QStringLiteral("EMITENTE_CRT"));
        p.NFE_SUBTRAIR_ICMS_DESON = v.value(QStringLiteral("NFE_SUBTRAIR_ICMS_DESON"));
        // This default gives way as soon as the key exists, even with an empty value. NFE-VERSAO
        // below is stricter: an empty value there keeps the default too.
        if (v.contains(QStringLiteral("NFE-RATEIOICMS")))
            p.NFE_RATEIOICMS = v.value(QStringLiteral("NFE-RATEIOICMS"));
        p.CALCULA_FCP_INTERNO = v.value(QStringLiteral("CALCULA_FCP_INTERNO"));
        p.NFE_TIPO_CONTRIBUINTE_CLI = v.value(QStringLiteral("NFE_TIPO_CONTRIBUINTE_CLI"));
        if (!v.value(QStringLiteral("NFE-VERSAO")).isEmpty())
            p.NFE_VERSAO = v.value(QStringLiteral("NFE-VERSAO"));
        p.excluirIcmsBasePisCofins = sim("NFE_EXCLUIR_VLRICMS_PISCOFINS");
        p.zerarPisCofinsCst05 = sim("NFE_ZERAR_PIS_COFINS_05");
        p.subtrairFcpInterno = sim("NFE_SUBTRAIR_FCP_INTERNO");
        p.somarFreteIpi = sim("SOMAR_FRETE_IPI");
        p.baseFrete = sim("BASE_FRETE");
        p.baseSeguro = sim("BASE_SEGURO");
        p.baseOutrasDesp = sim("BASE_OUTRAS_DESP");
        p.baseIpi = sim("BASE_IPI");
        p.PERC_IRRF = numero("PERC_IRRF");
        p.LIMITE_IRRF = numero("LIMITE_IRRF");
        p.CTA_VENDA_SERV = v.value(QStringLiteral("CTA_VENDA_SERV")).toInt();
        bool ok = false;
        const int casas = v.value(QStringLiteral("CASAS_DEC_PRECO")).toInt(&ok);
        // Keeps the number of decimals between 0 and 4: "7" becomes 4, "-1" becomes 0, and text
        // that isn't a whole number, or a missing key, gives 2.
        p.CASAS_DEC_PRECO = ok ? std::clamp(casas, 0, 4) : 2;
    }

    // Issuer.
    {
        // The state read here is used again at the end of the load, as the origin of the
        // interstate rates.
        Query q(conexao, QStringLiteral("select first 1 UF, SIMPLES, CNPJ, ID_CIDADE from V_EMITENTE"), &t);
        q.open();
        if (!q.eof()) {
            ctx.emitente.UF = texto(q, QStringLiteral("UF"));
            ctx.emitente.SIMPLES = texto(q, QStringLiteral("SIMPLES"));
            ctx.emitente.CNPJ = texto(q, QStringLiteral("CNPJ"));
            ctx.emitente.ID_CIDADE = inteiro(q, QStringLiteral("ID_CIDADE"));
        }
    }

    // Customer and carrier.
    if (cab.ID_CLIENTE > 0) {
        Query q(conexao,
                QStringLiteral("select CNPJ, CPF, INSC_ESTAD, IDENTIDADE, UF, ID_CIDADE from V_CLIENTES "
                               "where ID_CLIENTE = :ID"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(cab.ID_CLIENTE);
        q.open();
        if (!q.eof()) {
            auto &c = ctx.cliente;
            // Besides telling the computation that the customer was found, this flag is a
            // condition for the interstate rates further down.
            c.existe = true;
            c.CNPJ = texto(q, QStringLiteral("CNPJ"));
            c.CPF = texto(q, QStringLiteral("CPF"));
            c.INSC_ESTAD = texto(q, QStringLiteral("INSC_ESTAD"));
            c.IDENTIDADE = texto(q, QStringLiteral("IDENTIDADE"));
            c.UF = texto(q, QStringLiteral("UF"));
            c.ID_CIDADE = inteiro(q, QStringLiteral("ID_CIDADE"));
        }
    }
    if (cab.ID_TRANSPORTA > 0) {
        // Carriers are kept in the supplier table, so the header's ID_TRANSPORTA is matched
        // against ID_FORNEC.
        Query q(conexao, QStringLiteral("select CNPJ from TB_FORNECEDOR where ID_FORNEC = :ID"), &t);
        q.param(QStringLiteral("ID")).setInteger(cab.ID_TRANSPORTA);
        q.open();
        if (!q.eof()) {
            ctx.transportadora.existe = true;
            ctx.transportadora.CNPJ = texto(q, QStringLiteral("CNPJ"));
        }
    }

    // Nature of operation.
    if (cab.ID_NATOPE > 0) {
        Query q(conexao, QStringLiteral("select * from TB_NAT_OPERACAO where ID_NATOPE = :ID"), &t);
        q.param(QStringLiteral("ID")).setInteger(cab.ID_NATOPE);
        q.open();
        if (!q.eof()) {
            TNaturezaImpostos n;
            n.ID_NATOPE = cab.ID_NATOPE;
            n.DESCRICAO = texto(q, QStringLiteral("DESCRICAO"));
            n.CFOP = texto(q, QStringLiteral("CFOP"));
            n.ID_CTI = texto(q, QStringLiteral("ID_CTI"));
            n.CALCULA_IPI = texto(q, QStringLiteral("CALCULA_IPI"));
            n.RET_PIS_COF_CSLL = texto(q, QStringLiteral("RET_PIS_COF_CSLL"));
            n.RET_INSS = texto(q, QStringLiteral("RET_INSS"));
            n.RET_IRRF = texto(q, QStringLiteral("RET_IRRF"));
            n.ACRES_ITEM_COMP_DESO = texto(q, QStringLiteral("ACRES_ITEM_COMP_DESO"));
            // Assigned only once the row has been found, so an unset natureza covers both a header
            // without a nature and an id with no row. The rate code step tests it before reading
            // ID_CTI.
            ctx.natureza = n;
        }
    }

    // Products of the lines, with their stock rows.
    std::set<int> identificadores, estoques, indicadores;
    // Sets remove repeats, so a product sold on ten lines is asked for once. Ids of zero or less
    // mean the line has no such link and are left out.
    for (const auto &l : linhas) {
        if (l.ID_IDENTIFICADOR > 0)
            identificadores.insert(l.ID_IDENTIFICADOR);
        if (l.ID_ESTOQUE > 0)
            estoques.insert(l.ID_ESTOQUE);
        if (l.ID_TRIBUTACAO > 0)
            indicadores.insert(l.ID_TRIBUTACAO);
    }
    // Shared by the next two queries. The stock query selects fewer columns, without IPI, MVA or
    // CST for instance, so what the column readers give for a column outside the result matters
    // when this mapping changes.
    const auto leProduto = [](Query &q) {
        TProdutoImpostos p;
        p.ID_IDENTIFICADOR = inteiro(q, QStringLiteral("ID_IDENTIFICADOR"));
        p.ID_ESTOQUE = inteiro(q, QStringLiteral("ID_ESTOQUE"));
        p.ID_TIPOITEM = inteiroOuNulo(q, QStringLiteral("ID_TIPOITEM"));
        p.IPI = valor(q, QStringLiteral("IPI"));
        p.VLR_IPI = valor(q, QStringLiteral("VLR_IPI"));
        p.MVA = valor(q, QStringLiteral("MVA"));
        p.PESO = valor(q, QStringLiteral("PESO"));
        p.PESO_LIQ = valor(q, QStringLiteral("PESO_LIQ"));
        p.PIS = valor(q, QStringLiteral("PIS"));
        p.COFINS = valor(q, QStringLiteral("COFINS"));
        p.IRRF = valor(q, QStringLiteral("IRRF"));
        p.CST = texto(q, QStringLiteral("CST"));
        p.ORIGEM = texto(q, QStringLiteral("ORIGEM"));
        // When the product has no origin of its own, the first character of its CST stands in:
        // "160" gives origin "1". With both empty the origin stays empty.
        if (p.ORIGEM.isEmpty())
            p.ORIGEM = p.CST.trimmed().left(1);
        p.CSOSN = texto(q, QStringLiteral("CSOSN"));
        p.CST_IPI = texto(q, QStringLiteral("CST_IPI"));
        p.ID_CTI = texto(q, QStringLiteral("ID_CTI"));
        p.ID_CTI_CFE = texto(q, QStringLiteral("ID_CTI_CFE"));
        p.ID_CTI_FCP = texto(q, QStringLiteral("ID_CTI_FCP"));
        p.ID_CTI_PART = texto(q, QStringLiteral("ID_CTI_PART"));
        return p;
    };
    // The stock row is required but the product row is not: an identifier without a TB_EST_PRODUTO
    // row still comes back, with its P columns null.
    porLotes<int>(
        conexao, t,
        QStringLiteral(
            "select EI.ID_IDENTIFICADOR, E.ID_ESTOQUE, E.ID_TIPOITEM, P.IPI, P.VLR_IPI, P.MVA, "
            "P.CST, P.ORIGEM, P.CSOSN, P.CST_IPI, P.PESO, P.PESO_LIQ, E.ID_CTI, E.ID_CTI_CFE, E.PIS, "
            "E.COFINS, E.IRRF, E.ID_CTI_FCP, E.ID_CTI_PART from TB_EST_IDENTIFICADOR EI "
            "join TB_ESTOQUE E on E.ID_ESTOQUE = EI.ID_ESTOQUE "
            "left join TB_EST_PRODUTO P on P.ID_IDENTIFICADOR = EI.ID_IDENTIFICADOR "
            "where EI.ID_IDENTIFICADOR in (%1)"),
        Distintos(identificadores), [&](Query &q) {
            const TProdutoImpostos p = leProduto(q);
            ctx.produtos[p.ID_IDENTIFICADOR] = p;
        });
    porLotes<int>(
        conexao, t,
        QStringLiteral("select E.ID_ESTOQUE, E.ID_TIPOITEM, E.ID_CTI, E.ID_CTI_CFE, E.PIS, E.COFINS, "
                       "E.IRRF, E.ID_CTI_FCP, E.ID_CTI_PART from TB_ESTOQUE E where E.ID_ESTOQUE in (%1)"),
        Distintos(estoques), [&](Query &q) {
            const TProdutoImpostos p = leProduto(q);
            ctx.estoques[p.ID_ESTOQUE] = p;
        });

    // Tax indicators.
    porLotes<int>(
        conexao, t,
        QStringLiteral("select ID_TRIBUTACAO, MVA, CST_IPI, PIS, COFINS, IPI, ID_CTI_CONTRIB, "
                       "ID_CTI_N_CONTRIB from V_INDICADORES_TRIBUTACAO where ID_TRIBUTACAO in (%1)"),
        Distintos(indicadores), [&](Query &q) {
            TIndicadorImpostos i;
            i.MVA = valor(q, QStringLiteral("MVA"));
            i.CST_IPI = texto(q, QStringLiteral("CST_IPI"));
            i.PIS = valor(q, QStringLiteral("PIS"));
            i.COFINS = valor(q, QStringLiteral("COFINS"));
            i.IPI = valor(q, QStringLiteral("IPI"));
            i.ID_CTI_CONTRIB = texto(q, QStringLiteral("ID_CTI_CONTRIB"));
            i.ID_CTI_N_CONTRIB = texto(q, QStringLiteral("ID_CTI_N_CONTRIB"));
            ctx.indicadores[inteiro(q, QStringLiteral("ID_TRIBUTACAO"))] = i;
        });

    // Rate codes: the nature's, the products', the indicators', the FCP and sharing codes.
    std::set<QString> codigos;
    if (ctx.natureza)
        acrescenta(codigos, ctx.natureza->ID_CTI);
    for (const auto &[id, p] : ctx.produtos) {
        acrescenta(codigos, p.ID_CTI);
        acrescenta(codigos, p.ID_CTI_CFE);
        acrescenta(codigos, p.ID_CTI_FCP);
        acrescenta(codigos, p.ID_CTI_PART);
    }
    // Stock rows contribute just these two codes. If the computation comes to need the rate for a
    // stock row's ID_CTI, it has to be added here, or ctx.taxas holds it only when another source
    // names the same code.
    for (const auto &[id, p] : ctx.estoques) {
        acrescenta(codigos, p.ID_CTI_FCP);
        acrescenta(codigos, p.ID_CTI_PART);
    }
    for (const auto &[id, i] : ctx.indicadores) {
        acrescenta(codigos, i.ID_CTI_CONTRIB);
        acrescenta(codigos, i.ID_CTI_N_CONTRIB);
    }
    // Has to run after the products and indicators are loaded, since their rows supply the codes.
    // The left joins keep a rate code that has no row in either base table.
    porLotes<QString>(
        conexao, t,
        QStringLiteral("select T.*, B.*, S.* from TB_TAXA_UF T "
                       "left join TB_TAXA_UF_BC B on B.ID_CTI = T.ID_CTI "
                       "left join TB_TAXA_UF_BC_ST S on S.ID_CTI = T.ID_CTI where T.ID_CTI in (%1)"),
        Distintos(codigos), [&](Query &q) {
            const TTaxaUF taxa = leTaxa(q);
            ctx.taxas[taxa.ID_CTI] = taxa;
        });

    // Fuel rows.
    porLotes<int>(
        conexao, t,
        QStringLiteral("select ID_IDENTIFICADOR, QTD_TRIB_RET, ADREMRET from TB_EST_PRODUTO_COMBUSTIVEL "
                       "where ID_IDENTIFICADOR in (%1)"),
        Distintos(identificadores), [&](Query &q) {
            ctx.combustiveis[inteiro(q, QStringLiteral("ID_IDENTIFICADOR"))] = {
                valor(q, QStringLiteral("QTD_TRIB_RET")), valor(q, QStringLiteral("ADREMRET"))};
        });

    // CFOPs: the invoice's and the candidates of the line correction.
    {
        std::set<QString> cfops;
        const QString nota = estado.EditCFOP.trimmed();
        acrescenta(cfops, nota);
        // Each candidate takes its first digit from the invoice's CFOP and the next three from the
        // line's: with "6102" on the invoice and "5405" on the line, "6405" is looked up. A line
        // CFOP of fewer than two characters adds nothing.
        for (const auto &l : linhas) {
            const QString c = l.CFOP.trimmed();
            if (!nota.isEmpty() && c.size() > 1)
                cfops.insert(nota.left(1) + c.mid(1, 3));
        }
        porLotes<QString>(conexao, t,
                          QStringLiteral("select CFOP, DEV_RET from TB_CFOP_SIS where CFOP in (%1)"),
                          Distintos(cfops), [&](Query &q) {
                              const QString c = texto(q, QStringLiteral("CFOP"));
                              // Every CFOP found goes into the first set, and the ones flagged
                              // DEV_RET also go into the second, so absence from the second alone
                              // doesn't mean the CFOP is unknown.
                              ctx.cfopsExistentes.insert(c);
                              if (texto(q, QStringLiteral("DEV_RET")) == QLatin1String("S"))
                                  ctx.cfopsDevolucao.insert(c);
                          });
    }

    // Interstate rates of the origins in the lines, for goods that go to another state.
    const QString ufDestino = UFDestinoPartilha(ctx.emitente.UF, ctx.cliente.UF, estado.sEstado);
    // EX is the code used for a destination abroad, where no interstate rate applies. A sale
    // inside the issuer's state, or without a known destination, skips the lookup as well.
    if (ctx.cliente.existe && !ufDestino.isEmpty() && ufDestino != ctx.emitente.UF &&
        ufDestino != QLatin1String("EX")) {
        std::set<QString> origens;
        // The origin is the first character of the line's CST, or "0" when the CST is blank, so
        // "260" gives "2". This text is also the map key, so a lookup must derive it the same way.
        for (const auto &l : linhas)
            origens.insert(l.CST.trimmed().isEmpty() ? QStringLiteral("0") : l.CST.left(1));
        Query q(conexao,
                QStringLiteral("select NALIQ from SP_RETORNA_ALIQ_INTER(:UF_ORIGEM, :UF_DESTINO, :ORIGEM)"),
                &t);
        for (const QString &origem : origens) {
            q.param(QStringLiteral("UF_ORIGEM")).setString(ctx.emitente.UF);
            q.param(QStringLiteral("UF_DESTINO")).setString(ufDestino);
            q.param(QStringLiteral("ORIGEM")).setInteger(origem.toInt());
            q.open();
            // An origin for which the procedure returns no row or a null gets no entry, which
            // keeps "no rate" apart from a rate of zero.
            if (!q.eof() && !q.field(0).isNull())
                ctx.aliquotasInterestaduais[origem] = q.field(0).asCurrency();
            // The same query object serves the next origin, so its result is closed before new
            // parameters are set.
            q.close();
        }
    }
    // Nothing was written; the commit just ends the snapshot. By now the context holds its own
    // values and needs no open query.
    t.commit();
    return ctx;
}

} // namespace tavil::backoffice::sale
