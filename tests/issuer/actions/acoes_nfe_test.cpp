// The main window's actions as plain functions against the tax-authority stand-in: F11 on the fixture sale,
// F5, F10, a wrong certificate password, the voiding loop; and the refusals without a send.
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "../../fiscal/issuing/sefaz_teste.h"
#include "../../fiscal/issuing/venda_fixture.h"
#include "../../platform/xml/certificado_teste.h"
#include "emissao_fixture.h"
#include "emissao_teste.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "fiscal/issuing/configura_componente_nfe.h"
#include "fiscal/issuing/desfecho_nfe.h"
#include "fiscal/issuing/gera_nfe.h"
#include "issuer/actions/acoes_nfe.h"
#include "issuer/actions/inutilizacao_nfe.h"
#include "issuer/actions/processamento_nfe.h"
#include "platform/core/program_folder.h"
#include "platform/core/scramble.h"
#include "platform/core/sleeper.h"
#include "platform/db/query.h"
#include "platform/report/report_output.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::issuer;

namespace {

class AcoesNFe : public testes::EmissaoNFeTeste
{
protected:
    static void SetUpTestSuite()
    {
        // The monitors and the range run an event loop, and the range draws its DANFE: a GUI application
        // (offscreen), whichever test of the binary runs first.
        if (!QCoreApplication::instance()) {
            // A platform chosen from outside is kept. The variable has to be set before the
            // application object is built, because that is when Qt reads it.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            // QGuiApplication keeps a reference to argc and the argv pointer for as long as it
            // lives, so these have to be static and not locals of this function.
            static int argc = 1;
            static char nome[] = "test_issuer_actions";
            static char *argv[] = {nome, nullptr};
            // Not deleted: the other tests of the same binary go on using this application until
            // the process ends.
            new QGuiApplication(argc, argv);
        }
        EmissaoNFeTeste::SetUpTestSuite();
    }

    void executa(const QString &sql) { platform::db::Query(*shared::ConexaoPrincipal, sql).execute(); }
    // Lets tests pass plain literals, read as UTF-8, so accented text in the SQL arrives intact.
    void executa(const char *sql) { executa(QString::fromUtf8(sql)); }
    void parametro(const char *chave, const QString &valor)
    {
        // A true result from GravaParametro counts as failure. The ASSERT leaves just this helper,
        // so the calling test goes on after the failure is recorded.
        ASSERT_FALSE(shared::GravaParametro(*shared::ConexaoPrincipal, QString::fromLatin1(chave), valor,
                                            QString(), 0, true));
    }
    TLinhaNFe linha()
    {
        // Reads sale 1, the fixture sale, from the database on each call, so a test sees what was
        // stored and not what an earlier TLinhaNFe still holds.
        const std::optional<TLinhaNFe> l = LeLinhaNFe(*shared::ConexaoPrincipal, 1);
        EXPECT_TRUE(l.has_value());
        // ASSERT cannot be used in a function that returns a value; an empty row stands in, so the
        // test goes on without dereferencing an empty optional.
        return l.value_or(TLinhaNFe{});
    }
    // Ends in a slash because callers append "log/" and the file name directly.
    QString pastaXml() const { return pasta + QLatin1Char('/'); }
};

TEST_F(AcoesNFe, F11EmiteAPendenteEDeixaACopiaComProtocolo)
{
    auto hook = test::RecordingMessageHook::install();
    TLinhaNFe l = linha();
    ASSERT_TRUE(LinhaParaEmitir(l));
    // ProcessaNFe updates l in place: the status, key and protocol used below come from this call,
    // without reading the row again.
    EXPECT_EQ(ProcessaNFe(*shared::ConexaoPrincipal, l, pastaXml()), TDesfechoEmissao::Emitida);
    EXPECT_EQ(l.status, QStringLiteral("100")) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(CorStatusNFe(l.status, false, Qt::black), QColor(0, 128, 0));
    // Two files are expected in log: the document named by its key, and the copy named by its
    // protocol and a padded version, so 4.00 becomes _v04.00.
    const QString xml = pastaXml() + QStringLiteral("log/") + l.chave + QStringLiteral("-nfe.xml");
    const QString proc =
        pastaXml() + QStringLiteral("log/") + l.protocolo + QStringLiteral("_v04.00-procNFe.xml");
    EXPECT_TRUE(QFile::exists(xml));
    // ASSERT and not EXPECT, since the next block opens this path for writing and would create the
    // file itself if it were missing.
    ASSERT_TRUE(QFile::exists(proc));

    // An existing copy is never overwritten; the 3.10 name is made beside it.
    {
        // The inner scope closes the file and so flushes "antiga" to disk before CopiaProcNFe and
        // the read below look at it.
        QFile f(proc);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("antiga");
    }
    EXPECT_FALSE(CopiaProcNFe(pastaXml(), l.chave, l.protocolo, QStringLiteral("4.00")));
    QFile f(proc);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("antiga"));
    // Another version gives another name, _v03.10, so the existing copy does not stand in the way.
    EXPECT_TRUE(CopiaProcNFe(pastaXml(), l.chave, l.protocolo, QStringLiteral("3.10")));
    EXPECT_TRUE(QFile::exists(pastaXml() + QStringLiteral("log/") + l.protocolo +
                              QStringLiteral("_v03.10-procNFe.xml")));
    EXPECT_FALSE(CopiaProcNFe(pastaXml(), QStringLiteral("35000000000000000000000000000000000000000000"),
                              l.protocolo, QStringLiteral("3.10")));

