// Through the receivables and payables browse windows: "Novo" and "Alterar" of the panel (the refusals, the
// reversal offered for a received or paid account, the fixed payable's conversion, the record form in its
// mode), the receiving, paying and reversal entries of the "Arquivo" menu and the status filters. The
// record and reversal forms are stand-ins installed under their class names.
#include "../contas_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QDialog>
#include <QMenu>
#include <QTimer>

#include <algorithm>

#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/browse/ui/menu_contexto_browse.h"
#include "backoffice/finance/receivables/recibo_recebimento.h"
#include "backoffice/finance/receivables/ui/contas_browse_acoes.h"
#include "forms_test_support.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_engine.h"
#include "platform/ui/image_button.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messaging/email.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

constexpr int kFuncionario = 3;

// A form opened through the registry: what it was given ("Tag idConta sDocumento") when shown, then closed
// with the next of `resultados` (Rejected when none is left).
struct Aberturas
{
    QStringList vistas;
    QList<int> resultados;
};

class FormularioSubstituto : public QDialog
{
public:
    FormularioSubstituto(QString classe, Aberturas &a, QWidget *dono) : QDialog(dono), m_classe(std::move(classe)), m_a(a) {}

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        m_a.vistas << QStringLiteral("%1 %2 %3 %4")
                          .arg(m_classe)
                          .arg(property("Tag").toInt())
                          .arg(property("idConta").toInt())
                          .arg(property("sDocumento").toString())
                          .trimmed();
        const int r = m_a.resultados.isEmpty() ? QDialog::Rejected : m_a.resultados.takeFirst();
        QTimer::singleShot(0, this, [this, r] { done(r); });
    }

private:
    QString m_classe;
    Aberturas &m_a;
};

class ContasBrowseAcoes : public ContasTest
{
protected:
    void SetUp() override
    {
        formsApp();
        ContasTest::SetUp();
        TestDatabase::instance().emptyTables({"TB_CRED_CLI", "TB_TEMP_MARCADO"});
        shared::CodigoFuncionarioLogado = kFuncionario;
        for (const char *m : {"CTASRECEBER", "CTASPAGAR"})
            exec(QStringLiteral("update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values "
                                "(%1, %2, '11110000') matching (ID_FUNCIONARIO, ID_MODULO)")
                     .arg(kFuncionario)
                     .arg(ModuloBrowsePorNome(QLatin1String(m))->numero));
        InstalaAcoesRegistroContas();
        for (const char *c : kFormularios)
            shared::RegistraFormulario(QLatin1String(c), [this, c](QWidget *dono) -> QWidget * {
                return new FormularioSubstituto(QLatin1String(c), abertas, dono);
            });
    }

    void TearDown() override
    {
        for (const char *n : {"MenuItemNovoCtasReceberClick", "MenuItemAlterarCtasReceberClick",
                              "MenuItemNovoCtasPagarClick", "MenuItemAlterarCtasPagarClick", "mniConverterContaFixaClick",
                              "ImageButtonReceberContasClick", "EstornoPagamentoClick", "MenuItemEmailparaReceberClick",
                              "MenuItemSMSparaUmClienteReceberClick", "ReciboFastClick", "ReciboPagarClick"})
            RegistraManipuladorBrowse(QLatin1String(n), {});
        for (const char *c : kFormularios)
            shared::RegistraFormulario(QLatin1String(c), {});
        ContasTest::TearDown();
    }

    static constexpr const char *kFormularios[] = {"TFormCadCtasReceber", "TFormCadCtasPagar",
                                                   "TFormEstornoRecebimento", "TFormEstornoPagamento"};

