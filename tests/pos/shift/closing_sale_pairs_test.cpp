// Till sales rung up as the closing records them and cancelled as the cashier cancels them (the NFC-e's
// cancellation writes the authority's answer and cancels the sale in one transaction), on a direct-posting
// till ("D") and on a register that posts at its closing ("F"), cancelled before and after that closing:
// every balance (chart accounts by account, banks, receivables, store credit, cash-back, cheques, stock) ends
// where it was before the sale, the sale's revenue standing against the cancellation account. The bleed and
// the supply, which the till takes back only by the opposite movement, end the same way.
#include "closing_pairs_fixture.h"

using namespace tavil;
using namespace tavil::test::caixa;

namespace {

const Par kPares[] = {
    {"PIX na conta bancária",
     [](TGravacaoVenda &f) {
         Pagamento(f, 17, "20", QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"));
         parcela(f.Aberta.parcelas.pix, "1", kAgora.date(), Currency(20), kBanco);
     }},
    {"cartão de crédito antes da baixa",
     [](TGravacaoVenda &f) {
         Pagamento(f, 3, "20", QStringLiteral("Cartão de Crédito"), QStringLiteral("03"), 2);
     }},
    {"entrada em dinheiro e duas parcelas a prazo",
     [](TGravacaoVenda &f) {
         Pagamento(f, 1, "5", QStringLiteral("Dinheiro"), QStringLiteral("01"));
         Pagamento(f, 5, "15", QStringLiteral("A Prazo"), QStringLiteral("05"));
         TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("1"), QDate(2027, 1, 16),
                                     Currency::fromDouble(7.5), 8, 0, 0);
         TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("2"), QDate(2027, 2, 16),
                                     Currency::fromDouble(7.5), 8, 0, 0);
     }},
    {"crédito loja e dinheiro",
     [](TGravacaoVenda &f) {
         Pagamento(f, 15, "6", QStringLiteral("Crédito Loja"), QStringLiteral("05"));
         parcela(f.Aberta.parcelas.creditoLoja, "1", kAgora.date(), Currency(6), 0);
         Pagamento(f, 1, "14", QStringLiteral("Dinheiro"), QStringLiteral("01"));
     }},
    {"PIX e dinheiro com troco",
     [](TGravacaoVenda &f) {
         f.Aberta.cabecalho.troco = Currency(2);
         Pagamento(f, 17, "8", QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"));
         parcela(f.Aberta.parcelas.pix, "1", kAgora.date(), Currency(8), kBanco);
         Pagamento(f, 1, "14", QStringLiteral("Dinheiro"), QStringLiteral("01"));
     }},
};

} // namespace

TEST_F(ParesCaixaTest, CadaVendaCanceladaPeloCaixaVoltaAosSaldosDeAntes)
{
    creditoAnterior(Currency(50));
    for (const Par &par : kPares) {
        for (const Momento momento :
             {Momento::CaixaDireto, Momento::AntesDoFechamento, Momento::DepoisDoFechamento}) {
            SCOPED_TRACE(std::string(par.nome) + ", " + nomeMomento(momento));
            abre();
            const auto hook = test::RecordingMessageHook::install();
            const int pdv = momento == Momento::CaixaDireto ? kCaixaD : kCaixaF;
            const test::SaldosContas antes = test::FotografaSaldos(conexao());

            const int venda = vende(par, pdv);
            EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
            if (momento == Momento::DepoisDoFechamento)
                fecha(pdv);
            ASSERT_TRUE(cancela(venda)) << hook->texts().join(QLatin1Char('|')).toStdString();
            if (momento == Momento::AntesDoFechamento)
                fecha(pdv);

            const test::SaldosContas depois = test::FotografaSaldos(conexao());
            EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
            EXPECT_TRUE(depois.bancosConferem())
                << depois.divergencias().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(movidos(antes, depois).join(QLatin1Char('\n')).toStdString(), "");

            // undone once: a second cancellation is refused and moves nothing
            EXPECT_FALSE(cancela(venda));
            EXPECT_EQ(test::TextoDiferencas(depois, test::FotografaSaldos(conexao())), "");
        }
    }
}

