// A card sale saved through the sale invoice window with the integrated card terminal and an in-person
// sale: "&Finalizar" opens the card chooser, TEF Dial takes the payment from the client stand-in, the invoice
// is recorded with the transaction's NSU and, after the commit, the transaction is confirmed (CNF) and its
// payment row marked "S". Without the integrated terminal no chooser opens.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "backoffice/documents/payments/formas_pagamento.h"
#include "backoffice/documents/payments/ui/grid_cell_editor.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/form_nfvenda_cartao.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/payments/pos_terminals/ui/form_pagamento_cartao.h"
#include "shared/routines/system/local_paths.h"
#include "tef_ambiente.h"
#include "venda_cartao_apoio.h"

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;
using S = shared::pos::TSolucaoCartao;

namespace {

class FormNFVendaCartaoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for as long as it lives, hence the
        // statics. The object is left alive on purpose of reuse: later tests find qApp set and
        // skip this block.
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_sale_ui_cartao";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        // What TavilStore's start-up installs for the card terminal.
        InstalaCartaoNFVenda();
        PreparaLoja();
        auto &c = test::TestDatabase::instance().connection();
        QStringList tabelas;
        // Some tests count rows over a whole table, such as zero payments after a failed save, so
        // rows left by an earlier test would make them fail.
        for (const char *t : {"TB_CTAREC_BAIXA_MOVTO", "TB_CTAREC_MOVTO", "TB_CTAREC_BAIXA", "TB_MOVDIARIO",
                              "TB_NFCE_BANDEIRA", "TB_NFVENDA_FMAPAGTO_NFCE_SAQUE", "TB_NFVENDA_FMAPAGTO_NFCE",
                              "TB_NFV_CTAREC", "TB_CONTA_RECEBER", "TB_NFE", "TB_CONFIG_GERENC_TEF"})
            tabelas << QString::fromLatin1(t);
        test::TestDatabase::instance().emptyTables(tabelas);
        // TB_PARCELAMENTO is not among the tables emptied above, so plan 61 may already exist;
        // matching on ID_PARCELA rewrites it instead of failing on a duplicate key. The plan has
        // one instalment at 30 days, which is why a sale on it yields a single receivable. Tests
        // select it by its description, so that text must stay the same in both places.
        Executa(c, QStringLiteral("update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, "
                                  "INTERVALO, ENTRADA, ID_FMAPGTO, STATUS, INTERVALO_VAR, PERCENT_JUROS, "
                                  "RECEBAUT) values (61, 'Crédito 30 dias', 1, 30, 'N', 4, 'A', '030', 0, 0) "
                                  "matching (ID_PARCELA)"));
        // The first element has to spell out std::pair: the list's type is deduced from it, and
        // the bare braces after it give the compiler nothing to deduce from. Account 31 is also
        // the one the several-forms tests put in idPlanoContas.
        for (const auto &[p, v] :
             {std::pair{"CTA_VENDA_MERC", "31"}, {"CTA_CAIXA", "5"}, {"CTA_CTAS_RECEBER", "30"}})
            Parametro(QString::fromLatin1(p), QString::fromLatin1(v));
        // The ini path is a global of the process. It is kept here before being pointed at this
        // test's own folder, so that TearDown can put it back for whatever runs next.
        iniAntes = shared::ArquivoIniLocal;
        shared::ArquivoIniLocal = amb.ini;
        // A fatal failure here skips the test body but still runs TearDown, which by now has a
        // valid path to restore.
        ASSERT_TRUE(QDir().mkpath(amb.req));
    }
    // Parameters live in the shared database and outlast the fixture. The integrated terminal is
    // left switched off and the accounts blank, so a test that needs the terminal must set "S"
    // itself; the invoices and payments stay until a later SetUp empties their tables.
    void TearDown() override
    {
        shared::ArquivoIniLocal = iniAntes;
        Parametro(QStringLiteral("NFE_TEF_INTEGRADO"), QStringLiteral("N"));
        for (const char *p : {"CTA_VENDA_MERC", "CTA_CAIXA", "CTA_CTAS_RECEBER"})
            Parametro(QString::fromLatin1(p), QString());
    }

    // Builds a sale that is ready to be finished: operation 5102, customer 1, one product line,
    // form "Cartão" and the 30-day plan. NFE_TEF_INTEGRADO is set by the tests before this call.
    // The window's dialog hook captures the fixture, so the returned window must not outlive the
    // test.
    std::unique_ptr<TFormNFVenda> NovaVendaCartao()
    {
        auto f = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
        f->agora = [] { return QDateTime::currentDateTime(); };
        f->executaEditorItem = test::nfvenda::DoisCafes;
        // Stands in for running a dialog modally, which would block the test. A dialog other than
        // the card chooser is answered as cancelled without being shown; the chooser is shown,
        // photographed and answered by pressing Return on the panel of the wanted terminal. The
        // value handed back is whatever that key press left as the dialog's result.
        f->executaDialogo = [this](QDialog &d) {
            auto *escolha = dynamic_cast<shared::pos::TFormPagamentoCartao *>(&d);
            if (!escolha)
                return int(QDialog::Rejected);
            // Counted after the type check, so other dialogs do not add to it. Tests use the
            // number to tell whether a press asked for the card, and how many times.
            ++escolhas;
            // Checks in this function are EXPECT and not ASSERT because a fatal GoogleTest
            // assertion returns without a value, which does not compile in a function that returns
            // one. That is also why the billing section is tested for null again further down.
            EXPECT_TRUE(test::showActive(&d));
            QDir().mkpath(QStringLiteral(TAVIL_SCREENSHOT_DIR));
            EXPECT_TRUE(d.grab().save(QStringLiteral(TAVIL_SCREENSHOT_DIR "/nfvenda_cartao_escolha.png")));
            escolha->Painel(solucao)->setFocus();
            QTest::keyClick(escolha->Painel(solucao), Qt::Key_Return);
            return d.result();
        };
        // Called before FormShow here and for each window reopened in the tests below; the billing
        // section fetched later through SecaoFaturamento depends on this wiring.
        LigaFaturamentoEGravacao(*f);
        EXPECT_TRUE(f->FormShow()) << amb.mensagens->texts().join(u'|').toStdString();
        // Setting the text by code moves no focus and sends no key, so the Return handler and the
        // panel's exit handler are called by hand, in the order an operator would cause them. The
        // customer below follows the same pattern.
        f->natureza->EditNatOperacao->setText(QStringLiteral("5102"));
        f->natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
        f->natureza->PanelNatOperacaoExit();
        f->destinatario->EditCliente->setText(QStringLiteral("1"));
        f->destinatario->EditClienteKeyPress(Qt::Key_Return);
        f->destinatario->PanelClienteExit();
        f->produtos->BitBtnNovoClick();
        auto *fat = qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
        EXPECT_NE(fat, nullptr);
        if (fat) {
            fat->dblFormaPagtoSis->setCurrentIndex(fat->dblFormaPagtoSis->findText(QStringLiteral("Cartão")));
            fat->dblParcelamento->setCurrentIndex(fat->dblParcelamento->findText(QStringLiteral("Crédito 30 dias")));
            // findText gives -1 for a text that is not in the list, and setCurrentIndex(-1) leaves
            // nothing selected. Checking here makes a missing plan fail at its cause and not later
            // as a save that was refused.
            EXPECT_GE(fat->dblParcelamento->currentIndex(), 0);
        }
        return f;
    }
    // Presses the button and judges success by the window's state, where Tag 2 is taken as saved.
    // A false result is a normal outcome that two tests expect, so the callers decide whether it
    // is an error.
    bool Finaliza(TFormNFVenda &f)
    {
        // Assigned and not appended, so answers left unused by an earlier press do not leak into
        // this one.
        amb.mensagens->answers = {platform::AnswerYes, platform::AnswerYes, platform::AnswerYes};
        f.BitBtnImprimirClick();
        return f.dados.estado.Tag == 2;
    }

    test::AmbienteTEF amb;
    QString iniAntes;
    int escolhas = 0;
    // Read by the chooser hook at the moment the dialog opens, so a test may change it at any
    // point before the press.
    S solucao = S::TefDial;
};

