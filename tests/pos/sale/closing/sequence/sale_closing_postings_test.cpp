// The closing's postings in the recording's commit: an advance paid by PIX becomes a PIX payment with its
// instalment, the change taken as store credit is credited with its receipt after the commit, a payment in
// store credit is debited, and a customer in a cash-back programme earns on the forms that earn.
#include <QDate>

#include "pos/sale/closing/sequence/sale_closing_postings.h"
#include "pos/shift/closing_process.h"
#include "sequencia_fechamento_fixture.h"
#include "shared/routines/finance/cancela_nota_fiscal.h"
#include "shared/routines/finance/credito_cliente.h"
#include "support/account_balances.h"

namespace {

class PostagensFechamentoTest : public SequenciaFechamentoTest
{
protected:
    void SetUp() override
    {
        SequenciaFechamentoTest::SetUp();
        test::TestDatabase::instance().emptyTables({"TB_CRED_CLI", "TB_CASHBACK_CLI", "TB_CASHBACK"});
        Executa(conexao(), QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME) values (1, "
                                          "'CLIENTE UM') matching (ID_CLIENTE)"));
        Executa(conexao(), QStringLiteral("update TB_CLIENTE set ID_CASHBACK = null where ID_CLIENTE = 1"));
        gr->Aberta.cliente.idCliente = 1;
        gr->Aberta.cliente.nome = QStringLiteral("CLIENTE UM");
    }

    // A sale of 30,00 at register `caixa` for customer 1 paid with 50,00 in cash (its change to be kept as
    // store credit), register 2 open as the fixture's shop opens register 1; the credit receipt prints
    // nothing.
    void vendaComTroco(int caixa)
    {
        parametro(QStringLiteral("CTA_VENDA_CANCELAMENTO"), QStringLiteral("4"));
        Executa(conexao(),
                QStringLiteral("update or insert into TB_PDV_MOV (ID_PDV_MOV, ID_PDV, DT_HR_ABERTURA, "
                               "VLR_ABERTURA) values (2, 2, current_timestamp, 0) matching (ID_PDV_MOV)"));
        gr = std::make_unique<TGravacaoVenda>();
        pg = std::make_unique<TPagamentosFechamento>(*gr);
        PreencheVenda(*gr, 3, caixa);
        pg->DefineTotal(Currency(30));
        gr->Aberta.cliente.idCliente = 1;
        Pagamento(*gr, 1, "50");
        dispositivos.imprimeReciboCredito = [](const QString &, const QString &, Currency) {};
    }

    // Customer 1's store credit before the sale.
    static void creditoAnterior(Currency valor)
    {
        shared::TCredCliGravacao credito;
        credito.conection = &conexao();
        credito.id_cliente = 1;
        credito.vlr_credito = valor;
        credito.obs = QStringLiteral("Crédito anterior");
        credito.NovaTransacao = true;
        credito.GravaDadosCredCli();
    }
};

} // namespace

