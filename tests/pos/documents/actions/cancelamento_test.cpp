// "Cancelar NFCe": the checks before anything is sent, then the authority's cancellation and its writes as
// one transaction, "Concluído!" and the outside refunds only after the commit.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "aplicacao.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/image_button.h"
#include "pos/documents/ui/form_busca_nfce.h"
#include "pos/documents/ui/form_cancelar.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/settings/supervisor_rules.h"
#include "pos/station/station_files.h"

#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "platform/db/connection.h"
#include "pos/documents/actions/cancelamento.h"
#include "fiscal/dfe/field_validators.h"
#include "pos/nfce/nfce.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;

namespace {

// Cancels authorised sales through pos::CancelaNFCe and through its windows, against the fixture's
// database and a scripted authority. A sale is first saved and sent; the cancellation then asks
// the authority, writes its rows in one transaction, and only after that shows "Concluído!" and
// calls for refunds. The tests compare three places: the database, the authority's event log and
// the recorded messages. Window tests need the QApplication before their first widget, and replace
// modal execution by a callback that plays the user.
const QString kJustificativa = QStringLiteral("Cliente desistiu ago"); // 20 characters

class CancelamentoTest : public EnvioNFCeTest
{
protected:
    // Sends a new sale and returns its id. The stock of 99 is the starting point of the later
    // checks: an accepted cancellation brings it back to 100, a failed one leaves it at 99. EXPECT
    // is used because gtest's ASSERT macros cannot return from a function that has a result.
    int autorizada()
    {
        ambiente(QStringLiteral("1"));
        const int id = gravaVenda();
        EXPECT_TRUE(nfce()->EnviarNFCe(id));
        EXPECT_EQ(estoque(1), QStringLiteral("99"));
        return id;
    }
    // The context builds its NFC-e object through a factory that captures this fixture, so it must
    // not outlive the test that asked for it.
    pos::TContextoAcoes contexto()
    {
        pos::TContextoAcoes ctx(loja());
        ctx.idPdvTela = 1;
        ctx.criaNFCe = [this] { return nfce(); };
        return ctx;
    }
    // The table name is pasted into the statement, since SQL takes no parameter there; pass
    // literals only. The count comes back as text, hence the comparisons with "0" and "1".
    QString contagem(const char *tabela)
    {
        return Valor(loja(), QStringLiteral("select count(*) from %1").arg(QLatin1String(tabela)));
    }
};

} // namespace

TEST_F(CancelamentoTest, AceitoGravaTudoEstornaDepoisDoCommitEMostraConcluido)
{
    const int id = autorizada();
    // Installed after the sale was sent, so that the recorded texts belong to the cancellation
    // alone.
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    int estornos = 0;
    QString statusNoEstorno;
    // The empty third field is the substitute's key; left empty, it is not put through the key
    // check and the cancellation goes on.
    const bool r = pos::CancelaNFCe({id, kJustificativa, QString()}, ctx, [&](int venda) {
        ++estornos;
        EXPECT_EQ(venda, id);
        // Read inside the callback, because a check after the return could not tell whether the
        // refund ran before or after the status changed from 100 to 135.
        statusNoEstorno = status(id); // committed before
    });
    EXPECT_TRUE(r) << hook->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(status(id), QStringLiteral("135"));
    EXPECT_EQ(contagem("TB_NFE_CANC"), QStringLiteral("1"));
    EXPECT_EQ(estoque(1), QStringLiteral("100"));
    // The three marks are joined so that one comparison covers them. A null in any of them makes
    // the whole SQL concatenation null, which fails the check too.
    EXPECT_EQ(Valor(loja(), QStringLiteral("select ENVIADO_CUPOM || '/' || ENVIADO_FECHAMENTO || '/' || "
                                           "CODRETORNO_CUPOM from TB_NFE_SCANNTECH where IDNFE = %1")
                                .arg(id)),
              QStringLiteral("0/0/0"));
    EXPECT_EQ(estornos, 1);
    EXPECT_EQ(statusNoEstorno, QStringLiteral("135"));
    // last() must not be called on an empty list, so this has to stop the test first.
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Concluído!"));
}

