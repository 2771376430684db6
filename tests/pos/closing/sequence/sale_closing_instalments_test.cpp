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
        gr->cdsCliente.edit();
        gr->cdsCliente.fieldByName(QStringLiteral("ID_CLIENTE")).setValue(id);
        gr->cdsCliente.fieldByName(QStringLiteral("PERFIL_DE_RISCO")).setValue(QLatin1String(risco));
        gr->cdsCliente.post();
    }
    QStringList lancados;
    bool confirma = true;
    void SetUp() override
    {
        SequenciaFechamentoTest::SetUp();
        ganchos.lancaParcelamento = [this](const QString &d, platform::dataset::ClientDataSet &parcelas, Currency v,
                                           int controle) {
            lancados << QStringLiteral("%1 %2 %3").arg(d).arg(v.toDouble()).arg(controle);
            if (confirma) {
                TfrmNFCeGravacao::Add_Parcela(parcelas, QStringLiteral("1"), QDate::currentDate().addDays(30), v, 0, 0, 0,
                                              controle);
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
    EXPECT_EQ(gr->cdsParcelasPrazo.recordCount(), 1);
}

// Pre-dated cheques make the term one instalment due today, without the dialog.
TEST_F(ParcelasFaltantesTest, ChequesPreDatadosViramUmaParcela)
{
    cliente(7);
    Pagamento(*gr, 5, "30", QStringLiteral("Prazo"));
    TfrmNFCeGravacao::Add_Parcela(gr->cdsParcelasPrazo, QStringLiteral("1"), QDate::currentDate().addDays(60),
                                  Currency(10), 0, 0, 0);
    TfrmNFCeGravacao::Add_Parcela(gr->cdsParcelasPrazo, QStringLiteral("2"), QDate::currentDate().addDays(90),
                                  Currency(20), 0, 0, 0);
    gr->cdsChequePre.append();
    gr->cdsChequePre.fieldByName(QStringLiteral("VLR_CHEQUE")).setValue(QVariant::fromValue(Currency(30)));
    gr->cdsChequePre.post();
    TSequenciaFechamento s = sequencia();
    ASSERT_TRUE([&] {
        TResultadoFechamento r;
        return s.Verifica(r);
    }());
    auto &pz = gr->cdsParcelasPrazo;
    ASSERT_EQ(pz.recordCount(), 1);
    pz.first();
    EXPECT_EQ(pz.fieldByName(QStringLiteral("NumeroParcela")).asString(), QStringLiteral("1"));
    EXPECT_EQ(pz.fieldByName(QStringLiteral("Valor")).asCurrency(), Currency(30));
    EXPECT_EQ(pz.fieldByName(QStringLiteral("DataVencimento")).asDate(), QDate::currentDate());
    EXPECT_TRUE(lancados.isEmpty());
}

// Each PIX row without its instalment opens the dialog with its value and control number; a terminal's
// PIX does not; without the dialog the form is not available.
TEST_F(ParcelasFaltantesTest, PixPorLinhaPeloNumeroDeControle)
{
    const auto pix = [&](const char *v, int controle, int envio) {
        Pagamento(*gr, 17, v, QStringLiteral("Pagamento Instantâneo (PIX)"), QStringLiteral("17"));
        auto &p = gr->cdsPagamentos;
        p.edit();
        p.fieldByName(QStringLiteral("ID_CONTROLE")).setValue(controle);
        if (envio)
            p.fieldByName(QStringLiteral("CARTAOFORMA_ENVIO")).setValue(envio);
        p.post();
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
    gr->cdsParcelasPIX.first();
    gr->cdsParcelasPIX.deleteRecord();
    ganchos.lancaParcelamento = nullptr;
    EXPECT_FALSE(sequencia().Verifica(r));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Ainda não disponível nesta versão"));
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
