/*
 * Tests what is shown, printed and mailed about receivables: the customer history, the e-mail
 * notice with its boletos, the overdue and model letters, and the contact indicators. Reports are
 * checked by preparing an export with test::ExportaNaPrevisualizacao, clicking the preview button
 * and searching the text of the resulting PDF. Mail is checked in the SMTP sink, where
 * CorpoMensagem decodes the text part. Each fixture extends CobrancaTest with its own rows, and
 * the preparation has to come before the click, because the preview opens and closes within it.
 */
#include "backoffice/finance/receivables/ui/cobranca_aviso_form.h"
#include "backoffice/finance/receivables/ui/historico_cliente_form.h"
#include "backoffice/finance/receivables/ui/mala_direta_forms.h"
#include "backoffice/finance/receivables/ui/rel_cobranca_indicadores.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "cobranca_fixture.h"
#include "platform/core/program_folder.h"
#include "platform/report/ui/report_preview.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/reports/report_base.h"
#include "shared/routines/ui/rich_edit_formatado.h"
#include "standins/smtp_sink.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// --- the customer history

class Historico : public test::CobrancaTest
{
protected:
    // Adds customer 125, who has a CPF and a credit limit, next to the base customers. The service
    // order items are emptied ahead of the orders they point to.
    void SetUp() override
    {
        CobrancaTest::SetUp();
        test::TestDatabase::instance().emptyTables({"TB_OS_ITEM", "TB_OS"});
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, LIMITE, EMAIL_CONT) values (125, 'CARLOS "
             "CPF', "
             "'A', 1500, 'carlos@x.com')");
        exec("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (125, '123.456.789-01')");
    }
};