// A supply and a bleed of the same amount on a register that posts to the general cash book, then its
// closing: the drawer, the general cash book and its counterpart stand where they were.
TEST_F(ParesCaixaTest, SuprimentoDesfeitoPorUmaSangriaVoltaAosSaldosDeAntes)
{
    fecha(kCaixaF);
    ASSERT_FALSE(shared::GravaParametro(conexao(), QStringLiteral("NFCE_CAIXA_MOV_CAIXA_GERAL"),
                                        QStringLiteral("S"), QString()));
    abre();
    ASSERT_TRUE(pos::TPdv::pdvMovimentaCaixaGeral(kCaixaF, true, &conexao()));
    const auto hook = test::RecordingMessageHook::install();
    const test::SaldosContas antes = test::FotografaSaldos(conexao());
    ASSERT_TRUE(pos::GravaSangriaSuprimento(conexao(), pos::TSangriaSuprimento::Suprimento, kCaixaF,
                                            Currency(50), QStringLiteral("Troco do dia"), kAgora))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    const test::SaldosContas suprido = test::FotografaSaldos(conexao());
    // the supply leaves the general cash book for the drawer's account
    auto planos = test::DiferencasPlanos(antes, suprido);
    EXPECT_EQ(planos[3], Currency(-50));
    EXPECT_EQ(planos[kSangria], Currency(50));
    ASSERT_TRUE(pos::GravaSangriaSuprimento(conexao(), pos::TSangriaSuprimento::Sangria, kCaixaF,
                                            Currency(50), QStringLiteral("Suprimento lançado a mais"),
                                            kAgora))
        << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(test::TextoDiferencas(antes, test::FotografaSaldos(conexao())), "");
    EXPECT_EQ(pos::TPdv::ValorSangria(kCaixaF, &conexao()), Currency(50));
    EXPECT_EQ(pos::TPdv::ValorSuprimento(kCaixaF, &conexao()), Currency(50));
    fecha(kCaixaF);
    EXPECT_EQ(test::TextoDiferencas(antes, test::FotografaSaldos(conexao())), "");
    EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
}

