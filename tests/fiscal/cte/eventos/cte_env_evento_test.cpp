// Sending a CT-e event to the tax-authority stand-in over mutual TLS: the endpoint, the envelope, the
// signed and schema-checked event, the answers and the procEventoCTe file.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../../../platform/xml/certificado_teste.h"
#include "componente/cte_componente_apoio.h"
#include "cte_evento_apoio.h"
#include "fiscal/cte/eventos/evento_cte.h"
#include "fiscal/cte/fsc_cte.h"
#include "fiscal/cte/webservices/cte_env_evento.h"
#include "fiscal/cte/webservices/cte_webservice.h"
#include "platform/xml/schema_validator.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"

using namespace tavil;
using namespace tavil::fiscal;
using namespace tavil::fiscal::cte;
using namespace cte_evento;
using namespace cte_componente;
using tavil::test::SefazAnswer;

namespace {

const QString kSenha = QStringLiteral("senha-de-teste");

QString pastaSchemas()
{
    return pastaSchemasCTe();
}

// Declaration order matters here: pki comes first because the initialisers of certificado and
// sefaz use it, and members are built from top to bottom. GoogleTest builds a new fixture for each
// test, so events, recorded requests and log lines do not carry over from one test to the next.
class CTeEnvEvento : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sefaz.isRunning());
        // The constructor of sefaz received an NF-e schema folder, so the CT-e folder has to be
        // handed over before the first event arrives. Without it the schemaValid and
        // detailSchemaValid checks would have no CT-e schemas to rest on.
        sefaz.cteSchemas(pastaSchemas());
        const QString pfx = dir.filePath(QStringLiteral("a1.pfx"));
        ASSERT_TRUE(tavil::test::TestPki::writePfx(certificado, kSenha, pfx));
        pem = dir.filePath(QStringLiteral("a1.pem"));
        // xmlsec1 trusts the test authority that issued the certificate.
        ASSERT_TRUE(tavil::test::TestPki::writeFile(pki.authority().certificatePEM, pem));
        TConfiguracoesCTe &c = cte.Configuracoes();
        c.SetUF(QStringLiteral("SP"));
        c.Dados.WebServices.Ambiente = TfscTipoAmbiente::taHomologacao;
        c.GeralCTe.VersaoDF = TVersaoCTe::ve400;
        c.Dados.Arquivos.PathSchemas = pastaSchemas();
        c.Dados.Arquivos.PathSalvar = dir.filePath(QStringLiteral("LogCTe/CTe"));
        c.Arquivos.PathEvento = dir.filePath(QStringLiteral("LegCTe"));
        c.Dados.Arquivos.Salvar = true;
        c.Arquivos.AdicionarLiteral = true;
        c.Dados.Certificados.ArquivoPFX = pfx;
        c.Dados.Certificados.Senha = kSenha;
        c.WebServices.ArquivoCAs = sefaz.caFile();
        // Kept below the 4500 ms delay of the timeout case, so that case fails by running out of
        // time, while the answers without a scripted delay have room to arrive.
        c.WebServices.TimeOut = 3000;
        c.Geral.Salvar = true;
        c.WebServices.Salvar = true;
        // The sections give three ways to an address: SP lists both layouts, MT lists 4.00, and AC
        // has no address of its own but points to the SVRS section through Usar. The distinct SVRS
        // path lets a test see from the request which section was used.
        usaTabela(cte, dir.path(),
                  QStringLiteral("[CTe_SP_H]\nRecepcaoEvento_4.00=%1\nRecepcaoEvento_3.00=%2\n"
                                 "[CTe_MT_H]\nRecepcaoEvento_4.00=%1\n"
                                 "[CTe_AC_H]\nUsar=CTe_SVRS_H\n"
                                 "[CTe_SVRS_H]\nRecepcaoEvento_4.00=%3\n")
                      .arg(sefaz.url(QStringLiteral("CTeRecepcaoEventoV4")),
                           sefaz.url(QStringLiteral("CteRecepcaoEvento")),
                           sefaz.url(QStringLiteral("SVRS/CTeRecepcaoEventoV4"))));
        // Log lines are collected in the fixture so that a test can search them after sending. The
        // second argument of the callback is left untouched.
        cte.OnGerarLog = [this](const QString &linha, bool &) { log << linha; };
    }

    // Leaves exactly one event in the list, whatever an earlier call put there. The returned
    // reference points into that list, so it must not be used after the next call, which clears
    // it.
    TInfEventoCollectionItem &novoDesacordo(const QString &chave)
    {
        cte.EventoCTe().Evento.clear();
        TInfEventoCollectionItem &item = cte.EventoCTe().New();
        preencheDesacordo(item.InfEvento, chave);
        // Has to follow preencheDesacordo, which sets a fixed date in December 2026. A test that
        // needs reproducible content sets the date again on the returned item.
        item.InfEvento.dhEvento = platform::TDateTime::fromDateTime(QDateTime::currentDateTime());
        return item;
    }

    TCTeEnvEvento &servico() { return cte.WebServices().EnvEvento; }

    QTemporaryDir dir;
    tavil::test::TestPki pki;
    tavil::test::TestCertificate certificado = pki.client(kCNPJTomador);
    QString pem;
    tavil::test::SefazStandIn sefaz{pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4")};
    TFscCTe cte;
    QStringList log;
};

} // namespace

