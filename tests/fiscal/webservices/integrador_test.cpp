#include <atomic>
#include <mutex>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fiscal/webservices/fsc_nfe.h"
#include "fiscal/webservices/integrador.h"
#include "fiscal/webservices/nfe_consulta_cadastro.h"
#include "fiscal/webservices/nfe_inutilizacao.h"
#include "fiscal/webservices/nfe_status_servico.h"
#include "fiscal/webservices/vfpe.h"
#include "fixture_webservices.h"
#include "platform/core/sleeper.h"
#include "standins/integrador_standin.h"

namespace tavil::testes {
namespace {

using fiscal::EFscException;

// An answer is matched by number, so responders take it from the command they received instead of
// assuming one.
QString numeroDe(const QString &comando)
{
    return test::IntegradorStandin::NumeroDe(comando);
}

// Builds an answer envelope around miolo, which is inserted as it is and so has to be well-formed
// XML already. The tests also use it to compute the whole text they expect back.
QString resposta(const QString &numero, const QString &miolo, const QString &codigo = QStringLiteral("AP"))
{
    return QStringLiteral("<Integrador><Identificador><Valor>") + numero +
           QStringLiteral("</Valor></Identificador><IntegradorResposta><Codigo>") + codigo +
           QStringLiteral("</Codigo><Valor>ok</Valor></IntegradorResposta>") + miolo +
           QStringLiteral("</Integrador>");
}

using IntegradorDeTeste = test::IntegradorStandin;

class IntegradorFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Sets the component to the standard folder layout under the temporary folder, the same
        // layout input() and output() spell out; the two have to agree.
        integrador.UsarPastasPadrao(dir.path());
        ASSERT_TRUE(QDir().mkpath(input()));
        ASSERT_TRUE(QDir().mkpath(output()));
        integrador.ComandoIntegrador().Relogio = [this] {
            std::lock_guard g(m_relogio);
            return agora;
        };
        // Pauses move the test's clock (and give the integrator thread a moment).
        anterior = platform::setSleeper([this](std::chrono::milliseconds d) {
            {
                std::lock_guard g(m_relogio);
                agora = agora.addMSecs(d.count());
                if (d == std::chrono::milliseconds(100))
                    ++esperas;
            }
            // The lock was released at the end of the block above, so nobody waits for the clock
            // during this real pause. At 1 ms for each simulated 50 or 100 ms, a timeout of 25 s
            // passes in a fraction of that time.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        integrador.OnGravarLog = [this](const QString &linha, bool &) { log << linha; };
        // A fixed number makes the commands, the answers and the file names predictable.
        integrador.OnGetNumeroSessao = [](int &n) { n = 4242; };
        // A long wait where an answer is expected: the integrator thread answers whenever the machine
        // lets it, and the wait ends with the answer.
        integrador.ComandoIntegrador().Timeout = 900;
    }
    // The sleeper is shared by the whole process and the installed one captures this fixture, so
    // it has to be replaced before the fixture is destroyed.
    void TearDown() override { platform::setSleeper(anterior); }

    QString input() const { return dir.filePath(QStringLiteral("integrador/input")); }
    QString output() const { return dir.filePath(QStringLiteral("integrador/output")); }
    QDateTime relogio()
    {
        std::lock_guard g(m_relogio);
        return agora;
    }
    static bool grava(const QString &arquivo, const QString &texto)
    {
        // WriteOnly truncates an existing file, and the destructor closes this one on return, so a
        // reader that opens the path afterwards finds the full text.
        QFile f(arquivo);
        return f.open(QIODevice::WriteOnly) && f.write(texto.toUtf8()) >= 0;
    }

    QTemporaryDir dir;
    fiscal::TFscIntegrador integrador;
    std::mutex m_relogio;
    QDateTime agora{QDate(2026, 12, 18), QTime(10, 0, 0)};
    // The 100 ms waits between two looks at the output folder (each look pauses 50 ms more).
    int esperas = 0;
    platform::Sleeper anterior;
    QStringList log;
};

TEST_F(IntegradorFixture, AnswerIsTakenByCommandNumberAndOthersStay)
{
    // An answer to command 123 is already waiting before command 4242 is sent. Taking the first
    // file found, without looking at its number, would return its x and remove another command's
    // answer.
    const QString outra = output() + QStringLiteral("/outra.xml");
    ASSERT_TRUE(grava(
        outra, resposta(QStringLiteral("123"), QStringLiteral("<Resposta><retorno>x</retorno></Resposta>"))));
    IntegradorDeTeste fake(input(), output());
    fake.responde([](const QString &c) {
        return resposta(numeroDe(c), QStringLiteral("<Resposta><retorno>a|b||d</retorno></Resposta>"));
    });
    integrador.NomeComponente = QStringLiteral("NFCE");
    // With true as the second argument the method name goes out with an H in front, as the
    // expected command below shows.
    integrador.SetNomeMetodo(QStringLiteral("NfeStatusServico2Soap12"), true);
    // The less-than sign checks that parameter values are escaped. The session number is not added
    // here, but the command carries it as the first parameter.
    integrador.AdicionarParametro(QStringLiteral("dados"), QStringLiteral("a<b"));

    EXPECT_EQ(integrador.Enviar(true), QStringLiteral("a|b||d"));

    // The returned text is also split at the bars, and empty fields are kept: two bars in a row
    // give an empty third entry, so later fields do not change position.
    EXPECT_EQ(integrador.Respostas,
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("d")}));
    EXPECT_TRUE(QFile::exists(outra)) << "a resposta de outro comando fica";
    // The answer that was used is removed from the output folder, so a later command with the same
    // number cannot pick it up.
    EXPECT_FALSE(QFile::exists(output() + QStringLiteral("/resp-4242.xml")));
    ASSERT_EQ(fake.comandos().size(), 1);
    EXPECT_EQ(fake.comandos()[0],
              QStringLiteral(
                  "<Integrador><Identificador><Valor>4242</Valor></Identificador><Componente Nome=\"NFCE\">"
                  "<Metodo Nome=\"HNfeStatusServico2Soap12\"><Parametros><Parametro><Nome>numeroSessao</Nome>"
                  "<Valor>4242</Valor></Parametro><Parametro><Nome>dados</Nome><Valor>a&lt;b</Valor>"
                  "</Parametro></Parametros></Metodo></Componente></Integrador>"));
    EXPECT_TRUE(QDir(input()).entryList(QDir::Files).isEmpty());
}

