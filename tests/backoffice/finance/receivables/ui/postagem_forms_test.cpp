// "Processar" of the receiving form driven offscreen: the settlements, the money entries, the difference,
// bank, PIX and card receipts, store credit, cheques, the rollbacks and the refusals, on the test database.
#include "platform/db/active_transactions.h"
#include "postagem_forms_fixture.h"

#include <thread>

#include <cups/cups.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>

#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/receivables/posta_recebimento.h"
#include "backoffice/finance/receivables/recibo_recebimento.h"
#include "backoffice/finance/receivables/ui/form_renegociar_contas.h"
#include "platform/db/transaction.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_output.h"
#include "pos/sale/receiving_links.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/finance/ui/finance_prompts_ui.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/informa_valor.h"
#include "standins/cups_server.h"

namespace tavil::test {
namespace {

using contas::TDadosCartao;
using contas::TPOSOperacao;
using test::CupsTestServer;


// Receives 300,00 of receivables with another total typed. Short by 10, the difference account is
// debited; over by 10, it is credited; in both cases the cash entry carries the typed total.
TEST_F(PostagemForms, ThreeReceivablesReceivedInCashWithTheDifferenceOnItsAccount)
{
    struct Caso
    {
        const char *total;
        const char *diferenca;
    };
    for (const Caso caso : {Caso{"290", "D 10"}, Caso{"310", "C 10"}}) {
        SCOPED_TRACE(caso.total);
        // Each round reuses the same documents and counts from zero, so the previous round's rows
        // have to go first.
        limpa();
        receber("R-1", "100");
        receber("R-2", "100");
        receber("R-3", "100");
        auto f = lista({"R-1", "R-2", "R-3"}, caso.total);
        ASSERT_TRUE(f->PanelDiferenca->isEnabled());
        // The window preselects the account from its own settings, so the id is read from the
        // combo box and used in the queries below.
        const int contaDiferenca = f->DBLookupComboBoxContaDiferenca->currentData().toInt();
        ASSERT_GT(contaDiferenca, 0);
        f->EditHistoricoDiferenca->setText(QStringLiteral("Diferença no recebimento"));
        hook->clear();
        processa(*f);
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_TRUE(hook->texts().contains("Dados gravados com sucesso."))
            << hook->texts().join("|").toStdString();
        EXPECT_EQ(baixas(), 3);
        // Three receivables give a single cash entry: 290 or 310 as typed, not 300 and not one
        // entry each.
        EXPECT_EQ(
            linhas(QStringLiteral("select TIP_MOVTO, VLR_MOVTO, HISTORICO from TB_MOVDIARIO where ID_CTAPLA "
                                  "= 5")),
            QStringList{QStringLiteral("D %1 Recebimento de Contas").arg(caso.total)});
        const QStringList dif = linhas(
            QStringLiteral("select ID_MOVTO, TIP_MOVTO, VLR_MOVTO from TB_MOVDIARIO where ID_CTAPLA = %1")
                .arg(contaDiferenca));
        // A hard stop, because the first row is read right after and an empty list has none.
        ASSERT_EQ(dif.size(), 1);
        EXPECT_TRUE(dif.front().endsWith(QString::fromLatin1(caso.diferenca))) << dif.front().toStdString();
        // A single distinct value means the three settlements share one difference movement. Each
        // row reads as id, type and value, so the part before the first space is the movement's
        // id.
        EXPECT_EQ(linhas(QStringLiteral("select distinct ID_MOVDIARIO_DIF from TB_CTAREC_BAIXA")),
                  QStringList{dif.front().section(' ', 0, 0)});
        // one audit row per receivable
        EXPECT_EQ(
            numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11 and "
                                  "DESCRICAO like 'Conta recebida: R-_ - R$ 100,00 - Cliente 123'")),
            3);
    }
}

// Covers the two routes from a receivable to a consignment: through the sale it belongs to, and
// through a partial return whose kept goods were billed by a new order.
TEST_F(PostagemForms, ReceivingAConsignedSaleClosesItsConsignmentAndTheKeptGoodsOrder)
{
    // Cleans on construction and again on destruction, so the rows go away even when an assertion
    // leaves the test early. Declared before the window, it is destroyed after it.
    struct Limpa
    {
        Limpa() { apaga(); }
        ~Limpa() { apaga(); }
        static void apaga()
        {
            // The partial returns are emptied before the consignments they belong to.
            TestDatabase::instance().emptyTables({"TB_CONSIGNADO_DEVOL_PARCIAL", "TB_CONSIGNADO"});
            exec(QStringLiteral("delete from TB_PEDIDO_VENDA where ID_PEDIDO in (9101, 9102)"));
        }
    } limpa;
    // a consigned sale's instalment, and the receivable of the goods kept after another one's partial return
    const int daVenda = receber("C-1", "100");
    const int mantidos = receber("C-2", "50");
    // C-1 is tied to sale 9001, and the consignment inserted next carries the same sale number;
    // that number is the only path between the two.
    exec(QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC) values (9001, %1)").arg(daVenda));
    exec(QStringLiteral("insert into TB_CONSIGNADO (ID_NFCE, ID_PED_VENDA) values (9001, 9100)"));
    // This consignment starts as "P" and must end as "T"; the previous one starts with no return
    // status and must end the same way.
    exec(QStringLiteral(
        "insert into TB_CONSIGNADO (ID_NFCE, ID_PED_VENDA, STATUS_DEVOLUCAO) values (9002, 9101, 'P')"));
    exec(QStringLiteral(
        "insert into TB_PEDIDO_VENDA (ID_PEDIDO, ID_CLIENTE, ID_STATUS) values (9102, 123, 1)"));
    // Ties C-2 to both orders: the original one, 9101, leads to consignment 9002, and the new one,
    // 9102, is the order to be closed.
    exec(QStringLiteral(
             "insert into TB_CONSIGNADO_DEVOL_PARCIAL (ID_DEVOL_PARCIAL, ID_CTAREC, ID_PEDVENDA_ORIGEM, "
             "ID_PEDVENDA_NOVO) values (1, %1, 9101, 9102)")
             .arg(mantidos));
    // 150 is exactly 100 plus 50, so no difference account comes into play.
    auto f = lista({"C-1", "C-2"}, "150");
    processa(*f);
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select ID_NFCE, STATUS_DEVOLUCAO from TB_CONSIGNADO order by ID_NFCE")),
              (QStringList{"9001 T", "9002 T"}));
    // The order was inserted with status 1, so 2 shows that the posting moved it.
    EXPECT_EQ(numero(QStringLiteral("select ID_STATUS from TB_PEDIDO_VENDA where ID_PEDIDO = 9102")), 2);
}

TEST_F(PostagemForms, TheDifferenceIsLinkedOnlyToTheSettlementsItsPostingWrote)
{
    // a first posting with its own difference
    receber("D-1", "100");
    receber("D-2", "100");
    {
        // 200,00 received as 190 leaves a difference of 10, whose movement is linked to both
        // settlements.
        auto f = lista({"D-1", "D-2"}, "190");
        processa(*f);
        ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }
    // Kept to be compared at the end, when the second posting must have left these rows as they
    // were.
    const QStringList primeira =
        linhas(QStringLiteral("select ID_BAIXA, ID_MOVDIARIO_DIF from TB_CTAREC_BAIXA order by ID_BAIXA"));
    ASSERT_EQ(primeira.size(), 2);
    // another writer leaves a further settlement row of the same receivable beside the posting's own
    const int terceira = receber("D-3", "100");
    // Adds a zero-value row of type X beside each settlement of D-3. The test on the type keeps
    // the trigger from firing again on the row it has just inserted.
    exec(QStringLiteral(
             "create trigger TR_TESTE_BAIXA for TB_CTAREC_BAIXA after insert as begin if (new.ID_CTAREC = %1 "
             "and new.TIP_RECBTO <> 'X') then insert into TB_CTAREC_BAIXA (ID_BAIXA, DT_BAIXA, VLR_RECEB, "
             "ID_CTAREC, TIP_RECBTO) values (gen_id(GEN_TB_CTAREC_BAIXA_ID, 1), current_date, 0, %1, 'X'); "
             "end")
             .arg(terceira));
    auto f = lista({"D-3"}, "95");
    hook->clear();
    processa(*f);
    // Dropped before the assertion, which could otherwise leave the test with the trigger still in
    // place.
    exec(QStringLiteral("drop trigger TR_TESTE_BAIXA"));
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    // D-3's 100 received as 95 gives a debit of 5. The first posting's difference was 10, so the
    // value picks out the second movement.
    const int diferenca = numero(
        QStringLiteral("select max(ID_MOVTO) from TB_MOVDIARIO where VLR_MOVTO = 5 and TIP_MOVTO = 'D'"));
    ASSERT_GT(diferenca, 0);
    // Both rows belong to the same receivable and the same posting moment, but only the T row,
    // written by the posting, may carry the link. The X row's null reads as 0.
    EXPECT_EQ(linhas(QStringLiteral("select TIP_RECBTO, coalesce(ID_MOVDIARIO_DIF, 0) from TB_CTAREC_BAIXA "
                                    "where ID_CTAREC = %1 order by ID_BAIXA")
                         .arg(terceira)),
              (QStringList{QStringLiteral("T %1").arg(diferenca), QStringLiteral("X 0")}));
    // the first posting's settlements keep their own link
    EXPECT_EQ(
        linhas(QStringLiteral("select ID_BAIXA, ID_MOVDIARIO_DIF from TB_CTAREC_BAIXA where ID_CTAREC <> "
                              "%1 order by ID_BAIXA")
                   .arg(terceira)),
        primeira);
}

