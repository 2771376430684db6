// The sale screen's closing when the NFC-e send fails, against the tax-authority stand-in: the answer lost
// after a refusal with "Erro Interno" and automatic contingency on leads, on Yes, to a second sale issued
// offline and the first one queued for voiding; the answer lost after the authority accepted is found by
// the query by key, and no second sale is made; accepted with the answer and the query both lost, the sale
// issued offline, and the first number, found authorised when the store sends, cancelled by substitution
// instead of voided.
#include "closing_screen_sefaz_fixture.h"

#include <QAction>
#include <QUrl>

#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/shift/totais_fechamento.h"
#include "support/account_balances.h"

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
        // The settings' contingency page sends through the issued sales, as the program installs it.
        pos::TFormVendasEmitidas::InstalaEnvioContingenciaDasConfiguracoes();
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
    // The settings window the register menu opens is answered by the test (set before the screen starts).
    void respondeConfiguracoes()
    {
        const auto anterior = preparaGanchos;
        preparaGanchos = [this, anterior](TGanchosPrincipal &g) {
            anterior(g);
            const auto modal = g.executaModal;
            g.executaModal = [this, modal](QDialog &d) {
                if (dialogo && d.findChild<QPushButton *>(QStringLiteral("btnContingencia")))
                    return dialogo(d);
                return modal ? modal(d) : d.exec();
            };
        };
    }
    // With the authority back: "Sair da Contingência" on the register menu's "Contingência" page, Yes to
    // leaving and Yes to "transmitir agora". True when the page was reached.
    bool saiDaContingenciaETransmite()
    {
        bool pagina = false;
        dialogo = [&](QDialog &d) {
            auto *botao = d.findChild<QPushButton *>(QStringLiteral("btnContingencia"));
            if (!botao)
                return int(QDialog::Rejected);
            pagina = true;
            d.show();
            QApplication::processEvents();
            EXPECT_EQ(botao->text(), QStringLiteral("Sair da Contingência"));
            hook->clear();
            hook->answers = {platform::AnswerYes, platform::AnswerYes};
            QTest::mouseClick(botao, Qt::LeftButton);
            return int(QDialog::Rejected);
        };
        tela->findChild<QAction *>(QStringLiteral("Contingncia1"))->trigger();
        dialogo = nullptr;
        return pagina;
    }
    // The sales the open register's closing counts.
    static platform::Currency vendasDoCaixa()
    {
        const int movimento =
            valor(QStringLiteral(
                      "select first 1 ID_PDV_MOV from TB_PDV_MOV where DT_HR_FECHAMENTO is null order "
                      "by ID_PDV_MOV desc"))
                .toInt();
        return pos::CalculaFechamento(conexao(), movimento, pos::TOpcoesFechamento{}).TotalVendas();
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
    // what is on the screen when the contingency is offered: not the "Registrando Venda..." box
    QStringList aguardeNaPergunta;
    hook->aoMostrar = [&aguardeNaPergunta](const test::RecordingMessageHook::Entry &e) {
        if (e.question && e.text.startsWith(QStringLiteral("Não foi possível emitir a NFC-e.")))
            aguardeNaPergunta << (shared::uFuncoesKv::FormAguarde &&
                                          shared::uFuncoesKv::FormAguarde->isVisible()
                                      ? QStringLiteral("aguarde à vista")
                                      : QStringLiteral("só a pergunta"));
    };
    vende();
    hook->aoMostrar = nullptr;
    EXPECT_EQ(aguardeNaPergunta, QStringList{QStringLiteral("só a pergunta")});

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
    EXPECT_EQ(
        tela->LabelAjuda->text(),
        QStringLiteral("NFC-e nº %1 emitida em contingência off-line: transmita-a em até 24 horas. Tecle F2 "
                       "para abrir uma nova venda")
            .arg(valor(QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = ") + ids[1])));
    // The screen watches for the service to come back; the sale is closed.
    auto *timer = tela->findChild<QTimer *>(QStringLiteral("TimerAutoContingency"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(tela->bCupomAberto);
    EXPECT_EQ(shared::uFuncoesKv::FormAguarde.data(), nullptr);
}

// The authority's server down: the cashier is told what failed and what to do, the contingency is offered
// and taken, the sale is issued offline and its receipt, with no printer configured, is said to be printed
// later from "F7 - Vendas Emitidas"; with the authority back, "Sair da Contingência" on the register menu's
// "Contingência" page and "transmitir agora" send it, and the result is shown: sent and authorised.
TEST_F(ContingenciaNaTela, AuthorityDownTheContingencyOfferedAndTheResendsResultShown)
{
    parametro(QStringLiteral("NFCE_IMPRIME_NFCE"), QStringLiteral("S"));
    respondeConfiguracoes();
    ASSERT_TRUE(criaELiga());
    emitente();
    const int porta = QUrl(sefaz->url(QStringLiteral("NFeAutorizacao4"))).port();
    ASSERT_GT(porta, 0);
    const QString ca = sefaz->caFile();
    QByteArray caPem;
    {
        QFile f(ca);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        caPem = f.readAll();
    }
    sefaz.reset(); // nothing listens on the authority's address
    antes = valor(QStringLiteral("select coalesce(max(ID_NFVENDA), 0) from TB_NFVENDA")).toInt();
    hook->answers = {platform::AnswerNo}; // no cash-opening receipt
    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    for (const char *codigo : {"123", "124", "125"})
        digita(QString::fromLatin1(codigo));
    hook->answers = {platform::AnswerYes}; // the contingency offered: Yes
    QTest::keyClick(tela->EditComando, Qt::Key_F3);

    const QStringList textos = hook->texts();
    const QString todos = textos.join(QStringLiteral("\n---\n"));
    ASSERT_GE(textos.size(), 2) << qPrintable(todos);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Não foi possível emitir a NFC-e: não foi possível conectar ao "
                                                    "servidor da SEFAZ")))
        << qPrintable(textos[0]);
    EXPECT_TRUE(textos[0].contains(QStringLiteral("A venda foi gravada e a nota ficou pendente de transmissão.")));
    EXPECT_TRUE(textos[0].contains(QStringLiteral("\"Contingência\" (\"Iniciar Contingência\")")));
    EXPECT_EQ(perguntasContingencia(), 1) << qPrintable(todos);
    const QStringList ids = vendas();
    ASSERT_EQ(ids.size(), 2) << qPrintable(todos);
    EXPECT_EQ(valor(QStringLiteral("select list(ID_NFVENDA) from TB_NFCE_NFVENDA_CONTING")), ids[1]);
    EXPECT_EQ(valor(QStringLiteral("select list(ID_NFVENDA) from TB_NFCE_INUTILIZ_CONTING")), ids[0]);
    int cupom = 0;
    for (const QString &t : textos)
        cupom += t.startsWith(QStringLiteral("A venda foi gravada e a NFC-e emitida em contingência off-line, mas o "
                                             "cupom não foi impresso")) &&
                 t.contains(QStringLiteral("\"F7 - Vendas Emitidas\", na nota, \"Imprimir NFCe\""));
    EXPECT_EQ(cupom, 1) << qPrintable(todos);
    EXPECT_FALSE(tela->bCupomAberto);
    EXPECT_TRUE(tela->LabelAjuda->text().contains(QStringLiteral("emitida em contingência off-line")))
        << tela->LabelAjuda->text().toStdString();

    // The authority back at the same address, with the same test authority.
    sefaz = std::make_unique<test::SefazStandIn>(pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4"), porta);
    ASSERT_TRUE(sefaz->isRunning());
    test::SefazAuthorisationScript script;
    script.nfceCsc = test::nfce::kCSCEnvio;
    sefaz->authorisation(script);
    // The station trusts the authority's certificate where the installation put it, as a restarted stand-in
    // program keeps it in its folder.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ca).absolutePath()));
    {
        QFile f(ca);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(caPem);
    }
    ASSERT_TRUE(saiDaContingenciaETransmite());
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = ") + ids[1]), QStringLiteral("100"))
        << qPrintable(hook->texts().join(QStringLiteral("\n---\n")));
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Notas transmitidas à SEFAZ: 1\r\nAutorizadas: 1")))
        << qPrintable(hook->texts().join(QStringLiteral("\n---\n")));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null")),
              QStringLiteral("0"));
    // the note of the sale now authorised no longer stands on the screen
    EXPECT_EQ(tela->LabelAjuda->text(), QStringLiteral("Tecle F2 para abrir uma nova venda"));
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

// The authority authorised the first send, but its answer and the query after it were lost: the sale is
// issued again offline under another number and the first one queued. Once the authority is back and the
// store sends, the first number is found authorised: it is not voided (the authority would refuse, the number
// being in use) but cancelled by substitution by the contingency document, so that the authority and the
// books both hold the sale once, and the store is told so.
TEST_F(ContingenciaNaTela, FirstNumberAuthorisedUnseenIsCancelledBySubstitutionNotVoided)
{
    respondeConfiguracoes();
    const auto antes = test::FotografaSaldos(conexao());
    EXPECT_EQ(vendasDoCaixa(), platform::Currency());
    test::SefazAnswer perdida;
    perdida.kind = test::SefazAnswer::Kind::Dropped;
    sefaz->script(QStringLiteral("NFeConsultaProtocolo4"), {perdida});
    hook->answers = {platform::AnswerNo, platform::AnswerYes}; // no cash-opening receipt; contingency: Yes
    vende();
    const QStringList ids = vendas();
    ASSERT_EQ(ids.size(), 2) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(perguntasContingencia(), 1);
    EXPECT_EQ(valor(QStringLiteral(
                  "select ID_NFVENDA || '>' || ID_NFVENDA_SUBSTITUTA from TB_NFCE_INUTILIZ_CONTING")),
              ids[0] + QStringLiteral(">") + ids[1]);
    const auto chave = [](const QString &id) {
        return valor(QStringLiteral("select ID_NFE from TB_NFE where ID_NFVENDA = ") + id);
    };
    const auto status = [](const QString &id) {
        return valor(QStringLiteral("select coalesce(STATUS, '') from TB_NFE where ID_NFVENDA = ") + id);
    };
    const auto numero = [](const QString &id) {
        return valor(QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = ") + id);
    };
    // The authority holds the first document; the books know of no authorisation yet, and hold both sales.
    EXPECT_FALSE(sefaz->receivedNFe(chave(ids[0])).isEmpty());
    EXPECT_EQ(status(ids[0]), QString());
    // The register counts both sales (neither issued yet).
    const auto meio = test::FotografaSaldos(conexao());
    EXPECT_EQ(vendasDoCaixa(), platform::Currency(30));
    // The authority answers again; the store leaves the contingency and sends.
    sefaz->script(QStringLiteral("NFeAutorizacao4"), {test::SefazAnswer{}});
    sefaz->script(QStringLiteral("NFeConsultaProtocolo4"), {test::SefazAnswer{}});
    ASSERT_TRUE(saiDaContingenciaETransmite());
    const QString todos = hook->texts().join(QStringLiteral("\n---\n"));
    EXPECT_EQ(status(ids[1]), QStringLiteral("100")) << qPrintable(todos);

    // At the authority: no voiding asked, the first document cancelled by substitution by the second.
    EXPECT_TRUE(sefaz->voidingLog().empty());
    const auto eventos = sefaz->eventLog();
    ASSERT_EQ(eventos.size(), 1u) << qPrintable(todos);
    EXPECT_EQ(eventos[0].type, QStringLiteral("110112"));
    EXPECT_EQ(eventos[0].key, chave(ids[0]));
    EXPECT_EQ(eventos[0].cStat, 135);
    // In the books: the first sale's authorisation and its cancellation, the sale cancelled, the queue done.
    EXPECT_EQ(status(ids[0]), QStringLiteral("135"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = ") + ids[0]),
              QStringLiteral("C"));
    EXPECT_EQ(
        valor(QStringLiteral("select c.CHAVE_NFCE_ANTERIOR || '|' || c.JUSTIFICATIVA from TB_NFE_CANC c join "
                             "V_NFCE n on n.ID_REGISTRO = c.ID_REGISTRO where n.ID_NFVENDA = ") +
              ids[0]),
        chave(ids[1]) + QStringLiteral("|Venda emitida novamente em contingência off-line com outra NFC-e"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from TB_NFCE_INUTILIZ_CONTING")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = ") + ids[1]),
              QStringLiteral("E"));
    // Every balance where it was (a cash sale in homologation posts and moves nothing until the register's
    // closing), and the register counts the sale once.
    const auto depois = test::FotografaSaldos(conexao());
    EXPECT_EQ(test::TextoDiferencas(antes, meio), "");
    EXPECT_EQ(test::TextoDiferencas(antes, depois), "");
    EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(vendasDoCaixa(), platform::Currency(15));
    // What the store is told: the first number cancelled by substitution, nothing voided.
    EXPECT_TRUE(hook->texts().contains(
        QStringLiteral(
            "NFC-e cancelada por substituição na SEFAZ:\rNFC-e nº %1, série 99, substituída pela NFC-e "
            "nº %2\r\rA SEFAZ não respondeu quando essa venda foi emitida, mas tinha autorizado a NFC-e; a "
            "venda foi emitida de novo em contingência, com outro número. A primeira NFC-e foi cancelada "
            "por substituição pela emitida em contingência, e a venda consta uma só vez na SEFAZ e no "
            "sistema. Nada mais precisa ser feito.")
            .arg(numero(ids[0]), numero(ids[1]))))
        << qPrintable(todos);
    EXPECT_FALSE(todos.contains(QStringLiteral("inutiliza"), Qt::CaseInsensitive)) << qPrintable(todos);
}

} // namespace