// An advance of 10,00 paid by PIX on a sale of 30,00 with 20,00 left paid in cash: a payment row "17" of
// 10,00 after the cash row, its PIX instalment due today with the plan's account, and no change.
TEST_F(PostagensFechamentoTest, AdiantamentoPorPixViraPagamentoPix)
{
    Executa(conexao(), QStringLiteral("update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, "
                                      "INTERVALO, ENTRADA, STATUS, ID_CONTA, ID_PORTADOR) values (61, 'PIX "
                                      "ADIANT', 1, 0, 'N', 'A', 1, 1) matching (ID_PARCELA)"));
    pos::TAdiantamentoAberto a;
    a.sequencia = Currency(1);
    a.idForma = 17;
    a.descricao = QStringLiteral("Pagamento Instantâneo (PIX)");
    a.valor = Currency(10);
    a.meio = QStringLiteral("17");
    a.idParcelamento = 61;
    a.idAdiantamento = 5;
    gr->Aberta.adiantamentos.push_back(a);
    Pagamento(*gr, 1, "20");
    pg->DefineTotal(Currency(20));
    pg->idControle = 3;
    pos::fechamento::IncluiAdiantamentos(*pg, Currency(10));
    const std::vector<pos::TPagamentoAberto> &p = gr->Aberta.pagamentos;
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].codigoFiscal, QStringLiteral("17"));
    EXPECT_EQ(p[1].valor, Currency(10));
    EXPECT_EQ(p[1].idAdiantamento, 5);
    EXPECT_EQ(p[1].idControle, 4);
    EXPECT_EQ(p[1].sequencia, Currency(2));
    EXPECT_TRUE(p[1].transacaoConfirmada.isEmpty());
    const auto &pix = gr->Aberta.parcelas.pix;
    ASSERT_EQ(pix.size(), 1u);
    EXPECT_EQ(pix.front().idControle, 4);
    EXPECT_EQ(pix.front().idAdiantamento, 5);
    EXPECT_EQ(pix.front().idConta, 1);
    EXPECT_EQ(pix.front().valor, Currency(10));
    EXPECT_EQ(pix.front().vencimento, QDate::currentDate());
    // Nothing more without an advance value, nor for an advance already among the payments.
    pos::fechamento::IncluiAdiantamentos(*pg, Currency());
    EXPECT_EQ(p.size(), 2u);
    pos::fechamento::IncluiAdiantamentos(*pg, Currency(10));
    EXPECT_EQ(p.size(), 2u);
    EXPECT_EQ(pix.size(), 1u);
}

// A card plan: one instalment less with a down payment on a credit card, all of them on a debit card or
// without a down payment; the plan's percent becomes the card interest; an unknown plan changes nothing.
TEST_F(PostagensFechamentoTest, PlanoDoCartao)
{
    Executa(conexao(), QStringLiteral("update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, "
                                      "INTERVALO, ENTRADA, STATUS, PERCENT_JUROS) values (62, 'CARTAO 3X', 3, 30, "
                                      "'S', 'A', 2.5) matching (ID_PARCELA)"));
    struct Caso
    {
        int forma;
        const char *entrada;
        int parcelas;
    };
    for (const Caso c : {Caso{3, "S", 2}, Caso{4, "S", 3}, Caso{3, "N", 3}}) {
        Executa(conexao(), QStringLiteral("update TB_PARCELAMENTO set ENTRADA = '%1' where ID_PARCELA = 62")
                               .arg(QLatin1String(c.entrada)));
        gr = std::make_unique<TGravacaoVenda>();
        PreencheVenda(*gr, 1, 1);
        Pagamento(*gr, c.forma, "10");
        pos::TPagamentoAberto &p = gr->Aberta.pagamentos.back();
        Currency juros;
        pos::fechamento::CarregaPlanoParcelamento(p, conexao(), 62, QString(), juros);
        EXPECT_EQ(p.parcelasCartao, c.parcelas) << c.forma << c.entrada;
        EXPECT_EQ(p.dias, 30);
        EXPECT_EQ(juros, Currency::fromDouble(2.5));
    }
    Currency juros = Currency(7);
    pos::TPagamentoAberto &p = gr->Aberta.pagamentos.back();
    const pos::TPagamentoAberto antes = p;
    pos::fechamento::CarregaPlanoParcelamento(p, conexao(), 0, QStringLiteral("NAO EXISTE"), juros);
    EXPECT_EQ(juros, Currency(7));
    EXPECT_EQ(p, antes); // an unknown plan changes nothing
}