// The question about an earlier command names that command's number as its parameter; the exchange
// itself runs under a number of its own.
TEST_F(IntegradorFixture, AnEarlierCommandIsAskedAboutByItsNumber)
{
    IntegradorDeTeste fake(input(), output());
    fake.responde([](const QString &c) {
        return resposta(numeroDe(c), QStringLiteral("<Resposta><retorno>1|processado</retorno></Resposta>"));
    });
    integrador.NomeComponente = QStringLiteral("NFCE");
    // This parameter and the component name above belong to another command. The question expected
    // below contains neither, so the query has to put its own component, method and parameter in
    // their place.
    integrador.AdicionarParametro(QStringLiteral("dados"), QStringLiteral("antigo"));

    EXPECT_EQ(integrador.ConsultarNumeroSessaoIntegrador(777), QStringLiteral("1|processado"));

    EXPECT_EQ(integrador.Respostas, (QStringList{QStringLiteral("1"), QStringLiteral("processado")}));
    ASSERT_EQ(fake.comandos().size(), 1);
    EXPECT_EQ(
        fake.comandos()[0],
        QStringLiteral("<Integrador><Identificador><Valor>4242</Valor></Identificador>"
                       "<Componente Nome=\"ConsultaNumeroSessao\"><Metodo Nome=\"numeroSessao\"><Parametros>"
                       "<Parametro><Nome>numeroSessao</Nome><Valor>777</Valor></Parametro>"
                       "</Parametros></Metodo></Componente></Integrador>"));
    EXPECT_TRUE(log.contains(QStringLiteral("ConsultarNumeroSessaoIntegrador( 777 )")));
}

TEST_F(IntegradorFixture, NoAnswerGivesTheTimeOutAndCommandsNotTakenAreWrittenAgain)
{
    integrador.ComandoIntegrador().Timeout = 10; // raised to 25 s
    integrador.SetNomeMetodo(QStringLiteral("EnviarPagamento"), false);
    esperas = 0;
    try {
        integrador.Enviar(false);
        ADD_FAILURE();
    } catch (const EFscException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Sem Resposta do Integrador"));
    }
    EXPECT_TRUE(integrador.ComandoIntegrador().ErroTimeout);
    // 50 ms for the first look, then 150 ms per wait and look: the 167th wait passes 25 s.
    EXPECT_EQ(esperas, 167);

    // The log is the only trace of the files that came and went during the wait. Each rename line
    // holds the old and the new path around the separator, and the part after it gives the final
    // name.
    QStringList criados;
    for (const QString &l : log) {
        if (l.startsWith(QStringLiteral("Renomeando arquivo: ")))
            criados << QFileInfo(l.section(QStringLiteral(" para: "), 1)).fileName();
    }
    // The name joins the method in lower case, the clock when the command was sent, and the
    // session number. A command not taken after five seconds is written again with the time of day
    // added: 100005 stands for 10:00:05. With a limit of 25 s this gives the first file and four
    // more, the last at 10:00:20.
    const QString base = QStringLiteral("enviarpagamento-20261218100000-4242");
    EXPECT_EQ(criados,
              (QStringList{base + QStringLiteral(".xml"), base + QStringLiteral("-100005.xml"),
                           base + QStringLiteral("-100010.xml"), base + QStringLiteral("-100015.xml"),
                           base + QStringLiteral("-100020.xml")}));
    EXPECT_TRUE(QDir(input()).entryList(QDir::Files).isEmpty()) << "o último é apagado no fim";
}

