// The NF-e dialog after the save, offscreen, on the fixture sale sent to the tax-authority stand-in.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../../../../fiscal/issuing/sefaz_teste.h"
#include "../../../../fiscal/issuing/venda_fixture.h"
#include "../../../../platform/xml/certificado_teste.h"
#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/documents/sale/ui/save/form_nfvenda_nfe.h"
#include "platform/core/program_folder.h"
#include "platform/core/sleeper.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice::sale_save;
using platform::db::Query;
using platform::db::Transaction;

namespace {

const QString kSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");

QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

void executa(const QString &sql)
{
    Transaction t(*shared::ConexaoPrincipal);
    Query q(*shared::ConexaoPrincipal, sql, &t);
    q.execute();
    t.commit();
}

QString valor(const QString &sql)
{
    Transaction t(*shared::ConexaoPrincipal);
    Query q(*shared::ConexaoPrincipal, sql, &t);
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
}

void parametro(const char *chave, const QString &v)
{
    ASSERT_FALSE(shared::GravaParametro(*shared::ConexaoPrincipal, QLatin1String(chave), v, {}, 0, true));
}

void foto(QWidget &w, const char *nome)
{
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    EXPECT_TRUE(w.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/%1.png").arg(QLatin1String(nome))));
}

class DialogoNFe : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        app();
        s_pasta = new QTemporaryDir;
        s_cert = new testes::CertificadoTeste(testes::GeraCertificadoTeste(s_pasta->path()));
        s_pki = new test::TestPki;
    }
    static void TearDownTestSuite()
    {
        delete s_pki;
        delete s_cert;
        delete s_pasta;
    }

    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        sefaz = std::make_unique<test::SefazStandIn>(*s_pki, kSchemas);
        ASSERT_TRUE(sefaz->isRunning());
        testes::issuing::PreparaVendaExemplo(tdb, *s_cert);
        tdb.emptyTables({"TB_CFOP_SIS", "TB_NFVENDA_GEN_ID", "TB_NFV_ITEM_ICMS_PARTILHA"});
        pasta = tdb.folder();
        platform::setProgramFolder(pasta);
        test::ConfiguraSefazTeste(*shared::ConexaoPrincipal, pasta, *s_pki, *sefaz, kSchemas);
        executa("insert into TB_CFOP_SIS (CFOP, EST_BX) values ('5102', 'S')");
        executa("insert into TB_CFOP_SIS (CFOP, EST_BX) values ('5405', 'S')");
        executa("update TB_EST_PRODUTO set QTD_ATUAL = 10");
        executa(
            "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA) values ('1', '55', "
            "'A', 130)");
        anteriorSono = platform::setSleeper([](std::chrono::milliseconds) {});
        // The DANFE as PDF instead of the printer: the file is what the test keeps.
        TAcoesNFVenda_NFe acoes;
        const auto danfeReal = AcoesNFVenda_NFe().danfe;
        acoes.danfe = [this, danfeReal](platform::db::Connection &c, int id, bool) {
            danfes << danfeReal(c, id, true);
            return danfes.last();
        };
        anteriores = DefineAcoesNFVenda_NFe(acoes);
    }
    void TearDown() override
    {
        RestauraAcoesNFVenda_NFe(anteriores);
        platform::setSleeper(anteriorSono);
        platform::setProgramFolder(QString());
    }

    std::unique_ptr<TFormNFVenda_NFe> abre()
    {
        auto form = std::make_unique<TFormNFVenda_NFe>(nullptr, shared::ConexaoPrincipal);
        form->iID_NFVenda = 100;
        form->lblNFNumero->setText(form->lblNFNumero->text() + QStringLiteral("123"));
        form->show();
        form->FormShow();
        return form;
    }

    static QTemporaryDir *s_pasta;
    static testes::CertificadoTeste *s_cert;
    static test::TestPki *s_pki;
    std::unique_ptr<test::SefazStandIn> sefaz;
    QString pasta;
    QStringList danfes;
    TAcoesNFVenda_NFe anteriores;
    platform::Sleeper anteriorSono;
};

QTemporaryDir *DialogoNFe::s_pasta = nullptr;
testes::CertificadoTeste *DialogoNFe::s_cert = nullptr;
test::TestPki *DialogoNFe::s_pki = nullptr;

} // namespace

