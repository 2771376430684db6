// What the payments still lack before the recording: the customer of a term sale (and one who may buy on
// term), the term instalments from the instalment dialog, one instalment of pre-dated cheques, the
// instalment of each PIX row found by its control number, and store and loyalty credit for their amounts.
#include <QDate>

#include "sequencia_fechamento_fixture.h"

namespace {

class ParcelasFaltantesTest : public SequenciaFechamentoTest
{
protected:
    void cliente(int id, const char *risco = "N")
    {
        gr->Aberta.cliente.idCliente = id;
        gr->Aberta.cliente.perfilDeRisco = QLatin1String(risco);
    }
    QStringList lancados;
    bool confirma = true;
    void SetUp() override
    {
        SequenciaFechamentoTest::SetUp();
        janelasTeste.lancaParcelamento = [this](const QString &d, pos::TParcelasAbertas &parcelas, Currency v,
                                                int controle) {
            lancados << QStringLiteral("%1 %2 %3").arg(d).arg(v.toDouble()).arg(controle);
            if (confirma) {
                TGravacaoVenda::Add_Parcela(parcelas, QStringLiteral("1"), QDate::currentDate().addDays(30),
                                            v, 0, 0, 0, controle);
            }
            return confirma;
        };
    }
};

} // namespace

// A term sale needs a customer: none chosen stops with the message; a risky customer is refused.
TEST_F(ParcelasFaltantesTest, PrazoPedeClienteQuePossaComprarAPrazo)
{
    Pagamento(*gr, 5, "30", QStringLiteral("Prazo"));
    EXPECT_EQ(sequencia().Executa(), TResultadoFechamento::Parada);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Para vendas a prazo é necessário informar um cliente cadastrado no sistema.")});
    hook->clear();
    cliente(7, "S");
    EXPECT_EQ(sequencia().Executa(), TResultadoFechamento::Parada);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Forma de Pagamento Prazo não permitida para esse Cliente.")});
    EXPECT_TRUE(lancados.isEmpty());
    EXPECT_EQ(vendas(), 0);
}

// The term instalments come from the instalment dialog: cancelled stops, confirmed records the sale.
TEST_F(ParcelasFaltantesTest, PrazoSemParcelasAbreODialogo)
{
    Executa(conexao(), QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME) values (7, 'SETE') "
                                      "matching (ID_CLIENTE)"));
    cliente(7);
    Pagamento(*gr, 5, "30", QStringLiteral("Prazo"));
    confirma = false;
    EXPECT_EQ(sequencia().Executa(), TResultadoFechamento::Parada);
    EXPECT_EQ(lancados, QStringList{QStringLiteral("Prazo 30 0")});
    EXPECT_EQ(vendas(), 0);
    confirma = true;
    EXPECT_EQ(sequencia().Executa(), TResultadoFechamento::Gravada) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lancados.size(), 2);
    EXPECT_EQ(gr->Aberta.parcelas.prazo.size(), 1u);
}

// Pre-dated cheques make the term one instalment due today, without the dialog.
TEST_F(ParcelasFaltantesTest, ChequesPreDatadosViramUmaParcela)
{
    cliente(7);
    Pagamento(*gr, 5, "30", QStringLiteral("Prazo"));
    TGravacaoVenda::Add_Parcela(gr->Aberta.parcelas.prazo, QStringLiteral("1"),
                                QDate::currentDate().addDays(60), Currency(10), 0, 0, 0);
    TGravacaoVenda::Add_Parcela(gr->Aberta.parcelas.prazo, QStringLiteral("2"),
                                QDate::currentDate().addDays(90), Currency(20), 0, 0, 0);
    pos::TChequeAberto cheque;
    cheque.cheque.valor = Currency(30);
    gr->Aberta.cheques.push_back(cheque);
    TSequenciaFechamento s = sequencia();
    ASSERT_TRUE([&] {
        TResultadoFechamento r;
        return s.Verifica(r);
    }());
    const auto &pz = gr->Aberta.parcelas.prazo;
    ASSERT_EQ(pz.size(), 1u);
    EXPECT_EQ(pz.front().numero, QStringLiteral("1"));
    EXPECT_EQ(pz.front().valor, Currency(30));
    EXPECT_EQ(pz.front().vencimento, QDate::currentDate());
    EXPECT_TRUE(lancados.isEmpty());
}

