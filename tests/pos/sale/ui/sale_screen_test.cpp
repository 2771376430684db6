// The sale screen's layout, colour schemes and keys through the window (offscreen, keys on the command
// line): the stretching of the design, the scheme chosen at start-up, the message line, the register
// caption, the two states and the key map's actions, and the cash drawer behind the supervisor's password.
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>

#include "../../../fiscal/danfe/pdf_ferramentas.h"
#include "platform/core/program_folder.h"
#include "platform/db/connection.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_output.h"
#include "pos/sale/sale_schemes.h"
#include "pos/sale/ui/cash_opening_receipt.h"
#include "pos/settings/supervisor_rules.h"
#include "pos/shift/ui/supervisor_form.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/pdv.h"
#include "shared/routines/security/supervisor_password.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/text/numbers.h"
#include "standins/cups_server.h"
#include "standins/raw_port_printer.h"
#include "tela_venda_fixture.h"
#include <cups/cups.h>

namespace {

using namespace tela_venda_teste;

// Drives the whole sale window through simulated keys, clicks and direct calls to its timer
// handlers, then reads widgets, caught messages, recorded exits and database rows. A test normally
// sets geometry, parameters, hooks and the modal handler first and then calls cria(), which builds
// the window from them; tela.reset() drops one window before the next is built. The hooks are
// lambdas capturing test locals by reference, so a test can change an answer or the clock while
// the window lives. Parameters, the program folder and the document type outlive a window, which
// is why several tests put them back.
class TelaVendaLayout : public TelaVenda
{
protected:
    // The key goes to the command field and not to the window, so a shortcut travels the same way
    // as typed text.
    void teclas(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(tela->EditComando, tecla, mods);
    }
    // Reads the file named by the window's own configuration, so a window must exist; a missing
    // entry gives an empty string.
    QString esquemaGravado() const
    {
        return shared::LeParametroIni(tela->Configuracoes.sArquivoIni, QStringLiteral("CAIXA"),
                                      QStringLiteral("ESQUEMA"), int(platform::FieldType::ftString),
                                      QString())
            .toString();
    }
    // The file is a parameter because callers write the scheme before cria(), when there is no
    // window to ask for its path.
    void gravaEsquema(const QString &arquivo, const QString &nome)
    {
        shared::GravaParametroIni(arquivo, QStringLiteral("CAIXA"), QStringLiteral("ESQUEMA"),
                                  int(platform::FieldType::ftString), nome);
    }
};

TEST_F(TelaVendaLayout, ProjetoIdenticoEm1024EEsticadoEm1366)
{
    geometria = QRect(0, 0, 1024, 768);
    ASSERT_TRUE(cria());
    // At 1024 by 768 the design's own numbers must come out unscaled; the second half of the test
    // derives its expectations from them.
    EXPECT_EQ(tela->LabelCupom->font().pixelSize(), 20);
    EXPECT_EQ(tela->LabelDisplay->font().pixelSize(), 37);
    EXPECT_EQ(tela->LabelDisplay->pos(), QPoint(30, 90));
    EXPECT_EQ(tela->PanelBotoes->geometry(), QRect(0, 685, 1024, 83));
    EXPECT_EQ(tela->GridCupom->geometry().topLeft(), QPoint(30, 362));
    EXPECT_EQ(tela->ImageLogo->geometry(), QRect(750, 175, 244, 180));
    EXPECT_EQ(tela->geometry().size(), QSize(1024, 768));

    geometria = QRect(0, 0, 1366, 768);
    tela.reset();
    ASSERT_TRUE(cria());
    // The factor comes from the screen's proportions: 20 * (1366 / 768) / 1.34 is about 26.55
    // before rounding. The display's font stays at 37, as the height has not changed.
    EXPECT_EQ(tela->LabelCupom->font().pixelSize(), Arredonda(20 * (1366.0 / 768) / 1.34));
    EXPECT_EQ(tela->LabelDisplay->font().pixelSize(), 37);
    // Horizontal positions use whole-number division: 30 * 1366 / 1024 gives 40, while the
    // vertical 90 is kept.
    EXPECT_EQ(tela->LabelDisplay->pos(), QPoint(30 * 1366 / 1024, 90));
    // 964 * 1366 / 1024 truncates to 1285, less 60 leaves 1225. Multiplying before dividing
    // matters, since 1366 / 1024 alone would truncate to 1.
    EXPECT_EQ(tela->LabelDisplay->width(), 964 * 1366 / 1024 - 60);
    // The stretched width is exactly 1366, so the left edge falls on 0 and the top on 685, as in
    // the design.
    EXPECT_EQ(tela->PanelBotoes->geometry(),
              QRect(1366 - 1024 * 1366 / 1024, 768 - 83, 1024 * 1366 / 1024, 83));
    EXPECT_EQ(tela->PanelCabecalho->width(), 700 * 1366 / 1024);
    EXPECT_EQ(tela->LabelCupom->width() <= tela->PanelCabecalho->width(), true);
    EXPECT_EQ(tela->ImageEsquema->geometry(), QRect(0, 0, 1366, 768));
    EXPECT_EQ(tela->geometry().size(), QSize(1366, 768));
    // The command field lies far below the 768 visible rows: it takes the keys without being seen,
    // and the display label shows what is typed.
    EXPECT_EQ(tela->EditComando->y(), 5000);
    EXPECT_EQ(tela->imgMinimize->pos(), QPoint(1366 - 45, tela->LabelAjuda->y()));
}

TEST_F(TelaVendaLayout, EsquemaAusenteEscolheOVerdeEOGrava)
{
    // Only the green picture is copied, so the pink one named in the station's file cannot be
    // found and a substitute must be picked.
    QTemporaryDir pasta;
    QFile::copy(QDir(platform::programFolder()).filePath(QStringLiteral("EsquemaNFCeVerde.bmp")),
                pasta.filePath(QStringLiteral("EsquemaNFCeVerde.bmp")));
    const QString original = platform::programFolder();
    platform::setProgramFolder(pasta.path());
    gravaEsquema(ArquivoIniEstacao(), QStringLiteral("EsquemaNFCeRosa.bmp"));
    // The result is kept and asserted later: a failing ASSERT leaves the test at once, and the
    // program folder must be restored before that.
    const bool criada = cria();
    platform::setProgramFolder(QString());
    ASSERT_TRUE(criada);
    EXPECT_EQ(tela->EsquemaAtual(), QStringLiteral("EsquemaNFCeVerde.bmp"));
    // The substitute is also written back, so the station's file no longer names the absent
    // picture.
    EXPECT_EQ(esquemaGravado(), QStringLiteral("EsquemaNFCeVerde.bmp"));
    // This number holds red in its lowest byte: 0x336600 is red 00, green 66, blue 33, the same
    // colour the footer label shows below as QColor(0x00, 0x66, 0x33).
    EXPECT_EQ(CorEsquemaTexto, 0x336600u);
    EXPECT_EQ(tela->PanelCabecalho->palette().color(QPalette::Window), QColor(0xDC, 0xED, 0xE8));
    EXPECT_EQ(tela->LabelRodapeNomeCaixa->palette().color(QPalette::WindowText), QColor(0x00, 0x66, 0x33));
    // An empty folder name, set above, brings the default folder back.
    EXPECT_EQ(platform::programFolder(), original);
}

TEST_F(TelaVendaLayout, SemFiguraDeEsquemaAMensagemEOFim)
{
    // The folder is empty, so there is no substitute either: building fails, and the exit is
    // recorded in saidas with code 0 instead of ending the test program.
    QTemporaryDir pasta;
    platform::setProgramFolder(pasta.path());
    const bool criada = cria();
    platform::setProgramFolder(QString());
    EXPECT_FALSE(criada);
    EXPECT_EQ(saidas, std::vector<int>{0});
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Não foi possível encontrar um arquivo válido de esquema no "
                             "diretório de instalação do sistema. O programa será encerrado."));
}