TEST_F(CancelamentoTest, RejeicaoNaoMostraConcluidoNemEstorna)
{
    const int id = autorizada();
    test::SefazEventScript script;
    // The answer is scripted for this sale's key, so the authority takes the request and answers
    // it with 573. The cashier's text must then begin with that same number.
    script.keyStatus[chave(id)] = 573;
    sefaz->events(script);
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    int estornos = 0;
    EXPECT_FALSE(pos::CancelaNFCe({id, kJustificativa, QString()}, ctx, [&](int) { ++estornos; }));
    EXPECT_EQ(estornos, 0);
    EXPECT_FALSE(hook->texts().contains(QStringLiteral("Concluído!")));
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("573 - ")));
    // A refusal leaves the sale as authorised: status still 100 and no cancellation row.
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_EQ(contagem("TB_NFE_CANC"), QStringLiteral("0"));
}

// Covers the gap between the two sides: the authority has accepted, then a local write fails. All
// local writes must be undone, no refund may start, and the cashier has to learn that the
// cancellation did count at the authority.
TEST_F(CancelamentoTest, FalhaDepoisDoAceiteNaoGuardaNadaENaoEstorna)
{
    const int id = autorizada();
    // The exception comes first because the trigger names it, and for the same reason the trigger
    // is dropped before it. The trigger fires on insert and on update, so it stops the promotions
    // mark whichever way it is written.
    Executa(loja(), QStringLiteral("create exception E_TESTE_CANC 'falha forcada'"));
    Executa(loja(), QStringLiteral("create trigger TR_TESTE_CANC for TB_NFE_SCANNTECH before insert or update as "
                                   "begin exception E_TESTE_CANC; end"));
    auto hook = test::RecordingMessageHook::install();
    auto ctx = contexto();
    int estornos = 0;
    const bool r = pos::CancelaNFCe({id, kJustificativa, QString()}, ctx, [&](int) { ++estornos; });
    // Dropped before the checks, since a failing ASSERT below would leave the test early and skip
    // this.
    Executa(loja(), QStringLiteral("drop trigger TR_TESTE_CANC"));
    Executa(loja(), QStringLiteral("drop exception E_TESTE_CANC"));
    EXPECT_FALSE(r);
    EXPECT_EQ(estornos, 0);
    EXPECT_EQ(sefaz->eventLog().size(), 1u); // the authority did cancel
    // Status, cancellation row and stock are checked together: with separate commits, one of them
    // could have survived the error raised by the trigger.
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_EQ(contagem("TB_NFE_CANC"), QStringLiteral("0"));
    EXPECT_EQ(estoque(1), QStringLiteral("99"));
    EXPECT_FALSE(hook->texts().contains(QStringLiteral("Concluído!")));
    ASSERT_FALSE(hook->texts().isEmpty());
    // A plain database error would suggest that nothing happened, so the text has to name the
    // authority's acceptance.
    EXPECT_TRUE(hook->texts().last().contains(QStringLiteral("aceito pela SEFAZ"))) << hook->texts().last().toStdString();
}

