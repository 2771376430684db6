// The remittance driver: the default CNAB 400 and CNAB 240 headers and trailers against the golden files
// (frozen clock), the daily names, the text's code page, the refusals that leave no file, the fixed name,
// the stream form and the send's first checks.

#include <functional>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "backoffice/finance/boleto/engine/boleto_erro.h"
#include "banco_teste.h"

using namespace tavil::backoffice::boleto;
using namespace tavil::backoffice::boleto::teste;

namespace {

const QString Golden = QStringLiteral(TAVIL_SOURCE_DIR "/tests/backoffice/finance/boleto/golden/");

QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QString erroDe(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const EFscBoleto &e) {
        return e.mensagem();
    }
    return QString();
}

QStringList arquivos(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(Remessa, Cnab400PadraoEhIgualAoGolden)
{
    QTemporaryDir pasta;
    auto boleto = BoletoTeste(pasta.path());
    NovoTitulo(*boleto, QStringLiteral("DOC-0001"));

    const QString caminho = boleto->GerarRemessa(7);
    EXPECT_EQ(caminho, pasta.path() + QStringLiteral("/cb050301.rem"));
    EXPECT_EQ(le(caminho), le(Golden + QStringLiteral("cnab400_padrao/cb050301.rem")));

    // The next remittance of the day takes the next free name; a name freed later is used again.
    EXPECT_EQ(boleto->GerarRemessa(8), pasta.path() + QStringLiteral("/cb050302.rem"));
    ASSERT_TRUE(QFile::remove(caminho));
    EXPECT_EQ(boleto->GerarRemessa(9), caminho);
}

TEST(Remessa, Cnab240PadraoEhIgualAoGolden)
{
    QTemporaryDir pasta;
    auto boleto = BoletoTeste(pasta.path());
    boleto->LayoutRemessa = TFscLayoutRemessa::c240;
    boleto->Banco().SetLayoutVersaoArquivo(87);
    boleto->Banco().SetLayoutVersaoLote(45);
    boleto->Banco().SetDensidadeGravacao(QStringLiteral("1600"));
    NovoTitulo(*boleto, QStringLiteral("DOC-0001"));
    NovoTitulo(*boleto, QStringLiteral("DOC-0002"));

    const QString caminho = boleto->GerarRemessa(12);
    EXPECT_EQ(le(caminho), le(Golden + QStringLiteral("cnab240_padrao/cb050301.rem")));
    // The account digit "67" lent its last character to the agency-and-account digit.
    EXPECT_EQ(boleto->Cedente().DigitoVerificadorAgenciaConta, QStringLiteral("7"));
    const TFscBancoClass &banco = boleto->Banco().BancoClass();
    EXPECT_EQ(banco.fpQtdRegsLote, 0);
    EXPECT_EQ(banco.fpQtdRegsCobranca, 0);
    EXPECT_EQ(banco.fpVlrRegsCobranca, 0);
}

TEST(Remessa, ContadoresZeradosMesmoQuandoOTrailerFalha)
{
    QTemporaryDir pasta;
    auto boleto = BoletoTeste(pasta.path());
    boleto->LayoutRemessa = TFscLayoutRemessa::c240;
    NovoTitulo(*boleto, QStringLiteral("DOC-0001"));
    TFscBancoClass &banco = boleto->Banco().BancoClass();
    banco.fpQtdRegsLote = 3;
    banco.fpQtdRegsCobranca = 1;
    banco.fpVlrRegsCobranca = 1e16; // does not fit the 17 digits of the batch total

    EXPECT_TRUE(erroDe([&] { boleto->GerarRemessa(1); }).startsWith(QStringLiteral("O valor ")));
    EXPECT_EQ(banco.fpQtdRegsLote, 0);
    EXPECT_EQ(banco.fpQtdRegsCobranca, 0);
    EXPECT_EQ(banco.fpVlrRegsCobranca, 0);
    EXPECT_TRUE(arquivos(pasta.path()).isEmpty());
}

TEST(Remessa, PaginaDeCodigoEAcentos)
{
    QTemporaryDir pasta;
    auto boleto = BoletoTeste(pasta.path());
    NovoTitulo(*boleto, QStringLiteral("DOC-0001"));
    boleto->Cedente().Nome = QStringLiteral("Loja Açaí € \u0141");
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    boleto->GerarRemessaStream(1, buffer);
    // Positions 47-76 of the header: the Windows-1252 bytes; a character the code page lacks becomes "?".
    EXPECT_EQ(buffer.data().mid(46, 13), QByteArray("LOJA A\xE7\x41\xED \x80 ?"));

    boleto->RemoveAcentosArqRemessa = true;
    QBuffer semAcentos;
    semAcentos.open(QIODevice::WriteOnly);
    boleto->GerarRemessaStream(1, semAcentos);
    EXPECT_EQ(semAcentos.data().mid(46, 8), QByteArray("LOJA AcA"));
    EXPECT_EQ(semAcentos.data().mid(54, 1), QByteArray("i"));
    // Without accents the file holds printable ASCII only: other accented letters lose their accent (the
    // header upper-cases a to z only), the euro sign, a letter outside Latin-1 and a tab become blanks.
    boleto->Cedente().Nome = QStringLiteral("Ñandú Ò\tÌ € \u0141ý");
    QBuffer soAscii;
    soAscii.open(QIODevice::WriteOnly);
    boleto->GerarRemessaStream(1, soAscii);
    EXPECT_EQ(soAscii.data().mid(46, 16), QByteArray("NANDu O I    y  "));
    for (const QByteArray &linha : soAscii.data().split('\n')) {
        for (const char c : linha)
            EXPECT_TRUE((c >= 0x20 && c <= 0x7E) || c == '\r') << linha.toStdString();
    }
}

TEST(Remessa, RecusasNaoDeixamArquivo)
{
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("remessas/banco"));

    // No titles: refused before any folder is made.
    auto vazio = BoletoTeste(pasta);
    EXPECT_EQ(erroDe([&] { vazio->GerarRemessa(1); }), QStringLiteral("Lista de Boletos está vazia"));
    EXPECT_FALSE(QDir(raiz.filePath(QStringLiteral("remessas"))).exists());

    // An empty agency.
    auto semAgencia = BoletoTeste(pasta);
    NovoTitulo(*semAgencia, QStringLiteral("D1"));
    semAgencia->Cedente().SetAgencia(QString());
    EXPECT_EQ(erroDe([&] { semAgencia->GerarRemessa(1); }), QStringLiteral("Agência não informada"));
    EXPECT_FALSE(QDir(pasta).exists());

    // A folder that cannot be made (a file stands where a parent folder should be).
    QFile ocupado(raiz.filePath(QStringLiteral("ocupado")));
    ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
    ocupado.close();
    const QString impossivel = raiz.filePath(QStringLiteral("ocupado/remessas"));
    auto semPasta = BoletoTeste(impossivel);
    NovoTitulo(*semPasta, QStringLiteral("D1"));
    EXPECT_EQ(erroDe([&] { semPasta->GerarRemessa(1); }),
              QStringLiteral("Diretório inválido:\r\n") + impossivel);

    // CNAB 240 through the base layout, which has no CNAB 240 details: refused, no file.
    TFscBoleto base;
    base.Cedente().Nome = QStringLiteral("Loja");
    base.Cedente().SetAgencia(QStringLiteral("1"));
    base.Cedente().AgenciaDigito = QStringLiteral("0");
    base.Cedente().SetConta(QStringLiteral("1"));
    base.Cedente().ContaDigito = QStringLiteral("0");
    base.DirArqRemessa = pasta;
    base.LayoutRemessa = TFscLayoutRemessa::c240;
    base.CriarTituloNaLista();
    EXPECT_EQ(erroDe([&] { base.GerarRemessa(1); }),
              QStringLiteral("CNAB 240 não implementado para esse Banco!"));
    EXPECT_TRUE(arquivos(pasta).isEmpty());
    EXPECT_EQ(base.Banco().BancoClass().fpQtdRegsLote, 0);

    // A title the layout refuses after others were written (CNAB 240 is written as it is made): no file.
    class TRecusaD2 : public TBancoTeste
    {
    public:
        using TBancoTeste::TBancoTeste;
        QString GerarRegistroTransacao240(TFscTitulo &titulo) override
        {
            if (titulo.NumeroDocumento == QLatin1String("D2"))
                throw EFscBoleto(QStringLiteral("Título D2 recusado"));
            return TBancoTeste::GerarRegistroTransacao240(titulo);
        }
    };
    auto recusado = BoletoTeste(pasta);
    RegistraLayoutBanco(CobrancaTeste, [](TFscBanco *dono) -> std::unique_ptr<TFscBancoClass> {
        return std::make_unique<TRecusaD2>(dono);
    });
    recusado->Banco().SetTipoCobranca(TFscTipoCobranca::cobNenhum);
    recusado->Banco().SetTipoCobranca(CobrancaTeste);
    recusado->LayoutRemessa = TFscLayoutRemessa::c240;
    for (const char *documento : {"D1", "D2", "D3"})
        NovoTitulo(*recusado, QString::fromLatin1(documento));
    EXPECT_EQ(erroDe([&] { recusado->GerarRemessa(1); }), QStringLiteral("Título D2 recusado"));
    EXPECT_TRUE(arquivos(pasta).isEmpty());
    RegistraBancoTeste();

    // No folder at all.
    auto semNome = BoletoTeste(QString());
    NovoTitulo(*semNome, QStringLiteral("D1"));
    EXPECT_FALSE(erroDe([&] { semNome->GerarRemessa(1); }).isEmpty());
}