TEST_F(DialogoNFe, TransmiteAutorizaImprimeEGuardaAsEscolhas)
{
    auto hook = test::RecordingMessageHook::install();
    auto form = abre();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Nota Fiscal Eletrônica"));
    EXPECT_EQ(form->lblNFNumero->text(), QStringLiteral("Nota fiscal número: 123"));
    // A new installation: nothing remembered yet, so "Transmitir NFe" starts unchecked.
    auto *transmitir = form->findChild<QCheckBox *>(QStringLiteral("chbxTransmitir"));
    ASSERT_NE(transmitir, nullptr);
    EXPECT_TRUE(transmitir->isEnabled());
    transmitir->click();
    EXPECT_TRUE(transmitir->isChecked());
    EXPECT_TRUE(form->chbxImprimir->isChecked());
    EXPECT_TRUE(form->chbxImprimir->isEnabled());
    // The senders have not been installed: disabled with the notice.
    EXPECT_FALSE(form->chbxEmail->isEnabled());
    EXPECT_EQ(form->chbxEmail->toolTip(), shared::kTextoNaoDisponivel);
    EXPECT_FALSE(form->chkWhats->isEnabled());
    EXPECT_FALSE(form->cbMessenger->isEnabled());
    EXPECT_FALSE(form->chbxGNRE->isVisibleTo(form.get()));
    foto(*form, "nfvenda_nfe_dialogo");

    QTest::mouseClick(form->btngravar, Qt::LeftButton);
    EXPECT_TRUE(form->RespostaTransmissao().startsWith(QLatin1String("100")))
        << qPrintable(form->RespostaTransmissao() + hook->texts().join(QLatin1Char('\n')));
    EXPECT_EQ(valor("select STATUS from TB_NFE where ID_NFVENDA = 100"), QStringLiteral("100"));
    EXPECT_EQ(form->result(), int(platform::ui::mrOk));
    ASSERT_EQ(danfes.size(), 1);
    QFile pdf(danfes.first());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << qPrintable(danfes.first());
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    QFile::remove(QStringLiteral(TAVIL_SCREENSHOT_DIR "/nfvenda_nfe_danfe.pdf"));
    EXPECT_TRUE(QFile::copy(danfes.first(), QStringLiteral(TAVIL_SCREENSHOT_DIR "/nfvenda_nfe_danfe.pdf")));
    EXPECT_EQ(shared::LeParametro(*shared::ConexaoPrincipal, QStringLiteral("NFE-TRANSMITIR")), "S");
    EXPECT_EQ(shared::LeParametro(*shared::ConexaoPrincipal, QStringLiteral("NFE-DANFE-IMPRIMIR")), "S");

    // Opened again on the authorised invoice: transmission checked and disabled; OK prints, sends nothing.
    const auto pedidos = sefaz->requests().size();
    auto outra = abre();
    EXPECT_TRUE(outra->chbxTransmitir->isChecked());
    EXPECT_FALSE(outra->chbxTransmitir->isEnabled());
    EXPECT_TRUE(outra->chbxImprimir->isChecked());
    QTest::mouseClick(outra->btngravar, Qt::LeftButton);
    EXPECT_EQ(sefaz->requests().size(), pedidos);
    EXPECT_EQ(danfes.size(), 2);
    EXPECT_EQ(outra->result(), int(platform::ui::mrOk));
}