// Each case breaks one rule and leaves the other input acceptable, so the text shown tells which
// check refused it.
TEST_F(CancelamentoTest, RecusasAntesDeEnviar)
{
    const int id = autorizada();
    // These are 43 digits; Modulo11 supplies the 44th, so the key is right by construction and the
    // bad ones are derived from it.
    QString valida = QStringLiteral("3526121122233300018165001000000101100000010");
    valida += QString::number(fiscal::Modulo11(valida));
    struct Caso
    {
        const char *nome;
        QString justificativa;
        QString chave;
        QString texto;
    };
    const QString chaveInvalida = QStringLiteral("Informe uma chave de NFC-e válida.");
    const QString curta = QStringLiteral("Preencha a Justificativa com no mínimo 15 caracteres");
    QString digitoErrado = valida;
    // Index 43 is the check digit. Adding 1 modulo 10 yields a different digit each time, still a
    // digit: 7 becomes 8, 9 becomes 0. Only the check digit rule can refuse this key.
    digitoErrado[43] = QChar(u'0' + (digitoErrado.at(43).digitValue() + 1) % 10);
    // Fifteen blanks reach the minimum length but do not count as text, and "Desistiu agora" has
    // 14 characters, one short of it. Their empty keys show that a missing substitute key is no
    // reason to refuse.
    const std::vector<Caso> casos = {
        {"43 caracteres", kJustificativa, valida.left(43), chaveInvalida},
        {"dígito errado", kJustificativa, digitoErrado, chaveInvalida},
        {"letras", kJustificativa, QString(44, QLatin1Char('A')), chaveInvalida},
        {"15 brancos", QString(15, QLatin1Char(' ')), QString(), curta},
        {"14 caracteres", QStringLiteral("Desistiu agora"), QString(), curta},
    };
    // Guards the table: if the base key were itself invalid, the cases cut from it would be
    // refused for the wrong reason.
    EXPECT_TRUE(pos::ChaveAcessoValida(valida));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new hook for each turn, so that texts() holds the messages of one case and can be
        // compared as a whole list.
        auto hook = test::RecordingMessageHook::install();
        auto ctx = contexto();
        EXPECT_FALSE(pos::CancelaNFCe({id, c.justificativa, c.chave}, ctx));
        EXPECT_EQ(hook->texts(), QStringList{c.texto});
    }
    // Checked once after the loop: none of the five cases may have reached the authority.
    EXPECT_TRUE(sefaz->eventLog().empty());
    EXPECT_EQ(status(id), QStringLiteral("100"));
}