// With the parameter on, a list of 140,00 becomes two cash entries of 100 and 40, each naming its
// customer, where the plain posting writes one entry without a name.
TEST_F(PostagemForms, SeparateAccountsGiveOneCashEntryPerReceivableWithTheCustomer)
{
    parametro("RECEBER_CONTAS_SEPARADAS", "S");
    receber("S-1", "100", 123);
    receber("S-2", "40", 124);
    auto f = lista({"S-1", "S-2"}, nullptr);
    processa(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(
        linhas(QStringLiteral("select TIP_MOVTO, VLR_MOVTO, HISTORICO from TB_MOVDIARIO where ID_CTAPLA = 5 "
                              "order by ID_MOVTO")),
        (QStringList{"D 100 Recebimento de Contas - MARIA DA SILVA",
                     "D 40 Recebimento de Contas - JOSÉ SOUZA"}));
}

// Runs the four kinds of bank receipt through the same window. The card appears twice because its
// prefix depends on the operation answered in the dialog, not on the form chosen.
TEST_F(PostagemForms, BankPixAndCardReceiptsPostTheBankMovementWithTheirPrefix)
{
    struct Caso
    {
        const char *forma;
        const char *prefixo;
        TPOSOperacao operacao;
    };
    for (const Caso caso : {Caso{"BANCO DO POVO", "", TPOSOperacao::posOpCredito},
                            Caso{"<Pix> BANCO DO POVO", "Pix - ", TPOSOperacao::posOpCredito},
                            Caso{"<Cartão> BANCO DO POVO", "Cartão Créd. - ", TPOSOperacao::posOpCredito},
                            Caso{"<Cartão> BANCO DO POVO", "Cartão Déb. - ", TPOSOperacao::posOpDebito}}) {
        SCOPED_TRACE(caso.prefixo);
        limpa();
        TestDatabase::instance().emptyTables({"TB_BANCO_CTA_MOVTO", "TB_CTAREC_BANDEIRA"});
        Currency pedido;
        // Starts at -1 so that a 0 read later proves the dialog was called, and was called with no
        // write transaction open.
        int transacoesNoDialogo = -1;
        // Answers the card dialog at once with a fixed brand and number, and keeps what it was
        // asked. It is called inside processa on this thread, so the transactions counted are the
        // posting's own.
        contas::InstalaDialogoCartao([&](Currency valor, TDadosCartao &d) {
            pedido = valor;
            transacoesNoDialogo = int(platform::db::ActiveWriteTransactionsOfThisThread().size());
            d.Operacao = caso.operacao;
            d.Bandeira = QStringLiteral("VISA");
            d.NumTransacao = QStringLiteral("123456");
            return true;
        });
        const int id = receber("B-1", "100");
        auto f = lista({"B-1"}, nullptr);
        forma(*f, QString::fromUtf8(caso.forma));
        processa(*f);
        EXPECT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
        // The text holds credit, value, entry type, bank account 7 and the history. For PIX the
        // history reads "Pix - Rec. Contas - B-1 - MARIA DA SILVA"; the plain bank form has no
        // prefix.
        EXPECT_EQ(linhas(QStringLiteral("select TIP_MOVTO, VALOR, TIPO_LACTO, ID_CONTA, HISTORICO from "
                                        "TB_BANCO_CTA_MOVTO")),
                  QStringList{QStringLiteral("C 100 R 7 %1Rec. Contas - B-1 - MARIA DA SILVA")
                                  .arg(QString::fromUtf8(caso.prefixo))});
        const bool cartao = QByteArray(caso.forma).startsWith("<Cartão>");
        // The card's brand and authorisation are recorded only for card forms; the other two must
        // leave no row for this receivable.
        EXPECT_EQ(
            linhas(QStringLiteral("select B.DESCRICAO, C.NUM_AUT from TB_CTAREC_BANDEIRA C join "
                                  "TB_CARTAO_BANDEIRA B on B.ID_BANDEIRA = C.ID_BANDEIRA where C.ID_CTAREC = "
                                  "%1")
                       .arg(id)),
            cartao ? QStringList{"VISA 123456"} : QStringList{});
        if (cartao) {
            EXPECT_EQ(pedido, reais("100"));
            // the card dialog is answered before any row is locked
            EXPECT_EQ(transacoesNoDialogo, 0);
        }
        // The money went to the bank, so the cash account has to stay without entries.
        EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO where ID_CTAPLA = 5")), 0);
    }
    // a cancelled card dialog writes nothing and the list stays
    limpa();
    // Returning false is the dialog's way of saying that the user gave up.
    contas::InstalaDialogoCartao([](Currency, TDadosCartao &) { return false; });
    receber("B-2", "100");
    auto f = lista({"B-2"}, nullptr);
    forma(*f, QStringLiteral("<Cartão> BANCO DO POVO"));
    processa(*f);
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(baixas(), 0);
    EXPECT_EQ(f->lista().TotalItens(), 1);
    // with no card dialog installed the card payment is refused as not yet available
    contas::InstalaDialogoCartao({});
    hook->clear();
    // The same window is pressed again, which works only because the cancelled attempt left its
    // list and button usable.
    processa(*f);
    EXPECT_NE(f->result(), QDialog::Accepted);
    EXPECT_EQ(hook->texts(), QStringList{"Ainda não disponível nesta versão"});
    EXPECT_EQ(baixas(), 0);
    EXPECT_EQ(f->lista().TotalItens(), 1);
}

// The first part asks for 60 against a credit of 50 and is refused. A second credit of 50 raises
// the balance to 100, and 60 of another receivable's 100 is then paid, leaving a complement of 40.
TEST_F(PostagemForms, StoreCreditIsCheckedAndAPartialPaymentLeavesAComplementTheFormReturns)
{
    exec(QStringLiteral(
        "insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_CREDITO, VLR_DEBITO, DATA) values "
        "(gen_id(GEN_TB_CRED_CLI_ID, 1), 123, 50, 0, current_timestamp)"));
    receber("A-1", "60");
    {
        auto f = lista({"A-1"}, nullptr);
        forma(*f, QStringLiteral("<Adiantamento Cliente>"));
        hook->clear();
        processa(*f);
        EXPECT_EQ(
            hook->texts(),
            QStringList{"O crédito do cliente na loja é menor que o indicado para o pagamento.\rCrédito na "
                        "loja: 50,00"});
        EXPECT_EQ(baixas(), 0);
        // Giving up with a document listed asks for confirmation, so the answer is loaded before
        // the click.
        hook->answers = {platform::AnswerYes};
        QTest::mouseClick(f->BitBtnDesistir, Qt::LeftButton);
    }
    exec(QStringLiteral(
        "insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_CREDITO, VLR_DEBITO, DATA) values "
        "(gen_id(GEN_TB_CRED_CLI_ID, 1), 123, 50, 0, current_timestamp)"));
    const int id = receber("A-2", "100");
    auto f = abre();
    // OK is not pressed yet: the row must first be changed to a partial payment, and the helper
    // called next does both.
    documento(*f, "A-2");
    // 60,00 of the 100,00 received without a discount (the rest stays owed)
    parteComCredito(*f, "60");
    hook->clear();
    processa(*f);
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    EXPECT_TRUE(hook->texts().contains(
        "O Valor recebido com Créditos do Cliente, é menor que o valor total.\rApós a confirmação deste "
        "pagamento, uma nova tela será aberta com o restante do valor."));
    // The complement keeps the original's document number, so it is found as the other receivable
    // with that document.
    const int complemento = numero(
        QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER where ID_CTAREC <> %1 and DOCUMENTO = 'A-2'")
            .arg(id));
    EXPECT_GT(complemento, 0);
    // The form exposes the complement's id, which lets a caller open a second window for the rest.
    EXPECT_EQ(f->id_ctarec_novo, complemento);
    // The debit is tied to the receivable that was paid, not to its complement.
    EXPECT_EQ(linhas(QStringLiteral("select VLR_DEBITO, ID_CTAREC from TB_CRED_CLI where VLR_DEBITO > 0")),
              QStringList{QStringLiteral("60 %1").arg(id)});
    // the credit spent leaves the receivables account (which holds the customer's credit); no cash moves
    EXPECT_EQ(linhas(QStringLiteral("select VLR_MOVTO, HISTORICO from TB_MOVDIARIO where ID_CTAPLA = 5")),
              QStringList{});
    // The filter on the start of the history leaves out other entries of account 120.
    EXPECT_EQ(linhas(QStringLiteral("select VLR_MOVTO, HISTORICO from TB_MOVDIARIO where ID_CTAPLA = 120 and "
                                    "HISTORICO starting with 'Rec. Conta'")),
              QStringList{"60 Rec. Conta com crédito cliente, doc: A-2-MARIA DA SILVA"});
}

// A partial receipt of a past-due receivable asks its complement's due date before the posting's write
// transaction opens (the transaction guard of the tests fails a window shown while one is open): the date
// typed goes to the complement, and today's date is refused.
TEST_F(PostagemForms, APastDuePartialReceiptAsksTheComplementsDueDateBeforeItsTransaction)
{
    // Installs the window that asks for the complement's due date. The guard after it removes the
    // question even when an assertion ends the test early.
    shared::InstalaGanchosFinanceiro();
    const auto semPergunta = qScopeGuard([] { shared::InstalaPerguntaVencimentoComplemento(nullptr); });
    // The server's date is used, because the final query subtracts the server's current_date and
    // the two could differ near midnight.
    const QDate hoje = shared::financeiro::DataServidor(conexao());
    int id = 0;
    {
        // Committed in a transaction of its own, so that the posting's transaction can see the
        // receivable.
        platform::db::Transaction t(conexao());
        id = shared::GravaContaReceber(t, 0, 123, 0, 0, 0, QStringLiteral("V-1"), QStringLiteral("Venda"),
                                       QStringLiteral("D"), QString(), hoje.addDays(-40), hoje.addDays(-10),
                                       reais("100"), 0, QString(), QString());
        ASSERT_GT(id, 0);
        t.commit();
    }
    QStringList perguntas;
    QTimer vigia;
    // The question is modal and blocks the click that raised it, so a timer ticking inside its
    // event loop has to answer it.
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto *d = qobject_cast<shared::TFInformaValor *>(QApplication::activeModalWidget());
        // Skips ticks with no such window, with one not yet shown, or with one already answered;
        // otherwise the next tick could answer the same window twice.
        if (!d || !d->isVisible() || d->property("visto").toBool())
            return;
        d->setProperty("visto", true);
        // Title, text and proposed date are noted before the date is changed, so the record shows
        // what the user would see first.
        perguntas << d->windowTitle() + QLatin1Char('|') +
                         d->findChild<QLabel *>(QStringLiteral("lblTexto"))->text() + QLatin1Char('|') +
                         d->Data().toString(QStringLiteral("dd/MM/yyyy"));
        // Fifteen days ahead, a date the window accepts; the one it proposes is today's.
        d->setData(hoje.addDays(15));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    vigia.start();
    auto f = abre();
    documento(*f, "V-1");
    auto &linha = f->lista().contas();
    // Receives 40 of the 100. Interest is set to zero because the receivable is ten days late, and
    // any charge would disturb the remainder of 60 checked below.
    linha.edit();
    linha.fieldByName(QStringLiteral("VLR_RECEB")).setAsCurrency(reais("40"));
    linha.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(Currency());
    linha.fieldByName(QStringLiteral("VLR_JURO")).setAsCurrency(Currency());
    linha.post();
    QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    hook->clear();
    processa(*f);
    vigia.stop();
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    // Exactly one entry: the question was asked once and its date taken at the first try.
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("Vencimento do complemento|Informe o vencimento para o "
                                                    "complemento|") +
                                     hoje.toString(QStringLiteral("dd/MM/yyyy"))});
    // The first number is the days from today to the complement's due date, the 15 typed; the
    // second is the 60 left of 100.
    EXPECT_EQ(linhas(QStringLiteral("select DT_VENCTO - current_date, VLR_CTAREC from TB_CONTA_RECEBER where "
                                    "DOCUMENTO = 'V-1' and ID_CTAREC <> %1")
                         .arg(id)),
              QStringList{QStringLiteral("15 60")});
}