TEST_F(DialogoNFe, DesmarcarTransmissaoDesligaAsOutras)
{
    parametro("NFE-TRANSMITIR", "S");
    parametro("NFE-DANFE-ENVIAR", "S");
    parametro("NFE-WHATS", "S");
    TAcoesNFVenda_NFe envios;
    envios.enviaEmail = [](platform::db::Connection &, int, const QString &, const QStringList &,
                           const QString &, bool) {};
    envios.enviaWhatsApp = [](platform::db::Connection &, int) {};
    DefineAcoesNFVenda_NFe(envios);
    // A DIFAL share for a customer in MG: the GNRE box is offered.
    executa("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3106200, 'BELO HORIZONTE', 'MG')");
    executa("insert into TB_NFV_ITEM_ICMS_PARTILHA (ID_NFVITEM, VLR_ICMS_DEST, VLR_FCP) values (1, 3.5, 0)");
    executa("update TB_CLIENTE set ID_CIDADE = 3106200 where ID_CLIENTE = 1");
    auto form = abre();
    EXPECT_TRUE(form->chbxTransmitir->isChecked());
    EXPECT_TRUE(form->chbxEmail->isEnabled());
    EXPECT_TRUE(form->chbxEmail->isChecked());
    EXPECT_TRUE(form->cbTransp->isEnabled()); // the fixture sale has a carrier
    EXPECT_TRUE(form->chkWhats->isChecked());
    EXPECT_TRUE(form->chbxGNRE->isVisibleTo(form.get()));
    EXPECT_TRUE(form->chbxGNRE->isEnabled());

    form->chbxTransmitir->click();
    for (QCheckBox *c : {form->chbxImprimir, form->chbxEmail, form->chkWhats, form->chbxGNRE}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_FALSE(c->isChecked());
        EXPECT_FALSE(c->isEnabled());
    }
    EXPECT_FALSE(form->cbTransp->isEnabled());
    foto(*form, "nfvenda_nfe_sem_transmissao");

    // The same invoice for a customer in SP never shows the guide.
    executa("update TB_CLIENTE set ID_CIDADE = 3550308 where ID_CLIENTE = 1");
    auto sp = abre();
    EXPECT_FALSE(sp->chbxGNRE->isVisibleTo(sp.get()));
    EXPECT_FALSE(sp->chbxGNRE->isChecked());
}

TEST_F(DialogoNFe, TransmissaoRecusadaDeixaODialogoAbertoEAsEscolhasVoltam)
{
    auto hook = test::RecordingMessageHook::install();
    test::SefazAuthorisationScript recusa;
    recusa.batchCStat = 225;
    sefaz->authorisation(recusa);
    auto form = abre();
    form->chbxTransmitir->click();
    ASSERT_TRUE(form->chbxTransmitir->isChecked());
    form->chbxImprimir->click(); // no DANFE this time
    QTest::mouseClick(form->btngravar, Qt::LeftButton);
    EXPECT_FALSE(form->RespostaTransmissao().startsWith(QLatin1String("100")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->btngravar->isEnabled());
    EXPECT_TRUE(danfes.isEmpty());
    EXPECT_FALSE(hook->texts().isEmpty()); // the transmission told why
    EXPECT_TRUE(form->btnCancelar->isVisible());
    foto(*form, "nfvenda_nfe_recusada");
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), int(platform::ui::mrCancel));
    // Nothing undid the invoice.
    EXPECT_EQ(valor("select count(*) from TB_NFVENDA where ID_NFVENDA = 100"), QStringLiteral("1"));

    // The next invoice starts with the same choices.
    auto proxima = abre();
    EXPECT_TRUE(proxima->chbxTransmitir->isChecked());
    EXPECT_FALSE(proxima->chbxImprimir->isChecked());
}

TEST_F(DialogoNFe, InstaladoComoEtapaDaGravacao)
{
    const auto anterioresEtapas = EtapasAposGravacaoNFVenda();
    TEtapasAposGravacaoNFVenda comImpressao = anterioresEtapas;
    bool impressoes = false;
    comImpressao.abreImpressoesVenda = [&](int) { impressoes = true; };
    DefineEtapasAposGravacaoNFVenda(comImpressao);
    InstalaDialogoNFe();
    ASSERT_TRUE(bool(EtapasAposGravacaoNFVenda().dialogoNFe));
    EXPECT_TRUE(bool(EtapasAposGravacaoNFVenda().abreImpressoesVenda)); // the other parts stay
    QString numero;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<TFormNFVenda_NFe *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        numero = form->lblNFNumero->text();
        QTest::keyClick(form, Qt::Key_Escape);
    });
    EtapasAposGravacaoNFVenda().dialogoNFe(100, 123, false);
    EXPECT_EQ(numero, QStringLiteral("Nota fiscal número: 123"));
    EXPECT_EQ(valor("select STATUS from TB_NFE where ID_NFVENDA = 100"), QString());
    DefineEtapasAposGravacaoNFVenda(anterioresEtapas);
    EXPECT_FALSE(impressoes);
}