// A command file that cannot be written is refused by name, and the refusal is logged before it is raised.
TEST_F(IntegradorFixture, ACommandFileThatCannotBeWrittenIsLoggedAndRefused)
{
    // Only this folder is missing, so the failure comes from creating the file. The message names
    // a .tmp file because a command is written under that ending first and renamed to .xml
    // afterwards, which keeps the integrator from reading half a command.
    const QString semPasta = dir.filePath(QStringLiteral("nao-existe"));
    integrador.ComandoIntegrador().SetPastaInput(semPasta);
    const QString esperado =
        QStringLiteral("Erro ao criar o arquivo: ") + semPasta + QStringLiteral("/x-7.tmp");
    try {
        integrador.ComandoIntegrador().EnviaComando(7, QStringLiteral("X"), QStringLiteral("<a/>"), 0);
        ADD_FAILURE();
    } catch (const EFscException &e) {
        EXPECT_EQ(e.mensagem(), esperado);
    }
    // The log line puts an exception name before the message, while the exception raised to the
    // caller carries the message alone.
    EXPECT_TRUE(log.contains(QStringLiteral("EComandoIntegradorException: ") + esperado))
        << log.join(QLatin1Char('\n')).toStdString();
}

TEST_F(IntegradorFixture, WaitLimits)
{
    integrador.ComandoIntegrador().Timeout = 10;
    // Waits until the limit is passed: 25 s when the command gives none, else the command's own (60 s).
    // 50 ms for the first look, then 150 ms per wait and look.
    const std::pair<int, int> casos[] = {{0, 167}, {60, 400}};
    // Worked through for 25 s: after 166 waits the clock has moved 50 + 166 x 150 = 24950 ms,
    // still within the limit, and the 167th brings it to 25100. For 60 s, 399 waits give 59900 ms
    // and the 400th gives 60050.
    for (const auto &[timeOutComando, esperasAteOLimite] : casos) {
        esperas = 0;
        EXPECT_THROW(integrador.ComandoIntegrador().EnviaComando(7, QStringLiteral("X"),
                                                                 QStringLiteral("<a/>"), timeOutComando),
                     EFscException);
        EXPECT_EQ(esperas, esperasAteOLimite) << timeOutComando;
    }
}

TEST_F(IntegradorFixture, AnswerContents)
{
    // One answer and its expected outcome. When erro is filled, the call has to raise that message
    // instead of returning.
    struct Caso
    {
        const char *nome;
        QString miolo;
        QString codigo;
        QString esperado; // empty: the whole answer
        QString erro;
    };
    // The text inside retorno is preferred, then the text of Resposta itself. With the code EE, or
    // with neither group present, the caller gets the whole answer. A backslash and a quote at the
    // start of the text are dropped, so the fifth case gives 5|6. An Erro group becomes an
    // exception with its text.
    const Caso casos[] = {
        {"retorno",
         QStringLiteral("<Resposta><retorno>1|2</retorno></Resposta>"),
         QStringLiteral("AP"),
         QStringLiteral("1|2"),
         {}},
        {"Resposta",
         QStringLiteral("<Resposta>3|4</Resposta>"),
         QStringLiteral("AP"),
         QStringLiteral("3|4"),
         {}},
        {"código EE",
         QStringLiteral("<Resposta><retorno>1|2</retorno></Resposta>"),
         QStringLiteral("EE"),
         {},
         {}},
        {"sem grupos", QString(), QStringLiteral("AP"), {}, {}},
        {"barra e aspas",
         QStringLiteral("<Resposta><retorno>\\\"5|6</retorno></Resposta>"),
         QStringLiteral("AP"),
         QStringLiteral("5|6"),
         {}},
        {"erro",
         QStringLiteral("<Erro>Falha no validador</Erro>"),
         QStringLiteral("AP"),
         {},
         QStringLiteral("Falha no validador")},
    };
    IntegradorDeTeste fake(input(), output());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        fake.responde([&](const QString &c) { return resposta(numeroDe(c), caso.miolo, caso.codigo); });
        integrador.SetNomeMetodo(QStringLiteral("M"), false);
        const QString inteira = resposta(QStringLiteral("4242"), caso.miolo, caso.codigo);
        try {
            EXPECT_EQ(integrador.Enviar(false), caso.esperado.isEmpty() ? inteira : caso.esperado);
            // Reached only when nothing was raised, so it fails if a case that expects an error
            // returns normally. In the other direction, an unexpected exception fails in the
            // handler, because its message is compared with an empty text.
            EXPECT_TRUE(caso.erro.isEmpty());
        } catch (const EFscException &e) {
            EXPECT_EQ(e.mensagem(), caso.erro);
        }
        // The full answer stays available in every case, including the one that ends in an
        // exception.
        EXPECT_EQ(integrador.ComandoIntegrador().Resposta, inteira);
    }
}