TEST_F(FormNFVendaCartaoTest, CartaoPeloTEFConfirmadoDepoisDaGravacao)
{
    Parametro(QStringLiteral("NFE_TEF_INTEGRADO"), QStringLiteral("S"));
    amb.cliente->roteiro.push_back(test::TEFClientStandin::Aprova(2000, QStringLiteral("515151")));
    auto f = NovaVendaCartao();
    // The integrated terminal is used for in-person sales, so this precondition is checked first:
    // with another presence indicator the later checks would fail for an unrelated reason.
    ASSERT_TRUE(f->destinatario->dbcbxIND_PRES->currentText().contains(QStringLiteral("Operação presencial"),
                                                                       Qt::CaseInsensitive))
        << f->destinatario->dbcbxIND_PRES->currentText().toStdString();
    ASSERT_TRUE(Finaliza(*f)) << amb.mensagens->texts().join(u'|').toStdString();
    EXPECT_EQ(escolhas, 1);
    const int id = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    EXPECT_EQ(Valor(QStringLiteral("select B.NUM_AUT || '/' || B.FORMA_ENVIO from TB_NFCE_BANDEIRA B join "
                                   "TB_NFVENDA_FMAPAGTO_NFCE P on P.ID_NUMPAG = B.ID_NUMPAG where P.ID_NFVENDA = %1")
                          .arg(id))
                  .toString(),
              QStringLiteral("515151/1"));
    EXPECT_EQ(Valor(QStringLiteral("select TRANSACAO_CONFIRMADA from TB_NFVENDA_FMAPAGTO_NFCE where ID_NFVENDA = %1")
                        .arg(id))
                  .toString(),
              QStringLiteral("S"));
    // The receivable carries the transaction's NSU and the acquirer's holder.
    EXPECT_EQ(Valor(QStringLiteral("select R.NSU_CARTAO || '/' || P.DESCRICAO from TB_CONTA_RECEBER R join TB_NFV_CTAREC L "
                                   "on L.ID_CTAREC = R.ID_CTAREC join TB_CONTA_PORTADOR P on P.ID_PORTADOR = "
                                   "R.ID_PORTADOR where L.ID_NFVENDA = %1")
                        .arg(id))
                  .toString(),
              QStringLiteral("515151/REDECARD"));
    // The whole diary is compared, so a second confirmation or an undo beside the CNF would fail
    // the test as well.
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("CNF;REDECARD;515151;FIN1")});
    // This file is what a later start would read to settle an unfinished transaction; once the
    // card is confirmed there must be nothing left to settle.
    EXPECT_FALSE(QFile::exists(amb.ArquivoTEF()));
    // After the transaction the payment form, plan and presence are read-only.
    auto *fat = qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
    ASSERT_NE(fat, nullptr);
    EXPECT_FALSE(fat->dblFormaPagtoSis->isEnabled());
    EXPECT_FALSE(fat->dblParcelamento->isEnabled());
    EXPECT_FALSE(f->destinatario->dbcbxIND_PRES->isEnabled());

    // The recorded invoice opened again rebuilds its transaction: the lock holds.
    auto g = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
    // Tag 1 together with the invoice's id makes FormShow load the recorded invoice and not begin
    // a new sale, so both have to be set before it.
    g->Tag = 1;
    g->iID_NFVenda = id;
    g->agora = [] { return QDateTime::currentDateTime(); };
    g->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
    LigaFaturamentoEGravacao(*g);
    ASSERT_TRUE(g->FormShow()) << amb.mensagens->texts().join(u'|').toStdString();
    auto *fatG = qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(g->SecaoFaturamento());
    ASSERT_NE(fatG, nullptr);
    EXPECT_FALSE(fatG->dblFormaPagtoSis->isEnabled());
    EXPECT_FALSE(fatG->dblParcelamento->isEnabled());
    EXPECT_TRUE(fatG->faturamento().nsuCartaoTravado);
    // The callable is checked before the next lines invoke it. The lock works by column: the
    // card's NSU is closed to editing while the due date stays open.
    ASSERT_TRUE(fatG->editorFatura->somenteLeitura);
    EXPECT_TRUE(fatG->editorFatura->somenteLeitura(QStringLiteral("NSU_CARTAO")));
    EXPECT_FALSE(fatG->editorFatura->somenteLeitura(QStringLiteral("DT_VENCTO")));
}