// One paid, one overdue and one future receivable give the three totals: 50 received, 70 overdue,
// and 70 + 30 = 100 still to receive, so the overdue amount is counted in both of the last two.
TEST_F(Historico, AnEmptyCodeTakesTheClipboardAndShowsTheSummaryAndTotals)
{
    receber(1, 123, QStringLiteral("PAGA"), hoje.addDays(-40), "50");
    recebimento(1, 1, "50", hoje.addDays(-35));
    receber(2, 123, QStringLiteral("ATRASADA"), hoje.addDays(-5), "70");
    receber(3, 123, QStringLiteral("FUTURA"), hoje.addDays(20), "30");
    // With no code passed in, the form takes the customer from the clipboard, so its text is part
    // of the input of this test.
    QApplication::clipboard()->setText(QStringLiteral("123"));
    TFormHistoricoCliente h(nullptr, true, QString());
    h.show();
    EXPECT_EQ(h.cliente().id, 123);
    EXPECT_EQ(h.EditCliente->text(), QStringLiteral("MARIA DA SILVA"));
    const QString resumo = h.memResumo->toPlainText();
    EXPECT_TRUE(resumo.contains(QStringLiteral("Razão Social: MARIA DA SILVA"))) << resumo.toStdString();
    EXPECT_TRUE(resumo.contains(QStringLiteral("L.Crédito: Ilimitado"))) << resumo.toStdString();
    // A field with no value gets no line in the summary, so the label must be missing as well.
    EXPECT_FALSE(resumo.contains(QStringLiteral("IE: ")));
    EXPECT_EQ(h.grdReceber->rowCount(), 3);
    EXPECT_EQ(h.grdReceber->item(0, 0)->text(), QStringLiteral("FUTURA")); // newest issue first
    EXPECT_EQ(h.lblRecebidas->text(), QStringLiteral("R$ 50,00"));
    EXPECT_EQ(h.lblAtrasadas->text(), QStringLiteral("R$ 70,00"));
    EXPECT_EQ(h.lblAReceber->text(), QStringLiteral("R$ 100,00"));
    // Row 1 is the overdue receivable, in red, and row 2 the paid one, in green.
    EXPECT_EQ(h.grdReceber->item(1, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(h.grdReceber->item(2, 0)->foreground().color(), QColor(0, 128, 0));
    EXPECT_LE(h.height(), 768);
    QApplication::processEvents();
    h.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TFormHistoricoCliente.png"));
}

// Goes through the keyboard path: digits and Enter fill the customer grid and move the focus
// there, and a second Enter takes the customer and moves on to btnOK. The stored CPF has
// punctuation and the typed one has none.
TEST_F(Historico, ElevenDigitsLookUpTheCpfAndTheLimitIsShown)
{
    // The clipboard outlives a test and may still hold the code used by another one, which would
    // load a customer at opening.
    QApplication::clipboard()->clear();
    TFormHistoricoCliente h(nullptr, true, QString());
    h.show();
    // The focus checks below need the form to be the active window.
    QApplication::setActiveWindow(&h);
    EXPECT_TRUE(h.EditCliente->text().isEmpty());
    h.EditCliente->setFocus();
    QTest::keyClicks(h.EditCliente, QStringLiteral("12345678901"));
    QTest::keyClick(h.EditCliente, Qt::Key_Return);
    // Stops here if the lookup failed, since the next Enter needs a row to choose.
    ASSERT_EQ(h.grdClientes->rowCount(), 1);
    EXPECT_TRUE(h.grdClientes->hasFocus());
    QTest::keyClick(h.grdClientes, Qt::Key_Return);
    EXPECT_EQ(h.cliente().id, 125);
    EXPECT_EQ(h.EditCliente->text(), QStringLiteral("CARLOS CPF"));
    EXPECT_TRUE(h.memResumo->toPlainText().contains(QStringLiteral("L.Crédito: 1.500,00")))
        << h.memResumo->toPlainText().toStdString();
    EXPECT_TRUE(h.btnOK->hasFocus());
    // a name nobody has
    h.EditCliente->setText(QStringLiteral("NINGUEM"));
    // Runs the search without the keyboard; a name with no match gives a message instead of an
    // empty grid.
    h.bttGerarClick();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Cliente não localizado!"));
}

// Opens the history with a given customer, which locks the customer field. This customer has no
// orders, so the report answers with a message and no preview is prepared.
TEST_F(Historico, NoServiceOrdersShowsNoData)
{
    TFormHistoricoCliente h(nullptr, false, QStringLiteral("123"));
    h.show();
    EXPECT_FALSE(h.EditCliente->isEnabled());
    bool aberto = false;
    // The order report opens as a dialog inside the click below, so its handling is registered
    // first and ends with reject() to let that click return.
    test::AoAbrir(QStringLiteral("formRelOSHistorico"), [&aberto](QDialog &d) {
        aberto = true;
        auto *rel = static_cast<TformRelOSHistorico *>(&d);
        rel->btnVisualizar->click();
        d.reject();
    });
    h.btnOrdensServico->click();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não há dados para exibir.")});
}

// One order with two items is enough: the cancelled item must appear neither by name nor in the
// amount, which stays 250,00.
TEST_F(Historico, TheServiceOrdersReportListsTheOrdersOfThePeriod)
{
    test::TestDatabase::instance().emptyTables({"TB_OS_STATUS"});
    exec("insert into TB_OS_STATUS (ID_STATUS, DESCRICAO) values (1, 'Em andamento')");
    exec(QStringLiteral("insert into TB_OS (ID_OS, ID_CLIENTE, ID_STATUS, DT_OS) values (901, 123, 1, '%1')")
             .arg(hoje.toString(Qt::ISODate)));
    // ITEM_CANCEL decides what is printed: N for this item and S for the next, whose 999 would
    // show up in the total if it were counted.
    exec("insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, DESCRICAO, VLR_TOTAL, ITEM_CANCEL) values (1, 901, "
         "'TROCA DE "
         "TELA', 250, 'N')");
    exec("insert into TB_OS_ITEM (ID_ITEMOS, ID_OS, DESCRICAO, VLR_TOTAL, ITEM_CANCEL) values (2, 901, "
         "'CANCELADO', 999, 'S')");
    TformRelOSHistorico rel(nullptr, 123);
    rel.show();
    // The order is dated hoje and the period ends on hoje, so the last day has to be included.
    rel.dtpInicial->setDate(hoje.addDays(-1));
    rel.dtpFinal->setDate(hoje);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("os.pdf"));
    // Has to come before btnVisualizar is clicked, because the preview is handled during that
    // click.
    test::ExportaNaPrevisualizacao(pdf);
    rel.cbTipoVisualizacao->setCurrentIndex(shared::tvNormal);
    rel.btnVisualizar->click();
    const QString texto = test::TextoPdf(pdf);
    for (const char *esperado :
         {"Nº OS: 901", "Em andamento", "TROCA DE TELA", "123 - MARIA DA SILVA", "250,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("CANCELADO")));
}

// --- the e-mail notice

// The text part of a message as the sink received it (base64 decoded, CR LF line ends).
QString CorpoMensagem(const QByteArray &dados)
{
    // The part is found by this exact pair of headers, in this order and followed by the blank
    // line; a message without them gives an empty text.
    const QByteArray marca =
        "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    const qsizetype inicio = dados.indexOf(marca);
    if (inicio < 0)
        return {};
    const qsizetype de = inicio + marca.size();
    // The encoded text ends at whichever comes first, a blank line or the start of the next MIME
    // boundary.
    qsizetype ate = dados.indexOf("\r\n\r\n", de);
    const qsizetype fronteira = dados.indexOf("\r\n--", de);
    // With no blank line, or with the boundary ahead of it, the boundary is the end: for a blank
    // line at 900 and a boundary at 700, the text stops at 700.
    if (ate < 0 || (fronteira >= 0 && fronteira < ate))
        ate = fronteira;
    // When neither end is found the length is -1, which makes mid() take everything up to the end.
    // The line breaks inside the block do no harm, as fromBase64 skips characters outside its
    // alphabet.
    return QString::fromUtf8(QByteArray::fromBase64(dados.mid(de, ate < 0 ? -1 : ate - de)));
}

// Prepares a notice whose receivables are built in memory and whose mail goes to the sink. The
// program folder is replaced for the test because the CA of the sink is read from tavil.ini.
class AvisoEmail : public test::CobrancaTest
{
protected:
    QTemporaryDir programa;
    // Read before SetUp replaces the folder, so that TearDown can put it back.
    QString programaAnterior = platform::programFolder();
    std::unique_ptr<test::SmtpSink> sink;
    // Holds the boletos written by the callback; it is a member so that the files exist for as
    // long as the window may attach them.
    QTemporaryDir pdfs;

    void SetUp() override
    {
        CobrancaTest::SetUp();
        platform::setProgramFolder(programa.path());
        sink = std::make_unique<test::SmtpSink>(test::SmtpSink::Modo::StartTls);
        QFile ini(programa.filePath(QStringLiteral("tavil.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[SMTP]\nCA=" + QFile::encodeName(sink->caBundle()) + "\n");
        ini.close();
        test::TestDatabase::instance().emptyTables({"TB_EMAIL_ENVIADO"});
        servidorSMTP(*sink);
        // These values appear in the footer that the window proposes when no closing text is
        // stored.
        exec("update TB_EMITENTE set DDD_COMER = '49', FONE_COMER = '3322-1100', EMAIL_CONT = "
             "'loja@modelo.com.br'");
    }
    void TearDown() override
    {
        platform::setProgramFolder(programaAnterior);
        CobrancaTest::TearDown();
    }
    // Builds a receivable that exists in memory alone: due in five days, with a value of 100. A
    // test that needs stored data for it has to insert the rows itself under the same id.
    cobranca::TContaAviso conta(int id, int cliente, const QString &nome, const QString &doc,
                                const QString &email)
    {
        cobranca::TContaAviso c;
        c.idCtarec = id;
        c.idCliente = cliente;
        c.nome = nome;
        c.documento = doc;
        c.historico = QStringLiteral("Venda ") + doc;
        c.vencimento = hoje.addDays(5);
        c.valor = platform::Currency::fromDouble(100);
        c.portador = QStringLiteral("CARTEIRA");
        c.email = email;
        return c;
    }
    // The boleto window's part: one PDF file per receivable.
    void boletos(TFormCobranca_aviso &aviso)
    {
        // Replaces the production of the boletos with a small file named after the receivable, so
        // an attachment can be traced to its id. The lambda uses pdfs through this, which is valid
        // while the fixture lives.
        aviso.GerarPDFBoleto = [this](const cobranca::TContaAviso &c) {
            const QString caminho = pdfs.filePath(QStringLiteral("boleto_%1.pdf").arg(c.idCtarec));
            // The file object is destroyed on return, which closes it, so the content is on disk
            // before the caller opens the path.
            QFile f(caminho);
            f.open(QIODevice::WriteOnly);
            f.write("%PDF-1.4 boleto " + c.documento.toUtf8());
            return QStringList{caminho};
        };
    }
    // In spite of the name there are four entries: one for customer 124, two for customer 123, and
    // one with customer 0 that the window must drop.
    QList<cobranca::TContaAviso> tres()
    {
        return {
            conta(3, 124, QStringLiteral("JOSÉ SOUZA"), QStringLiteral("J1"), QStringLiteral("jose@x.com")),
            conta(1, 123, QStringLiteral("MARIA DA SILVA"), QStringLiteral("M1"),
                  QStringLiteral("maria@x.com")),
            conta(2, 123, QStringLiteral("MARIA DA SILVA"), QStringLiteral("M2"),
                  QStringLiteral("maria@x.com")),
            conta(4, 0, QStringLiteral("SEM CLIENTE"), QStringLiteral("X"), QString())};
    }
};

// Three receivables of two customers make two messages, in the order of the list. The message to
// MARIA has to carry both of her lines and both of her boletos and none of JOSÉ's. The text is
// then built once more without mail, to check its exact separators.
TEST_F(AvisoEmail, OneMessagePerCustomerWithItsLinesAndBoletos)
{
    TFormCobranca_aviso aviso(nullptr, conexao(), tres());
    boletos(aviso);
    aviso.show();
    EXPECT_EQ(aviso.grdContas->rowCount(), 3); // the row without a customer is left out
    EXPECT_EQ(aviso.grdContas->item(0, 0)->text(), QStringLiteral("JOSÉ SOUZA"));
    EXPECT_EQ(aviso.memRodape->toPlainText(),
              QStringLiteral(
                  "LOJA MODELO\nFone/Fax: 49 3322-1100\n-\nloja@modelo.com.br")); // no closing text stored
    // Subject and introduction are typed here because none are stored at this point.
    aviso.edtAssunto->setText(QStringLiteral("Contas em aberto"));
    aviso.frTexto->dbrTexto->setPlainText(QStringLiteral("Seguem as contas."));
    QApplication::processEvents();
    aviso.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TFormCobranca_aviso.png"));
    QTest::mouseClick(aviso.btnEnviarEmails, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Envio de e-mail concluído.")});
    const auto mensagens = sink->mensagens();
    // Guards the at() calls below, which need both messages.
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens.at(0).para.front(), "jose@x.com");
    EXPECT_EQ(mensagens.at(1).para.front(), "maria@x.com");
    const QString maria = QString::fromUtf8(mensagens.at(1).dados);
    // The file names are searched in the raw message, where the attachment headers keep them
    // readable.
    EXPECT_TRUE(maria.contains(QStringLiteral("boleto_1.pdf")));
    EXPECT_TRUE(maria.contains(QStringLiteral("boleto_2.pdf")));
    EXPECT_FALSE(maria.contains(QStringLiteral("boleto_3.pdf")));
    // The body itself travels in base64, so it has to be decoded before it can be compared.
    const QString corpo = CorpoMensagem(mensagens.at(1).dados);
    EXPECT_TRUE(corpo.startsWith(QStringLiteral("A/C MARIA DA SILVA\r\n\r\n\r\nSeguem as contas.")))
        << corpo.toStdString();
    EXPECT_EQ(corpo.count(QStringLiteral("Documento: ")), 2) << corpo.toStdString();
    EXPECT_TRUE(CorpoMensagem(mensagens.at(0).dados).startsWith(QStringLiteral("A/C JOSÉ SOUZA")));
    // The value and the boletos are passed in as functions, so the same grouping can be checked
    // with no window and no files.
    const QList<cobranca::TEmailAviso> emails = cobranca::MontaEmailsAviso(
        conexao(), aviso.contas(), QStringLiteral("Seguem as contas."), QStringLiteral("Fim"),
        [](const cobranca::TContaAviso &c) { return c.valor; },
        [](const cobranca::TContaAviso &) { return QStringList{}; });
    ASSERT_EQ(emails.size(), 2);
    EXPECT_TRUE(
        emails.at(1).corpo.startsWith(QStringLiteral("A/C MARIA DA SILVA\n\n\nSeguem as contas.\n\n")));
    // Both receivables of customer 123 are in the one message, a line for each.
    EXPECT_EQ(emails.at(1).corpo.count(QStringLiteral("Documento: ")), 2);
    // The odd line ends are part of the expected text: each receivable closes with two carriage
    // returns, and the closing text follows a line feed and a carriage return.
    EXPECT_TRUE(emails.at(1).corpo.contains(QStringLiteral("Documento: M1 Venda M1 Vencimento: ") +
                                            hoje.addDays(5).toString(QStringLiteral("dd/MM/yyyy")) +
                                            QStringLiteral(" - R$ 100,00 - CARTEIRA.\r\r")));
    EXPECT_TRUE(emails.at(1).corpo.endsWith(QStringLiteral("\n\rFim")));
    EXPECT_TRUE(emails.at(0).corpo.startsWith(QStringLiteral("A/C JOSÉ SOUZA")));
}

// The refusal of the first customer must not stop the loop: MARIA still gets her message. The
// message about completion is not shown in that case, so the error is the one text expected.
TEST_F(AvisoEmail, ARefusedAddressIsToldAndTheOthersStillGo)
{
    // Set before the click, as the sink has to know the refused address when the recipient is
    // offered to it.
    sink->recusaDestinatario("jose@x.com");
    TFormCobranca_aviso aviso(nullptr, conexao(), tres());
    boletos(aviso);
    aviso.show();
    QTest::mouseClick(aviso.btnEnviarEmails, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não foi possível enviar o e-mail")});
    ASSERT_EQ(sink->mensagens().size(), 1u);
    EXPECT_EQ(sink->mensagens().front().para.front(), "maria@x.com");
}

TEST_F(AvisoEmail, GravarKeepsTheTextsForTheNextOpeningAndAnEmptyListSendsNothing)
{
    {
        // The first window lives in its own block and is destroyed before the second one is
        // created, so the texts found later can come from storage alone.
        TFormCobranca_aviso aviso(nullptr, conexao(), {});
        aviso.show();
        EXPECT_EQ(aviso.edtAssunto->text(), QString()); // nothing stored yet
        QTest::mouseClick(aviso.btnEnviarEmails, Qt::LeftButton);
        // Sending with no receivables gives this message, and the sink stays empty until the end
        // of the test.
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não há dados a exibir.")});
        aviso.edtAssunto->setText(QStringLiteral("Lembrete"));
        aviso.frTexto->dbrTexto->setPlainText(QStringLiteral("Prezado cliente, veja:"));
        aviso.memRodape->setPlainText(QStringLiteral("Equipe da loja"));
        // Stores subject, introduction and closing text together; the second window is expected to
        // show all three.
        QTest::mouseClick(aviso.btnGravar, Qt::LeftButton);
    }
    TFormCobranca_aviso outra(nullptr, conexao(), {});
    outra.show();
    EXPECT_EQ(outra.edtAssunto->text(), QStringLiteral("Lembrete"));
    EXPECT_EQ(outra.frTexto->dbrTexto->toPlainText(), QStringLiteral("Prezado cliente, veja:"));
    EXPECT_EQ(outra.memRodape->toPlainText(), QStringLiteral("Equipe da loja"));
    EXPECT_TRUE(sink->mensagens().empty());
    // an introduction stored as RTF by an earlier installation reads as its text
    exec("update TB_EMITENTE set TEXTO_COBRANCA = '{\\rtf1\\ansi Texto antigo\\par}'");
    // This window is never shown: the stored texts are already loaded by the constructor.
    TFormCobranca_aviso antiga(nullptr, conexao(), {});
    EXPECT_EQ(antiga.frTexto->dbrTexto->toPlainText(), QStringLiteral("Texto antigo"));
}

// Checks the frame by itself, with no fixture or database. Bold is switched on, off, and then
// tried in read-only mode, where the button must have no effect.
TEST(RichEditFormatado, BoldTogglesOnTheSelectionAndHidingGivesTheEditorTheFrame)
{
    // A widget cannot be created without an application object, so this call comes before the
    // frame.
    test::aplicacaoCobranca();
    shared::TfrRichEditFormatado frame;
    frame.resize(400, 200);
    frame.show();
    frame.dbrTexto->setPlainText(QStringLiteral("abc def"));
    QTextCursor c = frame.dbrTexto->textCursor();
    c.setPosition(0);
    // Keeping the anchor at 0 while the position moves to 3 selects "abc".
    c.setPosition(3, QTextCursor::KeepAnchor);
    // textCursor() gives a copy, so the selection counts for the editor once it is set back.
    frame.dbrTexto->setTextCursor(c);
    frame.btnNegrito->click();
    EXPECT_GT(frame.dbrTexto->textCursor().charFormat().fontWeight(), QFont::Normal);
    frame.btnNegrito->click();
    EXPECT_EQ(frame.dbrTexto->textCursor().charFormat().fontWeight(), QFont::Normal);
    frame.dbrTexto->setReadOnly(true);
    frame.btnNegrito->click(); // read-only: nothing
    EXPECT_EQ(frame.dbrTexto->textCursor().charFormat().fontWeight(), QFont::Normal);
    frame.dbrTexto->setReadOnly(false);
    // Measured while the button bar is still there, to compare with the height after it is hidden.
    const int alturaAntes = frame.dbrTexto->height();
    // The option is set by name at run time, so a misspelt name would compile and simply leave the
    // buttons in place.
    frame.setProperty("EsconderButtons", true);
    // The layout gives the freed space to the editor when its events are processed, not at the
    // moment the property is set.
    QApplication::processEvents();
    EXPECT_FALSE(frame.btnNegrito->isVisible());
    EXPECT_FALSE(frame.pnlBotoes->isVisible());
    EXPECT_EQ(frame.dbrTexto->geometry().top(), 0);
    EXPECT_GT(frame.dbrTexto->height(), alturaAntes);
    EXPECT_EQ(frame.dbrTexto->height(), frame.height());
}

// --- the letters

class MalaDireta : public test::CobrancaTest
{
protected:
    void SetUp() override
    {
        CobrancaTest::SetUp();
        // Removes models left by an earlier test, but keeps model 1 and the one called Padrão,
        // which the tests expect to find.
        exec("delete from TB_MALA_DIRETA where ID_MALA > 1 and DESCRICAO <> 'Padrão'");
        // Without stored content the overdue letter falls back on its default texts, which the
        // tests look for.
        exec("update TB_MALA_DIRETA set CONTEUDO = null where ID_MALA = 1");
        // Customer 126 has a full address, so the address line of the letter can be checked.
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, LIMITE, END_TIPO, END_LOGRAD, END_NUMERO, "
             "CONTATO) values (126, 'ANTONIO TERCEIRO', 'A', 0, 'Rua', 'das Flores', '10', 'Antonio')");
    }
};

// Works with a fixed server date of 20 March and 5 grace days, which puts the cut-off on 15 March.
// A receivable due on that very day is not yet overdue, while one due on the 14th is.
TEST_F(MalaDireta, TheGraceDaysMoveTheOverdueCutOff)
{
    const QDate servidor(2026, 3, 20);
    exec("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE, "
         "TIP_CTAREC) values (1, 'DIA15', '2026-01-01', '2026-03-15', 10, 123, 'N')");
    exec("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE, "
         "TIP_CTAREC) values (2, 'DIA14', '2026-01-01', '2026-03-14', 20, 123, 'N')");
    // Due well before the cut-off, but a receipt of 5 out of 30 is recorded below, which keeps it
    // out of the letter.
    exec("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE, "
         "TIP_CTAREC) values (3, 'PARCIAL', '2026-01-01', '2026-03-01', 30, 123, 'N')");
    // Also old enough, and without any receipt: its type E is what keeps it out, unlike the N of
    // the others.
    exec("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE, "
         "TIP_CTAREC) values (4, 'TIPOE', '2026-01-01', '2026-03-01', 40, 123, 'E')");
    recebimento(1, 3, "5", QDate(2026, 3, 2));
    EXPECT_EQ(mala::CorteAtraso(servidor, 5), QDate(2026, 3, 15));
    TFormRelMalaDiretaClientesAtraso carta(nullptr, conexao());
    // Customer, date and grace days are plain members that the caller fills in before show(),
    // since the letter is already filled when the window appears.
    carta.id_cliente = 123;
    carta.dDataeHoraDoServidor = servidor;
    carta.iCarenciaCobranca = 5;
    carta.show();
    EXPECT_EQ(carta.lblNome->text(), QStringLiteral("MARIA DA SILVA"));
    // Four receivables were stored and one line is filled; the empty second line shows that the
    // other three were dropped.
    EXPECT_TRUE(carta.lblLinha[0]->text().startsWith(QStringLiteral("DIA14")))
        << carta.lblLinha[0]->text().toStdString();
    EXPECT_TRUE(carta.lblLinha[1]->text().isEmpty());
    // the default texts, saved when the editor is left
    EXPECT_TRUE(
        carta.RichEditCabecalho->toPlainText().startsWith(QStringLiteral("Através desta comunicamos")));
    EXPECT_TRUE(carta.RichEditRodape->toPlainText().endsWith(QStringLiteral("LOJA MODELO LTDA")));
    EXPECT_LE(carta.height(), 768);
    QApplication::processEvents();
    carta.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TFormRelMalaDiretaClientesAtraso.png"));
    // The saving depends on the editor losing the focus, which it can do only if it had it, in an
    // active window.
    QApplication::setActiveWindow(&carta);
    // The order matters: take the focus, change the text, then leave for another control, which
    // stores the new text.
    carta.RichEditCabecalho->setFocus();
    carta.RichEditCabecalho->setPlainText(QStringLiteral("Cabeçalho novo"));
    carta.cckTodos->setFocus();
    EXPECT_EQ(le("select CONTEUDO from TB_MALA_DIRETA where ID_MALA = 1 and TIPO = 1"),
              QStringLiteral("Cabeçalho novo"));
}

// Each of the three customers gets 10 + 15,50, so each page must show a total of 25,50, and a
// total that ran on from one customer to the next would be noticed.
TEST_F(MalaDireta, ThreeListedCustomersGetThreePagesEachWithItsTotal)
{
    // Serves as id, document number and day of the due date at once, so it has to stay below ten;
    // the two loops use 1 to 6.
    int id = 1;
    for (int cliente : {123, 124, 126})
        for (const char *valor : {"10", "15.5"})
            exec(QStringLiteral(
                     "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, "
                     "VLR_CTAREC, ID_CLIENTE) values (%1, 'DOC%1', '2026-01-01', '2026-02-0%1', %2, %3)")
                     .arg(id++)
                     .arg(QLatin1String(valor))
                     .arg(cliente));
    TFormRelMalaDiretaClientesAtraso carta(nullptr, conexao());
    carta.id_cliente = 123;
    // Given out of order on purpose: the pages are expected as 123, 124 and 126, whatever order
    // the list has.
    carta.clientesListados = {126, 123, 124};
    carta.dDataeHoraDoServidor = QDate(2026, 3, 20);
    carta.iCarenciaCobranca = 0;
    carta.show();
    // Without this tick the letter is meant for the customer in id_cliente; with it, for those in
    // clientesListados.
    carta.cckTodos->setChecked(true);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("cartas.pdf"));
    test::ExportaNaPrevisualizacao(pdf);
    carta.btnVisualizar->click();
    // The extracted text separates pages with a form feed; skipping empty parts drops the piece
    // after the last one.
    const QStringList paginas = test::TextoPdf(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // The loop below reads three pages by index, so a shorter result ends the test here.
    ASSERT_GE(paginas.size(), 3);
    const char *nomes[] = {"MARIA DA SILVA", "JOSÉ SOUZA", "ANTONIO TERCEIRO"};
    for (int i = 0; i < 3; ++i) {
        const QString &p = paginas.at(i);
        EXPECT_TRUE(p.contains(QString::fromUtf8(nomes[i]))) << i << p.toStdString();
        EXPECT_EQ(p.count(QStringLiteral("Total R$")), 1) << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("25,50"))) << p.toStdString();
        // The slash closes the number, and leaves the total number of pages open.
        EXPECT_TRUE(p.contains(QStringLiteral("Página %1/").arg(i + 1))) << p.toStdString();
        EXPECT_TRUE(p.contains(QStringLiteral("Através desta comunicamos"))) << p.toStdString();
    }
    EXPECT_FALSE(paginas.at(0).contains(QStringLiteral("JOSÉ SOUZA")));
}

// Covers creating, refusing and deleting a model. A name of 35 characters is stored as its first
// 30, which ends in "AMIGAVEL 20", and a name that differs from an existing one by its capitals
// alone counts as taken.
TEST_F(MalaDireta, ModelNamesAreCutTo30AndMustBeNew)
{
    TFormRelMalaDiretaClientes carta(nullptr, conexao());
    carta.id_cliente = 123;
    carta.show();
    EXPECT_EQ(carta.ComboBoxModelos->currentText(), QStringLiteral("Padrão"));
    // The standard model is selected at opening and cannot be deleted; the button becomes
    // available once the new one is current.
    EXPECT_FALSE(carta.btnExcluir->isEnabled());
    const QString longo = QStringLiteral("MODELO DE COBRANCA AMIGAVEL 2026X"); // 33
    const QString nome35 = longo + QStringLiteral("YZ");
    // Captured by value, so the callback does not depend on the local variable.
    test::AoAbrir(QStringLiteral("dlgNovoModelo"), [nome35](QDialog &d) {
        static_cast<QInputDialog &>(d).setTextValue(nome35);
        d.accept();
    });
    carta.btnNovo->click();
    EXPECT_EQ(le("select DESCRICAO from TB_MALA_DIRETA where ID_MALA > 1 and DESCRICAO <> 'Padrão'"),
              nome35.left(30));
    EXPECT_GT(numero("select max(ID_MALA) from TB_MALA_DIRETA"), 1);
    EXPECT_EQ(carta.ComboBoxModelos->currentText(), nome35.left(30));
    EXPECT_TRUE(carta.btnExcluir->isEnabled());
    // The callback serves one opening of the dialog, so the second click gets its own.
    test::AoAbrir(QStringLiteral("dlgNovoModelo"), [](QDialog &d) {
        static_cast<QInputDialog &>(d).setTextValue(QStringLiteral("padrão"));
        d.accept();
    });
    carta.btnNovo->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Já existe um modelo com esse nome.")});
    // Two remain, Padrão and the new model: the refused name added no row.
    EXPECT_EQ(numero("select count(*) from TB_MALA_DIRETA where ID_MALA > 1"), 2);
    QApplication::processEvents();
    carta.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/TFormRelMalaDiretaClientes.png"));
    // This confirmation is answered with Ok, where the deletion of a stage takes a Yes.
    hook->answers = {platform::AnswerOk};
    carta.btnExcluir->click();
    EXPECT_EQ(numero("select count(*) from TB_MALA_DIRETA where ID_MALA > 1"), 1);
    // After the deletion the selection returns to the standard model.
    EXPECT_EQ(carta.ComboBoxModelos->currentText(), QStringLiteral("Padrão"));
}

// The letter prints the text exactly as typed: [NOME] stays as it is and is not replaced by the
// customer's name.
TEST_F(MalaDireta, TheModelLetterPrintsTheChosenTextForEachListedCustomer)
{
    TFormRelMalaDiretaClientes carta(nullptr, conexao());
    carta.id_cliente = 126;
    carta.show();
    carta.RichEditCabecalho->setPlainText(QStringLiteral("Venha conhecer as novidades [NOME] da loja."));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("modelo.pdf"));
    // The preview is opened by the next click and exported from there.
    test::ExportaNaPrevisualizacao(pdf);
    carta.btnVisualizar->click();
    const QString texto = test::TextoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("ANTONIO TERCEIRO"))) << texto.toStdString();
    // Street type, street and number come from three columns and are joined into one line.
    EXPECT_TRUE(texto.contains(QStringLiteral("Rua das Flores, 10 -"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Venha conhecer as novidades [NOME] da loja.")))
        << texto.toStdString();
    // The editor is never given the focus here, so the new text has been stored on the way to the
    // print and not by leaving the field.
    EXPECT_EQ(le("select CONTEUDO from TB_MALA_DIRETA where DESCRICAO = 'Padrão'"),
              QStringLiteral("Venha conhecer as novidades [NOME] da loja."));
}

// --- the indicators

class Indicadores : public test::CobrancaTest
{
protected:
    // Sets up two receivables and five contacts with known counts. R1 is never received; R2 is
    // received in two parts, 40 and 60, and is complete on 25 March. One contact is cancelled and
    // one belongs to type 5.
    void SetUp() override
    {
        CobrancaTest::SetUp();
        exec("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME) values (6, 'BRUNO')");
        // The ids are given explicitly because the contacts below refer to them by number.
        for (const char *sql :
             {"insert into TB_TIPO_CONTATO (ID_TIPO_CONTATO, DESCRICAO, DIAS_VENCIMENTO_DE, "
              "DIAS_VENCIMENTO_ATE) values (1, 'POS', 1, 9)",
              "insert into TB_TIPO_CONTATO (ID_TIPO_CONTATO, DESCRICAO, DIAS_VENCIMENTO_DE, "
              "DIAS_VENCIMENTO_ATE) values (2, 'SEGUNDO', 10, 19)",
              "insert into TB_TIPO_CONTATO (ID_TIPO_CONTATO, DESCRICAO, DIAS_VENCIMENTO_DE, "
              "DIAS_VENCIMENTO_ATE) values (5, 'OUTRO', 40, 49)"})
            exec(QString::fromUtf8(sql));
        receber(1, 123, QStringLiteral("R1"), QDate(2026, 3, 10), "100");
        receber(2, 124, QStringLiteral("R2"), QDate(2026, 3, 12), "100");
        recebimento(1, 2, "40", QDate(2026, 3, 20));
        // A second receipt for the same receivable: a plain join of contacts and receipts would
        // list its contacts twice.
        recebimento(2, 2, "60", QDate(2026, 3, 25)); // two receipt rows
        contato(1, 1, 5, "A", "primeira ligação");
        contato(1, 2, 5, "A", "segunda");
        // Cancelled, and the sole C among the five; its text must not appear in a report and it
        // must not raise BRUNO's total.
        contato(1, 2, 6, "C", "CANCELADO NUNCA CONTA");
        contato(2, 1, 6, "A", "cliente dois");
        contato(2, 5, 6, "A", "de outro estagio");
    }
    // Inserts the row directly so that a status and an employee can be chosen freely. The text
    // goes into the statement unescaped, so it must contain neither a quote nor a percent sign
    // followed by a digit.
    void contato(int conta, int tipoId, int funcionario, const char *status, const char *texto)
    {
        exec(QStringLiteral("insert into TB_CONTA_RECEBER_CONTATO (ID_CTAREC, ID_TIPO_CONTATO, OBSERVACAO, "
                            "FORMA_CONTATO, ID_FUNCIONARIO, STATUS) values (%1, %2, '%3', 'T', %4, '%5')")
                 .arg(conta)
                 .arg(tipoId)
                 .arg(QString::fromUtf8(texto))
                 .arg(funcionario)
                 .arg(QLatin1String(status)));
    }
    // Prints the report for March 2026, per employee or per contact type, and returns its text.
    QString pdfDe(bool porTipo)
    {
        TFormRelCobrancaIndicadores rel(nullptr, &conexao());
        rel.show();
        rel.dtpInicial->setDate(QDate(2026, 3, 1));
        rel.dtpFinal->setDate(QDate(2026, 3, 31));
        rel.chkPorTipo->setChecked(porTipo);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("ind.pdf"));
        test::ExportaNaPrevisualizacao(pdf);
        rel.cbTipoVisualizacao->setCurrentIndex(shared::tvNormal);
        rel.btnVisualizar->click();
        // The text is read before the temporary folder goes out of scope and takes the file with
        // it.
        return test::TextoPdf(pdf);
    }
};

// Five contacts less the cancelled one leave four: two by ANA and two by BRUNO. The contact of
// type 5 counts in this form of the report.
TEST_F(Indicadores, PerEmployeeTotalsLeaveCancelledContactsOut)
{
    const QString texto = pdfDe(false);
    EXPECT_TRUE(texto.contains(QStringLiteral("Indicadores Gerenciamento de Cobrança")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Contatos Clientes")));
    // The heading has to be printed ahead of the first employee group.
    EXPECT_LT(texto.indexOf(QStringLiteral("Contatos Clientes")),
              texto.indexOf(QStringLiteral("Funcionário: ANA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de Contatos ANA CLARA COBRA: 2")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total de Contatos BRUNO: 2"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral de Contatos: 4"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("CANCELADO")));
}

// Counted by type, three contacts remain: two on R1 and one on R2. The two receipts of R2 must not
// turn its contact into two rows.
TEST_F(Indicadores, ByTypeCountsEachContactOnceWhateverTheReceiptRows)
{
    // Checks the loaded rows first, so a wrong count can be told apart from a mistake in the
    // printing. The variable hides the fixture function of the same name.
    const QList<cobranca::TLinhaIndicador> linhas =
        cobranca::CarregaIndicadores(conexao(), QDate(2026, 3, 1), QDate(2026, 3, 31), true);
    ASSERT_EQ(linhas.size(), 3); // type 5 left out, the cancelled one too, R2's contact once
    // The last row is R2's contact; of its two receipts, on the 20th and the 25th, the later one
    // is given as the settlement date.
    EXPECT_EQ(linhas.at(2).baixa, QDate(2026, 3, 25));
    const QString texto = pdfDe(true);
    EXPECT_TRUE(texto.contains(QStringLiteral("Contatos Clientes - Totalização por tipo de contato")));
    EXPECT_FALSE(texto.contains(QStringLiteral("de outro estagio")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Data Recebimento: 25/03/2026"))) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Data Recebimento:")), 1); // R1 was not received
    EXPECT_TRUE(texto.contains(QStringLiteral("Total geral de contatos: 3"))) << texto.toStdString();
    // The label and the number may be set apart by several blanks or a line break in the extracted
    // text, so all white space is reduced to single blanks first.
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("Total contatos: 3"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total: 1"))) << texto.toStdString(); // on received receivables
}

} // namespace

namespace {

// The real boleto window makes the PDFs of receivables whose boleto is stored (wallet 5 of bank 748).
TEST_F(AvisoEmail, TheStoredBoletosOfTheReceivablesGoAsPdfs)
{
    // Deletes from the linking table back to the bank and inserts the other way round, so no row
    // refers to one that is missing. All the statements build a single account with a single
    // wallet.
    for (const char *sql :
         {"delete from TB_BANCO_CTA_CART", "delete from TB_BANCO_CARTEIRA", "delete from TB_BANCO_CART_SIS",
          "delete from TB_BANCO_CTA", "delete from TB_BANCO_SIS",
          "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (1, '748', 'Sicredi')",
          "insert into TB_BANCO_CTA (ID_CONTA, ID_BANCO, AGENCIA, CONTA, STATUS) values (1, 1, '0100', "
          "'54321-0', "
          "'A')",
          "insert into TB_BANCO_CART_SIS (ID_CARTEIRA, CARTEIRA) values (5, '1')",
          "insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ID_PORTADOR, MULTA, LOCAL_PGTO, ESPECIE, ACEITE, "
          "COD_CEDENTE, POSTO_BENEFICIARIO) values (5, 1, 2, 'Pagável em qualquer banco', '02', 'N', "
          "'12345', '02')",
          "insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (5, 5, 1)"})
        exec(QString::fromUtf8(sql));
    // The ids and customers repeat those of tres(), because here the boletos are made from stored
    // rows and not from the entries in memory alone.
    receber(1, 123, QStringLiteral("M1"), hoje.addDays(5), "100");
    receber(2, 123, QStringLiteral("M2"), hoje.addDays(5), "100");
    receber(3, 124, QStringLiteral("J1"), hoje.addDays(5), "100");
    // Gives each receivable its own number by adding the id at the end, as in 262000001 for the
    // first; all three use wallet 5.
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral("insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, ID_CTA_CART) values (%1, "
                            "'26200000%1', 5)")
                 .arg(i));
    // GerarPDFBoleto is not assigned in this test, so the window uses its own way of making the
    // PDFs.
    TFormCobranca_aviso aviso(nullptr, conexao(), tres());
    aviso.show();
    QTest::mouseClick(aviso.btnEnviarEmails, Qt::LeftButton);
    const auto mensagens = sink->mensagens();
    ASSERT_EQ(mensagens.size(), 2u) << hook->texts().join('|').toStdString();
    const QString maria = QString::fromUtf8(mensagens.at(1).dados);
    // Each attachment declares this type once, so the count is the number of boletos: two for
    // MARIA and one for JOSÉ below.
    EXPECT_EQ(maria.count(QStringLiteral("application/pdf")), 2) << hook->texts().join('|').toStdString();
    EXPECT_TRUE(CorpoMensagem(mensagens.at(1).dados).startsWith(QStringLiteral("A/C MARIA DA SILVA")));
    EXPECT_EQ(QString::fromUtf8(mensagens.at(0).dados).count(QStringLiteral("application/pdf")), 1);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Envio de e-mail concluído.")});
}

} // namespace