    // A receivable of customer `cliente`; `recebido` > 0 adds a settlement of that amount and kind.
    static void receber(int id, const char *historico = "VENDA", double recebido = 0, const char *tipo = "R",
                        int cliente = 123)
    {
        exec(QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, ID_CLIENTE, DOCUMENTO, HISTORICO, TIP_CTAREC, "
                            "VLR_CTAREC, DT_EMISSAO, DT_VENCTO) values (%1, %2, 'R-%1', '%3', 'N', 50, current_date, "
                            "current_date + 30)")
                 .arg(id)
                 .arg(cliente)
                 .arg(QLatin1String(historico)));
        if (recebido > 0)
            exec(QStringLiteral("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB, TIP_RECBTO) "
                                "values (%1, %1, current_date, %2, '%3')")
                     .arg(id)
                     .arg(recebido)
                     .arg(QLatin1String(tipo)));
    }

    static void pagar(int id, const char *tipoConta = "A", double pago = 0, const char *tipo = "P", int fornecedor = 7)
    {
        exec(QStringLiteral("insert into TB_CONTA_PAGAR (ID_CTAPAG, ID_FORNEC, DOCUMENTO, HISTORICO, TIP_CTAPAG, "
                            "VLR_CTAPAG, DT_EMISSAO, DT_VENCTO) values (%1, %2, 'P-%1', 'COMPRA', '%3', 80, "
                            "current_date, current_date + 10)")
                 .arg(id)
                 .arg(fornecedor)
                 .arg(QLatin1String(tipoConta)));
        if (pago > 0)
            exec(QStringLiteral("insert into TB_CTAPAG_BAIXA (ID_BAIXA, ID_CTAPAG, DT_BAIXA, VLR_PAGO, TIP_PAGTO) "
                                "values (%1, %1, current_date, %2, '%3')")
                     .arg(id)
                     .arg(pago)
                     .arg(QLatin1String(tipo)));
    }

    std::unique_ptr<TFormBrowse> abre(const char *nome)
    {
        ContextoBrowse c;
        c.conexao = shared::ConexaoPrincipal;
        c.iFuncionarioLogado = kFuncionario;
        shared::ModuloAtual = QLatin1String(nome);
        auto janela = std::make_unique<TFormBrowse>(QLatin1String(nome), c);
        janela->FormShow();
        janela->LimpaFiltros();
        janela->cdsModulo.fetchAll();
        return janela;
    }

    // The panel button clicked on the list's row of that key.
    void clica(TFormBrowse &janela, const char *botao, const char *chave, int id)
    {
        hook->clear();
        abertas.vistas.clear();
        ASSERT_TRUE(janela.cdsModulo.locate(QLatin1String(chave), id)) << id;
        auto *b = janela.findChild<platform::ui::TImageButton *>(QLatin1String(botao));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << botao;
        b->Click();
    }

    Aberturas abertas;
};

// "Novo" opens the record form in new mode again after each OK and stops at the first other answer, for
// both lists.
TEST_F(ContasBrowseAcoes, NewOpensTheRecordFormAgainAfterEachOk)
{
    receber(1);
    pagar(1);
    for (const char *m : {"CTASRECEBER", "CTASPAGAR"}) {
        SCOPED_TRACE(m);
        auto janela = abre(m);
        const bool r = QLatin1String(m) == QLatin1String("CTASRECEBER");
        abertas.resultados = {QDialog::Accepted, QDialog::Accepted, QDialog::Rejected};
        clica(*janela, "ImageButtonNovo", r ? "ID_CTAREC" : "ID_CTAPAG", 1);
        const QString forma = r ? QStringLiteral("TFormCadCtasReceber 0 0") : QStringLiteral("TFormCadCtasPagar 0 0");
        EXPECT_EQ(abertas.vistas, (QStringList{forma, forma, forma}));
    }
}

