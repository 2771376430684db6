// The recipient manifestation, the searches of the DF-e distribution and the download of a supplier's NF-e
// against the tax-authority stand-in.
#include <QDir>
#include <QFile>

#include "eventos_teste.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/mde_nfe.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::fiscal;
using tavil::test::eventos::ChaveFornecedor;
using tavil::test::eventos::EventosNFe;
using tavil::test::eventos::ProcNFe;
using tavil::test::eventos::ResumoNFe;

namespace {

class Manifestacao : public EventosNFe
{
protected:
    // Puts the key in the store directly, without a search. ID_MDE goes in as 0, so a test that
    // needs the row's real id reads it back with IdMDeDaChave.
    void lista(const QString &chave)
    {
        executa(QStringLiteral(
                    "insert into TB_NFE_MDE (ID_MDE, ID_NFE, CNPJ, NOME, EMISSAO, VALOR) values (0, '") +
                chave + QStringLiteral("', '11444777000161', 'Fornecedor Ltda', '2026-12-01', 150)"));
    }
    // Reads a setting through the main connection, so a test can check what a search left stored
    // separately from the result it returned.
    QString valor(const char *chave)
    {
        return shared::LeParametro(*shared::ConexaoPrincipal, QString::fromLatin1(chave), 0, true);
    }
};

TEST_F(Manifestacao, ConfirmacaoGravadaESegundaRecusadaAntesDoEnvio)
{
    // The hook has to live through the whole test: the messages the routines show are collected in
    // texts(), which also explains a failed assertion below.
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(501);
    lista(chave);
    test::SefazEventScript roteiro;
    roteiro.keyStatus[chave] = 135;
    sefaz->events(roteiro);
    ASSERT_EQ(EnviaManifestacao(*shared::ConexaoPrincipal, chave, TTipoManifestacao::Confirmacao, QString()),
              TDesfechoManifestacao::Gravada)
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // An assertion that stops the test, because the next lines index the first log entry.
    ASSERT_EQ(sefaz->eventLog().size(), 1u);
    EXPECT_EQ(sefaz->eventLog()[0].type, QStringLiteral("210200"));
    EXPECT_TRUE(sefaz->eventLog()[0].detailSchemaValid)
        << qPrintable(sefaz->eventLog()[0].detailSchemaMessage);
    EXPECT_TRUE(sefaz->requests().back().path.contains(QLatin1String("/AN/")));
    // The conditions are all in one count, so a wrong description, status or sequence gives 0 and
    // an event stored twice gives 2.
    EXPECT_EQ(
        contagem(QStringLiteral("select count(*) from V_NFE_MDE where TIP_EVENTO = '210200' and STATUS = "
                                "'135' and DESC_EVENTO = 'Confirmação da Operação' and NSEQEVENTO = 1")),
        1);
    EXPECT_TRUE(ConfirmacaoRegistrada(*shared::ConexaoPrincipal, chave));
    // The first confirmation is now on record, so the second is refused from the stored data. The
    // log size checked below stays at 1, which shows that the refusal comes before any event is
    // sent.
    EXPECT_EQ(EnviaManifestacao(*shared::ConexaoPrincipal, chave, TTipoManifestacao::Confirmacao, QString()),
              TDesfechoManifestacao::Recusada);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Essa NFe já foi manifestada com \"Confirmação da operação\"."));
    EXPECT_EQ(sefaz->eventLog().size(), 1u);
}