// Follows one accepted event through every place it leaves a trace: the recorded request, the
// fields of the item, the authorised file, the batch files and the log. The later tests can then
// limit themselves to what differs.
TEST_F(CTeEnvEvento, DesacordoRegistradoGeraProcEventoVerificavel)
{
    const QString chave = chaveCTe(35);
    TInfEventoCollectionItem &item = novoDesacordo(chave);
    ASSERT_TRUE(cte.EnviarEvento(1)) << servico().Msg.toStdString();

    const auto reqs = sefaz.requests();
    // Fatal on purpose, since the next line takes element 0 and the remaining checks read from it.
    ASSERT_EQ(reqs.size(), 1u);
    const auto &r = reqs[0];
    EXPECT_EQ(r.service, QStringLiteral("CTeRecepcaoEventoV4"));
    EXPECT_EQ(r.path, QStringLiteral("/ws/CTeRecepcaoEventoV4"));
    EXPECT_EQ(r.bodyElement, QStringLiteral("cteDadosMsg"));
    EXPECT_EQ(r.messageRoot, QStringLiteral("eventoCTe"));
    EXPECT_EQ(r.envelopePrefix, QStringLiteral("soap12"));
    EXPECT_FALSE(r.hasHeader);
    EXPECT_TRUE(r.schemaValid) << r.schemaMessage.toStdString();
    EXPECT_EQ(r.detailSchema, QStringLiteral("evPrestDesacordo_v4.00.xsd"));
    EXPECT_TRUE(r.detailSchemaValid) << r.detailSchemaMessage.toStdString();
    EXPECT_TRUE(r.signed_);
    EXPECT_EQ(r.signatureMessage, QString()) << r.signatureMessage.toStdString();
    EXPECT_EQ(r.soapAction, QByteArray("\"http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoEventoV4/"
                                       "cteRecepcaoEvento\""));
    EXPECT_TRUE(r.body.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope"))
        << r.body.left(120).toStdString();

    // The identifier is ID, the type 610110, the 44-digit key and the sequence padded to three
    // digits: 2 + 6 + 44 + 3 = 55 characters. Dropping the two letters leaves the 53 digits that
    // name the file.
    const QString id = QStringLiteral("ID610110") + chave + QStringLiteral("001");
    EXPECT_EQ(item.InfEvento.Id, id);
    EXPECT_EQ(servico().cStat, 135);
    EXPECT_EQ(item.RetInfEvento.cStat, 135);
    EXPECT_EQ(item.RetInfEvento.nProt.size(), 15);
    EXPECT_EQ(item.RetInfEvento.chCTe, chave);

    // The authorised event: under LegCTe/Evento/PrestDesacordo, named by the 53 digits.
    const QString pasta = dir.filePath(QStringLiteral("LegCTe/Evento/PrestDesacordo"));
    const QString arquivo = pasta + QLatin1Char('/') + id.mid(2) + QStringLiteral("-procEventoCTe.xml");
    EXPECT_EQ(id.mid(2).size(), 53);
    ASSERT_TRUE(QFile::exists(arquivo)) << QDir(pasta).entryList().join(QLatin1Char(' ')).toStdString();
    // Both sides are made absolute, so the check is about which file is meant and not about how
    // the component spelled its path.
    EXPECT_EQ(QFileInfo(item.RetInfEvento.NomeArquivo).absoluteFilePath(),
              QFileInfo(arquivo).absoluteFilePath());
    QString mensagem;
    // The saved file joins the sent event and the answer under one root, so it is checked against
    // the schema of the whole and not against those of its two halves.
    EXPECT_TRUE(platform::ValidaSchemaXml(
        leArquivo(arquivo), pastaSchemas() + QStringLiteral("procEventoCTe_v4.00.xsd"), mensagem))
        << mensagem.toStdString();
    QString saida;
    // Run on the file as saved, with xmlsec1 instead of the component's own verifier. Any change
    // to the signed infEvento between signing and saving would break its digest here.
    EXPECT_TRUE(tavil::testes::VerificaAssinaturaXmlsec1(arquivo, pem, QStringLiteral("infEvento"), &saida))
        << saida.toStdString();
    EXPECT_TRUE(item.RetInfEvento.XML.contains(QStringLiteral("<procEventoCTe")));

    // The request and answer files of batch 1.
    for (const char *nome : {"1-ped-eve.xml", "1-ped-eve-soap.xml", "1-eve.xml", "1-eve-soap.xml"})
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("LogCTe/CTe/") + QString::fromLatin1(nome))))
            << nome;
    // RetWS validates directly as a retEventoCTe document, which shows that the SOAP envelope has
    // already been taken off.
    EXPECT_TRUE(platform::ValidaSchemaXml(
        servico().RetWS, pastaSchemas() + QStringLiteral("retEventoCTe_v4.00.xsd"), mensagem))
        << mensagem.toStdString();
    const QString texto = log.join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("Status Código: 135 \r\n"))) << texto.toStdString();
    // kSenha is the very string that opened the PFX in SetUp, so finding it in the log would mean
    // the certificate password had leaked there.
    EXPECT_FALSE(texto.contains(kSenha));
}

