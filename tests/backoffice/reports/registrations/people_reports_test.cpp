/*
 * Checks the customer and supplier record reports, with or without history, and their helpers for
 * credit limits, section lists and saved ticks. Each test starts from the rows seeded by the
 * Fichas fixture, adds what it needs, fills TOpcoesFicha, builds the report and searches the text
 * of the resulting PDF. Because the checks look for fragments anywhere in that text, document
 * numbers and amounts act as markers for their source rows. A new seed row that repeats one of
 * them can make a check pass or fail for the wrong reason.
 */
#include <QColor>

#include <gtest/gtest.h>

#include "backoffice/reports/registrations/people_reports.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "report_test_support.h"
#include "shared/routines/parameters/report_options.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;
using platform::Currency;
using tavil::testes::relatorios::Exec;
using tavil::testes::relatorios::GeraPdf;
using tavil::testes::relatorios::PreparaBase;

namespace {

platform::db::Connection &Conexao()
{
    return test::TestDatabase::instance().connection();
}

// Supplier 3 (limit 1000) with purchases in March (one cancelled) and payables: 300 open, 200 open but
// tied to the cancelled purchase, 150 paid. Customer 3 shares the id with another limit.
class Fichas : public ::testing::Test
{
protected:
    // Child tables are emptied before their parents, and the inserts go the other way round. The
    // two parameter tables are included so that report ticks saved by an earlier test cannot
    // switch sections off here.
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables(
            {"TB_CTAPAG_BAIXA", "TB_NFC_CTAPAG", "TB_CONTA_PAGAR", "TB_NFC_ITEM", "TB_NFCOMPRA",
             "TB_FORNECEDOR", "TB_CTAREC_BAIXA", "TB_CONTA_RECEBER", "TB_CRED_CLI", "TB_NFV_ITEM",
             "TB_NFVENDA", "TB_CLI_PF", "TB_CLI_PJ", "TB_CLIENTE", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE",
             "TB_PARAMS_REL", "TB_PARAMETRO"});
        Exec("insert into TB_FORNECEDOR (ID_FORNEC, NOME, NOME_FANTA, LIMITE) values (3, 'FERRAMENTAS SUL "
             "LTDA', "
             "'FERRAMENTAS SUL', 1000)");
        Exec("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (1, 'SERRA CIRCULAR')");
        Exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (11, 1)");
        Exec("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, ID_FORNEC, DT_EMISSAO, STATUS) values (1, "
             "4501, 3, "
             "'2024-03-04', 'F')");
        Exec("insert into TB_NFCOMPRA (ID_NFCOMPRA, NF_NUMERO, ID_FORNEC, DT_EMISSAO, STATUS) values (2, "
             "4502, 3, "
             "'2024-03-05', 'C')");
        // The gross total is 2 x 250 = 500 and the discount 20, so the report should show 480 as
        // the net total.
        Exec("insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, "
             "VLR_TOTAL, "
             "VLR_DESC) values (1, 1, 11, 2, 250, 500, 20)");
        // The 777 of the cancelled purchase appears nowhere else in the seed, so finding it in the
        // text means that the purchase leaked in.
        Exec("insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, VLR_TOTAL) "
             "values (2, 2, 11, 1, 777)");
        // The calls come after the purchases because each payable is linked to one: the last
        // argument is the purchase id, and DUP-CANC hangs on cancelled purchase 2.
        pagar(1, "DUP-1", 300, 1);
        pagar(2, "DUP-CANC", 200, 2);
        pagar(3, "DUP-PAGA", 150, 1);
        // Settles payable 3 in full, 150 of 150, so it no longer weighs on the supplier's limit
        // but still belongs in the history.
        Exec("insert into TB_CTAPAG_BAIXA (ID_BAIXA, ID_CTAPAG, DT_BAIXA, VLR_PAGO, TIP_PAGTO) values (1, 3, "
             "'2024-03-15', 150, 'T')");
        Exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (3, 'OUTRO CLIENTE', 50)");
        // Customer 8 is the one the customer tests print. Its limit of 0 is shown as Ilimitado.
        Exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, LIMITE) values (8, 'CARLOS PEREIRA', 0)");
        Exec("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (8, '123.456.789-09')");
        Exec("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO, ID_CLIENTE, STATUS, DT_EMISSAO) "
             "values (40, "
             "1234, '55', 8, 'A', '2024-03-06')");
        Exec("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, "
             "VLR_TOTAL) values "
             "(40, 40, 11, 1, 320, 320)");
        Exec("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_VENCTO, VLR_CTAREC, "
             "ID_CLIENTE) values "
             "(1, 'REC-ABERTA', 'VENDA 1234', '2024-03-20', 120, 8)");
        Exec("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_VENCTO, VLR_CTAREC, "
             "ID_CLIENTE) values "
             "(2, 'REC-PAGA', 'VENDA 1234', '2024-03-08', 200, 8)");
        Exec("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, TIP_RECBTO) values (1, "
             "2, "
             "'2024-03-08', 200, 'T')");
        // A credit of 75 with nothing used, printed as R$ 75,00.
        Exec("insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_CREDITO, VLR_DEBITO) values (1, 8, 75, "
             "0)");
    }
    // Inserts a payable for supplier 3, due 25 March 2024, and links it to a purchase. The link is
    // how a cancelled purchase can take its payable out of the limit and the history. The amount
    // is an int, so cents cannot be given.
    static void pagar(int id, const char *doc, int valor, int compra)
    {
        Exec(QStringLiteral(
                 "insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, HISTORICO, DT_VENCTO, VLR_CTAPAG, "
                 "ID_FORNEC) values (%1, '%2', 'COMPRA', '2024-03-25', %3, 3)")
                 .arg(id)
                 .arg(QLatin1String(doc))
                 .arg(valor));
        Exec(QStringLiteral("insert into TB_NFC_CTAPAG (ID_NFCOMPRA, ID_CTAPAG) values (%1, %2)")
                 .arg(compra)
                 .arg(id));
    }
};

