/*
 * Empties and seeds the test database, fills the purchase datasets the way typing in the window
 * would, and reads single values back as text for the tests. Prepara has to run first: it writes
 * the products, suppliers and parameters whose ids the typed purchase and Contexto repeat.
 * CompraDoisItens then builds the header, items, lots, serials and instalments of one purchase
 * whose amounts agree with each other, and Contexto supplies what the save needs beside the
 * datasets. After a save, Valor and Conta inspect the tables, and AbreComoAJanela loads the
 * recorded purchase into datasets again. The helpers that run SQL do so on the connection of the
 * TestDatabase singleton.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDate>

#include "backoffice/documents/items/items_fixture.h"
#include "backoffice/documents/lines/item_lots.h"
#include "backoffice/documents/purchase/model/dados_nfcompra.h"
#include "backoffice/documents/purchase/rules/abertura_nfcompra.h"
#include "backoffice/documents/purchase/save/gravacao_nfcompra.h"
#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

// A purchase of supplier 123 typed in the window's datasets, the products and accounts it needs, and
// readers of what the save left in the database.
namespace tavil::test::compra_save {

using platform::Currency;
using backoffice::purchase::TDadosNFCompra;
using backoffice::purchase_save::TContextoGravacaoNFCompra;

inline platform::db::Connection &Conexao()
{
    return TestDatabase::instance().connection();
}

// Amounts are given as text, so they reach Currency without passing through a floating-point
// value. The result of the parse is not looked at, so the text must be a well-formed number such
// as "50" or "310".
inline Currency R(const char *v)
{
    Currency c;
    Currency::tryParse(QString::fromLatin1(v), &c);
    return c;
}

// `valores` fill the ? marks of the statement in their order; a statement without marks leaves the
// list out.
inline void Executa(const QString &sql, const QVariantList &valores = {})
{
    items::Executa(Conexao(), sql, valores);
}

// The first column of the first row (empty when none or null).
inline QString Valor(const QString &sql)
{
    // A missing row, a null and an empty text come back alike. A test that must tell null apart
    // has to do it in the SQL, for example with coalesce(..., 'null').
    platform::db::Query q(Conexao(), sql);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
}
inline int Conta(const QString &tabela)
{
    // The table name is joined into the statement because an identifier cannot be a bound
    // parameter, so pass a literal name.
    return Valor(QStringLiteral("select count(*) from ") + tabela).toInt();
}

// Every table a save writes, children first.
inline const QStringList &TabelasGravadas()
{
    // A table added here goes before the tables it refers to, as TB_NFC_ITEM_ICMS stands before
    // TB_NFC_ITEM and that one before TB_NFCOMPRA. TB_NFVENDA and TB_NFE are not in the list; a
    // fixture whose saves write them has to empty them itself.
    static const QStringList t = {
        QStringLiteral("TB_BANCO_MOVDIARIO"), QStringLiteral("TB_BANCO_CTA_MOVTO"), QStringLiteral("TB_NFV_SERIAL"),
        QStringLiteral("TB_NFCOMPRA_VINCULO"), QStringLiteral("TB_NFCOMPRA_VINCULO_MANUAL"), QStringLiteral("TB_NFC_ITEM_DEVOLUCAO"),
        QStringLiteral("TB_NFV_ITEM_DEVOLUCAO"), QStringLiteral("TB_NFV_ITEM_NFCOMPRA"), QStringLiteral("TB_NFC_CMPL"),
        QStringLiteral("TB_CTAPAG_MOVTO"),    QStringLiteral("TB_CTAPAG_BAIXA_MOVTO"), QStringLiteral("TB_CTAPAG_BAIXA"),
        QStringLiteral("TB_NFC_CTAPAG"),      QStringLiteral("TB_CONTA_PAGAR"),        QStringLiteral("TB_MOVDIARIO"),
        QStringLiteral("TB_NFCOMPRA_FMAPAGTO"), QStringLiteral("TB_NFC_ITEM_OBSERV"),  QStringLiteral("TB_NFC_ITEM_LOTE"), QStringLiteral("TB_NFC_ITEM_IMPORTACAO"),
        QStringLiteral("TB_NFC_SERIAL"),      QStringLiteral("TB_EST_SERIAL"),         QStringLiteral("TB_NFC_ITEM_ST"),
        QStringLiteral("TB_NFC_ITEM_ICMS"),   QStringLiteral("TB_NFC_ITEM_PIS"),       QStringLiteral("TB_NFC_ITEM_COFINS"),
        QStringLiteral("TB_NFC_ITEM_IPI"),    QStringLiteral("TB_NFC_ITEM_FCP"),       QStringLiteral("TB_NFC_ITEM_ISS"),
        QStringLiteral("TB_NFC_ITEM"),        QStringLiteral("TB_NFC_TRANSPORTADOR"),  QStringLiteral("TB_NFC_CENTROCUSTOS"),
        QStringLiteral("TB_NFC_PROD_RURAL"),  QStringLiteral("TB_NFCOMPRA"),           QStringLiteral("TB_LOTE"),
        QStringLiteral("TB_FUNC_AUDITORIA_SIS")};
    return t;
}

// While alive, every insert into `tabela` fails (a trigger raising an exception).
class GatilhoQueFalha
{
public:
    // The exception and trigger names are fixed, so two of these objects cannot be alive at once,
    // whatever their tables.
    explicit GatilhoQueFalha(const QString &tabela)
    {
        // The exception comes first because the trigger's body names it.
        Executa(QStringLiteral("create exception EX_TESTE_COMPRA 'falha de teste'"));
        Executa(QStringLiteral("create trigger TG_TESTE_FALHA for %1 before insert as begin exception "
                               "EX_TESTE_COMPRA; end")
                    .arg(tabela));
    }
    ~GatilhoQueFalha()
    {
        // The reverse of the creation order: the database refuses to drop an exception that a
        // trigger still uses.
        Executa(QStringLiteral("drop trigger TG_TESTE_FALHA"));
        Executa(QStringLiteral("drop exception EX_TESTE_COMPRA"));
    }
    // A copy would drop the same trigger and exception a second time when destroyed.
    GatilhoQueFalha(const GatilhoQueFalha &) = delete;
    GatilhoQueFalha &operator=(const GatilhoQueFalha &) = delete;
};

// Products: 2001 "PARAFUSO" bought in boxes of 12 with lots, stock 10 at 5,00, margin 30 %; 2002
// "FURADEIRA" kept by serial; the CFOPs 1102 and 1910; the cash, payables and purchase accounts; the
// supplier 123 and the carrier 34 (with CNPJ).
inline void Prepara()
{
    // What earlier saves recorded goes first, then the products, then the suppliers and units, so
    // that no row is removed while a recorded purchase still points to it.
    TestDatabase::instance().emptyTables(TabelasGravadas());
    items::LimpaTabelas();
    TestDatabase::instance().emptyTables({QStringLiteral("TB_UNI_MEDIDA"), QStringLiteral("TB_FORNECEDOR"), QStringLiteral("TB_NFVENDA_GEN_ID")});
    // Routines that use the global connection instead of receiving one must work on the test
    // database too.
    shared::ConexaoPrincipal = &Conexao();
    // New lots take keys above the ones the tests insert themselves.
    Executa(QStringLiteral("alter sequence GEN_TB_LOTE_ID restart with 100"));
    // The first number is the ID_ESTOQUE and the second the ID_IDENTIFICADOR: the updates below
    // reach the same product as 1001 in TB_ESTOQUE and as 2001 in TB_EST_PRODUTO. Items, lots and
    // serials use the second one.
    items::InsereProduto({1001, 2001, QStringLiteral("PARAFUSO")});
    items::InsereProduto({1002, 2002, QStringLiteral("FURADEIRA")});
    Executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 10, PRC_MEDIO = 5 where ID_IDENTIFICADOR = 2001"));
    Executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 0, PRC_MEDIO = 0 where ID_IDENTIFICADOR = 2002"));
    Executa(QStringLiteral("update TB_ESTOQUE set MARGEM_LB = 30, PRC_VENDA = 12, PRC_CUSTO = 5 where ID_ESTOQUE = 1001"));
    Executa(QStringLiteral("update TB_ESTOQUE set GRADE_SERIE = 'S', MARGEM_LB = 0, PRC_VENDA = 300 where ID_ESTOQUE = 1002"));
    // One CX counts as 12 units, so the two boxes of CompraDoisItens bring 24 units, the sum its
    // lots must reach.
    Executa(QStringLiteral("insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR) values ('CX', 2, 12)"));
    // TB_CFOP_SIS is not emptied above, so the rows may be there from an earlier test; a plain
    // insert would then fail on the key.
    for (const char *cfop : {"1102", "1910"})
        Executa(QStringLiteral("update or insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values (?, 'S', 'N')"),
                {QString::fromLatin1(cfop)});
    Executa(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, INSC_ESTAD) values "
                           "(123, 'DISTRIBUIDORA ALFA LTDA', '45.997.418/0001-53', 'A', 'PR1234')"));
    // The carrier lives in the supplier table as well. Contexto repeats its id and CNPJ, so a
    // change here has to be made there too.
    Executa(QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME, CNPJ, STATUS, ID_RAMO) values "
                           "(34, 'TRANSPORTES GAMA', '11.222.333/0001-81', 'A', 34)"));
    shared::GravaParametro(Conexao(), QStringLiteral("CTA_CAIXA"), QStringLiteral("5"), QString());
    shared::GravaParametro(Conexao(), QStringLiteral("CTA_CTAS_PAGAR"), QStringLiteral("40"), QString());
    shared::GravaParametro(Conexao(), QStringLiteral("CASAS_DEC_PRECO"), QStringLiteral("2"), QString());
}

// One item typed in the window: quantity, unit, unit price, discount; CST 000, CFOP 1102.
inline void Item(TDadosNFCompra &d, int ident, const char *desc, const char *qtd, const char *unidade,
                 const char *unit, const char *desconto, int conversor, int operacao)
{
    // NovaLinha leaves the new row open for typing, which is why no append or edit comes before
    // the fields; the post at the end closes it.
    d.NovaLinha();
    auto &i = d.cdsNFC_Item;
    i.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(ident);
    i.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QString::fromLatin1(desc));
    i.fieldByName(QStringLiteral("UNI_MEDIDA")).setAsString(QString::fromLatin1(unidade));
    i.fieldByName(QStringLiteral("QTD_ITEM")).setAsCurrency(R(qtd));
    i.fieldByName(QStringLiteral("VLR_UNIT")).setAsCurrency(R(unit));
    // Two boxes at 50 give 100 gross, and less the discount of 10 the item totals 90. The header
    // totals are typed apart in CompraDoisItens and do not follow from this.
    const Currency bruto = R(qtd).multiplied(R(unit));
    i.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(bruto);
    i.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(R(desconto));
    i.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(bruto - R(desconto));
    i.fieldByName(QStringLiteral("CONVERSOR")).setAsCurrency(Currency(conversor));
    i.fieldByName(QStringLiteral("OPERACAO")).setAsInteger(operacao);
    i.fieldByName(QStringLiteral("CST")).setAsString(QStringLiteral("000"));
    i.fieldByName(QStringLiteral("CFOP")).setAsString(QStringLiteral("1102"));
    i.post();
}

// The lot belongs to the item through `numItem`, not through the current row of the items dataset.
// With `idLote` 0 the ID_LOTE field stays unset, as for both lots of CompraDoisItens.
inline void Lote(TDadosNFCompra &d, int numItem, const char *numero, const char *validade, const char *qtd,
                 int idLote = 0)
{
    auto &l = d.CDSLOTE;
    // The first lot of a purchase creates the dataset; later calls find it active and append, so
    // the lots already typed are kept.
    if (!l.active())
        backoffice::items::CriaCDSLOTE(l);
    l.append();
    l.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(numItem);
    l.fieldByName(QStringLiteral("NUM_LOTE")).setAsString(QString::fromLatin1(numero));
    // `validade` must be in the form 2028-01-31. With a null QTime the QDateTime stands at
    // midnight.
    l.fieldByName(QStringLiteral("DT_VALIDAD")).setValue(QDateTime(QDate::fromString(QString::fromLatin1(validade), Qt::ISODate), QTime()));
    l.fieldByName(QStringLiteral("QTD_ENTRADA")).setAsCurrency(R(qtd));
    l.fieldByName(QStringLiteral("QTD_ATUALIZAR")).setAsCurrency(R(qtd));
    l.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("I"));
    if (idLote)
        l.fieldByName(QStringLiteral("ID_LOTE")).setAsInteger(idLote);
    l.post();
}

// One call per unit: an item with quantity 2 needs two serials. Unlike Lote, this does not create
// the dataset, so it has to be open already.
inline void Serial(TDadosNFCompra &d, int numItem, int ident, const char *numero)
{
    auto &s = d.CDSNFC_SERIAL;
    s.append();
    s.fieldByName(QStringLiteral("NUM_ITEM")).setAsInteger(numItem);
    s.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(ident);
    s.fieldByName(QStringLiteral("NUM_SERIAL")).setAsString(QString::fromLatin1(numero));
    s.post();
}

inline void Parcela(TDadosNFCompra &d, const QDate &vencimento, const char *valor)
{
    auto &p = d.CDSCONTA_PAGAR();
    p.append();
    // The same issue date as the header typed in CompraDoisItens; move both together.
    p.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(QDateTime(QDate(2026, 12, 20), QTime()));
    p.fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDateTime(vencimento, QTime()));
    p.fieldByName(QStringLiteral("VLR_CTAPAG")).setAsCurrency(R(valor));
    p.fieldByName(QStringLiteral("ID_PORTADOR")).setAsInteger(1);
    p.post();
}

// The access key of the supplier's NF-e number `numero`, series 1, model 55.
inline QString ChaveDeAcesso(int numero)
{
    // state, year and month, the supplier's CNPJ, model, series, number, issue kind, code, check digit
    return QStringLiteral("41261245997418000153") + QStringLiteral("55") + QStringLiteral("001") +
           QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) + QStringLiteral("1") + QStringLiteral("12345678") +
           QStringLiteral("9");
}

// Number 1234/1/55 issued 20/12/2026 (with its access key), entered 21/12: item 1 two boxes of PARAFUSO (12 a box) at 50,00 less
// 10,00 with two lots ("L-1" already in stock, "L-2" new), item 2 two FURADEIRA at 105,00 with two serials,
// carrier 34, producer reference, three instalments of 100,00 (total 300,00).
inline void CompraDoisItens(TDadosNFCompra &d)
{
    // The new note comes first, then the header, then the items, because lots and serials name
    // their items by the numbers 1 and 2 that follow from the typing order.
    d.NovaNota();
    auto &cab = d.CDSNFCOMPRA();
    cab.edit();
    cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(1234);
    cab.fieldByName(QStringLiteral("NF_SERIE")).setAsString(QStringLiteral("1"));
    cab.fieldByName(QStringLiteral("NF_MODELO")).setAsString(QStringLiteral("55"));
    cab.fieldByName(QStringLiteral("ID_FORNEC")).setAsInteger(123);
    cab.fieldByName(QStringLiteral("ID_FMAPGTO")).setAsInteger(5);
    cab.fieldByName(QStringLiteral("ID_PARCELA")).setAsInteger(3);
    cab.fieldByName(QStringLiteral("ID_CTAPLA_ORIGEM")).setAsInteger(60);
    cab.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(QDateTime(QDate(2026, 12, 20), QTime()));
    cab.fieldByName(QStringLiteral("DT_ENTRADA")).setValue(QDateTime(QDate(2026, 12, 21), QTime()));
    cab.fieldByName(QStringLiteral("TIPO_FRETE")).setAsString(QStringLiteral("0"));
    cab.fieldByName(QStringLiteral("PLA_VEICULO")).setAsString(QStringLiteral("ABC1D23"));
    cab.fieldByName(QStringLiteral("UF_VEICULO")).setAsString(QStringLiteral("PR"));
    cab.fieldByName(QStringLiteral("PR_NF_NUMERO")).setAsString(QStringLiteral("778"));
    cab.fieldByName(QStringLiteral("PR_NF_SERIE")).setAsString(QStringLiteral("1"));
    cab.fieldByName(QStringLiteral("PR_NF_MODELO")).setAsString(QStringLiteral("04"));
    cab.fieldByName(QStringLiteral("PR_ANO_MES")).setAsString(QStringLiteral("12/2026"));
    cab.fieldByName(QStringLiteral("NFE_ORIGEM")).setAsString(ChaveDeAcesso(1234));
    // Typed by hand to agree with the items and instalments: 100 + 210 = 310, less 10 gives 300,
    // which is 3 x 100. Changing an item price means changing these and the totals in
    // AbreComoAJanela.
    cab.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(R("310"));
    cab.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(R("10"));
    cab.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("300"));
    cab.post();
    d.estado.ComboBoxFrete = QStringLiteral("0 - Por conta do emitente");
    d.estado.EditCFOP = QStringLiteral("1102");
    Item(d, 2001, "PARAFUSO", "2", "CX", "50", "10", 12, 2);
    Item(d, 2002, "FURADEIRA", "2", "UN", "105", "0", 1, 2);
    auto &i = d.cdsNFC_Item;
    // The cursor stands on the second item after the typing. Only the first item gets PIS, COFINS
    // and IPI codes, so the purchase holds one item with them and one without.
    i.first();
    i.edit();
    i.fieldByName(QStringLiteral("CST_PIS")).setAsString(QStringLiteral("50"));
    i.fieldByName(QStringLiteral("CST_COFINS")).setAsString(QStringLiteral("50"));
    i.fieldByName(QStringLiteral("CST_IPI")).setAsString(QStringLiteral("49"));
    i.post();
    // 10 + 14 = 24 units, the two boxes of 12 of item 1.
    Lote(d, 1, "L-1", "2028-01-31", "10");
    Lote(d, 1, "L-2", "2028-06-30", "14");
    Serial(d, 2, 2002, "SN-A");
    Serial(d, 2, 2002, "SN-B");
    // The instalments fall due on 20/01, 20/02 and 20/03/2027.
    for (int n = 1; n <= 3; ++n)
        Parcela(d, QDate(2026, 12, 20).addMonths(n), "100");
}

inline TContextoGravacaoNFCompra Contexto()
{
    // The values repeat what Prepara and CompraDoisItens wrote: carrier 34 with its CNPJ, the
    // supplier's state registration, account 60 and a plan of three instalments.
    TContextoGravacaoNFCompra c;
    c.gfrNatureza = QStringLiteral("F");
    c.textoFormaPagamento = QStringLiteral("Prazo");
    c.textoParcelamento = QStringLiteral("3x");
    c.utilizacaoFormaPagamento = QStringLiteral("N");
    c.idParcela = 3;
    c.nParcelasPlano = 3;
    c.idTransportadora = 34;
    c.cnpjTransportadora = QStringLiteral("11.222.333/0001-81");
    c.ieFornecedor = QStringLiteral("PR1234");
    c.idPlanoContas = 60;
    c.custo.bSubtrai_ICMS_Custo = true;
    return c;
}

// The recorded purchase read back as the window reads it, with what the window shows beside the datasets
// (the nature's CFOP, the freight text and the totals its computation shows after opening).
inline void AbreComoAJanela(TDadosNFCompra &d, int id)
{
    // A failed ASSERT leaves this function only; the calling test goes on with whatever the
    // datasets hold.
    const auto a = backoffice::purchase_form::AbreNFCompraGravada(d, Conexao(), id);
    ASSERT_TRUE(a.aberta) << a.mensagem.toStdString();
    d.estado.ComboBoxFrete = QStringLiteral("0 - Por conta do emitente");
    d.estado.EditCFOP = QStringLiteral("1102");
    auto &cab = d.CDSNFCOMPRA();
    // Ends an edit the opening may have left pending, before a new one begins.
    cab.checkBrowseMode();
    cab.edit();
    // These totals fit the purchase of CompraDoisItens and no other, whatever `id` is passed.
    cab.fieldByName(QStringLiteral("VLR_TOTPROD")).setAsCurrency(R("310"));
    cab.fieldByName(QStringLiteral("VLR_TOTAL")).setAsCurrency(R("300"));
    cab.post();
}

} // namespace tavil::test::compra_save