// The configured state stays SP in all three rounds, so the differences must come from the first
// two digits of the key.
TEST_F(CTeEnvEvento, EnvelopeEEnderecoPorEstado)
{
    struct Caso
    {
        int uf;
        const char *prefixo;
        const char *caminho;
    };
    // Traced through the table: 51 reads the MT section and expects the soap prefix; 35 reads SP
    // and expects soap12; 12 reads AC, whose Usar leads to the SVRS section and so to the path
    // with SVRS in it.
    const Caso casos[] = {
        {51, "soap", "/ws/CTeRecepcaoEventoV4"},
        {35, "soap12", "/ws/CTeRecepcaoEventoV4"},
        {12, "soap12", "/ws/SVRS/CTeRecepcaoEventoV4"},
    };
    size_t n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.uf);
        novoDesacordo(chaveCTe(c.uf));
        ASSERT_TRUE(cte.EnviarEvento(1)) << servico().Msg.toStdString();
        const auto reqs = sefaz.requests();
        // Pre-increment gives the running total of 1, 2 and 3. It also proves that each call sent
        // a single request, so back() is the one from this round.
        ASSERT_EQ(reqs.size(), ++n);
        const auto &r = reqs.back();
        EXPECT_EQ(r.envelopePrefix, QString::fromLatin1(c.prefixo));
        EXPECT_FALSE(r.hasHeader);
        EXPECT_EQ(r.path, QString::fromLatin1(c.caminho));
        EXPECT_TRUE(r.schemaValid) << r.schemaMessage.toStdString();
        EXPECT_EQ(servico().VersaoServico, QStringLiteral("4.00"));
    }
}

TEST_F(CTeEnvEvento, ChaveDeModeloDesconhecidoVaiAoServicoDoCTeDoEstado)
{
    // Model digits 58 belong to no transport document: the key's state section of the CT-e answers.
    const QString corpo = QStringLiteral("352612") + kCNPJTomador + QStringLiteral("58") +
                          QStringLiteral("001000000123112345678");
    int dv = 0;
    // The 43 digits need a correct check digit, so that the unknown model is the one unusual thing
    // about the key.
    CalculaDigitoChave(corpo, dv);
    novoDesacordo(corpo + QString::number(dv));
    ASSERT_TRUE(cte.EnviarEvento(1)) << servico().Msg.toStdString();
    const auto reqs = sefaz.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs.back().path, QStringLiteral("/ws/CTeRecepcaoEventoV4"));
    EXPECT_EQ(servico().cStat, 135);
}

