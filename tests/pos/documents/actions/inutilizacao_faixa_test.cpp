// Voiding a range of NFC-e numbers at the tax-authority stand-in: the numbers voided one at a time, a refused
// one listed while the run goes on, the refusal above the next number ending it; the dialog's checks and its
// road from the issued-sales window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include "aplicacao.h"
#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/image_button.h"
#include "pos/documents/actions/envio_documento.h"
#include "pos/documents/actions/inutilizacao_faixa.h"
#include "pos/documents/ui/form_inutilizar.h"
#include "pos/documents/ui/form_vendas_emitidas.h"
#include "pos/nfce/nfce.h"
#include "pos/settings/supervisor_rules.h"
#include "pos/station/station_files.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;

namespace {

// With 31 characters it passes the dialog's minimum of 15.
const QString kJustificativa = QStringLiteral("Falha na impressao do documento");

// The tests save real sales and work out the range from the numbers those received, so nothing
// depends on where the numbering starts. The results are read from the sales' stored status, the
// returned lists and the authority's voiding log.
class InutilizacaoFaixaTest : public EnvioNFCeTest
{
protected:
    void SetUp() override
    {
        EnvioNFCeTest::SetUp();
        ambiente(QStringLiteral("1"));
    }
    // Reads the number the sale received when it was saved. The ranges are made of these numbers,
    // not of sale ids.
    int numero(int id)
    {
        return Valor(loja(), QStringLiteral("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1").arg(id))
            .toInt();
    }
    pos::TContextoAcoes contexto()
    {
        pos::TContextoAcoes ctx(loja());
        ctx.criaNFCe = [this] { return nfce(); };
        return ctx;
    }
    // Three consecutive sales; the middle one the authority authorised while the database lost it, so
    // the authority refuses its number.
    std::array<int, 3> tresVendas()
    {
        // A braced list is evaluated from left to right, so v[0], v[1] and v[2] are saved in that
        // order and their numbers rise with the index.
        std::array<int, 3> v{gravaVenda(), gravaVenda(), gravaVenda()};
        EXPECT_TRUE(nfce()->EnviarNFCe(v[1]));
        // Clears the stored status only after the authority has authorised the sale. The database
        // then shows it as open, while its number is already used at the authority.
        Executa(loja(), QStringLiteral("update TB_NFE set STATUS = null where ID_NFVENDA = %1").arg(v[1]));
        return v;
    }
};

} // namespace

TEST_F(InutilizacaoFaixaTest, NumeroRecusadoNoMeioEListadoEOsOutrosInutilizados)
{
    const auto v = tresVendas();
    auto ctx = contexto();
    QStringList progresso;
    QList<int> desfeitas;
    // The range is given by its first and last number, both included. The two callbacks record the
    // progress and the sales whose numbers were voided.
    const auto r = pos::InutilizaFaixaNFCe(
        numero(v[0]), numero(v[2]), 1, 65, kJustificativa, QStringLiteral("1"), ctx,
        [&](int i, int n) { progresso << pos::TextoProgressoInutilizacao(i, n); },
        [&](int venda) { desfeitas << venda; });
    EXPECT_EQ(r.inutilizadas, (QList<int>{numero(v[0]), numero(v[2])}));
    // The callback receives sale ids, not document numbers, and is not called for the refused one
    // in the middle.
    EXPECT_EQ(desfeitas, (QList<int>{v[0], v[2]}));
    EXPECT_EQ(r.erros, QStringList{QStringLiteral("Nota: %1 - Erro: 241 - Rejeição: Um número da faixa já foi "
                                                  "utilizado")
                                       .arg(numero(v[1]))});
    // A refused number is listed in erros but does not count as fatal, so the third number is
    // still processed.
    EXPECT_TRUE(r.erroFatal.isEmpty());
    // The refused number counts as a step as well, so the progress reaches 3/3.
    EXPECT_EQ(progresso, (QStringList{QStringLiteral("Aguarde. Processando NFCes: 1/3"),
                                      QStringLiteral("Aguarde. Processando NFCes: 2/3"),
                                      QStringLiteral("Aguarde. Processando NFCes: 3/3")}));
    EXPECT_EQ(status(v[0]), QStringLiteral("102"));
    // The refused sale keeps its null status, which is read back as an empty text.
    EXPECT_EQ(status(v[1]), QString());
    EXPECT_EQ(status(v[2]), QStringLiteral("102"));
    EXPECT_TRUE(pos::ResumoInutilizacao(r).startsWith(
        QStringLiteral("Algumas notas não puderam ser inutilizadas. Verifique: \r\r\nNota: ")));
}

