// Loading the device maker's library: every function bound by name, the older library, a missing file,
// a library others may change, a bare name and a path under the program folder.
#include <QDir>
#include <QFile>

#include "platform/core/program_folder.h"
#include "sat_fixture.h"

namespace tavil::pos::sat::testes {
namespace {

using Biblioteca = SatFixture;

// Gives the text of the EFscSATErro that f raises, or an empty string when f returns normally.
// Exceptions of other types pass through and fail the test.
QString mensagemDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EFscSATErro &e) {
        return e.Mensagem();
    }
    return QString();
}

TEST_F(Biblioteca, InitialisingBindsTheSixteenFunctions)
{
    sat.Inicializar();
    EXPECT_TRUE(sat.Inicializado());
    // The cast is to a reference, so a driver of another type raises std::bad_cast here instead of
    // leaving a null to check.
    auto &driver = dynamic_cast<TFscSATDinamico &>(sat.SAT());
    for (const char *nome : TFscSATDinamico::NomesFuncoes())
        EXPECT_TRUE(driver.Vinculada(nome)) << nome;
    EXPECT_EQ(linhasCom(QStringLiteral("FscSAT.Inicializado")).size(), 1);
    standin.responder("ConsultarUltimaSessaoFiscal", QStringLiteral("{sessao}|06001|1999|Rejeitado|0|"));
    sat.ConsultarUltimaSessaoFiscal();
    EXPECT_EQ(standin.chamadas("ConsultarUltimaSessaoFiscal"), 1);
    // The model has to be tried while the component is still initialised; that state is what makes
    // the change an error.
    EXPECT_THROW(sat.setModelo(TFscSATModelo::satDinamico_stdcall), EFscSATErro);
    sat.DesInicializar();
    // The driver object outlives DesInicializar, so the reference taken above can still be asked;
    // only its bindings are gone.
    EXPECT_FALSE(driver.Vinculada("AssociarAssinatura"));
    EXPECT_EQ(linhasCom(QStringLiteral("FscSAT.DesInicializado")).size(), 1);
}

// A function the library lacks does not stop Inicializar; the error comes when that function is
// called.
TEST_F(Biblioteca, OlderLibraryInitialisesWithoutTheLastFiscalSession)
{
    test::SatStandin antiga(test::SatStandin::CaminhoAntiga());
    ASSERT_TRUE(antiga.valida());
    sat.setNomeDLL(test::SatStandin::CaminhoAntiga());
    sat.Inicializar();
    EXPECT_EQ(mensagemDe([&] { sat.ConsultarUltimaSessaoFiscal(); }),
              QStringLiteral("Erro ao carregar a função: ConsultarUltimaSessaoFiscal na Biblioteca: ") +
                  test::SatStandin::CaminhoAntiga());
    EXPECT_FALSE(sat.AguardandoResposta()); // the command was closed
    // Scripted on antiga, not on the fixture's standin, because the component now loads the older
    // library. The answer also shows that the failed call does not block the next command.
    antiga.responder("ConsultarSAT", QStringLiteral("{sessao}|08000|SAT em operação||"));
    EXPECT_TRUE(sat.ConsultarSAT().contains(QStringLiteral("|08000|")));
}