TEST_F(CTeEnvEvento, ObservacaoCurtaParaAntesDoEnvio)
{
    novoDesacordo(chaveCTe(35)).InfEvento.detEvento.xOBS = QStringLiteral("Curta 1234");
    const QString erro = erroDe([&] { cte.EnviarEvento(1); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha na validação dos dados do Evento: ")))
        << erro.toStdString();
    EXPECT_TRUE(sefaz.requests().empty());
}

// Covers both ends of the batch size: none is refused, and so is 21, one above the limit of 20.
// Neither reaches the network.
TEST_F(CTeEnvEvento, ListaVaziaOuExcedida)
{
    cte.EventoCTe().Evento.clear();
    EXPECT_EQ(erroDe([&] { cte.EnviarEvento(1); }), QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    // The list is still empty after the refused call, so these 21 additions are the whole batch
    // and match the quantity quoted in the message.
    for (int i = 0; i < 21; ++i)
        preencheDesacordo(cte.EventoCTe().New().InfEvento, chaveCTe(35));
    const QString erro = erroDe([&] { cte.EnviarEvento(1); });
    EXPECT_TRUE(
        erro.startsWith(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido.")));
    EXPECT_TRUE(erro.endsWith(QStringLiteral("Quantidade atual: 21"))) << erro.toStdString();
    EXPECT_TRUE(sefaz.requests().empty());
}

// Separates two results that are easy to confuse: whether the call succeeded, and whether the
// answer was attached to the event. An accepted answer about another key gives the first without
// the second.
TEST_F(CTeEnvEvento, RespostasRegistradasEFalhas)
{
    struct Caso
    {
        const char *nome;
        SefazAnswer resposta;
        bool ok;
        bool preenche; // the event's RetInfEvento and file
    };
    SefazAnswer r134;
    r134.cStat = 134;
    SefazAnswer r136;
    r136.cStat = 136;
    SefazAnswer rejeicao;
    rejeicao.cStat = 631;
    rejeicao.xMotivo = QStringLiteral("Rejeição: Duplicidade de evento");
    SefazAnswer outra;
    outra.cStat = 135;
    // The event sent carries a key of state 35 and the answer names one of state 41. The status is
    // still an accepted one, but it belongs to no event in the list, so the item stays unfilled.
    outra.otherKey = chaveCTe(41);
    SefazAnswer http500;
    http500.kind = SefazAnswer::Kind::Http500Fault;
    SefazAnswer lixo;
    lixo.kind = SefazAnswer::Kind::Malformed;
    SefazAnswer vazio;
    vazio.kind = SefazAnswer::Kind::EmptyBody;
    SefazAnswer demora;
    demora.delayMs = 4500;
    const Caso casos[] = {
        {"134", r134, true, true},
        {"136", r136, true, true},
        {"rejeição", rejeicao, false, false},
        {"outra chave", outra, true, false},
        {"HTTP 500", http500, false, false},
        {"lixo", lixo, false, false},
        {"vazio", vazio, false, false},
        {"tempo esgotado", demora, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Scripted afresh in each round with a single answer, which the one request of that round
        // uses up.
        sefaz.script(QStringLiteral("CTeRecepcaoEventoV4"), {c.resposta});
        TInfEventoCollectionItem &item = novoDesacordo(chaveCTe(35));
        bool ok = false;
        const QString erro = erroDe([&] { ok = cte.EnviarEvento(1); });
        EXPECT_EQ(ok, c.ok) << erro.toStdString();
        // Failure is reported through an error text, not through a quiet false: the text is empty
        // exactly when the call succeeded.
        EXPECT_EQ(erro.isEmpty(), c.ok) << erro.toStdString();
        // The item is new in every round, so a protocol number can only have come from this
        // answer. That makes it the sign that RetInfEvento was filled.
        EXPECT_EQ(!item.RetInfEvento.nProt.isEmpty(), c.preenche);
        if (c.preenche) {
            EXPECT_EQ(item.RetInfEvento.cStat, c.resposta.cStat);
            EXPECT_TRUE(QFile::exists(item.RetInfEvento.NomeArquivo));
        }
        if (QString::fromLatin1(c.nome) == QLatin1String("rejeição"))
            EXPECT_TRUE(erro.contains(QStringLiteral("Duplicidade de evento"))) << erro.toStdString();
    }
}

namespace {

// The installed package is 4.00 only: the 3.00 event's schemas are not found, so this back end signs and
// checks signatures with the component's own and takes every validation as passed, counting them.
class SemPacote300 : public TDFeSSL
{
public:
    explicit SemPacote300(TDFeSSL &real) : m_real(real) {}
    QString CNPJCertificado() override { return m_real.CNPJCertificado(); }
    QString Assinar(const QString &xml, const QString &documento, const QString &info) override
    {
        return m_real.Assinar(xml, documento, info);
    }
    bool Validar(const QString &, const QString &, QString &) override
    {
        // The count lets the test prove that validation was still requested, even though its
        // result is fixed here.
        ++validacoes;
        return true;
    }
    bool VerificarAssinatura(const QString &xml, QString &mensagem, const QString &info) override
    {
        return m_real.VerificarAssinatura(xml, mensagem, info);
    }
    int validacoes = 0;

private:
    TDFeSSL &m_real;
};

} // namespace

TEST_F(CTeEnvEvento, Layout300SemCabecalhoComoArquivoDeReferencia)
{
    cte.Configuracoes().GeralCTe.VersaoDF = TVersaoCTe::ve300;
    // Without a 3.00 package the event stops before any request.
    novoDesacordo(chaveCTe(35));
    EXPECT_TRUE(erroDe([&] {
                    cte.EnviarEvento(1);
                }).startsWith(QStringLiteral("Falha na validação dos dados do Evento: Arquivo de schema")));
    EXPECT_TRUE(sefaz.requests().empty());
    // Kept so that it can be wrapped now and put back at the end.
    TDFeSSL *proprio = cte.SSL;
    SemPacote300 semPacote(*proprio);
    cte.SSL = &semPacote;
    const QString chave = chaveCTe(35);
    TInfEventoCollectionItem &item = novoDesacordo(chave);
    // Replaces the current time with the fixed 19 December 2026, 14:30:15. The date is part of the
    // signed content and of the envelope, so a moving clock would make every comparison with the
    // stored file fail.
    item.InfEvento.dhEvento = momento();
    ASSERT_TRUE(cte.EnviarEvento(1)) << servico().Msg.toStdString();
    EXPECT_EQ(servico().VersaoServico, QStringLiteral("3.00"));
    // In 3.00 the sequence takes two digits instead of three, giving 2 + 6 + 44 + 2 = 54
    // characters.
    EXPECT_EQ(item.InfEvento.Id, QStringLiteral("ID610110") + chave + QStringLiteral("01"));
    EXPECT_EQ(item.InfEvento.Id.size(), 54);

    const auto reqs = sefaz.requests();
    ASSERT_EQ(reqs.size(), 1u);
    const auto &r = reqs[0];
    EXPECT_EQ(r.service, QStringLiteral("CteRecepcaoEvento"));
    EXPECT_EQ(r.soapAction,
              QByteArray("\"http://www.portalfiscal.inf.br/cte/wsdl/CteRecepcaoEvento/cteRecepcaoEvento\""));
    EXPECT_FALSE(r.hasHeader);
    EXPECT_TRUE(r.signed_);
    EXPECT_EQ(r.signatureMessage, QString());
    EXPECT_FALSE(r.schemaChecked);      // no 3.00 package: the reference file instead
    EXPECT_EQ(semPacote.validacoes, 2); // the event, then its detail group

    // The signature value and the certificate change with every run's test authority.
    QString envelope = QString::fromUtf8(r.body);
    // Just these two elements are masked. The digest stays in the comparison, because it depends
    // on the event's content, which is the same in every run.
    envelope.replace(QRegularExpression(QStringLiteral("<SignatureValue>[^<]*</SignatureValue>")),
                     QStringLiteral("<SignatureValue>...</SignatureValue>"));
    envelope.replace(QRegularExpression(QStringLiteral("<X509Certificate>[^<]*</X509Certificate>")),
                     QStringLiteral("<X509Certificate>...</X509Certificate>"));
    const QString golden =
        QStringLiteral(TAVIL_SOURCE_DIR "/tests/fiscal/cte/golden/cte_300_evento_desacordo_envelope.xml");
    QFile f(golden);
    // Being set is enough, even to an empty value. The run then overwrites the stored file and
    // compares nothing, so the new content has to be checked by eye before it is kept.
    if (qEnvironmentVariableIsSet("TAVIL_ATUALIZA_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(envelope.toUtf8());
    } else {
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(golden);
        EXPECT_EQ(envelope, QString::fromUtf8(f.readAll()));
    }
    // semPacote is local to this test while cte belongs to the fixture and lives longer, so the
    // pointer goes back to the component's own back end.
    cte.SSL = proprio;
}
