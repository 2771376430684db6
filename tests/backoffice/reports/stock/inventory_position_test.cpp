// SP_SINTEGRA_74, the stock position of every product at a date, and SP_MOVIMENTO, a product's movements,
// against the procedures they replaced (SP_SINTEGRA_74_POR_PRODUTO, kept here: one lookup of each source of
// movement and one of the last purchase per product; SP_MOVIMENTO_POR_PRODUTO, the earlier definition the
// build script keeps: each kind of document looked up for the product), over products with and without each
// kind of movement, in other units, of documents that do not count, and purchases that tie.
#include <QDate>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "stock_fixture.h"
#include "support/test_database.h"

using namespace tavil;
namespace est = tavil::testes::estoque;

namespace {

using est::conexao;
using est::exec;

const char *const kProcedimentoPorProduto = R"(
CREATE OR ALTER PROCEDURE SP_SINTEGRA_74_POR_PRODUTO (DATA DATE)
RETURNS (VDESCRICAO VARCHAR(120), VID_IDENTIF INTEGER, VCOD_NCM VARCHAR(8), VQTD_ATUAL NUMERIC(18,4),
         VUNI_MEDIDA VARCHAR(6), VPRC_CUSTO NUMERIC(18,4), VPRC_MEDIO NUMERIC(18,4), VPRC_VENDA NUMERIC(18,4),
         VCST_ICMS VARCHAR(3), VTIPO_ITEM_DESC VARCHAR(60), VPRC_VENDA_PERIODO NUMERIC(18,4))
AS
DECLARE VARIABLE MOVIDO NUMERIC(18,4);
DECLARE VARIABLE ULTIMA DATE;
BEGIN
    ULTIMA = DATEADD(1 DAY TO DATA);
    FOR SELECT E.DESCRICAO, I.ID_IDENTIFICADOR, P.COD_NCM, COALESCE(P.QTD_ATUAL, 0), E.UNI_MEDIDA,
               COALESCE(E.PRC_CUSTO, 0), COALESCE(P.PRC_MEDIO, 0), COALESCE(E.PRC_VENDA, 0), P.CST, T.DESCRICAO
          FROM TB_EST_IDENTIFICADOR I
          JOIN TB_ESTOQUE E ON E.ID_ESTOQUE = I.ID_ESTOQUE
          JOIN TB_EST_PRODUTO P ON P.ID_IDENTIFICADOR = I.ID_IDENTIFICADOR
          LEFT JOIN TB_EST_TIPO_ITEM_SIS T ON T.ID_TIPOITEM = E.ID_TIPOITEM
          INTO :VDESCRICAO, :VID_IDENTIF, :VCOD_NCM, :VQTD_ATUAL, :VUNI_MEDIDA, :VPRC_CUSTO, :VPRC_MEDIO,
               :VPRC_VENDA, :VCST_ICMS, :VTIPO_ITEM_DESC
    DO
    BEGIN
        IF (EXISTS(SELECT 1 FROM TB_NFV_ITEM X JOIN TB_NFVENDA N ON N.ID_NFVENDA = X.ID_NFVENDA
                    WHERE X.ID_IDENTIFICADOR = :VID_IDENTIF AND N.DT_EMISSAO >= :ULTIMA)
            OR EXISTS(SELECT 1 FROM TB_NFC_ITEM X JOIN TB_NFCOMPRA N ON N.ID_NFCOMPRA = X.ID_NFCOMPRA
                       WHERE X.ID_IDENTIFICADOR = :VID_IDENTIF AND N.DT_ENTRADA >= :ULTIMA)
            OR EXISTS(SELECT 1 FROM TB_CUPOM_ITEM X JOIN TB_CUPOM N ON N.ID_CUPOM = X.ID_CUPOM
                       WHERE X.ID_IDENTIF = :VID_IDENTIF AND N.DT_CUPOM >= :ULTIMA)
            OR EXISTS(SELECT 1 FROM TB_NFMANUAL_ITEM X JOIN TB_NFMANUAL N ON N.ID_NFMANUAL = X.ID_NFMANUAL
                       WHERE X.ID_IDENTIFICADOR = :VID_IDENTIF AND N.DT_EMISSAO >= :ULTIMA)
            OR EXISTS(SELECT 1 FROM TB_EST_COMP_PRODUCAO X
                       WHERE X.ID_IDENTIFICADOR = :VID_IDENTIF AND X.DT_COMPPRO >= :ULTIMA)
            OR EXISTS(SELECT 1 FROM TB_EST_COMP_ITEM_USADO X
                       WHERE X.ID_IDENTIFICADOR = :VID_IDENTIF AND X.DT_BAIXA >= :ULTIMA)
            OR EXISTS(SELECT 1 FROM TB_EST_FICHATECNICA X WHERE X.ID_IDENT_INSUMO = :VID_IDENTIF)
            OR EXISTS(SELECT 1 FROM TB_EST_SALDO_ALTERADO X
                       WHERE X.ID_IDENTIFICADOR = :VID_IDENTIF AND X.DATA >= :ULTIMA)) THEN
        BEGIN
            SELECT SUM(CASE WHEN M.OPERACAO = 1 AND COALESCE(M.CONVERSOR, 0) <> 0
                            THEN M.QTD_ITEM / M.CONVERSOR
                            ELSE M.QTD_ITEM * COALESCE(NULLIF(M.CONVERSOR, 0), 1) END)
              FROM SP_MOVIMENTO_POR_PRODUTO(:ULTIMA, DATE '9999-12-31', :VID_IDENTIF) M
             WHERE COALESCE(M.STATUS, '') = ''
              INTO :MOVIDO;
            VQTD_ATUAL = VQTD_ATUAL - COALESCE(MOVIDO, 0);
        END
        SELECT FIRST 1 CASE WHEN COALESCE(X.QTD_ITEM, 0) = 0 THEN :VPRC_CUSTO ELSE X.VLR_TOTAL / X.QTD_ITEM END
          FROM TB_NFC_ITEM X JOIN TB_NFCOMPRA N ON N.ID_NFCOMPRA = X.ID_NFCOMPRA
         WHERE X.ID_IDENTIFICADOR = :VID_IDENTIF AND N.DT_ENTRADA < :ULTIMA
           AND COALESCE(N.STATUS, '') NOT IN ('C', 'X') AND COALESCE(X.EST_BX, 'S') <> 'N'
         ORDER BY N.DT_ENTRADA DESC, N.ID_NFCOMPRA DESC
          INTO :VPRC_CUSTO;
        VPRC_VENDA_PERIODO = VPRC_VENDA;
        SUSPEND;
    END
END)";