TEST_F(Biblioteca, MissingFileOrFunction)
{
    const QString ausente = pasta(QStringLiteral("nao/existe/libsat.so"));
    sat.setNomeDLL(ausente);
    // A name with a folder is checked for existence first, so the message speaks of the file and
    // not of a function.
    EXPECT_EQ(mensagemDe([&] { sat.Inicializar(); }), QStringLiteral("Arquivo não encontrado: ") + ausente);
    EXPECT_FALSE(sat.Inicializado());
    // a bare name is left to the system's search, which does not find it
    sat.setNomeDLL(QStringLiteral("libsat_que_nao_existe.so"));
    EXPECT_EQ(mensagemDe([&] { sat.Inicializar(); }),
              QStringLiteral(
                  "Erro ao carregar a função: AssociarAssinatura na Biblioteca: libsat_que_nao_existe.so"));
    // a file that is no library
    const QString falsa = pasta(QStringLiteral("libfalsa.so"));
    QFile f(falsa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("não sou uma biblioteca");
    f.close();
    sat.setNomeDLL(falsa);
    // The file exists and so passes the existence check; the failure then shows up at the first
    // function to be bound, as with the bare name.
    EXPECT_EQ(mensagemDe([&] { sat.Inicializar(); }),
              QStringLiteral("Erro ao carregar a função: AssociarAssinatura na Biblioteca: ") + falsa);
}

TEST_F(Biblioteca, LibraryOthersMayChangeIsRefused)
{
    const QString copia = pasta(QStringLiteral("libsat_aberta.so"));
    ASSERT_TRUE(QFile::copy(test::SatStandin::Caminho(), copia));
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::WriteGroup | QFile::ExeGroup);
    sat.setNomeDLL(copia);
    const QString m = mensagemDe([&] { sat.Inicializar(); });
    EXPECT_EQ(m, QStringLiteral("A biblioteca %1 pode ser alterada por outros usuários e não será carregada")
                     .arg(QFileInfo(copia).absoluteFilePath()));
    EXPECT_FALSE(sat.Inicializado());
    // protected again, it loads
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup);
    // The same object and name are used again: a refused load leaves nothing behind that prevents
    // a retry.
    sat.Inicializar();
    EXPECT_TRUE(sat.Inicializado());
}

TEST_F(Biblioteca, RelativePathIsTakenUnderTheProgramFolder)
{
    // the tests' program folder is the folder of the test binaries, beside standin_libs
    ASSERT_TRUE(
        QFileInfo::exists(platform::programFolder() + QStringLiteral("/standin_libs/libstandin_sat.so")));
    sat.setNomeDLL(QStringLiteral("standin_libs/libstandin_sat.so"));
    sat.Inicializar();
    standin.responder("ConsultarSAT", QStringLiteral("{sessao}|08000|SAT em operação||"));
    sat.ConsultarSAT();
    EXPECT_EQ(standin.chamadas("ConsultarSAT"), 1); // the same library instance
}

TEST_F(Biblioteca, AnswerCodePages)
{
    sat.Inicializar();
    sat.Config.PaginaDeCodigo = 1252;
    // Raw bytes, since the code page is what is being tested: 0xE7 and 0xE3 are "ç" and "ã" in
    // 1252. A hex escape runs on over hex digits, so the character after it must not be one; "o"
    // is fine.
    standin.responderBytes("ConsultarSAT", QByteArray("{sessao}|08000|SAT em opera\xe7\xe3o||"));
    EXPECT_TRUE(sat.ConsultarSAT().contains(QStringLiteral("SAT em operação")));
    EXPECT_EQ(sat.Resposta.mensagemRetorno, QStringLiteral("SAT em operação"));
    sat.Config.setEhUTF8(true);
    standin.responderBytes("ConsultarSAT", QStringLiteral("{sessao}|08000|Sessão em operação||").toUtf8());
    sat.ConsultarSAT();
    EXPECT_EQ(sat.Resposta.mensagemRetorno, QStringLiteral("Sessão em operação"));
    // The whole answer is decoded too, not just the message field, and {sessao} has become the
    // session number of the call.
    EXPECT_EQ(sat.RespostaComando(), QStringLiteral("%1|08000|Sessão em operação||").arg(sat.numeroSessao()));
    // a DOS code page: "ç" and "ã" are 0x87 and 0xC6 there
    sat.Config.PaginaDeCodigo = 850;
    // Assigning the code page was enough to leave UTF-8; setEhUTF8(false) is not called.
    standin.responderBytes("ConsultarSAT", QByteArray("{sessao}|08000|SAT em opera\x87\xc6o||"));
    sat.ConsultarSAT();
    EXPECT_EQ(sat.Resposta.mensagemRetorno, QStringLiteral("SAT em operação"));
}

} // namespace
} // namespace tavil::pos::sat::testes
