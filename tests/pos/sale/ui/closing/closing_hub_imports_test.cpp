// The imported documents' charges through the hub opened from the sale screen: the freights of service
// orders, a pre-sale's service fee as expenses or as the "Gorjeta" line, freight and additions together in
// the header, the items' additions (value times quantity) in the fee, an iFood cash payment with its
// change, and the iFood intermediary on an NFC-e header.
#include "closing_hub_fixture.h"

#include <QLabel>

#include "pos/station/cfe_dados.h"

using namespace hub_teste;

namespace {

// Each test writes the documents' rows, opens a sale of 19,00, adds the documents' ids to that
// sale's recording and sets `acao`, whose checks run on the hub that `f3()` opens. That order
// matters: the ids go into the recording of the open sale, so they come after `vendaDe19()`, and
// `acao` has to be set before `f3()`. The amounts come from the tables, as the recording gets
// little more than the ids. Tests with several cases rebuild the screen between passes by calling
// `TearDown()` and `SetUp()` themselves.
class ImportadosNoHub : public FechamentoNaTela
{
protected:
    void SetUp() override
    {
        FechamentoNaTela::SetUp();
        // The tests insert rows with fixed ids, so rows left by an earlier pass would collide with
        // them or add to the sums.
        test::TestDatabase::instance().emptyTables({"TB_OS_FRETE", "TB_PED_VENDA_FRETE", "TB_PAGAMENTOS_IFOOD"});
        // TB_PREVENDA is cleared by range and not emptied, so a new test's pre-sale id has to stay
        // between 8800 and 8899 to be removed here.
        executa(QStringLiteral("delete from TB_PREVENDA where ID_PREVENDA between 8800 and 8899"));
        // A blank fee parameter means that a pre-sale with no fee of its own adds nothing; a test
        // that wants the percentage sets it after this.
        estacao_teste::parametro(QStringLiteral("PREVENDA_TAXA_SERVICO"), QString());
        estacao_teste::parametro(QStringLiteral("BRASK_TAXA_SERVICO_PROD"), QStringLiteral("0"));
        estacao_teste::parametro(QStringLiteral("BRASK_NOVO"), QStringLiteral("N"));
    }
    // The documents the sale screen imported, as the sale's recording holds them.
    void importa(std::initializer_list<int> os, std::initializer_list<std::pair<int, const char *>> preVendas = {})
    {
        // The value goes in as zero: the freight the hub shows is the one in TB_OS_FRETE for this
        // id.
        for (int id : os)
            gravacao().Aberta.importados.ordensServico.push_back({id, Currency()});
        // The type given here is the recording's own and independent of the row, where `preVenda`
        // writes TIPO as 'P' whatever is imported.
        for (const auto &[id, tipo] : preVendas)
            gravacao().Aberta.importados.preVendas.push_back({id, QString::fromLatin1(tipo), 0});
    }
    // The two strings are parallel lists spliced into the SQL, so they need the same number of
    // entries in the same order. Each `arg` fills the lowest marker left in the text, so a percent
    // sign followed by a digit in the columns would be taken for a marker by the next call.
    static void preVenda(int id, const char *colunas, const char *valores)
    {
        executa(QStringLiteral("insert into TB_PREVENDA (ID_PREVENDA, TIPO, %1) values (%2, 'P', %3)")
                    .arg(QString::fromLatin1(colunas))
                    .arg(id)
                    .arg(QString::fromLatin1(valores)));
    }
};

// The header's freight is the two orders' 10,00 + 15,00 plus the pre-sale's addition of 5,00,
// while the imported charges keep the 25,00 of freight apart. The fee of 0,01 goes to the
// expenses.
TEST_F(ImportadosNoHub, ServiceOrderFreightsAndPreSaleAdditionsGoTogetherToTheHeader)
{
    executa(QStringLiteral("insert into TB_OS_FRETE (ID_OS_FRETE, ID_OS, VLR_FRETE) values (1, 501, 10)"));
    executa(QStringLiteral("insert into TB_OS_FRETE (ID_OS_FRETE, ID_OS, VLR_FRETE) values (2, 502, 15)"));
    preVenda(8801, "TX_SERVICO, VLR_ADICIONAL", "0.01, 5");
    vendaDe19();
    importa({501, 502}, {{8801, "M"}});
    acao = [&](TFormFechamentoPagamento &h) {
        EXPECT_EQ(h.encargosImportados().frete, C(25));
        EXPECT_EQ(nota().frete, C(30)); // freight 25,00 and additions 5,00
        // 19,00 of items + 30,00 of freight and additions + 0,01 of fee.
        EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("49,01"));
        EXPECT_EQ(nota().despesas, C(0.01));
    };
    f3();
}

