/*
 * Sets up known registrations and an in-memory sale invoice for the save's tests, and reads back
 * what the save stored. The usual order is `CadastrosDeNovo`, which empties the tables, writes the
 * registrations and gives the engine's date, then `PreencheNota` with that date, the save, and
 * `valor` on the result. Other helpers vary that base: more lines, payment at sight, a
 * printed-form series, an earlier credit. Registrations and invoice share fixed keys (customer 1,
 * series 1, model 55, CFOP 5102), so a change to one side must be made on the other.
 */
#pragma once

// The sale invoice of the save's tests: an issuer in the normal regime, a customer with a CPF, series 1 /
// model 55 at number 123, CFOP 5102; a three-line invoice (10 x 10,00 of product 11, 5,00 of discount on the
// first line, ICMS 18 %, PIS, COFINS and IPI) billed in three instalments of 98,33 + 98,33 + 98,34.

#include <QDate>

#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/credito_cliente.h"
#include "support/test_database.h"

namespace nfvenda_teste {

using tavil::backoffice::sale::TDadosNFVenda;
using tavil::backoffice::sale_save::TContextoGravacaoNFVenda;
using tavil::platform::Currency;

// Takes decimal text with a point, such as "98.33", so that no binary floating-point value comes
// between the test's amount and the `Currency`.
inline Currency R(const char *texto)
{
    Currency c;
    Currency::tryParse(QString::fromLatin1(texto), &c);
    return c;
}

// Takes the statement complete, with its values already in the text, and opens no transaction of
// its own.
inline void executa(tavil::platform::db::Connection &c, const QString &sql)
{
    tavil::platform::db::Query q(c, sql);
    q.execute();
}

// The issuer, customer, series and CFOP (the tables emptied by the caller).
inline void GravaCadastros(tavil::platform::db::Connection &c)
{
    // The city and the CFOP use "update or insert" because `EsvaziaGravacao` leaves their tables
    // alone and the rows may already be there. The others are plain inserts into tables it does
    // empty. The city comes before the issuer and the customer that name it.
    for (const char *sql : {
             "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3550308, "
             "'SAO PAULO', 'SP')",
             "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, ID_CIDADE, SIMPLES) values (1, "
             "'11.222.333/0001-81', 'LOJA', 3550308, 'N')",
             "insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CIDADE) values (1, 'CONSUMIDOR', 3550308)",
             "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (1, '123.456.789-09')",
             "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA) values "
             "('1', '55', 'A', 123)",
             "update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('5102', 'S', 'N')",
         })
        executa(c, QString::fromUtf8(sql));
    // The cash and receivables accounts of the postings.
    tavil::shared::GravaParametro(c, QStringLiteral("CTA_CAIXA"), QStringLiteral("5"), QString());
    tavil::shared::GravaParametro(c, QStringLiteral("CTA_CTAS_RECEBER"), QStringLiteral("30"), QString());
}

// The first column of the first row of `sql` on the test database (empty when none or null).
inline QString valor(const QString &sql)
{
    // Bound to the shared test database: a test on another server needs its own reader.
    tavil::platform::db::Query q(tavil::test::TestDatabase::instance().connection(), sql);
    q.open();
    // `eof()` is asked first, so no field is read without a row. A query that must tell a null
    // from a missing row has to do so itself, with `coalesce` or `count`.
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
}

// The customer's store credit before the sale (a credit of `valor` for customer 1).
inline void CreditoAnterior(tavil::platform::db::Connection &c, Currency valor)
{
    // Inside this body the parameter `valor` hides the function of that name. The struct holds a
    // bare pointer to `c`, which is used before this function returns.
    tavil::shared::TCredCliGravacao credito;
    credito.conection = &c;
    credito.id_cliente = 1;
    credito.vlr_credito = valor;
    credito.obs = QStringLiteral("Crédito anterior");
    credito.NovaTransacao = true;
    credito.GravaDadosCredCli();
}

// The tables a save writes, children first.
inline const char *const kTabelasGravadas[] = {"TB_NFVENDA_VINCULO_MANUAL",
                                               "TB_CUPOM_NFVENDA",
                                               "TB_NFVENDA_VINCULO",
                                               "TB_PED_VENDA_NFVENDA",
                                               "TB_PREVENDA_ITEM_IMPORTADO",
                                               "TB_OS_NFVENDA",
                                               "TB_NFVENDA_KIT",
                                               "TB_LOCACAO_NFVENDA",
                                               "TB_NFVENDA_EXPORTACAO",
                                               "TB_NFE_INFFISCO",
                                               "TB_A2_PAF",
                                               "TB_VINCULO_RETORNO",
                                               "TB_CTAREC_BAIXA_MOVTO",
                                               "TB_CTAREC_MOVTO",
                                               "TB_CTAREC_BAIXA",
                                               "TB_MOVDIARIO",
                                               "TB_NFCE_BANDEIRA",
                                               "TB_NFVENDA_FMAPAGTO_NFCE_SAQUE",
                                               "TB_NFVENDA_FMAPAGTO_NFCE",
                                               "TB_CRED_CLI",
                                               "TB_CASHBACK_CLI",
                                               "TB_NFV_CTAREC",
                                               "TB_CONTA_RECEBER",
                                               "TB_NFE",
                                               "TB_NFV_LOTE",
                                               "TB_NFV_SERIAL",
                                               "TB_NFV_ITEM_ST",
                                               "TB_NFV_ITEM_ICMS",
                                               "TB_NFV_ITEM_PIS",
                                               "TB_NFV_ITEM_COFINS",
                                               "TB_NFV_ITEM_IPI",
                                               "TB_NFV_ITEM_FCP",
                                               "TB_NFV_ITEM_COMISSAO",
                                               "TB_NFV_ITEM_COMBUSTIVEL",
                                               "TB_NFV_ITEM_ICMS_PARTILHA",
                                               "TB_NFV_ITEM_OBSERV",
                                               "TB_NFV_ITEM",
                                               "TB_NFV_TRANSPORTADOR",
                                               "TB_NFVENDA"};

// Those tables and the registrations of GravaCadastros emptied.
inline void EsvaziaGravacao(tavil::test::TestDatabase &tdb)
{
    QStringList tabelas;
    // The array's order is kept. A table newly written by the save has to be added there, ahead of
    // the tables it refers to, or its rows stay for the next test.
    for (const char *t : kTabelasGravadas)
        tabelas << QString::fromLatin1(t);
    // The registrations come after the invoices that refer to them, and TB_CLI_PF before its
    // TB_CLIENTE. The stock tables are not in the list, so products written by a test stay until
    // something else removes them.
    tabelas << QStringLiteral("TB_NFVENDA_GEN_ID") << QStringLiteral("TB_CLI_PF")
            << QStringLiteral("TB_CLIENTE") << QStringLiteral("TB_EMITENTE")
            << QStringLiteral("TB_FUNC_AUDITORIA_SIS") << QStringLiteral("TB_CASHBACK");
    tdb.emptyTables(tabelas);
}

// The save's tables and registrations emptied, the registrations written again: the engine's date back.
inline QDate CadastrosDeNovo(tavil::test::TestDatabase &tdb)
{
    // Emptying must come first: the plain inserts of `GravaCadastros` would meet their own earlier
    // rows. It also puts the next number back to 123.
    EsvaziaGravacao(tdb);
    GravaCadastros(tdb.connection());
    tavil::platform::db::Query data(tdb.connection(),
                                    QStringLiteral("select current_date from RDB$DATABASE"));
    data.open();
    // RDB$DATABASE has exactly one row, so the field is read without asking for `eof()`.
    return data.field(0).asDate();
}

// A new line copying every value of the first but its number; its number back.
inline int CopiaPrimeiraLinha(TDadosNFVenda &d)
{
    auto &it = d.cdsNFV_Item;
    it.first();
    // The values are taken out before `NovaLinha`, which moves the dataset to the new record and
    // would leave the first line out of reach.
    QVector<QVariant> modelo;
    for (int k = 0; k < it.fieldCount(); ++k)
        modelo << it.field(k).value();
    d.NovaLinha();
    // Read before the copying starts, while it is still the number `NovaLinha` gave.
    const int num = int(it.fieldByName(QStringLiteral("NUM_ITEM")).asInteger());
    // Fields without a value in the first line are skipped, so they keep what `NovaLinha` put
    // there.
    for (int k = 0; k < it.fieldCount(); ++k)
        if (it.field(k).fieldName() != QLatin1String("NUM_ITEM") && modelo[k].isValid())
            it.field(k).setValue(modelo[k]);
    it.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(num);
    it.post();
    return num;
}

// Product 11 with `quantidade` in stock and the printed-form series 1 / model 1 at number 7.
inline void SerieDeFormularioComEstoque(tavil::platform::db::Connection &c, int quantidade)
{
    // The emptying goes through the shared test database and the inserts through `c`, so `c` has
    // to be a connection to that same database.
    tavil::test::TestDatabase::instance().emptyTables({QStringLiteral("TB_EST_PRODUTO"),
                                                       QStringLiteral("TB_EST_IDENTIFICADOR"),
                                                       QStringLiteral("TB_ESTOQUE")});
    // TB_NFVENDA_GEN_ID is not emptied here, so this series stands beside the 1/55 of
    // `GravaCadastros`. A second call needs that table emptied first, as `CadastrosDeNovo` does.
    for (const char *sql : {
             "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM) values (1, 'PRODUTO', 0)",
             "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)",
             "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA) values ('1', '1', "
             "'A', 7)",
         })
        executa(c, QString::fromUtf8(sql));
    executa(c, QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL) values (11, %1)")
                   .arg(quantidade));
}