// Change of 20,00 taken as store credit: the credit posting in the sale's commit, with the sale and the
// register, and its receipt once committed; a payment in store credit is debited with its receivable.
TEST_F(PostagensFechamentoTest, TrocoComoCreditoERecibo)
{
    creditoAnterior(Currency(5));
    Pagamento(*gr, 1, "50");
    TGravacaoVenda::Add_Parcela(gr->Aberta.parcelas.creditoLoja, QStringLiteral("1"), QDate::currentDate(),
                                Currency(0), 0, 0, 0);
    gr->Aberta.parcelas.creditoLoja.back().valor = Currency(5);
    gr->Aberta.parcelas.creditoLoja.back().idContaReceber = 77;
    QStringList recibos;
    dispositivos.imprimeReciboCredito = [&](const QString &obs, const QString &cliente, Currency v) {
        recibos << QStringLiteral("%1|%2|%3").arg(obs, cliente).arg(v.toDouble());
        // committed before the receipt
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CRED_CLI")), QStringLiteral("3"));
    };
    TSequenciaFechamento s = sequencia();
    s.trocoComoCredito = true;
    s.valorTrocoComoCredito = Currency(20);
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    const QString id = QString::number(s.Venda().id_NFVenda);
    const QString ref = valor(QStringLiteral("select lpad(NF_NUMERO, 9, '0') || '/' || lpad(NF_SERIE, 3, '0') || "
                                             "'/' || lpad(NF_MODELO, 2, '0') from TB_NFVENDA where ID_NFVENDA = ") +
                              id);
    const QString obs = QStringLiteral("Troco do CFe como crédito para o cliente ") + ref + QStringLiteral(", caixa 001");
    EXPECT_EQ(valor(QStringLiteral("select ID_CLIENTE || '/' || VLR_CREDITO || '/' || OBS from TB_CRED_CLI where "
                                   "ID_NFVENDA_TROCO = ") +
                    id),
              QStringLiteral("1/20.0000/") + obs);
    EXPECT_EQ(
        valor(QStringLiteral("select VLR_DEBITO || '/' || ID_CTAREC || '/' || OBS from TB_CRED_CLI where "
                             "ID_NFVENDA_TROCO is null and VLR_DEBITO > 0")),
        QStringLiteral("5.0000/77/Venda CFe pag. com crédito do cliente ") + ref);
    EXPECT_EQ(recibos, QStringList{obs + QStringLiteral("|CLIENTE UM|20")});
}

// A payment in store credit above what the customer has when the sale is recorded (another station spent
// it after the hub read it): the customer's row is locked and the balance read in the recording's
// transaction, the recording is refused with that balance, shown once the transaction is rolled back, and
// nothing of the sale is written (a warning: a refusal, not a fault); the credit stays as it was.
TEST_F(PostagensFechamentoTest, PagamentoEmCreditoAcimaDoSaldoNaoGravaAVenda)
{
    creditoAnterior(Currency(3));
    Pagamento(*gr, 1, "30");
    TGravacaoVenda::Add_Parcela(gr->Aberta.parcelas.creditoLoja, QStringLiteral("1"), QDate::currentDate(),
                                Currency(0), 0, 0, 0);
    gr->Aberta.parcelas.creditoLoja.back().valor = Currency(5);
    const auto antes = test::FotografaSaldos(conexao());
    TSequenciaFechamento s = sequencia();
    EXPECT_EQ(s.Executa(), TResultadoFechamento::FalhaGravacao);
    EXPECT_EQ(vendas(), 0);
    const QString recusa = QStringLiteral(
        "O crédito do cliente na loja é menor que o indicado para o pagamento.\rCrédito na loja: 3,00");
    ASSERT_EQ(hook->texts().size(), 1) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(hook->texts().first().contains(recusa)) << hook->texts().first().toStdString();
    EXPECT_EQ(hook->writeTransactionsAt(recusa), 0);
    EXPECT_EQ(hook->entries().front().kind, platform::MessageKind::Warning);
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) || '/' || sum(VLR_CREDITO - VLR_DEBITO) from TB_CRED_CLI")),
        QStringLiteral("1/3.0000"));
    EXPECT_EQ(test::TextoDiferencas(antes, test::FotografaSaldos(conexao())), "");
    EXPECT_FALSE(gr->GravacaoAberta());
}

