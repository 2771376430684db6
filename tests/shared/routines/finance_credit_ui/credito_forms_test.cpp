/*
 * Exercises the credit receipt, the choice of a PIX key and the credit windows for suppliers and
 * customers against a test database. A base fixture empties the supplier, bank and cash tables,
 * writes the issuer and installs a message hook; derived fixtures add their own rows and window.
 * Tests type into the real fields, answer questions through the hook and then check both what the
 * window shows and what the tables hold. Receipts are exported to PDF and turned back into text,
 * so their wording is checked as printed. The external tools pdftotext and pdftoppm have to be on
 * the path for those parts.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "credit_forms_support.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/report_output.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/credito_fornecedor.h"
#include "shared/routines/finance/ui/chave_pix_form.h"
#include "shared/routines/finance/ui/credito_cliente_form.h"
#include "shared/routines/finance/ui/credito_fornecedor_form.h"
#include "shared/routines/finance/ui/recibo_credito_cliente.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::shared;
using platform::AnswerNo;
using platform::AnswerYes;
using platform::Currency;
using platform::db::Query;

namespace {

// Takes text with a comma as decimal mark, such as "1234,56". EXPECT is used because the ASSERT
// macros return without a value and cannot stand in a function that returns one.
Currency reais(const char *texto)
{
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromLatin1(texto), &c));
    return c;
}

using test::credito::exec;
using test::credito::valor;

// Runs pdftotext with its output sent to the standard output and waits up to 60 seconds. When the
// tool can't be started or doesn't finish, the result is empty, so tests that look for a text fail
// while a check for an empty text would pass.
QString pdfParaTexto(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text without blanks or line breaks (pdftotext joins letter-spaced words).
QString semEspacos(QString texto)
{
    // Turns "R E C I B O" into "RECIBO", so that the title can be counted however the tool grouped
    // its letters.
    return texto.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Base of the other fixtures. Their SetUp has to call this one, since it makes the test database
// the main connection and installs the hook they queue answers in.
class CreditoForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        test::TestDatabase::instance().emptyTables(
            {"TB_CRED_FORNEC", "TB_CTAPAG_BAIXA_MOVTO", "TB_CTAPAG_MOVTO", "TB_NFC_CTAPAG", "TB_CTAPAG_BAIXA",
             "TB_CONTA_PAGAR", "TB_BANCO_MOVDIARIO", "TB_MOVDIARIO", "TB_BANCO_CTA_MOVTO", "TB_PIX_BANCO",
             "TB_BANCO_CTA", "TB_PARAMETRO", "TB_EMITENTE", "TB_CIDADE_SIS", "TB_FORNECEDOR"});
        // The issuer below refers to this city by its id; the receipt prints its name and state
        // beside the date.
        exec("insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4204202, 'Chapecó', 'SC')");
        // These values come back word for word in the receipt tests, so a change here has to be
        // repeated in their expected texts.
        exec(
            "insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA, CNPJ, INSC_ESTAD, END_TIPO, END_LOGRAD, "
            "END_COMPLE, END_NUMERO, END_BAIRRO, END_CEP, ID_CIDADE, DDD_COMER, FONE_COMER, SITE, SIMPLES) "
            "values (1, 'Comercial Tavares Ltda', 'Tavares Calçados', '12.345.678/0001-95', '254.123.456', "
            "'Rua', 'das Flores', 'Sala 2', '120', 'Centro', '89800-000', 4204202, '49', '3322-1100', "
            "'www.tavares.com.br', 'N')");
        hook = test::RecordingMessageHook::install();
    }
    void TearDown() override { hook.reset(); }

    std::shared_ptr<test::RecordingMessageHook> hook;
};

// The receipt's PDF text; empty when nothing was shown.
class Recibo : public CreditoForms
{
protected:
    // Prints one receipt through a replaced preview and returns its text. roll chooses the receipt
    // roll instead of the A4 page; with imagem set, a PNG of the page is saved as well.
    QString imprime(bool roll, bool reimpressao, bool NFCompra, const char *credito, const char *debito,
                    const QString &obs, const QString &imagem = QString())
    {
        TdmRelReciboCredCli dm;
        QString texto;
        // When the printing is refused this callback is not reached and texto stays empty, which
        // is what the refusal test relies on. The locals are captured by reference, which holds
        // because the preview runs before imprime returns.
        dm.Visualiza = [&](platform::report::Report &r) {
            ASSERT_TRUE(r.prepare());
            const QString pdf = pasta.filePath(QStringLiteral("recibo.pdf"));
            // An ASSERT here leaves only the lambda, not the test. A failed export therefore also
            // shows as an empty text.
            ASSERT_TRUE(platform::report::exportPdf(r.prepared(), pdf));
            texto = pdfParaTexto(pdf);
            if (!imagem.isEmpty()) {
                QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
                QProcess::execute(QStringLiteral("pdftoppm"),
                                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                   QStringLiteral("-singlefile"), pdf,
                                   QStringLiteral(TAVIL_SCREENSHOT_DIR "/") + imagem});
            }
        };
        // The roll takes the connection and has no parameter for a purchase return, so NFCompra
        // has no effect on this branch.
        if (roll)
            dm.imprimeReciboCFE(*ConexaoPrincipal, reimpressao, reais(credito), reais(debito),
                                QStringLiteral("Maria da Silva"), obs);
        else
            dm.imprimeRecibo(reimpressao, NFCompra, reais(credito), reais(debito),
                             QStringLiteral("Maria da Silva"), obs);
        return texto;
    }
    // The temporary folder and the PDF in it are removed with the fixture; only the PNG outlives
    // the test.
    QTemporaryDir pasta;
};

// The A4 report has two title memos because the page carries the receipt twice, while the roll
// report is checked for one.
TEST_F(Recibo, TheTitleIsLetterSpaced)
{
    TdmRelReciboCredCli dm;
    for (auto *relatorio : {&dm.frxReportPrincipal, &dm.frxReportReciboCFe})
        EXPECT_EQ(relatorio->findText(QStringLiteral("MemoTitulo1"))->text, QStringLiteral("R E C I B O"));
    EXPECT_EQ(dm.frxReportPrincipal.findText(QStringLiteral("MemoTitulo2"))->text,
              QStringLiteral("R E C I B O"));
}

TEST_F(Recibo, TheA4PageHoldsTheReceiptTwice)
{
    const QString texto = imprime(false, false, false, "1234,56", "0", QStringLiteral("Troco da venda 15"),
                                  QStringLiteral("TdmRelReciboCredCli_A4"));
    EXPECT_EQ(semEspacos(texto).count(QStringLiteral("RECIBO")), 2) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Recebemos de Maria da Silva")), 2);
    EXPECT_EQ(texto.count(QStringLiteral("R$ 1.234,56")), 2);
    // The amount in words is computed by the same helper rather than typed here. Both sides are
    // simplified because a long amount may wrap over lines, and a line break would defeat the
    // search.
    const QString extenso = ValorPorExtenso(1234.56).simplified();
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("A importância de ") + extenso))
        << texto.toStdString();
    // An ordinary credit gets the fixed words "Adiantamento de crédito" in front of the
    // observation.
    EXPECT_TRUE(texto.contains(QStringLiteral("Proveniente: Adiantamento de crédito Troco da venda 15")));
    EXPECT_TRUE(texto.contains(QStringLiteral("CNPJ/CPF: 12.345.678/0001-95")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Rua das Flores, 120 Sala 2 - Centro")));
    // The phone, area code and number, stands alone on its line.
    EXPECT_TRUE(texto.contains(QStringLiteral("49-3322-1100")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Fone")));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Chapecó (SC), ") + QDate::currentDate().toString("dd/MM/yyyy")));
    EXPECT_FALSE(texto.contains(QStringLiteral("NÃO É DOCUMENTO FISCAL")));
}

TEST_F(Recibo, APurchaseReturnShowsTheCallersTextAlone)
{
    // The third argument marks a purchase return, which drops the prefix when the receipt is
    // printed for the first time.
    const QString texto = imprime(false, false, true, "50", "0",
                                  QStringLiteral("Créditos referente a Devolução de NF, documento R1"));
    EXPECT_TRUE(
        texto.contains(QStringLiteral("Proveniente: Créditos referente a Devolução de NF, documento R1")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Adiantamento de crédito")));
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("cinquenta reais")));
}

TEST_F(Recibo, TheRollEndsWithTheNonFiscalNotice)
{
    // Passes NFCompra as true on purpose, to show that the roll keeps the prefix all the same.
    const QString texto = imprime(true, false, true, "12,5", "0", QStringLiteral("Troco do CFe 77"),
                                  QStringLiteral("TdmRelReciboCredCli_bobina"));
    EXPECT_EQ(semEspacos(texto).count(QStringLiteral("RECIBO")), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("** NÃO É DOCUMENTO FISCAL **")));
    // The roll never takes the purchase-return form: its history carries the prefix.
    EXPECT_TRUE(
        texto.simplified().contains(QStringLiteral("Proveniente: Adiantamento de crédito Troco do CFe 77")));
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 12,50")));
}

TEST_F(Recibo, ReprintRefusalsPrintNothing)
{
    struct Caso
    {
        bool roll;
        const char *debito;
        const char *obs;
        const char *mensagem; // "" = printed
    };
    // The first two rows carry a debit. The third has none and is still refused, so a zero debit
    // alone is not enough to allow a reprint; the last one is the plain credit that prints.
    const Caso casos[] = {
        {false, "10", "ESTORNO de crédito", "Não é permitido a reimpressão do estorno, somente do crédito."},
        {true, "10", "Venda CFe pag. com crédito",
         "Não é permitido a reimpressão da venda, somente do crédito."},
        {false, "0", "Estorno ref. ao cancelamento", "Não é permitido a reimpressão do estorno da venda."},
        {false, "0", "Troco", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.obs);
        hook->clear();
        // The reprint flag and the purchase-return flag are true for each case, with a credit of
        // 10.
        const QString texto = imprime(c.roll, true, true, "10", c.debito, QString::fromUtf8(c.obs));
        if (*c.mensagem) {
            EXPECT_TRUE(texto.isEmpty());
            EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)});
        } else {
            // A reprint always carries the prefix, also for a purchase return.
            EXPECT_TRUE(texto.contains(QStringLiteral("Proveniente: Adiantamento de crédito Troco")));
            EXPECT_TRUE(hook->texts().isEmpty());
        }
    }
}

class ChavePix : public CreditoForms
{
protected:
    // Writes one PIX key whose text is built from its id, so a test can tell from the key which
    // row was chosen. The values are bound, so an account id may contain quotes.
    static void chave(int id, int conta, const char *contaProvedor, const char *descricao,
                      const char *integrado)
    {
        Query q(
            *ConexaoPrincipal,
            "insert into TB_PIX_BANCO (ID_BANCO_PIX, ID_CONTA, ID_BANK_ACCOUNT, CHAVE_PIX, DESC_BANCO_PIX, "
            "INTEGRADO) values (:ID, :CONTA, :ACC, :CHAVE, :DESCR, :INTEGRADO)");
        q.param("ID").setInteger(id);
        q.param("CONTA").setInteger(conta);
        q.param("ACC").setString(QString::fromUtf8(contaProvedor));
        q.param("CHAVE").setString(QStringLiteral("chave%1@loja.com.br").arg(id));
        q.param("DESCR").setString(QString::fromUtf8(descricao));
        q.param("INTEGRADO").setString(QString::fromLatin1(integrado));
        q.execute();
    }
};

// The only key is not integrated, so the grid is empty, yet OK still accepts the dialog. A caller
// therefore can't take Accepted as proof of a chosen key; an idBancoPix of 0 tells that there is
// none.
TEST_F(ChavePix, WithoutAnIntegratedKeyOkGivesEmptyOutputs)
{
    chave(1, 1, "ACC-1", "Banco Dinâmico", "N");
    TFApresentaChavePIX janela;
    janela.id_conta = 1;
    ASSERT_TRUE(test::showActive(&janela));
    EXPECT_EQ(janela.DBCtrlGridCategorias->rowCount(), 0);
    janela.btnOK->click();
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_TRUE(janela.id_accountbank.isEmpty());
    EXPECT_TRUE(janela.chavePix.isEmpty());
    EXPECT_TRUE(janela.descBanco.isEmpty());
    EXPECT_EQ(janela.idBancoPix, 0);
}

TEST_F(ChavePix, TheStaticKeyNoteStaysOnceShown)
{
    // Two keys belong to account 1, and the third, on account 2, has to stay out of the grid.
    chave(1, 1, "ACC-1", "Banco Dinâmico", "S");
    chave(2, 1, "ACC-2", "PIX Estático", "S");
    chave(3, 2, "ACC-3", "Outra conta", "S");
    TFApresentaChavePIX janela;
    janela.id_conta = 1;
    ASSERT_TRUE(test::showActive(&janela));
    ASSERT_EQ(janela.DBCtrlGridCategorias->rowCount(), 2);
    EXPECT_FALSE(janela.lblObs->isVisible());
    // Moving to the static key shows the note, and moving back to the first row does not hide it
    // again.
    janela.DBCtrlGridCategorias->setCurrentCell(1, 0);
    EXPECT_TRUE(janela.lblObs->isVisible());
    janela.DBCtrlGridCategorias->setCurrentCell(0, 0);
    EXPECT_TRUE(janela.lblObs->isVisible());
    test::saveScreenshot(&janela, QStringLiteral("TFApresentaChavePIX"));
    // Return in the grid only moves the focus to the OK button. The outputs are taken from the row
    // that is current when OK is clicked, here the first one.
    QTest::keyClick(janela.DBCtrlGridCategorias, Qt::Key_Return);
    EXPECT_TRUE(janela.btnOK->hasFocus());
    janela.btnOK->click();
    EXPECT_EQ(janela.id_accountbank, QStringLiteral("ACC-1"));
    EXPECT_EQ(janela.chavePix, QStringLiteral("chave1@loja.com.br"));
    EXPECT_EQ(janela.idBancoPix, 1);
    EXPECT_EQ(janela.descBanco, QStringLiteral("Banco Dinâmico"));
}

TEST_F(ChavePix, TheAccountListIsBoundValueByValue)
{
    chave(1, 1, "ACC-1", "Um", "N");
    // The id holds a quote and a closing parenthesis. Pasted into the SQL text it would alter the
    // condition; bound as a value it matches just this row.
    chave(2, 1, "ACC-2') or ('1'='1", "Dois", "N");
    chave(3, 2, "ACC-3", "Três", "S");
    TFApresentaChavePIX janela;
    // No account is set here. The filter picks rows by provider account id and also admits keys
    // that are not integrated, since "Dois" has "N". The grid does not follow the order of the
    // filter either.
    janela.selectFiltro = {QStringLiteral("ACC-3"), QStringLiteral("ACC-2') or ('1'='1")};
    ASSERT_TRUE(test::showActive(&janela));
    ASSERT_EQ(janela.DBCtrlGridCategorias->rowCount(), 2);
    EXPECT_EQ(janela.DBCtrlGridCategorias->item(0, 0)->text(), QStringLiteral("Dois"));
    EXPECT_EQ(janela.DBCtrlGridCategorias->item(1, 0)->text(), QStringLiteral("Três"));
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_EQ(janela.result(), QDialog::Rejected);
}

class CreditoFornecedorForm : public CreditoForms
{
protected:
    // The base goes first because it empties TB_FORNECEDOR, TB_BANCO_CTA and TB_PARAMETRO, which
    // are filled below.
    void SetUp() override
    {
        CreditoForms::SetUp();
        exec(
            "insert into TB_FORNECEDOR (ID_FORNEC, NOME) values (7, 'Distribuidora Boa Vista de Materiais de "
            "Construção Ltda')");
        exec(
            "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO, ID_BANCO) values (1, 40, 'A', "
            "'Banco do Povo', 1)");
        // The postings look up their ledger accounts in these parameters. The tests rely on the
        // cash being account 5 when they read TB_MOVDIARIO. A true result from GravaParametro
        // stops the setup.
        for (const auto &[informacao, conteudo] :
             {std::pair{"CTA_CAIXA", "5"}, std::pair{"CTA_ADIANT_FORNEC", "28"},
              std::pair{"CTA_CTAS_PAGAR", "75"}})
            ASSERT_FALSE(GravaParametro(*ConexaoPrincipal, QString::fromLatin1(informacao),
                                        QString::fromLatin1(conteudo), QString()));
        janela.id_fornecedor = 7;
        janela.fornecedor = QStringLiteral("Distribuidora Boa Vista de Materiais de Construção Ltda");
        janela.SenhaSupervisor = [this] { return ++senhas, senhaAceita; };
    }
    // Types the amount key by key so that the field's filter applies, then moves the focus to the
    // observation. That last step matters: leaving the amount field is what formats it.
    void digita(const char *valorTexto, const char *obs)
    {
        janela.EditValorCredito->setFocus();
        janela.EditValorCredito->clear();
        QTest::keyClicks(janela.EditValorCredito, QString::fromLatin1(valorTexto));
        janela.Editobs->setText(QString::fromUtf8(obs));
        janela.Editobs->setFocus();
    }
    // Looks a row up by its observation, so tests don't depend on the order of the history; -1
    // when it is not there.
    int linhaComObs(const QString &obs) const
    {
        for (int i = 0; i < janela.DBGridHistorico->rowCount(); ++i)
            if (janela.DBGridHistorico->item(i, 0)->text() == obs)
                return i;
        return -1;
    }

    // Members are built in the order of their declaration, and the window below is a member, so it
    // exists before SetUp runs. Without this one in front of it the widget would be created with
    // no application object.
    struct Aplicacao
    {
        Aplicacao() { test::formsApp(); }
    } aplicacao; // before the window, whichever test runs first
    TFinserirCreditoFornecedor janela;
    int senhas = 0;
    // The answer to the next password request; read at each call, so it can change in the middle
    // of a test.
    bool senhaAceita = true;
};

// Follows one advance through its life: refused inputs, posting, a reversal stopped at the
// password, the accepted reversal, and the two attempts that are refused afterwards.
TEST_F(CreditoFornecedorForm, AnAdvanceFromTheCashAndItsReversal)
{
    ASSERT_TRUE(test::showActive(&janela));
    EXPECT_EQ(janela.lblCodigo->text(), QStringLiteral("000007"));
    EXPECT_EQ(janela.DBLookupComboBoxConta->count(), 1);
    // With no account chosen the id is 0, which stands for the cash; the list itself holds only
    // the bank account.
    EXPECT_EQ(janela.id_conta(), 0);

    // Refusals, with nothing asked.
    digita("0", "Pedido 12");
    janela.btnConfirmar->click();
    digita("100", "   ");
    janela.btnConfirmar->click();
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Informe um valor de crédito."),
                           QStringLiteral("Informe uma observação para o lançamento do crédito.")}));
    EXPECT_EQ(valor("select count(*) from TB_CONTA_PAGAR"), QStringLiteral("0"));

    // The amount field takes digits and one comma; leaving it shows four decimals.
    janela.EditValorCredito->setFocus();
    janela.EditValorCredito->clear();
    // The letter and the second comma are dropped, leaving 15,05; the change of focus below then
    // pads it to 15,0500.
    QTest::keyClicks(janela.EditValorCredito, QStringLiteral("1a5,0,5"));
    EXPECT_EQ(janela.EditValorCredito->text(), QStringLiteral("15,05"));
    janela.Editobs->setFocus();
    EXPECT_EQ(janela.EditValorCredito->text(), QStringLiteral("15,0500"));

    hook->clear();
    hook->answers = {AnswerYes};
    digita("250,00", "Adiantamento do pedido 12");
    janela.btnConfirmar->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Confirma o crédito com o fornecedor?")});
    EXPECT_EQ(janela.lblSaldo->text(), QStringLiteral("250,00"));
    EXPECT_EQ(janela.EditValorCredito->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(janela.Editobs->text().isEmpty());
    ASSERT_EQ(janela.DBGridHistorico->rowCount(), 1);
    EXPECT_EQ(janela.DBGridHistorico->item(0, 1)->text(), QStringLiteral("250,00"));
    // An advance to a supplier takes money out of the cash, which the daily movement records as
    // "C" on account 5.
    const QString historico =
        valor("select HISTORICO from TB_MOVDIARIO where ID_CTAPLA = 5 and TIP_MOVTO = 'C'");
    EXPECT_TRUE(historico.startsWith(QStringLiteral("Pagto Adiantamento de crédito ")))
        << historico.toStdString();
    // The history is kept within 60 characters, however long the text built for it.
    EXPECT_LE(historico.size(), 60);
    test::saveScreenshot(&janela, QStringLiteral("TFinserirCreditoFornecedor"));

    // A refused password writes nothing.
    hook->clear();
    hook->answers = {AnswerYes};
    senhaAceita = false;
    janela.DBGridHistorico->setCurrentCell(0, 0);
    janela.Estornar1Click();
    // The count is 1 after both the advance and this attempt, so posting the advance did not ask
    // for a password and the reversal did.
    EXPECT_EQ(senhas, 1);
    EXPECT_EQ(valor("select count(*) from TB_CRED_FORNEC"), QStringLiteral("1"));
    // list joins all values of the column, so a lone "T" shows that no second settlement was
    // written.
    EXPECT_EQ(valor("select list(TIP_PAGTO) from TB_CTAPAG_BAIXA"), QStringLiteral("T"));

    // Accepted: the credit is reversed once; the debit row cannot be reversed.
    senhaAceita = true;
    hook->answers = {AnswerYes};
    janela.Estornar1Click();
    EXPECT_EQ(janela.lblSaldo->text(), QStringLiteral("0,00"));
    ASSERT_EQ(janela.DBGridHistorico->rowCount(), 2);
    hook->clear();
    // The reversal adds a debit row that quotes the credit's observation, and that text is the way
    // to find it.
    const int debito = linhaComObs(QStringLiteral("Estorno de crédito \"Adiantamento do pedido 12\""));
    ASSERT_GE(debito, 0);
    janela.DBGridHistorico->setCurrentCell(debito, 0);
    janela.Estornar1Click();
    // Back on the original credit: it is still listed, but marked as reversed, so its money can't
    // be returned twice.
    janela.DBGridHistorico->setCurrentCell(linhaComObs(QStringLiteral("Adiantamento do pedido 12")), 0);
    janela.Estornar1Click();
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("É permitido estornar apenas Créditos cadastrados manualmente!"),
                           QStringLiteral("Crédito já estornado!")}));
}

TEST_F(CreditoFornecedorForm, AnAdvanceFromABankAccount)
{
    ASSERT_TRUE(test::showActive(&janela));
    hook->answers = {AnswerYes};
    digita("80", "Sinal do pedido 13");
    // Unlike in the customer window, index 0 is already the bank account, as the cash has no entry
    // of its own in this list.
    janela.DBLookupComboBoxConta->setCurrentIndex(0);
    EXPECT_EQ(janela.id_conta(), 1);
    janela.btnConfirmar->click();
    // On this path the amount itself carries the sign: money leaving the account is stored as -80.
    EXPECT_EQ(valor("select VALOR from TB_BANCO_CTA_MOVTO where ID_CONTA = 1"), QStringLiteral("-80"));
    // After posting, the choice goes back to the cash, so the next advance does not silently use
    // the same bank account.
    EXPECT_EQ(janela.id_conta(), 0);
    // Delete in the list clears the account.
    janela.DBLookupComboBoxConta->setCurrentIndex(0);
    janela.DBLookupComboBoxConta->setFocus();
    QTest::keyClick(janela.DBLookupComboBoxConta, Qt::Key_Delete);
    EXPECT_EQ(janela.id_conta(), 0);
}

// The balance label shows the ledger as it stands, also a balance that went below zero (a debit an earlier
// installation wrote beyond the credit): hiding it as 0,00 would hide what the store owes the supplier.
TEST_F(CreditoFornecedorForm, TheBalanceIsShownAsTheLedgerHoldsItBelowZeroToo)
{
    ASSERT_TRUE(test::showActive(&janela));
    hook->answers = {AnswerYes};
    digita("40", "Sinal do pedido 14");
    janela.btnConfirmar->click();
    EXPECT_EQ(janela.lblSaldo->text(), QStringLiteral("40,00"));

    {
        // Writes the debit through the ledger class rather than the window. The inner block ends
        // the transaction before the window reads the table again.
        platform::db::Transaction t(*ConexaoPrincipal);
        TCredFornecGravacao debito;
        debito.transacao = &t;
        debito.id_fornec = 7;
        debito.vlr_debito = reais("70");
        debito.obs = QStringLiteral("Pagamento da nota 881");
        debito.GravaDadosCredFornec();
        t.commit();
    }
    // Hiding and showing the window makes it load again: 40,00 less 70,00 gives -30,00, with both
    // rows in the history.
    janela.hide();
    ASSERT_TRUE(test::showActive(&janela));
    EXPECT_EQ(janela.lblSaldo->text(), QStringLiteral("-30,00"));
    EXPECT_EQ(janela.DBGridHistorico->rowCount(), 2);
}

TEST_F(CreditoFornecedorForm, ANoToTheQuestionWritesNothing)
{
    ASSERT_TRUE(test::showActive(&janela));
    hook->answers = {AnswerNo};
    digita("80", "Sinal");
    janela.btnConfirmar->click();
    // After a "no" the button has to be usable again, so that the user can confirm later without
    // reopening the window.
    EXPECT_TRUE(janela.btnConfirmar->isEnabled());
    EXPECT_EQ(valor("select count(*) from TB_CRED_FORNEC"), QStringLiteral("0"));
}

class CreditoClienteForm : public CreditoForms
{
protected:
    // Order matters for rows that refer to each other. Receivables and customer credits carry
    // account ids, so they are emptied before the base removes the bank accounts; the chart of
    // accounts and the customers follow once the rows naming them are gone.
    void SetUp() override
    {
        test::TestDatabase::instance().emptyTables({"TB_CRED_CLI", "TB_CTAREC_BAIXA_MOVTO", "TB_CTAREC_MOVTO",
                                                    "TB_CTAREC_BAIXA", "TB_NFV_CTAREC", "TB_CONTA_RECEBER"});
        CreditoForms::SetUp();
        test::TestDatabase::instance().emptyTables({"TB_PLANO_CONTAS", "TB_CLIENTE"});
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME) values (12, 'Maria Aparecida Fontes')");
        // Account 5 is also the CTA_CAIXA parameter below, and its description is the name the
        // cash gets in the account list.
        exec("insert into TB_PLANO_CONTAS (ID_CTAPLA, DESCRICAO) values (5, 'Caixa Geral')");
        exec(
            "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO, ID_BANCO) values (1, 40, 'A', "
            "'Banco do Povo', 1)");
        for (const auto &[informacao, conteudo] :
             {std::pair{"CTA_CAIXA", "5"}, std::pair{"CTA_ADIANT_CLIENTE", "29"},
              std::pair{"CTA_CTAS_RECEBER", "75"}, std::pair{"CTA_VENDA_CANCELAMENTO", "76"}})
            ASSERT_FALSE(GravaParametro(*ConexaoPrincipal, QString::fromLatin1(informacao),
                                        QString::fromLatin1(conteudo), QString()));
        janela.id_cliente = 12;
        janela.cliente = QStringLiteral("Maria Aparecida Fontes");
        janela.SenhaSupervisor = [this] { return ++senhas, senhaAceita; };
        // Stands in for the preview: each receipt shown is exported and its text added to recibos,
        // so the size of the list is the number of receipts printed.
        janela.VisualizaRecibo = [this](platform::report::Report &r) {
            ASSERT_TRUE(r.prepare());
            const QString pdf = pasta.filePath(QStringLiteral("recibo.pdf"));
            ASSERT_TRUE(platform::report::exportPdf(r.prepared(), pdf));
            recibos << pdfParaTexto(pdf);
        };
    }
    // Types the amount key by key, picks the account (-1: none) and types the observation.
    void digita(const char *valorTexto, int conta, const char *obs)
    {
        janela.EditValorCredito->setFocus();
        janela.EditValorCredito->clear();
        QTest::keyClicks(janela.EditValorCredito, QString::fromLatin1(valorTexto));
        // findData gives -1 for an id the list does not hold, and index -1 clears the choice. That
        // is how conta = -1 comes to mean no account, while 0 finds the cash entry.
        janela.DBLookupComboBoxConta->setCurrentIndex(janela.DBLookupComboBoxConta->findData(conta));
        janela.Editobs->setText(QString::fromUtf8(obs));
        janela.Editobs->setFocus();
    }
    // Posts a credit with the question answered by yes and returns the highest id in the table,
    // which is the new row as long as ids rise.
    int credita(const char *valorTexto, int conta, const char *obs)
    {
        hook->answers = {AnswerYes};
        digita(valorTexto, conta, obs);
        janela.btnConfirmar->click();
        return valor("select max(ID_CRED_CLI) from TB_CRED_CLI").toInt();
    }
    int linhaComObs(const QString &obs) const
    {
        for (int i = 0; i < janela.DBGridHistorico->rowCount(); ++i)
            if (janela.DBGridHistorico->item(i, 0)->text() == obs)
                return i;
        return -1;
    }
    // For statements in plain ASCII only: fromLatin1 would garble accented letters of a UTF-8
    // source. Statements with accents go straight to valor as a QStringLiteral.
    QString conta(const char *sql) { return valor(QString::fromLatin1(sql)); }

    struct Aplicacao
    {
        Aplicacao() { test::formsApp(); }
    } aplicacao; // before the window
    TFinserirCreditoCliente janela;
    QTemporaryDir pasta;
    QStringList recibos;
    int senhas = 0;
    bool senhaAceita = true;
};

// Checks the records one cash credit has to leave behind: a receivable, its settlement, a cash
// entry and the customer's credit row linked to the receivable, followed by the receipt.
TEST_F(CreditoClienteForm, ACashCreditWritesTheSettledReceivableTheMoneyAndTheReceipt)
{
    ASSERT_TRUE(test::showActive(&janela));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Gerenciamento de créditos do cliente"));
    EXPECT_EQ(janela.lblCodigo->text(), QStringLiteral("000012"));
    EXPECT_EQ(janela.lblCliente->text(), QStringLiteral("Maria Aparecida Fontes"));
    // The cash comes first with data 0, and the bank account follows, so here the cash is a real
    // entry of the list and differs from no choice at all.
    ASSERT_EQ(janela.DBLookupComboBoxConta->count(), 2);
    EXPECT_EQ(janela.DBLookupComboBoxConta->itemText(0), QStringLiteral("Caixa Geral"));
    EXPECT_EQ(janela.DBLookupComboBoxConta->itemData(0).toInt(), 0);

    // Refusals, in order, with nothing asked; "." is no decimal mark here.
    const struct
    {
        const char *valor;
        int conta;
        const char *obs;
        const char *mensagem;
    } recusas[] = {
        {"0", 0, "Pedido 9", "Informe um valor de crédito."},
        {"50", -1, "Pedido 9", "Informe a conta para o lançamento do crédito."},
        {"50", 0, "  ", "Informe uma observação para o lançamento do crédito."},
        {"50.00", 0, "Pedido 9", "Informe um valor de crédito."},
    };
    for (const auto &r : recusas) {
        SCOPED_TRACE(r.valor);
        hook->clear();
        digita(r.valor, r.conta, r.obs);
        janela.btnConfirmar->click();
        // Only the last message is compared, because typing "50.00" already produces one when the
        // field loses the focus. value gives an empty text for an empty list, where plain indexing
        // would be out of range.
        EXPECT_EQ(hook->texts().value(hook->texts().size() - 1), QString::fromUtf8(r.mensagem));
        EXPECT_FALSE(hook->texts().contains(QStringLiteral("Confirma o crédito para o cliente?")));
    }
    EXPECT_EQ(conta("select count(*) from TB_CONTA_RECEBER"), QStringLiteral("0"));

    // Leaving the amount: a number gets four decimals, anything else is named and left as typed.
    hook->clear();
    // The dot gets through the key filter but makes no valid number, so the text stays as typed
    // and no decimals are added.
    digita("50.00", 0, "x");
    EXPECT_EQ(janela.EditValorCredito->text(), QStringLiteral("50.00"));
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Valor inválido.")});
    digita("1a5,0,5", 0, "x");
    EXPECT_EQ(janela.EditValorCredito->text(), QStringLiteral("15,0500"));

    hook->clear();
    const int id = credita("50", 0, "Adiantamento do pedido 9");
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Confirma o crédito para o cliente?")});
    // The document number is "C", the credit id padded to six digits and "-01": id 42 gives
    // C000042-01.
    const QString chave = QString::number(id).rightJustified(6, QLatin1Char('0'));
    const QString receber = conta("select ID_CTAREC from TB_CONTA_RECEBER");
    EXPECT_EQ(conta("select DOCUMENTO || '|' || cast(VLR_CTAREC as numeric(18,2)) || '|' || ID_CLIENTE || "
                    "'|' || ID_CTAPLA_ORIGEM "
                    "from TB_CONTA_RECEBER"),
              QStringLiteral("C") + chave + QStringLiteral("-01|50.00|12|29"));
    EXPECT_EQ(conta("select TIP_RECBTO || '|' || cast(VLR_RECEB as numeric(18,2)) from TB_CTAREC_BAIXA"),
              QStringLiteral("T|50.00"));
    // Money coming into the cash is a "D" entry; a reversal later writes the opposite "C".
    EXPECT_EQ(
        conta("select count(*) from TB_MOVDIARIO where ID_CTAPLA = 5 and TIP_MOVTO = 'D' and VLR_MOVTO = 50"),
        QStringLiteral("1"));
    const QString historico = conta("select HISTORICO from TB_MOVDIARIO where ID_CTAPLA = 5");
    // The prefix has 29 characters, the padded id 9, "/0/AC-" 6 and the name 22, 66 in all.
    // Cutting at 60 leaves "Maria Aparecida " with a blank at its end, which trimmed removes, as
    // the stored text has none.
    EXPECT_EQ(historico, (QStringLiteral("Rec. Adiantamento de crédito ") +
                          QString::number(id).rightJustified(9, QLatin1Char('0')) +
                          QStringLiteral("/0/AC-Maria Aparecida Fontes"))
                             .left(60)
                             .trimmed())
        << historico.toStdString();
    // ID_CTAREC ties the credit to the receivable written with it; the reversal later settles that
    // same receivable again.
    EXPECT_EQ(
        conta("select cast(VLR_CREDITO as numeric(18,2)) || '|' || ID_CTAREC || '|' || OBS from TB_CRED_CLI"),
        QStringLiteral("50.00|") + receber + QStringLiteral("|Adiantamento do pedido 9"));
    EXPECT_EQ(conta("select count(*) from TB_BANCO_CTA_MOVTO"), QStringLiteral("0"));

    // The window after the credit: inputs cleared, history and balance reloaded, the receipt printed.
    EXPECT_EQ(janela.EditValorCredito->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(janela.Editobs->text().isEmpty());
    EXPECT_EQ(janela.id_conta(), 0); // the cash
    EXPECT_EQ(janela.lblSaldo->text(), QStringLiteral("50,00"));
    ASSERT_EQ(janela.DBGridHistorico->rowCount(), 1);
    EXPECT_EQ(janela.DBGridHistorico->horizontalHeaderItem(1)->text(), QStringLiteral("Data"));
    EXPECT_EQ(janela.DBGridHistorico->item(0, 2)->text(), QStringLiteral("50,00"));
    // Stops the test before recibos[0] is read if no receipt was shown.
    ASSERT_EQ(recibos.size(), 1);
    EXPECT_TRUE(recibos[0].contains(QStringLiteral("Recebemos de Maria Aparecida Fontes")))
        << recibos[0].toStdString();
    EXPECT_TRUE(recibos[0].contains(QStringLiteral("R$ 50,00")));
    EXPECT_TRUE(recibos[0].contains(QStringLiteral("Adiantamento de crédito Adiantamento do pedido 9")));
    test::saveScreenshot(&janela, QStringLiteral("TFinserirCreditoCliente"));

    // "Reimprimir" prints the row again.
    janela.Reimprimir1->trigger();
    EXPECT_EQ(recibos.size(), 2);
}

// The same posting with a bank account chosen: the movement goes to that account, with the
// customer advance account 29 as its counterpart, and the cash stays untouched.
TEST_F(CreditoClienteForm, ABankCreditPostsTheBankMovementInsteadOfTheCash)
{
    ASSERT_TRUE(test::showActive(&janela));
    credita("80,5", 1, "Sinal do pedido 13");
    // The amount is stored as a positive value and TIP_MOVTO gives the direction, unlike the
    // signed value checked for a supplier advance.
    EXPECT_EQ(conta("select TIP_MOVTO || '|' || TIPO_LACTO || '|' || cast(VALOR as numeric(18,2)) || '|' || "
                    "ID_CTA_DEST from "
                    "TB_BANCO_CTA_MOVTO where ID_CONTA = 1"),
              QStringLiteral("C|R|80.50|29"));
    EXPECT_EQ(conta("select count(*) from TB_MOVDIARIO where ID_CTAPLA = 5"), QStringLiteral("0"));
    EXPECT_EQ(conta("select ID_CONTA from TB_CONTA_RECEBER"), QStringLiteral("1"));
    EXPECT_EQ(janela.lblSaldo->text(), QStringLiteral("80,50"));
}

TEST_F(CreditoClienteForm, AFailingSettlementLeavesNothingWritten)
{
    // Makes the settlement insert fail with a division by zero, in the middle of the posting, to
    // prove that the statements around it are undone together with it.
    exec("create trigger TR_TESTE_BAIXA_FALHA for TB_CTAREC_BAIXA active before insert position 0 as "
         "begin new.VLR_RECEB = 1 / 0; end");
    // Drops the trigger in a destructor, so it goes even when an ASSERT ends the test early. Left
    // in the database, it would make the settlements of later tests fail.
    struct Remove
    {
        ~Remove() { exec("drop trigger TR_TESTE_BAIXA_FALHA"); }
    } remove;
    ASSERT_TRUE(test::showActive(&janela));
    hook->clear();
    credita("50", 0, "Adiantamento");
    // The question and then the error. Both are needed before index 1 can be read below.
    ASSERT_EQ(hook->texts().size(), 2);
    EXPECT_TRUE(hook->texts()[1].startsWith(QStringLiteral("Não foi possível")))
        << hook->texts()[1].toStdString();
    for (const char *tabela : {"TB_CONTA_RECEBER", "TB_CTAREC_BAIXA", "TB_MOVDIARIO", "TB_CRED_CLI"})
        EXPECT_EQ(valor(QStringLiteral("select count(*) from ") + QLatin1String(tabela)), QStringLiteral("0"))
            << tabela;
    EXPECT_TRUE(recibos.isEmpty());
    // After the failure the window has to allow another attempt: the button is enabled and the
    // input is not cleared, unlike after a successful posting.
    EXPECT_TRUE(janela.btnConfirmar->isEnabled());
    EXPECT_EQ(janela.EditValorCredito->text(), QStringLiteral("50,0000")); // kept for another try
}

// Reverses one cash credit: first stopped at the password, then accepted, then tried again on the
// credit and on the debit row it produced.
TEST_F(CreditoClienteForm, AReversalUndoesTheMoneyOnceAndOnlyForAManualCredit)
{
    ASSERT_TRUE(test::showActive(&janela));
    credita("50", 0, "Adiantamento do pedido 9");
    const QString receber = conta("select ID_CTAREC from TB_CONTA_RECEBER");

    // A refused password writes nothing.
    hook->clear();
    hook->answers = {AnswerYes};
    senhaAceita = false;
    janela.DBGridHistorico->setCurrentCell(0, 0);
    janela.Estornar1->trigger();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral(
                                 "Tem certeza que deseja estornar o crédito \"Adiantamento do pedido 9\"?")});
    // Posting the credit has not asked for a password; the single request comes from the reversal,
    // after its question was answered by yes.
    EXPECT_EQ(senhas, 1);
    EXPECT_EQ(conta("select count(*) from TB_CRED_CLI"), QStringLiteral("1"));

    senhaAceita = true;
    hook->answers = {AnswerYes};
    janela.Estornar1->trigger();
    EXPECT_EQ(janela.lblSaldo->text(), QStringLiteral("0,00"));
    // The reversal does not change the credit's amount but adds a debit of 50.00. That row has no
    // receivable of its own, which coalesce turns into 0.
    EXPECT_EQ(valor(QStringLiteral(
                  "select cast(VLR_DEBITO as numeric(18,2)) || '|' || coalesce(ID_CTAREC, 0) "
                  "from TB_CRED_CLI where OBS = 'Estorno de crédito \"Adiantamento do pedido 9\"'")),
              QStringLiteral("50.00|0"));
    // The original receivable gets a second settlement of type "C" against the "T" written with
    // the credit.
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) from TB_CTAREC_BAIXA where TIP_RECBTO = 'C' and ID_CTAREC = ") +
              receber),
        QStringLiteral("1"));
    // The money left the cash.
    EXPECT_EQ(
        conta("select count(*) from TB_MOVDIARIO where ID_CTAPLA = 5 and TIP_MOVTO = 'C' and VLR_MOVTO = 50"),
        QStringLiteral("1"));

    // Twice, the debit row and its reprint are refused.
    hook->clear();
    janela.DBGridHistorico->setCurrentCell(linhaComObs(QStringLiteral("Adiantamento do pedido 9")), 0);
    janela.Estornar1->trigger();
    // The debit row is made current once and then used for both the reversal and the reprint, each
    // of which has its own refusal.
    janela.DBGridHistorico->setCurrentCell(
        linhaComObs(QStringLiteral("Estorno de crédito \"Adiantamento do pedido 9\"")), 0);
    janela.Estornar1->trigger();
    // Posting the credit already printed a receipt; clearing the list lets the last check show
    // that the reprint added none.
    recibos.clear();
    janela.Reimprimir1->trigger();
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Crédito já estornado!"),
                           QStringLiteral("É permitido estornar apenas Créditos cadastrados manualmente!"),
                           QStringLiteral("Não é permitido a reimpressão do estorno, somente do crédito.")}));
    EXPECT_TRUE(recibos.isEmpty());
}

TEST_F(CreditoClienteForm, CreditsThatCannotBeReversed)
{
    ASSERT_TRUE(test::showActive(&janela));
    // Credits of 50,00 and 10,00 less the debit of 20,00 leave a balance of 40,00, still too
    // little to take the 50,00 back.
    credita("50", 0, "Adiantamento A");
    // Spent in part: 30,00 left, so the 50,00 cannot go back.
    exec("insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_CREDITO, VLR_DEBITO, DATA, OBS, "
         "ID_NFVENDA_DEVOL) values (9001, 12, 0, 20, current_timestamp, 'Venda 77', 0)");
    // A credit from a returned sale, with a receivable.
    exec("insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_CREDITO, VLR_DEBITO, DATA, OBS, ID_CTAREC, "
         "ID_NFVENDA_DEVOL) values (9002, 12, 10, 0, current_timestamp, 'Devolução 5', " +
         conta("select ID_CTAREC from TB_CONTA_RECEBER").toLatin1() + ", 5)");
    // The two rows were written behind the open window, so it has to load again before they can be
    // found in the grid.
    janela.Carrega();
    hook->clear();
    // The returned-sale credit of 10,00 fits within the balance and has a receivable, so its
    // refusal is about where it came from and not about the amount.
    for (const char *obs : {"Adiantamento A", "Devolução 5"}) {
        janela.DBGridHistorico->setCurrentCell(linhaComObs(QString::fromUtf8(obs)), 0);
        janela.Estornar1->trigger();
    }
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("O valor a ser estornado é maior do que o saldo disponível!"),
                           QStringLiteral("É permitido estornar apenas Créditos cadastrados manualmente!")}));
    EXPECT_EQ(senhas, 0);
}

// Return leads from the amount to the account, the observation and the button, so a credit can be
// entered without the mouse.
TEST_F(CreditoClienteForm, TheKeysWalkTheInputsAndDeleteMeansTheCash)
{
    ASSERT_TRUE(test::showActive(&janela));
    janela.EditValorCredito->setFocus();
    QTest::keyClick(janela.EditValorCredito, Qt::Key_Return);
    EXPECT_TRUE(janela.DBLookupComboBoxConta->hasFocus());
    // Index 1 is the bank account; Delete takes the choice back to the cash, whose id is 0, rather
    // than leaving no account.
    janela.DBLookupComboBoxConta->setCurrentIndex(1);
    EXPECT_EQ(janela.id_conta(), 1);
    QTest::keyClick(janela.DBLookupComboBoxConta, Qt::Key_Delete);
    EXPECT_EQ(janela.id_conta(), 0);
    QTest::keyClick(janela.DBLookupComboBoxConta, Qt::Key_Return);
    EXPECT_TRUE(janela.Editobs->hasFocus());
    QTest::keyClick(janela.Editobs, Qt::Key_Return);
    EXPECT_TRUE(janela.btnConfirmar->hasFocus());
    EXPECT_EQ(janela.EditValorCredito->maxLength(), 8);
}

TEST_F(CreditoClienteForm, TheRegistryMakesTheWindowByItsClassName)
{
    RegistraJanelaCreditoCliente();
    // Created without a parent, so the unique_ptr is its only owner.
    std::unique_ptr<QWidget> feita(CriaFormulario(QStringLiteral("TFinserirCreditoCliente"), nullptr));
    auto *credito = qobject_cast<TFinserirCreditoCliente *>(feita.get());
    ASSERT_NE(credito, nullptr);
    // Sets the values by property name, as a caller that knows only QWidget would, then reads the
    // members. An undeclared name would leave them unchanged, since Qt would just store a dynamic
    // property.
    feita->setProperty("id_cliente", 12);
    feita->setProperty("cliente", QStringLiteral("Maria"));
    EXPECT_EQ(credito->id_cliente, 12);
    EXPECT_EQ(credito->cliente, QStringLiteral("Maria"));
    // Puts an empty maker under the name again, so that later tests in the process don't find this
    // registration.
    RegistraFormulario(QStringLiteral("TFinserirCreditoCliente"), {});
}

} // namespace