// A save that fails after the card was taken undoes the transaction at the client and stores no payment;
// the next press takes the card again.
TEST_F(FormNFVendaCartaoTest, GravacaoQueFalhaCancelaATransacao)
{
    Parametro(QStringLiteral("NFE_TEF_INTEGRADO"), QStringLiteral("S"));
    auto &c = test::TestDatabase::instance().connection();
    // The trigger names the exception, so the exception is created first and dropped last. The
    // trigger fires on the insert of the payment row, which places the failure inside the save,
    // after the client has already approved the card.
    c.executeImmediate(QStringLiteral("create or alter exception E_TESTE_CARTAO 'falha de teste'"));
    c.executeImmediate(QStringLiteral("create or alter trigger T_TESTE_CARTAO for TB_NFVENDA_FMAPAGTO_NFCE "
                                      "active before insert position 0 as begin exception E_TESTE_CARTAO; end"));
    amb.cliente->roteiro.push_back(test::TEFClientStandin::Aprova(2000, QStringLiteral("616161")));
    auto f = NovaVendaCartao();
    // The result is kept and checked only after the trigger and exception are dropped. An ASSERT
    // at this point would leave the test early, and the trigger would stay in the shared database
    // and break each later insert of a payment.
    const bool gravou = Finaliza(*f);
    c.executeImmediate(QStringLiteral("drop trigger T_TESTE_CARTAO"));
    c.executeImmediate(QStringLiteral("drop exception E_TESTE_CARTAO"));
    ASSERT_FALSE(gravou);
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("NCN;REDECARD;616161;FIN1")});
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_NFVENDA_FMAPAGTO_NFCE")).toInt(), 0);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TB_NFCE_BANDEIRA")).toInt(), 0);
    // The next press takes the card again and records the invoice.
    amb.cliente->roteiro.push_back(test::TEFClientStandin::Aprova(2000, QStringLiteral("626262")));
    ASSERT_TRUE(Finaliza(*f)) << amb.mensagens->texts().join(u'|').toStdString();
    EXPECT_EQ(escolhas, 2);
    // The diary still begins with the NCN of the first attempt, so the newest entry is compared
    // and not the whole list. The chooser count adds up across both presses in the same way,
    // giving 2.
    EXPECT_EQ(amb.cliente->diario().last(), QStringLiteral("CNF;REDECARD;626262;FIN1"));
}