TEST_F(InutilizacaoFaixaTest, AcimaDaProximaEncerraAFaixa)
{
    const int id = gravaVenda();
    // If the sale has number 5, the next one is 6 and the range tried is 7 to 11: five numbers,
    // all above the next.
    const int acima = numero(id) + 2; // the next number is numero(id) + 1
    auto ctx = contexto();
    const auto r = pos::InutilizaFaixaNFCe(acima, acima + 4, 1, 65, kJustificativa, QStringLiteral("1"), ctx);
    EXPECT_TRUE(r.inutilizadas.isEmpty());
    ASSERT_EQ(r.erros.size(), 1); // the numbers after it are not tried
    EXPECT_EQ(r.erros.front(), QStringLiteral("Nota: %1 - Erro: Não é possível inutilizar uma nota fiscal "
                                              "superior a próxima.")
                                   .arg(acima));
    // The refusal is decided before anything is sent, so the authority's log stays empty.
    EXPECT_TRUE(sefaz->voidingLog().empty());
}

TEST_F(InutilizacaoFaixaTest, RecusasDoDialogo)
{
    struct Caso
    {
        const char *inicial, *final, *serie, *justificativa, *texto;
    };
    // The first three cases leave out one field each. The 15 blanks and the padded "abc" reach the
    // minimum only through their spaces, so they show that the length is taken without the
    // surrounding ones. The last case, with 18 characters and a rising range, is accepted, which
    // an empty text means.
    const Caso casos[] = {
        {"", "12", "1", "Falha na impressao", "Preencha todos os campos antes de continuar!"},
        {"10", "", "1", "Falha na impressao", "Preencha todos os campos antes de continuar!"},
        {"10", "12", "", "Falha na impressao", "Preencha todos os campos antes de continuar!"},
        {"10", "12", "1", "curta", "Justificativa inválida.\rMínimo 15 caracteres"},
        {"10", "12", "1", "               ", "Justificativa inválida.\rMínimo 15 caracteres"},
        {"10", "12", "1", "   abc          ", "Justificativa inválida.\rMínimo 15 caracteres"},
        {"12", "10", "1", "Falha na impressao", "Número final não pode ser menor que número inicial!"},
        {"10", "12", "1", "Falha na impressao", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.justificativa);
        EXPECT_EQ(pos::RecusaInutilizacao(QString::fromUtf8(c.inicial), QString::fromUtf8(c.final),
                                          QString::fromUtf8(c.serie), QStringLiteral("65"),
                                          QString::fromUtf8(c.justificativa)),
                  QString::fromUtf8(c.texto));
    }
}

// From the window: "Inutilizar" on the row opens the dialog with its number and series; the range with the
// refused middle number leaves the summary and the dialog open.
TEST_F(InutilizacaoFaixaTest, JanelaAbreODialogoComALinhaEMostraOResumo)
{
    test::AplicacaoAcoes();
    const auto v = tresVendas();
    pos::TOpcoesVendasEmitidas o;
    o.uf = QStringLiteral("SP");
    o.tipoCFe = QStringLiteral("NFCE");
    o.criaNFCe = [this] { return nfce(); };
    bool aberto = false;
    // Starts at -1 so that the final 0 can only have come from the dialog.
    int resultado = -1;
    // Replaces the modal loop: the dialog is shown, checked, filled in and clicked within this
    // function, so its state can be examined right after the run.
    o.executaModal = [&](QDialog &d) {
        auto *f = dynamic_cast<pos::TFormInutilizar *>(&d);
        if (!f)
            return d.exec();
        aberto = true;
        f->show();
        EXPECT_EQ(f->EditNumNfe->text(), QString::number(numero(v[0])));
        EXPECT_EQ(f->EditSerNfe->text(), QStringLiteral("1"));
        EXPECT_EQ(f->EditModNfe->text(), QStringLiteral("65"));
        EXPECT_FALSE(f->EditModNfe->isEnabled());
        // Leaving the initial number fills the final one.
        f->edtNumFinal->clear();
        // The event is sent directly, because a test cannot count on the window system to move the
        // focus.
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(f->EditNumNfe, &saida);
        EXPECT_EQ(f->edtNumFinal->text(), f->EditNumNfe->text());
        f->edtNumFinal->setText(QString::number(numero(v[2])));
        f->EditJustificativa->setText(kJustificativa);
        // Saving an image does not create missing folders, so the folder is made first.
        QDir().mkpath(QStringLiteral("screenshots"));
        f->grab().save(QStringLiteral("screenshots/pos_inutilizar.png"));
        f->bbtProc->click();
        EXPECT_TRUE(f->isVisible()) << "the dialog stays open after a refused number";
        f->grab().save(QStringLiteral("screenshots/pos_inutilizar_resumo.png"));
        // Read before reject(), which sets the result itself and would hide what the button had
        // done.
        resultado = f->result();
        f->reject();
        return 0;
    };
    pos::TFormVendasEmitidas j(loja(), o);
    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), v[0]));
    auto hook = test::RecordingMessageHook::install();
    auto *botao = j.Botao(QStringLiteral("ImageButtoninutilizar"));
    ASSERT_TRUE(botao->isEnabled());
    j.ImageButtoninutilizarClick();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(resultado, 0);
    // One message for the whole range: the refusal is reported in the summary, not number by
    // number.
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_EQ(hook->texts().front(),
              QStringLiteral("Algumas notas não puderam ser inutilizadas. Verifique: \r\r\nNota: %1 - Erro: 241 - "
                             "Rejeição: Um número da faixa já foi utilizado")
                  .arg(numero(v[1])));
    EXPECT_EQ(status(v[0]), QStringLiteral("102"));
    EXPECT_EQ(status(v[2]), QStringLiteral("102"));
}