// "Receber esta conta" of the receivables browse: the receiving form opens on the row's document, its
// "Processar" posts; the complement a partial payment with store credit leaves is offered in a second window.
TEST_F(PostagemForms, ReceberEstaContaFromTheBrowsePostsAndOffersTheComplementOnce)
{
    // The browse reaches the receiving form through this installation, so it comes before the
    // action is run.
    InstalaFormularioReceberContas();
    parametro("CTA_JUROS_REC", "410");
    parametro("CTA_DESC_CONC", "410");
    shared::PastaLocal = pasta.path() + QLatin1Char('/');
    // A credit of 100 covers the 60 taken from it in the first window.
    exec(QStringLiteral(
        "insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_CREDITO, VLR_DEBITO, DATA) values "
        "(gen_id(GEN_TB_CRED_CLI_ID, 1), 123, 100, 0, current_timestamp)"));
    const int id = receber("E-1", "100");
    ContextoBrowse contexto;
    // The context holds a pointer, so the connection must outlive the browse window.
    contexto.conexao = &conexao();
    contexto.iFuncionarioLogado = 1;
    shared::ModuloAtual = QStringLiteral("CTASRECEBER");
    TFormBrowse janela(QStringLiteral("CTASRECEBER"), contexto);
    janela.FormShow();
    // Clearing the filters lets the new receivable appear among the rows, whatever the module
    // starts with.
    janela.LimpaFiltros();
    // The action works on the current row, so the browse is placed on the receivable before it is
    // called.
    ASSERT_TRUE(janela.cdsModulo.locate(QStringLiteral("ID_CTAREC"), id));

    // each receiving window the action opens: its mode, document and listed receivable; the first receives
    // 60,00 of the 100,00 out of the store credit, the second is given up
    QStringList janelas;
    QTimer vigia;
    // The action does not return until its windows close, so this timer works them from inside
    // their event loops.
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        // each window once (the action's windows share an address): marked when seen
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->property("visto").toBool())
            return;
        modal->setProperty("visto", true);
        auto *f = qobject_cast<TFormReceberContas *>(modal);
        if (!f) {
            // no other window is expected: named and closed
            janelas << modal->objectName();
            // Rejecting an unexpected dialog keeps the action from blocking for ever; its name in
            // the list then makes the comparison fail.
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->reject();
            return;
        }
        // Notes the mode, the document and the first listed id, with 0 for an empty list, before
        // anything in the window is changed.
        janelas << QStringLiteral("%1 %2 %3")
                       .arg(f->Tag)
                       .arg(f->sRecDocumento)
                       .arg(f->lista().IdsListados().empty() ? 0 : f->lista().IdsListados().front());
        // The number of windows seen so far tells them apart: the first is posted, a later one is
        // given up.
        if (janelas.size() == 1) {
            f->BitBtnOK->setFocus(); // the value edit left first: the row is then edited as it stands
            parteComCredito(*f, "60");
            QTest::mouseClick(f->BitBtnProcessar, Qt::LeftButton);
        } else {
            // The window still holds the complement, so leaving it raises a question that needs
            // this answer.
            hook->answers = {platform::AnswerYes};
            QTest::mouseClick(f->BitBtnDesistir, Qt::LeftButton);
        }
    });
    vigia.start();
    ASSERT_TRUE(ExecutaManipuladorBrowse(QStringLiteral("MenuItemReceberEstaContaClick"), janela));
    vigia.stop();
    const int complemento = numero(
        QStringLiteral("select ID_CTAREC from TB_CONTA_RECEBER where ID_CTAREC <> %1 and DOCUMENTO = 'E-1'")
            .arg(id));
    ASSERT_GT(complemento, 0) << hook->texts().join("|").toStdString() << janelas.join("|").toStdString();
    // Both entries have the same document but different ids, and there are only two, so the
    // complement was offered once.
    EXPECT_EQ(janelas, (QStringList{QStringLiteral("1 E-1 %1").arg(id), QStringLiteral("1 E-1 %1").arg(complemento)}));
    EXPECT_TRUE(hook->texts().contains("Dados gravados com sucesso."));
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA where ID_CTAREC = %1").arg(id)), 1);
    // The complement was listed but given up, so it has to remain without a settlement.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA where ID_CTAREC = %1").arg(complemento)),
              0);
    // These globals were set for this test alone and would otherwise stay set for the next ones.
    shared::PastaLocal.clear();
    shared::ModuloAtual.clear();
}

// The card reconciliation's mode: the marked receivable with the acquirer's fee, the statement's total and
// day, the account where the acquirer paid preselected, then posted; the point of sale's mode hides the
// receipt, the export and the renegotiation.
TEST_F(PostagemForms, TheReconciliationAndPointOfSaleModes)
{
    const int id = receber("K-1", "100");
    // The mark carries employee 1 and module 52, the same values given to the window below, which
    // is how the receivable gets listed.
    exec(QStringLiteral("insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (%1, 1, 52)")
             .arg(id));
    // 100 gross and 97 net leave 3 as the acquirer's fee, checked in the row further down.
    exec(QStringLiteral(
             "insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, VLR_PARCELA, VLR_LIQUIDO) values (%1, 100, 97)")
             .arg(id));
    {
        // Built here rather than with the fixture's helper, because the fields that choose the
        // mode have to be set before the window is shown.
        auto f = std::make_unique<TFormReceberContas>(&conexao());
        f->idFuncionario = 1;
        f->pastaAdiados = pasta.path();
        f->iModulo = 52;
        f->bConcil_AdmCartao = true;
        f->bReceberComJuros = false;
        // The total, the day and the account come from the statement. The window must take them
        // over: the total is shown as 97,00 and locked, and the row is dated yesterday.
        f->cTotal_Recebido = reais("97");
        f->dt_Baixa = hoje.addDays(-1);
        f->sConta_Bancaria = QStringLiteral("BANCO DO POVO");
        ASSERT_TRUE(showActive(f.get()));
        ASSERT_EQ(f->lista().TotalItens(), 1);
        EXPECT_EQ(f->lista().contas().fieldByName("VLR_TAXA_CARTAO").asCurrency(), reais("3"));
        EXPECT_EQ(f->lista().contas().fieldByName("DT_BAIXA").asDate(), hoje.addDays(-1));
        EXPECT_EQ(f->ComboBoxFormaPgto->currentText(), "BANCO DO POVO");
        // In this mode the list comes from the marks, so documents cannot be typed in.
        EXPECT_FALSE(f->PanelDocumento->isEnabled());
        EXPECT_TRUE(f->editTaxaCartao->isVisible());
        EXPECT_TRUE(f->editTaxaCartao->isReadOnly());
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        EXPECT_EQ(f->KvDBEditTOTAL->text(), "97,00");
        EXPECT_FALSE(f->KvDBEditTOTAL->isEnabled());
        EXPECT_FALSE(f->BitBtnAdiar->isEnabled());
        hook->clear();
        processa(*f);
        EXPECT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }
    EXPECT_EQ(baixas(), 1);
    // The single movement is the net amount in account 7, the one named by the preselected form.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO where ID_CONTA = 7")), 1);
    // Removed so that the point-of-sale window opened next starts without reconciliation data.
    exec(QStringLiteral("delete from TB_CTAREC_CONCIL_ADM"));

    auto f = std::make_unique<TFormReceberContas>(&conexao());
    f->idFuncionario = 1;
    f->pastaAdiados = pasta.path();
    // Set before showing, since the buttons checked below are hidden or shown according to it.
    f->bNFCe = true;
    ASSERT_TRUE(showActive(f.get()));
    // At the register the receipt box decides whether the receipt is printed.
    EXPECT_TRUE(f->CheckBoxImprimirRecibo->isVisible());
    EXPECT_FALSE(f->BitBtn1->isVisible());
    EXPECT_FALSE(f->BitBtnRenegociar->isVisible());
    EXPECT_TRUE(f->BitBtnDesistir->isVisible());
}