// A card sale paid with PIX at the Client SiTef terminal: the notice, the invoice moves to the PIX form
// and its plan, and the payment is recorded as PIX (fiscal code 17) with its authorisation code.
TEST_F(FormNFVendaCartaoTest, PIXNoTEFTrocaAFormaDePagamento)
{
    Parametro(QStringLiteral("NFE_TEF_INTEGRADO"), QStringLiteral("S"));
    // The answers come from the SiTef client's folders.
    const QString req = amb.pasta + QStringLiteral("/Client/req/"), resp = amb.pasta + QStringLiteral("/Client/resp/");
    ASSERT_TRUE(QDir().mkpath(req));
    amb.cliente = std::make_unique<test::TEFClientStandin>(req, resp, amb.pasta + QStringLiteral("/diario.txt"));
    auto pix = test::TEFClientStandin::Aprova(2000, QStringLiteral("717171"));
    // The line is rewritten in place so that the reply does not carry field 011-000 twice. The
    // 521-001 line added afterwards supplies the code that is later expected in
    // PIX_COD_AUTORIZACAO.
    for (QString &l : pix.linhas)
        if (l.startsWith(QLatin1String("011-000")))
            l = QStringLiteral("011-000 = 220");
    pix.linhas << QStringLiteral("521-001 = E2026PIX0001");
    amb.cliente->roteiro.push_back(pix);
    solucao = S::ClienteSitef;
    auto f = NovaVendaCartao();
    ASSERT_TRUE(Finaliza(*f)) << amb.mensagens->texts().join(u'|').toStdString();
    EXPECT_EQ(escolhas, 1);
    EXPECT_TRUE(amb.mensagens->texts().contains(QStringLiteral(
        "O pagamento no TEF foi feito com PIX.\r\nA forma de pagamento no sistema será alterada para PIX também.")))
        << amb.mensagens->texts().join(u'|').toStdString();
    const int id = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    EXPECT_EQ(Valor(QStringLiteral("select F.DESCRICAO || '/' || P.DESCRICAO from TB_NFVENDA N join "
                                   "TB_FORMA_PAGTO_SIS F on F.ID_FMAPGTO = N.ID_FMAPGTO join TB_PARCELAMENTO P on "
                                   "P.ID_PARCELA = N.ID_PARCELA where N.ID_NFVENDA = %1")
                        .arg(id))
                  .toString()
                  .replace(QStringLiteral("/"), QStringLiteral("|")),
              QStringLiteral("Pagamento Instantâneo (PIX)|Pagamento Instantâneo (PIX)"));
    // The fiscal code: the form's own NFC-e kind, or the code written beside it.
    EXPECT_EQ(Valor(QStringLiteral("select coalesce(P.MEIO_PAGTO, K.ID_NFCE) || '/' || P.PIX_COD_AUTORIZACAO || "
                                   "'/' || P.TRANSACAO_CONFIRMADA from TB_NFVENDA_FMAPAGTO_NFCE P left join "
                                   "TB_FORMA_PAGTO_NFCE K on K.ID_FMANFCE = P.ID_FMANFCE where P.ID_NFVENDA = %1")
                        .arg(id))
                  .toString(),
              QStringLiteral("17/E2026PIX0001/S"));
    auto *fat = qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
    ASSERT_NE(fat, nullptr);
    // Confirmed at the client after the commit.
    ASSERT_EQ(amb.cliente->diario().size(), 1);
    EXPECT_TRUE(amb.cliente->diario().first().startsWith(QLatin1String("CNF;"))) << amb.cliente->diario().first().toStdString();
    EXPECT_EQ(fat->dblFormaPagtoSis->currentText(), QStringLiteral("Pagamento Instantâneo (PIX)"));
    EXPECT_FALSE(fat->dblFormaPagtoSis->isEnabled());
}

