// The sale invoice's road to an authorised NF-e through the windows: products picked from the item editor's
// search list, paid "A Vista", "&Finalizar", the NF-e dialog, "Transmitir" to the tax-authority stand-in,
// the DANFE kept as PDF and PNG, and the authorised invoice opened again without an error.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "../../../../fiscal/issuing/sefaz_teste.h"
#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/save/form_nfvenda_nfe.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "backoffice/registrations/products/ui/product_form.h"
#include "platform/core/program_folder.h"
#include "platform/core/sleeper.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;
using tavil::backoffice::items::TFormCadItem;
using tavil::backoffice::items::TModoPesquisa;

namespace {

const QString kSchemas = QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4");
const QString kFotos = QStringLiteral(TAVIL_SCREENSHOT_DIR);

void Foto(QWidget &w, const QString &nome)
{
    QApplication::processEvents();
    QDir().mkpath(kFotos);
    EXPECT_TRUE(w.grab().save(kFotos + QStringLiteral("/estrada_nfe_%1.png").arg(nome)));
}

class EstradaNFe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_sale_nfe_road";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PreparaLoja();
        auto &c = test::TestDatabase::instance().connection();
        DadosDaLojaParaNFe();
        Executa(c, QStringLiteral("delete from TB_NFVENDA_GEN_ID where ID_SERMOD = 2"));
        sefaz = std::make_unique<test::SefazStandIn>(pki, kSchemas);
        ASSERT_TRUE(sefaz->isRunning());
        pasta = test::TestDatabase::instance().folder();
        platform::setProgramFolder(pasta);
        test::ConfiguraSefazTeste(c, pasta, pki, *sefaz, kSchemas);
        anteriorSono = platform::setSleeper([](std::chrono::milliseconds) {});
        hook = test::RecordingMessageHook::install();
        hook->defaultAnswer = platform::AnswerYes;
    }
    void TearDown() override
    {
        platform::setSleeper(anteriorSono);
        platform::setProgramFolder(QString());
    }

    std::unique_ptr<TFormNFVenda> Abre(int tag, int id)
    {
        auto f = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
        f->Tag = tag;
        f->iID_NFVenda = id;
        // The editor: a part of the description typed, the second row of the list taken with Enter when
        // there are two, the quantity, OK.
        f->executaEditorItem = [this](TFormCadItem &e) {
            e.show();
            e.modoPesquisa = TModoPesquisa::ComecandoCom;
            e.findChild<QLineEdit *>(QStringLiteral("EditProduto"))->setText(busca);
            e.EditProdutoKeyPress(Qt::Key_Return);
            auto *lista = e.findChild<platform::ui::DBGrid *>(QStringLiteral("DBGridProdutos"));
            if (lista && lista->isVisibleTo(&e)) {
                lista->setFocus();
                lista->setCurrentIndex(lista->model()->index(0, 1));
                Foto(e, QStringLiteral("editor_lista_") + busca);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(lista, &enter);
            }
            e.findChild<QLineEdit *>(QStringLiteral("KvDBEditQuantidade"))->setText(QStringLiteral("2"));
            e.KvDBEditQuantidadeExit();
            Foto(e, QStringLiteral("editor_") + busca);
            e.BitBtnGravarClick();
            return e.result();
        };
        f->executaDialogo = [](QDialog &d) { return d.exec(); };
        return f;
    }

    // The sale through the window up to the NF-e dialog; `transmitir`: "Transmitir NFe" and OK, and what
    // follows an authorisation; otherwise the dialog is only looked at and closed with Cancelar.
    void Estrada(bool transmitir);

    test::TestPki pki;
    std::unique_ptr<test::SefazStandIn> sefaz;
    QString pasta, busca;
    platform::Sleeper anteriorSono;
    std::shared_ptr<test::RecordingMessageHook> hook;
};

} // namespace