// The card reconciliation's write-off carries the withdrawal of the acquirer's discount in its own
// transaction: a withdrawal refused leaves the receivable open and no bank movement; written, both are kept.
TEST_F(PostagemForms, TheReconciliationWithdrawalIsKeptOrUndoneWithTheWriteOff)
{
    const int id = receber("K-2", "100");
    exec(QStringLiteral(
             "insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (%1, 1, 52)")
             .arg(id));
    exec(QStringLiteral(
             "insert into TB_CTAREC_CONCIL_ADM (ID_CTAREC, VLR_PARCELA, VLR_LIQUIDO) values (%1, 100, 97)")
             .arg(id));
    // The refused round comes first: it leaves the receivable open and marked, so the second round
    // can post the same one.
    for (const bool recusa : {true, false}) {
        SCOPED_TRACE(recusa ? "saque recusado" : "saque lançado");
        auto f = std::make_unique<TFormReceberContas>(&conexao());
        f->idFuncionario = 1;
        f->pastaAdiados = pasta.path();
        f->iModulo = 52;
        f->bConcil_AdmCartao = true;
        f->bReceberComJuros = false;
        f->cTotal_Recebido = reais("97");
        f->dt_Baixa = hoje.addDays(-1);
        f->sConta_Bancaria = QStringLiteral("BANCO DO POVO");
        // Runs inside the posting's transaction. An empty string lets the posting commit and any
        // text makes it roll back. The date is captured by value under its own name because the
        // lambda does not capture the fixture.
        f->gravaJunto = [recusa, dia = hoje.addDays(-1)](platform::db::Transaction &t,
                                                         const contas::TDadosProcessar &d) {
            if (!recusa &&
                shared::LancaMovimentoBancario(t, d.codigoFormaPagamento.toInt(), 130, 120,
                                               QStringLiteral("Saque do desconto"), QStringLiteral("D"),
                                               QStringLiteral("S"), -reais("2.5"), dia))
                return QString();
            return QStringLiteral("Não foi possível lançar o saque dos descontos.");
        };
        ASSERT_TRUE(showActive(f.get()));
        ASSERT_EQ(f->lista().TotalItens(), 1);
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        hook->clear();
        processa(*f);
        if (recusa) {
            EXPECT_NE(f->result(), QDialog::Accepted);
            EXPECT_EQ(baixas(), 0);
            EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), 0);
            // The daily entries are undone as well, so the refusal leaves no half of the posting
            // behind.
            EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
        } else {
            EXPECT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
            EXPECT_EQ(baixas(), 1);
            // In order of id the write-off of 97 comes first and the withdrawal of 2.5 after it,
            // both in account 7.
            EXPECT_EQ(
                linhas(QStringLiteral("select VALOR from TB_BANCO_CTA_MOVTO where ID_CONTA = 7 order by "
                                      "ID_MOVBCO")),
                (QStringList{QStringLiteral("97"), QStringLiteral("-2.5")}));
        }
    }
}

// The first of three settlements succeeds before the second is refused, so the zero counts below
// show that work already done was undone.
TEST_F(PostagemForms, ASecondSettlementFailingLeavesNothingAnAuditRowAndTheWholeList)
{
    receber("F-1", "100");
    const int segunda = receber("F-2", "100");
    receber("F-3", "100");
    // Refuses only the settlement of F-2. The exception's text is searched for later in the audit
    // row.
    exec(QStringLiteral("create trigger TR_TESTE_BAIXA for TB_CTAREC_BAIXA before insert as begin if "
                        "(new.ID_CTAREC = %1) then exception EX_UF_INVALIDA 'baixa recusada'; end")
             .arg(segunda));
    auto f = lista({"F-1", "F-2", "F-3"}, nullptr);
    hook->clear();
    processa(*f);
    // Dropped before the checks and before the second attempt, which needs the settlement table
    // free of it.
    exec(QStringLiteral("drop trigger TR_TESTE_BAIXA"));
    EXPECT_NE(f->result(), QDialog::Accepted);
    // The first message names the receivable that failed; the second tells the outcome of the
    // whole posting and that an audit row was kept.
    EXPECT_EQ(hook->texts(), (QStringList{"Não foi possível receber a conta F-2.\r\nPode haver outro usuário "
                                          "fazendo o processo.\r\nVerifique.",
                                          "Não foi possível gravar os dados.\rUm registro de auditoria foi "
                                          "gravado."}));
    EXPECT_EQ(baixas(), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    // Type 11 rows record received accounts and vanish with the rollback. The type 2 row describes
    // the failure and has to survive it, with the database's own text inside.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 11")), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 2 and "
                                    "DESCRICAO containing 'baixa recusada'")),
              1);
    // both once the rows locked by the posting are free again
    for (const auto &e : hook->entries())
        EXPECT_EQ(e.writeTransactions, 0) << e.text.toStdString();
    // List, grid and button are as before the attempt, so the user can press again without typing
    // the documents.
    EXPECT_EQ(f->lista().TotalItens(), 3);
    EXPECT_EQ(f->DBGridContas->rowCount(), 3);
    EXPECT_TRUE(f->BitBtnProcessar->isEnabled());
    // the list, as it was, posts once the cause is gone
    hook->clear();
    // The same window posts the three receivables, F-2 included.
    processa(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(baixas(), 3);
}

// The second station lists C-2 before C-1, so it has already settled C-2 when it meets the shared
// receivable. One settlement at the end means that its C-2 was undone.
TEST_F(PostagemForms, TwoStationsSharingAReceivableTheSecondWaitsRollsBackAndKeepsItsList)
{
    const int comum = receber("C-1", "100");
    receber("C-2", "50");
    auto f = lista({"C-2", "C-1"}, nullptr);
    // A connection of its own plays the first station; its open transaction holds the row of C-1
    // until the commit below.
    auto primeira = TestDatabase::instance().connect();
    platform::db::Transaction t(*primeira);
    ASSERT_EQ(shared::LancaBaixaContaReceber(t, comum, hoje, QStringLiteral("10:00"), reais("100"), {}, {},
                                             {}, 5, {}, QStringLiteral("T"), QString(), 0, 0),
              shared::kBaixaTituloFeita);
    // the first station's money into the cash, with its settlement
    ASSERT_GT(shared::InsereMovimentoDiario(*primeira, 5, QStringLiteral("10:00"), platform::TDateTime(),
                                            QStringLiteral("Recebimento no caixa"), QStringLiteral("D"),
                                            reais("100"), -1, QString(), &t),
              0);
    // Filled in by hand because the posting is called directly from another thread and not through
    // the window's button.
    contas::TDadosProcessar dados;
    dados.lista = &f->lista();
    dados.total = reais("150");
    dados.formaPagamento = QStringLiteral("<Dinheiro/Cheque>");
    dados.codigoFormaPagamento = QStringLiteral("0");
    dados.idFuncionario = 1;
    // Starts as true so that the false expected later can only come from the posting.
    bool gravou = true;
    hook->clear();
    // The thread opens its own connection, and captures this function's variables by reference, so
    // it has to be joined before they go out of scope.
    std::thread outra([&] {
        auto propria = TestDatabase::instance().connect();
        contas::TResultadoRecebimento r;
        gravou = contas::ProcessaRecebimento(*propria, dados, contas::RespostasInstaladas(), r);
    });
    // Waits until the second station's locking statement is running, so the commit releases a real
    // wait. An EXPECT and not an ASSERT: returning here with the thread unjoined would terminate
    // the process.
    EXPECT_TRUE(TestDatabase::instance().waitForRunningStatement(QStringLiteral("with lock")));
    t.commit();
    // Only after the join may the result and the recorded texts be read, since the thread writes
    // them.
    outra.join();
    EXPECT_FALSE(gravou);
    EXPECT_TRUE(
        hook->texts().contains("Não foi possível receber a conta C-1.\rConta já recebida ou duplicada na "
                               "relação de contas informadas."))
        << hook->texts().join("|").toStdString();
    // told once the second station rolled back: the first one's row is not held meanwhile
    EXPECT_EQ(hook->writeTransactionsAt(QStringLiteral("Não foi possível receber a conta C-1.")), 0);
    EXPECT_EQ(baixas(), 1); // only the first station's
    // The second station's list keeps both receivables, including the one that the first station
    // has already settled.
    EXPECT_EQ(f->lista().TotalItens(), 2);
}

// 300,00 in four cheques proposes 75,00 each time. First the fourth is withheld and everything is
// undone, then all four are given and the posting commits.
TEST_F(PostagemForms, PostDatedChequesAreProposedInSharesAndRollBackWithThePosting)
{
    receber("Q-1", "300");
    std::vector<Currency> propostos;
    int respondidos = 0;
    int limite = 3; // the fourth dialog is closed without a cheque
    // Plays the cheque dialog. A zero return means that no cheque was given; otherwise it returns
    // the value and leaves in grava the step that records the cheque.
    contas::InstalaDialogoCheque([&](platform::db::Connection &, int, Currency proposto, Currency,
                                     contas::GravaChequeColetado &grava) {
        // Noted before the limit is tested, so the withheld fourth cheque counts among the
        // proposals too.
        propostos.push_back(proposto);
        if (++respondidos > limite)
            return Currency();
        // what the cheque records (a row of its own), in the posting's transaction
        grava = [](platform::db::Transaction &t) {
            // The posting's transaction is passed on, so the row is written and undone together
            // with the settlements.
            shared::GravaAuditoria(t.connection(), QStringLiteral("cheque"), QString(), 11, 1, &t);
        };
        return proposto;
    });
    auto f = lista({"Q-1"}, nullptr);
    EXPECT_FALSE(f->PanelCheques->isVisible());
    forma(*f, QStringLiteral("<Cheque Pré-Datado>"));
    // the number of cheques is asked in its own panel
    EXPECT_TRUE(f->PanelCheques->isVisible());
    f->SpinEditNumeroDeCheques->setValue(4);
    processa(*f);
    EXPECT_NE(f->result(), QDialog::Accepted);
    // Four equal proposals: the share does not change as cheques are given, and the refusal came
    // only at the last one.
    EXPECT_EQ(propostos, (std::vector<Currency>(4, reais("75"))));
    EXPECT_EQ(baixas(), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
    // The three cheques already given must leave no row either.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO = 'cheque'")),
              0);
    // all four given: the posting commits with them
    propostos.clear();
    // The counter has to return to zero, because the dialog compares it with the limit from the
    // first cheque on.
    respondidos = 0;
    limite = 4;
    processa(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(propostos.size(), 4u);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where DESCRICAO = 'cheque'")),
              4);
}

