// The sale screen with the station's own NFC-e settings pointed at the tax authority's stand-in: the
// auto-contingency tick asks the status service ("107" ends the contingency, any other answer or a
// time-out arms the timer again), and the expiry of the certificate the settings name (the PFX file or, by
// its serial, a PKCS#11 token's) is read and warned of.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>

#include "../../nfce/nfce_envio_apoio.h"
#include "fiscal/webservices/transporte.h"
#include "platform/ini/ini_file.h"
#include "platform/db/query.h"
#include "pos/station/cfe_dados.h"
#include "shared/routines/business/parameter_rows.h"
#include "standins/softhsm_token.h"
#include "tela_venda_fixture.h"

namespace {

using namespace tela_venda_teste;

class TelaNaSefaz : public TelaVenda
{
protected:
    void SetUp() override
    {
        TelaVenda::SetUp();
        executa(QStringLiteral("delete from TB_NFCE_CONTING"));
        TCFeDados::sTipoCFe = QStringLiteral("NFCE");
        sefaz = std::make_unique<test::SefazStandIn>(
            pki, QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4"));
        ASSERT_TRUE(sefaz->isRunning());
        test::nfce::ApontaNFCeParaSefaz(conexao(), *sefaz, pki, pasta.path(), programa.path());
        ASSERT_FALSE(HasFatalFailure());
        parametro(QStringLiteral("NFCE-TIMEOUT"), QStringLiteral("500"));
        parametro(QStringLiteral("NFCE_AUTOCONTINGENCIA"), QStringLiteral("S"));
        parametro(QStringLiteral("NFCE_TEMPO_AUTOCONTINGENCIA"), QString());
        ASSERT_TRUE(GravaFundosEsquema(programa.path()));
        programaAnterior = platform::programFolder();
        platform::setProgramFolder(programa.path());
    }
    void TearDown() override
    {
        TelaVenda::TearDown();
        platform::setProgramFolder(programaAnterior);
        executa(QStringLiteral("delete from TB_NFCE_CONTING"));
        sefaz.reset();
    }
    int consultasDeStatus() const
    {
        int n = 0;
        for (const test::SefazRequest &r : sefaz->requests())
            n += r.service.contains(QLatin1String("NFeStatusServico4")) ? 1 : 0;
        return n;
    }
    int contingenciasAbertas()
    {
        db::Query q(conexao(),
                    QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null"));
        q.open();
        return q.field(0).asInteger();
    }

    // Every message box the screen opens is read and cancelled.
    void fechaAvisos()
    {
        fecha.setInterval(50);
        QObject::connect(&fecha, &QTimer::timeout, [this] {
            if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                avisos << m->text();
                m->reject();
            }
        });
        fecha.start();
    }
    static QString leParametro(const char *chave)
    {
        return shared::LeParametro(conexao(), QString::fromLatin1(chave)).trimmed();
    }

    QStringList avisos;
    QTimer fecha;
    QTemporaryDir pasta;
    QTemporaryDir programa;
    test::TestPki pki;
    std::unique_ptr<test::SefazStandIn> sefaz;
    QString programaAnterior;
};

TEST_F(TelaNaSefaz, SoO107EncerraAContingencia)
{
    ASSERT_TRUE(cria());
    TEmitente::UF = QStringLiteral("SP");
    tela->show();
    EXPECT_EQ(tela->TimerAutoContingency->interval(), 900000);
    EXPECT_TRUE(tela->TimerAutoContingency->isActive());

    // No contingency open: the timer stops and the service is not asked.
    tela->TimerAutoContingencyTimer();
    EXPECT_FALSE(tela->TimerAutoContingency->isActive());
    EXPECT_EQ(consultasDeStatus(), 0);

    executa(QStringLiteral("insert into TB_NFCE_CONTING (MOTIVO) values ('sem internet')"));
    tela->VerificaContingencia(false);
    ASSERT_FALSE(tela->LabelPisca->text().isEmpty());
    test::SefazAnswer parado;
    parado.cStat = 108;
    parado.xMotivo = QStringLiteral("Serviço Paralisado Momentaneamente (curto prazo)");
    test::SefazAnswer lento; // beyond the station's 500 ms time-out
    lento.delayMs = 2000;
    test::SefazAnswer emOperacao;
    sefaz->script(QStringLiteral("NFeStatusServico4"), {parado, lento, emOperacao});

    // Another status: still in contingency, the timer on again.
    tela->TimerAutoContingencyTimer();
    EXPECT_EQ(consultasDeStatus(), 1);
    EXPECT_TRUE(tela->TimerAutoContingency->isActive());
    EXPECT_EQ(contingenciasAbertas(), 1);
    // A time-out: the same.
    tela->TimerAutoContingencyTimer();
    EXPECT_EQ(consultasDeStatus(), 2);
    EXPECT_TRUE(tela->TimerAutoContingency->isActive());
    EXPECT_EQ(contingenciasAbertas(), 1);
    EXPECT_FALSE(tela->LabelPisca->text().isEmpty());
    // "107": the row gets its DT_HR_SAIDA, the line goes and the timer stays off.
    tela->TimerAutoContingencyTimer();
    EXPECT_EQ(consultasDeStatus(), 3);
    EXPECT_FALSE(tela->TimerAutoContingency->isActive());
    EXPECT_EQ(contingenciasAbertas(), 0);
    EXPECT_TRUE(tela->LabelPisca->text().isEmpty());
    EXPECT_TRUE(tela->LabelPisca->isHidden());
    // Back in normal emission, the documents issued in contingency are sent (here there are none).
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Não existe nota gerada em contingência para ser enviada.")))
        << qPrintable(hook->texts().join(QLatin1Char('|')));
    // The queries were valid status messages, sent with the certificate the settings name.
    const std::vector<test::SefazRequest> pedidos = sefaz->requests();
    ASSERT_FALSE(pedidos.empty());
    EXPECT_TRUE(pedidos.back().schemaValid) << pedidos.back().schemaMessage.toStdString();
    EXPECT_EQ(pedidos.back().clientCommonName, QStringLiteral("EMPRESA TESTE:11222333000181"));

    parametro(QStringLiteral("NFCE_TEMPO_AUTOCONTINGENCIA"), QStringLiteral("5"));
    tela->FormShow();
    EXPECT_EQ(tela->TimerAutoContingency->interval(), 300000);
}

TEST_F(TelaNaSefaz, ValidadeDoCertificadoDoArquivoNaPartida)
{
    fechaAvisos();
    // The settings' PFX, valid for a year: its expiry is stored, nothing is said.
    ASSERT_TRUE(cria());
    EXPECT_TRUE(avisos.isEmpty());
    const QDate umAno =
        QDate::fromString(leParametro("VALIDADE_CERTIFICADO_NFCE"), QStringLiteral("dd/MM/yyyy"));
    ASSERT_TRUE(umAno.isValid());
    EXPECT_GT(QDate::currentDate().daysTo(umAno), 300);
    EXPECT_TRUE(leParametro("MENSAGEM_VALIDADE_CERTIFICADO").isEmpty());

    // A certificate file that expires in ten days: the warning with its date, once a day.
    const QString pfx = pasta.filePath(QStringLiteral("a1-vencendo.pfx"));
    ASSERT_TRUE(test::TestPki::writePfx(pki.client(QStringLiteral("11222333000181"), -1, 10),
                                        QStringLiteral("segredo"), pfx));
    parametro(QStringLiteral("NFCE-CERT-CAMINHO"), pfx);
    tela->VerificaTipoCFe();
    const QString vence = leParametro("VALIDADE_CERTIFICADO_NFCE");
    const QDate dezDias = QDate::fromString(vence, QStringLiteral("dd/MM/yyyy"));
    ASSERT_TRUE(dezDias.isValid());
    EXPECT_LE(QDate::currentDate().daysTo(dezDias), 10);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.front().contains(vence)) << avisos.front().toStdString();
    EXPECT_FALSE(leParametro("MENSAGEM_VALIDADE_CERTIFICADO").isEmpty());
    tela->VerificaTipoCFe();
    EXPECT_EQ(avisos.size(), 1);
}

// Repository "0": the certificate of the serial the settings hold, on the token of the machine's PKCS#11
// module, opened with the PIN the program asks for.
TEST_F(TelaNaSefaz, ValidadeDoCertificadoDoTokenPeloNumeroDeSerie)
{
    static test::SoftHsmTokens tokens; // before the module is first loaded in this run
    ASSERT_TRUE(tokens.isValid());
    const test::TestCertificate vencendo = pki.client(QStringLiteral("11222333000181"), -1, 12);
    ASSERT_TRUE(tokens.createToken(QStringLiteral("TOKEN CAIXA"), QStringLiteral("4321")));
    ASSERT_TRUE(tokens.store(QStringLiteral("TOKEN CAIXA"), QStringLiteral("4321"), vencendo, 1));
    QStringList pedidosPin;
    fiscal::DefinirPedidoPINToken([&pedidosPin](const QString &rotulo) {
        pedidosPin << rotulo;
        return std::optional<QString>(QStringLiteral("4321"));
    });
    platform::IniFile ini(programa.filePath(QStringLiteral("tavil.ini")));
    ASSERT_TRUE(
        ini.WriteString(QStringLiteral("FISCAL"), QStringLiteral("PKCS11_MODULO"), test::SoftHsmTokens::module()));
    ASSERT_TRUE(ini.UpdateFile());
    fechaAvisos();
    ASSERT_TRUE(cria());
    avisos.clear();
    parametro(QStringLiteral("NFCE-CERT-REPOSITORIO"), QStringLiteral("0"));
    parametro(QStringLiteral("MENSAGEM_VALIDADE_CERTIFICADO"), QString());
    // No serial: nothing is read.
    TCFeDados::sNumCertificado.clear();
    parametro(QStringLiteral("VALIDADE_CERTIFICADO_NFCE"), QString());
    tela->VerificaTipoCFe();
    EXPECT_TRUE(leParametro("VALIDADE_CERTIFICADO_NFCE").isEmpty());
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_TRUE(pedidosPin.isEmpty());

    TCFeDados::sNumCertificado = test::SoftHsmTokens::serialOf(vencendo);
    tela->VerificaTipoCFe();
    const QString vence = leParametro("VALIDADE_CERTIFICADO_NFCE");
    const QDate data = QDate::fromString(vence, QStringLiteral("dd/MM/yyyy"));
    ASSERT_TRUE(data.isValid()) << vence.toStdString();
    EXPECT_LE(QDate::currentDate().daysTo(data), 12);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.front().contains(vence)) << avisos.front().toStdString();
    EXPECT_EQ(pedidosPin, QStringList{QStringLiteral("TOKEN CAIXA")});
    TCFeDados::sNumCertificado.clear();
    fiscal::DefinirPedidoPINToken({});
}

} // namespace