void EstradaNFe::Estrada(bool transmitir)
{
    backoffice::sale_save::InstalaDialogoNFe();
    QStringList danfes;
    backoffice::sale_save::TAcoesNFVenda_NFe acoes;
    const auto danfeReal = backoffice::sale_save::AcoesNFVenda_NFe().danfe;
    acoes.danfe = [&](platform::db::Connection &c, int id, bool) {
        danfes << danfeReal(c, id, true);
        return danfes.last();
    };
    const auto anteriores = backoffice::sale_save::DefineAcoesNFVenda_NFe(acoes);

    Parametro(QStringLiteral("CTA_VENDA_MERC"), QStringLiteral("31"));
    auto f = Abre(0, 0);
    LigaFaturamentoEGravacao(*f);
    f->resize(1366, 728);
    f->show();
    ASSERT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
    f->natureza->EditNatOperacao->setText(QStringLiteral("5102"));
    f->natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
    f->natureza->PanelNatOperacaoExit();
    f->destinatario->EditCliente->setText(QStringLiteral("maria da"));
    f->destinatario->EditClienteKeyPress(Qt::Key_Return);
    f->destinatario->PanelClienteExit();
    for (const char *b : {"caf", "arroz"}) {
        busca = QString::fromLatin1(b);
        f->produtos->BitBtnNovoClick();
    }
    ASSERT_EQ(f->dados.cdsNFV_Item.recordCount(), 2) << hook->texts().join(u'|').toStdString();
    auto *faturamento =
        qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
    ASSERT_NE(faturamento, nullptr);
    faturamento->dblFormaPagtoSis->setCurrentIndex(
        faturamento->dblFormaPagtoSis->findText(QStringLiteral("A Vista")));
    const int aVista = faturamento->dblParcelamento->findText(QStringLiteral("A Vista"));
    faturamento->dblParcelamento->setCurrentIndex(aVista >= 0 ? aVista : 0);
    Foto(*f, QStringLiteral("nota"));

    // The NF-e dialog: "Transmitir NFe" (and the DANFE) then OK.
    bool dialogo = false;
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto *d = qobject_cast<backoffice::sale_save::TFormNFVenda_NFe *>(QApplication::activeModalWidget());
        if (!d || dialogo)
            return;
        dialogo = true;
        EXPECT_TRUE(d->chbxTransmitir->isEnabled());
        EXPECT_TRUE(d->lblNFNumero->text().startsWith(QStringLiteral("Nota fiscal número: ")));
        if (!transmitir) {
            Foto(*d, QStringLiteral("dialogo_aberto"));
            d->btnCancelar->click();
            return;
        }
        if (!d->chbxTransmitir->isChecked())
            d->chbxTransmitir->click();
        if (!d->chbxImprimir->isChecked())
            d->chbxImprimir->click();
        Foto(*d, QStringLiteral("dialogo"));
        d->btngravar->click();
        if (d->isVisible()) {
            Foto(*d, QStringLiteral("dialogo_recusado"));
            d->btnCancelar->click();
        }
    });
    espera.start();
    f->BitBtnImprimirClick();
    espera.stop();
    backoffice::sale_save::RestauraAcoesNFVenda_NFe(anteriores);
    EXPECT_TRUE(dialogo) << hook->texts().join(u'|').toStdString();
    const int id = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    ASSERT_GT(id, 0) << hook->texts().join(u'|').toStdString();
    if (!transmitir) {
        // "Cancelar" closes the dialog alone: the invoice stays recorded with its NF-e still to send (the
        // sale browse and Fiscor send it), and the form ends as saved, so the browse's "Novo" goes on with
        // a new invoice.
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(f->dados.estado.Tag, 2);
        EXPECT_EQ(
            Valor(QStringLiteral("select count(*) from TB_NFVENDA where ID_NFVENDA = %1").arg(id)).toInt(),
            1);
        EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_NFE where ID_NFVENDA = %1 and "
                                       "coalesce(STATUS, '') <> '100'")
                            .arg(id))
                      .toInt(),
                  1);
        return;
    }
    EXPECT_EQ(
        Valor(QStringLiteral("select STATUS from TB_NFE where ID_NFVENDA = %1").arg(id)).toString().trimmed(),
        QStringLiteral("100"))
        << hook->texts().join(u'|').toStdString();
    ASSERT_EQ(danfes.size(), 1) << hook->texts().join(u'|').toStdString();
    ASSERT_TRUE(QFileInfo(danfes.first()).isFile()) << danfes.first().toStdString();
    // The DANFE kept: the PDF and its first page as a picture.
    EXPECT_TRUE(test::GuardaDanfe(danfes.first(), kFotos, QStringLiteral("estrada_nfe_danfe")));

    // "Alterar" on the authorised invoice: opened read-only or refused with the reason, never an error of
    // a number read back.
    hook->clear();
    auto g = Abre(1, id);
    LigaFaturamentoEGravacao(*g);
    g->resize(1366, 728);
    g->show();
    const bool aberta = g->FormShow();
    for (const QString &t : hook->texts())
        EXPECT_FALSE(t.contains(QStringLiteral("não é um valor"))) << t.toStdString();
    if (aberta) {
        Foto(*g, QStringLiteral("alterar"));
        EXPECT_EQ(g->dados.cdsNFV_Item.recordCount(), 2);
    } else {
        EXPECT_FALSE(hook->texts().isEmpty());
    }
}