// "Alterar" of a receivable, in the order of its checks: each refusal with its message and no form, the
// reversal offered to an employee with full rights (Yes opens it on the document, No nothing), the form for
// one without them.
TEST_F(ContasBrowseAcoes, AlteringAReceivableRefusesOffersTheReversalOrOpensTheForm)
{
    receber(1, "VENDA", 50, "C");                 // cancelled
    receber(2, "VENDA", 50, "B");                 // written off
    receber(3, "VENDA", 50, "R");                 // received with store credit
    exec(QStringLiteral("insert into TB_CRED_CLI (ID_CRED_CLI, ID_CLIENTE, VLR_DEBITO, ID_CTAREC) values (1, 123, 50, 3)"));
    receber(4, "Resgate de CashBack", 50, "R"); // received with cash-back
    receber(5, "VENDA", 20, "R");                 // partly received
    exec(QStringLiteral("update TB_CLIENTE set STATUS = 'I' where ID_CLIENTE = 124"));
    receber(6, "VENDA", 0, "R", 124); // of an inactive customer
    receber(7);                       // open
    auto janela = abre("CTASRECEBER");
    struct Caso
    {
        int id;
        QStringList textos, vistas;
    };
    const Caso casos[] = {
        {1, {QStringLiteral("Conta cancelada.")}, {}},
        {2, {QStringLiteral("Conta baixada. Não é possível efetuar estorno.")}, {}},
        {3, {QStringLiteral("Recebimento realizado com crédito do cliente.\r\nNão é possível alterar.")}, {}},
        {4, {QStringLiteral("Recebimento realizado com Cashback.\r\nNão é possível alterar.")}, {}},
        {6, {QStringLiteral("Cliente inativo, esta conta não pode ser alterada.")}, {}},
        {7, {}, {QStringLiteral("TFormCadCtasReceber 1 7")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        clica(*janela, "ImageButtonAlterar", "ID_CTAREC", c.id);
        EXPECT_EQ(hook->texts(), c.textos);
        EXPECT_EQ(abertas.vistas, c.vistas);
    }
    const QString pergunta = QStringLiteral("A conta: R-5 já foi recebida.\r\rDeseja estorna-la?");
    hook->answers = {platform::AnswerNo};
    clica(*janela, "ImageButtonAlterar", "ID_CTAREC", 5);
    EXPECT_EQ(hook->texts(), QStringList{pergunta});
    EXPECT_TRUE(abertas.vistas.isEmpty());
    hook->answers = {platform::AnswerYes};
    ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_CTAREC"), 5));
    janela->findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonAlterar"))->Click();
    EXPECT_EQ(abertas.vistas, QStringList{QStringLiteral("TFormEstornoRecebimento 0 0 R-5")});
    // a clerk without full rights gets the form for the same receivable
    janela->FPermissaoUsuario = QStringLiteral("01100000");
    clica(*janela, "ImageButtonAlterar", "ID_CTAREC", 5);
    EXPECT_EQ(hook->texts(), QStringList{});
    EXPECT_EQ(abertas.vistas, QStringList{QStringLiteral("TFormCadCtasReceber 1 5")});
}

// "Alterar" of a payable: cancelled and written off refused alike, a paid one offers its reversal, a fixed
// one goes to its conversion (unavailable until installed; then the record form with Tag 20), an inactive
// supplier refuses, else the form.
TEST_F(ContasBrowseAcoes, AlteringAPayableRefusesOffersTheReversalConvertsOrOpensTheForm)
{
    pagar(1, "A", 80, "C");
    pagar(2, "A", 80, "B");
    pagar(3, "A", 30, "P");
    exec(QStringLiteral("insert into TB_CONTA_PAGAR_FIXA (ID_CONTA_PAGAR_FIXA, ID_FORNEC, DOCUMENTO, HISTORICO, "
                        "VLR_CTAPAG, DT_EMISSAO, DT_VENCTO, STATUS) values (4, 7, 'P-4', 'ALUGUEL', 900, current_date, "
                        "current_date + 5, 'A')"));
    exec(QStringLiteral("update TB_FORNECEDOR set STATUS = 'I' where ID_FORNEC = 8"));
    pagar(5, "A", 0, "P", 8);
    pagar(6);
    auto janela = abre("CTASPAGAR");
    RegistraManipuladorBrowse(QStringLiteral("mniConverterContaFixaClick"), {});
    struct Caso
    {
        int id;
        QStringList textos, vistas;
    };
    const Caso casos[] = {
        {1, {QStringLiteral("Conta cancelada.")}, {}},
        {2, {QStringLiteral("Conta baixada. Não é possível efetuar estorno.")}, {}},
        {4, {shared::kTextoNaoDisponivel}, {}},
        {5, {QStringLiteral("Fornecedor inativo, esta conta não pode ser alterada.")}, {}},
        {6, {}, {QStringLiteral("TFormCadCtasPagar 1 6")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        clica(*janela, "ImageButtonAlterar", "ID_CTAPAG", c.id);
        EXPECT_EQ(hook->texts(), c.textos);
        EXPECT_EQ(abertas.vistas, c.vistas);
    }
    // the conversion installed: the record form turns the fixed bill into a payable
    InstalaAcoesRegistroContas();
    clica(*janela, "ImageButtonAlterar", "ID_CTAPAG", 4);
    EXPECT_EQ(hook->texts(), QStringList{});
    EXPECT_EQ(abertas.vistas, QStringList{QStringLiteral("TFormCadCtasPagar 20 4")});
    hook->answers = {platform::AnswerYes};
    clica(*janela, "ImageButtonAlterar", "ID_CTAPAG", 3);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("A conta: P-3 já foi paga.\r\rDeseja estorna-la?")});
    EXPECT_EQ(abertas.vistas, QStringList{QStringLiteral("TFormEstornoPagamento 0 0 P-3")});
}

// The grid's "Converter este agendamento em Conta" opens the record form converting the scheduled payable of
// the row (Tag 11); on a payable of another kind (the item reached by a stale menu) it opens nothing.
TEST_F(ContasBrowseAcoes, TheScheduledPayablesConversionOpensTheRecordFormOnItsRow)
{
    pagar(1, "A");
    pagar(2, "D");
    auto janela = abre("CTASPAGAR");
    const auto converte = [&](int id) {
        hook->clear();
        abertas.vistas.clear();
        ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_CTAPAG"), id));
        janela->menuContexto->PopupMenuContextoPopup();
        janela->menuContexto->ItensContexto.value(QStringLiteral("MenuItemConverter"))->trigger();
    };
    converte(1);
    EXPECT_EQ(abertas.vistas, QStringList{QStringLiteral("TFormCadCtasPagar 11 1")});
    EXPECT_EQ(hook->texts(), QStringList{});
    converte(2);
    EXPECT_EQ(abertas.vistas, QStringList{});
    EXPECT_EQ(hook->texts(), QStringList{});
}

// The receiving and paying entries of "Arquivo" wait for their installed work and then do it; the status
// filters read the list by their label.
TEST_F(ContasBrowseAcoes, MenuEntriesWaitForTheirWorkAndStatusFiltersReadTheList)
{
    receber(1, "VENDA", 50, "C");
    receber(2);
    pagar(1, "A", 80, "B");
    pagar(2);
    auto receber = abre("CTASRECEBER");
    QAction *receberContas = receber->findChild<QAction *>(QStringLiteral("MenuItemReceberContas"));
    ASSERT_NE(receberContas, nullptr);
    EXPECT_FALSE(receberContas->isEnabled());
    EXPECT_EQ(receberContas->toolTip(), shared::kTextoNaoDisponivel);
    int recebimentos = 0;
    RegistraManipuladorBrowse(QStringLiteral("ImageButtonReceberContasClick"), [&](TFormBrowse &) { ++recebimentos; });
    ASSERT_TRUE(receberContas->isEnabled());
    receberContas->trigger();
    EXPECT_EQ(recebimentos, 1);
    receber->findChild<QAction *>(QStringLiteral("MenuItemCanceladasCtasReceber"))->trigger();
    receber->cdsModulo.fetchAll();
    ASSERT_EQ(receber->cdsModulo.recordCount(), 1);
    EXPECT_EQ(receber->cdsModulo.fieldByName(QStringLiteral("ID_CTAREC")).asInteger(), 1);

    auto pagar = abre("CTASPAGAR");
    int estornos = 0;
    RegistraManipuladorBrowse(QStringLiteral("EstornoPagamentoClick"), [&](TFormBrowse &) { ++estornos; });
    pagar->findChild<QAction *>(QStringLiteral("EstornoPagamento1"))->trigger();
    EXPECT_EQ(estornos, 1);
    EXPECT_NE(pagar->findChild<QAction *>(QStringLiteral("MenuItemPagarContas")), nullptr);
    pagar->findChild<QAction *>(QStringLiteral("Baixadas1"))->trigger();
    pagar->cdsModulo.fetchAll();
    ASSERT_EQ(pagar->cdsModulo.recordCount(), 1);
    EXPECT_EQ(pagar->cdsModulo.fieldByName(QStringLiteral("ID_CTAPAG")).asInteger(), 1);
}

// "Enviar e-mail para:" fills the receivables' template from the current receivable (each placeholder as
// written, the lower-case one left) and hands it, addressed to the customer, to the e-mail form; "Cliente"
// under "Enviar SMS para:" refuses an account with anything received.
TEST_F(ContasBrowseAcoes, TheCollectionEMailIsFilledFromTheReceivableAndTheSmsRefusesAReceivedOne)
{
    TestDatabase::instance().emptyTables({"TB_EMAIL_TEMPLATES"});
    exec(QStringLiteral("update TB_CLIENTE set EMAIL_CONT = 'maria@exemplo.com.br' where ID_CLIENTE = 123"));
    exec(QStringLiteral("insert into TB_EMAIL_TEMPLATES (ID, SUBJECT, BODY, MODULO, DESCRIPTION) values (1, "
                        "'Conta <DOCUMENTO>', '<VALOR> e <VALOR>, <valor>, vence em <DATA_VENCIMENTO>', '10', "
                        "'Cobrança')"));
    receber(1);
    receber(2, "VENDA", 10, "R");
    // the program's own SMTP sending, its "Novo e-mail" form a stand-in
    shared::GravaParametro(conexao(), QStringLiteral("SMTP_ENVIO"), QStringLiteral("S"), QString());
    QStringList enviados;
    const auto anterior = shared::InstalaFormularioEmailSMTP([&](shared::TEnvioEmailSMTP &envio) {
        enviados << envio.destinatarios.join(QLatin1Char(';')) << envio.assunto << envio.corpo
                 << QString::number(envio.anexos.size());
    });
    auto janela = abre("CTASRECEBER");
    ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_CTAREC"), 1));
    QAction *email = janela->findChild<QAction *>(QStringLiteral("MenuItemEmailparaReceber"));
    ASSERT_NE(email, nullptr);
    ASSERT_TRUE(email->isEnabled());
    email->trigger();
    shared::InstalaFormularioEmailSMTP(anterior);
    const QString vencimento = hoje.addDays(30).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(enviados, (QStringList{QStringLiteral("maria@exemplo.com.br"), QStringLiteral("Conta R-1"),
                                     QStringLiteral("R$ 50,00 e R$ 50,00, <valor>, vence em ") + vencimento,
                                     QStringLiteral("0")}));

    QAction *sms = janela->findChild<QAction *>(QStringLiteral("MenuItemSMSparaUmClienteReceber"));
    ASSERT_NE(sms, nullptr);
    EXPECT_EQ(janela->findChild<QMenu *>(QStringLiteral("EnviarSMSpara1"))->actions().value(0), sms);
    ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_CTAREC"), 2));
    hook->clear();
    sms->trigger();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Conta já recebida ou cancelada")});
}

// "Totalizar valores" shows the details on the totals of the marked receivables.
TEST_F(ContasBrowseAcoes, TotalsShowTheDetailsOnTheMarkedAccounts)
{
    receber(1);
    receber(2);
    receber(3);
    for (int id : {1, 3})
        exec(QStringLiteral("insert into TB_TEMP_MARCADO (ID_REGISTRO, ID_FUNCIONARIO, ID_MODULO) values (%1, %2, %3)")
                 .arg(id)
                 .arg(kFuncionario)
                 .arg(ModuloBrowsePorNome(QStringLiteral("CTASRECEBER"))->numero));
    auto janela = abre("CTASRECEBER");
    janela->show();
    if (!janela->PanelGrids->isHidden())
        janela->MostrarDetalhesClick();
    ASSERT_TRUE(janela->PanelGrids->isHidden());
    janela->findChild<QAction *>(QStringLiteral("totalizarvalores1"))->trigger();
    EXPECT_FALSE(janela->PanelGrids->isHidden());
    EXPECT_EQ(janela->detalhes->PageControlBrowseSecundario->currentWidget(),
              janela->detalhes->TabSheetTotalizaValores);
    EXPECT_EQ(janela->detalhes->MemoDetalhestotal->toPlainText(),
              QStringLiteral("Total de contas a Receber : 100,00"));
}

// The history entry of "Relatórios" names the current account's customer or supplier ("&" doubled) and
// opens the history sheet for it; an empty list leaves it disabled under its plain caption.
TEST_F(ContasBrowseAcoes, TheHistoryEntryNamesTheCurrentCustomerOrSupplier)
{
    exec(QStringLiteral("update TB_FORNECEDOR set NOME = 'A & B LTDA' where ID_FORNEC = 8"));
    receber(1);
    pagar(1, "A", 0, "P", 8);
    QStringList abertos;
    for (const char *c : {"TformRelClienteFichaFast", "TformRelFornecedorFichaFast"})
        shared::RegistraFormulario(QLatin1String(c), [&abertos, c](QWidget *dono) -> QWidget * {
            auto *d = new QDialog(dono);
            QTimer::singleShot(0, d, [d, &abertos, c] {
                abertos << QStringLiteral("%1 %2 %3")
                               .arg(QLatin1String(c))
                               .arg(d->property("bHistorico").toBool())
                               .arg(d->property(QLatin1String(c).contains(QLatin1String("Cliente")) ? "iIDCliente"
                                                                                                     : "iIDFornecedor")
                                        .toInt());
                d->reject();
            });
            return d;
        });
    auto receberJanela = abre("CTASRECEBER");
    QAction *cliente = receberJanela->findChild<QAction *>(QStringLiteral("mniRelHistoricoClienteCtaRecFast"));
    ASSERT_NE(cliente, nullptr);
    Q_EMIT receberJanela->MenuRelatorios->aboutToShow();
    EXPECT_EQ(cliente->text(), QStringLiteral("Histórico do Cliente - MARIA DA SILVA"));
    ASSERT_TRUE(cliente->isEnabled());
    cliente->trigger();
    auto pagarJanela = abre("CTASPAGAR");
    QAction *fornecedor = pagarJanela->findChild<QAction *>(QStringLiteral("mniRelHistoricoFornecedorCtaPagFast"));
    ASSERT_NE(fornecedor, nullptr);
    Q_EMIT pagarJanela->MenuRelatorios->aboutToShow();
    EXPECT_EQ(fornecedor->text(), QStringLiteral("Histórico do Fornecedor - A && B LTDA"));
    fornecedor->trigger();
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("TformRelClienteFichaFast 1 123"),
                                    QStringLiteral("TformRelFornecedorFichaFast 1 8")}));
    exec(QStringLiteral("delete from TB_CONTA_PAGAR"));
    pagarJanela->Filtra();
    Q_EMIT pagarJanela->MenuRelatorios->aboutToShow();
    EXPECT_EQ(fornecedor->text(), QStringLiteral("Histórico do Fornecedor"));
    EXPECT_FALSE(fornecedor->isEnabled());
    for (const char *c : {"TformRelClienteFichaFast", "TformRelFornecedorFichaFast"})
        shared::RegistraFormulario(QLatin1String(c), {});
}