// Fills only memory, nothing in the database. `hoje` should be the engine's date, as
// `CadastrosDeNovo` returns it. On return the cursors stand on the third line and on the last
// receivable.
inline void PreencheNota(TDadosNFVenda &d, TContextoGravacaoNFVenda &ctx, const QDate &hoje)
{
    // A context used before keeps nothing of its earlier invoice.
    ctx = TContextoGravacaoNFVenda{};
    d.NovaNota();
    auto &cab = d.CDSNFVENDA;
    cab.edit();
    auto f = [&](const char *n) -> tavil::platform::dataset::Field & {
        return cab.fieldByName(QString::fromLatin1(n));
    };
    f("ID_NATOPE").setAsInteger(1);
    f("ID_CLIENTE").setAsInteger(1);
    f("ID_FMAPGTO").setAsInteger(2);
    f("ID_PARCELA").setAsInteger(5);
    f("DT_EMISSAO").setValue(QDateTime(hoje, QTime(0, 0)));
    f("TIPO_FRETE").setAsString(QStringLiteral("9"));
    f("IND_PRES").setAsString(QStringLiteral("1 - Operação presencial"));
    // The totals are written, not computed: 3 x 100 = 300, less 5 of discount, gives 295. The
    // lines and the receivables below must add up to the same figures.
    f("VLR_TOTPROD").setAsCurrency(R("300"));
    f("VLR_TOTAL").setAsCurrency(R("295"));
    f("VLR_DESC").setAsCurrency(R("5"));
    // This pair picks the TB_NFVENDA_GEN_ID row that holds 123, and is repeated in `ctx` below.
    f("NF_SERIE").setAsString(QStringLiteral("1"));
    f("NF_MODELO").setAsString(QStringLiteral("55"));
    cab.post();
    for (int i = 0; i < 3; ++i) {
        d.NovaLinha();
        auto &it = d.cdsNFV_Item;
        auto g = [&](const char *n) -> tavil::platform::dataset::Field & {
            return it.fieldByName(QString::fromLatin1(n));
        };
        g("ID_IDENTIFICADOR").setAsInteger(11);
        g("ID_ESTOQUE").setAsInteger(1);
        g("ID_TIPO_ITEM").setAsInteger(0);
        g("CFOP").setAsString(QStringLiteral("5102"));
        g("CST").setAsString(QStringLiteral("000"));
        g("UNI_MEDIDA").setAsString(QStringLiteral("UN"));
        g("QTD_ITEM").setAsCurrency(R("10"));
        g("VLR_UNIT").setAsCurrency(R("10"));
        g("VLR_TOTPROD").setAsCurrency(R("100"));
        // Only the first line has a discount, so its total and ICMS base are 95 and its ICMS is 18
        // % of that, 17.10; the other two have 100 and 18.
        g("VLR_DESC").setAsCurrency(i == 0 ? R("5") : Currency());
        g("VLR_TOTAL").setAsCurrency(i == 0 ? R("95") : R("100"));
        g("POR_ICMS").setAsCurrency(R("18"));
        g("POR_BC_ICMS").setAsCurrency(R("100"));
        g("VLR_BC_ICMS").setAsCurrency(i == 0 ? R("95") : R("100"));
        g("VLR_ICMS").setAsCurrency(i == 0 ? R("17.1") : R("18"));
        g("CST_PIS").setAsString(QStringLiteral("01"));
        g("POR_PIS").setAsCurrency(R("1.65"));
        g("CST_COFINS").setAsString(QStringLiteral("01"));
        g("POR_COFINS").setAsCurrency(R("7.6"));
        g("CST_IPI").setAsString(QStringLiteral("50"));
        g("POR_IPI").setAsCurrency(R("5"));
        // 5 % of the 100 before the discount, hence the same on all three lines; on 95 it would be
        // 4.75.
        g("VLR_IPI").setAsCurrency(R("5"));
        it.post();
    }
    d.estado.NaoContribuinte1 = true;
    d.estado.EditCFOP = QStringLiteral("5102");
    // The same account as `ctx.idPlanoContasCarregado` below; change both together.
    d.estado.dblPlanoContas = 7; // the sale's chart account
    auto &cr = d.CDSCONTA_RECEBER;
    // 295 does not divide by three: 3 x 98.33 is 294.99, so the last instalment takes the missing
    // cent.
    const char *valores[] = {"98.33", "98.33", "98.34"};
    for (int i = 0; i < 3; ++i) {
        cr.append();
        // Due 30, 60 and 90 days after `hoje`, so none falls due on the day of the sale.
        cr.fieldByName(QStringLiteral("DT_VENCTO")).setValue(hoje.addDays(30 * (i + 1)));
        cr.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(R(valores[i]));
        cr.post();
    }
    // The context repeats in text and keys what `d` already says: the customer, the series and
    // model, the account. A test that changes one of these in `d` should look at its pair here.
    ctx.textoCliente = QStringLiteral("CONSUMIDOR");
    ctx.textoSerieModelo = QStringLiteral("1/55");
    ctx.serie = QStringLiteral("1");
    ctx.modelo = QStringLiteral("55");
    ctx.gfrNatureza = QStringLiteral("F");
    ctx.textoFormaPagamento = QStringLiteral("Boleto");
    ctx.descricaoFormaPagamento = QStringLiteral("Boleto");
    ctx.textoParcelamento = QStringLiteral("3x");
    // Matches the three receivables appended above.
    ctx.nParcelasPlano = 3;
    ctx.textoPlanoContas = QStringLiteral("Vendas");
    ctx.idPlanoContasCarregado = 7;
    ctx.idClienteCarregado = 1;
}

