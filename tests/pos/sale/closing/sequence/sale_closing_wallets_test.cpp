// The payments a service takes before the recording: the wallet order's product list, the wallet order
// stored and linked to the recorded sale, the change-to-wallet charge with its polling, and the Mercado
// Pago row.
#include "pos/sale/closing/sequence/sale_closing_wallets.h"
#include "sequencia_fechamento_fixture.h"

using pos::fechamento::ListaProdutosShiPay;
using pos::fechamento::TCobrancaTrocoSimples;
using pos::fechamento::TLinhaShiPay;
using pos::fechamento::TPedidoShiPay;
using pos::fechamento::TPagamentoQr;

namespace {

class CarteirasFechamentoTest : public SequenciaFechamentoTest
{
protected:
    void SetUp() override
    {
        SequenciaFechamentoTest::SetUp();
        Executa(conexao(), QStringLiteral("delete from TB_PAG_SHIPAY"));
        Executa(conexao(), QStringLiteral("delete from TB_NFVENDA_TROCO_SIMPLES"));
        Executa(conexao(), QStringLiteral("delete from TB_NFVENDA_MERCADOPAGO"));
        Executa(conexao(), QStringLiteral("delete from TB_NFVENDA_BANCRYP"));
    }
    // Read on a connection of its own: only what was committed.
    static QString comprometido(const QString &sql)
    {
        auto outra = test::TestDatabase::instance().connect();
        return Valor(*outra, sql);
    }
    void itens(std::initializer_list<const char *> unitarios)
    {
        auto &p = gr->Aberta.itens.linhas;
        std::size_t i = 0;
        for (const char *u : unitarios)
            p.at(i++).unitario = Dinheiro(u);
    }
    void desconto(const char *total) { gr->Aberta.cabecalho.desconto = Dinheiro(total); }
    QString formaDaLinha(int linha)
    {
        const tavil::pos::TPagamentoAberto &p = gr->Aberta.pagamentos.at(size_t(linha - 1));
        return QString::number(p.idForma) + QLatin1Char('/') + p.descricao;
    }
};

QString texto(const std::vector<TLinhaShiPay> &linhas)
{
    QStringList r;
    for (const TLinhaShiPay &l : linhas)
        r << QStringLiteral("%1x%2@%3").arg(l.idIdentificador).arg(l.qtde.toDouble()).arg(l.valor.toDouble());
    return r.join(QLatin1Char(' '));
}

} // namespace

// The order lists the items at their net price until the next would pass the payment; a balancing line of
// product 0 takes the rest, so the list always totals the payment.
TEST_F(CarteirasFechamentoTest, ListaDeProdutosDoPedido)
{
    struct Caso
    {
        int itens;
        std::initializer_list<const char *> unitarios;
        const char *desconto;
        const char *pagamento;
        const char *esperado;
    };
    const Caso casos[] = {
        {2, {"30", "30"}, "0", "50", "1x1@30 0x1@20"},
        {3, {"10", "10", "10"}, "0", "30", "1x1@10 2x1@10 3x1@10"},
        {3, {"10", "10", "10"}, "0", "25", "1x1@10 2x1@10 0x1@5"},
        // A header discount of 3,00 on 30,00: each item at 9,00 and no balancing line for the net total.
        {3, {"10", "10", "10"}, "3", "27", "1x1@9 2x1@9 3x1@9"},
        // A header discount of 1,00 on 30,00 (9,6667 a unit, listed as 9,67): the third item would pass the
        // payment, so a balancing line of 9,66 takes its place and the list still totals 29,00.
        {3, {"10", "10", "10"}, "1", "29", "1x1@9.67 2x1@9.67 0x1@9.66"},
        // The payment below the first item: the balancing line alone.
        {2, {"30", "30"}, "0", "20", "0x1@20"},
    };
    for (const Caso &c : casos) {
        gr = std::make_unique<TGravacaoVenda>();
        PreencheVenda(*gr, c.itens, 1);
        itens(c.unitarios);
        desconto(c.desconto);
        EXPECT_EQ(texto(ListaProdutosShiPay(*gr, Dinheiro(c.pagamento))), QString::fromLatin1(c.esperado))
            << c.pagamento << " desconto " << c.desconto;
    }
}