// The items' additions join the fee, each its value times its quantity: 2,50 × 2 and 1,00 without a
// quantity (one) → 6,00 of expenses.
TEST_F(ImportadosNoHub, ItemAdditionsCountTheirQuantityInTheFee)
{
    test::TestDatabase::instance().emptyTables({"TB_PREVENDA_ITEM_ADICIONAL"});
    // The class's `SetUp` does not clear the pre-sale items, so the two ids used here are removed
    // before they are inserted.
    executa(QStringLiteral("delete from TB_PREVENDA_ITEM where ID_ITEMPREV in (88041, 88042)"));
    // With the fee at zero and the parameter blank, the 6,00 expected below can come from the
    // additions alone.
    preVenda(8804, "TX_SERVICO", "0");
    executa(QStringLiteral("insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA) values (88041, 8804)"));
    executa(QStringLiteral("insert into TB_PREVENDA_ITEM (ID_ITEMPREV, ID_PREVENDA) values (88042, 8804)"));
    executa(QStringLiteral("insert into TB_PREVENDA_ITEM_ADICIONAL (ID_ITEMPREV_ADICIONAL, ID_ITEMPREV, "
                           "QTD_ADICIONAL, VLR_ADICIONAL) values (1, 88041, 2, 2.5)"));
    // A null quantity counts as one; counted as zero, this addition would vanish and the fee would
    // be 5,00.
    executa(QStringLiteral("insert into TB_PREVENDA_ITEM_ADICIONAL (ID_ITEMPREV_ADICIONAL, ID_ITEMPREV, "
                           "QTD_ADICIONAL, VLR_ADICIONAL) values (2, 88042, null, 1)"));
    vendaDe19();
    importa({}, {{8804, "M"}});
    acao = [&](TFormFechamentoPagamento &h) {
        EXPECT_EQ(h.encargosImportados().taxa, C(6));
        EXPECT_EQ(nota().despesas, C(6));
        EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("25,00"));
    };
    f3();
}

// A fee of zero falls back to the parameter's percentage: 10% of 80,00 is 8,00. With the product
// parameter at "0" the fee raises the total to 88,00; at "1" the total stays at 80,00 and the 8,00
// appears on its own line.
TEST_F(ImportadosNoHub, APreSaleWithoutFeeTakesTheParameterAsExpensesOrAsTheTipLine)
{
    estacao_teste::parametro(QStringLiteral("PREVENDA_TAXA_SERVICO"), QStringLiteral("10"));
    preVenda(8802, "TX_SERVICO", "0");
    for (const char *produto : {"0", "1"}) {
        estacao_teste::parametro(QStringLiteral("BRASK_TAXA_SERVICO_PROD"), QString::fromLatin1(produto));
        vendaDe19();
        // These two entries bring the sale from 19,00 to 80,00. The assertion after them stops the
        // test if the prices change, since the 8,00 and 88,00 below depend on that subtotal.
        digita(QStringLiteral("11*124"));
        digita(QStringLiteral("125"));
        ASSERT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("80,00"));
        importa({}, {{8802, "M"}});
        const bool comoDespesa = QByteArray(produto) == "0";
        acao = [&](TFormFechamentoPagamento &h) {
            EXPECT_EQ(h.encargosImportados().taxa, C(8));
            EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), comoDespesa ? QStringLiteral("88,00") : QStringLiteral("80,00"));
            EXPECT_EQ(h.lblGorjetaTitulo->isVisible(), !comoDespesa);
            if (!comoDespesa)
                EXPECT_EQ(h.LblGorjetaValor->text(), QStringLiteral("8,00"));
        };
        f3();
        // The screen goes before the database is taken down, and the next pass starts from a fresh
        // one. The `SetUp` of the last pass is matched by the `TearDown` the framework calls at
        // the end of the test.
        registro.reset();
        TearDown();
        SetUp();
        // `SetUp` has just blanked the parameter and deleted the pre-sale, so the next pass needs
        // both again.
        estacao_teste::parametro(QStringLiteral("PREVENDA_TAXA_SERVICO"), QStringLiteral("10"));
        preVenda(8802, "TX_SERVICO", "0");
    }
}