TEST(Remessa, NomeFixoEhSubstituido)
{
    QTemporaryDir pasta;
    auto boleto = BoletoTeste(pasta.path());
    NovoTitulo(*boleto, QStringLiteral("DOC-0001"));
    boleto->NomeArqRemessa = QStringLiteral("X.REM");
    QFile antigo(pasta.filePath(QStringLiteral("X.REM")));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
    antigo.close();

    EXPECT_EQ(boleto->GerarRemessa(7), pasta.filePath(QStringLiteral("X.REM")));
    EXPECT_EQ(le(pasta.filePath(QStringLiteral("X.REM"))),
              le(Golden + QStringLiteral("cnab400_padrao/cb050301.rem")));
    EXPECT_EQ(arquivos(pasta.path()), QStringList{QStringLiteral("X.REM")});
}

TEST(Remessa, CentesimoNomeDoDiaFalha)
{
    QTemporaryDir pasta;
    for (int n = 1; n <= 99; ++n) {
        QFile f(pasta.filePath(QStringLiteral("cb0503%1.rem").arg(n, 2, 10, QLatin1Char('0'))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    auto boleto = BoletoTeste(pasta.path());
    NovoTitulo(*boleto, QStringLiteral("DOC-0001"));
    EXPECT_EQ(
        erroDe([&] { boleto->GerarRemessa(1); }),
        QStringLiteral("Já existem 99 arquivos de remessa de hoje na pasta %1 (cb050301.rem a cb050399.rem): "
                       "nenhum nome livre para um novo arquivo.")
            .arg(pasta.path()));
    EXPECT_EQ(arquivos(pasta.path()).size(), 99);
    EXPECT_EQ(le(pasta.filePath(QStringLiteral("cb050301.rem"))), QByteArray("x"));
}

TEST(Remessa, StreamNaoGravaArquivo)
{
    QTemporaryDir pasta;
    auto boleto = BoletoTeste(pasta.path());
    NovoTitulo(*boleto, QStringLiteral("DOC-0001"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    buffer.write("inicio");
    EXPECT_EQ(boleto->GerarRemessaStream(7, buffer), pasta.path() + QStringLiteral("/cb050301.rem"));
    EXPECT_EQ(buffer.data(),
              QByteArray("inicio") + le(Golden + QStringLiteral("cnab400_padrao/cb050301.rem")));
    EXPECT_TRUE(arquivos(pasta.path()).isEmpty());
}

namespace {

class EnvioQueFalha : public TBoletoWSEnvio
{
public:
    bool Enviar() override { throw EFscBoleto(QStringLiteral("recusado")); }
    bool TemRetornoBanco() const override { return true; }
    int CodRetorno() const override { return 400; }
    QString Msg() const override { return QStringLiteral("Beneficiário inválido"); }
};

} // namespace

TEST(Envio, ListaVaziaEDespachante)
{
    auto boleto = BoletoTeste(QString());
    EXPECT_EQ(erroDe([&] { boleto->Enviar(); }), QStringLiteral("Lista de Boletos está vazia"));

    NovoTitulo(*boleto, QStringLiteral("D1"));
    NovoTitulo(*boleto, QStringLiteral("D2"));
    EXPECT_EQ(erroDe([&] { boleto->Enviar(); }),
              QStringLiteral("Erro: Método Enviar não implementado no FscBoleto!"));
    EXPECT_EQ(boleto->TotalListaRetornoWeb(), 2);
    EXPECT_EQ(&boleto->GetListaRetornoWeb(1), &boleto->ListadeBoletos().GetObject(1)->RetornoWeb());

    InstalaBoletoWS(
        [](TFscBoleto &) -> std::unique_ptr<TBoletoWSEnvio> { return std::make_unique<EnvioQueFalha>(); });
    EXPECT_EQ(erroDe([&] { boleto->Enviar(); }), QStringLiteral("Erro: 400\r\nBeneficiário inválido\r\n"));
    InstalaBoletoWS({});
    EXPECT_TRUE(boleto->ListaConsultaRetornoWeb().isEmpty());
}

TEST(Envio, ConfiguracaoInicial)
{
    TFscBoleto boleto;
    TConfiguracoes &c = boleto.Configuracoes();
    EXPECT_EQ(c.WebService.Ambiente, tavil::fiscal::TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(c.WebService.Operacao, TOperacao::tpInclui);
    EXPECT_EQ(c.WebService.VersaoDF, QStringLiteral("1.2"));
    EXPECT_EQ(c.Arquivos.LogNivel, TNivelLog::logNenhum);
    EXPECT_EQ(boleto.LayoutRemessa, TFscLayoutRemessa::c400);

    c.WebService.ArquivoCRT = QStringLiteral("/etc/cert.pem");
    c.WebService.ArquivoKEY = QStringLiteral("/etc/key.pem");
    c.WebService.SetCertificado(QByteArray());
    EXPECT_TRUE(c.WebService.ArquivoCRT.isEmpty());
    c.WebService.SetChavePrivada(QByteArray("-----BEGIN PRIVATE KEY-----"));
    EXPECT_TRUE(c.WebService.ArquivoKEY.isEmpty());
    EXPECT_EQ(c.WebService.ChavePrivada(), QByteArray("-----BEGIN PRIVATE KEY-----"));
}

TEST(Remessa, RegistrosSempreComSuaLargura)
{
    // Over-long names, codes and numbers are cut, short ones filled: every line keeps its width.
    for (const TFscLayoutRemessa layout : {TFscLayoutRemessa::c400, TFscLayoutRemessa::c240}) {
        auto boleto = BoletoTeste(QString());
        boleto->LayoutRemessa = layout;
        TFscCedente &c = boleto->Cedente();
        c.Nome = QString(90, u'N');
        c.CodigoCedente = QString(40, u'7');
        c.Convenio = QString(33, u'5');
        c.SetConta(QString(30, u'9'));
        boleto->Banco().SetDensidadeGravacao(QStringLiteral("12345678"));
        boleto->Banco().SetLayoutVersaoLote(123456);
        boleto->DataArquivo = Data(1, 2, 2024);
        NovoTitulo(*boleto, QString(500, u'D'));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        boleto->GerarRemessaStream(12345678, buffer);
        const QList<QByteArray> linhas = buffer.data().split('\n');
        ASSERT_GE(linhas.size(), 4);
        const int largura = layout == TFscLayoutRemessa::c400 ? 400 : 240;
        for (qsizetype i = 0; i + 1 < linhas.size(); ++i)
            EXPECT_EQ(linhas[i].size(), largura + 1) << i; // the line and its CR
        EXPECT_TRUE(linhas.back().isEmpty());
        if (layout == TFscLayoutRemessa::c400) {
            EXPECT_EQ(linhas[0].mid(94, 6), QByteArray("010224")); // DataArquivo when set
        }
    }
}