// The definition of SP_MOVIMENTO the build script had before V_MOVIMENTO, as SP_MOVIMENTO_POR_PRODUTO.
QString movimentoPorProduto()
{
    QFile arquivo(QStringLiteral(TAVIL_SOURCE_DIR "/db/script.sql"));
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(arquivo.readAll());
    const qsizetype secao = script.indexOf(QStringLiteral("\n[2024.004.06]"));
    const QString cabeca = QStringLiteral("CREATE OR ALTER PROCEDURE SP_MOVIMENTO (");
    const qsizetype inicio = script.lastIndexOf(cabeca, secao);
    const qsizetype fim = script.indexOf(QStringLiteral("\nEND;;"), inicio);
    EXPECT_TRUE(secao > 0 && inicio > 0 && fim > inicio);
    return QStringLiteral("CREATE OR ALTER PROCEDURE SP_MOVIMENTO_POR_PRODUTO (") +
           script.mid(inicio + cabeca.size(), fim + 4 - inicio - cabeca.size());
}

void CriaProcedimentosPorProduto()
{
    conexao().executeImmediate(movimentoPorProduto());
    conexao().executeImmediate(QString::fromUtf8(kProcedimentoPorProduto));
}

void produto(int id, const char *descricao, double qtd, double custo, int tipo = 0)
{
    exec(QStringLiteral("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, UNI_MEDIDA, PRC_CUSTO, PRC_VENDA, "
                        "ID_TIPOITEM, STATUS) values (%1, '%2', 'UN', %3, %4, %5, 'A')")
             .arg(id)
             .arg(QLatin1String(descricao))
             .arg(custo)
             .arg(custo * 2)
             .arg(tipo));
    exec(QStringLiteral("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (%1, %1)")
             .arg(id));
    exec(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_NCM, CST, PRC_MEDIO) "
                        "values (%1, %2, '61091000', '000', %3)")
             .arg(id)
             .arg(qtd)
             .arg(custo - 1));
}