TEST_F(IntegradorFixture, BackupCopiesLandInTheDaysFolderForTheOwnerOnly)
{
    // The second argument turns the backup on; the folders stay the ones the fixture has already
    // created.
    integrador.UsarPastasPadrao(dir.path(), true);
    IntegradorDeTeste fake(input(), output());
    fake.responde(
        [](const QString &c) { return resposta(numeroDe(c), QStringLiteral("<Resposta>ok</Resposta>")); });
    integrador.SetNomeMetodo(QStringLiteral("Metodo"), false);
    integrador.Enviar(false);

    // The folder is named after the day of the simulated clock, so the path does not change with
    // the date of the run.
    const QString dia = dir.filePath(QStringLiteral("integrador/backup/20261218"));
    // The command's copy has the method in lower case and the answer's copy keeps its capital.
    // Sorting without regard to case makes the order depend on the part after the timestamp, where
    // 4242 comes before resposta.
    const QStringList arquivos = QDir(dia).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    EXPECT_EQ(arquivos, (QStringList{QStringLiteral("metodo-20261218100000-4242.xml"),
                                     QStringLiteral("Metodo-20261218100000-resposta-4242.xml")}));
    for (const QString &a : arquivos)
        EXPECT_EQ(QFile::permissions(dia + QLatin1Char('/') + a) &
                      (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                       QFileDevice::WriteOther),
                  QFileDevice::Permissions());
}

TEST_F(IntegradorFixture, NfceStatusGoesThroughTheIntegrator)
{
    fiscal::TFscNFe nfe;
    auto &conf = nfe.Config();
    conf.SetUF(QStringLiteral("SP"));
    // The document model decides the route: with an integrator attached, NFC-e requests go through
    // it. No certificate and no existing address table are configured here, and the status query
    // still has to succeed.
    conf.Dados.Geral.ModeloDF = fiscal::TfscModeloDF::moNFCe;
    conf.Dados.WebServices.Ambiente = fiscal::TfscTipoAmbiente::taHomologacao;
    conf.Dados.Arquivos.PathSchemas = kSchemasNFe;
    conf.Arquivos.IniServicos = QStringLiteral("/nao/existe.ini");
    conf.Geral.Salvar = false;
    nfe.Integrador = &integrador;
    const QString respostaSoap = QStringLiteral(
        "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg "
        "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><retConsStatServ "
        "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
        "<cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo><cUF>35</cUF>"
        "<dhRecbto>2026-12-18T10:00:00-03:00</dhRecbto><tMed>1</tMed></retConsStatServ></nfeResultMsg>"
        "</soap:Body></soap:Envelope>");
    IntegradorDeTeste fake(input(), output());
    // The responder reads this variable when a command arrives, so it has to be set before each
    // Executar.
    QString campos;
    fake.responde([&](const QString &c) {
        return resposta(numeroDe(c), QStringLiteral("<Resposta><retorno>") + campos +
                                         QStringLiteral("</retorno></Resposta>"));
    });

    // The integrator's answer is a list divided by bars, with the web service's reply as Base64 in
    // the seventh field. The first six only hold the positions.
    campos = QStringLiteral("1|2|3|4|5|6|") + QString::fromLatin1(respostaSoap.toUtf8().toBase64());
    ASSERT_TRUE(nfe.WebServices().StatusServico.Executar());
    EXPECT_EQ(nfe.WebServices().StatusServico.cStat, 107);
    // The last command is the one just sent, since Executar returns only after its answer has
    // arrived.
    const QString comando = fake.comandos().back();
    EXPECT_TRUE(comando.contains(
        QStringLiteral("<Componente Nome=\"NFCE\"><Metodo Nome=\"HNfeStatusServico2Soap12\">")));
    // The request envelope travels as Base64 in the parameter dados. It is decoded here to check
    // that the usual status message is inside.
    const auto dados =
        QRegularExpression(QStringLiteral("<Nome>dados</Nome><Valor>([^<]*)</Valor>")).match(comando);
    ASSERT_TRUE(dados.hasMatch());
    const QString envelope = QString::fromUtf8(QByteArray::fromBase64(dados.captured(1).toLatin1()));
    EXPECT_TRUE(envelope.contains(
        QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">")))
        << envelope.toStdString();
    EXPECT_TRUE(comando.contains(QStringLiteral("<Nome>versaoDados</Nome><Valor>4.00</Valor>")));
    EXPECT_TRUE(comando.contains(QStringLiteral("<Nome>cUF</Nome><Valor>35</Valor>")));

    // Answers too short to hold a reply in the seventh field. When there is a third field, its
    // text is the reason shown to the user; with only two fields a general message is raised.
    const std::pair<QString, QString> falhas[] = {
        {QStringLiteral("1|2|Validador indisponível"), QStringLiteral("Validador indisponível")},
        {QStringLiteral("1|2"), QStringLiteral("Resposta do Integrador inválida")},
    };
    for (const auto &[texto, mensagem] : falhas) {
        campos = texto;
        try {
            nfe.WebServices().StatusServico.Executar();
            ADD_FAILURE() << texto.toStdString();
        } catch (const EFscException &e) {
            EXPECT_TRUE(e.mensagem().contains(mensagem)) << e.mensagem().toStdString();
        }
    }
}