TEST_F(Manifestacao, Organ657ReenviadoEDuplicidade573)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(502);
    lista(chave);
    test::SefazEventScript roteiro;
    roteiro.keyStatus[chave] = 135;
    roteiro.keyOrgan[chave] = 91;
    sefaz->events(roteiro);
    ASSERT_EQ(EnviaManifestacao(*shared::ConexaoPrincipal, chave, TTipoManifestacao::Ciencia, QString()),
              TDesfechoManifestacao::Gravada)
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // A copy taken now, so the later resend does not change the entries checked here.
    const std::vector<test::SefazEventRecord> log = sefaz->eventLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].organ, 35);
    EXPECT_EQ(log[0].cStat, 657);
    EXPECT_EQ(log[1].organ, 91);
    EXPECT_EQ(log[1].cStat, 135);
    // The same event again: the authority answers 573, stored as 135 with the mark.
    ASSERT_EQ(EnviaManifestacao(*shared::ConexaoPrincipal, chave, TTipoManifestacao::Ciencia, QString()),
              TDesfechoManifestacao::Gravada);
    // Unlike a second Confirmacao, a second Ciencia is not stopped locally: the 573 in the log
    // shows that it was sent again.
    EXPECT_EQ(sefaz->eventLog().back().cStat, 573);
    // Descending order puts the newest event first, so the value read belongs to the repeated
    // event and not to the first one.
    EXPECT_EQ(texto(QStringLiteral("select DESC_EVENTO from TB_NFE_MDE_EVENTOS order by ID_EVENTO desc")),
              QStringLiteral("Ciência da Emissão (Duplicidade)"));
    // The row keeps 135 rather than the 573 received, so a duplicate counts as registered; the
    // description alone tells the two apart.
    EXPECT_EQ(texto(QStringLiteral("select STATUS from TB_NFE_MDE_EVENTOS order by ID_EVENTO desc")),
              QStringLiteral("135"));
}

TEST_F(Manifestacao, OperacaoNaoRealizadaPedeJustificativaENaoConfirmadaNaoGrava)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(503);
    lista(chave);
    // Starts false so that the first refusal has to set it. It reports that the justification text
    // is what needs correcting.
    bool foco = false;
    // The text has 14 characters, one below the minimum of 15.
    EXPECT_EQ(EnviaManifestacao(*shared::ConexaoPrincipal, chave, TTipoManifestacao::NaoRealizada,
                                QStringLiteral("12345678901234"), &foco),
              TDesfechoManifestacao::Recusada);
    EXPECT_TRUE(foco);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Atenção:\r\rA Manifestação deve possuir no mínimo 15 e no "
                             "máximo 255 caracteres\rCorrija e tente novamente."));
    // The other end of the range: 256 characters, one above the maximum of 255. The flag is still
    // true from the call before, so it is not checked again here.
    EXPECT_EQ(EnviaManifestacao(*shared::ConexaoPrincipal, chave, TTipoManifestacao::NaoRealizada,
                                QString(256, QLatin1Char('x')), &foco),
              TDesfechoManifestacao::Recusada);
    // Counted after both refusals, so neither length error has produced an event request.
    EXPECT_EQ(pedidos("RecepcaoEvento"), 0);
    // A key never authorised: 136, not confirmed, nothing written.
    EXPECT_EQ(EnviaManifestacao(*shared::ConexaoPrincipal, chave, TTipoManifestacao::NaoRealizada,
                                QStringLiteral("123456789012345"), &foco),
              TDesfechoManifestacao::NaoConfirmada);
    // Just the start is compared, up to the status; the reason text that follows is left open.
    EXPECT_TRUE(hook->texts().last().startsWith(
        QStringLiteral("Atenção:\r\rManifestação não confirmada.\r\r        136\r        ")));
    // An answer of 136 must leave no event behind, otherwise the key would look manifested on the
    // next attempt.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFE_MDE_EVENTOS")), 0);
    // Without a selected key the call is refused with its own message. The focus pointer is
    // omitted here, as it is optional.
    EXPECT_EQ(EnviaManifestacao(*shared::ConexaoPrincipal, QString(), TTipoManifestacao::Ciencia, QString()),
              TDesfechoManifestacao::Recusada);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Atenção:\r\rSelecione uma NFe para manifestar.\rTente novamente."));
}