void compra(int nota, const char *data, const char *status = "F")
{
    exec(
        QStringLiteral("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, STATUS, DT_ENTRADA) values (%1, %1, "
                       "'%2', '%3')")
            .arg(nota)
            .arg(QLatin1String(status))
            .arg(QLatin1String(data)));
}

void itemCompra(int item, int nota, const QString &produto, const QString &qtd, const QString &total,
                const char *baixa = "S", const char *conversor = "null", const char *operacao = "null")
{
    exec(QStringLiteral(
             "insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL, "
             "EST_BX, CONVERSOR, OPERACAO) values (%1, %2, %3, %4, %5, '%6', %7, %8)")
             .arg(item)
             .arg(nota)
             .arg(produto, qtd, total, QLatin1String(baixa), QLatin1String(conversor),
                  QLatin1String(operacao)));
}

void venda(int nota, int produto, double qtd, const char *data, const char *status = "F",
           const char *modelo = "GR", const char *unidade = "UN", const char *baixa = "S")
{
    exec(QStringLiteral(
             "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO, STATUS, ENT_SAI, DT_EMISSAO) "
             "values (%1, %1, '%2', '%3', 1, '%4')")
             .arg(nota)
             .arg(QLatin1String(modelo), QLatin1String(status), QLatin1String(data)));
    exec(QStringLiteral(
             "insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, UNI_MEDIDA, "
             "EST_BX) values (%1, %1, %2, %3, '%4', '%5')")
             .arg(nota)
             .arg(produto)
             .arg(qtd)
             .arg(QLatin1String(unidade), QLatin1String(baixa)));
}