// The voiding and the registry query of an NFC-e go through the integrator under their own methods, with
// the configured layout as "versaoDados".
TEST_F(IntegradorFixture, NfceVoidingAndRegistryQueryGoThroughTheIntegratorUnderTheirMethods)
{
    test::TestPki pki;
    const QString pfx = dir.filePath(QStringLiteral("valido.pfx"));
    ASSERT_TRUE(test::TestPki::writePfx(pki.client(kCNPJ), kSenhaPFX, pfx));
    fiscal::TFscNFe nfe;
    auto &conf = nfe.Config();
    conf.SetUF(QStringLiteral("SP"));
    conf.Dados.Geral.ModeloDF = fiscal::TfscModeloDF::moNFCe;
    conf.Dados.WebServices.Ambiente = fiscal::TfscTipoAmbiente::taHomologacao;
    conf.Dados.Arquivos.PathSchemas = kSchemasNFe;
    conf.Dados.Arquivos.Salvar = false;
    // The voiding request is signed, so unlike the status query this test needs a certificate.
    conf.Dados.Certificados.ArquivoPFX = pfx;
    conf.Dados.Certificados.Senha = kSenhaPFX;
    conf.Geral.Salvar = false;
    conf.PastaChaveINI = dir.path();
    // These addresses lead to a local port where no service is expected. If a request went out
    // directly instead of through the integrator, the call would fail rather than pass unnoticed.
    usaTabela(nfe, dir.path(),
              QStringLiteral("[NFCe_SP_H]\nNfeInutilizacao_4.00=https://127.0.0.1:1/inu\n"
                             "NfeConsultaCadastro_4.00=https://127.0.0.1:1/cad\n"));
    nfe.Integrador = &integrador;
    IntegradorDeTeste fake(input(), output());
    QString soap;
    // Reads soap when the command arrives, so each step below sets its own reply first. The reply
    // goes into the seventh field, as the component expects.
    fake.responde([&](const QString &c) {
        return resposta(numeroDe(c), QStringLiteral("<Resposta><retorno>1|2|3|4|5|6|") +
                                         QString::fromLatin1(soap.toUtf8().toBase64()) +
                                         QStringLiteral("</retorno></Resposta>"));
    });
    const auto envelope = [](const QString &corpo) {
        return QStringLiteral(
                   "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                   "<nfeResultMsg>") +
               corpo + QStringLiteral("</nfeResultMsg></soap:Body></soap:Envelope>");
    };
    // Looks at the latest command only, so it has to be called right after the operation it
    // checks.
    const auto confereComando = [&](const QString &metodo) {
        const QString comando = fake.comandos().back();
        EXPECT_TRUE(comando.contains(QStringLiteral("<Componente Nome=\"NFCE\"><Metodo Nome=\"H") + metodo +
                                     QStringLiteral("\">")))
            << comando.toStdString();
        EXPECT_TRUE(comando.contains(QStringLiteral("<Nome>versaoDados</Nome><Valor>4.00</Valor>")));
    };

    soap = envelope(QStringLiteral(
        "<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut><tpAmb>2</tpAmb>"
        "<verAplic>SP</verAplic><cStat>102</cStat><xMotivo>Inutilização de número homologado</xMotivo>"
        "<cUF>35</cUF><dhRecbto>2026-12-18T10:00:00-03:00</dhRecbto><nProt>135260000000001</nProt>"
        "</infInut></retInutNFe>"));
    EXPECT_TRUE(
        nfe.Inutilizar(kCNPJ, QStringLiteral("Numeração pulada por falha do sistema"), 2026, 1, 10, 12));
    // The protocol number comes from the decoded reply, which shows that the answer was read
    // through to the inner message and not just accepted.
    EXPECT_EQ(nfe.WebServices().Inutilizacao.Protocolo, QStringLiteral("135260000000001"));
    confereComando(QStringLiteral("NfeInutilizacao2Soap12"));

    // The reply to the registry query has layout 2.00, while its command still announces 4.00:
    // versaoDados follows the component's configuration and not the message's own version.
    soap = envelope(QStringLiteral(
        "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
        "<verAplic>SP</verAplic><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo>"
        "<UF>SP</UF><CNPJ>11222333000181</CNPJ><dhCons>2026-12-18T10:00:00-03:00</dhCons><cUF>35</cUF>"
        "<infCad><IE>110042490114</IE><CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>1</cSit>"
        "<indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe><xNome>LOJA MODELO LTDA</xNome></infCad>"
        "</infCons></retConsCad>"));
    auto &consulta = nfe.WebServices().ConsultaCadastro;
    consulta.setCNPJ(kCNPJ);
    EXPECT_TRUE(consulta.Executar());
    EXPECT_EQ(consulta.cStat, 111);
    confereComando(QStringLiteral("CadConsultaCadastro2Soap12"));
}

TEST_F(IntegradorFixture, NfeTrafficBypassesTheIntegrator)
{
    // The document model is left at its default here, and the integrator is attached all the same.
    fiscal::TFscNFe nfe;
    auto &conf = nfe.Config();
    conf.Dados.Arquivos.PathSchemas = kSchemasNFe;
    conf.Geral.Salvar = false;
    nfe.Integrador = &integrador;
    QString url;
    nfe.OnTransmit = nullptr;
    // The direct call has to fail at this local address. The exception shows that the request
    // tried the network, and the empty log shows that the integrator was not involved.
    usaTabela(nfe, dir.path(), QStringLiteral("[NFe_SP_H]\nNfeStatusServico_4.00=https://127.0.0.1:1/ws\n"));
    EXPECT_THROW(nfe.WebServices().StatusServico.Executar(), EFscException);
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
    // The component must still hold the integrator after a call that ended in an exception, or
    // later NFC-e requests would lose their route.
    EXPECT_EQ(nfe.Integrador, &integrador) << "religado depois";
}

// A request filled in far enough for GerarXml to accept it. Each test changes its own copy, so a
// different result can be traced to the changed field.
fiscal::TEnviarPagamento pagamentoCompleto()
{
    fiscal::TEnviarPagamento p;
    p.Identificador = 10;
    p.ChaveAcessoValidador = fiscal::kChaveAcessoValidadorPadrao;
    p.ChaveRequisicao = QStringLiteral("26359854-5698-1365-9856-965478231456");
    p.Estabelecimento = QStringLiteral("10");
    p.SerialPOS = QStringLiteral("POS-1");
    p.CNPJ = kCNPJ;
    p.IcmsBase = 1.5;
    p.ValorTotalVenda = 25.9;
    p.CodigoMoeda = QStringLiteral("BRL");
    p.OrigemPagamento = QStringLiteral("Mesa 1");
    return p;
}

TEST(VFPe, PaymentRequestAndItsAmount)
{
    fiscal::TEnviarPagamento p = pagamentoCompleto();
    QString xml;
    ASSERT_TRUE(p.GerarXml(xml));
    // The validator key goes into the constructor's parameters, ahead of the method's own list,
    // and is not repeated as an ordinary payment field at this point.
    EXPECT_TRUE(xml.startsWith(QStringLiteral(
        "<Integrador><Identificador><Valor>10</Valor></Identificador><Componente Nome=\"VFP-e\"><Metodo "
        "Nome=\"EnviarPagamento\"><Construtor><Parametros><Parametro><Nome>chaveAcessoValidador</Nome><Valor>"
        "9E41B07A-D56C-4F28-B7E3-0A6D92C4F158</Valor></Parametro></Parametros></Construtor><Parametros>")))
        << xml.toStdString();
    // With the default key the sale total is written with a comma and without padding, so 25.9
    // becomes 25,9. The tax base on the next line keeps the usual form with a point and two
    // decimals: 1.5 becomes 1.50.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Nome>ValorTotalVenda</Nome><Valor>25,9</Valor>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Nome>IcmsBase</Nome><Valor>1.50</Valor>")));
    EXPECT_TRUE(
        xml.contains(QStringLiteral("<Nome>HabilitarMultiplosPagamentos</Nome><Valor>false</Valor>")));

    // The default key's amount is a plain decimal, whatever its size.
    const std::pair<double, const char *> valores[] = {
        {10, "10"},         {10.5, "10,5"},         {1000, "1000"},
        {100000, "100000"}, {200000.1, "200000,1"}, {0.05, "0,05"}};
    for (const auto &[valor, texto] : valores) {
        fiscal::TEnviarPagamento v = pagamentoCompleto();
        v.ValorTotalVenda = valor;
        EXPECT_TRUE(v.AsXMLString().contains(QStringLiteral("<Nome>ValorTotalVenda</Nome><Valor>") +
                                             QLatin1String(texto) + QStringLiteral("</Valor>")))
            << texto;
    }

    // The comma form belongs to the default key only. Under another key the same amount is written
    // like the other values, as 25.90.
    p.ChaveAcessoValidador = QStringLiteral("OUTRA-CHAVE");
    EXPECT_TRUE(p.AsXMLString().contains(QStringLiteral("<Nome>ValorTotalVenda</Nome><Valor>25.90</Valor>")));

    // Over 99 characters, or empty: written, but the writing reports it.
    p.Estabelecimento = QString(100, QLatin1Char('x'));
    // One hundred characters is one more than the limit. A false result does not mean that xml is
    // empty: the text is still there in full, so callers have to check the result and not the
    // string.
    EXPECT_FALSE(p.GerarXml(xml));
    EXPECT_TRUE(xml.contains(QString(100, QLatin1Char('x'))));
    p.Estabelecimento.clear();
    EXPECT_FALSE(p.GerarXml(xml));

    p.HabilitarControleAntiFraude = true;
    // Clear prepares the object for the next sale: the currency, the origin and the anti-fraud
    // switch are kept, while the request key and the amount are reset.
    p.Clear();
    EXPECT_EQ(p.CodigoMoeda, QStringLiteral("BRL"));
    EXPECT_EQ(p.OrigemPagamento, QStringLiteral("Mesa 1"));
    EXPECT_TRUE(p.HabilitarControleAntiFraude);
    EXPECT_EQ(p.ChaveRequisicao, QString());
    EXPECT_EQ(p.ValorTotalVenda, 0);
}

// The request's texts are written as the tag writer writes a field: accents and surplus blanks removed,
// the special characters escaped.
TEST(VFPe, RequestTextsGetTheWritersTextTreatment)
{
    fiscal::TStatusPagamento s;
    s.ChaveAcessoValidador = QStringLiteral("CHAVE&1");
    s.DonoCartao = QStringLiteral("  JOÃO  DA   CONCEIÇÃO ");
    s.InstituicaoFinanceira = QStringLiteral("Banco <Sul> & Cia");
    const QString xml = s.AsXMLString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<Nome>DonoCartao</Nome><Valor>JOAO DA CONCEICAO</Valor>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<Nome>InstituicaoFinanceira</Nome><Valor>Banco &lt;Sul&gt; &amp; Cia</Valor>")))
        << xml.toStdString();
    // The key is escaped like the other texts, so an ampersand in it does not break the XML.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Nome>chaveAcessoValidador</Nome><Valor>CHAVE&amp;1</Valor>")))
        << xml.toStdString();
}

TEST(VFPe, AnswersAreRead)
{
    fiscal::TRespostaVerificarStatusValidador v;
    // The amount arrives with a comma and is read as 25.9. The number and the code come from the
    // envelope, the remaining fields from the Resposta group, and a number that is absent reads as
    // 0.
    v.SetAsXMLString(
        resposta(QStringLiteral("5"),
                 QStringLiteral("<Resposta><retorno>ok</retorno><CodigoAutorizacao>A1</CodigoAutorizacao>"
                                "<Bin>123456</Bin><DonoCartao>FULANO</DonoCartao><Parcelas>3</Parcelas>"
                                "<ValorPagamento>25,90</ValorPagamento><idFila>77</idFila></Resposta>")));
    EXPECT_EQ(v.CodigoAutorizacao, QStringLiteral("A1"));
    EXPECT_EQ(v.Bin, QStringLiteral("123456"));
    EXPECT_EQ(v.Parcelas, 3);
    EXPECT_DOUBLE_EQ(v.ValorPagamento, 25.9);
    EXPECT_EQ(v.IDFila, 77);
    EXPECT_EQ(v.UltimosQuatroDigitos, 0) << "ausente";
    EXPECT_EQ(v.Retorno, QStringLiteral("ok"));
    EXPECT_EQ(v.IntegradorResposta.Identificador, 5);
    EXPECT_EQ(v.IntegradorResposta.Codigo, QStringLiteral("AP"));

    fiscal::TRespostaStatusPagamento s;
    // Text that is not XML is no error for this type: it is kept whole as Retorno.
    s.SetAsXMLString(QStringLiteral("Pagamento registrado"));
    EXPECT_EQ(s.Retorno, QStringLiteral("Pagamento registrado"));

    fiscal::TRespostaPagamento p;
    p.SetAsXMLString(resposta(
        QStringLiteral("6"),
        QStringLiteral("<Resposta><IDPagamento>991</IDPagamento>"
                       "<Mensagem>Ok</Mensagem><StatusPagamento>Enviado</StatusPagamento></Resposta>")));
    EXPECT_EQ(p.IDPagamento, 991);
    EXPECT_EQ(p.StatusPagamento, QStringLiteral("Enviado"));

    fiscal::TEnviarPagamento lido;
    // A request can be read back from plain elements under another root, without the integrator's
    // envelope. Its amount uses a decimal point here.
    lido.SetAsXMLString(
        QStringLiteral("<p><identificador>3</identificador><chaveAcessoValidador>K</chaveAcessoValidador>"
                       "<ValorTotalVenda>12.5</ValorTotalVenda></p>"));
    EXPECT_EQ(lido.Identificador, 3);
    EXPECT_EQ(lido.ChaveAcessoValidador, QStringLiteral("K"));
    EXPECT_DOUBLE_EQ(lido.ValorTotalVenda, 12.5);
}

TEST_F(IntegradorFixture, CardDataInTheLogKeepsOnlyBinAndLastFourDigits)
{
    // With a path set, log lines also go to a file, so the card data has to be masked in two
    // places.
    integrador.ArqLOG = dir.filePath(QStringLiteral("integrador.log"));
    log.clear();
    IntegradorDeTeste fake(input(), output());
    fake.responde([](const QString &c) {
        return resposta(numeroDe(c),
                        QStringLiteral("<Resposta><retorno>ok</retorno><Bin>123456</Bin>"
                                       "<DonoCartao>FULANO DE TAL</DonoCartao><DataExpiracao>12/29"
                                       "</DataExpiracao><UltimosQuatroDigitos>4321</UltimosQuatroDigitos>"
                                       "</Resposta>"));
    });
    fiscal::TVerificarStatusValidador pedido;
    pedido.ChaveAcessoValidador = fiscal::kChaveAcessoValidadorPadrao;
    pedido.IDFila = 77;
    pedido.CNPJ = kCNPJ;
    const auto r = fiscal::VerificarStatusValidador(integrador, pedido);
    // Masking concerns the log alone: the caller still receives the holder's name as it was
    // answered.
    EXPECT_EQ(r.DonoCartao, QStringLiteral("FULANO DE TAL"));
    EXPECT_EQ(r.UltimosQuatroDigitos, 4321);

    // Here the card data is in the outgoing command, whereas above it was in the answer, so both
    // directions are logged before the check.
    fiscal::TStatusPagamento status;
    status.ChaveAcessoValidador = fiscal::kChaveAcessoValidadorPadrao;
    status.Bin = QStringLiteral("123456");
    status.DonoCartao = QStringLiteral("FULANO DE TAL");
    status.DataExpiracao = QStringLiteral("12/29");
    status.UltimosQuatroDigitos = 4321;
    fiscal::EnviarStatusPagamento(integrador, status);

    QFile arquivo(integrador.ArqLOG);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString noArquivo = QString::fromUtf8(arquivo.readAll());
    // The same rules apply to the lines given to the callback and to the file. Requiring the first
    // six and last four digits also keeps the test from passing on an empty log.
    for (const QString &texto : {log.join(QLatin1Char('\n')), noArquivo}) {
        EXPECT_FALSE(texto.contains(QStringLiteral("FULANO"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("12/29")));
        EXPECT_TRUE(texto.contains(QStringLiteral("123456")));
        EXPECT_TRUE(texto.contains(QStringLiteral("4321")));
    }
}

} // namespace
} // namespace tavil::testes