// The main connection (which some checks and the cancellation ask) is the test's while this lives.
struct ConexaoPrincipalDoTeste
{
    // Initialised before the constructor's body runs, so it holds the connection from before the
    // switch.
    tavil::platform::db::Connection *anterior = tavil::shared::ConexaoPrincipal;
    explicit ConexaoPrincipalDoTeste(tavil::platform::db::Connection &c)
    {
        tavil::shared::ConexaoPrincipal = &c;
    }
    // Runs on every way out of the scope, an early return by a failed `ASSERT` included. Nested
    // objects undo themselves in reverse order, each putting back what it found.
    ~ConexaoPrincipalDoTeste() { tavil::shared::ConexaoPrincipal = anterior; }
    // A copy would put the old connection back when it died, while the first object was still in
    // use.
    ConexaoPrincipalDoTeste(const ConexaoPrincipalDoTeste &) = delete;
    ConexaoPrincipalDoTeste &operator=(const ConexaoPrincipalDoTeste &) = delete;
};

// The invoice of PreencheNota paid at sight: one receivable of 295,00 due today.
inline void PagaAVistaHoje(TDadosNFVenda &d, TContextoGravacaoNFVenda &ctx, const QDate &hoje)
{
    // Expects the receivables of `PreencheNota`: at least one must exist, as the remaining one is
    // edited and none is appended.
    auto &cr = d.CDSCONTA_RECEBER;
    // Deletes from the end until one is left, two deletions for the three instalments.
    while (cr.recordCount() > 1) {
        cr.last();
        cr.deleteRecord();
    }
    cr.first();
    cr.edit();
    cr.fieldByName(QStringLiteral("DT_VENCTO")).setValue(hoje);
    // The whole total of the invoice, since this receivable now stands alone.
    cr.fieldByName(QStringLiteral("VLR_CTAREC")).setAsCurrency(R("295"));
    cr.post();
    // Only the count follows the change; the payment texts and keys set by `PreencheNota` stay as
    // they were.
    ctx.nParcelasPlano = 0;
}

} // namespace nfvenda_teste