TEST_F(ImportadosNoHub, AnIFoodCashPaymentKeepsWhatWasPaidAndGivesTheChange)
{
    // The fee of 0,01 makes the total 19,01, exactly the VALOR of the cash payment below, so
    // nothing is left to pay.
    preVenda(8803, "TX_SERVICO", "0.01");
    executa(QStringLiteral("insert into TB_PAGAMENTOS_IFOOD (ID_PAGAMENTO_IFOOD, ID_PREVENDA, DESCRICAO, VALOR, "
                           "VALOR_PAGO, ID_FMANFCE) values (1, 8803, 'Dinheiro', 19.01, 21.51, 1)"));
    // Form 77 is not found, so this payment gives a message and no payment line. Had its 3,00 been
    // counted, the single payment and the 2,50 of change would not hold.
    executa(QStringLiteral("insert into TB_PAGAMENTOS_IFOOD (ID_PAGAMENTO_IFOOD, ID_PREVENDA, DESCRICAO, VALOR, "
                           "VALOR_PAGO, ID_FMANFCE) values (2, 8803, 'Vale', 3, 0, 77)"));
    vendaDe19();
    importa({}, {{8803, "P"}});
    acao = [&](TFormFechamentoPagamento &h) {
        EXPECT_EQ(h.gravacao().Aberta.pagamentos.size(), 1u);
        // 21,51 paid less the 19,01 of the total.
        EXPECT_EQ(h.lbValorTroco->text(), QStringLiteral("2,50"));
        EXPECT_EQ(h.KvDBRestante->text().trimmed(), QStringLiteral("0,00"));
        tecla(h.dbgPagamentos, Qt::Key_F3);
    };
    f3();
    EXPECT_TRUE(hook->texts().contains(
        QStringLiteral("A forma de pagamento Vale informada no iFood não foi encontrada ou está inativa.")));
    // The payment is kept at the 21,51 handed over, not at the 19,01 due; the change is shown
    // apart from it.
    EXPECT_EQ(pagos, QStringList{QStringLiteral("Dinheiro=21,51")});
}

// An iFood pre-sale on an NFC-e station with the store's iFood id: the intermediary (the company with iFood's
// CNPJ and that id, registered at the first sale, found at the next) goes on the header; without the id, or
// on a SAT station, the header is left as it was.
TEST_F(ImportadosNoHub, AnIFoodOrderOfAnNfceStationCarriesTheIntermediary)
{
    // Starting with no intermediary makes the first case register one, and the repeated case has
    // to find it.
    test::TestDatabase::instance().emptyTables({"TB_INTERMED_MKTPLACE"});
    struct Caso
    {
        const char *tipo, *loja;
        bool marca;
    };
    // The id of the first marked case; zero until then. The first case is compared with itself,
    // the second with the first.
    int primeiro = 0;
    for (const Caso &c : {Caso{"NFCE", "LOJA-77", true}, Caso{"NFCE", "LOJA-77", true}, Caso{"NFCE", "", false},
                          Caso{"SAT", "LOJA-77", false}}) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.loja);
        estacao_teste::parametro(QStringLiteral("BRASK_IDLOJA_IFOOD"), QString::fromLatin1(c.loja));
        executa(QStringLiteral("delete from TB_PREVENDA where ID_PREVENDA = 8805"));
        preVenda(8805, "TX_SERVICO, STATUS_IFOOD", "0.01, 'CONCLUDED'");
        vendaDe19(); // the station's settings read again
        // The station type is static, so it outlives the screen and the test. It is changed after
        // `vendaDe19()`, which reads the settings again, and put back as soon as the hub is done.
        const QString antes = TCFeDados::sTipoCFe;
        TCFeDados::sTipoCFe = QString::fromLatin1(c.tipo);
        importa({}, {{8805, "M"}});
        // Starts at a value neither branch accepts: if the hub never opened, both the check for a
        // positive id and the check for zero would fail.
        int id = -1;
        QString indicador;
        acao = [&](TFormFechamentoPagamento &h) {
            id = h.Fiid_Intermed_iFood;
            indicador = h.gravacao().Aberta.cabecalho.indicadorIntermediador;
            EXPECT_EQ(h.gravacao().Aberta.cabecalho.idIntermediador, c.marca ? id : 0);
        };
        f3();
        TCFeDados::sTipoCFe = antes;
        if (c.marca) {
            EXPECT_GT(id, 0);
            EXPECT_EQ(indicador, QStringLiteral("1"));
            if (primeiro == 0)
                primeiro = id;
            EXPECT_EQ(id, primeiro);
        } else {
            EXPECT_EQ(id, 0);
            // Only the value "1" is ruled out, as the unmarked cases leave the indicator with
            // whatever the header already had.
            EXPECT_NE(indicador, QStringLiteral("1"));
        }
        registro.reset();
        TearDown();
        SetUp();
    }
    // Two marked sales and one row: the second sale reused the company and the store id and did
    // not register them again.
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select count(*) from TB_INTERMED_MKTPLACE TIM join V_CLIENTES VCL on "
                                "VCL.ID_CLIENTE = TIM.ID_CLIENTE where VCL.CNPJ = '14.380.200/0001-21' and "
                                "TIM.IDENT_USUARIO = 'LOJA-77'")),
              QStringLiteral("1"));
}