// Products 7001-7021 and 7030-7037 entered out of code order, each with the movement or purchases its comment
// says.
void CarregaPosicoes()
{
    test::TestDatabase::instance().emptyTables({"TB_INVENTARIO",
                                                "TB_EST_QTD_HISTORICO",
                                                "TB_NFVENDA_FMAPAGTO_NFCE",
                                                "TB_EST_FORNECEDOR",
                                                "TB_NFC_ITEM",
                                                "TB_NFCOMPRA",
                                                "TB_NFV_ITEM",
                                                "TB_NFVENDA",
                                                "TB_CUPOM_ITEM",
                                                "TB_CUPOM",
                                                "TB_NFMANUAL_ITEM",
                                                "TB_NFMANUAL",
                                                "TB_EST_COMP_ITEM_USADO",
                                                "TB_EST_COMP_PRODUCAO",
                                                "TB_EST_FICHATECNICA",
                                                "TB_EST_SALDO_ALTERADO",
                                                "TB_EST_PRODUTO_LOCAIS",
                                                "TB_EST_PRODUTO",
                                                "TB_EST_IDENTIFICADOR",
                                                "TB_ESTOQUE"});
    for (int id : {7012, 7003, 7020, 7001, 7002, 7019, 7004, 7005, 7006, 7007, 7008, 7009, 7010, 7011, 7013,
                   7014, 7015, 7016, 7017, 7018, 7021, 7037, 7030, 7031, 7032, 7033, 7034, 7035, 7036})
        produto(id, QStringLiteral("PRODUTO %1").arg(id).toLatin1().constData(), 10 + id % 7, 5 + id % 3,
                id % 2 ? 0 : 4);
    // 7019 has no stock row (not listed)
    exec(QStringLiteral("delete from TB_EST_PRODUTO where ID_IDENTIFICADOR = 7019"));
    // 7001: nothing. 7002: sold 3 after the date, and 1 before it. 7011: sold after the date on a cancelled
    // invoice. 7012: sold only before the date.
    venda(1, 7002, 3, "2024-01-05");
    venda(2, 7002, 1, "2023-12-20");
    venda(3, 7011, 4, "2024-01-06", "C");
    venda(4, 7012, 2, "2023-10-01");
    // 7003: bought 5 after the date (and nothing before it: its own cost)
    compra(10, "2024-01-08");
    itemCompra(10, 10, QStringLiteral("7003"), QStringLiteral("5"), QStringLiteral("40"));
    // 7004: a coupon line after the date; 7005: a manual invoice line after it
    exec(QStringLiteral("insert into TB_CUPOM (ID_CUPOM, DT_CUPOM) values (1, '2024-01-09')"));
    exec(QStringLiteral(
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, UNI_MEDIDA) values "
        "(1, 1, 7004, 2, 'UN')"));
    exec(QStringLiteral("insert into TB_NFMANUAL (ID_NFMANUAL, DT_EMISSAO) values (1, '2024-01-10')"));
    exec(QStringLiteral("insert into TB_NFMANUAL_ITEM (ID_MANITEM, ID_NFMANUAL, ID_IDENTIFICADOR, QTD_ITEM, "
                        "UNI_MEDIDA) values (1, 1, 7005, 6, 'UN')"));
    // 7006 made after the date with 7007 used in it; 7008 an input of 7009's technical sheet, 7009 sold after
    exec(QStringLiteral(
        "insert into TB_EST_COMP_PRODUCAO (ID_COMPPRO, ID_IDENTIFICADOR, DT_COMPPRO, QT_COMPPRO, "
        "GERADO) values (1, 7006, '2024-01-11', 2, 'S')"));
    exec(QStringLiteral("insert into TB_EST_COMP_ITEM_USADO (ID_ITEMCOMP, ID_COMPPROD, ID_IDENTIFICADOR, "
                        "DT_BAIXA, QTD_ITEM) values (1, 1, 7007, '2024-01-11', 3)"));
    exec(QStringLiteral(
        "insert into TB_EST_FICHATECNICA (ID_ESTOQUE, ID_IDENT_INSUMO, QTD) values (7009, 7008, 2)"));
    venda(5, 7009, 1, "2024-01-12");
    // 7010: its quantity changed by hand after the date; 6999 and 9999: movements of codes with no product
    exec(QStringLiteral(
        "insert into TB_EST_SALDO_ALTERADO (ID, ID_IDENTIFICADOR, SALDO_ANTIGO, SALDO_NOVO, DATA) "
        "values (1, 7010, 4, 11, '2024-01-13 10:00:00')"));
    exec(QStringLiteral(
        "insert into TB_EST_SALDO_ALTERADO (ID, ID_IDENTIFICADOR, SALDO_ANTIGO, SALDO_NOVO, DATA) "
        "values (2, 6999, 4, 11, '2024-01-13 10:00:00')"));
    venda(6, 9999, 1, "2024-01-12");
    // purchases up to the date: 7013 at two dates (the later counts); 7014 twice on one day (the later
    // invoice); 7015 and 7021 twice on one invoice (its first line, entered first or not); 7016 last bought
    // with no quantity (its own cost); 7017 last bought with no value (no cost); 7018 last bought on a
    // cancelled, a voided and a line that moved no stock (the earlier valid one); 7020 bought before and
    // after the date; 6999 a code with no product
    compra(20, "2023-03-01");
    compra(21, "2023-09-01");
    compra(22, "2023-09-01");
    compra(23, "2023-11-30", "C");
    compra(24, "2023-12-01", "X");
    compra(25, "2023-12-31");
    itemCompra(20, 21, QStringLiteral("7013"), QStringLiteral("2"), QStringLiteral("30"));
    itemCompra(21, 20, QStringLiteral("7013"), QStringLiteral("2"), QStringLiteral("10"));
    itemCompra(22, 22, QStringLiteral("7014"), QStringLiteral("4"), QStringLiteral("30"));
    itemCompra(23, 21, QStringLiteral("7014"), QStringLiteral("4"), QStringLiteral("10"));
    itemCompra(24, 25, QStringLiteral("7015"), QStringLiteral("2"), QStringLiteral("9"));
    itemCompra(25, 25, QStringLiteral("7015"), QStringLiteral("3"), QStringLiteral("21"));
    itemCompra(26, 20, QStringLiteral("7016"), QStringLiteral("2"), QStringLiteral("50"));
    itemCompra(27, 25, QStringLiteral("7016"), QStringLiteral("0"), QStringLiteral("50"));
    itemCompra(28, 25, QStringLiteral("7017"), QStringLiteral("3"), QStringLiteral("null"));
    itemCompra(29, 20, QStringLiteral("7018"), QStringLiteral("1"), QStringLiteral("13"));
    itemCompra(30, 23, QStringLiteral("7018"), QStringLiteral("1"), QStringLiteral("80"));
    itemCompra(31, 24, QStringLiteral("7018"), QStringLiteral("1"), QStringLiteral("90"));
    itemCompra(32, 25, QStringLiteral("7018"), QStringLiteral("1"), QStringLiteral("70"), "N");
    itemCompra(33, 21, QStringLiteral("7020"), QStringLiteral("3"), QStringLiteral("10"));
    itemCompra(34, 10, QStringLiteral("7020"), QStringLiteral("1"), QStringLiteral("99"));
    itemCompra(35, 21, QStringLiteral("6999"), QStringLiteral("1"), QStringLiteral("99"));
    itemCompra(37, 25, QStringLiteral("7021"), QStringLiteral("1"), QStringLiteral("8"));
    itemCompra(36, 25, QStringLiteral("7021"), QStringLiteral("1"), QStringLiteral("3"));
    // after the date: 7030 sold 2 boxes of 12; 7031 bought 12 in packs of 6 (the line's own factor,
    // dividing); 7032 sold on an NF-e never authorized; 7033 on a coupon line cancelled; 7034 the input
    // (0.3333 each) of 7035's sheet, 7035 sold 0.5 on an invoice and 0.5 on a coupon; 7036 made on an order
    // not generated; 7037 sold on a line that moves no stock
    exec(QStringLiteral(
        "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR) values ('CX', 0, 12) "
        "matching (UNIDADE)"));
    venda(30, 7030, 2, "2024-01-20", "F", "GR", "CX");
    itemCompra(40, 10, QStringLiteral("7031"), QStringLiteral("12"), QStringLiteral("60"), "S", "6", "1");
    venda(31, 7032, 3, "2024-01-21", "F", "55");
    exec(QStringLiteral("insert into TB_CUPOM (ID_CUPOM, DT_CUPOM) values (2, '2024-01-22')"));
    exec(QStringLiteral("insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, UNI_MEDIDA, "
                        "ITEM_CANCEL) values (2, 2, 7033, 5, 'UN', 'S')"));
    exec(QStringLiteral(
        "insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, UNI_MEDIDA) values "
        "(3, 2, 7035, 0.5, 'UN')"));
    exec(QStringLiteral(
        "insert into TB_EST_FICHATECNICA (ID_ESTOQUE, ID_IDENT_INSUMO, QTD) values (7035, 7034, 0.3333)"));
    venda(32, 7035, 0.5, "2024-01-23");
    exec(QStringLiteral(
        "insert into TB_EST_COMP_PRODUCAO (ID_COMPPRO, ID_IDENTIFICADOR, DT_COMPPRO, QT_COMPPRO, "
        "GERADO) values (2, 7036, '2024-01-24', 5, 'N')"));
    venda(33, 7037, 4, "2024-01-25", "F", "GR", "UN", "N");
}