// Each PIX row without its instalment opens the dialog with its value and control number; a terminal's
// PIX does not; without the dialog the form is not available.
TEST_F(ParcelasFaltantesTest, PixPorLinhaPeloNumeroDeControle)
{
    const auto pix = [&](const char *v, int controle, int envio) {
        Pagamento(*gr, 17, v, QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"));
        tavil::pos::TPagamentoAberto &p = gr->Aberta.pagamentos.back();
        p.idControle = controle;
        if (envio)
            p.Cartao().formaEnvio = envio;
    };
    pix("10", 1, 0);
    pix("15", 2, 1);
    pix("5", 3, 0);
    TResultadoFechamento r;
    EXPECT_TRUE(sequencia().Verifica(r)) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lancados, (QStringList{QStringLiteral("Pagamento Instantâneo (PIX) 10 1"),
                                     QStringLiteral("Pagamento Instantâneo (PIX) 5 3")}));
    // Given already: not asked again.
    lancados.clear();
    EXPECT_TRUE(sequencia().Verifica(r));
    EXPECT_TRUE(lancados.isEmpty());
    gr->Aberta.parcelas.pix.erase(gr->Aberta.parcelas.pix.begin());
    TSequenciaFechamento semDialogo = sequencia();
    semDialogo.janelas = nullptr;
    EXPECT_FALSE(semDialogo.Verifica(r));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Ainda não disponível nesta versão"));
}

// A customer chosen in the customer form for a home delivery, the ceiling or a term sale meets the hub's
// agreement discount: a discount that changed the total stops the run; none lets it go on. The customer
// of the change taken as store credit does not look at the agreement.
TEST_F(ParcelasFaltantesTest, ClienteEscolhidoComConvenioParaAConfirmacao)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TSequenciaFechamento &)> prepara;
        bool descontoAplicado;
        int convenios;
        bool aceita;
    };
    const auto entrega = [this](TSequenciaFechamento &) {
        gr->Aberta.cabecalho.indicadorPresenca = 4;
        Pagamento(*gr, 1, "30");
    };
    const std::vector<Caso> casos = {
        {"entrega, desconto aplicado", entrega, true, 1, false},
        {"entrega, sem desconto", entrega, false, 1, true},
        {"teto, desconto aplicado",
         [this](TSequenciaFechamento &) {
             parametro(QStringLiteral("TETO_ECF"), QStringLiteral("S"));
             parametro(QStringLiteral("VALOR_TETO_ECF"), QStringLiteral("10"));
             Pagamento(*gr, 1, "30");
         },
         true, 1, false},
        {"prazo, desconto aplicado", [this](TSequenciaFechamento &) { Pagamento(*gr, 5, "30", QStringLiteral("Prazo")); },
         true, 1, false},
        {"troco como crédito",
         [this](TSequenciaFechamento &s) {
             Pagamento(*gr, 1, "40");
             s.valorTrocoComoCredito = Currency(10);
             s.trocoComoCredito = true;
         },
         true, 0, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TearDown();
        SetUp();
        pg->DefineTotal(Currency(30));
        int convenios = 0;
        hubTeste.informaCliente = [this] {
            cliente(7);
            gr->Aberta.cliente.cpfCnpj = QStringLiteral("529.982.247-25");
            return true;
        };
        hubTeste.aplicaConvenio = [&] {
            ++convenios;
            return caso.descontoAplicado;
        };
        TSequenciaFechamento s = sequencia();
        caso.prepara(s);
        TResultadoFechamento r = TResultadoFechamento::Gravada;
        EXPECT_EQ(s.Verifica(r), caso.aceita);
        EXPECT_EQ(convenios, caso.convenios);
        if (!caso.aceita)
            EXPECT_EQ(r, TResultadoFechamento::Parada);
        EXPECT_EQ(vendas(), 0);
    }
}

// Store credit and loyalty credit without instalments open the instalment dialog for their own amount.
TEST_F(ParcelasFaltantesTest, CreditoLojaEFidelidadePedemParcelasDoSeuValor)
{
    Executa(conexao(), QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME) values (7, 'SETE') "
                                      "matching (ID_CLIENTE)"));
    for (const auto &[descricao, valor] : {std::pair{"Crédito Loja", "30"}, std::pair{"Fidelidade, Créd. Virtual", "30"}}) {
        SCOPED_TRACE(descricao);
        SetUp();
        lancados.clear();
        cliente(7);
        Pagamento(*gr, 99, valor, QString::fromUtf8(descricao));
        confirma = false;
        EXPECT_EQ(sequencia().Executa(), TResultadoFechamento::Parada);
        EXPECT_EQ(lancados, QStringList{QString::fromUtf8(descricao) + QLatin1Char(' ') + QLatin1String(valor) +
                                        QStringLiteral(" 0")})
            << hook->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(vendas(), 0);
    }
}