// With the integrated terminal, the multiple-payments dialog of an in-person sale leaves the card data to
// the terminal (none typed by hand); a sale not in person types them.
TEST_F(FormNFVendaCartaoTest, DadosDoCartaoDigitadosSoForaDaVendaPresencial)
{
    Parametro(QStringLiteral("NFE_TEF_INTEGRADO"), QStringLiteral("S"));
    auto f = NovaVendaCartao();
    auto *fat = qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
    ASSERT_NE(fat, nullptr);
    fat->dblFormaPagtoSis->setCurrentIndex(fat->dblFormaPagtoSis->findText(QStringLiteral("Múltiplas")));
    std::vector<bool> digitaCartao;
    // Takes the place of showing the dialog: it notes the flag the window had prepared and returns
    // without confirming anything, so no payment is left behind for the next case.
    fat->faturamento().mostraFormasPagamento = [&digitaCartao](backoffice::payments::TFormaPagamentoNFe &d) {
        digitaCartao.push_back(d.PodeLancar_DadosCartao);
    };
    auto *presenca = f->destinatario->dbcbxIND_PRES;
    // The prefix includes the separator so that it matches a whole code and not just its first
    // digit. Codes 1 and 5 count as in person and leave the card data to the terminal; 2 and 9
    // have it typed.
    const struct
    {
        const char *indicador;
        bool digita;
    } casos[] = {{"1 - ", false}, {"5 - ", false}, {"2 - ", true}, {"9 - ", true}};
    for (const auto &caso : casos) {
        for (int i = 0; i < presenca->count(); ++i)
            if (presenca->itemText(i).startsWith(QString::fromLatin1(caso.indicador)))
                presenca->setCurrentIndex(i);
        // If no item matched, the combo would still show the previous case's presence; this stops
        // the test from measuring the wrong one.
        ASSERT_TRUE(presenca->currentText().startsWith(QString::fromLatin1(caso.indicador)));
        // Emptied for each case, so a size of 1 after the click proves that this click opened the
        // dialog exactly once.
        digitaCartao.clear();
        fat->BitBtnFormasPagamento->click();
        ASSERT_EQ(digitaCartao.size(), 1u)
            << caso.indicador << amb.mensagens->texts().join(u'|').toStdString();
        EXPECT_EQ(digitaCartao.front(), caso.digita) << caso.indicador;
    }
}

