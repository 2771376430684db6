#include "backoffice/finance/boleto/billing/ui/config_pix_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "aplicacao_teste.h"
#include "shared/routines/finance/finance_fixture.h"
#include "shared/routines/text/stored_secret.h"
#include "standins/bank_standins.h"
#include "standins/test_pki.h"

using namespace tavil::backoffice;
using tavil::test::FinanceTest;

namespace {

class ConfigPixForm : public FinanceTest
{
protected:
    // Fixture member, because the form opened by abre() takes its address and CA bundle from it;
    // it has to outlive that form.
    tavil::test::PixStandIn servico{tavil::test::cobranca::Autoridade()};
    QTemporaryDir pasta;

    void SetUp() override
    {
        tavil::test::cobranca::Aplicacao();
        FinanceTest::SetUp();
        exec(QStringLiteral("delete from TB_PIX_BANCO"));
        exec(QStringLiteral("delete from TB_EMITENTE"));
        // The city goes in before the issuer row that refers to it; matching on ID_CIDADE lets the
        // statement run again when the city already exists.
        exec(
            QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4204202, "
                           "'Chapecó', 'SC') matching (ID_CIDADE)"));
        exec(QStringLiteral(
            "insert into TB_EMITENTE (ID_EMITENTE, NOME, CNPJ, ID_CIDADE) values (1, 'Mercado Modelo "
            "Ltda', '11222333000181', 4204202)"));
        exec(QStringLiteral(
            "insert into TB_BANCO_CTA (ID_CONTA, ID_BANCO, STATUS, DESCRICAO) values (5, 1, 'A', "
            "'Conta Movimento')"));
    }

    std::unique_ptr<TFConfigPixBoleto> abre()
    {
        auto f = std::make_unique<TFConfigPixBoleto>();
        // Set before show(), since the bank list is already expected to be filled when abre()
        // returns. The lambda captures the fixture, so the form must be destroyed before it; the
        // tests hold it in a local unique_ptr.
        f->configuracao = [this] {
            tavil::shared::ConfiguracaoPix c;
            c.endereco = servico.baseUrl() + QStringLiteral("/");
            c.identificadorInstalacao = [] { return QStringLiteral("NSE-1"); };
            c.opcoesHttp.caBundle = servico.caBundle();
            return c;
        };
        f->show();
        QApplication::processEvents();
        return f;
    }

    void preenche(TFConfigPixBoleto &f, const QString &chave)
    {
        // A new record has to be started before the fields are filled.
        QTest::mouseClick(f.btnIncluir, Qt::LeftButton);
        f.cbConta->setCurrentIndex(0);
        f.cbBancoPix->setCurrentIndex(f.cbBancoPix->findData(1));
        f.cbTipo->setCurrentText(QStringLiteral("TELEFONE"));
        f.edtChavePix->setText(chave);
        QTest::keyClicks(f.edtClientId, QStringLiteral("cliente-1"));
        QTest::keyClicks(f.edtClientSecret, QStringLiteral("s3gr3d0"));
        const QString certificado = pasta.filePath(QStringLiteral("banco.pem"));
        // The content comes first and the path second. Only a PEM header line is written, so these
        // tests rely on the file existing, not on a certificate that can be parsed.
        tavil::test::TestPki::writeFile("-----BEGIN CERTIFICATE-----", certificado);
        f.edtCertificado->setText(certificado);
        QTest::keyClicks(f.edtSenhaCertificado, QStringLiteral("senha"));
    }
};

TEST_F(ConfigPixForm, PhoneKeyWithoutCountryCodeIsRefused)
{
    auto f = abre();
    ASSERT_GE(f->cbBancoPix->findData(1), 0); // the service's banks were read
    preenche(*f, QStringLiteral("49999990000"));
    EXPECT_EQ(f->edtNome->text(),
              QStringLiteral("Mercado Modelo Ltda")); // the holder proposed from the store
    // Enter moves on to the next field and saves nothing
    f->activateWindow();
    // hasFocus() is true only in the active window, hence the activation before the focus is set.
    f->edtChavePix->setFocus();
    QTest::keyClick(f->edtChavePix, Qt::Key_Return);
    EXPECT_TRUE(f->edtClientId->hasFocus());
    EXPECT_TRUE(hook->texts().isEmpty());
    QTest::mouseClick(f->btnGravar, Qt::LeftButton);
    // The number has its area code, 49, but lacks +55. The exact one-item list also proves that no
    // second message followed, and the form stays in edit mode with no row written.
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Chave PIX telefone deve iniciar com +55 e DDD.")});
    EXPECT_TRUE(f->emEdicao());
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_PIX_BANCO")), 0);
    const QString telas = QFileInfo(QStringLiteral(TAVIL_SCREENSHOT_DIR)).absoluteFilePath();
    QDir().mkpath(telas);
    EXPECT_TRUE(f->grab().save(telas + QStringLiteral("/config_pix_form.png")));
}

TEST_F(ConfigPixForm, ServiceRefusalSavesNothingAndASavedSecretReadsBack)
{
    // The scripted 400 serves one request: the second click below sends the same data and
    // succeeds.
    servico.roteiro("/api/pix/bank-account",
                    {400, "{\"status\":400,\"message\":\"Chave inexistente\"}", "application/json"});
    auto f = abre();
    preenche(*f, QStringLiteral("+5549999990000"));
    QTest::mouseClick(f->btnGravar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("Não foi possível associar esta conta \rChave inexistente")});
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_PIX_BANCO")), 0);
    EXPECT_TRUE(f->emEdicao());

    // Cleared so that the refusal above is not counted against the second save.
    hook->clear();
    QTest::mouseClick(f->btnGravar, Qt::LeftButton);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(u'|').toStdString();
    EXPECT_FALSE(f->emEdicao());
    ASSERT_EQ(contagem(QStringLiteral("select count(*) from TB_PIX_BANCO")), 1);
    // The secret has three forms after saving: protected in the table, masked in the grid and
    // plain again in the edit.
    const QString guardado = valor(QStringLiteral("select CLIENT_SECRET from TB_PIX_BANCO"));
    EXPECT_NE(guardado, QStringLiteral("s3gr3d0"));
    EXPECT_TRUE(tavil::shared::SegredoProtegido(guardado));
    EXPECT_EQ(f->DBGrid->rowCount(), 1);
    EXPECT_EQ(f->DBGrid->item(0, 4)->text(), QStringLiteral("********"));
    EXPECT_EQ(f->edtClientSecret->text(), QStringLiteral("s3gr3d0"));
    EXPECT_EQ(valor(QStringLiteral("select ID_BANK_ACCOUNT || '|' || INTEGRADO from TB_PIX_BANCO")),
              QStringLiteral("41|S"));
}

} // namespace