TEST_F(Fichas, DisponivelDoFornecedorVemDasSuasContasAPagar)
{
    // The limit of 1000 less the open 300 leaves 700. The 200 tied to the cancelled purchase and
    // the 150 already paid are not subtracted; counting the 200 would give 500.
    EXPECT_EQ(DisponivelFornecedor(Conexao(), 3), Currency::fromDouble(700));
    // Customer 3 shares the supplier's id. Raising the customer's limit must leave the result at
    // 700, which shows that the right table is read.
    Exec("update TB_CLIENTE set LIMITE = 99999 where ID_CLIENTE = 3");
    EXPECT_EQ(DisponivelFornecedor(Conexao(), 3), Currency::fromDouble(700));
    // The arguments are the limit and what is left of it. Once the second is negative the label
    // changes to Ultrapassado and the amount is printed without its sign, so -20 becomes R$ 20,00.
    const TLimiteFornecedor l = TextoLimiteFornecedor(Currency::fromDouble(1000), Currency::fromDouble(-20));
    EXPECT_EQ(l.rotulo, QStringLiteral("Ultrapassado:"));
    EXPECT_EQ(l.valor, QStringLiteral("R$ 20,00"));
    // With a zero limit the text is Ilimitado, whatever has been used.
    EXPECT_EQ(TextoLimiteFornecedor(Currency(), Currency()).limite, QStringLiteral("Ilimitado"));
}