// A sale of 30,00 paid with 50,00 in cash whose change of 20,00 the customer keeps as store credit, at a
// direct-posting till (register 2, regime "D", posting with the sale) and at a register that posts at its
// closing (register 1, regime "F", closed after the sale): the drawer keeps the 50,00, 30,00 are sales and
// the 20,00 are owed to the customer on the receivables account (where the credit spent comes off again),
// never sales. The sale's cancellation then takes the credit and the change back out with it. Every balance
// compared.
TEST_F(PostagensFechamentoTest, TrocoComoCreditoFicaNaGavetaEDevidoAoCliente)
{
    parametro(QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"), QStringLiteral("N"));
    for (const int caixa : {2, 1}) {
        SCOPED_TRACE(caixa == 2 ? "lançamento direto" : "lançamento no fechamento");
        vendaComTroco(caixa);
        const test::SaldosContas antes = test::FotografaSaldos(conexao());
        TSequenciaFechamento s = sequencia();
        s.trocoComoCredito = true;
        s.valorTrocoComoCredito = Currency(20);
        ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada)
            << hook->texts().join(QLatin1Char('|')).toStdString();
        if (caixa == 1)
            ASSERT_EQ(pos::GravaFechamento(conexao(), 1, 3, QStringLiteral("ANA"),
                                           pos::TOpcoesFechamento::DosParametros(conexao()))
                          .resultado,
                      pos::TResultadoFechamento::Fechado);
        test::SaldosContas esperado = antes;
        esperado.planos[3] += Currency(50);
        esperado.planos[2] -= Currency(30);
        esperado.planos[1] -= Currency(20);
        esperado.clientes[1] += Currency(20);
        const test::SaldosContas vendida = test::FotografaSaldos(conexao());
        esperado.estoque = vendida.estoque;
        EXPECT_EQ(test::TextoDiferencas(esperado, vendida), "");

        ASSERT_TRUE(shared::CancelaNotaFiscal(s.Venda().id_NFVenda, QStringLiteral("NFVENDA"), 3, false, true,
                                              &conexao()))
            << hook->texts().join(QLatin1Char('|')).toStdString();
        esperado = antes;
        esperado.planos[2] -= Currency(30);
        esperado.planos[4] += Currency(30);
        const test::SaldosContas cancelada = test::FotografaSaldos(conexao());
        esperado.estoque = cancelada.estoque;
        EXPECT_EQ(test::TextoDiferencas(esperado, cancelada), "");
    }
}

// The same sale at the register that posts at its closing, cancelled while its movement is still open and the
// register closed afterwards: the closing posts nothing of the cancelled sale, so the drawer, the
// receivables account and the customer's credit stand where they were before the sale, and what the sale
// booked as revenue stands against the cancellation account. Every balance compared.
TEST_F(PostagensFechamentoTest, TrocoComoCreditoDeVendaCanceladaAntesDoFechamento)
{
    parametro(QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"), QStringLiteral("N"));
    vendaComTroco(1);
    const test::SaldosContas antes = test::FotografaSaldos(conexao());
    TSequenciaFechamento s = sequencia();
    s.trocoComoCredito = true;
    s.valorTrocoComoCredito = Currency(20);
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada)
        << hook->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(shared::CancelaNotaFiscal(s.Venda().id_NFVenda, QStringLiteral("NFVENDA"), 3, false, true,
                                          &conexao()))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(pos::GravaFechamento(conexao(), 1, 3, QStringLiteral("ANA"),
                                   pos::TOpcoesFechamento::DosParametros(conexao()))
                  .resultado,
              pos::TResultadoFechamento::Fechado);
    const test::SaldosContas fechada = test::FotografaSaldos(conexao());
    EXPECT_EQ(fechada.plano(2) + fechada.plano(4), antes.plano(2) + antes.plano(4));
    test::SaldosContas esperado = antes;
    esperado.planos[2] = fechada.plano(2);
    esperado.planos[4] = fechada.plano(4);
    esperado.estoque = fechada.estoque;
    EXPECT_EQ(test::TextoDiferencas(esperado, fechada), "");
}

// A receipt printer failing after the commit shows its message and leaves the sale and its credit.
TEST_F(PostagensFechamentoTest, ReciboQueFalhaNaoDesfazOCredito)
{
    Pagamento(*gr, 1, "50");
    dispositivos.imprimeReciboCredito = [](const QString &, const QString &, Currency) {
        throw std::runtime_error("Impressora configurada não foi localizada.");
    };
    TSequenciaFechamento s = sequencia();
    s.trocoComoCredito = true;
    s.valorTrocoComoCredito = Currency(20);
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Impressora configurada não foi localizada.")));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CRED_CLI")), QStringLiteral("1"));
    EXPECT_EQ(vendas(), 1);
}