// A wallet order paid: the window gets the value, the sale's order id and the list; the order row is stored
// at once and the recording gives it the sale; the payment row becomes "ShiPay".
TEST_F(CarteirasFechamentoTest, PedidoShiPayGuardadoELigadoAVenda)
{
    Pagamento(*gr, 14, "30", QStringLiteral("ShiPay"));
    TPedidoShiPay visto;
    janelasTeste.pagaShiPay = [&](TPedidoShiPay &p) {
        visto = p;
        p.idOrdem = QStringLiteral("ORD-77");
        p.status = QStringLiteral("approved");
        p.qrCodeText = QStringLiteral("000201PIX");
        p.meioPagamento = QStringLiteral("17");
        return true;
    };
    TSequenciaFechamento s = sequencia();
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(visto.valor, Currency(30));
    EXPECT_GT(visto.idNFVenda, 0);
    EXPECT_EQ(texto(visto.produtos), QStringLiteral("1x1@10 2x1@10 3x1@10"));
    const QString id = QString::number(s.Venda().id_NFVenda);
    EXPECT_EQ(valor(QStringLiteral("select ID_NFVENDA || '/' || STATUS || '/' || VALOR from TB_PAG_SHIPAY "
                                   "where ORDER_ID = 'ORD-77'")),
              id + QStringLiteral("/approved/30.00"));
    EXPECT_EQ(valor(QStringLiteral("select MEIO_PAGTO from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = ") + id),
              QStringLiteral("17"));
    EXPECT_EQ(formaDaLinha(1), QStringLiteral("14/ShiPay"));
}

// A sale of 30,00 with 10,00 paid in advance and 20,00 by ShiPay whose NFC-e meets "Erro Interno": the
// contingency's second sale is recorded with the payments the first run took; the wallet is not charged again
// (one order) and the check of the change does not refuse the advance.
TEST_F(CarteirasFechamentoTest, ContingenciaNaoCobraDeNovoNemRecusaOAdiantamento)
{
    parametro(QStringLiteral("NFCE_AUTOCONTINGENCIA"), QStringLiteral("S"));
    adiantamento(1, "Dinheiro", 10, "01");
    pg->DefineTotal(Currency(20));
    Pagamento(*gr, 14, "20", QStringLiteral("ShiPay"));
    int cobrancas = 0;
    janelasTeste.pagaShiPay = [&](TPedidoShiPay &p) {
        ++cobrancas;
        p.idOrdem = QStringLiteral("ORD-%1").arg(cobrancas);
        p.status = QStringLiteral("approved");
        p.meioPagamento = QStringLiteral("17");
        return true;
    };
    erros = {QStringLiteral("Rejeição: Erro Interno")};
    hook->answers = {platform::AnswerYes};
    TSequenciaFechamento s = sequencia();
    s.valorAdiantado = Currency(10);
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cobrancas, 1);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PAG_SHIPAY")), QStringLiteral("1"));
    ASSERT_EQ(envios.size(), 2);
    EXPECT_EQ(vendas(), 2);
    EXPECT_EQ(s.VendaInutilizada(), envios[0].mid(1).toInt());
    const QString id = QString::number(s.Venda().id_NFVenda);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = ") + id),
              QStringLiteral("2"));
}

// The wallet window closed without paying stops quietly: no order row, nothing recorded. Without a wallet
// window the form is not available.
TEST_F(CarteirasFechamentoTest, PedidoShiPayRecusadoOuIndisponivel)
{
    Pagamento(*gr, 14, "30", QStringLiteral("ShiPay"));
    janelasTeste.pagaShiPay = [](TPedidoShiPay &) { return false; };
    EXPECT_EQ(sequencia().Executa(), TResultadoFechamento::Parada);
    EXPECT_TRUE(hook->texts().isEmpty());
    TSequenciaFechamento semJanela = sequencia();
    semJanela.janelas = nullptr;
    EXPECT_EQ(semJanela.Executa(), TResultadoFechamento::Parada);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Ainda não disponível nesta versão")});
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_PAG_SHIPAY")), QStringLiteral("0"));
    EXPECT_EQ(vendas(), 0);
}