// A term sale of two instalments of 10,00 whose first instalment the customer paid in cash at the back
// office's receiving, then the sale cancelled at the till: the receipt is undone with the sale (the 10,00
// leave the cash that took them in, the customer owes nothing), and every balance is where it was before the
// sale.
TEST_F(ParesCaixaTest, PrazoComAPrimeiraParcelaRecebidaNaRetaguardaECanceladaNoCaixa)
{
    for (const Momento momento : {Momento::CaixaDireto, Momento::DepoisDoFechamento}) {
        SCOPED_TRACE(nomeMomento(momento));
        abre();
        const auto hook = test::RecordingMessageHook::install();
        const int pdv = momento == Momento::CaixaDireto ? kCaixaD : kCaixaF;
        const test::SaldosContas antes = test::FotografaSaldos(conexao());
        const int venda = vende(kPrazo, pdv);
        if (momento == Momento::DepoisDoFechamento)
            fecha(pdv);

        // the first instalment received in cash, as the receiving window posts it
        const QString documento = documentoDaParcela(venda);
        ASSERT_FALSE(documento.isEmpty());
        backoffice::contas::TListaRecebimento lista;
        lista.Limpa();
        backoffice::contas::TContextoRecebimento contexto;
        contexto.conexao = &conexao();
        contexto.dataBaixa = kAgora.date();
        ASSERT_EQ(backoffice::contas::IncluiDocumentoRecebimento(lista, contexto, documento, QString(),
                                                                 Currency(10), false, Currency(), QString()),
                  backoffice::contas::TInclusao::Incluida)
            << hook->texts().join(QLatin1Char('|')).toStdString();
        backoffice::contas::TDadosProcessar dados;
        dados.lista = &lista;
        dados.total = Currency(10);
        dados.formaPagamento = QStringLiteral("<Dinheiro/Cheque>");
        dados.codigoFormaPagamento = QStringLiteral("0");
        dados.idFuncionario = 1;
        dados.imprimirRecibo = false;
        backoffice::contas::TResultadoRecebimento recebido;
        ASSERT_TRUE(backoffice::contas::ProcessaRecebimento(
            conexao(), dados, backoffice::contas::RespostasInstaladas(), recebido))
            << hook->texts().join(QLatin1Char('|')).toStdString();
        const test::SaldosContas recebida = test::FotografaSaldos(conexao());
        // the customer owes the second instalment only
        auto aReceberAntes = antes.receber;
        EXPECT_EQ(recebida.receber.at(kCliente) - aReceberAntes[kCliente], Currency(10));

        ASSERT_TRUE(cancela(venda)) << hook->texts().join(QLatin1Char('|')).toStdString();
        const test::SaldosContas depois = test::FotografaSaldos(conexao());
        EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
        EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(movidos(antes, depois).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_FALSE(cancela(venda));
        EXPECT_EQ(test::TextoDiferencas(depois, test::FotografaSaldos(conexao())), "");
    }
}

// A till card sale of 20,00 written off by the card reconciliation net of the acquirer's fee (19,40 into the
// bank, 0,60 on the fee's account), or the first of its two instalments written off so, then cancelled at the
// till: the bank gives back what it took, the fee leaves its account, and every balance is where it was
// before the sale.
TEST_F(ParesCaixaTest, CartaoJaBaixadoPeloLiquidoECanceladoNoCaixa)
{
    constexpr int kTaxa = 31; // the fee's account (the reconciliation's difference account)
    const Par avista{"cartão de crédito", [](TGravacaoVenda &f) {
                         Pagamento(f, 3, "20", QStringLiteral("Cartão de Crédito"), QStringLiteral("03"), 1);
                     }};
    const Par parcelado{"cartão de crédito em duas parcelas", [](TGravacaoVenda &f) {
                            Pagamento(f, 3, "20", QStringLiteral("Cartão de Crédito"), QStringLiteral("03"),
                                      2);
                        }};
    // the whole card written off, or the first of its two instalments (10,00: 9,70 and a fee of 0,30)
    for (const bool emParcelas : {false, true})
        for (const Momento momento : {Momento::CaixaDireto, Momento::DepoisDoFechamento}) {
            SCOPED_TRACE(std::string(emParcelas ? "duas parcelas, " : "uma parcela, ") +
                         nomeMomento(momento));
            const Par &cartao = emParcelas ? parcelado : avista;
            const Currency bruto = emParcelas ? Currency(10) : Currency(20);
            const Currency taxa = emParcelas ? Currency::fromDouble(0.3) : Currency::fromDouble(0.6);
            abre();
            const auto hook = test::RecordingMessageHook::install();
            const int pdv = momento == Momento::CaixaDireto ? kCaixaD : kCaixaF;
            const test::SaldosContas antes = test::FotografaSaldos(conexao());
            const int venda = vende(cartao, pdv);
            if (momento == Momento::DepoisDoFechamento)
                fecha(pdv);
            const test::SaldosContas vendida = test::FotografaSaldos(conexao());

            const QString documento = documentoDaParcela(venda);
            ASSERT_FALSE(documento.isEmpty());
            backoffice::contas::TDadosProcessar dados;
            dados.conciliacao = true;
            dados.total = bruto - taxa;
            dados.formaPagamento = QStringLiteral("BANCO DO PIX");
            dados.codigoFormaPagamento = QString::number(kBanco);
            dados.idContaDiferenca = kTaxa;
            dados.historicoDiferenca = QStringLiteral("Taxa do cartão");
            ASSERT_TRUE(recebe(documento, bruto, taxa, dados));
            const test::SaldosContas baixada = test::FotografaSaldos(conexao());
            auto planos = test::DiferencasPlanos(vendida, baixada);
            EXPECT_EQ(planos[kPlanoBanco], bruto - taxa);
            EXPECT_EQ(planos[kTaxa], taxa);
            EXPECT_EQ(baixada.bancos.at(kBanco).soma - vendida.bancos.at(kBanco).soma, bruto - taxa);

            ASSERT_TRUE(cancela(venda)) << hook->texts().join(QLatin1Char('|')).toStdString();
            const test::SaldosContas depois = test::FotografaSaldos(conexao());
            EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
            EXPECT_TRUE(depois.bancosConferem())
                << depois.divergencias().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(movidos(antes, depois).join(QLatin1Char('\n')).toStdString(), "");
            EXPECT_FALSE(cancela(venda));
            EXPECT_EQ(test::TextoDiferencas(depois, test::FotografaSaldos(conexao())), "");
        }
}

// Cash-back earned on a till sale (10 % of 20,00) and spent on the customer's next sale, then the first sale
// cancelled at the till: its annulment takes back what it earned although the next sale spent it, so the
// customer owes the programme 2,00 and nothing else moves but that sale's own cash and revenue; the next
// sale cancelled too, every balance is where it was before the first.
TEST_F(ParesCaixaTest, CashbackGanhoGastoNaVendaSeguinteEAVendaQueOGerouCancelada)
{
    backoffice::TCashbackCadastro cadastro;
    cadastro.DESCRICAO = QStringLiteral("Fidelidade dos pares");
    cadastro.FATOR = int(shared::tocash_Cashback);
    cadastro.BASE_CALC = 0;
    cadastro.PERC_CASHBACK = Currency(10);
    const int programa = backoffice::GravaCashback(conexao(), cadastro);
    Executa(conexao(), QStringLiteral("update TB_CLIENTE set ID_CASHBACK = %1 where ID_CLIENTE = %2")
                           .arg(programa)
                           .arg(kCliente));
    const Par emDinheiro{"dinheiro", [](TGravacaoVenda &f) {
                             Pagamento(f, 1, "20", QStringLiteral("Dinheiro"), QStringLiteral("01"));
                         }};
    const Par comCashback{"cashback e dinheiro", [](TGravacaoVenda &f) {
                              Pagamento(f, 1, "18", QStringLiteral("Dinheiro"), QStringLiteral("01"));
                              Pagamento(f, 20, "2", QStringLiteral("Cashback"), QStringLiteral("19"));
                          }};
    // the cash-back the closing writes for a sale paid in cash
    const auto ganha = [](TGravacaoVenda &f, const TDados_NF &nf) {
        pos::fechamento::GeraCashbackVenda(f, nf, false, Currency());
    };
    for (const Momento momento : {Momento::CaixaDireto, Momento::DepoisDoFechamento}) {
        SCOPED_TRACE(nomeMomento(momento));
        abre();
        const auto hook = test::RecordingMessageHook::install();
        const int pdv = momento == Momento::CaixaDireto ? kCaixaD : kCaixaF;
        const test::SaldosContas antes = test::FotografaSaldos(conexao());
        const int primeira = vende(emDinheiro, pdv, programa, ganha);
        const test::SaldosContas ganho = test::FotografaSaldos(conexao());
        auto cashbackAntes = antes.cashback;
        ASSERT_EQ(ganho.cashback.at(kCliente) - cashbackAntes[kCliente], Currency(2));
        const int segunda = vende(comCashback, pdv, programa);
        if (momento == Momento::DepoisDoFechamento)
            fecha(pdv);
        const test::SaldosContas gasto = test::FotografaSaldos(conexao());
        EXPECT_EQ(gasto.cashback.at(kCliente), cashbackAntes[kCliente]);

        ASSERT_TRUE(cancela(primeira)) << hook->texts().join(QLatin1Char('|')).toStdString();
        const test::SaldosContas umaCancelada = test::FotografaSaldos(conexao());
        EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
        EXPECT_EQ(umaCancelada.cashback.at(kCliente), cashbackAntes[kCliente] - Currency(2));
        // the first sale's 20,00 leave the cash against the cancellation account
        test::SaldosContas esperado = gasto;
        esperado.cashback[kCliente] -= Currency(2);
        esperado.planos[3] -= Currency(20);
        esperado.planos[kCancelamento] += Currency(20);
        EXPECT_EQ(test::TextoDiferencas(test::SemSaldoReal(esperado), test::SemSaldoReal(umaCancelada)), "");

        ASSERT_TRUE(cancela(segunda)) << hook->texts().join(QLatin1Char('|')).toStdString();
        const test::SaldosContas depois = test::FotografaSaldos(conexao());
        EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
        EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(movidos(antes, depois).join(QLatin1Char('\n')).toStdString(), "");
    }
    Executa(conexao(),
            QStringLiteral("update TB_CLIENTE set ID_CASHBACK = null where ID_CLIENTE = %1").arg(kCliente));
}

// A term sale of 20,00 paid at the till with one pre-dated cheque, the cheque deposited by the back office,
// then the sale cancelled at the till: the bank keeps the cheque it holds (deposited, it follows its own
// life) and the drawer gives the customer the 20,00 back, so from before the sale the cash stands 20,00 lower
// and the bank 20,00 higher, the cheque deposited, the revenue against the cancellation account, and nothing
// else moved.
TEST_F(ParesCaixaTest, ChequePreDatadoDepositadoEAVendaCanceladaNoCaixa)
{
    constexpr int kBancoCheque = 7, kPlanoBancoCheque = 40;
    Executa(conexao(),
            QStringLiteral("update or insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO) "
                           "values (%1, %2, 'A', 'BANCO DOS CHEQUES') matching (ID_CONTA)")
                .arg(kBancoCheque)
                .arg(kPlanoBancoCheque));
    static int numero = 500;
    const Par cheque{"cheque pré-datado", [](TGravacaoVenda &f) {
                         Pagamento(f, 5, "20", QStringLiteral("A Prazo"));
                         TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("1"),
                                                     QDate(2027, 1, 16), Currency(20), 8, 0, 0);
                         pos::TChequeAberto c;
                         c.sequencia = 1;
                         c.cheque.numero = ++numero;
                         c.cheque.idBanco = 1;
                         c.cheque.valor = Currency(20);
                         c.cheque.bomPara = QDate(2027, 1, 1);
                         f.Aberta.cheques.push_back(c);
                     }};
    for (const Momento momento : {Momento::CaixaDireto, Momento::DepoisDoFechamento}) {
        SCOPED_TRACE(nomeMomento(momento));
        abre();
        const auto hook = test::RecordingMessageHook::install();
        const int pdv = momento == Momento::CaixaDireto ? kCaixaD : kCaixaF;
        const test::SaldosContas antes = test::FotografaSaldos(conexao());
        const int venda = vende(cheque, pdv);
        if (momento == Momento::DepoisDoFechamento)
            fecha(pdv);

        backoffice::TChequeLista lista;
        lista.id = Valor(conexao(), QStringLiteral("select max(ID_CHEQUE) from TB_CTAREC_CHEQUE")).toInt();
        lista.numero = numero;
        lista.valor = Currency(20);
        backoffice::TDeposito deposito;
        deposito.idConta = kBancoCheque;
        deposito.historico = QStringLiteral("Depósito cheques");
        deposito.idFuncionario = 1;
        ASSERT_TRUE(backoffice::ProcessaDeposito(conexao(), deposito, {lista}))
            << hook->texts().join(QLatin1Char('|')).toStdString();

        ASSERT_TRUE(cancela(venda)) << hook->texts().join(QLatin1Char('|')).toStdString();
        const test::SaldosContas depois = test::FotografaSaldos(conexao());
        EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
        EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join(QLatin1Char('\n')).toStdString();
        test::SaldosContas esperado = antes;
        esperado.planos[3] -= Currency(20);
        esperado.planos[kPlanoBancoCheque] += Currency(20);
        EXPECT_EQ(depois.bancos.at(kBancoCheque).soma - esperado.bancos[kBancoCheque].soma, Currency(20));
        esperado.bancos[kBancoCheque] = depois.bancos.at(kBancoCheque);
        esperado.cheques[2] += Currency(20); // deposited
        EXPECT_EQ(movidos(esperado, depois).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_FALSE(cancela(venda));
        EXPECT_EQ(test::TextoDiferencas(depois, test::FotografaSaldos(conexao())), "");
    }
}

// The same pre-dated cheque deposited, returned by the bank and deposited again before the sale is cancelled
// at the till: the bank holds the cheque presented again (its return and the second deposit net to one
// deposit) and the drawer gives the customer the 20,00 back; from before the sale the cash stands 20,00
// lower, the bank 20,00 higher, the cheque presented again, and nothing else moved.
TEST_F(ParesCaixaTest, ChequePreDatadoDevolvidoReapresentadoEAVendaCanceladaNoCaixa)
{
    constexpr int kBancoCheque = 7, kPlanoBancoCheque = 40;
    Executa(conexao(),
            QStringLiteral("update or insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO) "
                           "values (%1, %2, 'A', 'BANCO DOS CHEQUES') matching (ID_CONTA)")
                .arg(kBancoCheque)
                .arg(kPlanoBancoCheque));
    static int numero = 600;
    const Par cheque{"cheque pré-datado", [](TGravacaoVenda &f) {
                         Pagamento(f, 5, "20", QStringLiteral("A Prazo"));
                         TGravacaoVenda::Add_Parcela(f.Aberta.parcelas.prazo, QStringLiteral("1"),
                                                     QDate(2027, 1, 16), Currency(20), 8, 0, 0);
                         pos::TChequeAberto c;
                         c.sequencia = 1;
                         c.cheque.numero = ++numero;
                         c.cheque.idBanco = 1;
                         c.cheque.valor = Currency(20);
                         c.cheque.bomPara = QDate(2027, 1, 1);
                         f.Aberta.cheques.push_back(c);
                     }};
    for (const Momento momento : {Momento::CaixaDireto, Momento::DepoisDoFechamento}) {
        SCOPED_TRACE(nomeMomento(momento));
        abre();
        const auto hook = test::RecordingMessageHook::install();
        const int pdv = momento == Momento::CaixaDireto ? kCaixaD : kCaixaF;
        const test::SaldosContas antes = test::FotografaSaldos(conexao());
        const int venda = vende(cheque, pdv);
        if (momento == Momento::DepoisDoFechamento)
            fecha(pdv);

        backoffice::TChequeLista lista;
        lista.id = Valor(conexao(), QStringLiteral("select max(ID_CHEQUE) from TB_CTAREC_CHEQUE")).toInt();
        lista.numero = numero;
        lista.valor = Currency(20);
        backoffice::TDeposito deposito;
        deposito.idConta = kBancoCheque;
        deposito.historico = QStringLiteral("Depósito cheques");
        deposito.idFuncionario = 1;
        // deposited, returned by the bank, deposited again
        for (const backoffice::TModoDeposito modo :
             {backoffice::TModoDeposito::Deposito, backoffice::TModoDeposito::Devolucao,
              backoffice::TModoDeposito::Deposito}) {
            deposito.modo = modo;
            ASSERT_TRUE(backoffice::ProcessaDeposito(conexao(), deposito, {lista}))
                << hook->texts().join(QLatin1Char('|')).toStdString();
        }

        ASSERT_TRUE(cancela(venda)) << hook->texts().join(QLatin1Char('|')).toStdString();
        const test::SaldosContas depois = test::FotografaSaldos(conexao());
        EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
        EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join(QLatin1Char('\n')).toStdString();
        test::SaldosContas esperado = antes;
        esperado.planos[3] -= Currency(20);
        esperado.planos[kPlanoBancoCheque] += Currency(20);
        EXPECT_EQ(depois.bancos.at(kBancoCheque).soma - esperado.bancos[kBancoCheque].soma, Currency(20));
        esperado.bancos[kBancoCheque] = depois.bancos.at(kBancoCheque);
        esperado.cheques[7] += Currency(20); // presented again
        EXPECT_EQ(movidos(esperado, depois).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_FALSE(cancela(venda));
        EXPECT_EQ(test::TextoDiferencas(depois, test::FotografaSaldos(conexao())), "");
    }
}

// The same term sale at the register that posts at its closing, its first instalment received in cash at the
// till's own receiving (linked to the register's open movement), the sale cancelled at the till before the
// register's closing and after it: every balance is where it was before the sale.
TEST_F(ParesCaixaTest, PrazoComAPrimeiraParcelaRecebidaNoCaixaECanceladaAntesEDepoisDoFechamento)
{
    for (const Momento momento : {Momento::AntesDoFechamento, Momento::DepoisDoFechamento}) {
        SCOPED_TRACE(nomeMomento(momento));
        abre();
        const auto hook = test::RecordingMessageHook::install();
        const test::SaldosContas antes = test::FotografaSaldos(conexao());
        const int venda = vende(kPrazo, kCaixaF);
        const QString documento = documentoDaParcela(venda);
        ASSERT_FALSE(documento.isEmpty());
        backoffice::contas::TDadosProcessar dados;
        dados.total = Currency(10);
        dados.formaPagamento = QStringLiteral("<Dinheiro/Cheque>");
        dados.codigoFormaPagamento = QStringLiteral("0");
        dados.pontoDeVenda = true;
        dados.idMovimentoCaixa = pos::TPdv::CaixaAberto(kCaixaF, &conexao());
        ASSERT_GT(dados.idMovimentoCaixa, 0);
        ASSERT_TRUE(recebe(documento, Currency(10), Currency(), dados));
        if (momento == Momento::DepoisDoFechamento)
            fecha(kCaixaF);
        const test::SaldosContas recebida = test::FotografaSaldos(conexao());
        EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());

        ASSERT_TRUE(cancela(venda)) << hook->texts().join(QLatin1Char('|')).toStdString();
        if (momento == Momento::AntesDoFechamento)
            fecha(kCaixaF);
        const test::SaldosContas depois = test::FotografaSaldos(conexao());
        EXPECT_EQ(test::ConfereLivros(conexao()), QStringList());
        EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(movidos(antes, depois).join(QLatin1Char('\n')).toStdString(), "")
            << "recebida: " << test::TextoDiferencas(antes, recebida);
        EXPECT_FALSE(cancela(venda));
    }
}