// Several forms: 15,00 by card (typed with the plan "Crédito 30 dias") and the rest in cash. TEF Dial takes
// the card as a credit in two instalments: the payment becomes a credit card payment on "Cartão de Crédito
// 2x", its receivables are made again (two, with the NSU) and the cash payment keeps its own.
TEST_F(FormNFVendaCartaoTest, VariasFormasRefazemAsContasDoCartao)
{
    Parametro(QStringLiteral("NFE_TEF_INTEGRADO"), QStringLiteral("S"));
    auto credito = test::TEFClientStandin::Aprova(1500, QStringLiteral("818181"));
    // Adds two instalments to the approval. The sale was typed with a one-instalment plan, so the
    // receivables already made no longer fit and have to be replaced.
    credito.linhas << QStringLiteral("018-000 = 2");
    amb.cliente->roteiro.push_back(credito);
    auto f = NovaVendaCartao();
    auto *fat = qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
    ASSERT_NE(fat, nullptr);
    fat->dblFormaPagtoSis->setCurrentIndex(fat->dblFormaPagtoSis->findText(QStringLiteral("Múltiplas")));
    // Drives the dialog in place of an operator, beginning with FormShow because nothing else
    // shows it. The order matters: the card is confirmed first with an explicit 15,00, and the
    // cash confirmed without an amount then takes what remains.
    fat->faturamento().mostraFormasPagamento = [](backoffice::payments::TFormaPagamentoNFe &d) {
        d.FormShow();
        d.idPlanoContas = 31;
        d.abreParcelamento = [](backoffice::payments::TParcelamentoNFE &p) {
            p.FormShow();
            p.SelecionaPlano(QStringLiteral("Crédito 30 dias"));
            return p.BitBtnOKClick();
        };
        d.SelecionaItem(QStringLiteral("Cartão"));
        EXPECT_TRUE(d.ConfirmaPagamento(platform::Currency(15)));
        d.SelecionaItem(QStringLiteral("Dinheiro"));
        EXPECT_TRUE(d.ConfirmaPagamento());
        EXPECT_TRUE(d.btngravarClick());
    };
    fat->BitBtnFormasPagamento->click();
    ASSERT_EQ(f->dados.cdsPagamentos.recordCount(), 2) << amb.mensagens->texts().join(u'|').toStdString();
    ASSERT_TRUE(Finaliza(*f)) << amb.mensagens->texts().join(u'|').toStdString();
    EXPECT_EQ(escolhas, 1);
    const int id = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    // A read-only, read-committed transaction sees the rows the save has committed. It is declared
    // before the query so that the query is destroyed first, while its transaction still exists.
    platform::db::Transaction t(test::TestDatabase::instance().connection(),
                                platform::db::TransactionOptions::readOnlyCommitted());
    // Groups the receivables by payment form and plan, ordered so that form 1 comes before form 3.
    // An absent NSU becomes an empty text, which sorts lowest, so min returns the number only if
    // each receivable of the group has one.
    platform::db::Query q(
        test::TestDatabase::instance().connection(),
        QStringLiteral("select P.ID_FMANFCE, coalesce(TP.DESCRICAO, ''), count(*), sum(R.VLR_CTAREC), "
                       "min(coalesce(R.NSU_CARTAO, '')) from TB_NFV_CTAREC L join TB_CONTA_RECEBER R on "
                       "R.ID_CTAREC = L.ID_CTAREC join TB_NFVENDA_FMAPAGTO_NFCE P on P.ID_NUMPAG = L.ID_NUMPAG "
                       "left join TB_PARCELAMENTO TP on TP.ID_PARCELA = P.ID_PARCELA where L.ID_NFVENDA = :ID "
                       "group by 1, 2 order by 1"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    QStringList porForma;
    for (q.open(); !q.eof(); q.next())
        porForma << QStringLiteral("%1:%2:%3:%4:%5")
                        .arg(q.field(0).asInteger())
                        .arg(q.field(1).asString())
                        .arg(q.field(2).asInteger())
                        .arg(q.field(3).asCurrency().toDouble(), 0, 'f', 2)
                        .arg(q.field(4).asString());
    ASSERT_EQ(porForma.size(), 2) << porForma.join(u'|').toStdString();
    EXPECT_TRUE(porForma[0].startsWith(QStringLiteral("1:"))) << porForma[0].toStdString();
    // Reads as form 3, the two-instalment credit plan, two receivables adding up to 15.00, and the
    // NSU on both. Receivables kept from the typed plan would change the plan name or the count.
    EXPECT_EQ(porForma[1], QStringLiteral("3:Cartão de Crédito 2x:2:15.00:818181"));
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("CNF;REDECARD;818181;FIN1")});
}