TEST_F(PostagemForms, BadInputShowsItsMessageAndWritesNothing)
{
    receber("X-1", "100");
    receber("X-2", "100");
    {
        // a difference without an account
        auto f = lista({"X-1", "X-2"}, "190");
        // Clears the account that the window had preselected, leaving the difference of 10 with
        // nowhere to go.
        f->DBLookupComboBoxContaDiferenca->setCurrentIndex(-1);
        hook->clear();
        processa(*f);
        EXPECT_EQ(hook->texts(), QStringList{"É necessário cadastrar uma conta para a diferença."});
        // The window also takes the user to the field that has to be filled in.
        EXPECT_TRUE(f->DBLookupComboBoxContaDiferenca->hasFocus());
        // a total above what a movement holds
        digita(f->KvDBEditTOTAL, QStringLiteral("999999999,01"));
        f->ComboBoxFormaPgto->setFocus();
        hook->clear();
        processa(*f);
        EXPECT_TRUE(hook->texts().contains("Valor maior que o permitido."))
            << hook->texts().join("|").toStdString();
        // The two receivables are still listed, so giving up asks first.
        hook->answers = {platform::AnswerYes};
        QTest::mouseClick(f->BitBtnDesistir, Qt::LeftButton);
    }
    {
        // the point of sale receives the list's total only
        auto f = abre();
        f->bNFCe = true;
        documento(*f, "X-1");
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        // Calls the posting directly with 90 for a receivable of 100. The difference account is
        // filled in, so the refusal can only come from the point-of-sale rule and not from a
        // missing account.
        contas::TDadosProcessar dados;
        dados.lista = &f->lista();
        dados.total = reais("90");
        dados.pontoDeVenda = true;
        dados.idContaDiferenca = 410;
        contas::TResultadoRecebimento r;
        hook->clear();
        EXPECT_FALSE(contas::ProcessaRecebimento(conexao(), dados, {}, r));
        EXPECT_TRUE(
            hook->texts().front().startsWith("Para recebimentos pelo caixa/pdv o total recebido não pode"));
        // The posting has no window at hand; it writes the name of the field to be focused into
        // the data, for the caller to act on.
        EXPECT_EQ(dados.foco, "KvDBEditTOTAL");
        hook->answers = {platform::AnswerYes};
        QTest::mouseClick(f->BitBtnDesistir, Qt::LeftButton);
    }
    // an empty list
    contas::TListaRecebimento vazia;
    vazia.Limpa();
    contas::TDadosProcessar dados;
    dados.lista = &vazia;
    contas::TResultadoRecebimento r;
    hook->clear();
    EXPECT_FALSE(contas::ProcessaRecebimento(conexao(), dados, {}, r));
    EXPECT_EQ(hook->texts(), QStringList{"Nenhuma conta foi selecionada."});
    // Counts over the whole test: none of the refusals above may have written a settlement.
    EXPECT_EQ(baixas(), 0);
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_MOVDIARIO")), 0);
}

// The rental has a single receivable, so receiving it leaves none open and the notice with number
// 55 must appear.
TEST_F(PostagemForms, TheLastInstalmentOfARentalIsAnnounced)
{
    const int a = receber("L-1", "100");
    exec(QStringLiteral("insert into TB_LOCACAO_CTAREC (ID_LOCACAO, ID_CTAREC) values (55, %1)").arg(a));
    auto f = lista({"L-1"}, nullptr);
    hook->clear();
    processa(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_TRUE(hook->texts().contains("Atenção!\r\nÚltima parcela da Locação/Contrato número: 55"))
        << hook->texts().join("|").toStdString();
    // Day, month and time are padded to two digits, and the time uses hyphens because Windows does
    // not allow colons in file names.
    EXPECT_EQ(contas::ArquivoSemTaxaCartao(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
              "NãoGravouTaxaCartão_05-03-2024 14-07-09.txt");
}

} // namespace
} // namespace tavil::test

namespace tavil::test {
namespace {

// The text of a PDF (pdftotext -layout) and its first page's size in points (pdfinfo).
QString textoPdf(const QString &arquivo)
{
    QProcess p;
    // The final hyphen sends the text to standard output, and -raw keeps the strings in the order
    // the page draws them. If the tool cannot be started the result is empty and the callers'
    // checks fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns the text after "Page size:", which starts with the width in points, or an empty string
// when the tool gives no such line.
QString tamanhoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {arquivo});
    p.waitForFinished(30000);
    for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("Page size:")))
            return l.mid(10).trimmed();
    return QString();
}

// Saves the first page as a small PNG among the screenshots. Its outcome is not checked, so a
// failure here does not fail a test.
void primeiraPagina(const QString &arquivo, const QString &nome)
{
    QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
    QProcess p;
    // With -singlefile the tool adds only its extension to the given name, without a page number.
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
             arquivo, QFileInfo(QStringLiteral(TAVIL_SCREENSHOT_DIR "/") + nome).absoluteFilePath()});
    p.waitForFinished(30000);
}

// A store with only name, CNPJ, city and state, enough for the sheet receipt; the header test
// fills in the address and phone itself.
contas::TEmitenteRecibo emitente()
{
    contas::TEmitenteRecibo e;
    e.nome = QStringLiteral("LOJA TAVIL LTDA");
    e.cnpj = QStringLiteral("12.345.678/0001-90");
    e.cidade = QStringLiteral("Curitiba");
    e.uf = QStringLiteral("PR");
    return e;
}