TEST_F(Manifestacao, BuscaPadraoListaResumoECompletaEGuardaONSU)
{
    auto hook = test::RecordingMessageHook::install();
    const QString a = ChaveFornecedor(601), b = ChaveFornecedor(602);
    test::SefazDistributionScript p1;
    // One summary and one complete document in the same answer, so both formats must end up as
    // rows of the same table. The apostrophe in the first name tests how text is prepared for
    // storage.
    p1.documents = {
        {QStringLiteral("resNFe_v1.01.xsd"), ResumoNFe(a, QStringLiteral("Fornecedor D'Ávila"), 150)},
        {QStringLiteral("procNFe_v4.00.xsd"), ProcNFe(b, QStringLiteral("Outro Fornecedor"), 200)}};
    p1.ultNSU = QStringLiteral("000000000000012");
    test::SefazDistributionScript p2;
    // The second answer has no documents, and its 137 is what ends the loop of requests.
    p2.cStat = 137;
    p2.xMotivo = QStringLiteral("Nenhum documento localizado");
    p2.ultNSU = QStringLiteral("000000000000012");
    sefaz->distributionSequence({p1, p2});
    TAmbienteBuscaMDe amb;
    const TResultadoBuscaMDe r = BuscaPendentesMDe(*shared::ConexaoPrincipal, TTipoBuscaMDe::Padrao, amb);
    EXPECT_TRUE(r.executada);
    EXPECT_TRUE(r.encontrou);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Novos documentos encontrados, verifique."));
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFE_MDE")), 2);
    // The apostrophe is stored as a space: "D'Ávila" becomes "D Ávila".
    EXPECT_EQ(texto(QStringLiteral("select NOME from TB_NFE_MDE where ID_NFE = '") + a + QLatin1Char('\'')),
              QStringLiteral("Fornecedor D Ávila"));
    // The cast removes the decimals, so the comparison does not depend on how many the column
    // returns.
    EXPECT_EQ(texto(QStringLiteral("select cast(VALOR as integer) from TB_NFE_MDE where ID_NFE = '") + b +
                    QLatin1Char('\'')),
              QStringLiteral("200"));
    EXPECT_EQ(valor("NFE-ULTNSU"), QStringLiteral("000000000000012"));
    const std::vector<QString> log = sefaz->distributionLog();
    ASSERT_EQ(log.size(), 2u);
    // Each request carries the position reached so far. Nothing was stored before, so the first
    // asks from fifteen zeros; the first answer ends at 12, so the second asks from 12. Repeating
    // the old position would fetch the same documents again.
    EXPECT_TRUE(log[0].contains(QLatin1String("<ultNSU>000000000000000</ultNSU>"))) << qPrintable(log[0]);
    EXPECT_TRUE(log[1].contains(QLatin1String("<ultNSU>000000000000012</ultNSU>"))) << qPrintable(log[1]);
}

