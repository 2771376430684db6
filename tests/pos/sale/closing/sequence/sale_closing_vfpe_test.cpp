// The Ceará card-payment validator around the TEF on the sale's payment rows: a payment id asked for each
// card still to be taken (local ids kept positive with their flag, a refusal stopping), and the approved
// cards reported with their TEF data, the validator's record id written back.
#include "pos/sale/closing/sequence/sale_closing_vfpe.h"
#include "sequencia_fechamento_fixture.h"

using pos::fechamento::InformaPagamentosVFPe;
using pos::fechamento::SolicitaPagamentosVFPe;
using pos::fechamento::TStatusPagamentoVFPe;
using pos::fechamento::UsaValidadorPagamento;

namespace {

class ValidadorPagamentosTest : public SequenciaFechamentoTest
{
protected:
    void cartao(int forma, const char *v, int idPag = 0, int idVfpe = 0)
    {
        Pagamento(*gr, forma, v, forma == 0 ? QStringLiteral("Cartão") : QStringLiteral("Cartão de Crédito"));
        tavil::pos::TPagamentoAberto &p = gr->Aberta.pagamentos.back();
        p.vfpe.idPagamento = idPag;
        p.vfpe.id = idVfpe;
    }
    QStringList linhas()
    {
        QStringList r;
        for (const tavil::pos::TPagamentoAberto &p : gr->Aberta.pagamentos)
            r << QStringLiteral("%1|%2|%3")
                     .arg(p.vfpe.idPagamento)
                     .arg(p.vfpe.local ? QStringLiteral("L") : QStringLiteral("-"))
                     .arg(p.vfpe.id);
        return r;
    }
    test::TValidadorPagamentosTeste validador;
    QStringList pedidos, aguarde;
    void SetUp() override
    {
        SequenciaFechamentoTest::SetUp();
        telaTeste.aguarde = [this](const QString &t) { aguarde << t; };
    }
};

} // namespace

TEST_F(ValidadorPagamentosTest, SoNoCearaComOIntegrador)
{
    EXPECT_TRUE(UsaValidadorPagamento(QStringLiteral("ce"), QStringLiteral("SAT"), false));
    EXPECT_FALSE(UsaValidadorPagamento(QStringLiteral("CE"), QStringLiteral("SAT"), true));
    EXPECT_FALSE(UsaValidadorPagamento(QStringLiteral("CE"), QStringLiteral("NFCE"), false));
    EXPECT_FALSE(UsaValidadorPagamento(QStringLiteral("SP"), QStringLiteral("SAT"), false));
}

// The cards still to be taken get their ids (the one already asked and the settled card are left alone);
// a local id is kept positive with its flag.
TEST_F(ValidadorPagamentosTest, IdDoPagamentoParaCadaCartaoEmAberto)
{
    Pagamento(*gr, 1, "5");
    cartao(0, "10");
    cartao(0, "12", 40);
    cartao(3, "3");
    cartao(0, "7");
    QList<int> respostas = {81, -991};
    validador.enviarPagamento = [&](Currency base, Currency v) {
        pedidos << QStringLiteral("%1/%2").arg(base.toDouble()).arg(v.toDouble());
        return respostas.takeFirst();
    };
    EXPECT_TRUE(SolicitaPagamentosVFPe(gr->Aberta.pagamentos, Dinheiro("1.8"), validador, &telaTeste));
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("1.8/10"), QStringLiteral("1.8/7")}));
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("0|-|0"), QStringLiteral("81|-|0"), QStringLiteral("40|-|0"),
                                     QStringLiteral("0|-|0"), QStringLiteral("991|L|0")}));
    EXPECT_EQ(aguarde, (QStringList{QStringLiteral("Solicitando pagamento ao VFPe..."), QString(),
                                    QStringLiteral("Solicitando pagamento ao VFPe..."), QString()}));
}

// A refusal stops the confirmation at that card; a validator out of reach lets the cards go on.
TEST_F(ValidadorPagamentosTest, RecusaParaEFalhaNaoPara)
{
    cartao(0, "10");
    cartao(0, "20");
    validador.enviarPagamento = [&](Currency, Currency v) {
        pedidos << QString::number(v.toDouble());
        return 0;
    };
    EXPECT_FALSE(SolicitaPagamentosVFPe(gr->Aberta.pagamentos, Currency(), validador, &telaTeste));
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("10")});
    validador.enviarPagamento = [](Currency, Currency) -> int { throw std::runtime_error("integrador ausente"); };
    aguarde.clear();
    EXPECT_TRUE(SolicitaPagamentosVFPe(gr->Aberta.pagamentos, Currency(), validador, &telaTeste));
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("0|-|0"), QStringLiteral("0|-|0")}));
    EXPECT_EQ(aguarde.last(), QString());
    EXPECT_TRUE(hook->texts().isEmpty());
}

// The approved cards with a payment id and no record yet are reported with the TEF data; the record id
// comes back to the row; an acquirer left empty goes as "TESTE".
TEST_F(ValidadorPagamentosTest, CartoesAprovadosInformadosComOsDadosDoTef)
{
    cartao(3, "25,9", 55);
    std::vector<tavil::pos::TPagamentoAberto> &p = gr->Aberta.pagamentos;
    p.back().tefAutorizacao = QStringLiteral("NSU1");
    p.back().tef.codigoTransacao = QStringLiteral("AP1");
    p.back().Cartao().bandeira = QStringLiteral("VISA");
    p.back().Cartao().administradora = QStringLiteral("CIELO");
    p.back().parcelasCartao = 3;
    cartao(4, "4", 991);
    p.back().vfpe.local = true;
    cartao(3, "1", 60, 12); // already reported
    cartao(3, "1");         // no payment id
    QStringList status;
    validador.enviaStatusPagamento = [&](const TStatusPagamentoVFPe &s) {
        status << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                      .arg(s.idPagamento)
                      .arg(s.local ? QStringLiteral("L") : QStringLiteral("-"))
                      .arg(s.codigoAutorizacao, s.bin, s.donoCartao + s.dataExpiracao, s.instituicaoFinanceira)
                      .arg(s.parcelas)
                      .arg(s.codigoPagamento + QLatin1Char('/') + s.tipo + QLatin1Char('/') +
                           QString::number(s.valor.toDouble()))
                      .arg(s.ultimosQuatroDigitos);
        return s.local ? 0 : 301;
    };
    InformaPagamentosVFPe(p, 1234, validador, &telaTeste);
    EXPECT_EQ(status, (QStringList{QStringLiteral("55|-|NSU1|000000|0000000000|CIELO|3|AP1/VISA/25.9|1234"),
                                   QStringLiteral("991|L||000000|0000000000|TESTE|0|//4|1234")}));
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("55|-|301"), QStringLiteral("991|L|0"), QStringLiteral("60|-|12"),
                                     QStringLiteral("0|-|0")}));
}