    // Processed now: refused with the row's number and series, nothing sent.
    hook->clear();
    const int antes = pedidos("NFeAutorizacao4");
    EXPECT_EQ(ProcessaNFe(*shared::ConexaoPrincipal, l, pastaXml()), TDesfechoEmissao::Recusada);
    // One message only; 123/1 is the number and series of the fixture sale.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Atenção:\r\rSelecione uma Nota Fiscal não processada!\rNota Fiscal/Série: "
                                 "123/1")});
    EXPECT_EQ(pedidos("NFeAutorizacao4"), antes);

    // F5 re-queries an authorised row; a 101 row is not asked for.
    const int consultas = pedidos("NFeConsultaProtocolo4");
    EXPECT_EQ(ConsultaNFe(*shared::ConexaoPrincipal, l), TextoStatusLinha(l));
    EXPECT_EQ(pedidos("NFeConsultaProtocolo4"), consultas + 1);
    // Changed in memory and not in the database, so the decision not to ask must come from the row
    // passed in.
    l.status = QStringLiteral("101");
    EXPECT_TRUE(ConsultaNFe(*shared::ConexaoPrincipal, l).isEmpty());
    EXPECT_EQ(pedidos("NFeConsultaProtocolo4"), consultas + 1);
}

// The first send's answer lost: the next F11 is answered that the authority holds this very document; its
// situation is queried without a question, the row is authorised with its protocol and its copy is made.
TEST_F(AcoesNFe, F11DepoisDeRespostaPerdidaTomaOProtocoloPelaConsulta)
{
    test::SefazAnswer queda;
    queda.kind = test::SefazAnswer::Kind::Dropped;
    sefaz->script(QStringLiteral("NFeAutorizacao4"), {queda, test::SefazAnswer{}});
    auto hook = test::RecordingMessageHook::install();
    TLinhaNFe l = linha();
    ASSERT_TRUE(LinhaParaEmitir(l));
    ProcessaNFe(*shared::ConexaoPrincipal, l, pastaXml());
    EXPECT_NE(l.status, QStringLiteral("100"));
    EXPECT_EQ(pedidos("NFeAutorizacao4"), 1);

    hook->clear();
    // Read again from the database, as a new F11 would find it, so recovery cannot lean on what
    // the first call left in memory.
    l = linha();
    ASSERT_TRUE(LinhaParaEmitir(l));
    EXPECT_EQ(ProcessaNFe(*shared::ConexaoPrincipal, l, pastaXml()), TDesfechoEmissao::Emitida);
    EXPECT_EQ(pedidos("NFeAutorizacao4"), 2);
    EXPECT_TRUE(hook->entries().empty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(sefaz->requests().back().service, QStringLiteral("NFeConsultaProtocolo4"));
    EXPECT_EQ(l.status, QStringLiteral("100"));
    // Checked before the file name is built from it; an empty protocol would make the next check
    // look for a meaningless name.
    ASSERT_FALSE(l.protocolo.isEmpty());
    EXPECT_TRUE(QFile::exists(pastaXml() + QStringLiteral("log/") + l.protocolo +
                              QStringLiteral("_v04.00-procNFe.xml")));
}

TEST_F(AcoesNFe, F11RecusasSemEnvio)
{
    struct Caso
    {
        const char *nome;
        const char *sql;
        QString mensagem;
    } casos[] = {
        {"status 155", "update TB_NFE set STATUS = '155'",
         QStringLiteral("Atenção:\r\rSelecione uma Nota Fiscal não processada!\rNota Fiscal/Série: 123/1")},
        {"sem número", "update TB_NFVENDA set NF_NUMERO = null", QStringLiteral("Selecione uma Nota Fiscal")},
        {"modelo 77", "update TB_NFVENDA set NF_MODELO = '77'",
         QStringLiteral(
             "Não é permitido cancelar venda rápida. Utilize o módulo de Venda Rápida para isso.")},
        {"cupons gerenciais", "insert into TB_GR_CONVERTIDO (ID_NFVENDA) values (100)",
         QStringLiteral("Origem do documento Pré Venda Gerencial.\rEmita esta NF-e pelo módulo de Venda")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // One test body runs the four cases, and gtest calls these only once per test. They are
        // called by hand because each case alters the data the next one starts from.
        TearDown();
        SetUp();
        executa(c.sql);
        // Installed anew for each case, so the comparison below sees the texts of that case alone.
        auto hook = test::RecordingMessageHook::install();
        TLinhaNFe l = linha();
        int chamadas = 0;
        // Takes the place of the real issue and counts its calls. A count of zero shows that the
        // refusal comes before the issuing step and not from it.
        const TEmissorNFe contador = [&](platform::db::Connection &, int) {
            ++chamadas;
            return QString();
        };
        EXPECT_NE(ProcessaNFe(*shared::ConexaoPrincipal, l, pastaXml(), contador), TDesfechoEmissao::Emitida);
        EXPECT_EQ(hook->texts(), QStringList{c.mensagem});
        EXPECT_EQ(chamadas, 0);
    }
    EXPECT_TRUE(sefaz->requests().empty());
}

TEST_F(AcoesNFe, F10StatusDosServidoresESenhaErrada)
{
    auto hook = test::RecordingMessageHook::install();
    EXPECT_EQ(StatusServidoresNFe(*shared::ConexaoPrincipal), QStringLiteral("107 - Serviço em Operação"));
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // The password parameter is stored scrambled, so the wrong one is scrambled too; it then fails
    // as a wrong password and not as unreadable text.
    parametro("NFE-CERT-SENHA", platform::EmbaralhaTexto(QStringLiteral("errada")));
    // This global outlives a call, so it is emptied to make the second call start without a serial
    // number from before.
    fiscal::NumeroSerieCertificado.clear();
    EXPECT_TRUE(StatusServidoresNFe(*shared::ConexaoPrincipal).isEmpty());
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Senha do certificado informada é inválida! Verifique!")});
}

TEST_F(AcoesNFe, InutilizacaoUmPedidoPorNumeroEParaAcimaDaProxima)
{
    // TB_NFE rows refer to sales through ID_NFVENDA, so they are removed before the sales
    // themselves.
    executa("delete from TB_NFE");
    executa("delete from TB_NFVENDA");
    auto hook = test::RecordingMessageHook::install();
    // Voids one number with series, model and reason fixed. InutilizaFaixa supplies the number and
    // collects erro when the result is false.
    auto inutiliza = [](int n, QString &erro) {
        return InutilizaNumeracaoNFe(*shared::ConexaoPrincipal, n, 1, 55,
                                     QStringLiteral("Numeração pulada pelo sistema"), erro);
    };
    // The fields are texts, as typed in the window: first number, last number, series, model and
    // reason.
    TPedidoInutilizacao p{QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("1"),
                          QStringLiteral("55"), QStringLiteral("Numeração pulada pelo sistema")};
    QList<std::pair<int, int>> progresso;
    // The range 10 to 12 includes both ends, so it makes three calls; progress counts from 1 and
    // is reported as (1,3), (2,3), (3,3).
    EXPECT_TRUE(InutilizaFaixa(p, inutiliza, [&](int i, int t) { progresso.append({i, t}); }).isEmpty());
    EXPECT_EQ(pedidos("NFeInutilizacao4"), 3);
    EXPECT_EQ(progresso, (QList<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    QStringList numeros;
    for (const test::SefazRequest &r : sefaz->requests())
        if (r.service.contains(QLatin1String("NFeInutilizacao4"))) {
            const QByteArray &m = r.message;
            // Both tags are 8 characters long, so adding 8 moves from the tag to its value, which
            // ends at the next "<". A request for 10 alone yields "10-10".
            const auto ini = m.indexOf("<nNFIni>") + 8, fim = m.indexOf("<nNFFin>") + 8;
            numeros << QString::fromLatin1(m.mid(ini, m.indexOf('<', ini) - ini)) + QLatin1Char('-') +
                           QString::fromLatin1(m.mid(fim, m.indexOf('<', fim) - fim));
        }
    EXPECT_EQ(numeros,
              (QStringList{QStringLiteral("10-10"), QStringLiteral("11-11"), QStringLiteral("12-12")}));
    EXPECT_EQ(MensagemFimInutilizacao({}), QStringLiteral("Processo finalizado com sucesso."));

    // Above the series' next number (130): 131 is refused without a send and 132 never tried.
    executa("update TB_NFVENDA_GEN_ID set NF_PROXIMA = 130");
    p.numeroInicial = QStringLiteral("131");
    p.numeroFinal = QStringLiteral("132");
    const QStringList falhas = InutilizaFaixa(p, inutiliza);
    EXPECT_EQ(falhas, QStringList{QStringLiteral(
                          "Nota: 131 - Erro: Não é possível inutilizar uma nota fiscal superior "
                          "a próxima.")});
    // Still the three requests of the first range: 131 was stopped before reaching the server.
    EXPECT_EQ(pedidos("NFeInutilizacao4"), 3);
    EXPECT_EQ(
        MensagemFimInutilizacao(falhas),
        QStringLiteral("Algumas notas não puderam ser inutilizadas. Verifique: \r\r\nNota: 131 - Erro: Não é "
                       "possível inutilizar uma nota fiscal superior a próxima."));
}

TEST_F(AcoesNFe, InutilizacaoEmProducaoFicaNaListaDeProducao)
{
    executa("delete from TB_NFE");
    executa("delete from TB_NFVENDA");
    // Switches the environment before the voiding, so that the row is recorded under production.
    parametro("NFE-AMBIENTE", QStringLiteral("1"));
    auto hook = test::RecordingMessageHook::install();
    QString erro;
    ASSERT_TRUE(InutilizaNumeracaoNFe(*shared::ConexaoPrincipal, 20, 1, 55,
                                      QStringLiteral("Numeração pulada pelo sistema"), erro))
        << qPrintable(erro);
    TListaNFe lista(*shared::ConexaoPrincipal);
    // The environment is set before Seleciona, so that the selection is made for production.
    lista.DefineAmbiente(QStringLiteral("1"));
    lista.Seleciona(TSelecaoNFe::InutilizadasDenegadas);
    ASSERT_EQ(lista.Linhas().size(), 1);
    EXPECT_EQ(lista.Linhas().at(0).numero, 20);
    // Trimmed so that padding blanks in the stored value do not matter.
    EXPECT_EQ(lista.Linhas().at(0).ambiente.trimmed(), QStringLiteral("1"));
}

TEST(RecusaInutilizacao, TextosDosCampos)
{
    // Exactly 15 characters, the shortest reason accepted; j15.left(14) below is one short of it.
    const QString j15 = QStringLiteral("123456789012345");
    // Each case breaks one rule, except the last, where equal first and last numbers are a valid
    // range of one. The field is named just for the wrong final number; the other refusals leave
    // Nenhum.
    struct Caso
    {
        TPedidoInutilizacao p;
        QString recusa;
        TCampoInutilizacao campo;
    } casos[] = {
        {{QString(), QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("55"), j15},
         QStringLiteral("Preencha todos os campos antes de continuar!"),
         TCampoInutilizacao::Nenhum},
        {{QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("55"),
          j15.left(14)},
         QStringLiteral("Justificativa inválida.\rMínimo 15 caracteres"),
         TCampoInutilizacao::Nenhum},
        {{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("55"), j15},
         QStringLiteral("Número final não pode ser menor que número inicial!"),
         TCampoInutilizacao::NumeroFinal},
        {{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("55"), j15},
         QString(),
         TCampoInutilizacao::Nenhum},
    };
    for (const Caso &c : casos) {
        // Set again for each case, so a field reported by the previous one cannot carry over.
        TCampoInutilizacao campo = TCampoInutilizacao::Nenhum;
        EXPECT_EQ(RecusaInutilizacao(c.p, &campo), c.recusa);
        EXPECT_EQ(campo, c.campo);
    }
}

// Runs the workers until each has ended (bounded).
bool EsperaFim(const QList<TProcessamentoNFe *> &trabalhos)
{
    // Call this right after Processa: a Fim emitted before the connections below exist is not
    // counted, and the wait would then run to its limit.
    QEventLoop laco;
    int faltam = int(trabalhos.size());
    // With laco as context object the lambda runs in this thread, whichever thread emits Fim, so
    // faltam needs no lock. The connections end with laco, before the captured locals are gone.
    for (TProcessamentoNFe *t : trabalhos)
        QObject::connect(t, &TProcessamentoNFe::Fim, &laco, [&] {
            if (--faltam == 0)
                laco.quit();
        });
    // After 120 seconds the loop ends anyway; faltam is then above zero and the result is false,
    // so a stuck worker fails the test instead of hanging it.
    QTimer::singleShot(120000, &laco, &QEventLoop::quit);
    laco.exec();
    return faltam == 0;
}

// The range against the stand-in: sales 100 to 105 of series 1 (copies of the fixture sale) issued on the
// worker with the real issue, each DANFE printed (captured as PDF) on this thread in row order, "&Cancelar"
// pressed while the second is in progress: two issued, the third untouched.
TEST_F(AcoesNFe, FaixaContraOServidorImprimeEmOrdemECancelaAposOSegundo)
{
    auto hook = test::RecordingMessageHook::install();
    auto &c = *shared::ConexaoPrincipal;
    // Sales with ids 201 to 206 receive the numbers 100 to 105. The ids serve to read and delete
    // rows, the numbers to select the range.
    for (int i = 0; i < 6; ++i)
        testes::issuing::CopiaVendaExemplo(c, 201 + i, 100 + i);
    const QList<TLinhaNFe> linhas = LinhasFaixaNFe(c, 100, 105, QStringLiteral("1"));
    ASSERT_EQ(linhas.size(), 6);

    const QString pdfs = pasta + QStringLiteral("/danfe_faixa");
    QDir().mkpath(pdfs);
    QStringList impressas;
    fiscal::TSaidaDANFE saida;
    saida.imprimir = [&](const platform::report::PreparedReport &p, const QString &, int) {
        // The list grows after each print, so the files are named 1.pdf, 2.pdf and so on in
        // printing order.
        const QString arquivo = pdfs + QStringLiteral("/%1.pdf").arg(impressas.size() + 1);
        // Drawing the PDF needs a GUI application. Without one the name is still recorded, so the
        // count and order checks keep working.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            EXPECT_TRUE(platform::report::exportPdf(p, arquivo));
        impressas << arquivo;
    };
    fiscal::DefineSaidaDANFE(saida);

    // Takes connection parameters and not the connection itself, because the worker opens its own.
    TProcessamentoNFe p(c.params(), pastaXml(), false);
    int emitidas = 0;
    // Runs on the worker's thread with the worker's connection, propria; the test's connection c
    // must not be used here.
    p.Emissor = [&](platform::db::Connection &propria, int id) {
        fiscal::GeraTransmiteNFe(propria, id, fiscal::TfscModeloDF::moNFe, false);
        // "&Cancelar" pressed on the window while the second document is in progress
        if (++emitidas == 2)
            QMetaObject::invokeMethod(&p, [&p] { p.Cancela(); }, Qt::BlockingQueuedConnection);
        return QString();
    };
    QList<int> ordem;
    // With p as context the lambda runs in the test's thread, which is why it may print through c
    // and append to ordem without a lock.
    QObject::connect(&p, &TProcessamentoNFe::Concluida, &p, [&](int, const TLinhaNFe &l, TDesfechoEmissao d) {
        ordem << l.numero;
        EXPECT_EQ(d, TDesfechoEmissao::Emitida);
        EXPECT_EQ(l.status, QStringLiteral("100")) << qPrintable(hook->texts().join(QLatin1Char('\n')));
        EXPECT_TRUE(ImprimeDanfeNFe(c, l, false));
    });
    bool cancelado = false;
    QObject::connect(&p, &TProcessamentoNFe::Fim, &p, [&](int, bool cc) { cancelado = cc; });
    ASSERT_TRUE(p.Processa(linhas));
    // Kept in a variable so that the output can be reset before an ASSERT has the chance to leave
    // the test.
    const bool fim = EsperaFim({&p});
    // The output setting is global and its lambda captures pdfs and impressas by reference, so it
    // is removed while they still exist.
    fiscal::DefineSaidaDANFE({});
    ASSERT_TRUE(fim);
    EXPECT_TRUE(cancelado);
    // The second document finishes although the cancellation came while it was in progress;
    // cancelling takes effect between documents.
    EXPECT_EQ(ordem, (QList<int>{100, 101}));
    EXPECT_EQ(impressas.size(), 2);
    for (const QString &f : impressas)
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            EXPECT_GT(QFileInfo(f).size(), 1000) << qPrintable(f);
    EXPECT_EQ(pedidos("NFeAutorizacao"), 2);
    // Sale 203 is the third copy, number 102: it must still be issuable, with no status written.
    const std::optional<TLinhaNFe> terceira = LeLinhaNFe(c, 203);
    ASSERT_TRUE(terceira.has_value());
    EXPECT_TRUE(LinhaParaEmitir(*terceira));
    EXPECT_TRUE(terceira->status.isEmpty());
    // the copies leave the range for the other tests of this program
    executa("delete from TB_NFE where ID_NFVENDA between 201 and 206");
}

// The number the engine gives the next attachment to the database (each attachment takes the next one).
int proximaConexao(const platform::db::ConnectionParams &parametros)
{
    // The probe uses up a number itself. If the first call gets 50, the worker 51 and the second
    // call 52, then 52 - 50 - 1 = 1 attachment was made in between.
    platform::db::Connection sonda(parametros);
    sonda.open();
    platform::db::Query q(sonda, QStringLiteral("select current_connection from RDB$DATABASE"));
    q.open();
    return q.field(0).asInteger();
}

// A range of four sales in a store that never accepted the document archive's terms: every document goes
// over the one TLS connection the range keeps to the authority, and the range attaches only the worker's
// own connection (none per document to find the terms not accepted).
TEST_F(AcoesNFe, FaixaNumaConexaoTLSESemConexaoDeBancoPorDocumento)
{
    auto hook = test::RecordingMessageHook::install();
    auto &c = *shared::ConexaoPrincipal;
    // Set before the worker starts, so that it finds the terms not accepted from its first
    // document on.
    executa("update RDB$SUP set NOTELIO_ACEITE = 'N'");
    for (int i = 0; i < 4; ++i)
        testes::issuing::CopiaVendaExemplo(c, 401 + i, 400 + i);
    const QList<TLinhaNFe> linhas = LinhasFaixaNFe(c, 400, 403, QStringLiteral("1"));
    ASSERT_EQ(linhas.size(), 4);
    // Kept as a baseline, since the server may have accepted connections before the range starts.
    const int apertosDeMao = sefaz->handshakes();
    // Probed last before the range, so that the attachments made while preparing the test are not
    // counted.
    const int conexaoAntes = proximaConexao(c.params());

    // No Emissor is set, so the worker uses its own way of issuing, and that is what the
    // connection counts measure.
    TProcessamentoNFe p(c.params(), pastaXml(), false);
    int emitidas = 0;
    QObject::connect(&p, &TProcessamentoNFe::Concluida, &p, [&](int, const TLinhaNFe &l, TDesfechoEmissao) {
        // The comparison adds 1 for an authorised row and 0 for another, so a refusal lowers the
        // total instead of stopping the range.
        emitidas += l.status == QLatin1String("100");
    });
    ASSERT_TRUE(p.Processa(linhas));
    ASSERT_TRUE(EsperaFim({&p}));
    // Waits up to 6 seconds (600 times 10 ms) for XML deliveries still in progress, so that their
    // attachments fall before the second probe.
    for (int i = 0; i < 600 && fiscal::EnviosXmlEmAndamento() > 0; ++i)
        QThread::msleep(10);

    EXPECT_EQ(emitidas, 4) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(pedidos("NFeAutorizacao"), 4);
    EXPECT_EQ(sefaz->handshakes() - apertosDeMao, 1);
    // Attached between the two probes: the worker's connection (one more is allowed for the engine's own
    // work, such as a sweep), never one per document.
    EXPECT_LE(proximaConexao(c.params()) - conexaoAntes - 1, 2);
    executa("delete from TB_NFE where ID_NFVENDA between 401 and 404");
}

// Two monitors, each with its own connection, over the same 20 pending sales: the per-document lock lets
// one of them issue each; the other skips it (a line of its log, no dialog); a later cycle takes what is
// left. The stand-in receives each key once and all 20 end authorised.
TEST_F(AcoesNFe, DoisMonitoresEmitemCadaChaveUmaVez)
{
    auto hook = test::RecordingMessageHook::install();
    auto &c = *shared::ConexaoPrincipal;
    // Sales with ids 301 to 320 receive the numbers 300 to 319; the final SQL goes by id, the
    // selection below by number.
    for (int i = 0; i < 20; ++i)
        testes::issuing::CopiaVendaExemplo(c, 301 + i, 300 + i);
    TProcessamentoNFe a(c.params(), pastaXml(), true), b(c.params(), pastaXml(), true);
    QStringList log;
    for (TProcessamentoNFe *m : {&a, &b}) {
        m->SoPendentes = true;
        // The lambdas of both monitors run in the test's thread, because m is the context, so they
        // can share log without a lock.
        QObject::connect(m, &TProcessamentoNFe::Mensagem, m, [&](const QString &t) { log << t; });
    }
    // Reads the range from the database on each call, so it reflects what both workers have stored
    // so far.
    const auto pendentes = [&] {
        QList<TLinhaNFe> r;
        for (const TLinhaNFe &l : LinhasFaixaNFe(c, 300, 319, QStringLiteral("1")))
            if (LinhaParaEmitir(l))
                r << l;
        return r;
    };
    QList<TLinhaNFe> linhas = pendentes();
    ASSERT_EQ(linhas.size(), 20);
    // One monitor goes up from 300 and the other down from 319, so both issue documents of their
    // own and compete for those where they meet.
    QList<TLinhaNFe> invertidas(linhas.rbegin(), linhas.rend());
    // Both are started before any waiting, otherwise the first would finish the list alone and the
    // lock would not be put to use.
    ASSERT_TRUE(a.Processa(linhas));
    ASSERT_TRUE(b.Processa(invertidas));
    ASSERT_TRUE(EsperaFim({&a, &b}));
    // A document skipped by both monitors may be left over, so up to three more cycles run on one
    // monitor. The condition refills linhas and stops once nothing is pending.
    for (int ciclo = 0; ciclo < 3 && !(linhas = pendentes()).isEmpty(); ++ciclo) {
        ASSERT_TRUE(a.Processa(linhas));
        ASSERT_TRUE(EsperaFim({&a}));
    }
    EXPECT_TRUE(pendentes().isEmpty());
    EXPECT_TRUE(hook->texts().isEmpty()) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    // Counts sends per access key, taken from the 44 digits after "NFe" in the document's Id, so a
    // document sent twice shows up as a count of 2.
    QMap<QString, int> envios;
    static const QRegularExpression id(QStringLiteral("Id=\"NFe(\\d{44})\""));
    for (const test::SefazRequest &r : sefaz->requests())
        if (r.service.contains(QLatin1String("NFeAutorizacao")))
            for (auto m = id.globalMatch(QString::fromUtf8(r.message)); m.hasNext();)
                ++envios[m.next().captured(1)];
    EXPECT_EQ(envios.size(), 20);
    // The size check alone would miss a repeated send, because the map holds a key once however
    // often it was sent.
    for (auto e = envios.cbegin(); e != envios.cend(); ++e)
        EXPECT_EQ(e.value(), 1) << qPrintable(e.key());
    // Confirms in the database that the 20 sales ended authorised; the requests alone would not
    // show that the answers were stored.
    platform::db::Query q(c, QStringLiteral("select count(*) from TB_NFE where STATUS = '100' and "
                                            "ID_NFVENDA between 301 and 320"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 20) << qPrintable(log.join(QLatin1Char('\n')));
    executa("delete from TB_NFE where ID_NFVENDA between 301 and 320");
}

} // namespace