// The change-to-wallet charge confirmed at the third poll: two pauses of 2 s, no question, the header's
// charge recorded with the sale.
TEST_F(CarteirasFechamentoTest, CobrancaTrocoSimplesConfirmadaNaTerceiraConsulta)
{
    gr->Aberta.cliente.cpfCnpj = QStringLiteral("529.982.247-25");
    Pagamento(*gr, 11, "30", QStringLiteral("Troco Simples"));
    trocoCarteira.trocoSimplesAtivo = [] { return true; };
    QString oferecido;
    trocoCarteira.janelaCobrancaTroco = [&](TCobrancaTrocoSimples &c) {
        oferecido = c.cpf;
        c.cpf = QStringLiteral("111.444.777-35");
        return true;
    };
    QStringList chamadas;
    trocoCarteira.cobraTroco = [&](const QString &cpf, Currency v) {
        chamadas << QStringLiteral("cobra %1 %2").arg(cpf).arg(v.toDouble());
        return 42;
    };
    int consultas = 0;
    trocoCarteira.confereCobrancaTroco = [&](int id) {
        chamadas << QStringLiteral("confere %1").arg(id);
        return ++consultas == 3;
    };
    QStringList progresso;
    trocoCarteira.progressoTroco = [&](const QString &t) { progresso << t; };
    TSequenciaFechamento s = sequencia();
    std::vector<std::chrono::milliseconds> pausas;
    relogio.aguarda = [&](std::chrono::milliseconds p) { pausas.push_back(p); };
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(oferecido, QStringLiteral("52998224725"));
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("cobra 111.444.777-35 30"), QStringLiteral("confere 42"),
                                     QStringLiteral("confere 42"), QStringLiteral("confere 42")}));
    EXPECT_EQ(pausas, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(2000),
                                                              std::chrono::milliseconds(2000)}));
    EXPECT_EQ(perguntas(), 0);
    EXPECT_EQ(progresso, (QStringList{QStringLiteral("Efetuando cobrança de R$ 30,00 ao Troco Simples para o "
                                                     "CPF 111.444.777-35"),
                                      QString()}));
    const QString id = QString::number(s.Venda().id_NFVenda);
    EXPECT_EQ(valor(QStringLiteral("select CPF || '/' || VALOR || '/' || TIPO_OPERACAO from TB_NFVENDA_TROCO_SIMPLES "
                                   "where ID_NFVENDA = ") +
                    id),
              QStringLiteral("111.444.777-35/30.0000/C"));
}

// Ten polls without an answer ask whether to wait more; No fails the charge: its message, the header's
// charge cleared, nothing recorded.
TEST_F(CarteirasFechamentoTest, CobrancaTrocoSimplesSemRetornoRecusada)
{
    Pagamento(*gr, 11, "30", QStringLiteral("Troco Simples"));
    trocoCarteira.trocoSimplesAtivo = [] { return true; };
    trocoCarteira.janelaCobrancaTroco = [](TCobrancaTrocoSimples &c) {
        c.cpf = QStringLiteral("111.444.777-35");
        return true;
    };
    trocoCarteira.cobraTroco = [](const QString &, Currency) { return 42; };
    int consultas = 0;
    trocoCarteira.confereCobrancaTroco = [&](int) {
        ++consultas;
        return false;
    };
    hook->answers = {platform::AnswerNo};
    TSequenciaFechamento s = sequencia();
    relogio.aguarda = [](std::chrono::milliseconds) {};
    EXPECT_EQ(s.Executa(), TResultadoFechamento::Parada);
    EXPECT_EQ(consultas, 10);
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Não foi possível verificar o retorno da cobrança do Troco Simples.\r\r"
                                          "Deseja aguardar mais tempo?"),
                           QStringLiteral("Não foi possível efetuar a cobrança através do Troco Simples.")}));
    EXPECT_EQ(gr->Aberta.cabecalho.cobrancaCarteira.valor, Currency());
    EXPECT_TRUE(gr->Aberta.cabecalho.cobrancaCarteira.cpf.isEmpty());
    EXPECT_EQ(vendas(), 0);
}

// Mercado Pago without the QR-code integration only rewrites its row; the QR-code integration without its
// window is not available.
TEST_F(CarteirasFechamentoTest, MercadoPagoReescreveALinha)
{
    Pagamento(*gr, 12, "30", QStringLiteral("MP"));
    TSequenciaFechamento qr = sequencia();
    qr.tipoMercadoPago = 2;
    qr.janelas = nullptr;
    EXPECT_EQ(qr.Executa(), TResultadoFechamento::Parada);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Ainda não disponível nesta versão")});
    EXPECT_EQ(vendas(), 0);
    hook->clear();
    TSequenciaFechamento s = sequencia();
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(formaDaLinha(1), QStringLiteral("12/Mercado Pago"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = ") +
                    QString::number(s.Venda().id_NFVenda)),
              QStringLiteral("1"));
}