// A customer in a 5 % cash-back programme paying in a form that earns: the earning of the sale, in its
// commit, with the document's reference; the customer's notice once the sale is committed (the recording
// holds the series' number, which the other registers of the series wait for).
TEST_F(PostagensFechamentoTest, CashbackGeradoNaVenda)
{
    Executa(conexao(), QStringLiteral("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, "
                                      "DIAS_VENC, PERC_CASHBACK) values (3, 'PROGRAMA', 'A', 0, 0, 30, 5)"));
    Executa(conexao(), QStringLiteral("update TB_CLIENTE set ID_CASHBACK = 3 where ID_CLIENTE = 1"));
    Executa(conexao(), QStringLiteral("update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, "
                                      "GERA_CASHBACK) values (1, '01', 'Dinheiro', 'S') matching (ID_FMANFCE)"));
    gr->Aberta.cliente.idCashback = 3;
    Pagamento(*gr, 1, "30");
    TSequenciaFechamento s = sequencia();
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    const QString id = QString::number(s.Venda().id_NFVenda);
    EXPECT_EQ(valor(QStringLiteral("select VLR_CRED_CASH || '/' || ID_CLIENTE || '/' || OBSERVACAO from "
                                   "TB_CASHBACK_CLI where ID_NFVENDA = ") +
                    id),
              QStringLiteral("1.5000/1/NFC-e ") +
                  valor(QStringLiteral("select lpad(NF_NUMERO, 9, '0') || '/' || lpad(NF_SERIE, 3, '0') || '/' || "
                                       "lpad(NF_MODELO, 2, '0') from TB_NFVENDA where ID_NFVENDA = ") +
                        id));
    EXPECT_EQ(hook->writeTransactionsAt(QStringLiteral("Cliente com Cashback Ativo.")), 0)
        << hook->texts().join(QLatin1Char('|')).toStdString();
}

// The recording at the till of a sale of a cash-back customer paid with change kept as store credit: every
// message of the recording (the earning's notice among them) and its questions come with no write
// transaction open (the guard of the tests fails one shown inside), and every balance moves by the sale
// alone.
TEST_F(PostagensFechamentoTest, ASaleWithCashbackAndCreditTellsAfterTheCommitAndMovesItsBalancesOnly)
{
    Executa(conexao(),
            QStringLiteral("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, "
                           "DIAS_VENC, PERC_CASHBACK) values (3, 'PROGRAMA', 'A', 0, 0, 30, 5)"));
    Executa(conexao(), QStringLiteral("update TB_CLIENTE set ID_CASHBACK = 3 where ID_CLIENTE = 1"));
    Executa(conexao(),
            QStringLiteral("update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, "
                           "GERA_CASHBACK) values (1, '01', 'Dinheiro', 'S') matching (ID_FMANFCE)"));
    parametro(QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"), QStringLiteral("N"));
    vendaComTroco(2); // a till posting with the sale
    gr->Aberta.cliente.idCashback = 3;
    const auto antes = test::FotografaSaldos(conexao());
    TSequenciaFechamento s = sequencia();
    s.trocoComoCredito = true;
    s.valorTrocoComoCredito = Currency(20);
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada)
        << hook->texts().join(QLatin1Char('|')).toStdString();
    const auto depois = test::FotografaSaldos(conexao());
    EXPECT_EQ(hook->writeTransactionsAt(QStringLiteral("Cliente com Cashback Ativo.")), 0)
        << hook->texts().join(QLatin1Char('|')).toStdString();
    for (const auto &e : hook->entries())
        EXPECT_EQ(e.writeTransactions, 0) << e.text.toStdString();
    // the drawer keeps the 50,00, 30,00 are sales, the 20,00 owed to the customer as credit, 5 % of the sale
    // earned
    EXPECT_EQ(test::DiferencasSaldos(antes, depois),
              (QStringList{QStringLiteral("conta do plano 1: 0.0000 -> -20.0000 (-20.0000)"),
                           QStringLiteral("conta do plano 2: 0.0000 -> -30.0000 (-30.0000)"),
                           QStringLiteral("conta do plano 3: 0.0000 -> 50.0000 (+50.0000)"),
                           QStringLiteral("crédito do cliente 1: 0.0000 -> 20.0000 (+20.0000)"),
                           QStringLiteral("cashback do cliente 1: 0.0000 -> 1.5000 (+1.5000)")}));
}