// The procedure's rows as it gives them, each as "code description ncm qty unit cost average sale cst type
// period-sale".
QStringList posicoes(const QString &procedimento, const QDate &data, bool ordenadas)
{
    platform::db::Query q(
        conexao(), QStringLiteral("select * from %1(:D)%2")
                       .arg(procedimento, ordenadas ? QStringLiteral(" order by VID_IDENTIF") : QString()));
    if (data.isValid()) // else NULL
        q.param(QStringLiteral("D")).setDate(data);
    q.open();
    QStringList linhas;
    for (; !q.eof(); q.next()) {
        QStringList campos;
        for (int i = 0; i < q.fieldCount(); ++i)
            campos << (q.field(i).isNull() ? QStringLiteral("<nulo>") : q.field(i).asString());
        linhas << campos.join(u' ');
    }
    return linhas;
}

QString linhaDe(const QStringList &linhas, int id)
{
    for (const QString &l : linhas)
        if (l.section(u' ', 2, 2) == QString::number(id))
            return l;
    return {};
}

TEST(PosicaoEstoque, EachSourceReadOnceGivesTheRowsOfTheLookupPerProduct)
{
    CarregaPosicoes();
    CriaProcedimentosPorProduto();
    for (const QDate &data : {QDate(2023, 12, 31), QDate(2023, 6, 30), QDate(2023, 1, 1), QDate(2024, 12, 31),
                              QDate(2023, 9, 1), QDate()}) {
        const QStringList atual = posicoes(QStringLiteral("SP_SINTEGRA_74"), data, false);
        EXPECT_EQ(atual.size(), 28) << data.toString().toStdString();
        EXPECT_EQ(atual, posicoes(QStringLiteral("SP_SINTEGRA_74_POR_PRODUTO"), data, true))
            << data.toString().toStdString();
        EXPECT_EQ(atual, posicoes(QStringLiteral("SP_SINTEGRA_74"), data, true)) << "in code order";
    }
}