// Exports the receipt to PDF and reads its text back. The customer's name holds square brackets,
// which must reach the page as typed.
TEST(Recibos, TheSheetReceiptHasTheAmountInWordsTheDateAndTwoCopiesUnlessOne)
{
    // The receipts measure and draw text, so the application has to exist even though no window is
    // opened.
    formsApp();
    QTemporaryDir pasta;
    for (const int vias : {2, 1}) {
        SCOPED_TRACE(vias);
        auto r = contas::CriaReciboFolha(contas::TTipoRecibo::trecContaReceber, emitente(),
                                         {{QStringLiteral("MARIA [DA] SILVA"),
                                           QStringLiteral("Pgto doc. R-1"), QDate(2024, 3, 5), reais("150")}},
                                         vias);
        ASSERT_TRUE(r->prepare());
        const QString pdf = pasta.filePath(QStringLiteral("recibo%1.pdf").arg(vias));
        ASSERT_TRUE(platform::report::exportPdf(r->prepared(), pdf));
        const QString texto = textoPdf(pdf);
        // Each copy prints its spaced-out title once, so the title's count is the number of
        // copies.
        EXPECT_EQ(texto.count(QStringLiteral("R E C I B O")), vias) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Recebemos de MARIA [DA] SILVA")));
        EXPECT_TRUE(texto.contains(QStringLiteral("cento e cinquenta reais")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Curitiba (PR), 05 de março de 2024")));
        EXPECT_TRUE(texto.contains(QStringLiteral("R$ 150,00")));
        // One picture is enough, and the two-copy page is the fuller one.
        if (vias == 2)
            primeiraPagina(pdf, QStringLiteral("TformImpressaoReciboFast"));
    }
}

TEST(Recibos, TheEightyColumnReceiptIsLeftMarginPlus72MillimetresWide)
{
    formsApp();
    QTemporaryDir pasta;
    contas::TConfiguracao80Colunas config;
    // The margin of 3 mm plus the 72 mm of the receipt gives the 75 mm measured at the end.
    config.MargemEsquerda = 3;
    auto r = contas::CriaRecibo80Colunas(
        config, emitente(),
        {{1, QStringLiteral("MARIA DA SILVA"), QStringLiteral("R-1"), reais("100")},
         {2, QStringLiteral("MARIA DA SILVA"), QStringLiteral("R-2"), reais("150")}},
        QDate(2024, 3, 5));
    ASSERT_TRUE(r->prepare());
    const QString pdf = pasta.filePath(QStringLiteral("recibo80.pdf"));
    ASSERT_TRUE(platform::report::exportPdf(r->prepared(), pdf));
    const QString texto = textoPdf(pdf);
    // 250,00 is the total of the 100 and 150 received; the other texts are fixed captions, the
    // date and the second row's value.
    for (const char *t : {"COMPROVANTE DE RECEBIMENTO", "** NÃO É DOCUMENTO FISCAL **",
                          "Total Recebido:", "250,00", "150,00", "Recebido em: 05/03/2024", "Recebedor"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // 75 mm = 212.6 points (pdfinfo rounds)
    const double largura = tamanhoPdf(pdf).section(QLatin1Char(' '), 0, 0).toDouble();
    // An inch is 25.4 mm and 72 points, so 75 mm comes to about 212.6 points; half a point of
    // tolerance absorbs the rounding.
    EXPECT_NEAR(largura, 75 / 25.4 * 72, 0.5) << tamanhoPdf(pdf).toStdString();
    primeiraPagina(pdf, QStringLiteral("TformImpressaoRecibo80Colunas"));
}

// Looks at the prepared report's objects instead of the PDF, because that way a picture can be
// counted and the order of the texts is known.
TEST(Recibos, TheEightyColumnHeaderIsTheLogoWhenThereIsOneAndTheStoresNameCnpjAddressAndPhone)
{
    formsApp();
    contas::TEmitenteRecibo loja = emitente();
    loja.logradouro = QStringLiteral("Rua das Flores");
    loja.numero = QStringLiteral("100");
    loja.bairro = QStringLiteral("Centro");
    loja.fone = QStringLiteral("(41) 3333-4444");
    // Without the logo first: once set, the image stays in the store data, so the opposite order
    // would need it cleared.
    for (const bool comLogo : {false, true}) {
        SCOPED_TRACE(comLogo);
        if (comLogo) {
            loja.logo = QImage(40, 20, QImage::Format_RGB32);
            loja.logo.fill(Qt::blue);
        }
        auto r = contas::CriaRecibo80Colunas(
            {QStringLiteral("Caixa"), 3}, loja,
            {{1, QStringLiteral("MARIA"), QStringLiteral("R-1"), reais("10")}}, QDate(2024, 3, 5));
        ASSERT_TRUE(r->prepare());
        QStringList textos;
        int figuras = 0;
        // Walks the first page band by band. Pictures are only counted, and empty texts are
        // skipped so that they do not shift the positions compared below.
        for (const auto &banda : r->prepared().pages.at(0).bands)
            for (const auto &objeto : banda.objects) {
                if (objeto.kind == platform::report::ObjectKind::Picture)
                    ++figuras;
                else if (!objeto.text.isEmpty())
                    textos << objeto.text;
            }
        EXPECT_EQ(figuras, comLogo ? 1 : 0);
        ASSERT_GE(textos.size(), 4);
        // The first four texts must be the header lines in this order. The address is put together
        // from street, number, district, city and state.
        EXPECT_EQ(textos.mid(0, 4),
                  (QStringList{QStringLiteral("LOJA TAVIL LTDA"), QStringLiteral("CNPJ: 12.345.678/0001-90"),
                               QStringLiteral("Rua das Flores, 100 - Centro - Curitiba - PR"),
                               QStringLiteral("Fone: (41) 3333-4444")}));
    }
}

TEST_F(PostagemForms, TheEightyColumnReceiptGoesToItsQueueAsOneJobOfItsCopies)
{
    // Skipping keeps the suite usable on machines without the print server.
    if (!CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd not installed";
    CupsTestServer cups;
    ASSERT_TRUE(cups.start()) << cups.error().toStdString();
    ASSERT_TRUE(cups.addRawQueue(QStringLiteral("Recibo80")));
    // From here on the CUPS library talks to the test's own server; the null at the end of the
    // test returns it to its default.
    cupsSetServer(cups.address().toUtf8().constData());
    const QString iniAntes = shared::ArquivoIniLocal;
    shared::ArquivoIniLocal = pasta.filePath(QStringLiteral("tavil_local.ini"));
    QFile ini(shared::ArquivoIniLocal);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The receipt's printer number 1 leads to the section "Impressora 01", whose Nome is the queue
    // to be used.
    ini.write("[Recibo]\nImpressora=1\n[Impressora 01]\nNome=Recibo80\nMargemEsquerda=3\n");
    // Closing writes the buffered text out, so that the posting reads the complete file.
    ini.close();
    // Two copies are asked for here and must arrive as the copy count of a single job, not as two
    // jobs.
    parametro("VIAS_RECIBO", "2");

    receber("V-1", "100");
    auto f = lista({"V-1"}, nullptr);
    f->CheckBoxImprimirRecibo->setChecked(true);
    hook->clear();
    processa(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    const auto trabalhos = cups.jobs();
    ASSERT_EQ(trabalhos.size(), 1u) << hook->texts().join("|").toStdString();
    EXPECT_EQ(trabalhos.front().queue, "Recibo80");
    // The count is read from the job on the server, so it shows what was really requested of the
    // queue.
    EXPECT_EQ(cups.copies(trabalhos.front().id), 2);

    // a queue that differs only in case is not the configured one
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Opening for writing empties the file first, so the earlier queue name and margin are gone.
    ini.write("[Recibo]\nImpressora=1\n[Impressora 01]\nNome=recibo80\n");
    ini.close();
    receber("V-2", "50");
    auto g = lista({"V-2"}, nullptr);
    g->CheckBoxImprimirRecibo->setChecked(true);
    hook->clear();
    processa(*g);
    // The posting is already kept when the printer turns out to be missing, so the receiving still
    // succeeds and only a message tells of it.
    EXPECT_EQ(g->result(), QDialog::Accepted);
    EXPECT_TRUE(hook->texts().contains(contas::kImpressoraNaoLocalizada))
        << hook->texts().join("|").toStdString();
    // Still the one job of the first receipt: nothing was sent to the similarly named queue.
    EXPECT_EQ(cups.jobs().size(), 1u);
    // The path is process-wide and would otherwise point into this test's temporary folder.
    shared::ArquivoIniLocal = iniAntes;
    cupsSetServer(nullptr);
}

} // namespace
} // namespace tavil::test

namespace tavil::test {
namespace {

// Follows 300,00 through the renegotiation: a discount of 10% leaves 270,00, which plan 9 splits
// into two instalments of 135,00. The three old accounts are closed and two new ones take their
// place.
TEST_F(PostagemForms, RenegociarHandsTheListToTheRenegotiationWindowWhichConfirmsItInOneGo)
{
    planoBoleto();
    receber("N-1", "100");
    receber("N-2", "100");
    receber("N-3", "100");
    auto f = lista({"N-1", "N-2", "N-3"}, nullptr);
    bool visto = false;
    // Takes the place of running the window modally: the form hands it over ready, the test works
    // it directly, and the returned value tells the form whether it was confirmed.
    f->renegociacao = [&](TFrenegociarContas &r) {
        EXPECT_TRUE(showActive(&r));
        EXPECT_EQ(r.windowTitle(), "Renegociar Contas - Recebimento");
        EXPECT_EQ(r.lblValorTotal->text(), "300,00");
        // A negative number is read as a percentage: -10 on 300,00 becomes 30,00 once the focus
        // leaves the field.
        digita(r.edtDesconto, QStringLiteral("-10"));
        r.dblFormaPagtoSis->setFocus();
        EXPECT_EQ(r.edtDesconto->text(), "30,00");
        EXPECT_EQ(r.lblNovoValor->text(), "270,00");
        // without a plan: refused, nothing written
        r.dblFormaPagtoSis->setCurrentIndex(r.dblFormaPagtoSis->findText(QStringLiteral("Boleto")));
        // The form and the account are chosen first, so that the plan is the only thing missing
        // and the single message names it.
        r.dblPlanoContas->setCurrentIndex(r.dblPlanoContas->findData(410));
        hook->clear();
        QTest::mouseClick(r.BitBtnConfirmar, Qt::LeftButton);
        EXPECT_EQ(hook->texts(), QStringList{"Informe o parcelamento a ser utilizado."});
        EXPECT_TRUE(r.dblParcelamento->hasFocus());
        r.dblParcelamento->setCurrentIndex(r.dblParcelamento->findData(9));
        // Choosing the plan fills the grid: 270,00 in two rows of 135,00.
        EXPECT_EQ(r.DBGridFatura->rowCount(), 2);
        EXPECT_EQ(r.DBGridFatura->item(0, 2)->text(), "135,00");
        // a value typed on the first row: the second takes the rest; an unreadable one is refused
        r.DBGridFatura->item(0, 2)->setText(QStringLiteral("200"));
        // The rows always have to add up to the new value here: 270 minus 200 leaves 70.
        EXPECT_EQ(r.DBGridFatura->item(1, 2)->text(), "70,00");
        hook->clear();
        r.DBGridFatura->item(0, 2)->setText(QStringLiteral("abc"));
        EXPECT_EQ(hook->texts(), QStringList{"O valor informado é inválido."});
        // The refused text is replaced by the last good value, so the grid keeps a valid sum.
        EXPECT_EQ(r.DBGridFatura->item(0, 2)->text(), "200,00");
        // Put back to equal halves, which the accounts written at the end must show.
        r.DBGridFatura->item(0, 2)->setText(QStringLiteral("135"));
        EXPECT_EQ(r.DBGridFatura->item(1, 2)->text(), "135,00");
        saveScreenshot(&r, QStringLiteral("TFrenegociarContas"));
        hook->answers = {platform::AnswerYes};
        QTest::mouseClick(r.BitBtnConfirmar, Qt::LeftButton);
        visto = true;
        return r.result() == QDialog::Accepted;
    };
    // the sale documents of the new accounts open after the commit through the form registry
    QVariant renegociacaoVista;
    QString valorVisto;
    bool boletoEscolhido = false;
    // Registers a small dialog under the name the posting asks for. It has the two children that
    // are filled in from outside, the document choice and the amount, so what they receive can be
    // inspected.
    shared::RegistraFormulario(QStringLiteral("TFormImpressoes_venda"), [&](QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        auto *grupo = new QWidget(d);
        grupo->setObjectName(QStringLiteral("RadioGroupDocumento"));
        auto *boleto = new QRadioButton(QStringLiteral("Boleto"), grupo);
        new QRadioButton(QStringLiteral("Nenhum"), grupo);
        auto *valor = new QLabel(d);
        valor->setObjectName(QStringLiteral("lblValor"));
        // Runs once the dialog's event loop is going, after the opener has had the chance to set
        // the property, the amount and the choice. The outer variables are captured by reference,
        // the widgets by pointer.
        QTimer::singleShot(0, d, [=, &renegociacaoVista, &valorVisto, &boletoEscolhido] {
            renegociacaoVista = d->property("id_renegociacao");
            valorVisto = valor->text();
            boletoEscolhido = boleto->isChecked();
            // Closes the dialog, which otherwise would keep the button's click from returning.
            d->accept();
        });
        return d;
    });
    QTest::mouseClick(f->BitBtnRenegociar, Qt::LeftButton);
    // Taken out again, because the registered function refers to local variables of this test.
    shared::RegistraFormulario(QStringLiteral("TFormImpressoes_venda"), {});
    ASSERT_TRUE(visto);
    // The documents window must receive the id of the renegotiation just written, the highest in
    // the table.
    EXPECT_EQ(renegociacaoVista.toInt(),
              numero(QStringLiteral("select max(ID_RENEGOCIACAO) from TB_RENEGOCIACAO")));
    EXPECT_GT(renegociacaoVista.toInt(), 0);
    // instalments by boleto (form 3): the choice starts on "Boleto" with the amount to bill
    EXPECT_TRUE(boletoEscolhido);
    EXPECT_EQ(valorVisto, "R$ 270,00");
    EXPECT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    // The renegotiated receivables leave the list of the receiving window, which then closes as
    // accepted.
    EXPECT_EQ(f->lista().TotalItens(), 0);
    // Status B marks the three accounts that were replaced; N, in the next query, marks the two
    // created in their place.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_RENEGOCIACAO_CTAREC where STATUS = 'B'")), 3);
    EXPECT_EQ(
        linhas(QStringLiteral("select R.VLR_CTAREC from TB_CONTA_RECEBER R join TB_RENEGOCIACAO_CTAREC N on "
                              "N.ID_CTAREC = R.ID_CTAREC and N.STATUS = 'N' order by R.ID_CTAREC")),
        (QStringList{"135", "135"}));
}

// Confirms two payables of 100 without a receiving window in front, so the fields that window
// would hand over are set here one by one.
TEST_F(PostagemForms, TheRenegotiationWindowConfirmsPayablesOfASupplierWithoutTheSaleDocuments)
{
    planoBoleto();
    TFrenegociarContas r(&conexao(), nullptr);
    r.tpConta = contas::TTipoConta::tpPagar;
    r.idFuncionario = 1;
    r.id_cliente = 7; // the supplier
    // This number goes into the new documents: 55 is padded to six digits and followed by the
    // instalment, as in R000055-01.
    r.idCtaRec = 55;
    for (const char *documento : {"P-1", "P-2"}) {
        // The id is drawn from the generator first, because both the inserted row and the window's
        // list of old accounts need it.
        const int id = numero(QStringLiteral("select gen_id(GEN_TB_CTAPAG_ID, 1) from rdb$database"));
        exec(QStringLiteral("insert into TB_CONTA_PAGAR (ID_CTAPAG, DOCUMENTO, HISTORICO, DT_EMISSAO, "
                            "DT_VENCTO, VLR_CTAPAG, TIP_CTAPAG, ID_FORNEC) values (%1, '%2', 'Compra', "
                            "current_date - 40, current_date - 10, 100, 'D', 7)")
                 .arg(id)
                 .arg(QString::fromLatin1(documento)));
        r.contasAntigas.push_back({id, QString::fromLatin1(documento), QString(), 7});
        // The caller keeps the total in step with the list: two payables of 100 make the 200,00
        // shown.
        r.valorOriginal += reais("100");
    }
    bool documentosAbertos = false;
    // Only records that it was called; the payables side must not open the sale documents at all.
    shared::RegistraFormulario(QStringLiteral("TFormImpressoes_venda"), [&](QWidget *) -> QWidget * {
        documentosAbertos = true;
        return nullptr;
    });
    ASSERT_TRUE(showActive(&r));
    EXPECT_EQ(r.windowTitle(), "Renegociar Contas - Pagamento");
    EXPECT_EQ(r.lblNovoValor->text(), "200,00");
    // The payment form comes before the plan, since plan 9 belongs to form 3, "Boleto".
    r.dblFormaPagtoSis->setCurrentIndex(r.dblFormaPagtoSis->findText(QStringLiteral("Boleto")));
    r.dblParcelamento->setCurrentIndex(r.dblParcelamento->findData(9));
    r.dblPlanoContas->setCurrentIndex(r.dblPlanoContas->findData(75)); // a payables account (groups 1 to 3)
    ASSERT_EQ(r.DBGridFatura->rowCount(), 2);
    hook->answers = {platform::AnswerYes};
    QTest::mouseClick(r.BitBtnConfirmar, Qt::LeftButton);
    shared::RegistraFormulario(QStringLiteral("TFormImpressoes_venda"), {});
    EXPECT_EQ(r.result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    EXPECT_FALSE(documentosAbertos);
    // Two old payables closed and two new ones created.
    EXPECT_EQ(linhas(QStringLiteral("select STATUS, count(*) from TB_RENEGOCIACAO_CTAPAG group by STATUS "
                                    "order by STATUS")),
              (QStringList{"B 2", "N 2"}));
    // 200,00 in two instalments gives 100 each, and the supplier is carried over to the new
    // payables.
    EXPECT_EQ(
        linhas(QStringLiteral("select P.DOCUMENTO, P.ID_FORNEC, P.VLR_CTAPAG from TB_CONTA_PAGAR P join "
                              "TB_RENEGOCIACAO_CTAPAG N on N.ID_CTAPAG = P.ID_CTAPAG and N.STATUS = 'N' "
                              "order by P.ID_CTAPAG")),
        (QStringList{"R000055-01 7 100", "R000055-02 7 100"}));
    // The links went to the payables table, and the receivables table stays empty.
    EXPECT_EQ(numero(QStringLiteral("select count(*) from TB_RENEGOCIACAO_CTAREC")), 0);
}

// Works the instalment grid cell by cell and checks that a change on one row reaches the next and
// that bad input is put back. A second window then shows what the payables mode hides.
TEST_F(PostagemForms, TheRenegotiationGridTakesDueDatesBearersAndCardSlipsAndPayablesShowOnlyTheirLines)
{
    planoBoleto();
    // With this on, due dates follow the same day of each month instead of a count of days.
    parametro("VCTO_MESMO_DIA", "S");
    struct Limpa
    {
        // This parameter is not among those the fixture's SetUp clears, so it is removed here,
        // also when an assertion ends the test early.
        ~Limpa()
        {
            exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'VCTO_MESMO_DIA' and "
                                "ID_FUNCIONARIO = 0"));
        }
    } limpa;
    // Lists the account codes of a combo box. The first entry is skipped, and of each other text
    // the part before the first space is taken.
    const auto codigos = [](QComboBox *c) {
        QStringList r;
        for (int i = 1; i < c->count(); ++i)
            r << c->itemText(i).section(QLatin1Char(' '), 0, 0);
        return r;
    };
    {
        TFrenegociarContas r(&conexao(), nullptr);
        r.idFuncionario = 1;
        r.id_cliente = 7;
        // 200 of original value plus 10 of interest makes 210, the base of the discount at the end
        // of this block.
        r.valorOriginal = reais("200");
        r.valorJuro = reais("10");
        ASSERT_TRUE(showActive(&r));
        EXPECT_TRUE(r.lblValorJuros->isVisible());
        EXPECT_TRUE(r.rbValorOriginal->isVisible());
        // Column 4 holds the card slip, which only receivables have.
        EXPECT_FALSE(r.DBGridFatura->isColumnHidden(4));
        EXPECT_EQ(r.DBGridFatura->horizontalHeaderItem(4)->text(), QStringLiteral("CV C. Crédito"));
        for (const QString &c : codigos(r.dblPlanoContas))
            EXPECT_FALSE(c.startsWith(QLatin1String("3.01.01.01")) || c.startsWith(QLatin1String("1.01.01")))
                << c.toStdString();
        // the discount takes digits, "," and "-" only
        r.edtDesconto->clear();
        r.edtDesconto->setFocus();
        // Typed key by key, because setting the text directly would bypass the filter: "a" and "x"
        // are dropped and "10,5" remains.
        QTest::keyClicks(r.edtDesconto, QStringLiteral("1a0x,5"));
        EXPECT_EQ(r.edtDesconto->text(), QStringLiteral("10,5"));
        // Emptied again so that the instalments below are worked out without a discount.
        r.edtDesconto->clear();
        r.dblFormaPagtoSis->setFocus();
        r.dblFormaPagtoSis->setCurrentIndex(r.dblFormaPagtoSis->findText(QStringLiteral("Boleto")));
        r.dblParcelamento->setCurrentIndex(r.dblParcelamento->findData(9));
        ASSERT_EQ(r.DBGridFatura->rowCount(), 2);
        // a due date typed on the first row: the second falls on the same day of the next month
        r.DBGridFatura->item(0, 1)->setText(QStringLiteral("15/03/2031"));
        EXPECT_EQ(r.DBGridFatura->item(0, 1)->text(), QStringLiteral("15/03/2031"));
        EXPECT_EQ(r.DBGridFatura->item(1, 1)->text(), QStringLiteral("15/04/2031"));
        hook->clear();
        // February has no 31st, so the date is refused and the one derived from the first row
        // comes back.
        r.DBGridFatura->item(1, 1)->setText(QStringLiteral("31/02/2031"));
        EXPECT_EQ(hook->texts(), QStringList{"Data inválida"});
        EXPECT_EQ(r.DBGridFatura->item(1, 1)->text(), QStringLiteral("15/04/2031"));
        // a bearer chosen on the first row reaches the row without one
        auto *portador = r.DBGridFatura->findChild<QComboBox *>(QStringLiteral("cbPortador0"));
        ASSERT_NE(portador, nullptr);
        const int visa = portador->findText(QStringLiteral("Visa"));
        ASSERT_GE(visa, 0);
        // Changing the index from code does not emit activated, which Qt reserves for the user's
        // choice, so the signal is sent by hand on the next line.
        portador->setCurrentIndex(visa);
        Q_EMIT portador->activated(visa);
        // Lets whatever the choice has queued run before the second row is read.
        QCoreApplication::processEvents();
        // Record numbers start at 1, so 2 is the second instalment, which had no bearer of its
        // own.
        r.parcelas().setRecNo(2);
        EXPECT_EQ(r.parcelas().fieldByName(QStringLiteral("ID_PORTADOR")).asInteger(), 2);
        EXPECT_EQ(r.DBGridFatura->item(1, 3)->text(), QStringLiteral("Visa"));
        // a card slip under the boleto form is refused and cleared
        hook->clear();
        r.DBGridFatura->item(0, 4)->setText(QStringLiteral("123456"));
        EXPECT_EQ(hook->texts(),
                  QStringList{"O campo CV só pode ser informado quando for \rutilizada a forma de "
                              "pagamento \"cartão\".\rO campo será apagado."});
        EXPECT_TRUE(r.DBGridFatura->item(0, 4)->text().isEmpty());
        saveScreenshot(&r, QStringLiteral("TFrenegociarContas_grade"));
        // the keyboard: Enter on a row whose due date is valid keeps the cursor on its cell, on the last
        // cell too; Insert adds nothing; Tab leaves the grid for "Confirmar"; Enter in the discount moves on
        r.DBGridFatura->setFocus();
        // Cleared so that the check after the loop sees only messages raised by the keys.
        hook->clear();
        // The cells cover the date, bearer and card columns of the first row and the very last
        // cell, where moving on would leave the grid.
        for (const auto &[linha, coluna] :
             {std::pair{0, 1}, std::pair{0, 3}, std::pair{0, 4}, std::pair{1, 4}}) {
            r.DBGridFatura->setCurrentCell(linha, coluna);
            QTest::keyClick(r.DBGridFatura, Qt::Key_Return);
            EXPECT_EQ(r.DBGridFatura->currentRow(), linha);
            EXPECT_EQ(r.DBGridFatura->currentColumn(), coluna);
            EXPECT_FALSE(r.BitBtnConfirmar->hasFocus());
        }
        EXPECT_TRUE(hook->texts().isEmpty());
        QTest::keyClick(r.DBGridFatura, Qt::Key_Insert);
        EXPECT_EQ(r.DBGridFatura->rowCount(), 2);
        // The focus is set again so that Tab is sure to start from the grid.
        r.DBGridFatura->setFocus();
        QTest::keyClick(r.DBGridFatura, Qt::Key_Tab);
        EXPECT_TRUE(r.BitBtnConfirmar->hasFocus());
        r.edtDesconto->setFocus();
        r.edtDesconto->setText(QStringLiteral("10"));
        QTest::keyClick(r.edtDesconto, Qt::Key_Return);
        EXPECT_FALSE(r.edtDesconto->hasFocus());
        // A positive number is an amount, not a percentage: 210 minus 10 gives 200,00.
        EXPECT_EQ(r.lblNovoValor->text(), QStringLiteral("200,00"));
        r.reject();
    }
    // payables: no interest, updated value, choice between them or card slip; accounts of groups 1 to 3
    TFrenegociarContas p(&conexao(), nullptr);
    // The kind of account is chosen before showing, as the labels and the grid are arranged for
    // it.
    p.tpConta = contas::TTipoConta::tpPagar;
    p.valorOriginal = reais("200");
    ASSERT_TRUE(showActive(&p));
    EXPECT_TRUE(p.lblValorOriginal->isVisible());
    EXPECT_FALSE(p.lblValorJuros->isVisible());
    EXPECT_FALSE(p.lblValorTotal->isVisible());
    EXPECT_FALSE(p.rbValorTotal->isVisible());
    EXPECT_FALSE(p.rbValorOriginal->isVisible());
    EXPECT_TRUE(p.DBGridFatura->isColumnHidden(4));
    const QStringList contasPagar = codigos(p.dblPlanoContas);
    // Without this an empty combo box would make the loop below pass without checking an account.
    EXPECT_FALSE(contasPagar.isEmpty());
    for (const QString &c : contasPagar)
        EXPECT_TRUE(!c.startsWith(QLatin1String("1.01.01")) && QStringLiteral("123").contains(c.left(1)))
            << c.toStdString();
    p.reject();
}

// A renegotiation belongs to one customer, so a list with customers 123 and 124 is refused before
// its window is made.
TEST_F(PostagemForms, RenegociarRefusesAccountsOfTwoCustomers)
{
    receber("M-1", "100", 123);
    receber("M-2", "100", 124);
    auto f = lista({"M-1", "M-2"}, nullptr);
    // Being called at all is the failure here; returning false then keeps the form from treating
    // it as confirmed.
    f->renegociacao = [](TFrenegociarContas &) {
        ADD_FAILURE() << "no window for two customers";
        return false;
    };
    hook->clear();
    QTest::mouseClick(f->BitBtnRenegociar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              QStringList{"Opção não permitida para contas de clientes diferentes! Verifique."});
    // The refusal closes nothing, so the user can still receive the same two accounts.
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->lista().TotalItens(), 2);
}

} // namespace
} // namespace tavil::test

namespace tavil::test {

// An acquirer's file read with the internal installation is recorded by the posting, in its transaction.
TEST_F(PostagemForms, AnImportedAcquirerFileIsRecordedWithThePosting)
{
    limpa();
    // The fixture's cleaning does not name this table, and the query below expects a single row.
    exec(QStringLiteral("delete from TB_CTAREC_ARQUIVOS_IMPORTADOS"));
    receber("R-1", "100");
    auto f = lista({"R-1"}, "100");
    // Set by hand to what reading an acquirer's file would leave in the form: its code, its day
    // and the bearer.
    f->codigoImportacao = QStringLiteral("REDE");
    f->dataImportacao = QDate(2025, 3, 10);
    f->idPortadorImportacao = 2;
    processa(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    EXPECT_EQ(linhas(QStringLiteral("select CODIGO_IMPORTACAO, ID_PORTADOR, DT_RECEBIMENTO from "
                                    "TB_CTAREC_ARQUIVOS_IMPORTADOS")),
              QStringList{QStringLiteral("REDE 2 10/03/2025")});
    // The same code and day are now recognised as already imported.
    EXPECT_TRUE(contas::ArquivoJaImportado(conexao(), QStringLiteral("REDE"), QDate(2025, 3, 10)));
}

// The bank return files read into the list are recorded by the posting, in its transaction, once per digest;
// a posting that fails records nothing.
TEST_F(PostagemForms, ImportedBankFilesAreRecordedWithThePostingOncePerDigest)
{
    limpa();
    // Emptied here because the query below reads the whole table and expects one row.
    exec(QStringLiteral("delete from TB_RETORNO_IMPORTADO"));
    receber("R-1", "100");
    auto f = lista({"R-1"}, "100");
    // A made-up file: name, size, digest, bank and date. A SHA-256 digest in hexadecimal has 64
    // characters, hence the repeated letter.
    const contas::TRetornoImportado arquivo{QStringLiteral("CB010301.RET"), 1234,
                                            QString(64, QLatin1Char('a')), QStringLiteral("001"),
                                            QDate(2025, 3, 6)};
    // The same file is given twice and must give one row, since the digest identifies it.
    f->retornosImportados = {arquivo, arquivo};
    processa(*f);
    EXPECT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    EXPECT_EQ(
        linhas(QStringLiteral("select NOME_ARQUIVO, TAMANHO, BANCO, DT_ARQUIVO, RESUMO_SHA256 from "
                              "TB_RETORNO_IMPORTADO")),
        QStringList{QStringLiteral("CB010301.RET 1234 001 06/03/2025 ") + QString(64, QLatin1Char('a'))});
    // Looked up by digest alone, so the file's name plays no part in recognising it.
    ASSERT_TRUE(contas::RetornoJaImportado(conexao(), QString(64, QLatin1Char('a'))));
}

// At the register the receipt of a receiving is printed only with the local receipt printer 0 (the sheet
// receipt, captured as PDF); another number prints nothing here.
TEST_F(PostagemForms, AtTheRegisterOnlyReceiptPrinterZeroPrintsTheReceipt)
{
    const QString iniAntes = shared::ArquivoIniLocal;
    shared::ArquivoIniLocal = pasta.filePath(QStringLiteral("tavil_local_pdv.ini"));
    QStringList impressos;
    // Receives the sheet receipt instead of a preview window, exports it and notes the file, so
    // the size of the list is the number of receipts printed.
    contas::InstalaVisualizacaoRecibo([&](platform::report::Report &r) {
        // Numbered by the receipts printed so far, so one does not overwrite another.
        const QString pdf = pasta.filePath(QStringLiteral("recibo_pdv%1.pdf").arg(impressos.size()));
        r.prepare();
        ASSERT_TRUE(platform::report::exportPdf(r.prepared(), pdf));
        impressos << pdf;
    });
    const struct
    {
        const char *impressora;
        const char *documento;
        // A running total, not a count per case: none after printer 2, one after printer 0. The
        // order of the cases matters.
        int impressos;
    } casos[] = {{"2", "PDV-1", 0}, {"0", "PDV-2", 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.impressora);
        QFile ini(shared::ArquivoIniLocal);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QByteArray("[Recibo]\nImpressora=") + c.impressora + "\n");
        // Closed before the posting so that the printer number is already on disk when it is read.
        ini.close();
        receber(c.documento, "100");
        auto f = lista({c.documento}, nullptr);
        f->bNFCe = true;
        f->CheckBoxImprimirRecibo->setChecked(true);
        hook->clear();
        processa(*f);
        EXPECT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
        EXPECT_EQ(impressos.size(), c.impressos) << hook->texts().join("|").toStdString();
        // The form keeps what was received for the register. A hard stop, because the first
        // element is read next.
        ASSERT_EQ(f->CDSContasRecebidasNFCe.size(), 1u);
        EXPECT_GT(f->CDSContasRecebidasNFCe.front().idBaixa, 0);
        // The id handed back must be that of a real settlement, and of this same receivable.
        EXPECT_EQ(numero(QStringLiteral("select ID_CTAREC from TB_CTAREC_BAIXA where ID_BAIXA = %1")
                             .arg(f->CDSContasRecebidasNFCe.front().idBaixa)),
                  f->CDSContasRecebidasNFCe.front().idContaReceber);
    }
    // Removed because it refers to the local list of files.
    contas::InstalaVisualizacaoRecibo({});
    shared::ArquivoIniLocal = iniAntes;
}

// Two accounts received at the register: what the form hands back names each row's own write-off, and the
// register's movement is linked to exactly those (the sale screen's test covers an account in its second
// write-off).
TEST_F(PostagemForms, AtTheRegisterEachReceivedAccountIsLinkedThroughItsOwnWriteOff)
{
    // Starts the link table empty, since the final query expects exactly two rows for the
    // movement.
    exec(QStringLiteral("delete from TB_PDV_CTAREC_BAIXA"));
    receber("L-1", "100");
    const int segunda = receber("L-2", "100");
    auto f = lista({"L-1", "L-2"}, nullptr);
    f->bNFCe = true;
    hook->clear();
    processa(*f);
    ASSERT_EQ(f->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    // Read through the generic property, as a list of maps, rather than through the form's typed
    // member.
    const QVariantList recebidas = f->property("ContasRecebidasNFCe").toList();
    ASSERT_EQ(recebidas.size(), 2);
    std::vector<pos::TContaRecebidaCaixa> caixa;
    for (const QVariant &v : recebidas) {
        const QVariantMap m = v.toMap();
        // The maps are turned into the register's own records. The amount is left at zero, as only
        // the ids are checked in this test.
        caixa.push_back({m.value("CLIENTE").toString(), m.value("DOCUMENTO").toString(),
                          m.value("IDCTAREC").toInt(), Currency(), m.value("IDBAIXA").toInt()});
    }
    // The two rows must not share a settlement id, as they would if one id were repeated for the
    // whole list.
    EXPECT_NE(caixa[0].idBaixa, caixa[1].idBaixa);
    EXPECT_EQ(numero(QStringLiteral("select ID_CTAREC from TB_CTAREC_BAIXA where ID_BAIXA = %1").arg(caixa[1].idBaixa)),
              segunda);
    // Links register movement 9901 to the settlements named in the records.
    pos::VinculaRecebimentos(conexao(), 9901, caixa);
    EXPECT_EQ(linhas(QStringLiteral("select ID_BAIXA from TB_PDV_CTAREC_BAIXA where ID_PDV_MOV = 9901 order by 1")),
              (QStringList{QString::number(caixa[0].idBaixa), QString::number(caixa[1].idBaixa)}));
    // Leaves no links behind that point to this test's settlements.
    exec(QStringLiteral("delete from TB_PDV_CTAREC_BAIXA"));
}

} // namespace tavil::test