TEST_F(Manifestacao, RegraDeUmaHoraE656)
{
    auto hook = test::RecordingMessageHook::install();
    const QDateTime ultima(QDate(2026, 12, 20), QTime(10, 0, 0));
    // Stored with TextoMomentoMDe so the text has the format that the search reads back.
    parametro("NFE-ULTIMA_BUSCA_MDE", TextoMomentoMDe(ultima));
    TAmbienteBuscaMDe amb;
    // The search takes the current time from this function, so the test sets the clock instead of
    // waiting. Here it is 10:59:00, one minute short of the hour after the search at 10:00:00.
    amb.agora = [&] { return ultima.addSecs(59 * 60); };
    test::SefazDistributionScript consumo;
    consumo.cStat = 656;
    consumo.xMotivo = QStringLiteral("Rejeição: Consumo Indevido");
    consumo.ultNSU = QStringLiteral("000000000000033");
    sefaz->distribution(consumo);
    // The answer is already scripted, yet the search must stop before using it; the empty log
    // below confirms that no request went out.
    EXPECT_FALSE(BuscaPendentesMDe(*shared::ConexaoPrincipal, TTipoBuscaMDe::UltimoNSU, amb).executada);
    EXPECT_EQ(
        hook->texts().last(),
        QStringLiteral("A última consulta realizada foi em 20/12/2026 10:00:00 e retornou consumo indevido.\r"
                       "É necessário aguardar 1 hora depois da última consulta.\r\rConsulte novamente a "
                       "partir de 20/12/2026 11:00:00"));
    EXPECT_TRUE(sefaz->distributionLog().empty());
    // Exactly 60 minutes later, at 11:00:00, the wait is over: the limit itself is allowed, and
    // this matches the time announced in the message above.
    amb.agora = [&] { return ultima.addSecs(60 * 60); };
    EXPECT_TRUE(BuscaPendentesMDe(*shared::ConexaoPrincipal, TTipoBuscaMDe::Padrao, amb).executada);
    EXPECT_EQ(sefaz->distributionLog().size(), 1u);
    // The position is kept even though the answer was the rejection 656, so the next search
    // continues from 33.
    EXPECT_EQ(valor("NFE-ULTNSU"), QStringLiteral("000000000000033"));
    // The moment of this rejected search replaces the old one, taken from the injected clock, so
    // the next hour is counted from 11:00:00.
    EXPECT_EQ(valor("NFE-ULTIMA_BUSCA_MDE"), QStringLiteral("20/12/2026 11:00:00"));
    EXPECT_TRUE(hook->texts().last().startsWith(
        QStringLiteral("Consulte novamente após 1 hora para verificar se tem novos documentos.\r\r656 - ")));
}

TEST_F(Manifestacao, PorChaveJaListadaEPorNSUNovaSeleciona)
{
    auto hook = test::RecordingMessageHook::install();
    const QString a = ChaveFornecedor(701);
    lista(a);
    test::SefazDistributionScript s;
    s.documents = {{QStringLiteral("resNFe_v1.01.xsd"), ResumoNFe(a, QStringLiteral("Fornecedor"), 10)}};
    sefaz->distribution(s);
    TAmbienteBuscaMDe amb;
    QString titulo;
    // Stands in for the input dialog: it records the title, fills in the value and returns true as
    // if the user had confirmed. The captures are by reference, so the title can be checked after
    // the call.
    amb.pergunta = [&](const QString &t, const QString &, QString &v) {
        titulo = t;
        v = a;
        return true;
    };
    TResultadoBuscaMDe r = BuscaPendentesMDe(*shared::ConexaoPrincipal, TTipoBuscaMDe::PorChave, amb);
    EXPECT_EQ(titulo, QStringLiteral("Consulta por Chave NFe"));
    // A key already listed comes back in chaveSelecionar, so the caller can select the existing
    // row.
    EXPECT_EQ(r.chaveSelecionar, a);
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Essa nota já está listada para manifestação.")));
    // Being listed does not save the request: the key is still asked of the authority once.
    EXPECT_EQ(sefaz->distributionLog().size(), 1u);
    EXPECT_TRUE(sefaz->distributionLog()[0].contains(QLatin1String("<chNFe>") + a))
        << qPrintable(sefaz->distributionLog()[0]);

    const QString b = ChaveFornecedor(702);
    s.documents = {{QStringLiteral("resNFe_v1.01.xsd"), ResumoNFe(b, QStringLiteral("Fornecedor"), 10)}};
    sefaz->distribution(s);
    // The same dialog now answers with an NSU, 55, in place of a key.
    amb.pergunta = [&](const QString &t, const QString &, QString &v) {
        titulo = t;
        v = QStringLiteral("55");
        return true;
    };
    r = BuscaPendentesMDe(*shared::ConexaoPrincipal, TTipoBuscaMDe::PorNSU, amb);
    EXPECT_EQ(titulo, QStringLiteral("Consulta por NSU"));
    EXPECT_GT(r.idSelecionar, 0);
    // A newly inserted document is reported by its row id, which must be the one found for the key
    // that arrived, since the user typed just an NSU.
    EXPECT_EQ(r.idSelecionar, IdMDeDaChave(*shared::ConexaoPrincipal, b));
    EXPECT_EQ(sefaz->distributionLog().size(), 2u);
}