// A product's movements read from V_MOVIMENTO are those each kind of document gave for it, in the same order.
TEST(PosicaoEstoque, MovementsOfAProductAsEachDocumentGaveThem)
{
    CarregaPosicoes();
    CriaProcedimentosPorProduto();
    const auto linhas = [](const QString &procedimento, int produto, const char *de, const char *ate) {
        platform::db::Query q(conexao(), QStringLiteral("select * from %1('%2', '%3', %4)")
                                             .arg(procedimento, QLatin1String(de), QLatin1String(ate))
                                             .arg(produto));
        q.open();
        QStringList l;
        for (; !q.eof(); q.next()) {
            QStringList campos;
            for (int i = 0; i < q.fieldCount(); ++i)
                campos << (q.field(i).isNull() ? QStringLiteral("<nulo>") : q.field(i).asString());
            l << campos.join(u'|');
        }
        return l;
    };
    int comMovimento = 0;
    for (int produto = 6999; produto <= 7040; ++produto)
        for (const auto &periodo :
             {std::pair{"2023-01-01", "2024-12-31"}, std::pair{"2024-01-01", "9999-12-31"},
              std::pair{"2023-12-20", "2024-01-06"}}) {
            const QStringList atual =
                linhas(QStringLiteral("SP_MOVIMENTO"), produto, periodo.first, periodo.second);
            EXPECT_EQ(atual, linhas(QStringLiteral("SP_MOVIMENTO_POR_PRODUTO"), produto, periodo.first,
                                    periodo.second))
                << produto << " " << periodo.first;
            comMovimento += atual.isEmpty() ? 0 : 1;
        }
    EXPECT_GE(comMovimento, 40);
}