// After an issued sale the change asked for in the wallet is deposited: its row "D" and the success window;
// a deposit the service refuses writes nothing and shows its failure.
TEST_F(CarteirasFechamentoTest, DepositoDoTrocoNaCarteira)
{
    for (const bool aceita : {true, false}) {
        gr = std::make_unique<TGravacaoVenda>();
        pg = std::make_unique<TPagamentosFechamento>(*gr);
        PreencheVenda(*gr, 3, 1);
        pg->DefineTotal(Currency(30));
        Pagamento(*gr, 1, "50");
        gr->Aberta.cabecalho.trocoCarteira.cpf = QStringLiteral("111.444.777-35");
        gr->Aberta.cabecalho.trocoCarteira.valor = Currency(20);
        trocoCarteira.trocoSimplesAtivo = [] { return true; };
        trocoCarteira.entregaTroco = [aceita](const QString &, Currency) {
            if (!aceita)
                throw std::runtime_error("CPF sem carteira");
            return true;
        };
        QStringList resultado, progresso;
        trocoCarteira.resultadoEntrega = [&](const QString &d, Currency v, const QString &cpf, bool ok) {
            resultado << QStringLiteral("%1 %2 %3 %4").arg(d).arg(v.toDouble()).arg(cpf).arg(ok);
        };
        trocoCarteira.progressoTroco = [&](const QString &t) { progresso << t; };
        TSequenciaFechamento s = sequencia();
        ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada);
        const QString id = QString::number(s.Venda().id_NFVenda);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_TROCO_SIMPLES where TIPO_OPERACAO = 'D' and "
                                       "ID_NFVENDA = ") +
                        id),
                  aceita ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(resultado, QStringList{aceita ? QStringLiteral(" 20 111.444.777-35 1")
                                                : QStringLiteral("CPF sem carteira 20 111.444.777-35 0")});
        EXPECT_EQ(progresso, (QStringList{QStringLiteral("Transferindo R$ 20,00 ao Troco Simples para o CPF "
                                                         "111.444.777-35"),
                                          QString()}));
    }
}

// A sale recorded but not issued gives its change-to-wallet charge back, with the message to reopen it.
TEST_F(CarteirasFechamentoTest, CobrancaDevolvidaQuandoAVendaNaoFoiEmitida)
{
    Pagamento(*gr, 11, "30", QStringLiteral("Troco Simples"));
    trocoCarteira.trocoSimplesAtivo = [] { return true; };
    trocoCarteira.janelaCobrancaTroco = [](TCobrancaTrocoSimples &c) {
        c.cpf = QStringLiteral("111.444.777-35");
        return true;
    };
    trocoCarteira.cobraTroco = [](const QString &, Currency) { return 42; };
    trocoCarteira.confereCobrancaTroco = [](int) { return true; };
    QStringList devolvidos;
    trocoCarteira.entregaTroco = [&](const QString &cpf, Currency v) {
        devolvidos << QStringLiteral("%1 %2").arg(cpf).arg(v.toDouble());
        return true;
    };
    emissor->emite = [](int, Currency, bool) { return false; };
    TSequenciaFechamento s = sequencia();
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada);
    EXPECT_FALSE(s.Emitida());
    EXPECT_EQ(devolvidos, QStringList{QStringLiteral("111.444.777-35 30")});
    EXPECT_TRUE(hook->texts().contains(QStringLiteral(
        "Atenção!\r\rO valor de R$ 30,00 através do Troco Simples foi devolvido para o CPF 111.444.777-35.\r\rPara "
        "finaliza o CFe, o mesmo deve ser reaberto, informando novamente as formas de pagamento.")))
        << hook->texts().join(QLatin1Char('|')).toStdString();
}

