/*
 * Drives the CliSiTef wrapper, its modal prompts, the TEF settings form and the managers form
 * through their widgets, and checks what is left in the fields, the messages, the INI file and
 * TB_CONFIG_GERENC_TEF. A modal prompt blocks its caller, so its test first queues the steps that
 * will answer it and then makes the call. Messages go to a recording hook, which also supplies the
 * answers to questions, so these must be set before the click that asks. The database tests share
 * one connection through shared::ConexaoPrincipal, set at their start and cleared at their end.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../clisitef_ambiente.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/kv_db_edit.h"
#include "shared/payments/tef/tef_gerenciadores.h"
#include "shared/payments/tef/ui/tef_config_form.h"
#include "shared/payments/tef/ui/tef_fsc.h"
#include "shared/payments/tef/ui/tef_gerenciadores_form.h"
#include "shared/payments/tef/ui/tef_prompts.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared::tef;
using tavil::test::AmbienteCliSiTef;
using tavil::test::PastaCliSiTef;

namespace {

// Widgets need an application object, so it is created once, before the first test runs.
struct Aplicacao : ::testing::Environment
{
    void SetUp() override { test::formsApp(); }
};
// The initializer is what registers the environment, before the tests start; the constant itself
// is not read. GoogleTest takes ownership of the object, so it must not be deleted here.
const auto *const kAplicacao = ::testing::AddGlobalTestEnvironment(new Aplicacao);

// Runs `passo` on the modal dialog once it is open.
void QuandoAbrir(const std::function<void(QWidget *)> &passo)
{
    // Must be called before the dialog is opened: the timer fires inside the dialog's own event
    // loop, while the caller is still blocked. The step is captured by value because it runs after
    // this function has returned.
    QTimer::singleShot(0, [passo] {
        // Tries for about a second (200 times 5 ms). qWait() keeps processing events, so a dialog
        // that is still opening can finish doing so.
        for (int i = 0; i < 200; ++i) {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                passo(modal);
                return;
            }
            QTest::qWait(5);
        }
        ADD_FAILURE() << "nenhum diálogo abriu";
    });
}

// Writes the folder of the library and the chosen item as the settings would hold them. A write
// that fails is reported, but returns only from this helper.
void GravaIni(const QString &arquivo, const QString &pastaDLL, int item = 1)
{
    platform::IniFile ini(arquivo);
    ASSERT_TRUE(ini.WriteString(QStringLiteral("TEFFSC"), QStringLiteral("PathDLL"), pastaDLL));
    ASSERT_TRUE(ini.WriteInteger(QStringLiteral("TEFFSC"), QStringLiteral("ItemIndex"), item));
}

// Gives each row as description|kind|status|sequence, for example "SiTef loja|1|A|3". The order is
// by sequence, and by description where two rows share one, so whole lists can be compared.
QStringList Linhas(platform::db::Connection &c)
{
    QStringList r;
    platform::db::Query q(
        c, QStringLiteral("select DESCRICAO, GERENCIADOR, STATUS, SEQUENCIA from TB_CONFIG_GERENC_TEF "
                          "order by SEQUENCIA, DESCRICAO"));
    for (q.open(); !q.eof(); q.next())
        r << QStringLiteral("%1|%2|%3|%4")
                 .arg(q.field(0).asString())
                 .arg(q.field(1).asInteger())
                 .arg(q.field(2).asString())
                 .arg(q.field(3).asInteger());
    return r;
}

// Each test starts with an empty table and a message hook of its own, since GoogleTest builds a
// new fixture object for every test. The hook is a member, so it is in place before SetUp() runs.
struct Gerenciadores : ::testing::Test
{
    void SetUp() override
    {
        auto &tdb = test::TestDatabase::instance();
        shared::ConexaoPrincipal = &tdb.connection();
        tdb.emptyTables({"TB_CONFIG_GERENC_TEF"});
    }
    void TearDown() override { shared::ConexaoPrincipal = nullptr; }
    platform::db::Connection &c() { return *shared::ConexaoPrincipal; }
    // Writes a row directly, past the form and its checks, so a test can start from any status and
    // sequence. Call it before the form is created, as the tests here do, so that the form loads
    // the row.
    void Insere(const QString &descricao, int tipo, const QString &status, int seq)
    {
        platform::db::Query q(
            c(), QStringLiteral("insert into TB_CONFIG_GERENC_TEF (DESCRICAO, GERENCIADOR, STATUS, "
                                "SEQUENCIA) values (:D, :G, :S, :Q)"));
        q.param(QStringLiteral("D")).setString(descricao);
        q.param(QStringLiteral("G")).setInteger(tipo);
        q.param(QStringLiteral("S")).setString(status);
        q.param(QStringLiteral("Q")).setInteger(seq);
        q.execute();
    }
    // Includes a manager through the card.
    void Inclui(TFCadGerenciadoresTEF &f, const QString &descricao, int tipo, bool ativo)
    {
        // Goes through the same clicks as a user and reports nothing back. When the save is
        // refused, the caller sees it in the messages and in the card, which stays open.
        f.BitBtnIncluir->click();
        f.KvDBEditDescricao->setText(descricao);
        f.cbbGERENCIADOR->setCurrentIndex(tipo);
        // setCurrentIndex() does not emit activated(), the signal of a user's choice, so the
        // handler is called by hand.
        f.cbbGERENCIADORChange();
        f.dbchkSTATUS->setChecked(ativo);
        f.BitBtnOKFicha->click();
    }
    std::shared_ptr<test::RecordingMessageHook> mensagens = test::RecordingMessageHook::install();
};

} // namespace

// ---- the wrapper and its prompts

TEST(TEFWrapper, CliSiTefComValoresFixosQualquerQueSejaODigitado)
{
    // The store, terminal and address set below differ on purpose from what the library must
    // receive: localhost, 00000000 and SE000001. If one of the typed values were passed on, the
    // recorded call would show it.
    AmbienteCliSiTef amb;
    const QString ini = amb.temporario.filePath(QStringLiteral("tavilTEF.ini"));
    GravaIni(ini, PastaCliSiTef());
    TFscTEF tef(4);
    EXPECT_EQ(tef.Tipo(), gpCliSiTef);
    tef.ArquivoConfiguracao = ini;
    tef.FscTEF->SetPathBackup(amb.temporario.filePath(QStringLiteral("TEF")));
    tef.sCodLoja = QStringLiteral("12345678");
    tef.sTerminal = QStringLiteral("AB000009");
    tef.sIP = QStringLiteral("servidor.loja");
    tef.Inicializa();
    EXPECT_TRUE(tef.FscTEF->Inicializado());
    EXPECT_EQ(amb.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx")),
              QStringList({"localhost|00000000|SE000001|0|"}));
    // the no-printer host
    EXPECT_EQ(tef.FscTEF->InfoECFAsString(ineEstadoECF), QStringLiteral("O"));
    EXPECT_EQ(tef.FscTEF->InfoECFAsString(ineSubTotal), QStringLiteral("0"));
    EXPECT_EQ(tef.FscTEF->InfoECFAsString(ineTotalAPagar), QStringLiteral("0"));
    // The host without a printer answers the state and total queries with fixed values, but a
    // command to open a report is refused with an exception.
    EXPECT_THROW(tef.FscTEF->ComandarECF(opeAbreGerencial), EFscTEFDECF);
    TFscTEFDReq req;
    req.SetHeader(QStringLiteral("CRT"));
    // The handler is called directly on a request built by hand, so field 777-777 is checked
    // without sending a transaction.
    tef.FscTEF->OnAntesFinalizarRequisicao(req);
    EXPECT_EQ(req.Conteudo.LeInformacao(777, 777).AsString(), QStringLiteral("TESTE REDECARD"));
    int item = 0;
    // Pairs of manager type and expected item. Types 1 and 4 give their own number, 6 gives 10,
    // and 9 ends at 0.
    for (const auto &[tipo, esperado] : std::vector<std::pair<int, int>>{{1, 1}, {4, 4}, {6, 10}, {9, 0}}) {
        TFscTEF outro(tipo);
        // Reset for each type; otherwise the 10 left by type 6 would still be there when type 9 is
        // checked.
        item = 0;
        outro.CliDTEFObtemInformacao(item);
        EXPECT_EQ(item, esperado) << tipo;
    }
}

// An amount is checked twice: key by key while it is typed, and as a whole when the button is
// pressed.
TEST(TEFWrapper, CampoDeValorComecaEmZeroERecusaLetras)
{
    auto mensagens = test::RecordingMessageHook::install();
    TObtemCampoSitef f;
    f.Operacao = tcDouble;
    f.Panel1->setText(QStringLiteral("Valor do saque"));
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("0,00"));
    test::saveScreenshot(&f, QStringLiteral("tef_campo_valor"));
    f.Edit1->clear();
    // The letters a, b and x are dropped and the digits and the comma stay, which leaves "12,5".
    // The field was cleared first so that the initial "0,00" does not mix with the keys.
    QTest::keyClicks(f.Edit1, QStringLiteral("a1b2,5x"));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("12,5"));
    // Set from code and not typed, so that a text with two commas reaches the check made by the
    // button.
    f.Edit1->setText(QStringLiteral("1,2,3"));
    f.BitBtn1->click();
    EXPECT_TRUE(f.isVisible()); // a value that does not read stays to be mended
    EXPECT_EQ(mensagens->texts().last(), QStringLiteral("Valor inválido: 1,2,3"));
    f.Edit1->setText(QStringLiteral("12,5"));
    f.BitBtn1->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), int(platform::ui::mrOk));
}

// The minimum is enforced on Return and the maximum on each key. With limits 4 and 6, "12" is
// refused and the dialog stays open with its text.
TEST(TEFWrapper, TamanhoMinimoMantemOCampoAberto)
{
    auto mensagens = test::RecordingMessageHook::install();
    TObtemCampoSitef f;
    f.TamanhoMinimo = 4;
    f.TamanhoMaximo = 6;
    ASSERT_TRUE(test::showActive(&f));
    QTest::keyClicks(f.Edit1, QStringLiteral("12"));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(mensagens->texts(), QStringList({"O Tamanho Mínimo para este campo e: 4"}));
    // These keys follow the "12" that the refusal left in place: eight characters in all, of which
    // the first six are kept.
    QTest::keyClicks(f.Edit1, QStringLiteral("345678"));
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("123456")); // no key passes the maximum
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
}

TEST(TEFWrapper, MenuEscolhaEVoltar)
{
    TFscTEF tef(4);
    const QStringList opcoes = {QStringLiteral("1:Credito"), QStringLiteral("2:Debito")};
    // Starts outside the list, so a result of 1 can only come from the choice and an untouched -1
    // shows that nothing was chosen.
    int item = -1;
    bool voltar = false;
    QuandoAbrir([](QWidget *w) {
        auto *menu = qobject_cast<TMenuCliSiTEF *>(w);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->ListBox1->currentRow(), 0);
        EXPECT_EQ(menu->Panel1->text(), QStringLiteral("Forma de pagamento"));
        test::saveScreenshot(menu, QStringLiteral("tef_menu_clisitef"));
        // Down moves from row 0 to row 1, and Return accepts it. The item returned is this
        // zero-based row, not the number in the option's text: "2:Debito" gives 1.
        QTest::keyClick(menu->ListBox1, Qt::Key_Down);
        QTest::keyClick(menu->ListBox1, Qt::Key_Return);
    });
    tef.CliSiTefExibeMenu(QStringLiteral("Forma de pagamento"), opcoes, item, voltar);
    EXPECT_EQ(item, 1);
    EXPECT_FALSE(voltar);

    item = -1;
    // BitBtn3 goes back: it sets the flag and leaves the item as the caller passed it.
    QuandoAbrir([](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("BitBtn3"))->click(); });
    tef.CliSiTefExibeMenu(QStringLiteral("Forma de pagamento"), opcoes, item, voltar);
    EXPECT_TRUE(voltar);
    EXPECT_EQ(item, -1);
}

TEST(TEFWrapper, CampoPeloWrapper)
{
    TFscTEF tef(4);
    // The caller's text is both input and output: it fills the field when the prompt opens and
    // receives what was typed.
    QString resposta = QStringLiteral("pre");
    bool digitado = false, voltar = false;
    QuandoAbrir([](QWidget *w) {
        auto *f = qobject_cast<TObtemCampoSitef *>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Edit1->text(), QStringLiteral("pre"));
        EXPECT_EQ(f->TipoCampo, 500);
        test::saveScreenshot(f, QStringLiteral("tef_campo_clisitef"));
        f->Edit1->setText(QStringLiteral("4321"));
        f->BitBtn1->click();
    });
    tef.CliSiTefObtemCampo(QStringLiteral("Codigo do supervisor"), 0, 10, 500, tcString, resposta, digitado,
                           voltar);
    EXPECT_TRUE(digitado);
    EXPECT_FALSE(voltar);
    EXPECT_EQ(resposta, QStringLiteral("4321"));
    // Both variables keep the values of the first call, true and "4321". Leaving by BitBtn2 must
    // therefore turn the flag to false by itself, and must not touch the answer.
    QuandoAbrir([](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("BitBtn2"))->click(); });
    tef.CliSiTefObtemCampo(QStringLiteral("Codigo"), 0, 10, 500, tcString, resposta, digitado, voltar);
    EXPECT_FALSE(digitado);
    EXPECT_EQ(resposta, QStringLiteral("4321"));
}

// ---- the TEF settings

TEST(TEFConfiguracao, SemArquivoMostraOPainelDeArquivoEGravaAsSeisChaves)
{
    AmbienteCliSiTef amb;
    const QString ini = amb.temporario.filePath(QStringLiteral("tavilTEF.ini"));
    {
        // This form lives in a block of its own, so that it is gone before the file is read back
        // and a second form is opened.
        TfrmConfigTefFsc f;
        f.ArquivoIni = ini;
        ASSERT_TRUE(test::showActive(&f));
        EXPECT_EQ(f.cbTEF->currentIndex(), 0);
        EXPECT_TRUE(f.PanelArq->isVisible());
        EXPECT_FALSE(f.PanelSitef->isVisible());
        EXPECT_TRUE(f.edReq->text().isEmpty());
        EXPECT_EQ(f.edCodLoja->maxLength(), 8);
        // Replaces the folder dialog, which would otherwise wait for a user. With the request
        // folder still empty, the search starts at "/". The member is static, so an assignment
        // stays in force for later forms too.
        TfrmConfigTefFsc::EscolhePasta = [](QWidget *, const QString &titulo, const QString &inicio) {
            EXPECT_EQ(titulo, QStringLiteral("Selecione uma pasta"));
            EXPECT_EQ(inicio, QStringLiteral("/"));
            return QStringLiteral("/srv/tef/req");
        };
        f.BitBtn2->click();
        // An empty string is how the picker reports that no folder was chosen.
        TfrmConfigTefFsc::EscolhePasta = [](QWidget *, const QString &, const QString &) {
            return QString();
        };
        f.BitBtn3->click(); // nothing chosen: the folder stays
        f.edResp->setText(QStringLiteral("/srv/tef/resp"));
        f.cbTEF->setCurrentIndex(1);
        EXPECT_TRUE(f.PanelSitef->isVisible());
        EXPECT_FALSE(f.PanelArq->isVisible());
        // Ten digits are typed against a limit of eight, so 12345678 is what the file must hold.
        // Typed keys are needed to exercise the limit as a user meets it.
        QTest::keyClicks(f.edCodLoja, QStringLiteral("1234567890"));
        f.edTerminal->setText(QStringLiteral("SE000002"));
        f.edEndereco->setText(QStringLiteral("10.1.1.1"));
        test::saveScreenshot(&f, QStringLiteral("tef_configuracao"));
        f.BitBtn4->click();
        EXPECT_FALSE(f.isVisible());
    }
    platform::IniFile arquivo(ini);
    EXPECT_EQ(arquivo.ReadString(QStringLiteral("TEFFSC"), QStringLiteral("CodLoja")),
              QStringLiteral("12345678"));
    // A fresh form has only the file to go by. It also gets back the two folders of the hidden
    // file panel: the save covers both panels, not just the one on show.
    TfrmConfigTefFsc f;
    f.ArquivoIni = ini;
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.cbTEF->currentIndex(), 1);
    EXPECT_TRUE(f.PanelSitef->isVisible());
    EXPECT_EQ(f.edCodLoja->text(), QStringLiteral("12345678"));
    EXPECT_EQ(f.edTerminal->text(), QStringLiteral("SE000002"));
    EXPECT_EQ(f.edEndereco->text(), QStringLiteral("10.1.1.1"));
    EXPECT_EQ(f.edReq->text(), QStringLiteral("/srv/tef/req"));
    EXPECT_EQ(f.edResp->text(), QStringLiteral("/srv/tef/resp"));
}

TEST(TEFConfiguracao, AtivarComESemABiblioteca)
{
    auto &tdb = test::TestDatabase::instance();
    // This test does not use the fixture below, so it sets the global connection itself and clears
    // it at the end.
    shared::ConexaoPrincipal = &tdb.connection();
    auto mensagens = test::RecordingMessageHook::install();
    AmbienteCliSiTef amb;
    const QString ini = amb.temporario.filePath(QStringLiteral("tavilTEF.ini"));
    GravaIni(ini, PastaCliSiTef());
    TfrmConfigTefFsc f;
    f.ArquivoIni = ini;
    ASSERT_TRUE(test::showActive(&f));
    f.BitBtn1->click();
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Ativo"));
    EXPECT_TRUE(f.lblStatus->styleSheet().contains(QStringLiteral("green")));
    EXPECT_TRUE(mensagens->texts().isEmpty());
    test::saveScreenshot(&f, QStringLiteral("tef_configuracao_ativo"));

    const QString vazia = amb.temporario.filePath(QStringLiteral("sem_biblioteca"));
    // The folder exists but has no library in it, so what fails is the loading and not the path.
    QDir().mkpath(vazia);
    GravaIni(ini, vazia);
    // The same form is used again with only the file changed. The message names the new folder,
    // which shows that each activation takes the folder from the file as it stands then.
    f.BitBtn1->click();
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("Inativo"));
    EXPECT_TRUE(f.lblStatus->styleSheet().contains(QStringLiteral("red")));
    ASSERT_FALSE(mensagens->texts().isEmpty());
    EXPECT_TRUE(mensagens->texts().last().startsWith(
        QStringLiteral("Erro ao carregar a função:ConfiguraIntSiTefInterativoEx de: ") + vazia));
    // The waiting window must not be left behind when the activation fails.
    EXPECT_TRUE(f.findChildren<TfrmCarregando *>().isEmpty());
    test::saveScreenshot(&f, QStringLiteral("tef_configuracao_inativo"));
    shared::ConexaoPrincipal = nullptr;
}

// ---- the managers

TEST_F(Gerenciadores, AtivarOutroDoMesmoTipoPerguntaESimDeixaSoONovo)
{
    // Two active managers of different kinds. Only the one of kind 1 conflicts with the manager to
    // be included, so a single question is expected.
    Insere(QStringLiteral("SiTef antigo"), 1, QStringLiteral("A"), 1);
    Insere(QStringLiteral("Dial"), 0, QStringLiteral("A"), 2);
    TFCadGerenciadoresTEF f(nullptr, &c());
    ASSERT_TRUE(test::showActive(&f));
    EXPECT_EQ(f.cdsCadastro.recordCount(), 2);
    mensagens->answers = {platform::AnswerYes};
    Inclui(f, QStringLiteral("SiTef loja"), 1, true);
    ASSERT_EQ(mensagens->entries().size(), 1u);
    EXPECT_EQ(mensagens->entries()[0].text,
              QStringLiteral("O TEF \"SiTef antigo\" já está ativo para esse gerenciador. "
                             "Deseja inativa-lo para ativar o TEF \"SiTef loja\"?"));
    EXPECT_EQ(mensagens->entries()[0].caption, QStringLiteral("Atenção"));
    // The old manager of kind 1 goes from A to I, the one of kind 0 keeps its A, and the new row
    // takes the next sequence, 2 + 1 = 3.
    EXPECT_EQ(Linhas(c()), QStringList({"SiTef antigo|1|I|1", "Dial|0|A|2", "SiTef loja|1|A|3"}));
    EXPECT_EQ(f.cdsCadastro.recordCount(), 3);
    // After the save the dataset stands on the new record, not on the first.
    EXPECT_EQ(f.cdsCadastroDESCRICAO->asString(), QStringLiteral("SiTef loja"));
    test::saveScreenshot(&f, QStringLiteral("tef_gerenciadores"));

    // No keeps the card open and writes nothing
    mensagens->answers = {platform::AnswerNo};
    Inclui(f, QStringLiteral("SiTef novo"), 1, true);
    EXPECT_TRUE(f.PanelFicha->isVisible());
    EXPECT_EQ(Linhas(c()).size(), 3);
    f.BitBtnCancelarFicha->click();
}

// A description must be unique across kinds: the repeated one is offered as kind 0 while the
// stored one is kind 1, and it is still refused. One made only of blanks counts as empty.
TEST_F(Gerenciadores, DescricaoRepetidaEVazia)
{
    Insere(QStringLiteral("SiTef loja"), 1, QStringLiteral("I"), 1);
    TFCadGerenciadoresTEF f(nullptr, &c());
    ASSERT_TRUE(test::showActive(&f));
    Inclui(f, QStringLiteral("SiTef loja"), 0, false);
    Inclui(f, QStringLiteral("  "), 0, false);
    EXPECT_EQ(mensagens->texts(),
              QStringList({"O TEF \"SiTef loja\" já foi cadastrado.", "Informe o Descrição."}));
    EXPECT_TRUE(f.PanelFicha->isVisible());
    EXPECT_EQ(Linhas(c()), QStringList({"SiTef loja|1|I|1"}));
}

// Follows the sequence numbers from inclusion through moving, deletion and alteration; each step
// starts from the rows the previous one left, so their order matters.
TEST_F(Gerenciadores, OrdemExcluirRenumeraESobeDesce)
{
    TFCadGerenciadoresTEF f(nullptr, &c());
    ASSERT_TRUE(test::showActive(&f));
    Inclui(f, QStringLiteral("Primeiro"), 0, false);
    Inclui(f, QStringLiteral("Segundo"), 1, false);
    Inclui(f, QStringLiteral("Terceiro"), 1, false);
    EXPECT_EQ(Linhas(c()), QStringList({"Primeiro|0|I|1", "Segundo|1|I|2", "Terceiro|1|I|3"}));
    EXPECT_FALSE(f.KvDBEditDescricao->isEnabled());
    // up on the first does nothing
    f.cdsCadastro.setRecNo(1);
    f.BitBtn3->click();
    EXPECT_EQ(Linhas(c()), QStringList({"Primeiro|0|I|1", "Segundo|1|I|2", "Terceiro|1|I|3"}));
    // the second goes up
    f.cdsCadastro.setRecNo(2);
    // Moving up swaps the sequences of two neighbours: Segundo goes from 2 to 1 and Primeiro from
    // 1 to 2. The selection goes with the moved record, so the button can be pressed again for the
    // same manager.
    f.BitBtn3->click();
    EXPECT_EQ(Linhas(c()), QStringList({"Segundo|1|I|1", "Primeiro|0|I|2", "Terceiro|1|I|3"}));
    EXPECT_EQ(f.cdsCadastroDESCRICAO->asString(), QStringLiteral("Segundo"));
    // down on the last does nothing; down on the first moves it
    f.cdsCadastro.setRecNo(3);
    f.BitBtn6->click();
    EXPECT_EQ(Linhas(c()).last(), QStringLiteral("Terceiro|1|I|3"));
    // deleting the first renumbers the others
    f.cdsCadastro.setRecNo(1);
    mensagens->answers = {platform::AnswerYes};
    // Segundo had sequence 1. Once it is gone, Primeiro goes from 2 to 1 and Terceiro from 3 to 2,
    // leaving no gap.
    f.BitBtnExcluir->click();
    EXPECT_EQ(Linhas(c()), QStringList({"Primeiro|0|I|1", "Terceiro|1|I|2"}));
    EXPECT_EQ(f.cdsCadastro.recNo(), 1);
    // altering keeps the description and changes kind and status
    f.cdsCadastro.setRecNo(2);
    f.BitBtnAlterar->click();
    EXPECT_FALSE(f.KvDBEditDescricao->isEnabled());
    EXPECT_EQ(f.cbbGERENCIADOR->currentIndex(), 1);
    f.cbbGERENCIADOR->setCurrentIndex(0);
    f.cbbGERENCIADORChange();
    // Primeiro is of kind 0 as well but inactive, so Terceiro can become active in that kind
    // without displacing another.
    f.dbchkSTATUS->setChecked(true);
    f.BitBtnOKFicha->click();
    EXPECT_EQ(Linhas(c()), QStringList({"Primeiro|0|I|1", "Terceiro|0|A|2"}));
}

// Up and down move the selected manager in the display order even while the grid is sorted by another
// column.
TEST_F(Gerenciadores, SubirComAGradeOrdenadaPorOutraColunaMoveOSelecionado)
{
    TFCadGerenciadoresTEF f(nullptr, &c());
    ASSERT_TRUE(test::showActive(&f));
    Inclui(f, QStringLiteral("Zeta"), 0, false);
    Inclui(f, QStringLiteral("Alfa"), 1, false);
    Inclui(f, QStringLiteral("Meio"), 1, false);
    Q_EMIT f.DBGridCadastro->titleClick(1); // by description: Alfa, Meio, Zeta
    f.cdsCadastro.setRecNo(2);
    ASSERT_EQ(f.cdsCadastroDESCRICAO->asString(), QStringLiteral("Meio"));
    // The sequences are Zeta 1, Alfa 2, Meio 3. Meio trades places with Alfa, the one before it in
    // sequence, and becomes 2; Zeta keeps 1 although the grid shows it last.
    f.BitBtn3->click();
    EXPECT_EQ(Linhas(c()), QStringList({"Zeta|0|I|1", "Meio|1|I|2", "Alfa|1|I|3"}));
    EXPECT_EQ(f.cdsCadastroDESCRICAO->asString(), QStringLiteral("Meio"));
    // the first in the display order does not go up, wherever a sort put it
    Q_EMIT f.DBGridCadastro->titleClick(1);
    // Found by description, because its row number depends on how the grid is sorted at that
    // moment.
    f.cdsCadastro.locate(QStringLiteral("DESCRICAO"), QStringLiteral("Zeta"));
    f.BitBtn3->click();
    EXPECT_EQ(Linhas(c()), QStringList({"Zeta|0|I|1", "Meio|1|I|2", "Alfa|1|I|3"}));
    // down on the last of the display order does nothing
    Q_EMIT f.DBGridCadastro->titleClick(1);
    f.cdsCadastro.locate(QStringLiteral("DESCRICAO"), QStringLiteral("Alfa"));
    f.BitBtn6->click();
    EXPECT_EQ(Linhas(c()), QStringList({"Zeta|0|I|1", "Meio|1|I|2", "Alfa|1|I|3"}));
}

// Activating a manager in place of another takes two writes, the old one set to inactive and the
// new one inserted. Both must be kept or neither, or the kind would be left with no active
// manager.
TEST_F(Gerenciadores, FalhaNaSegundaEscritaDeixaATabelaComoEstava)
{
    // Inserted before the trigger exists, since the trigger refuses every insert into the table.
    Insere(QStringLiteral("SiTef antigo"), 1, QStringLiteral("A"), 1);
    platform::db::Query(c(), QStringLiteral("create exception EX_TESTE_GERENC_TEF 'recusado pelo teste'"))
        .execute();
    // The trigger acts on inserts only: the update of the old manager goes through and the failure
    // comes at the second write.
    platform::db::Query(
        c(), QStringLiteral("create trigger TR_TESTE_GERENC_TEF for TB_CONFIG_GERENC_TEF before insert "
                            "as begin exception EX_TESTE_GERENC_TEF; end"))
        .execute();
    TFCadGerenciadoresTEF f(nullptr, &c());
    ASSERT_TRUE(test::showActive(&f));
    mensagens->answers = {platform::AnswerYes};
    Inclui(f, QStringLiteral("SiTef loja"), 1, true);
    // Dropped before the checks, so that an ASSERT that ends the test early cannot leave the
    // trigger in the database the other tests share. The trigger goes first because it depends on
    // the exception.
    platform::db::Query(c(), QStringLiteral("drop trigger TR_TESTE_GERENC_TEF")).execute();
    platform::db::Query(c(), QStringLiteral("drop exception EX_TESTE_GERENC_TEF")).execute();
    // Status A shows that the update already made was undone together with the refused insert.
    EXPECT_EQ(Linhas(c()), QStringList({"SiTef antigo|1|A|1"}));
    // The question about the active manager and then the error, which carries the database's own
    // text after the fixed first line.
    ASSERT_EQ(mensagens->texts().size(), 2);
    EXPECT_TRUE(
        mensagens->texts().last().startsWith(QStringLiteral("Não foi possível gravar os dados.\r\n")));
    EXPECT_TRUE(mensagens->texts().last().contains(QStringLiteral("recusado pelo teste")));
    EXPECT_TRUE(f.PanelFicha->isVisible());
}