// The same customer's sale whose item is a CFOP 5949 shipment of the benefit "RS052999" tied to the receivable
// of the NFC-e that sold it: the sale is recorded and earns no cash-back.
TEST_F(PostagensFechamentoTest, RemessaBeneficiadaNaoGeraCashback)
{
    Executa(conexao(), QStringLiteral("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, "
                                      "DIAS_VENC, PERC_CASHBACK) values (3, 'PROGRAMA', 'A', 0, 0, 30, 5)"));
    Executa(conexao(), QStringLiteral("update TB_CLIENTE set ID_CASHBACK = 3 where ID_CLIENTE = 1"));
    Executa(conexao(), QStringLiteral("update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, "
                                      "GERA_CASHBACK) values (1, '01', 'Dinheiro', 'S') matching (ID_FMANFCE)"));
    gr->Aberta.cliente.idCashback = 3;
    pos::TItemVendaPdv &item = gr->Aberta.itens.linhas.at(1);
    item.cfop = QStringLiteral("5949");
    item.aberto.codigoBeneficio = QStringLiteral("RS052999");
    item.idContaReceberRemessa = 41;
    Pagamento(*gr, 1, "30");
    TSequenciaFechamento s = sequencia();
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(vendas(), 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_CASHBACK_CLI")), QStringLiteral("0"));
}

// The automatic contingency re-run records the sale a second time: the change's credit, the store-credit
// debit (of the 5,00 the customer held before) and the cash-back are posted once, and the credit and the
// cash-back belong to the second sale.
TEST_F(PostagensFechamentoTest, ContingenciaNaoLancaDuasVezes)
{
    Executa(conexao(), QStringLiteral("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, "
                                      "DIAS_VENC, PERC_CASHBACK) values (3, 'PROGRAMA', 'A', 0, 0, 30, 5)"));
    Executa(conexao(), QStringLiteral("update TB_CLIENTE set ID_CASHBACK = 3 where ID_CLIENTE = 1"));
    Executa(conexao(), QStringLiteral("update or insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, "
                                      "GERA_CASHBACK) values (1, '01', 'Dinheiro', 'S') matching (ID_FMANFCE)"));
    gr->Aberta.cliente.idCashback = 3;
    parametro(QStringLiteral("NFCE_AUTOCONTINGENCIA"), QStringLiteral("S"));
    creditoAnterior(Currency(5));
    Pagamento(*gr, 1, "50");
    TGravacaoVenda::Add_Parcela(gr->Aberta.parcelas.creditoLoja, QStringLiteral("1"), QDate::currentDate(),
                                Currency(5), 0, 0, 0);
    erros = {QStringLiteral("Rejeição: Erro Interno")};
    hook->answers = {platform::AnswerYes};
    int recibos = 0;
    dispositivos.imprimeReciboCredito = [&](const QString &, const QString &, Currency) { ++recibos; };
    TSequenciaFechamento s = sequencia();
    s.trocoComoCredito = true;
    s.valorTrocoComoCredito = Currency(20);
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(s.VendaInutilizada(), 0);
    const QString segunda = QString::number(s.Venda().id_NFVenda);
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) || '/' || sum(VLR_CREDITO) || '/' || sum(VLR_DEBITO) from "
                             "TB_CRED_CLI")),
        QStringLiteral("3/25.0000/5.0000"));
    EXPECT_EQ(valor(QStringLiteral("select ID_NFVENDA_TROCO from TB_CRED_CLI where VLR_CREDITO > 0 and "
                                   "ID_NFVENDA_TROCO is not null")),
              segunda);
    EXPECT_EQ(valor(QStringLiteral("select count(*) || '/' || max(ID_NFVENDA) from TB_CASHBACK_CLI")),
              QStringLiteral("1/") + segunda);
    EXPECT_EQ(recibos, 1);
}