TEST_F(Manifestacao, InsercaoFalhaDeixaAuditoriaEQuatro503TerminamAposTresReinicios)
{
    auto hook = test::RecordingMessageHook::install();
    const QString a = ChaveFornecedor(801), b = ChaveFornecedor(802);
    test::SefazDistributionScript p1;
    // The name of 70 characters makes the insert of the first document fail, while the second is
    // ordinary. The pair shows that one failed row does not take the others with it.
    p1.documents = {{QStringLiteral("resNFe_v1.01.xsd"), ResumoNFe(a, QString(70, QLatin1Char('N')), 10)},
                    {QStringLiteral("resNFe_v1.01.xsd"), ResumoNFe(b, QStringLiteral("Fornecedor"), 10)}};
    test::SefazDistributionScript p2;
    p2.cStat = 137;
    sefaz->distributionSequence({p1, p2});
    BuscaPendentesMDe(*shared::ConexaoPrincipal, TTipoBuscaMDe::Padrao, {});
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_NFE_MDE")), 1);
    // The failed document must leave a trace with its key, so that it can be found later. The
    // comparison stops after "NSU: ", leaving the number itself open.
    EXPECT_EQ(
        contagem(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO starting with "
                                "'MDe (não gravou) -> Chave: ") +
                 a + QStringLiteral(" NSU: '")),
        1);

    test::SefazDistributionScript ocupado;
    ocupado.httpStatus = 503;
    sefaz->distribution(ocupado);
    // The log still holds the requests of the first search, so the new ones are counted as a
    // difference.
    const size_t antes = sefaz->distributionLog().size();
    // Earlier messages are dropped so that the single message expected below belongs to this
    // search.
    hook->clear();
    BuscaPendentesMDe(*shared::ConexaoPrincipal, TTipoBuscaMDe::Padrao, {});
    // Four requests: the first attempt and three restarts, after which the search gives up instead
    // of looping while the service answers 503.
    EXPECT_EQ(sefaz->distributionLog().size() - antes, 4u);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts()[0].contains(QLatin1String("503"))) << qPrintable(hook->texts()[0]);
}