// A recorded invoice of several forms whose card was taken at the terminal, opened again: "Formas de
// pagamento" says why the payments stay as they were taken and opens no dialog.
TEST_F(FormNFVendaCartaoTest, PagamentosNoTEFNaoReabremAsFormas)
{
    Parametro(QStringLiteral("NFE_TEF_INTEGRADO"), QStringLiteral("S"));
    amb.cliente->roteiro.push_back(test::TEFClientStandin::Aprova(1500, QStringLiteral("828282")));
    auto f = NovaVendaCartao();
    auto *fat = qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
    ASSERT_NE(fat, nullptr);
    fat->dblFormaPagtoSis->setCurrentIndex(fat->dblFormaPagtoSis->findText(QStringLiteral("Múltiplas")));
    fat->faturamento().mostraFormasPagamento = [](backoffice::payments::TFormaPagamentoNFe &d) {
        d.FormShow();
        d.idPlanoContas = 31;
        d.abreParcelamento = [](backoffice::payments::TParcelamentoNFE &p) {
            p.FormShow();
            p.SelecionaPlano(QStringLiteral("Crédito 30 dias"));
            return p.BitBtnOKClick();
        };
        d.SelecionaItem(QStringLiteral("Cartão"));
        EXPECT_TRUE(d.ConfirmaPagamento(platform::Currency(15)));
        d.SelecionaItem(QStringLiteral("Dinheiro"));
        EXPECT_TRUE(d.ConfirmaPagamento());
        EXPECT_TRUE(d.btngravarClick());
    };
    fat->BitBtnFormasPagamento->click();
    ASSERT_EQ(f->dados.cdsPagamentos.recordCount(), 2) << amb.mensagens->texts().join(u'|').toStdString();
    ASSERT_TRUE(Finaliza(*f)) << amb.mensagens->texts().join(u'|').toStdString();
    const int id = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    // The first window is closed before the second opens, so what the second one shows comes from
    // the database.
    f.reset();

    auto g = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
    g->Tag = 1;
    g->iID_NFVenda = id;
    g->agora = [] { return QDateTime::currentDateTime(); };
    g->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
    LigaFaturamentoEGravacao(*g);
    ASSERT_TRUE(g->FormShow()) << amb.mensagens->texts().join(u'|').toStdString();
    auto *fatG = qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(g->SecaoFaturamento());
    ASSERT_NE(fatG, nullptr);
    int abertos = 0;
    fatG->faturamento().mostraFormasPagamento = [&abertos](backoffice::payments::TFormaPagamentoNFe &) {
        ++abertos;
    };
    // Cleared so that the list below can be compared whole: the notice must be the one message
    // this click produces.
    amb.mensagens->clear();
    fatG->BitBtnFormasPagamento->click();
    EXPECT_EQ(abertos, 0);
    EXPECT_EQ(amb.mensagens->texts(),
              QStringList{QStringLiteral(
                  "Já houve pagamento com TEF integrado.\r\nNão é permitido mudar Forma de Pagamento, "
                  "Parcelamento, Parcelas, Indicador de Presença ou valores da NF.")});
    EXPECT_EQ(g->dados.cdsPagamentos.recordCount(), 2);
}