// The QR payments through their windows: the row of each paid one written at once (kept when the sale is
// given up: committed before the recording), with its 64-bit operation id; the recording gives them the
// sale; a second confirmation does not charge a paid row again.
TEST_F(CarteirasFechamentoTest, PagamentosQrGuardadosELigadosAVenda)
{
    Pagamento(*gr, 12, "10", QStringLiteral("MP"));
    Pagamento(*gr, 13, "20", QStringLiteral("BC"));
    QStringList janelas;
    janelasTeste.pagaQrMercadoPago = [&](TPagamentoQr &q) {
        janelas << QStringLiteral("MP %1").arg(q.valor.toDouble());
        q.idOperacao = 9123456789012LL;
        q.externalRef = QStringLiteral("1(42)");
        return true;
    };
    janelasTeste.pagaQrBancryp = [&](TPagamentoQr &q) {
        janelas << QStringLiteral("BC %1").arg(q.valor.toDouble());
        q.idOperacao = 8000000000001LL;
        q.sequenceId = QStringLiteral("SEQ-7");
        q.idNumPag = 7000000000002LL;
        return true;
    };
    Falha falha;
    falha.em = TEtapaFechamento::Itens; // the recording fails after both were paid
    TSequenciaFechamento s = sequencia();
    s.tipoMercadoPago = 2;
    s.DefineObservador(&falha);
    EXPECT_EQ(s.Executa(), TResultadoFechamento::FalhaGravacao);
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("MP 10"), QStringLiteral("BC 20")}));
    EXPECT_EQ(comprometido(QStringLiteral("select ID_OPERACAO || '/' || ID_NFVENDA || '/' || EXTER_REF || '/' || "
                                          "ID_NUMPAG from TB_NFVENDA_MERCADOPAGO")),
              QStringLiteral("9123456789012/0/1(42)/0"));
    EXPECT_EQ(comprometido(QStringLiteral("select ID_OPERACAO || '/' || ID_NFVENDA || '/' || COIN_ADDR || '/' || "
                                          "PAYMENT_ID from TB_NFVENDA_BANCRYP")),
              QStringLiteral("8000000000001/0/SEQ-7/7000000000002"));
    EXPECT_EQ(vendas(), 0);
    falha.em = TEtapaFechamento::Contingencia; // not reached
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(janelas.size(), 2);
    const QString venda = QString::number(s.Venda().id_NFVenda);
    EXPECT_EQ(comprometido(QStringLiteral("select list(ID_NFVENDA) from TB_NFVENDA_MERCADOPAGO")), venda);
    EXPECT_EQ(comprometido(QStringLiteral("select list(ID_NFVENDA) from TB_NFVENDA_BANCRYP")), venda);
    EXPECT_EQ(formaDaLinha(1), QStringLiteral("12/Mercado Pago"));
    EXPECT_EQ(formaDaLinha(2), QStringLiteral("13/Bancryp"));
}

// A QR window that fails (no library configured) shows its text and stops before anything is written; a
// window closed without paying stops quietly; "aborted" is not shown.
TEST_F(CarteirasFechamentoTest, PagamentoQrQueFalhaOuNaoPagaPara)
{
    Pagamento(*gr, 13, "30", QStringLiteral("BC"));
    const QString erro = QStringLiteral("Não foi possível carregar a biblioteca /opt/tavil/libbancryp.so: ausente");
    struct Caso
    {
        QString lanca;
        QStringList mostrado;
    } casos[] = {{erro, {erro}}, {QString(), {}}, {QStringLiteral("operation aborted"), {}}};
    for (const Caso &c : casos) {
        hook->clear();
        janelasTeste.pagaQrBancryp = [&c](TPagamentoQr &) {
            if (!c.lanca.isEmpty())
                throw std::runtime_error(c.lanca.toStdString());
            return false;
        };
        TSequenciaFechamento s = sequencia();
        EXPECT_EQ(s.Executa(), TResultadoFechamento::Parada) << c.lanca.toStdString();
        EXPECT_EQ(hook->texts(), c.mostrado);
        EXPECT_EQ(vendas(), 0);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFVENDA_BANCRYP")), QStringLiteral("0"));
    }
}