// Clicks the button of that caption on the next modal message box (polling the event loop).
void clicaNaCaixa(const QString &legenda)
{
    auto *relogio = new QTimer;
    relogio->setInterval(10);
    QObject::connect(relogio, &QTimer::timeout, [relogio, legenda] {
        auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caixa || !caixa->isVisible())
            return;
        relogio->stop();
        relogio->deleteLater();
        for (QAbstractButton *b : caixa->buttons())
            if (b->text() == legenda)
                b->click();
    });
    relogio->start();
}

// "Recibo" of both lists: "Todos" makes one sheet report with a receipt per listed account (the amount
// received or paid, else the account's) and the list comes back to its row; "Conta Atual" the current one;
// "Cancelar" nothing.
TEST_F(ContasBrowseAcoes, ReceiptsOfEveryListedAccountOrOfTheCurrentOne)
{
    receber(1, "VENDA", 20, "R");
    receber(2, "SERVICO");
    pagar(1, "A", 30, "P");
    std::vector<QString> textos;
    int relatorios = 0;
    contas::InstalaVisualizacaoRecibo([&](platform::report::Report &r) {
        ++relatorios;
        ASSERT_TRUE(r.prepare());
        for (const auto &p : r.prepared().pages)
            for (const auto &banda : p.bands)
                for (const auto &o : banda.objects)
                    textos.push_back(o.text);
    });
    const auto tem = [&textos](const QString &parte) {
        return std::count_if(textos.begin(), textos.end(), [&](const QString &t) { return t.contains(parte); });
    };
    auto janela = abre("CTASRECEBER");
    ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_CTAREC"), 2));
    const int linha = janela->cdsModulo.recNo();
    QAction *recibo = janela->findChild<QAction *>(QStringLiteral("ReciboFast"));
    ASSERT_NE(recibo, nullptr);
    clicaNaCaixa(QStringLiteral("Todos"));
    recibo->trigger();
    EXPECT_EQ(relatorios, 1);
    EXPECT_GT(tem(QStringLiteral("R-1, Referente VENDA")), 0);
    EXPECT_GT(tem(QStringLiteral("R-2, Referente SERVICO")), 0);
    EXPECT_GT(tem(QStringLiteral("20,00")), 0); // received
    EXPECT_GT(tem(QStringLiteral("50,00")), 0); // open: the account's amount
    EXPECT_EQ(janela->cdsModulo.recNo(), linha);

    textos.clear();
    clicaNaCaixa(QStringLiteral("Conta Atual"));
    recibo->trigger();
    EXPECT_EQ(relatorios, 2);
    EXPECT_EQ(tem(QStringLiteral("R-1, Referente")), 0);
    EXPECT_GT(tem(QStringLiteral("R-2, Referente SERVICO")), 0);

    clicaNaCaixa(QStringLiteral("Cancelar"));
    recibo->trigger();
    EXPECT_EQ(relatorios, 2);

    auto pagar = abre("CTASPAGAR");
    ASSERT_TRUE(pagar->cdsModulo.locate(QStringLiteral("ID_CTAPAG"), 1));
    textos.clear();
    clicaNaCaixa(QStringLiteral("Conta Atual"));
    pagar->findChild<QAction *>(QStringLiteral("ReciboPagar"))->trigger();
    contas::InstalaVisualizacaoRecibo({});
    EXPECT_EQ(relatorios, 3);
    // the payable's receipt: the supplier's block on top, the store paying, the supplier signing
    EXPECT_GT(tem(QStringLiteral("DISTRIBUIDORA ALFA - CNPJ/CPF: ")), 0);
    EXPECT_GT(tem(QStringLiteral("Recebemos de ")), 0);
    EXPECT_GT(tem(QStringLiteral(", a importância de ")), 0);
    EXPECT_GT(tem(QStringLiteral(", proveniente de P-1, Referente COMPRA")), 0);
    EXPECT_GT(tem(QStringLiteral("Recebedor")), 0);
    EXPECT_EQ(tem(QStringLiteral("Recebi de ")), 0);
    EXPECT_GT(tem(QStringLiteral("30,00")), 0);
    EXPECT_EQ(hook->texts(), QStringList{});
}

} // namespace
} // namespace tavil::test