// At a direct-posting till, the send failing with "Erro Interno": the re-run's sale stands for the first and
// takes its change credit with the pair that books it, so cancelling it takes both back.
TEST_F(PostagensFechamentoTest, ContingenciaLevaOTrocoComoCreditoComSeuLancamento)
{
    parametro(QStringLiteral("NFCE_AUTOCONTINGENCIA"), QStringLiteral("S"));
    vendaComTroco(2);
    erros = {QStringLiteral("Rejeição: Erro Interno")};
    hook->answers = {platform::AnswerYes};
    const test::SaldosContas antes = test::FotografaSaldos(conexao());
    TSequenciaFechamento s = sequencia();
    s.trocoComoCredito = true;
    s.valorTrocoComoCredito = Currency(20);
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada)
        << hook->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(s.VendaInutilizada(), 0);
    const QString segunda = QString::number(s.Venda().id_NFVenda);
    EXPECT_EQ(valor(QStringLiteral(
                        "select count(*) from TB_PDV_VENDA_DIRETA_MOVDIARIO L join TB_PDV_VENDA_DIRETA V "
                        "on V.ID_PDV_VENDA_DIRETA = L.ID_PDV_VENDA_DIRETA join TB_MOVDIARIO M on "
                        "M.ID_MOVTO = L.ID_MOVTO where V.ID_NFVENDA = ") +
                    segunda + QStringLiteral(" and M.HISTORICO starting with 'Crédito do cliente, troco'")),
              QStringLiteral("2"));
    ASSERT_TRUE(shared::CancelaNotaFiscal(s.Venda().id_NFVenda, QStringLiteral("NFVENDA"), 3, false, true,
                                          &conexao()))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    const test::SaldosContas cancelada = test::FotografaSaldos(conexao());
    EXPECT_EQ(cancelada.plano(1), antes.plano(1));
    EXPECT_EQ(cancelada.clientes.at(1), antes.clientes.count(1) ? antes.clientes.at(1) : Currency());
}

// 10,00 cash and 20,00 of the customer's cash-back balance of 50,00, the send failing with "Erro Interno": the
// re-run records the sale again but the balance goes down by the 20,00 once, its one debit on the second sale.
TEST_F(PostagensFechamentoTest, ContingenciaBaixaOCashbackUmaVez)
{
    Executa(conexao(), QStringLiteral("insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, "
                                      "DIAS_VENC, PERC_CASHBACK) values (3, 'PROGRAMA', 'A', 0, 0, 30, 0)"));
    Executa(conexao(), QStringLiteral("update TB_CLIENTE set ID_CASHBACK = 3 where ID_CLIENTE = 1"));
    Executa(conexao(), QStringLiteral("insert into TB_CASHBACK_CLI (ID_CASHBACK_CLI, ID_CLIENTE, ID_CASHBACK, "
                                      "VLR_CRED_CASH, DATA, VALIDADE) values (gen_id(GEN_TB_CASHBACK_CLI_ID, 1), 1, "
                                      "3, 50, current_timestamp, dateadd(30 day to current_date))"));
    gr->Aberta.cliente.idCashback = 3;
    parametro(QStringLiteral("NFCE_AUTOCONTINGENCIA"), QStringLiteral("S"));
    Pagamento(*gr, 1, "10");
    Pagamento(*gr, 21, "20", QStringLiteral("Cashback"), QStringLiteral("99"));
    erros = {QStringLiteral("Rejeição: Erro Interno")};
    hook->answers = {platform::AnswerYes};
    TSequenciaFechamento s = sequencia();
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(s.VendaInutilizada(), 0);
    const QString segunda = QString::number(s.Venda().id_NFVenda);
    EXPECT_EQ(valor(QStringLiteral("select count(*) || '/' || sum(VLR_DEB_CASH) || '/' || max(ID_NFVENDA) from "
                                   "TB_CASHBACK_CLI where VLR_DEB_CASH > 0")),
              QStringLiteral("1/20.0000/") + segunda);
    EXPECT_EQ(valor(QStringLiteral("select sum(VLR_CRED_CASH - VLR_DEB_CASH) from TB_CASHBACK_CLI")),
              QStringLiteral("30"));
    EXPECT_EQ(valor(QStringLiteral("select sum(VLR_CRED_CASH_USADO) from TB_CASHBACK_CLI")),
              QStringLiteral("20"));
}