// A QR payment taken whose record cannot be written (the database refuses it this once): the failure is
// shown and the next confirmation does not open the window, so the customer is not charged twice, and writes
// the missing record from the row; the sale recorded then takes it.
TEST_F(CarteirasFechamentoTest, PagamentoQrPagoNaoECobradoDeNovoQuandoOSeuRegistroFalha)
{
    // Refuses the records while the test's parameter is there.
    Executa(conexao(), QStringLiteral("create or alter trigger TESTE_FALHA_MERCADOPAGO for TB_NFVENDA_MERCADOPAGO "
                                      "before insert as begin if (exists(select 1 from TB_PARAMETRO where "
                                      "INFORMACAO = 'TESTE_FALHA_MERCADOPAGO')) then new.ID_NUMPAG = 1 / 0; end"));
    parametro(QStringLiteral("TESTE_FALHA_MERCADOPAGO"), QStringLiteral("S"));
    Pagamento(*gr, 12, "30", QStringLiteral("MP"));
    int janelas = 0;
    janelasTeste.pagaQrMercadoPago = [&](TPagamentoQr &q) {
        ++janelas;
        q.idOperacao = 9123456789777LL;
        q.externalRef = QStringLiteral("1(7)");
        return true;
    };
    {
        TSequenciaFechamento s = sequencia();
        s.tipoMercadoPago = 2;
        EXPECT_EQ(s.Executa(), TResultadoFechamento::Parada);
    }
    EXPECT_EQ(janelas, 1);
    EXPECT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(comprometido(QStringLiteral("select count(*) from TB_NFVENDA_MERCADOPAGO")), QStringLiteral("0"));
    Executa(conexao(), QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'TESTE_FALHA_MERCADOPAGO'"));
    TSequenciaFechamento s = sequencia();
    s.tipoMercadoPago = 2;
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(janelas, 1);
    EXPECT_EQ(comprometido(QStringLiteral("select list(ID_OPERACAO || '/' || ID_NFVENDA || '/' || EXTER_REF) from "
                                          "TB_NFVENDA_MERCADOPAGO")),
              QStringLiteral("9123456789777/%1/1(7)").arg(s.Venda().id_NFVenda));
}

// A ShiPay order and a change-to-wallet charge taken, then the confirmation stopped by the card-BIN promotion
// check: the next confirmation takes neither again (one window, one charge, one stored order) and records the
// sale with both.
TEST_F(CarteirasFechamentoTest, CobrancasTomadasNaoSeRepetemAposUmaParada)
{
    Pagamento(*gr, 14, "15", QStringLiteral("ShiPay"));
    Pagamento(*gr, 11, "15", QStringLiteral("Troco Simples"));
    int pedidos = 0, cobrancas = 0;
    janelasTeste.pagaShiPay = [&](TPedidoShiPay &p) {
        ++pedidos;
        p.idOrdem = QStringLiteral("ORD-%1").arg(pedidos);
        p.status = QStringLiteral("approved");
        p.qrCodeText = QStringLiteral("000201PIX");
        p.meioPagamento = QStringLiteral("17");
        return true;
    };
    trocoCarteira.trocoSimplesAtivo = [] { return true; };
    trocoCarteira.janelaCobrancaTroco = [](TCobrancaTrocoSimples &c) {
        c.cpf = QStringLiteral("111.444.777-35");
        return true;
    };
    trocoCarteira.cobraTroco = [&](const QString &, Currency) { return 40 + ++cobrancas; };
    trocoCarteira.confereCobrancaTroco = [](int) { return true; };
    {
        TSequenciaFechamento s = sequencia();
        s.promocaoBin = 90; // no card of the promotion among the payments: refused after the charges
        EXPECT_EQ(s.Executa(), TResultadoFechamento::Parada);
    }
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(cobrancas, 1);
    EXPECT_EQ(vendas(), 0);
    TSequenciaFechamento s = sequencia();
    ASSERT_EQ(s.Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(cobrancas, 1);
    const QString id = QString::number(s.Venda().id_NFVenda);
    EXPECT_EQ(valor(QStringLiteral("select list(ORDER_ID || '/' || ID_NFVENDA || '/' || STATUS || '/' || VALOR) "
                                   "from TB_PAG_SHIPAY")),
              QStringLiteral("ORD-1/") + id + QStringLiteral("/approved/15.00"));
    EXPECT_EQ(valor(QStringLiteral("select list(CPF || '/' || VALOR || '/' || TIPO_OPERACAO) from "
                                   "TB_NFVENDA_TROCO_SIMPLES where ID_NFVENDA = ") +
                    id),
              QStringLiteral("111.444.777-35/15.0000/C"));
}