TEST_F(EstradaNFe, ListaDoEditorAVistaEFinalizarAbremODialogoDaNFe)
{
    Estrada(false);
}

// A Simples store whose products have no CST: for each CSOSN, the two products of the sale get it and their
// origin in the product window (CST NFe emptied), the sale goes through the window to the stand-in and is
// authorised, its items in the CSOSN's group with the origin chosen.
TEST_F(EstradaNFe, SimplesCadaCSOSNDoCadastroAAutorizacao)
{
    auto &c = test::TestDatabase::instance().connection();
    const QString crt = Valor(QStringLiteral("select first 1 CONTEUDO from TB_PARAMETRO where INFORMACAO = "
                                             "'EMITENTE_CRT' order by ID_FUNCIONARIO"))
                            .toString();
    const QString simples = Valor(QStringLiteral("select coalesce(SIMPLES, 'N') from TB_EMITENTE where "
                                                 "ID_EMITENTE = 1"))
                                .toString();
    Parametro(QStringLiteral("EMITENTE_CRT"), QStringLiteral("1"));
    Executa(c, QStringLiteral("update TB_EMITENTE set SIMPLES = 'S'"));
    const auto escolhe = [](QComboBox *combo, const QString &codigo) {
        const int i = combo->findData(codigo);
        ASSERT_GT(i, 0) << codigo.toStdString();
        combo->setCurrentIndex(i);
    };
    for (const char *csosn : {"101", "102", "201", "202", "500", "900"}) {
        SCOPED_TRACE(csosn);
        for (int estoque : {600, 602}) {
            backoffice::TFormCadEstoque form(c, estoque);
            form.resize(900, 900);
            form.show();
            form.findChild<QLineEdit *>(QStringLiteral("dblCST"))->clear();
            escolhe(form.findChild<QComboBox *>(QStringLiteral("dblCSOSN")), QString::fromLatin1(csosn));
            escolhe(form.findChild<QComboBox *>(QStringLiteral("dblOrigem")), QStringLiteral("1"));
            ASSERT_TRUE(form.BitBtnOKClick()) << hook->texts().join(u'|').toStdString();
        }
        const size_t antes = sefaz->receptions().size();
        Estrada(true);
        const auto recebidos = sefaz->receptions();
        ASSERT_GT(recebidos.size(), antes);
        const QByteArray xml = recebidos.back().second;
        const QByteArray grupo =
            "<ICMSSN" + QByteArray(csosn) + "><orig>1</orig><CSOSN>" + csosn + "</CSOSN>";
        EXPECT_EQ(xml.count(grupo), 2) << xml.constData();
    }
    Parametro(QStringLiteral("EMITENTE_CRT"), crt);
    Executa(c, QStringLiteral("update TB_EMITENTE set SIMPLES = '%1'").arg(simples));
}

// Transmitted: status 100 from the stand-in, the DANFE kept, and "Alterar" on the authorised invoice.
TEST_F(EstradaNFe, VendaAVistaTransmitidaComDanfeEReabertaSemErro)
{
    Estrada(true);
}