TEST(PosicaoEstoque, QuantityAtTheDateAndCostOfTheLastValidPurchase)
{
    CarregaPosicoes();
    const QStringList linhas = posicoes(QStringLiteral("SP_SINTEGRA_74"), QDate(2023, 12, 31), false);
    struct Caso
    {
        int id;
        const char *quantidade;
        const char *custo;
    };
    // the quantity is 10 + id % 7 less what moved after the date, the product's cost 5 + id % 3
    const Caso casos[] = {
        {7001, "11", "7"},      {7002, "15", "5"},   {7003, "8", "6"},       {7004, "16", "7"},
        {7005, "21", "5"},      {7006, "14", "6"},   {7007, "13", "7"},      {7008, "13", "5"},
        {7009, "13", "6"},      {7010, "6", "7"},    {7011, "14", "5"},      {7012, "15", "6"},
        {7013, "16", "15"},     {7014, "10", "7.5"}, {7015, "11", "4.5"},    {7016, "12", "7"},
        {7017, "13", "<nulo>"}, {7018, "14", "13"},  {7020, "15", "3.3333"}, {7021, "10", "3"},
        {7030, "36", "6"},      {7031, "11", "7"},   {7032, "14", "5"},      {7033, "15", "6"},
        {7034, "16.3334", "7"}, {7035, "11", "5"},   {7036, "11", "6"},      {7037, "12", "7"},
    };
    for (const Caso &c : casos) {
        const QString linha = linhaDe(linhas, c.id);
        ASSERT_FALSE(linha.isEmpty()) << c.id;
        EXPECT_EQ(linha.section(u' ', 4, 4).toDouble(), QString::fromLatin1(c.quantidade).toDouble()) << c.id;
        if (QLatin1String(c.custo) == QLatin1String("<nulo>"))
            EXPECT_EQ(linha.section(u' ', 6, 6), QStringLiteral("<nulo>")) << c.id;
        else
            EXPECT_EQ(linha.section(u' ', 6, 6).toDouble(), QString::fromLatin1(c.custo).toDouble()) << c.id;
    }
    EXPECT_TRUE(linhaDe(linhas, 7019).isEmpty()) << "a code without its stock row";
}

// V_MOVIMENTO as the build script defined it before V_MOVIMENTO_BASE, as V_MOVIMENTO_ANTERIOR.
QString movimentoAnterior()
{
    QFile arquivo(QStringLiteral(TAVIL_SOURCE_DIR "/db/script.sql"));
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(arquivo.readAll());
    const qsizetype base = script.indexOf(QStringLiteral("CREATE OR ALTER VIEW V_MOVIMENTO_BASE ("));
    const QString cabeca = QStringLiteral("CREATE OR ALTER VIEW V_MOVIMENTO (");
    const qsizetype inicio = base > 0 ? script.lastIndexOf(cabeca, base) : -1;
    const qsizetype fim = script.indexOf(QStringLiteral(";;"), inicio);
    EXPECT_TRUE(base > 0 && inicio > 0 && fim > inicio);
    return QStringLiteral("CREATE OR ALTER VIEW V_MOVIMENTO_ANTERIOR (") +
           script.mid(inicio + cabeca.size(), fim - inicio - cabeca.size());
}

// The rows of a query, each of its fields as text ("<nulo>" for null) joined by "|", sorted.
QStringList linhasOrdenadas(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.open();
    QStringList linhas;
    for (; !q.eof(); q.next()) {
        QStringList campos;
        for (int i = 0; i < q.fieldCount(); ++i)
            campos << (q.field(i).isNull() ? QStringLiteral("<nulo>") : q.field(i).asString());
        linhas << campos.join(u'|');
    }
    linhas.sort();
    return linhas;
}