// A recorded invoice paid at the terminal, opened again with one more line: the save refuses a change of
// its amounts, says why and takes no new transaction.
TEST_F(FormNFVendaCartaoTest, NotaPagaNoTEFNaoMudaDeValor)
{
    Parametro(QStringLiteral("NFE_TEF_INTEGRADO"), QStringLiteral("S"));
    amb.cliente->roteiro.push_back(test::TEFClientStandin::Aprova(2000, QStringLiteral("717171")));
    auto f = NovaVendaCartao();
    ASSERT_TRUE(Finaliza(*f)) << amb.mensagens->texts().join(u'|').toStdString();
    const int id = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    // Taken before the invoice is reopened, as the reference for showing that the refused save
    // left the stored total alone.
    const QString totalGravado =
        Valor(QStringLiteral("select VLR_TOTAL from TB_NFVENDA where ID_NFVENDA = %1").arg(id)).toString();
    f.reset();

    auto g = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
    g->Tag = 1;
    g->iID_NFVenda = id;
    g->agora = [] { return QDateTime::currentDateTime(); };
    g->executaEditorItem = test::nfvenda::DoisCafes;
    // Unlike the hook of a new sale, this one counts any dialog, so an unchanged count after the
    // press means that none was opened.
    g->executaDialogo = [this](QDialog &) {
        ++escolhas;
        return int(QDialog::Rejected);
    };
    LigaFaturamentoEGravacao(*g);
    ASSERT_TRUE(g->FormShow()) << amb.mensagens->texts().join(u'|').toStdString();
    g->produtos->BitBtnNovoClick();
    amb.mensagens->clear();
    const int escolhasAntes = escolhas;
    EXPECT_FALSE(Finaliza(*g));
    EXPECT_TRUE(amb.mensagens->texts().contains(
        QStringLiteral("Já houve pagamento com TEF integrado.\r\nNão é permitido mudar Forma de Pagamento, "
                       "Parcelamento, Parcelas, Indicador de Presença ou valores da NF.")))
        << amb.mensagens->texts().join(u'|').toStdString();
    EXPECT_EQ(escolhas, escolhasAntes);
    EXPECT_EQ(amb.cliente->diario(), QStringList{QStringLiteral("CNF;REDECARD;717171;FIN1")});
    EXPECT_EQ(
        Valor(QStringLiteral("select VLR_TOTAL from TB_NFVENDA where ID_NFVENDA = %1").arg(id)).toString(),
        totalGravado);
}

// A recorded invoice paid at the terminal keeps the instalments the card paid when a line is added: they are
// not generated again (the card's NSU stays on them).
TEST_F(FormNFVendaCartaoTest, NotaPagaNoTEFMantemAsParcelasDoCartao)
{
    Parametro(QStringLiteral("NFE_TEF_INTEGRADO"), QStringLiteral("S"));
    amb.cliente->roteiro.push_back(test::TEFClientStandin::Aprova(2000, QStringLiteral("737373")));
    auto f = NovaVendaCartao();
    ASSERT_TRUE(Finaliza(*f)) << amb.mensagens->texts().join(u'|').toStdString();
    const int id = f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NFVENDA")).asInteger();
    f.reset();

    auto g = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
    g->Tag = 1;
    g->iID_NFVenda = id;
    g->agora = [] { return QDateTime::currentDateTime(); };
    g->executaEditorItem = test::nfvenda::DoisCafes;
    g->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
    LigaFaturamentoEGravacao(*g);
    ASSERT_TRUE(g->FormShow()) << amb.mensagens->texts().join(u'|').toStdString();
    // Writes each receivable of the window's data set as id/value/NSU. The id is included so that
    // an instalment generated again would be noticed even with the same value and NSU. The walk
    // leaves the data set at its end.
    auto parcelas = [&g] {
        QStringList r;
        platform::dataset::ClientDataSet &c = g->dados.CDSCONTA_RECEBER;
        for (c.first(); !c.eof(); c.next())
            r << c.fieldByName(QStringLiteral("ID_CTAREC")).asString() + u'/' +
                     c.fieldByName(QStringLiteral("VLR_CTAREC")).asString() + u'/' +
                     c.fieldByName(QStringLiteral("NSU_CARTAO")).asString().trimmed();
        return r;
    };
    const QStringList antes = parcelas();
    ASSERT_EQ(antes.size(), 1);
    EXPECT_TRUE(antes.first().endsWith(QStringLiteral("/737373"))) << antes.first().toStdString();
    g->produtos->BitBtnNovoClick();
    // Confirms that the second line really went in; without it, unchanged instalments would prove
    // nothing. The comparison is made on the open window, with no save in between.
    ASSERT_EQ(g->dados.cdsNFV_Item.recordCount(), 2) << amb.mensagens->texts().join(u'|').toStdString();
    EXPECT_EQ(parcelas(), antes);
}

// The same card sale with the terminal switched off must still be recorded. No answer is queued
// for the client, and the empty diary shows that it was asked neither to confirm nor to undo
// anything.
TEST_F(FormNFVendaCartaoTest, SemTEFIntegradoNenhumaEscolha)
{
    Parametro(QStringLiteral("NFE_TEF_INTEGRADO"), QStringLiteral("N"));
    auto f = NovaVendaCartao();
    ASSERT_TRUE(Finaliza(*f)) << amb.mensagens->texts().join(u'|').toStdString();
    EXPECT_EQ(escolhas, 0);
    EXPECT_TRUE(amb.cliente->diario().isEmpty());
}

} // namespace