TEST_F(Fichas, HistoricoDoFornecedorSemCompraCancelada)
{
    platform::report::Report r;
    // The period is given twice, to the report base here and to the query options below. Keep the
    // two equal, or the printed period and the listed rows would disagree.
    PreparaBase(r, QDate(2024, 3, 1), QDate(2024, 3, 31));
    TOpcoesFicha o;
    o.inicial = QDate(2024, 3, 1);
    o.final = QDate(2024, 3, 31);
    MontaRelatorioFornecedor(r, Conexao(), 3, o);
    const QString texto = GeraPdf(r, "historico_fornecedor");
    EXPECT_TRUE(texto.contains(QStringLiteral("Histórico do Fornecedor")));
    EXPECT_TRUE(texto.contains(QStringLiteral("4501")));
    EXPECT_FALSE(texto.contains(QStringLiteral("4502")));
    EXPECT_FALSE(texto.contains(QStringLiteral("777")));
    EXPECT_TRUE(texto.contains(QStringLiteral("DUP-1")));
    // The payable is open and falls due inside March, so its link to the cancelled purchase is
    // what keeps it out.
    EXPECT_FALSE(texto.contains(QStringLiteral("DUP-CANC")));
    EXPECT_TRUE(texto.contains(QStringLiteral("DUP-PAGA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Disponível: R$ 700,00"))) << texto.toStdString();
    // The purchase's line: its unit price, its total net of its discount, and the discount.
    EXPECT_TRUE(texto.contains(QStringLiteral("250,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("480,00"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("20,00"))) << texto.toStdString();
    // The gross 500,00 must not be printed. The search would also match a longer amount ending in
    // the same characters, so avoid such values in the seed.
    EXPECT_FALSE(texto.contains(QStringLiteral("500,00"))) << texto.toStdString();
}

TEST_F(Fichas, FichaDoFornecedorIlimitadoSemSecoesDoPeriodo)
{
    // For a supplier, as for a customer, a limit of 0 means that there is none.
    Exec("update TB_FORNECEDOR set LIMITE = 0 where ID_FORNEC = 3");
    platform::report::Report r;
    PreparaBase(r);
    TOpcoesFicha o;
    // Without history no period is needed, so the dates are left unset and the sections that
    // depend on them are not built.
    o.historico = false;
    MontaRelatorioFornecedor(r, Conexao(), 3, o);
    const QString texto = GeraPdf(r, "ficha_fornecedor");
    EXPECT_TRUE(texto.contains(QStringLiteral("Ficha do Fornecedor")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Ilimitado")));
    // The search is case-sensitive and looks for the section title; the COMPRA stored in the
    // payables' history would not match it.
    EXPECT_FALSE(texto.contains(QStringLiteral("Compras")));
    EXPECT_EQ(ItensFichaFornecedor(false).size(), 2);
}

TEST_F(Fichas, FichaDoFornecedorMostraInscricaoMunicipalEmailNfeRamoPais0800EUltimaCompra)
{
    // Branch and country are stored as codes but printed as names, Médicos / Clínicas and Brasil.
    // The names come from lookup data that this fixture neither inserts nor empties.
    Exec("update TB_FORNECEDOR set INSC_MUNIC = '778899', EMAIL_NFE = 'nfe@sul.com.br', ID_RAMO = 41, "
         "ID_PAIS = 1058, FONE_0800 = '08007070' where ID_FORNEC = 3");
    platform::report::Report r;
    PreparaBase(r);
    TOpcoesFicha o;
    o.historico = false;
    MontaRelatorioFornecedor(r, Conexao(), 3, o);
    const QString texto = GeraPdf(r, "ficha_fornecedor_completa");
    // The expected texts contain accents, so they are converted from UTF-8; a Latin-1 conversion
    // would break the comparison.
    for (const char *visto : {"Inscr. Municipal:", "778899", "e-mail NFe:", "nfe@sul.com.br", "Ramo:",
                              "Médicos / Clínicas", "País:", "Brasil", "0800: 08007070", "Últ. Compra:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(visto))) << visto << "\n" << texto.toStdString();
}

TEST_F(Fichas, HistoricoDoClienteComVendasContasECredito)
{
    platform::report::Report r;
    PreparaBase(r, QDate(2024, 3, 1), QDate(2024, 3, 31));
    TOpcoesFicha o;
    o.inicial = QDate(2024, 3, 1);
    o.final = QDate(2024, 3, 31);
    MontaRelatorioCliente(r, Conexao(), 8, o, {});
    const QString texto = GeraPdf(r, "historico_cliente");
    // The list covers the main sections at once: the sale with its product, both the open and the
    // paid receivable, the credit and the header data.
    for (const char *esperado :
         {"Histórico do Cliente", "Vendas", "SERRA CIRCULAR", "1234", "REC-ABERTA", "REC-PAGA",
          "Crédito do cliente", "R$ 75,00", "Ilimitado", "CPF: 123.456.789-09"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

TEST_F(Fichas, HistoricoComDocumentosGerenciaisTrazANotaDePendencia)
{
    // A document of model GR worth 90, dated inside the period. No other seeded sale has this
    // amount, so 90,00 identifies it in the text.
    Exec("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO, ID_CLIENTE, STATUS, DT_EMISSAO) values "
         "(41, 0, 'GR', 8, 'A', '2024-03-07')");
    Exec("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_TOTAL) "
         "values (41, 41, 11, 1, 90, 90)");
    // The same data is printed twice and only the gerencial option changes. Each expectation
    // compares with the flag itself, so one line checks presence in one run and absence in the
    // other.
    for (const bool gerencial : {false, true}) {
        platform::report::Report r;
        PreparaBase(r, QDate(2024, 3, 1), QDate(2024, 3, 31));
        TOpcoesFicha o;
        o.inicial = QDate(2024, 3, 1);
        o.final = QDate(2024, 3, 31);
        o.gerencial = gerencial;
        MontaRelatorioCliente(r, Conexao(), 8, o, {});
        const QString texto =
            GeraPdf(r, gerencial ? "historico_cliente_gerencial" : "historico_cliente_sem_gr");
        EXPECT_EQ(texto.contains(QStringLiteral("Existem Documentos Gerenciais pendentes de autorização")),
                  gerencial)
            << texto.toStdString();
        // The managerial document is a sale only when managerial documents count.
        EXPECT_EQ(texto.contains(QStringLiteral("90,00")), gerencial) << texto.toStdString();
        if (!gerencial)
            continue;
        // With ordinary and managerial documents in the period, the managerial line prints grey.
        ASSERT_TRUE(r.isPrepared());
        // Two values are packed into each counter: a 90,00 adds 1 and a 320,00 adds 10. A grey
        // count of exactly 2 therefore also rules out a grey 320,00, and a black count of 10 or
        // more means that the ordinary sale printed in another colour.
        int cinzas = 0, pretas = 0;
        // Colour is lost in the extracted text, so the prepared pages are walked instead, limited
        // to the sales band because the same amounts can also appear in other sections.
        for (const auto &pagina : r.prepared().pages)
            for (const auto &banda : pagina.bands)
                if (banda.name == QStringLiteral("MDVendas"))
                    for (const auto &obj : banda.objects)
                        if (obj.text == QStringLiteral("90,00"))
                            ++(obj.style.color == QColor(128, 128, 128) ? cinzas : pretas);
                        else if (obj.text == QStringLiteral("320,00"))
                            (obj.style.color == QColor(128, 128, 128) ? cinzas : pretas) += 10;
        EXPECT_EQ(cinzas, 2); // its unit value and its total
        EXPECT_GE(pretas, 10);
    }
}

TEST_F(Fichas, HistoricoDoClienteComCuponsChequesCondicionaisEEstatisticas)
{
    // These tables are outside the fixture's own list, so rows from an earlier test could still be
    // there. The fixture's rows for customer 8 remain and are part of what is printed.
    test::TestDatabase::instance().emptyTables({"TB_NFVENDA_FMAPAGTO_NFCE", "TB_CUPOM_ITEM_DESC",
                                                "TB_CUPOM_ITEM", "TB_CUPOM", "TB_CTAREC_CHEQUE",
                                                "TB_OTICARECEITA"});
    // Sale 40 (1234, 320,00) and 41 (1240, 200,00) paid in cash; sale 42 (1241) a conditional one.
    Exec("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO, ID_CLIENTE, STATUS, DT_EMISSAO) values "
         "(41, 1240, '55', 8, 'A', '2024-03-12')");
    Exec("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO, ID_CLIENTE, STATUS, DT_EMISSAO) values "
         "(42, 1241, '55', 8, 'A', '2024-03-14')");
    // This product is sold only in conditional sale 42. Its name should appear exactly once, under
    // the open conditionals; a second occurrence would mean that the sale was also listed among
    // the normal ones.
    Exec("insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO) values (2, 'LIXA DAGUA')");
    Exec("insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (12, 2)");
    Exec("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_TOTAL) "
         "values (41, 41, 11, 2, 100, 200)");
    Exec("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, VLR_UNIT, VLR_TOTAL) "
         "values (42, 42, 12, 5, 11, 55)");
    // Payment form 1 is used by sales 40 and 41, hence the expected "Dinheiro 2". Sale 42 uses
    // form 21, the one that makes it conditional.
    Exec("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE) values (1, 40, 1)");
    Exec("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE) values (2, 41, 1)");
    Exec("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE) values (3, 42, 21)");
    // A coupon of 3 x 10,00 with 2,00 off, and a cancelled coupon.
    Exec(
        "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, IND_CANCEL) values (7, 8, '2024-03-09', 'N')");
    Exec(
        "insert into TB_CUPOM (ID_CUPOM, ID_CLIENTE, DT_CUPOM, IND_CANCEL) values (9, 8, '2024-03-09', 'S')");
    Exec("insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT, ITEM_CANCEL) "
         "values "
         "(70, 7, 11, 3, 10, 'N')");
    // The item itself is not cancelled, only its coupon is, so the exclusion has to come from the
    // coupon. The amount 4321 would show up as 4.321,00 if it failed.
    Exec("insert into TB_CUPOM_ITEM (ID_ITEMCUP, ID_CUPOM, ID_IDENTIF, QTD_ITEM, VLR_UNIT, ITEM_CANCEL) "
         "values "
         "(90, 9, 11, 1, 4321, 'N')");
    // The discount is kept in a table of its own and must be joined in: 3 x 10,00 = 30,00, less
    // 2,00, gives the 28,00 on the coupon line, with the discount printed as -2,00.
    Exec("insert into TB_CUPOM_ITEM_DESC (ID_ITEMCUP, VLR_DESC) values (70, 2)");
    // Status 4 is expected as Devolvido among the cheques still to be received, while status 3 on
    // the next one moves it to the received cheques.
    Exec("insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CLIENTE, NUM_CHEQUE, DT_EMISSAO, BOM_PARA, VALOR, "
         "ID_STATUS) values (1, 8, 'CH-ABERTO', '2024-03-01', '2024-03-20', 150, 4)");
    Exec("insert into TB_CTAREC_CHEQUE (ID_CHEQUE, ID_CLIENTE, NUM_CHEQUE, DT_EMISSAO, BOM_PARA, VALOR, "
         "ID_STATUS) values (2, 8, 'CH-PAGO', '2024-03-01', '2024-03-05', 90, 3)");
    // The report shows a single amount for the prescription: frame 300 plus lenses 200 less the
    // discount of 50 gives 450,00.
    Exec("insert into TB_OTICARECEITA (ID_OTICARECEITA, ID_CLIENTE, NUM_RECEITA, DT_RECEITA, VENCIMENTO, "
         "ID_SITUACAO, VLR_ARMACAO, VLR_LENTE, DESCONTO) values (1, 8, 'REC-77', '2024-03-02', '2024-03-22', "
         "2, "
         "300, 200, 50)");

    // Each call builds a new report from the same rows, so the optician flag is the only
    // difference between the two texts. The separate file names keep one PDF from overwriting the
    // other.
    const auto historico = [](bool otica) {
        platform::report::Report r;
        PreparaBase(r, QDate(2024, 3, 1), QDate(2024, 3, 31));
        TOpcoesFicha o;
        o.inicial = QDate(2024, 3, 1);
        o.final = QDate(2024, 3, 31);
        o.ramoOtica = otica;
        MontaRelatorioCliente(r, Conexao(), 8, o, {});
        return GeraPdf(r, otica ? "historico_cliente_otica" : "historico_cliente_secoes");
    };
    const QString texto = historico(false);
    // The statistics treat the conditional sale as a purchase: the last one is sale 42 of 14/03
    // with 55,00, although the sales section leaves it out. The first and the largest are both
    // sale 40, with 320,00.
    for (const char *esperado :
         {"ECF", "SERRA CIRCULAR 3,000 10,00 28,00 -2,00", "Cheques à Receber", "CH-ABERTO", "Devolvido",
          "Cheques Recebidos", "CH-PAGO", "Depositado/Recebido", "Condicionais Abertas", "LIXA DAGUA",
          "Forma de pagamento mais usada", "Dinheiro 2", "Histórico de compras",
          "Data Primeira compra: 06/03/2024", "Valor Primeira compra: R$ 320,00",
          "Data Última compra: 14/03/2024", "Valor Última compra: R$ 55,00", "Maior compra", "1234 320,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    // The cancelled coupon, and the conditional sale among the sales, are left out; prescriptions only for
    // an optician's.
    EXPECT_FALSE(texto.contains(QStringLiteral("4.321,00")));
    EXPECT_EQ(texto.count(QStringLiteral("LIXA DAGUA")), 1);
    EXPECT_FALSE(texto.contains(QStringLiteral("Receitas Ótica Pendentes")));
    const QString otica = historico(true);
    EXPECT_TRUE(otica.contains(QStringLiteral("Receitas Ótica Pendentes")));
    EXPECT_TRUE(otica.contains(QStringLiteral("REC-77"))) << otica.toStdString();
    EXPECT_TRUE(otica.contains(QStringLiteral("450,00")));
    EXPECT_TRUE(otica.contains(QStringLiteral("Aguardando lentes")));
}

// Quotes and orders, service orders, rentals, collection contacts and e-mails of customer 8: each section
// lists what is pending (or active) in the period and leaves out the rest; unticked, a section prints
// nothing.
TEST_F(Fichas, HistoricoDoClienteComPedidosOSLocacoesCobrancasEEmails)
{
    // Emptied here because the fixture does not touch these tables; the receivables it seeded are
    // still needed for the collection contacts below.
    test::TestDatabase::instance().emptyTables(
        {"TB_PED_VENDA_ITEM", "TB_PEDIDO_VENDA", "TB_OS", "TB_OS_STATUS", "TB_LOCACAO_ITEM", "TB_LOCACAO",
         "TB_LOCACAO_STATUS", "TB_CONTA_RECEBER_CONTATO", "TB_EMAIL_ENVIADO", "TB_FUNCIONARIO"});
    Exec("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (4, 'MARIA APARECIDA DOS SANTOS', "
         "'A')");
    // Order 501 (two lines, one cancelled; freight by the sender and IPI), quote 502 and a closed order 503.
    Exec("insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_STATUS, DT_PEDIDO, HR_PEDIDO, "
         "DT_VALIDA, TIPO_FRETE, VLR_FRETE) values (501, 4, 8, 1, '2024-03-10', '09:45:00', '2024-03-25', 1, "
         "15)");
    // The module tells the two kinds apart: 17 is expected to print as Orçamento, and 4, used by
    // order 501, as Pedido.
    Exec("insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_STATUS, DT_PEDIDO, DT_VALIDA) "
         "values (502, 17, 8, 1, '2024-03-11', '2024-03-18')");
    Exec("insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_MODULO, ID_CLIENTE, ID_STATUS, DT_PEDIDO) values (503, "
         "4, 8, "
         "9, '2024-03-12')");
    // Order 501 should total 110,00: 100 less the discount of 10, plus 5 of IPI and the 15 of
    // freight. The next line of 900 is cancelled and must not enter the sum.
    Exec("insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, VLR_DESC, VLR_IPI, ITEM_CANCEL) "
         "values (1, 501, 100, 10, 5, 'N')");
    Exec("insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL, ITEM_CANCEL) values (2, 501, 900, "
         "'S')");
    Exec("insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL) values (3, 502, 42)");
    Exec("insert into TB_PED_VENDA_ITEM (ID_ITEMPED, ID_PEDIDO, VLR_TOTAL) values (4, 503, 61)");
    // Service order 601 open, 602 delivered (9).
    Exec("insert into TB_OS_STATUS (ID_STATUS, DESCRICAO) values (1, 'Em andamento')");
    Exec("insert into TB_OS (ID_OS, ID_CLIENTE, ID_STATUS, DT_OS, HR_OS, DT_ENTREGA, VLR_TOTAL) values (601, "
         "8, "
         "1, '2024-03-02', '14:10:00', '2024-03-16', 380)");
    // Differs from order 601 chiefly in its status, since both were opened on the same day and are
    // due in March. The 777,77 is the marker that must not appear.
    Exec("insert into TB_OS (ID_OS, ID_CLIENTE, ID_STATUS, DT_OS, DT_ENTREGA, VLR_TOTAL) values (602, 8, 9, "
         "'2024-03-02', '2024-03-17', 777.77)");
    // Rental 701: one item ending in March, one in May.
    Exec("insert into TB_LOCACAO_STATUS (ID_STATUS, DESCRICAO) values (3, 'Em locação')");
    Exec("insert into TB_LOCACAO (ID_LOCACAO, ID_CLIENTE, ID_VENDEDOR, ID_STATUS, VLR_TOTAL, FONE_SOLIC, "
         "SOLICITANTE) values (701, 8, 4, 3, 500, '(11) 5555-0101', 'JOSE OBRA')");
    // The rental line shows the value of the items inside the period, 2 x 60 = 120,00, and not the
    // 500 stored as the rental's total.
    Exec("insert into TB_LOCACAO_ITEM (ID_LOCITEM, ID_LOCACAO, ID_IDENTIFICADOR, QTD_ITEM, VLR_VENDA, "
         "DT_INICIO, "
         "DT_TERMINO) values (1, 701, 11, 2, 60, '2024-03-01', '2024-03-15')");
    // Both items start on 1 March, so the end date alone decides: this one ends in May and stays
    // out, and its 333 with it.
    Exec("insert into TB_LOCACAO_ITEM (ID_LOCITEM, ID_LOCACAO, ID_IDENTIFICADOR, QTD_ITEM, VLR_VENDA, "
         "DT_INICIO, "
         "DT_TERMINO) values (2, 701, 11, 1, 333, '2024-03-01', '2024-05-15')");
    // Contacts on receivable 1 (due 20/03): one active by WhatsApp, one cancelled.
    Exec("insert into TB_CONTA_RECEBER_CONTATO (ID_CTAREC, OBSERVACAO, FORMA_CONTATO, ID_FUNCIONARIO, "
         "DATA_HORA, STATUS) values (1, 'PROMETEU PAGAR SEXTA', 'W', 4, '2024-03-21 10:30:00', 'A')");
    // The date lies inside the period and the receivable is the same as for the first contact, so
    // it is status C that excludes this one.
    Exec("insert into TB_CONTA_RECEBER_CONTATO (ID_CTAREC, OBSERVACAO, FORMA_CONTATO, ID_FUNCIONARIO, "
         "DATA_HORA, STATUS) values (1, 'CONTATO ANULADO', 'T', 4, '2024-03-22 11:00:00', 'C')");
    Exec("insert into TB_EMAIL_ENVIADO (ID_CLIENTE, DATA_HORA_ENVIO, ASSUNTO) values (8, '2024-03-05 "
         "08:15:00', "
         "'Boleto de março')");
    // Sent in April, outside the period. Subject and date are all that differ from the message
    // above.
    Exec("insert into TB_EMAIL_ENVIADO (ID_CLIENTE, DATA_HORA_ENVIO, ASSUNTO) values (8, '2024-04-05 "
         "08:15:00', "
         "'Boleto de abril')");

    // Prints the same data with five sections ticked or unticked. A new report is built on each
    // call, so nothing carries over between the two texts.
    const auto historico = [](bool marcar, const char *arquivo) {
        platform::report::Report r;
        PreparaBase(r, QDate(2024, 3, 1), QDate(2024, 3, 31));
        TOpcoesFicha o;
        o.inicial = QDate(2024, 3, 1);
        o.final = QDate(2024, 3, 31);
        // One tick for each entry of ItensFichaCliente(true, false), which has 20. Ticks are
        // matched to sections by position.
        o.marcados = QList<bool>(20, true);
        // The positions of the five sections under test. Inserting or moving a section in the list
        // shifts them, and this loop would then switch the wrong ones.
        for (int i : {8, 9, 12, 14, 15})
            o.marcados[i] = marcar;
        MontaRelatorioCliente(r, Conexao(), 8, o, {});
        return GeraPdf(r, QString::fromLatin1(arquivo));
    };
    const QString texto = historico(true, "historico_cliente_pendencias");
    // One text fragment and whether it must be found, so that rows to be listed and rows to be
    // left out go through the same check.
    struct Caso
    {
        const char *texto;
        bool presente;
    };
    // The longer fragments span several columns and so fix their order and format too. A short one
    // such as 503 is searched for everywhere, so no other number in the seed may contain it. The
    // employee's name is complete on the rental line but shortened on the contact line.
    for (const Caso &c :
         std::initializer_list<Caso>{{"Orçamentos/Pedidos Pendentes", true},
                                     {"501 Pedido 10/03/2024 09:45 25/03/2024 110,00", true},
                                     {"502 Orçamento 11/03/2024", true},
                                     {"503", false},
                                     {"Ordens de Serviço Pendentes", true},
                                     {"601 Em andamento 02/03/2024 14:10 16/03/2024 380,00", true},
                                     {"777,77", false},
                                     {"Locação/Contrato", true},
                                     {"701 MARIA APARECIDA DOS SANTOS 120,00 (11) 5555-0101 JOSE OBRA Em "
                                      "locação 01/03/2024 / 15/03/2024",
                                      true},
                                     {"333,00", false},
                                     {"Gerenciamento de Cobranças", true},
                                     {"Documento: REC-ABERTA Vencimento: 20/03/2024", true},
                                     {"PROMETEU PAGAR SEXTA WhatsApp MARIA APARECIDA 21/03/2024 10:30", true},
                                     {"CONTATO ANULADO", false},
                                     {"E-mails enviados", true},
                                     {"05/03/2024 08:15 Boleto de março", true},
                                     {"Boleto de abril", false}})
        EXPECT_EQ(texto.contains(QString::fromUtf8(c.texto)), c.presente) << c.texto << "\n"
                                                                          << texto.toStdString();

    // The other ticks stay on in both runs, so the missing titles can only come from the five that
    // were cleared. PROMETEU checks that the contact's content goes away along with its title.
    const QString sem = historico(false, "historico_cliente_sem_pendencias");
    for (const char *ausente :
         {"Orçamentos/Pedidos Pendentes", "Ordens de Serviço Pendentes", "Locação/Contrato",
          "Gerenciamento de Cobranças", "E-mails enviados", "PROMETEU"})
        EXPECT_FALSE(sem.contains(QString::fromUtf8(ausente))) << ausente;
}

TEST_F(Fichas, FichaDoClienteSoOsQuatroPrimeirosEMarcasPorFuncionario)
{
    // Without history four entries remain, with it there are 20, and the second flag adds one
    // more.
    EXPECT_EQ(ItensFichaCliente(false, false).size(), 4);
    EXPECT_EQ(ItensFichaCliente(true, false).size(), 20);
    EXPECT_EQ(ItensFichaCliente(true, true).size(), 21);
    // A zero limit wins over the amount still available, here 10.
    EXPECT_EQ(TextoLimiteCliente(Currency(), Currency::fromDouble(10)), QStringLiteral("Ilimitado"));
    // Unlike the supplier's text, the customer's keeps the minus sign and has no currency symbol.
    EXPECT_EQ(TextoLimiteCliente(Currency::fromDouble(100), Currency::fromDouble(-12.5)),
              QStringLiteral("Ultrapassado: -12,50"));
    // No thousands separator either: 1234.5 is printed as 1234,50, not 1.234,50.
    EXPECT_EQ(TextoLimiteCliente(Currency::fromDouble(100), Currency::fromDouble(1234.5)),
              QStringLiteral("Disponível: 1234,50"));
    // Saves the ticks under user 1 with the last one off. The two lists loaded below start out
    // fully ticked, so a false in them can only have come from the database.
    QList<bool> marcados(20, true);
    marcados[19] = false;
    shared::GravaFiltrosRelatorio(Conexao(), ListaInformacoes, marcados, 1, TelaFichaCliente);
    // User 2 has saved nothing, so the last tick must stay on; a false here would mean that user
    // 1's choice had leaked.
    QList<bool> outro(20, true);
    shared::CarregaFiltrosRelatorio(Conexao(), ListaInformacoes, outro, 2, TelaFichaCliente);
    EXPECT_TRUE(outro[19]);
    QList<bool> mesmo(20, true);
    shared::CarregaFiltrosRelatorio(Conexao(), ListaInformacoes, mesmo, 1, TelaFichaCliente);
    EXPECT_FALSE(mesmo[19]);

    platform::report::Report r;
    PreparaBase(r);
    TOpcoesFicha o;
    // Customer 8 does have an open receivable and a credit in the seed, so their absence below is
    // due to this option and not to missing data.
    o.historico = false;
    MontaRelatorioCliente(r, Conexao(), 8, o, {});
    const QString texto = GeraPdf(r, "ficha_cliente");
    EXPECT_TRUE(texto.contains(QStringLiteral("Ficha do Cliente")));
    EXPECT_FALSE(texto.contains(QStringLiteral("REC-ABERTA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Crédito do cliente")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Período analisado")));
}

} // namespace