TEST_F(InutilizacaoFaixaTest, HomologacaoUsaASerie99)
{
    test::AplicacaoAcoes();
    ambiente(QStringLiteral("2"));
    pos::TFormInutilizar f(loja());
    // The number and series are set before show(), as the fields are read right after it. In
    // environment "2" the number 10 is kept, but the given series 1 is replaced by 99.
    f.sNumero = QStringLiteral("10");
    f.sSerie = QStringLiteral("1");
    f.show();
    EXPECT_EQ(f.EditNumNfe->text(), QStringLiteral("10"));
    EXPECT_EQ(f.EditSerNfe->text(), QStringLiteral("99"));
}

// The supervisor's prompt for code 2: a copy never processed is refused before it is asked; a refused prompt
// opens no dialog and voids nothing.
TEST_F(InutilizacaoFaixaTest, SupervisorPerguntadoDepoisDaGuardaERecusaNaoFazNada)
{
    test::AplicacaoAcoes();
    platform::IniFile ini(pos::ArquivoIniEstacao());
    ASSERT_TRUE(ini.WriteString(QStringLiteral("SUPERVISOR"), QStringLiteral("ID"), QStringLiteral("3")));
    ASSERT_TRUE(ini.UpdateFile());
    // Refuses each time and counts how often it was asked, which tells a skipped prompt from a
    // refused one.
    struct Pedido : pos::IPedidoSenhaSupervisor
    {
        int vezes = 0;
        bool confirmaSenha() override
        {
            ++vezes;
            return false;
        }
    };
    // The test keeps its own shared pointer, so the count can still be read after the prompt has
    // been handed over.
    auto pedido = std::make_shared<Pedido>();
    pos::DefinePedidoSenhaSupervisor(pedido);
    const int pendente = gravaVenda();
    const int copia = gravaVenda();
    // Without its TB_NFE row the sale is listed with CLONADO_NPROC "S", which the check before the
    // first click confirms.
    Executa(loja(), QStringLiteral("delete from TB_NFE where ID_NFVENDA = %1").arg(copia));
    pos::TOpcoesVendasEmitidas o;
    o.uf = QStringLiteral("SP");
    o.tipoCFe = QStringLiteral("NFCE");
    int dialogos = 0;
    // The comma counts the dialog and then returns 0, so none is really opened.
    o.executaModal = [&](QDialog &) { return ++dialogos, 0; };
    pos::TFormVendasEmitidas j(loja(), o);
    auto hook = test::RecordingMessageHook::install();

    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), copia));
    ASSERT_EQ(j.CampoAtual(QStringLiteral("CLONADO_NPROC")), QStringLiteral("S"));
    j.ImageButtoninutilizarClick();
    // The copy is turned away by its own message, before the supervisor is asked.
    EXPECT_EQ(pedido->vezes, 0);
    ASSERT_EQ(hook->texts().size(), 1);
    EXPECT_TRUE(hook->texts().front().startsWith(QStringLiteral("Opção não disponível para NFCe clonada")))
        << hook->texts().front().toStdString();

    ASSERT_TRUE(j.Lista().locate(QStringLiteral("ID_NFVENDA"), pendente));
    j.ImageButtoninutilizarClick();
    // The ordinary sale passes that guard, so the prompt is asked exactly once. Its refusal ends
    // the action before any dialog opens.
    EXPECT_EQ(pedido->vezes, 1);
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(sefaz->voidingLog().empty());
    EXPECT_EQ(status(pendente), QString());
    // Removes the prompt and the station file, which would otherwise stay in force for later
    // tests.
    pos::DefinePedidoSenhaSupervisor(nullptr);
    QFile::remove(pos::ArquivoIniEstacao());
}