// Through the window: a never-processed row is refused before the supervisor is asked; a refused prompt
// opens nothing; an accepted one opens the dialog on the row, which cancels it.
TEST_F(CancelamentoTest, JanelaPedeSupervisorEAbreODialogoComALinha)
{
    test::AplicacaoAcoes();
    platform::IniFile ini(pos::ArquivoIniEstacao());
    ASSERT_TRUE(ini.WriteString(QStringLiteral("SUPERVISOR"), QStringLiteral("ID"), QStringLiteral("3")));
    ASSERT_TRUE(ini.UpdateFile());
    // Counts how often the password is asked and gives the answer set by the test. It refuses
    // until resposta is changed.
    struct Pedido : pos::IPedidoSenhaSupervisor
    {
        int vezes = 0;
        bool resposta = false;
        bool confirmaSenha() override
        {
            ++vezes;
            return resposta;
        }
    };
    // Ownership is shared with the supervisor rules, so setting resposta later in the test changes
    // the answer of the prompt already registered.
    auto pedido = std::make_shared<Pedido>();
    pos::DefinePedidoSenhaSupervisor(pedido);
    const int id = autorizada();
    const int copia = gravaVenda();
    // Without its TB_NFE row the sale is still listed, but the window treats it as a cloned NFC-e
    // that cannot be cancelled.
    Executa(loja(), QStringLiteral("delete from TB_NFE where ID_NFVENDA = %1").arg(copia));
    pos::TOpcoesVendasEmitidas o;
    o.uf = QStringLiteral("SP");
    o.tipoCFe = QStringLiteral("NFCE");
    o.criaNFCe = [this] { return nfce(); };
    int dialogos = 0;
    // Takes the place of exec(): the dialog arrives already filled for the selected row, the
    // lambda works its controls, and the value returned is what the window takes as the dialog's
    // result. Any other dialog runs normally.
    o.executaModal = [&](QDialog &d) {
        auto *f = dynamic_cast<pos::TFormCancelar *>(&d);
        if (!f)
            return d.exec();
        ++dialogos;
        f->show();
        EXPECT_EQ(f->edtChave->text(), chave(id));
        EXPECT_EQ(f->paginas->currentIndex(), 0);
        EXPECT_FALSE(f->edtChaveRef->isEnabled());
        // The reference key can be typed only while the box is ticked. It is cleared again so that
        // this cancellation goes without a substitute.
        f->chkSubstituicao->setChecked(true);
        EXPECT_TRUE(f->edtChaveRef->isEnabled());
        f->chkSubstituicao->setChecked(false);
        f->mmJustificativa->setPlainText(kJustificativa);
        // Saving an image does not create its folder, and the result of save() is not looked at.
        QDir().mkpath(QStringLiteral("screenshots"));
        f->grab().save(QStringLiteral("screenshots/pos_cancelar_enviar.png"));
        // click() returns after the whole cancellation has run, so Cancelada can be read on the
        // next line.
        f->bbtProc->click();
        EXPECT_TRUE(f->Cancelada);
        return f->result();
    };
    pos::TFormVendasEmitidas j(loja(), o);
    ASSERT_TRUE(j.Botao(QStringLiteral("ImageButtonCancela"))->isEnabled());
    ASSERT_TRUE(j.mnuCancelar->isEnabled());
    auto hook = test::RecordingMessageHook::install();

    // The button acts on the current row, so every click below is preceded by a locate.
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), copia));
    j.ImageButtonCancelaClick();
    // Still zero: the row is checked before the password, so a supervisor is not called for
    // something that would be refused anyway.
    EXPECT_EQ(pedido->vezes, 0);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().front().startsWith(QStringLiteral("Opção não disponível para NFCe clonada")));

    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), id));
    j.ImageButtonCancelaClick();
    // The prompt was asked and said no, so there is no dialog, no event sent and no change of
    // status.
    EXPECT_EQ(pedido->vezes, 1);
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(sefaz->eventLog().empty());
    EXPECT_EQ(status(id), QStringLiteral("100"));

    pedido->resposta = true;
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), id));
    j.ImageButtonCancelaClick();
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(status(id), QStringLiteral("135"));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Concluído!"));
    // The prompt and the station file are shared by the tests of this process; both are put back
    // for those that follow.
    pos::DefinePedidoSenhaSupervisor(nullptr);
    QFile::remove(pos::ArquivoIniEstacao());

    // The list page shows the event sent, for the window's environment.
    pos::TFormCancelar lista(loja());
    // Set before MostraCancelamentos, which lists by this environment. The same event is absent
    // from the window set to "2" further down.
    lista.ambiente = QStringLiteral("1");
    lista.show();
    lista.MostraCancelamentos();
    EXPECT_EQ(lista.paginas->currentIndex(), 1);
    ASSERT_EQ(lista.grdCancelamentos->rowCount(), 1);
    EXPECT_EQ(lista.grdCancelamentos->item(0, 1)->text(), QStringLiteral("135"));
    EXPECT_EQ(lista.grdCancelamentos->item(0, 3)->text(), chave(id));
    // No row was selected by the test, so the list itself has to show the justification of its
    // first event.
    EXPECT_EQ(lista.mmJustificativaEvento->toPlainText(), kJustificativa);
    lista.grab().save(QStringLiteral("screenshots/pos_cancelar_cancelamentos.png"));
    pos::TFormCancelar outroAmbiente(loja());
    outroAmbiente.ambiente = QStringLiteral("2");
    outroAmbiente.show();
    outroAmbiente.MostraCancelamentos();
    EXPECT_EQ(outroAmbiente.grdCancelamentos->rowCount(), 0);
}