// The columns of a view in order, each with its name, type, scale, length, precision and character set.
QStringList colunasDe(const char *visao)
{
    platform::db::Query q(
        conexao(),
        QStringLiteral(
            "select trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_SCALE, "
            "F.RDB$FIELD_LENGTH, F.RDB$FIELD_PRECISION, F.RDB$CHARACTER_SET_ID, F.RDB$CHARACTER_LENGTH "
            "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "where RF.RDB$RELATION_NAME = '%1' order by RF.RDB$FIELD_POSITION")
            .arg(QLatin1String(visao)));
    q.open();
    QStringList colunas;
    for (; !q.eof(); q.next()) {
        QStringList campos;
        for (int i = 0; i < q.fieldCount(); ++i)
            campos << (q.field(i).isNull() ? QStringLiteral("<nulo>") : q.field(i).asString());
        colunas << campos.join(u' ');
    }
    return colunas;
}

// V_MOVIMENTO over V_MOVIMENTO_BASE gives the rows and columns its earlier definition gave, each column with
// its type, over every kind of document and over purchases recorded by the purchase's save with their ICMS
// and ST (one cancelled, one voided); the base view has the same lines and values but for the purchase's
// taxes.
TEST(PosicaoEstoque, TheMovementViewGivesTheRowsAndColumnsOfItsEarlierDefinition)
{
    conexao().executeImmediate(movimentoAnterior());
    const QString colunasComuns =
        QStringLiteral("TIPO, ID, DT_MOVTO, HR_MOVTO, NUMERO, NOME, PRODUTO, QTD_ITEM, VLR_UNIT, VLR_DESC, "
                       "CONVERSOR, OPERACAO, "
                       "VLR_TOTAL, SUBTRAI_ICMS_DESON, VLR_ICM_DESO, STATUS, CFOP, ID_IDENTIFICADOR");
    struct Caso
    {
        const char *nome;
        void (*carrega)();
        int comImpostos; // purchase lines whose VLR_ACRESCIMO holds a tax
    };
    const Caso casos[] = {
        {"every kind of document", [] { CarregaPosicoes(); }, 0},
        {"purchases recorded by the save", [] { est::CarregaCompras(conexao()); }, 1},
    };
    for (const Caso &caso : casos) {
        caso.carrega();
        const QStringList atual = linhasOrdenadas(QStringLiteral("select * from V_MOVIMENTO"));
        EXPECT_GE(atual.size(), 5) << caso.nome;
        EXPECT_EQ(atual, linhasOrdenadas(QStringLiteral("select * from V_MOVIMENTO_ANTERIOR"))) << caso.nome;
        EXPECT_EQ(linhasOrdenadas(QStringLiteral("select %1 from V_MOVIMENTO_BASE").arg(colunasComuns)),
                  linhasOrdenadas(QStringLiteral("select %1 from V_MOVIMENTO").arg(colunasComuns)))
            << caso.nome;
        platform::db::Query impostos(
            conexao(),
            QStringLiteral("select count(*) from V_MOVIMENTO M join V_MOVIMENTO_BASE B on B.TIPO = "
                           "M.TIPO and B.ID = M.ID and B.ID_IDENTIFICADOR = M.ID_IDENTIFICADOR "
                           "where M.TIPO = 'NF Compra' and M.VLR_ACRESCIMO > B.VLR_ACRESCIMO"));
        impostos.open();
        EXPECT_EQ(impostos.field(0).asInteger(), caso.comImpostos) << caso.nome;
    }
    const QStringList colunas = colunasDe("V_MOVIMENTO");
    EXPECT_EQ(colunas.size(), 19);
    EXPECT_EQ(colunas, colunasDe("V_MOVIMENTO_ANTERIOR"));
    conexao().executeImmediate(QStringLiteral("DROP VIEW V_MOVIMENTO_ANTERIOR"));
}

} // namespace
