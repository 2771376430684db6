// The sale screen's closing when the NFC-e send fails, against the tax-authority stand-in: the answer lost
// after a refusal with "Erro Interno" and automatic contingency on leads, on Yes, to a second sale issued
// offline and the first one queued for voiding; the answer lost after the authority accepted is found by
// the query by key, and no second sale is made.
#include "closing_screen_sefaz_fixture.h"

using namespace fechamento_sefaz_teste;

namespace {

class ContingenciaNaTela : public FechamentoNaSefaz
{
protected:
    void SetUp() override
    {
        FechamentoNaSefaz::SetUp();
        if (HasFatalFailure())
            return;
        executa(QStringLiteral("delete from TB_NFCE_INUTILIZ_CONTING"));
        parametro(QStringLiteral("NFCE_AUTOCONTINGENCIA"), QStringLiteral("S"));
        // The service stays stopped after the sale: the screen's timer keeps the station in contingency.
        const auto anterior = preparaGanchos;
        preparaGanchos = [anterior](TGanchosPrincipal &g) {
            anterior(g);
            g.consultaServidorNFCe = [] { return QStringLiteral("108 - Serviço Paralisado Momentaneamente"); };
        };
    }
    // Three items (4,00 + 5,00 + 6,00) paid 50,00 in cash, the authorisation's answer lost.
    void vende()
    {
        ASSERT_TRUE(criaELiga());
        emitente();
        test::SefazAnswer perdida;
        perdida.kind = test::SefazAnswer::Kind::Dropped;
        sefaz->script(QStringLiteral("NFeAutorizacao4"), {perdida});
        antes = valor(QStringLiteral("select coalesce(max(ID_NFVENDA), 0) from TB_NFVENDA")).toInt();
        QTest::keyClick(tela->EditComando, Qt::Key_F2);
        ASSERT_TRUE(tela->bCupomAberto);
        for (const char *codigo : {"123", "124", "125"})
            digita(QString::fromLatin1(codigo));
        QTest::keyClick(tela->EditComando, Qt::Key_F3);
    }
    QStringList vendas() const
    {
        return rotinas_teste::valor(QStringLiteral("select list(ID_NFVENDA, ',') from (select ID_NFVENDA from "
                                                   "TB_NFVENDA where ID_NFVENDA > %1 order by ID_NFVENDA)")
                                        .arg(antes))
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    int perguntasContingencia() const
    {
        int n = 0;
        for (const QString &t : hook->texts())
            n += t.startsWith(QStringLiteral("Não foi possível emitir a NFC-e.\rDeseja alterar automaticamente"));
        return n;
    }
    int antes = 0;
};

const QString kAviso = QStringLiteral("Atenção!\r\rVocê está operando em modo de contingência off-line. Lembre-se "
                                      "que todas as notas fiscais geradas nessa condição devem ser transmitidas à "
                                      "SEFAZ em no máximo 24 horas!");

TEST_F(ContingenciaNaTela, RefusedSendWithErroInternoAndYesIssuesASecondSaleOffline)
{
    test::SefazAuthorisationScript recusa;
    recusa.nfceCsc = test::nfce::kCSCEnvio;
    recusa.batchCStat = 999;
    recusa.batchMotivo = QStringLiteral("Rejeição: Erro não catalogado");
    sefaz->authorisation(recusa);
    hook->answers = {platform::AnswerNo, platform::AnswerYes}; // no cash-opening receipt; contingency: Yes
    vende();

    EXPECT_FALSE(hubVisivel);
    const QStringList ids = vendas();
    ASSERT_EQ(ids.size(), 2) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(perguntasContingencia(), 1);
    // The first sale queued for voiding, the second issued offline under the open contingency row.
    EXPECT_EQ(valor(QStringLiteral("select list(ID_NFVENDA) from TB_NFCE_INUTILIZ_CONTING")), ids[0]);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null and MOTIVO = "
                                   "'Dificuldades com conexão com o serviço da NFC-e.'")),
              QStringLiteral("1"));
    EXPECT_EQ(valor(QStringLiteral("select list(ID_NFVENDA) from TB_NFCE_NFVENDA_CONTING")), ids[1]);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFV_ITEM where ID_NFVENDA = ") + ids[1]),
              QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("select VLR_TROCO from TB_NFVENDA where ID_NFVENDA = ") + ids[1]),
              QStringLiteral("35"));
    EXPECT_EQ(hook->texts().count(kAviso), 1);
    // The screen watches for the service to come back; the sale is closed.
    auto *timer = tela->findChild<QTimer *>(QStringLiteral("TimerAutoContingency"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(tela->bCupomAberto);
    EXPECT_EQ(shared::uFuncoesKv::FormAguarde.data(), nullptr);
}

// The authority accepted the document and the answer was lost: the query by its key finds "100", the sale
// is the issued one (the drawer opens), no failure is shown, no contingency is offered and no second sale
// exists.
TEST_F(ContingenciaNaTela, AnswerLostAfterAcceptanceIsFoundByTheQueryAndNoSecondSale)
{
    hook->answers = {platform::AnswerNo};
    vende();

    EXPECT_FALSE(hubVisivel);
    const QStringList ids = vendas();
    ASSERT_EQ(ids.size(), 1) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + ids[0]), QStringLiteral("100"));
    EXPECT_EQ(perguntasContingencia(), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFCE_CONTING")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFCE_INUTILIZ_CONTING")), QStringLiteral("0"));
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(gaveta.received().contains(QByteArray("\x1B\x70\x00", 3)));
    EXPECT_FALSE(tela->findChild<QTimer *>(QStringLiteral("TimerAutoContingency"))->isActive());
    EXPECT_FALSE(tela->bCupomAberto);
}

} // namespace