// The substitute's finder: only the authorised NFC-e of the environment, newest first, contingency marked;
// OK fills the reference key, cancel empties it.
TEST_F(CancelamentoTest, BuscaListaAsAutorizadasDoAmbienteEPreencheAChave)
{
    test::AplicacaoAcoes();
    ambiente(QStringLiteral("1"));
    const auto emite = [this] {
        const int id = gravaVenda();
        EXPECT_TRUE(nfce()->EnviarNFCe(id));
        return id;
    };
    const int a = emite();
    const int b = emite();
    // Saved but never sent, so it must be missing from the finder. With the sale moved to
    // environment 2 below, four sales leave two rows.
    const int pendente = gravaVenda();
    const int outroAmbiente = emite();
    Executa(loja(), QStringLiteral("update TB_NFE set AMBIENTE = '2' where ID_NFVENDA = %1").arg(outroAmbiente));
    // This row alone makes b a contingency sale for the finder; a has none and reads "Normal".
    Executa(loja(), QStringLiteral("insert into TB_NFCE_NFVENDA_CONTING (ID_CONTING, ID_NFVENDA) values (1, %1)").arg(b));
    pos::TFormBuscaNFCE busca(loja());
    ASSERT_EQ(busca.grdNFCe->rowCount(), 2);
    EXPECT_EQ(busca.grdNFCe->item(0, 3)->text(), chave(b));
    EXPECT_EQ(busca.grdNFCe->item(0, 4)->text(), QStringLiteral("Contingência"));
    EXPECT_EQ(busca.grdNFCe->item(1, 3)->text(), chave(a));
    EXPECT_EQ(busca.grdNFCe->item(1, 4)->text(), QStringLiteral("Normal"));
    (void)pendente;

    pos::TFormCancelar f(loja());
    int resposta = QDialog::Accepted;
    // Picks the second row, which is a, and ends with the current value of resposta. That variable
    // is captured by reference, so the second search can be cancelled.
    f.executaModal = [&](QDialog &d) {
        auto *b2 = dynamic_cast<pos::TFormBuscaNFCE *>(&d);
        EXPECT_NE(b2, nullptr);
        if (b2)
            b2->grdNFCe->selectRow(1);
        return resposta;
    };
    f.show();
    f.chkSubstituicao->setChecked(true);
    // click() on a disabled button does nothing, so without this check a failure below would point
    // at the wrong place.
    ASSERT_TRUE(f.btnBuscar->isEnabled());
    f.btnBuscar->click();
    EXPECT_EQ(f.edtChaveRef->text(), chave(a));
    // The row is still selected in the second search; the dialog's result alone decides that the
    // key is emptied.
    resposta = QDialog::Rejected;
    f.btnBuscar->click();
    EXPECT_EQ(f.edtChaveRef->text(), QString());
}

// The finder from the keyboard and its two buttons: "F3 - OK", Enter in the list and F3 take the row;
// "ESC - Sair" and Esc leave.
TEST_F(CancelamentoTest, BuscaRespondeAosBotoesEAoTeclado)
{
    test::AplicacaoAcoes();
    ambiente(QStringLiteral("1"));
    const int id = gravaVenda();
    ASSERT_TRUE(nfce()->EnviarNFCe(id));
    // Runs one action on a fresh finder and returns its result. Closing must come from the action
    // itself, as nothing else here hides the window.
    const auto resultado = [this](const std::function<void(pos::TFormBuscaNFCE &)> &acao) {
        pos::TFormBuscaNFCE busca(loja());
        busca.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&busca));
        EXPECT_EQ(busca.grdNFCe->rowCount(), 1);
        busca.grdNFCe->setFocus();
        acao(busca);
        // Needed for the Rejected cases: a QDialog that was never closed also has the result 0, so
        // the result alone would not prove that Esc or the button worked.
        EXPECT_FALSE(busca.isVisible());
        return busca.result();
    };
    EXPECT_EQ(resultado([](pos::TFormBuscaNFCE &b) {
                  QTest::mouseClick(b.findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
              }),
              QDialog::Accepted);
    EXPECT_EQ(resultado([](pos::TFormBuscaNFCE &b) { QTest::keyClick(b.grdNFCe, Qt::Key_Return); }),
              QDialog::Accepted);
    EXPECT_EQ(resultado([](pos::TFormBuscaNFCE &b) { QTest::keyClick(b.grdNFCe, Qt::Key_F3); }),
              QDialog::Accepted);
    EXPECT_EQ(resultado([](pos::TFormBuscaNFCE &b) {
                  QTest::mouseClick(b.findChild<QPushButton *>(QStringLiteral("btnSair")), Qt::LeftButton);
              }),
              QDialog::Rejected);
    EXPECT_EQ(resultado([](pos::TFormBuscaNFCE &b) { QTest::keyClick(b.grdNFCe, Qt::Key_Escape); }),
              QDialog::Rejected);
}