TEST_F(TelaVendaLayout, LinhaDeMensagemECaixaComQuatroDigitos)
{
    const QString texto(140, QLatin1Char('M'));
    geometria = QRect(0, 0, 1920, 1080);
    ASSERT_TRUE(cria());
    // The last argument asks for blinking: true starts the timer, false leaves the line steady, as
    // the second call further down shows.
    tela->MostraMensagemPisca(true, texto, true);
    EXPECT_EQ(tela->LabelPisca->font().pixelSize(), 17);
    EXPECT_TRUE(tela->TimerPisca->isActive());
    // The tick is called directly, so the test does not wait for the interval; the first one hides
    // the line that was just shown.
    tela->TimerPiscaTimer();
    EXPECT_TRUE(tela->LabelPisca->isHidden());
    // Switching the message off must both stop the timer and clear the text, or a later tick could
    // bring an old line back.
    tela->MostraMensagemPisca(false, QString(), false);
    EXPECT_FALSE(tela->TimerPisca->isActive());
    EXPECT_TRUE(tela->LabelPisca->text().isEmpty());
    // The window is not rebuilt here. Changing the geometry is enough for the next message to get
    // the smaller font, so the size is worked out when a message is shown.
    geometria = QRect(0, 0, 1280, 1024);
    tela->MostraMensagemPisca(true, texto, false);
    EXPECT_EQ(tela->LabelPisca->font().pixelSize(), 14);
    EXPECT_FALSE(tela->TimerPisca->isActive());

    // The caption keeps the last three digits: 1234 becomes 234, and register 1 appears elsewhere
    // as 001.
    tela->iCaixa = 1234;
    tela->AtualizaRotuloCaixa();
    EXPECT_TRUE(tela->LabelRodapeNomeCaixa->text().startsWith(QStringLiteral("234 - ")))
        << tela->LabelRodapeNomeCaixa->text().toStdString();
}

TEST_F(TelaVendaLayout, CadaEsquemaNoEstadoLivreEAVendaEm1366)
{
    for (const QString &nome : ArquivosEsquema()) {
        SCOPED_TRACE(nome.toStdString());
        // The scheme is read while the window is built, so it goes into the station's file first
        // and the previous window is dropped.
        gravaEsquema(ArquivoIniEstacao(), nome);
        tela.reset();
        ASSERT_TRUE(cria());
        EXPECT_EQ(tela->EsquemaAtual(), nome);
        tela->show();
        EXPECT_EQ(tela->LabelDisplay->text(), QStringLiteral("Caixa Livre"));
        EXPECT_EQ(tela->LabelAjuda->text(), QStringLiteral("Tecle F2 para abrir uma nova venda"));
        EXPECT_FALSE(tela->LabelQtdValor->isVisible());
        EXPECT_FALSE(tela->GridCupom->isVisible());
        salvaTela(tela.get(), QStringLiteral("pos_venda_livre_") + QFileInfo(nome).baseName());
    }
    // The window of the last scheme in the loop is still alive and serves for the sale state.
    tela->CupomAberto(true);
    tela->LabelDisplay->setText(QStringLiteral("Caixa em Venda")); // as opening the sale writes it
    EXPECT_TRUE(tela->LabelQtdValor->isVisible());
    EXPECT_TRUE(tela->GridCupom->isVisible());
    EXPECT_EQ(tela->LabelCupom->text(), QStringLiteral("Venda de Mercadorias"));
    // The header's top is counted upwards from the lower limit by the height the coupon takes when
    // it is open and still without items.
    EXPECT_EQ(tela->PanelCabecalho->y(), tela->iInfLimiteCupom - tela->iTamanhoCupomAbertoSemItens);
    EXPECT_FALSE(tela->ButtonF2->isEnabled());
    EXPECT_TRUE(tela->ButtonF3->isEnabled());
    salvaTela(tela.get(), QStringLiteral("pos_venda_em_venda"));
}