TEST_F(Manifestacao, DownloadPorChaveGravaOsBytesExatos)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(901);
    lista(chave);
    // Registers a confirmation directly in the table, without sending an event. V_NFE_MDE is read
    // further down for the document belonging to this row.
    executa(
        QStringLiteral("insert into TB_NFE_MDE_EVENTOS (ID_EVENTO, ID_MDE, STATUS, TIP_EVENTO) values (0, ") +
        QString::number(IdMDeDaChave(*shared::ConexaoPrincipal, chave)) +
        QStringLiteral(", '135', '210200')"));
    // The accented name makes the comparison sensitive to encoding: a change of charset or a
    // reformatted XML would alter the bytes.
    const QByteArray proc = ProcNFe(chave, QStringLiteral("Fornecedor Ação"), 321.5);
    test::SefazDistributionScript s;
    s.documents = {{QStringLiteral("procNFe_v4.00.xsd"), proc}};
    sefaz->distribution(s);
    QString xml;
    const int id = IdMDeDaChave(*shared::ConexaoPrincipal, chave);
    ASSERT_TRUE(BaixaXMLPorChave(*shared::ConexaoPrincipal, id, chave, xml))
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(xml.toUtf8(), proc);
    EXPECT_EQ(
        texto(QStringLiteral("select XML from V_NFE_MDE where ID_MDE = ") + QString::number(id)).toUtf8(),
        proc);
    QString arquivo;
    // The two flags are checked by their effects: false keeps the "XML salvo em" message away, and
    // true sets IMPORTAR_AGORA to 1. The call further down swaps them and expects the message.
    ASSERT_TRUE(SalvaXMLDistribuicao(*shared::ConexaoPrincipal, chave, xml, false, true, &arquivo));
    EXPECT_EQ(arquivo, pasta + QStringLiteral("/XML/Distribuicao/") + chave + QStringLiteral(".xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), proc);
    EXPECT_EQ(texto(QStringLiteral("select IMPORTAR_AGORA from TB_NFE_MDE")), QStringLiteral("1"));
    EXPECT_FALSE(hook->texts().join(QString()).contains(QLatin1String("XML salvo em:")));
    ASSERT_TRUE(SalvaXMLDistribuicao(*shared::ConexaoPrincipal, chave, xml, true, false));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("XML salvo em:\r") + pasta +
                                        QStringLiteral("/XML/Distribuicao\r") + chave +
                                        QStringLiteral(".xml"));

    // A key with a wrong check digit names no file.
    QString errada = chave;
    // Index 43 is the last of the 44 digits, the check digit. A 0 becomes 1 and anything else
    // becomes 0, so the result differs from the right digit whatever the key is.
    errada[43] = QLatin1Char(errada[43] == QLatin1Char('0') ? '1' : '0');
    EXPECT_FALSE(SalvaXMLDistribuicao(*shared::ConexaoPrincipal, errada, xml, false, false));
    EXPECT_FALSE(
        QFile::exists(pasta + QStringLiteral("/XML/Distribuicao/") + errada + QStringLiteral(".xml")));
    // The key is good but there is no content, which is refused with a message of its own.
    EXPECT_FALSE(SalvaXMLDistribuicao(*shared::ConexaoPrincipal, chave, QString(), false, false));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não foi possível encontrar o XML no dataset."));

    // An entry NF-e is no purchase.
    s.documents = {{QStringLiteral("procNFe_v4.00.xsd"), ProcNFe(chave, QStringLiteral("F"), 1, 0)}};
    sefaz->distribution(s);
    // The id and key are the same as in the download that worked, so the refusal depends on the
    // document received. The variable xml already holds the earlier text and is not checked again.
    EXPECT_FALSE(BaixaXMLPorChave(*shared::ConexaoPrincipal, id, chave, xml));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Este não é um documento de compra de mercadorias."));
}

} // namespace

// The manifest takes the certificate's serial as the settings hold it at the moment it is sent.
TEST_F(Manifestacao, ManifestoLeONumeroDeSerieDoCertificadoDasConfiguracoesAtuais)
{
    auto hook = test::RecordingMessageHook::install();
    const QString chave = ChaveFornecedor(509);
    lista(chave);
    test::SefazEventScript roteiro;
    roteiro.keyStatus[chave] = 135;
    sefaz->events(roteiro);
    // A stale value in the global, different from the stored setting, so the test can tell which
    // of the two was used.
    fiscal::NumeroSerieCertificado = QStringLiteral("SERIE-ANTIGA");
    // A false return from GravaParametro is the successful outcome here.
    ASSERT_FALSE(shared::GravaParametro(*shared::ConexaoPrincipal, QStringLiteral("NFE-NUMSERIE"),
                                        QStringLiteral("9F9F"), {}, 0, true));
    ASSERT_EQ(EnviaManifestacao(*shared::ConexaoPrincipal, chave, TTipoManifestacao::Ciencia, QString()),
              TDesfechoManifestacao::Gravada)
        << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // Sending replaced the global with the stored setting, so a certificate changed in the
    // settings takes effect without a restart.
    EXPECT_EQ(fiscal::NumeroSerieCertificado, QStringLiteral("9F9F"));
    // The global outlives the test, so it is emptied along with the setting to keep the serial out
    // of the tests that follow.
    executa(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NFE-NUMSERIE'"));
    fiscal::NumeroSerieCertificado.clear();
}