// A pre-sale with 5,00 paid in advance on a sale of 19,00: the hub opens with 14,00 to pay and the advances
// line; a total typed over (12,00) is a discount of 2,00 on the document, not of 7,00; 15,00 in cash gives
// 3,00 of change.
TEST_F(ImportadosNoHub, TheAdvancesPaidAreOffTheTotalToPay)
{
    executa(QStringLiteral("delete from TB_PREVENDA_ADIANTAMENTO"));
    executa(QStringLiteral("insert into TB_PREVENDA_ADIANTAMENTO (ID_PV_ADIANT, ID_PREVENDA, VLR_PAGTO, ID_FMANFCE, "
                           "MEIO_PAGTO, DESCRICAO) values (21, 8806, 5, 1, '01', 'Dinheiro')"));
    preVenda(8806, "TX_SERVICO", "0");
    vendaDe19();
    importa({}, {{8806, "M"}});
    autoriza = true;
    acao = [&](TFormFechamentoPagamento &h) {
        // The 5,00 is held apart from the total: 19,00 less 5,00 gives the 14,00 to pay, and no
        // discount is involved yet.
        EXPECT_EQ(h.FValorAdiantado, C(5));
        EXPECT_TRUE(h.lbValorAdiant->isVisible());
        EXPECT_EQ(h.lbValorAdiant->text(), QStringLiteral("5,00"));
        EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("14,00"));
        EXPECT_EQ(h.KvDBRestante->text().trimmed(), QStringLiteral("14,00"));
        // The typed total is compared with the 14,00 to pay, so the discount is 14,00 - 12,00 =
        // 2,00. Measured against the 19,00 of the items it would take the advance off twice.
        digitaTotal(h, 12);
        EXPECT_EQ(nota().desconto, C(2));
        EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("12,00"));
        paga(h, QStringLiteral("Dinheiro"), 15);
        EXPECT_EQ(h.lbValorTroco->text(), QStringLiteral("3,00"));
        tecla(h.dbgPagamentos, Qt::Key_F3);
    };
    f3();
    EXPECT_EQ(confirmacoes, 1) << hook->texts().join('|').toStdString();
    // The cash is kept as typed, with the 3,00 of change still in it, and the advance is no
    // payment line: it stays in its own list, checked next.
    EXPECT_EQ(pagos, QStringList{QStringLiteral("Dinheiro=15,00")});
    EXPECT_EQ(gravacao().Aberta.adiantamentos.size(), 1u);
}

TEST_F(ImportadosNoHub, TheOneSalesOrderBringsItsPaymentPlanWhenWithinTheTotal)
{
    estacao_teste::parametro(QStringLiteral("DAV-GERARPARCELAS"), QStringLiteral("S"));
    executa(QStringLiteral("update or insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO) values ('3', 'Prazo') "
                           "matching (ID_FMAPGTO)"));
    executa(QStringLiteral("update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, INTERVALO, "
                           "ENTRADA, ID_FMAPGTO, STATUS) values (48, '30 dias', 1, 30, 'N', 3, 'A') matching "
                           "(ID_PARCELA)"));
    executa(QStringLiteral("delete from TB_PED_VENDA_PARCELAS"));
    // One instalment of 19,00 for order 900. It is inserted once, before the loop, and the second
    // pass, the one that brings it, still has to find it after the rebuild.
    executa(QStringLiteral("insert into TB_PED_VENDA_PARCELAS (ID_PED_VENDA_PARCELA, ID_PEDIDO, ID_PARCELA, "
                           "DT_VENCTO, VALOR, ID_PORTADOR) values (1, 900, 48, dateadd(30 day to current_date), 19, 1)"));
    // An order of 25,00 is above the sale's 19,00, so its plan is left out and the 19,00 stays to
    // be paid. An order of 19,00 is just within it: the limit itself counts.
    for (const double total : {25.0, 19.0}) {
        vendaDe19();
        // The order goes in directly, since `importa` takes only service orders and pre-sales.
        gravacao().Aberta.importados.pedidos.push_back({900, C(total)});
        acao = [&](TFormFechamentoPagamento &h) {
            const bool traz = total <= 19.0;
            EXPECT_EQ(h.gravacao().Aberta.pagamentos.size(), traz ? 1u : 0u)
                << hook->texts().join('|').toStdString();
            EXPECT_EQ(h.gravacao().Aberta.parcelas.prazo.size(), traz ? 1u : 0u);
            EXPECT_EQ(h.pagamentos().bCarregou_Forma_Pagto_Importacao, traz);
            EXPECT_EQ(h.KvDBRestante->text().trimmed(), traz ? QStringLiteral("0,00") : QStringLiteral("19,00"));
        };
        f3();
        registro.reset();
        TearDown();
        SetUp();
        // Set again after the rebuild, so the next pass does not depend on what became of the
        // parameter in between.
        estacao_teste::parametro(QStringLiteral("DAV-GERARPARCELAS"), QStringLiteral("S"));
    }
}

} // namespace