TEST_F(TelaVendaLayout, TeclasNosDoisEstados)
{
    int aberturas = 0;
    QStringList itens;
    std::vector<bool> finalizacoes;
    // Decides whether the finishing stub leaves the sale open or closes it; the Ctrl+F3 steps
    // below depend on the difference.
    bool deixaAberta = true;
    preparaGanchos = [&](TGanchosPrincipal &g) {
        // The key only calls this hook. Switching the window to the sale state is the hook's task,
        // so the stub has to do it or the later keys would find the register free.
        g.abreCupom = [&] {
            ++aberturas;
            tela->CupomAberto(true);
            tela->LabelDisplay->setText(QStringLiteral("Caixa em Venda"));
        };
        g.registraItem = [&] { itens << tela->EditComando->text(); };
        g.finalizaVenda = [&](bool rapido) {
            finalizacoes.push_back(rapido);
            if (!deixaAberta)
                tela->CupomAberto(false);
        };
    };
    // The about box: the splash with the file version and no status line; a click on it closes it.
    QStringList sobre;
    // Takes the place of the dialog's own modal loop: it shows the dialog, checks it and returns
    // at once, so the key press that opened it can finish.
    modal = [&](QDialog &d) {
        d.show();
        auto *apresentacao = d.findChild<shared::TFormApresentacao *>(QStringLiteral("FormApresentacao"));
        EXPECT_NE(apresentacao, nullptr);
        if (!apresentacao)
            return 0;
        sobre << d.objectName() << apresentacao->LabelVersaoArquivo->text();
        EXPECT_FALSE(apresentacao->LabelVersaoArquivo->isHidden());
        EXPECT_TRUE(apresentacao->LabelStatus->isHidden());
        salvaTela(&d, QStringLiteral("pos_venda_sobre"));
        QTest::mouseClick(apresentacao->ImageSplash, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    };
    ASSERT_TRUE(cria());
    // The window is shown because later checks use isVisible(), which is false for a child of a
    // hidden window.
    tela->show();
    // Free: F3 and F6 are refused without a message, F8 is the about box, F9 the menu.
    const qsizetype mensagens = hook->texts().size();
    teclas(Qt::Key_F3);
    teclas(Qt::Key_F6);
    EXPECT_TRUE(sobre.isEmpty());
    teclas(Qt::Key_F8);
    EXPECT_EQ(hook->texts().size(), mensagens);
    EXPECT_EQ(sobre, (QStringList{QStringLiteral("FormSobre"),
                                  QStringLiteral("Versão do arquivo: ") + tela->VersaoArquivo}));
    EXPECT_EQ(tela->UltimasAcoes(), std::vector<AcaoTecla>{AcaoTecla::Sobre});
    sobre.clear();
    teclas(Qt::Key_F9);
    EXPECT_TRUE(tela->mnuCaixa->isVisible());
    tela->mnuCaixa->hide();
    // The about action is gone from the list, so it holds the actions of the latest key and does
    // not accumulate.
    EXPECT_EQ(tela->UltimasAcoes(), std::vector<AcaoTecla>{AcaoTecla::MenuCaixa});

    // F2 opens the sale; the typed text goes to the display.
    teclas(Qt::Key_F2);
    EXPECT_EQ(aberturas, 1);
    EXPECT_TRUE(tela->bCupomAberto);
    // With the sale open F2 must not open another: the count stays at 1.
    teclas(Qt::Key_F2);
    EXPECT_EQ(aberturas, 1);
    QTest::keyClicks(tela->EditComando, QStringLiteral("789"));
    EXPECT_EQ(tela->LabelDisplay->text(), QStringLiteral("789"));
    teclas(Qt::Key_Return);
    EXPECT_EQ(itens, QStringList{QStringLiteral("789")});
    // The stub only reads the text and leaves it in the field, so the field is emptied by hand
    // before the empty-line case.
    tela->EditComando->clear();
    teclas(Qt::Key_Return); // an empty line registers nothing
    EXPECT_EQ(itens.size(), 1);

    // F9 in sale: the unit value is switched off.
    teclas(Qt::Key_F9);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Opção de alteração de valor unitário não está ativa nas configurações."));
    // F8 in sale is the discount, never the about box.
    teclas(Qt::Key_F8);
    EXPECT_TRUE(sobre.isEmpty());
    EXPECT_EQ(tela->UltimasAcoes(), std::vector<AcaoTecla>{AcaoTecla::F8});

    // Ctrl+F3 with the hub left open: the hub again, both in quick mode; then a plain F3 once.
    teclas(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(finalizacoes, (std::vector<bool>{true, true}));
    finalizacoes.clear();
    teclas(Qt::Key_F3);
    EXPECT_EQ(finalizacoes, std::vector<bool>{false});
    // Quick mode must be down again after the key, otherwise a later plain F3 would finish in
    // quick mode too.
    EXPECT_FALSE(tela->FinalizaRapido);

    // ESC with the search grid shown hides it; the second asks to cancel the sale.
    tela->DBGridProdutos->show();
    teclas(Qt::Key_Escape);
    EXPECT_FALSE(tela->DBGridProdutos->isVisible());
    EXPECT_TRUE(tela->bCupomAberto);
    // The answer is queued before the key, because the question is asked and answered inside the
    // key press.
    hook->answers = {platform::AnswerNo};
    teclas(Qt::Key_Escape);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja cancelar a venda atual?"));
    EXPECT_TRUE(tela->bCupomAberto);
    hook->answers = {platform::AnswerYes};
    teclas(Qt::Key_Escape);
    EXPECT_FALSE(tela->bCupomAberto);
    EXPECT_EQ(tela->LabelDisplay->text(), QStringLiteral("Caixa Livre"));
    EXPECT_TRUE(tela->ButtonF2->isEnabled());
    EXPECT_FALSE(tela->ButtonF3->isEnabled());

    // A Ctrl+F3 whose hub finishes the sale runs it once.
    teclas(Qt::Key_F2);
    // From here the stub closes the sale, so the second call of the hub seen above must not
    // happen.
    deixaAberta = false;
    finalizacoes.clear();
    teclas(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(finalizacoes, std::vector<bool>{true});
    EXPECT_FALSE(tela->bCupomAberto);
}

// The "ESC - Sair" icon asks to leave the program only with no sale open; over a sale it does nothing.
TEST_F(TelaVendaLayout, OIconeSairSoSaiComOCaixaLivre)
{
    preparaGanchos = [&](TGanchosPrincipal &g) {
        g.abreCupom = [&] {
            tela->bCupomAberto = true;
            tela->CupomAberto(true);
        };
    };
    ASSERT_TRUE(cria());
    tela->show();
    teclas(Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    // Earlier messages are dropped so that the empty list below speaks for this click alone.
    hook->clear();
    QTest::mouseClick(tela->imgSair, Qt::LeftButton);
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_TRUE(tela->bCupomAberto);
    // Closes the sale without a question of its own: the exact list checked below holds only the
    // one about leaving.
    tela->CancelaVendaAtual(false);
    hook->answers = {platform::AnswerNo};
    QTest::mouseClick(tela->imgSair, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Deseja sair do sistema?")});
    // With the answer No the program goes on and no exit is recorded.
    EXPECT_TRUE(saidas.empty());
}

// F11 and Alt+P reach the windows other parts install; without them the cashier is told, and the
// receiving icon is disabled with the same words.
TEST_F(TelaVendaLayout, F11EAltPChamamAsJanelasInstaladas)
{
    ASSERT_TRUE(cria());
    tela->show();
    EXPECT_FALSE(tela->imgRecebimento->isEnabled());
    EXPECT_EQ(tela->imgRecebimento->toolTip(), QStringLiteral("Ainda não disponível nesta versão"));
    const qsizetype mensagens = hook->texts().size();
    teclas(Qt::Key_F11);
    // The disabled F11 records no action and gives no message, whereas Alt+P answers with the
    // text.
    EXPECT_TRUE(tela->UltimasAcoes().empty());
    EXPECT_EQ(hook->texts().size(), mensagens);
    teclas(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Ainda não disponível nesta versão"));
    tela.reset();

    int recebimentos = 0, tabelas = 0;
    preparaGanchos = [&](TGanchosPrincipal &g) {
        // The stub counts calls and returns a default-constructed result, enough to tell whether
        // the window was reached.
        g.recebeContas = [&] {
            ++recebimentos;
            return TRecebimentoCaixa{};
        };
        g.escolheTabelaPreco = [&] { ++tabelas; };
    };
    // The register open: F11 goes straight to the receiving window.
    ASSERT_TRUE(TPdv::aberturaCaixa(1, platform::Currency::fromDouble(100), 30, &conexao()));
    // Rights in module 10 (receivables) by row: those that do not receive leave F11 off.
    const struct
    {
        // A null pointer stands for no row at all, which is a different case from a row of zeros;
        // both leave F11 off. Of the six cases only 11100000 receives, and the single digits tried
        // here are not enough.
        const char *direitos;
        bool recebe;
    } casos[] = {{nullptr, false},    {"00000000", false}, {"01000000", false},
                 {"00001000", false}, {"00010000", false}, {"11100000", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.direitos ? c.direitos : "sem linha");
        executa(QStringLiteral("delete from TB_FUNC_MODULO where ID_FUNCIONARIO = 30"));
        if (c.direitos)
            executa(QStringLiteral("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) "
                                   "values (30, 10, :D)"),
                    {QString::fromLatin1(c.direitos)});
        // The window is rebuilt for each row, after the rights have been changed, and the icon and
        // the key must then agree.
        ASSERT_TRUE(cria());
        tela->show();
        EXPECT_EQ(tela->imgRecebimento->isEnabled(), c.recebe);
        // Back to zero in every round, so each case is judged by its own key press.
        recebimentos = 0;
        teclas(Qt::Key_F11);
        EXPECT_EQ(recebimentos, c.recebe ? 1 : 0);
        tela.reset();
    }
    ASSERT_TRUE(cria());
    tela->show();
    // The icon's click too; in sale F11 does nothing, Alt+P chooses the table in both states.
    QTest::mouseClick(tela->imgRecebimento, Qt::LeftButton);
    // The last round of the loop left the count at 1 and the click adds one, hence 2.
    EXPECT_EQ(recebimentos, 2);
    teclas(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(tabelas, 1);
    tela->CupomAberto(true);
    // Sets the flag as well as the layout, so that both the key and the icon see a sale in
    // progress.
    tela->bCupomAberto = true;
    teclas(Qt::Key_F11);
    QTest::mouseClick(tela->imgRecebimento, Qt::LeftButton);
    EXPECT_EQ(recebimentos, 2);
    teclas(Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(tabelas, 2);
    // The modifiers must match exactly: with Shift added the combination is another one and the
    // count stays at 2.
    teclas(Qt::Key_P, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(tabelas, 2);
    // Removes the rights of employee 30, so later tests do not inherit them.
    executa(QStringLiteral("delete from TB_FUNC_MODULO where ID_FUNCIONARIO = 30"));
}

TEST_F(TelaVendaLayout, FechamentoObrigatorioComRelogioInjetado)
{
    // The window's clock returns this variable by reference capture, so changing it moves the time
    // of a running window. It starts ten minutes before the closing hour.
    QDateTime agora(QDate(2026, 3, 10), QTime(5, 50));
    preparaGanchos = [&](TGanchosPrincipal &g) { g.agora = [&] { return agora; }; };
    QStringList janelas;
    // Every dialog is recorded by name and rejected at once, so none of them blocks the test.
    modal = [&](QDialog &d) {
        janelas << d.objectName();
        return int(QDialog::Rejected);
    };
    parametro(QStringLiteral("NFCE_FECHAR_CAIXA_OBRIGAR"), QStringLiteral("S"));
    parametro(QStringLiteral("NFCE_FECHAR_CAIXA_HORARIO"), QStringLiteral("06:00"));
    ASSERT_TRUE(TPdv::aberturaCaixa(1, platform::Currency::fromDouble(100), 30, &conexao()));
    // The opening would carry the database's time, unrelated to the injected clock. It is moved to
    // the previous day, so that 06:00 on 10 March is a closing hour after the opening.
    executa(QStringLiteral(
        "update TB_PDV_MOV set DT_HR_ABERTURA = '2026-03-09 08:00:00' where DT_HR_FECHAMENTO is null"));
    ASSERT_TRUE(cria());
    EXPECT_TRUE(tela->TimerFechaCaixa->isActive());
    // In milliseconds: the rule is checked every ten seconds.
    EXPECT_EQ(tela->TimerFechaCaixa->interval(), 10000);
    const QString aviso = QStringLiteral("Atenção, o caixa deve ser fechado até as 06:00.");
    EXPECT_EQ(hook->texts().count(aviso), 1);
    EXPECT_FALSE(tela->FFecharCaixa);
    tela->VerificaFechamentoObrigatorio(); // the next tick: no second warning
    EXPECT_EQ(hook->texts().count(aviso), 1);
    // The issued-sales icon applies the rule before its window opens.
    agora.setTime(QTime(6, 0));
    tela->show();
    QTest::mouseClick(tela->imgVendas, Qt::LeftButton);
    EXPECT_TRUE(tela->FFecharCaixa);
    // The issued-sales window still opens although the flag was raised just before it.
    EXPECT_EQ(janelas, QStringList{QStringLiteral("FormVendasEmitidas")});
    // The flag is lowered by hand to show that the routine run by the timer raises it again
    // without the icon.
    tela->FFecharCaixa = false;
    tela->VerificaFechamentoObrigatorio();
    EXPECT_TRUE(tela->FFecharCaixa);

    // A closing hour that is not a time: said once, the flag left alone.
    parametro(QStringLiteral("NFCE_FECHAR_CAIXA_HORARIO"), QStringLiteral("6h"));
    tela->VerificaFechamentoObrigatorio();
    tela->VerificaFechamentoObrigatorio();
    // The message names the parameter, which is what the filter looks for: two calls, one message.
    EXPECT_EQ(hook->texts().filter(QStringLiteral("NFCE_FECHAR_CAIXA_HORARIO")).size(), 1);

    // Switching the rule off stops the timer and also lowers a flag already raised.
    parametro(QStringLiteral("NFCE_FECHAR_CAIXA_OBRIGAR"), QStringLiteral("N"));
    tela->VerificaFechamentoObrigatorio();
    EXPECT_FALSE(tela->TimerFechaCaixa->isActive());
    EXPECT_FALSE(tela->FFecharCaixa);
}

TEST_F(TelaVendaLayout, ContingenciaDeOutraConexaoEAmbienteDeHomologacao)
{
    // Rows left in this table would put the contingency line on the screen before the test begins.
    executa(QStringLiteral("delete from TB_NFCE_CONTING"));
    // The document type is static and shared by all tests of the program, so it is set here and
    // put back to NFCE at the end.
    TCFeDados::sTipoCFe = QStringLiteral("NFCE");
    ASSERT_TRUE(cria());
    tela->show(); // the first showing starts listening
    EXPECT_TRUE(tela->LabelPisca->isHidden());
    // Another station enters contingency for every station and commits: the blinking line.
    db::Connection outra;
    // Same database, but a connection of its own, so the window can learn of the row only from
    // what is committed there.
    outra.params() = conexao().params();
    outra.open();
    outra.executeImmediate(QStringLiteral("insert into TB_NFCE_CONTING (MOTIVO) values ('sem internet')"));
    // The notice arrives asynchronously, so the check keeps the event loop running and retries for
    // up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!tela->LabelPisca->text().isEmpty(), 20000);
    EXPECT_TRUE(tela->LabelPisca->text().startsWith(QStringLiteral("OPERANDO EM CONTINGÊNCIA - ")));
    EXPECT_TRUE(tela->TimerPisca->isActive());
    // A contingency ends when its exit time is filled. The row stays; an open one is a row whose
    // DT_HR_SAIDA is null.
    outra.executeImmediate(QStringLiteral("update TB_NFCE_CONTING set DT_HR_SAIDA = current_timestamp"));
    QTRY_VERIFY_WITH_TIMEOUT(tela->LabelPisca->text().isEmpty(), 20000);
    EXPECT_TRUE(tela->LabelPisca->isHidden());
    EXPECT_FALSE(tela->TimerPisca->isActive());

    // Homologation: the footer's warning; a SAT station shows neither it nor the contingency line.
    parametro(QStringLiteral("NFCE_AMBIENTE"), QStringLiteral("2"));
    tela->Configuracoes.sAmbienteNFCe = QStringLiteral("0");
    tela->VerificaAmbiente();
    EXPECT_FALSE(tela->LabelRodapeAmbiente1->isHidden());
    EXPECT_FALSE(tela->LabelRodapeAmbiente2->isHidden());
    // the shadow holds the warning and draws its text one pixel to the right
    EXPECT_TRUE(tela->LabelRodapeAmbiente2->geometry().contains(tela->LabelRodapeAmbiente1->geometry()));
    EXPECT_EQ(tela->LabelRodapeAmbiente2->contentsMargins().left(), 1);
    // Above the footer: none of the footer's lines is covered.
    const auto naTela = [this](QWidget *w) { return QRect(w->mapTo(tela.get(), QPoint(0, 0)), w->size()); };
    const QRect aviso = naTela(tela->LabelRodapeAmbiente1);
    EXPECT_GE(aviso.width(), tela->LabelRodapeAmbiente1->sizeHint().width()); // not cut short
    EXPECT_LE(aviso.bottom(), naTela(tela->PanelBotoes).top());
    for (QWidget *w : std::initializer_list<QWidget *>{tela->LabelRodapeCaixa, tela->LabelRodapeNomeCaixa,
                                                       tela->LabelRodapeVendedor, tela->imgLogoNfceSat})
        EXPECT_FALSE(aviso.intersects(naTela(w))) << w->objectName().toStdString();
    salvaTela(tela.get(), QStringLiteral("pos_venda_homologacao"));
    TCFeDados::sTipoCFe = QStringLiteral("SAT");
    tela->VerificaAmbiente();
    EXPECT_TRUE(tela->LabelRodapeAmbiente1->isHidden());
    // A contingency is open in the table again, yet the line must stay hidden, because the station
    // is now a SAT one.
    executa(QStringLiteral("insert into TB_NFCE_CONTING (MOTIVO) values ('sem internet')"));
    tela->VerificaContingencia(false);
    EXPECT_TRUE(tela->LabelPisca->isHidden());
    executa(QStringLiteral("delete from TB_NFCE_CONTING"));
    TCFeDados::sTipoCFe = QStringLiteral("NFCE");
}

// A contingency open at start-up: the line set while the screen was built is shown on the first showing,
// even when its blinking had hidden it meanwhile.
TEST_F(TelaVendaLayout, LinhaDaContingenciaDaPartidaVisivelNaPrimeiraExibicao)
{
    executa(QStringLiteral("delete from TB_NFCE_CONTING"));
    TCFeDados::sTipoCFe = QStringLiteral("NFCE");
    // Inserted before cria(), so the window finds the contingency while it is being built and not
    // through a notice.
    executa(QStringLiteral("insert into TB_NFCE_CONTING (MOTIVO) values ('sem internet')"));
    ASSERT_TRUE(cria());
    EXPECT_TRUE(tela->LabelPisca->text().startsWith(QStringLiteral("OPERANDO EM CONTINGÊNCIA - ")));
    // Called by hand to put the line in the hidden half of its blink before the first showing.
    tela->TimerPiscaTimer(); // a blink while the login was open
    ASSERT_TRUE(tela->LabelPisca->isHidden());
    tela->show();
    EXPECT_FALSE(tela->LabelPisca->isHidden());
    EXPECT_TRUE(tela->LabelPisca->text().startsWith(QStringLiteral("OPERANDO EM CONTINGÊNCIA - ")));
    executa(QStringLiteral("delete from TB_NFCE_CONTING"));
}

TEST_F(TelaVendaLayout, TickDaAutoContingencia)
{
    executa(QStringLiteral("delete from TB_NFCE_CONTING"));
    TCFeDados::sTipoCFe = QStringLiteral("NFCE");
    QStringList respostas;
    int envios = 0;
    preparaGanchos = [&](TGanchosPrincipal &g) {
        // Hands out the prepared replies in order, an empty one standing for a failed inquiry.
        // takeFirst needs a non-empty list, so replies must be queued before a tick that asks.
        g.consultaServidorNFCe = [&]() -> QString {
            const QString r = respostas.takeFirst();
            if (r.isEmpty())
                throw std::runtime_error("tempo esgotado");
            return r;
        };
        g.enviaContingenciaPendente = [&] { ++envios; };
    };
    parametro(QStringLiteral("NFCE_AUTOCONTINGENCIA"), QStringLiteral("S"));
    // An empty setting falls back to 900000 milliseconds, that is 15 minutes.
    parametro(QStringLiteral("NFCE_TEMPO_AUTOCONTINGENCIA"), QString());
    ASSERT_TRUE(cria());
    tela->show();
    EXPECT_EQ(tela->TimerAutoContingency->interval(), 900000);
    EXPECT_TRUE(tela->TimerAutoContingency->isActive());
    // No contingency open: the timer stays off, the service is not asked.
    tela->TimerAutoContingencyTimer();
    EXPECT_FALSE(tela->TimerAutoContingency->isActive());

    executa(QStringLiteral("insert into TB_NFCE_CONTING (MOTIVO) values ('sem internet')"));
    tela->VerificaContingencia(false);
    // Three ticks, three outcomes: 108 keeps the contingency, the empty reply throws and must be
    // absorbed by the handler, and 107 ends it.
    respostas = {QStringLiteral("108 - Serviço Paralisado Momentaneamente (curto prazo)"), QString(),
                 QStringLiteral("107 - Serviço em Operação")};
    tela->TimerAutoContingencyTimer();
    EXPECT_TRUE(tela->TimerAutoContingency->isActive());
    tela->TimerAutoContingencyTimer(); // a time-out
    EXPECT_TRUE(tela->TimerAutoContingency->isActive());
    EXPECT_FALSE(tela->LabelPisca->text().isEmpty());
    tela->TimerAutoContingencyTimer();
    // The 107 reply does four things at once: it stops the timer, sends the pending documents a
    // single time, clears the line and fills the exit time, so no open row is left.
    EXPECT_FALSE(tela->TimerAutoContingency->isActive());
    EXPECT_TRUE(respostas.isEmpty());
    EXPECT_EQ(envios, 1);
    EXPECT_TRUE(tela->LabelPisca->text().isEmpty());
    db::Query q(conexao(), QStringLiteral("select count(*) from TB_NFCE_CONTING where DT_HR_SAIDA is null"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 0);

    // The setting is in minutes: 5 * 60 * 1000 = 300000. FormShow reads it again, so no new window
    // is needed.
    parametro(QStringLiteral("NFCE_TEMPO_AUTOCONTINGENCIA"), QStringLiteral("5"));
    tela->FormShow();
    EXPECT_EQ(tela->TimerAutoContingency->interval(), 300000);
    executa(QStringLiteral("delete from TB_NFCE_CONTING"));
}

TEST_F(TelaVendaLayout, LimiteDeSangriaQueNaoEValor)
{
    ASSERT_TRUE(cria());
    // A text that is not a number must not be taken as zero or as no limit: the check fails and
    // the message quotes the parameter and its content.
    parametro(QStringLiteral("LIMITE_SANGRIA"), QStringLiteral("mil reais"));
    EXPECT_FALSE(tela->VerificaLimiteSangria());
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("O parâmetro LIMITE_SANGRIA tem o valor \"mil reais\", que não "
                             "é um valor. Corrija-o nas configurações."));
    // An empty setting, by contrast, means there is no limit to check, and the result is true.
    parametro(QStringLiteral("LIMITE_SANGRIA"), QString());
    EXPECT_TRUE(tela->VerificaLimiteSangria());
}

TEST_F(TelaVendaLayout, ComprovanteDeAberturaEmPdfENaFila)
{
    ASSERT_TRUE(cria());
    const QString estacao = tela->Configuracoes.sArquivoIni;
    // Writes to the NFCE section of the station's own file, which is handed to the report routine
    // by path. Each change therefore takes effect on the next slip prepared.
    auto chave = [&](const char *k, const char *v) {
        shared::GravaParametroIni(estacao, QStringLiteral("NFCE"), QString::fromLatin1(k),
                                  int(platform::FieldType::ftString), QString::fromLatin1(v));
    };
    chave("IMPRESSORA", "CUPOM");
    chave("MINIIMPRESSORA", "S");
    chave("MINIIMPRESSORA58MM", "N");
    ASSERT_TRUE(TPdv::aberturaCaixa(1, platform::Currency::fromDouble(100), 30, &conexao()));
    // The slip is prepared for a movement, not for a register, so the number of the one just
    // opened is looked up.
    const int movimento = TPdv::CaixaAberto(1, &conexao());
    QTemporaryDir pasta;
    const QString pdf80 = pasta.filePath(QStringLiteral("abertura80.pdf"));
    auto r80 = PreparaAberturaCaixa(conexao(), movimento, QStringLiteral("OPERADORA"), estacao);
    EXPECT_TRUE(r80->name.startsWith(QStringLiteral("Abertura de Caixa 001 - ")));
    ASSERT_TRUE(platform::report::exportPdf(r80->prepared(), pdf80));
    const QString texto80 = testes::danfe::Compacta(testes::danfe::TextoPdf(pdf80));
    EXPECT_TRUE(texto80.contains(QStringLiteral("Comprovante de Abertura de Caixa")))
        << texto80.toStdString();
    EXPECT_TRUE(texto80.contains(QStringLiteral("Caixa.......: 001"))) << texto80.toStdString();
    EXPECT_TRUE(texto80.contains(QStringLiteral("Vendedor: OPERADORA"))) << texto80.toStdString();
    EXPECT_TRUE(texto80.contains(QStringLiteral("100,00"))) << texto80.toStdString();
    // Only the paper width changes; the same movement is prepared again in the narrow layout.
    chave("MINIIMPRESSORA58MM", "S");
    const QString pdf58 = pasta.filePath(QStringLiteral("abertura58.pdf"));
    ASSERT_TRUE(platform::report::exportPdf(
        PreparaAberturaCaixa(conexao(), movimento, QStringLiteral("OPERADORA"), estacao)->prepared(), pdf58));
    const QString texto58 = testes::danfe::Compacta(testes::danfe::TextoPdf(pdf58));
    // The narrow layout writes the caption without the row of dots, which tells the two layouts
    // apart in the extracted text.
    EXPECT_TRUE(texto58.contains(QStringLiteral("Caixa: 001"))) << texto58.toStdString();
    EXPECT_FALSE(texto58.contains(QStringLiteral("Caixa.......:")));

    // The job to the station's queue of the private scheduler, by its name, with no dialog; then the
    // drawer by printing: one more job on the same queue.
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    test::CupsTestServer cups;
    ASSERT_TRUE(cups.start() && cups.addRawQueue(QStringLiteral("CUPOM"))) << cups.error().toStdString();
    // Sends the CUPS client calls to the private scheduler. It has to come before the first
    // printing, or the job would go to the machine's own queues.
    cupsSetServer(cups.address().toUtf8().constData());
    tela->ImprimeAberturaCaixa(movimento);
    std::vector<test::CupsTestServer::Job> jobs = cups.jobs();
    ASSERT_EQ(jobs.size(), 1u) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(jobs[0].queue, QStringLiteral("CUPOM"));
    // The value 0 opens the drawer through a print job; the F12 test uses 1, which sends the
    // command bytes to the printer's port.
    parametro(QStringLiteral("NFCE_GAVETA_USAR_COMANDO"), QStringLiteral("0"));
    tela->AbreGaveta(false);
    jobs = cups.jobs();
    ASSERT_EQ(jobs.size(), 2u) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(jobs[1].queue, QStringLiteral("CUPOM"));
    // A queue the scheduler does not have: the message, nothing printed.
    chave("IMPRESSORA", "OUTRA");
    tela->ImprimeAberturaCaixa(movimento);
    // Still the two earlier jobs, the slip and the drawer: the unknown queue must not fall back to
    // another one.
    EXPECT_EQ(cups.jobs().size(), 2u);
    EXPECT_TRUE(
        hook->texts().last().startsWith(QStringLiteral("Impressora configurada não foi localizada.\n")))
        << hook->texts().last().toStdString();
    // the slip is named as what it is, not as an NFC-e
    EXPECT_TRUE(hook->texts().last().endsWith(QStringLiteral("para imprimir o comprovante.")))
        << hook->texts().last().toStdString();
    // Returns the client library to its default server, since the private scheduler ends with this
    // test.
    cupsSetServer(nullptr);
}

TEST_F(TelaVendaLayout, InsertPedeOCaixaAbertoAntesDeImportar)
{
    int importacoes = 0;
    // While false, the opening stub returns without opening anything, as when the cashier gives
    // up; the import must then be refused.
    bool abre = false;
    preparaGanchos = [&](TGanchosPrincipal &g) {
        g.importaDocumento = [&] { ++importacoes; };
        g.abreCaixa = [&] {
            if (abre)
                TPdv::aberturaCaixa(1, platform::Currency::fromDouble(100), 30, &conexao());
        };
    };
    ASSERT_TRUE(cria());
    teclas(Qt::Key_Insert);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Caixa fechado. Abra o caixa para importar documentos."));
    EXPECT_EQ(importacoes, 0);
    abre = true;
    // Declines the printed slip, so this step needs no printer.
    hook->answers = {platform::AnswerNo};
    teclas(Qt::Key_Insert);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja imprimir o comprovante de abertura de caixa?"));
    EXPECT_TRUE(tela->LabelRodapeNomeCaixa->text().startsWith(QStringLiteral("001 - Caixa Aberto em ")));
    // The same key press opens the register, asks about the slip, updates the caption and then
    // goes on to the import.
    EXPECT_EQ(importacoes, 1);
    // Open already: straight to the import, in sale too.
    const qsizetype mensagens = hook->texts().size();
    tela->CupomAberto(true);
    teclas(Qt::Key_Insert);
    EXPECT_EQ(importacoes, 2);
    EXPECT_EQ(hook->texts().size(), mensagens);
}

TEST_F(TelaVendaLayout, FotoDoProdutoNoLugarDoLogoEGradeDeProdutos)
{
    ASSERT_TRUE(cria());
    // The picture is made in memory and encoded through a buffer, so the test depends on no image
    // file.
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPEG");
    // Both products are removed, but only 77 is inserted again: 78 stands for a product without a
    // photo.
    executa(QStringLiteral("delete from TB_EST_PRODUTO where ID_IDENTIFICADOR in (77, 78)"));
    db::Query q(conexao(), QStringLiteral("update or insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, FOTO) "
                                          "values (77, :F) matching (ID_IDENTIFICADOR)"));
    q.param(QStringLiteral("F")).setBlob(jpeg);
    q.execute();
    tela->show();
    tela->Configuracoes.bFotoProduto = true;
    tela->MostraFotoProduto(77);
    EXPECT_TRUE(tela->ImageProduto->isVisible());
    EXPECT_FALSE(tela->LabelLogo->isVisible());
    tela->MostraFotoProduto(78); // no photo: the logo again
    EXPECT_FALSE(tela->ImageProduto->isVisible());
    EXPECT_TRUE(tela->LabelLogo->isVisible());
    // With the setting off, even a product that has a photo must not show it.
    tela->Configuracoes.bFotoProduto = false;
    tela->MostraFotoProduto(77);
    EXPECT_FALSE(tela->ImageProduto->isVisible());

    tela->AjustaGradeProdutos();
    EXPECT_TRUE(tela->DBGridProdutos->isVisible());
    EXPECT_EQ(tela->DBGridProdutos->columnWidth(0), 110);
    // Widths follow the screen: 0.539 * 1366 is 736.27 and 0.015 * 1366 is 20.49. With the fixed
    // 110 of the first column the grid comes to 110 + 736 + 20 = 866.
    EXPECT_EQ(tela->DBGridProdutos->columnWidth(1), Arredonda(0.539 * 1366));
    EXPECT_EQ(tela->DBGridProdutos->width(), 110 + Arredonda(0.539 * 1366) + Arredonda(0.015 * 1366));
}

TEST_F(TelaVendaLayout, F5IniciaOProgramaDeConsultaDePrecoConfigurado)
{
    ASSERT_TRUE(cria());
    QTemporaryDir pasta;
    const QString marca = pasta.filePath(QStringLiteral("iniciado"));
    const QString programa = pasta.filePath(QStringLiteral("consulta-preco"));
    // The script writes the number of its arguments to the marker file, which proves both that it
    // ran and how it was called.
    escreve(programa, QStringLiteral("#!/bin/sh\necho \"$#\" > '%1'\n").arg(marca).toUtf8());
    // A newly written file is not executable, and without this permission the program could not be
    // started.
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    platform::setProgramFolder(pasta.path());
    teclas(Qt::Key_F5); // no setting: nothing
    // Written after the window was built, so the setting has to be read when the key is pressed.
    escreve(pasta.filePath(QStringLiteral("tavil.ini")),
            QStringLiteral("[PROGRAMAS]\nCONSULTA_PRECO=%1\n").arg(programa).toUtf8());
    teclas(Qt::Key_F5);
    platform::setProgramFolder(QString());
    // Waits for content and not just for the file: the shell creates the marker empty before echo
    // writes to it. The program runs on its own, hence the retries.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(marca).size() > 0, 20000);
    EXPECT_EQ(le(marca).trimmed(), QByteArray("0")); // no arguments
}

TEST_F(TelaVendaLayout, TipoDoDocumentoCasasDecimaisEFiguraDoRodape)
{
    ASSERT_TRUE(cria());
    TCFeDados::sTipoCFe = QStringLiteral("SAT");
    // Three decimals are asked for, one more than a SAT station may use, so the value is cut to 2
    // and the cashier is told.
    parametro(QStringLiteral("CASAS_DEC_PRECO"), QStringLiteral("3"));
    tela->VerificaTipoCFe();
    EXPECT_EQ(tela->Configuracoes.iCasasDecPreco, 2);
    EXPECT_TRUE(
        hook->texts().last().contains(QStringLiteral("não permite trabalhar com mais de 2 casas decimais")));
    // Prices are shown and rounded with the two decimals the SAT allows.
    EXPECT_EQ(shared::CasasDecimaisPreco, 2);
    // The display format must follow the number of decimals, or prices would be rounded one way
    // and shown another.
    EXPECT_EQ(shared::sFormatoPreco, QStringLiteral(",0.00"));
    EXPECT_EQ(tela->imgLogoNfceSat->text(), QStringLiteral("SAT"));
    EXPECT_EQ(tela->lbNFCeSat->text(), QStringLiteral("SAT"));
    // An NFC-e station without a certificate configured: 3 decimals, no question.
    TCFeDados::sTipoCFe = QStringLiteral("NFCE");
    const qsizetype mensagens = hook->texts().size();
    // The stored parameter is still 3: the SAT limit changed the value in use and not the setting,
    // so the NFC-e station gets its three decimals.
    tela->VerificaTipoCFe();
    EXPECT_EQ(tela->Configuracoes.iCasasDecPreco, 3);
    EXPECT_EQ(shared::CasasDecimaisPreco, 3);
    EXPECT_EQ(shared::sFormatoPreco, QStringLiteral(",0.000"));
    EXPECT_EQ(tela->imgLogoNfceSat->text(), QStringLiteral("NFC-e"));
    EXPECT_EQ(hook->texts().size(), mensagens);
    // A setting that is not a number falls back to two decimals.
    parametro(QStringLiteral("CASAS_DEC_PRECO"), QStringLiteral("x"));
    tela->VerificaTipoCFe();
    EXPECT_EQ(tela->Configuracoes.iCasasDecPreco, 2);
}

TEST_F(TelaVendaLayout, EscEF6SemAutorizacaoDoSupervisorNaoCancelam)
{
    // Stands in for the password window: it counts the requests and answers with a flag the test
    // can flip between keys.
    struct Pedido : IPedidoSenhaSupervisor
    {
        bool aceita = false;
        int pedidos = 0;
        bool confirmaSenha() override
        {
            ++pedidos;
            return aceita;
        }
    };
    auto pedido = std::make_shared<Pedido>();
    // The request object is registered globally, outside the window. The test keeps its own
    // pointer to change the answer, and the null at the end detaches it for the tests that follow.
    DefinePedidoSenhaSupervisor(pedido);
    preparaGanchos = [&](TGanchosPrincipal &g) { g.abreCupom = [&] { tela->CupomAberto(true); }; };
    ASSERT_TRUE(cria());
    // Master switch and documents: F6 and a guarded ESC ask.
    shared::GravaParametroIni(ArquivoIniEstacao(), QStringLiteral("SUPERVISOR"), QStringLiteral("ID"),
                              int(platform::FieldType::ftInteger), 3);
    parametro(QStringLiteral("NFCE_SENHA_DESISTENCIA_VENDA"), QStringLiteral("S"));
    teclas(Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    const qsizetype mensagens = hook->texts().size();
    teclas(Qt::Key_F6);
    teclas(Qt::Key_Escape);
    // One request for F6 and one for ESC; neither refusal closes the sale.
    EXPECT_EQ(pedido->pedidos, 2);
    EXPECT_TRUE(tela->bCupomAberto);
    EXPECT_EQ(hook->texts().size(), mensagens); // refused without a message
    pedido->aceita = true;
    // The password does not replace the confirmation: once authorised, the cashier is still asked,
    // and both must agree before the sale is dropped.
    hook->answers = {platform::AnswerYes};
    teclas(Qt::Key_F6);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja cancelar a venda atual?"));
    EXPECT_FALSE(tela->bCupomAberto);
    DefinePedidoSenhaSupervisor(nullptr);
}

TEST_F(TelaVendaLayout, F12ComSenhaErradaNaoAbreAGaveta)
{
    // The stored value is a hash, so the routine that produces it is used to set a known password.
    executa(QStringLiteral("update RDB$SUP set PWD = :P"),
            {shared::HashSenhaSupervisor(QStringLiteral("MESTRE"))});
    // Created before the parameters, because its address is the port they configure.
    test::RawPortPrinter impressora;
    parametro(QStringLiteral("NFCE_GAVETA_USAR_COMANDO"), QStringLiteral("1"));
    parametro(QStringLiteral("NFCE_MODELO_IMPRESSORA"), QStringLiteral("1"));
    parametro(QStringLiteral("NFCE_GAVETA_ON"), QStringLiteral("50"));
    parametro(QStringLiteral("NFCE_GAVETA_OFF"), QStringLiteral("150"));
    parametro(QStringLiteral("NFCE_GAVETA_INVERTIDO"), QStringLiteral("0"));
    parametro(QStringLiteral("NFCE_NUMERO_GAVETA"), QStringLiteral("2"));
    parametro(QStringLiteral("NFCE_PORTA_IMPRESSORA"), impressora.address());
    QString senha;
    int pedidos = 0;
    // Fills in the password form as a cashier would; other dialogs run normally. The password is
    // captured by reference and read when the form opens, so it has to be set before F12.
    modal = [&](QDialog &dialogo) {
        if (auto *form = dynamic_cast<TFormSenhaSupervisor *>(&dialogo)) {
            ++pedidos;
            form->show();
            auto *edit = form->findChild<QLineEdit *>(QStringLiteral("EditSenha"));
            QTest::keyClicks(edit, senha);
            QTest::keyClick(edit, Qt::Key_Return);
            // A wrong password leaves the form without a valid result, so it is rejected here and
            // F12 receives a refusal.
            if (!form->senhaValida())
                form->reject();
            return form->result();
        }
        return dialogo.exec();
    };
    ASSERT_TRUE(cria());
    senha = QStringLiteral("errada");
    teclas(Qt::Key_F12);
    EXPECT_EQ(pedidos, 1);
    // The stored password is in capitals and the typed one in small letters; it is accepted, so
    // case does not count.
    senha = QStringLiteral("mestre");
    teclas(Qt::Key_F12);
    EXPECT_EQ(pedidos, 2);
    // One opening only reached the printer: the one after the right password.
    const QByteArray bytes = impressora.received();
    // The drawer command ESC p built from the parameters: drawer 2 is sent as 01, the on time 50
    // as hex 32 and the off time 150 as hex 96. A count of 1 shows that the wrong password sent no
    // such command.
    EXPECT_EQ(bytes.count(QByteArray("\x1B\x70\x01\x32\x96", 5)), 1);
}

} // namespace

namespace {

// The register menu's bleed, supply and closing, Alt+C and the opening open the register's windows.
TEST_F(TelaVendaLayout, MenuDoCaixaAbreAsJanelasDoCaixa)
{
    QStringList abertas;
    // Password forms run normally; every other window is recorded by name and rejected, so none of
    // them changes the register.
    modal = [&](QDialog &d) {
        if (d.objectName().startsWith(QLatin1String("FormSenha")))
            return d.exec();
        abertas << d.objectName();
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(cria());
    // An action listed in the menu may belong to another parent, so when it is not found among the
    // children, the menu's own list is searched. The ASSERT leaves only this lambda: after a
    // missing action the test reports a failure and goes on.
    auto dispara = [&](const char *nome) {
        QAction *a = tela->mnuCaixa->findChild<QAction *>(QString::fromLatin1(nome));
        if (!a)
            for (QAction *x : tela->mnuCaixa->actions())
                if (x->objectName() == QLatin1String(nome))
                    a = x;
        ASSERT_NE(a, nullptr) << nome;
        a->trigger();
    };
    dispara("Sangria1");
    EXPECT_EQ(hook->texts().last(), QStringLiteral("O caixa não está aberto."));
    // Unlike the bleed, which needs an open register and opened no window above, the closing
    // window opens with the register closed.
    dispara("F9FechamentodoCaixa1");
    EXPECT_EQ(abertas, QStringList{QStringLiteral("FormFechamentoDeCaixa")});
    hook->answers = {platform::AnswerNo};
    teclas(Qt::Key_Insert);
    EXPECT_EQ(abertas.last(), QStringLiteral("FormAberturaCaixa"));
    // The opening window was rejected and opened nothing, so the register is opened directly for
    // the steps that need it.
    TPdv::aberturaCaixa(1, platform::Currency::fromDouble(100), 30, &conexao());
    dispara("Sangria1");
    dispara("Suprimento1");
    // The first two entries are the closing and the opening windows. Bleed and supply share one
    // window, so its name appears twice.
    EXPECT_EQ(abertas.mid(2),
              (QStringList{QStringLiteral("frmSangriaSuprimento"), QStringLiteral("frmSangriaSuprimento")}));
    // This parameter changes which window the same menu entry opens.
    parametro(QStringLiteral("NFCE_FECHAMENTO_CAIXA_CEGAS"), QStringLiteral("S"));
    dispara("F9FechamentodoCaixa1");
    EXPECT_EQ(abertas.last(), QStringLiteral("frmFechamentoCego"));
    // Alt+C: only with EXIBIR_COTACOES "S" and an active rate.
    executa(QStringLiteral("delete from TB_COTACOES"));
    executa(
        QStringLiteral("insert into TB_COTACOES (CODIGO, STATUS, DESCRICAO, SIGLA, COTACAO) values (1, 'A', "
                       "'Dólar', 'USD', 5)"));
    const qsizetype antes = abertas.size();
    // The rate is active but the parameter has not been set yet, so the key opens nothing; only
    // the second press, with both in place, shows the rates.
    teclas(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(abertas.size(), antes);
    parametro(QStringLiteral("EXIBIR_COTACOES"), QStringLiteral("S"));
    teclas(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(abertas.last(), QStringLiteral("frmCotacoes"));
    executa(QStringLiteral("delete from TB_COTACOES"));
}

} // namespace
