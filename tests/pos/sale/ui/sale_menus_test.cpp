// The sale screen's menus through the window (offscreen): the register menu's entries and their
// availability, the contingency entry, F11 receiving at the register (opening first, the links of each
// account to its own write-off, the receipt and its copies), the presentation logo and the fiscal menu's
// PAF-NFC-e identification and files signed with a certificate, or the certificate question.
#include <gtest/gtest.h>

#include <QAction>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <map>
#include <stdexcept>

#include "../../../fiscal/danfe/pdf_ferramentas.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "fiscal/webservices/transporte.h"
#include "platform/core/program_folder.h"
#include "platform/report/report_output.h"
#include "platform/xml/certificado_a1.h"
#include "pos/documents/paf/ui/frm_identificacao.h"
#include "pos/documents/paf/ui/frm_registro_paf_nfce.h"
#include "pos/sale/entry/nfce_5949.h"
#include "pos/sale/ui/receiving_receipt.h"
#include "pos/station/logo_file.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/text/numbers.h"
#include "shared/routines/ui/form_registry.h"
#include "standins/cups_server.h"
#include "standins/softhsm_token.h"
#include "standins/test_pki.h"
#include "tela_venda_fixture.h"
#include <cups/cups.h>

namespace {

using namespace tela_venda_teste;

// Looks the action up by object name, not by caption, anywhere below the menu. A name that matches
// nothing gives null, so the names used in the tests must be exactly those of the form.
QAction *acao(QMenu *menu, const char *nome)
{
    return menu->findChild<QAction *>(QString::fromLatin1(nome));
}

// Captions in menu order with hidden actions left out, so comparing the whole list checks order,
// wording and visibility at once. An action that opens a submenu counts under the submenu's title.
QStringList textos(QMenu *menu)
{
    QStringList t;
    for (QAction *a : menu->actions())
        if (a->isVisible())
            t << (a->menu() ? a->menu()->title() : a->text());
    return t;
}

// Stands in for the supervisor's password window. It counts each request whatever the answer, and
// a test flips aceita halfway through to go from refusal to consent without defining a new object.
struct PedidoRecusado : IPedidoSenhaSupervisor
{
    int chamadas = 0;
    bool aceita = false;
    bool confirmaSenha() override
    {
        ++chamadas;
        return aceita;
    }
};

class TelaVendaMenus : public TelaVenda
{
protected:
    // The key goes to the command field, as when a cashier types, so the window has to pick the
    // shortcut up from there.
    void teclas(Qt::Key tecla) { QTest::keyClick(tela->EditComando, tecla); }
    // Reads the station's ini file on each call, so the tests compare what was stored and not what
    // the window holds in memory.
    QString logoGravado() const
    {
        return shared::LeParametroIni(tela->Configuracoes.sArquivoIni, QStringLiteral("CAIXA"),
                                      QStringLiteral("LogoEmpresa"), int(platform::FieldType::ftString),
                                      QString())
            .toString();
    }
};

TEST_F(TelaVendaMenus, MenuDoCaixaComAsIntegracoesEOsItensIndisponiveis)
{
    // An empty factory makes a class count as not installed. Doing this first gives the test a
    // known start whatever was registered earlier in the same process.
    for (const char *classe : {"TFConfigShiPay", "TFTransacoesShiPay", "TFApresetacaoShipay",
                               "TfrmListaPIXItau", "TfrmTrocoFacilPrincipal"})
        shared::RegistraFormulario(QString::fromLatin1(classe), {});
    QString aberta;
    // The hook answers in place of the dialog's own exec, so nothing blocks. It must be set before
    // the action that opens the dialog is triggered.
    modal = [&](QDialog &d) {
        aberta = d.objectName();
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(cria());
    tela->show();
    EXPECT_EQ(textos(tela->mnuCaixa), (QStringList{"Bancryp", "ShiPay", "Troco Simples", "Contingência",
                                                   "Fechamento do Caixa", "Sangria", "Suprimento"}));
    // "Troco Simples" opens the service's welcome page once it is installed.
    QAction *troco = acao(tela->mnuCaixa, "TrocoSimples1");
    ASSERT_NE(troco, nullptr);
    EXPECT_FALSE(troco->isEnabled());
    EXPECT_EQ(troco->toolTip(), shared::kTextoNaoDisponivel);
    // The window already exists here. The entry goes from disabled to enabled on registration
    // alone, without building the window or opening the menu again.
    shared::RegistraFormulario(QStringLiteral("TfrmTrocoFacilPrincipal"), [](QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        d->setObjectName(QStringLiteral("TfrmTrocoFacilPrincipal"));
        return d;
    });
    EXPECT_TRUE(troco->isEnabled());
    troco->trigger();
    EXPECT_EQ(aberta, QStringLiteral("TfrmTrocoFacilPrincipal"));
    // Registrations are not tied to the window, so the class is taken out again once its check is
    // done.
    shared::RegistraFormulario(QStringLiteral("TfrmTrocoFacilPrincipal"), {});
    // Windows not installed: their entries disabled with the not-yet text.
    QAction *config = acao(tela->mnuCaixa, "Configuraes1");
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->isEnabled());
    EXPECT_EQ(config->toolTip(), shared::kTextoNaoDisponivel);
    shared::RegistraFormulario(QStringLiteral("TFConfigShiPay"), [](QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        // The dialog starts at 0 and the captured variable at -1. The 1 expected further down can
        // therefore only come from the screen, set between creating the dialog and showing it; -1
        // would mean that no dialog came up.
        d->setProperty("idCaixa", 0);
        return d;
    });
    EXPECT_TRUE(config->isEnabled());
    int caixaDoDialogo = -1;
    modal = nullptr;
    // The first window goes away before the connection's row is inserted, so the window built next
    // is the one that finds it.
    tela.reset();
    modal = [&](QDialog &d) {
        caixaDoDialogo = d.property("idCaixa").toInt();
        return int(QDialog::Rejected);
    };
    // The Itaú transactions entry shows when the connection has a row.
    executa(QStringLiteral("insert into TB_CONFIG_CONEXAOITAU (ID) values (1)"));
    ASSERT_TRUE(cria());
    tela->show();
    EXPECT_TRUE(textos(tela->mnuCaixa).contains(QStringLiteral("Transações - Conexão Itaú")));
    // Answers for the message boxes the next action raises, taken in order. Here a single notice
    // is expected before the settings dialog.
    hook->answers = {platform::AnswerOk};
    acao(tela->mnuCaixa, "Configuraes1")->trigger();
    EXPECT_EQ(caixaDoDialogo, 1);
    EXPECT_TRUE(
        hook->texts().last().startsWith(QStringLiteral("Identificamos que possui cadastro na Conexão Itaú")))
        << hook->texts().last().toStdString();
    shared::RegistraFormulario(QStringLiteral("TFConfigShiPay"), {});

    EXPECT_EQ(textos(tela->PopupMenuF10), (QStringList{"Fechamento de Caixa", "Vendas Emitidas - NFCe",
                                                       "Configurações", "Sair do sistema"}));
    EXPECT_EQ(textos(tela->pMenuFiscal),
              (QStringList{"Identificador do PAF-NFCe", "Registro do PAF-NFCe",
                           "Saídas Identificadas pelo CPF/CNPJ", "Controle dos DAV"}));
    EXPECT_TRUE(acao(tela->pMenuFiscal, "IdentificadordoPAFNFCe1")->isEnabled());
    // No certificate to sign with: the files are not offered, and their tip says what is missing.
    const char *arquivosPAF[] = {"RegistrodoPAFNFCe1", "VENDASIDENTIFICADASPELOCPFCNPJ1", "ControledosDAV1"};
    for (const char *nome : arquivosPAF) {
        EXPECT_FALSE(acao(tela->pMenuFiscal, nome)->isEnabled()) << nome;
        EXPECT_EQ(acao(tela->pMenuFiscal, nome)->toolTip(), QString::fromUtf8(kDicaSemCertificadoPAF))
            << nome;
    }
    // A certificate file chosen since the start: the menu offers them when it opens.
    const QTemporaryDir pastaPfx;
    const QString pfx = pastaPfx.filePath(QStringLiteral("loja.pfx"));
    {
        // The file is created but left empty. The entries can therefore only be enabled by the
        // settings and the file's presence, since nothing could be loaded from it. The inner block
        // closes it before the menu looks.
        QFile f(pfx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Repository "1" goes with a certificate file and its path; the token test at the end uses "0"
    // with a serial number instead.
    parametro(QStringLiteral("NFCE-CERT-REPOSITORIO"), QStringLiteral("1"));
    parametro(QStringLiteral("NFCE-CERT-CAMINHO"), pfx);
    // Armed before the click, because an open popup may hold the click's event loop until
    // something closes it.
    QTimer::singleShot(200, [&] { tela->pMenuFiscal->close(); });
    QTest::mouseClick(tela->imgMenuFiscal, Qt::LeftButton);
    for (const char *nome : arquivosPAF) {
        EXPECT_TRUE(acao(tela->pMenuFiscal, nome)->isEnabled()) << nome;
        EXPECT_NE(acao(tela->pMenuFiscal, nome)->toolTip(), QString::fromUtf8(kDicaSemCertificadoPAF))
            << nome;
    }
    // If the click came back at once, the closing timer is still pending. Waiting longer than its
    // 200 ms keeps it from firing during the next step.
    QTest::qWait(300);

    // F9 with no sale pops the register menu up; its picture is kept.
    QTimer::singleShot(200, [&] {
        QDir().mkpath(QStringLiteral("screenshots"));
        tela->mnuCaixa->grab().save(QStringLiteral("screenshots/pos_menu_caixa.png"));
        tela->mnuCaixa->close();
    });
    teclas(Qt::Key_F9);
    // 400 ms leaves room for the 200 ms timer to take the picture and close the menu before the
    // file is looked for.
    QTest::qWait(400);
    EXPECT_TRUE(QFile::exists(QStringLiteral("screenshots/pos_menu_caixa.png")));
}

TEST_F(TelaVendaMenus, ContingenciaSoComAPaginaDaContingenciaOuComOSupervisor)
{
    QStringList habilitadas;
    int aberturas = 0;
    // Only the settings window is intercepted and counted; another dialog runs normally.
    modal = [&](QDialog &dialogo) {
        auto *form = dynamic_cast<TFormConfiguracoes *>(&dialogo);
        if (!form)
            return dialogo.exec();
        ++aberturas;
        // Emptied on each opening, so the list describes the latest window only and the two
        // openings can be compared.
        habilitadas.clear();
        for (QPushButton *b : form->findChildren<QPushButton *>())
            if (b->objectName().startsWith(QStringLiteral("lb")) && b->isEnabled())
                habilitadas << b->objectName();
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(cria());
    // Shared with the screen's side: the test keeps its own pointer so that it can read the count
    // and change the answer after handing it over.
    auto pedido = std::make_shared<PedidoRecusado>();
    DefinePedidoSenhaSupervisor(pedido);
    tela->show();
    acao(tela->mnuCaixa, "Contingncia1")->trigger();
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(pedido->chamadas, 0);
    // Kept as the baseline, because the next opening overwrites habilitadas. This first one came
    // without asking the supervisor.
    const QStringList soContingencia = habilitadas;
    // With NFCE_SENHA_CONTINGENCIA "S" the supervisor is asked (master switch on): refused, nothing opens;
    // given, the whole settings window.
    parametro(QStringLiteral("NFCE_SENHA_CONTINGENCIA"), QStringLiteral("S"));
    // The password setting alone is not enough for the request; this section of the station's ini
    // is the switch that goes with it.
    escreve(ArquivoIniEstacao(), "[SUPERVISOR]\r\nID=1\r\n");
    acao(tela->mnuCaixa, "Contingncia1")->trigger();
    EXPECT_EQ(pedido->chamadas, 1);
    EXPECT_EQ(aberturas, 1);
    pedido->aceita = true;
    acao(tela->mnuCaixa, "Contingncia1")->trigger();
    EXPECT_EQ(aberturas, 2);
    // The comparison is by count: the window opened with the supervisor's consent must have more
    // enabled "lb" buttons than the one opened for contingency only.
    EXPECT_GT(habilitadas.size(), soContingencia.size());
    // F10 by this cashier (no supervisor) asks operation 1's authorisation.
    pedido->aceita = false;
    // Sent to the window itself, not to the command field. The count goes from 2, both from the
    // contingency entry, to 3.
    QTest::keyClick(tela.get(), Qt::Key_F10);
    EXPECT_EQ(pedido->chamadas, 3);
    EXPECT_EQ(aberturas, 2);
    // The configuration icon's menu item "Configurações" is the same command: the authorisation refused,
    // nothing opens; given, the window; with a sale open, nothing is asked and nothing opens.
    QAction *menuConfig = acao(tela->PopupMenuF10, "mnConfiguracoes");
    menuConfig->trigger();
    EXPECT_EQ(pedido->chamadas, 4);
    EXPECT_EQ(aberturas, 2);
    pedido->aceita = true;
    menuConfig->trigger();
    EXPECT_EQ(pedido->chamadas, 5);
    EXPECT_EQ(aberturas, 3);
    // Only the flag is set, no real sale is made. Since the supervisor would still say yes here,
    // an unchanged count of 5 shows that the open sale is checked before any password is asked.
    tela->bCupomAberto = true;
    menuConfig->trigger();
    tela->bCupomAberto = false;
    EXPECT_EQ(pedido->chamadas, 5);
    EXPECT_EQ(aberturas, 3);
    // The request is defined outside the window and would stay in force for later tests, so it is
    // withdrawn along with the setting.
    DefinePedidoSenhaSupervisor(nullptr);
    parametro(QStringLiteral("NFCE_SENHA_CONTINGENCIA"), QString());
}

// Adds two accounts receivable with their write-offs and the employee's module row, the data that
// receiving at the register works on.
class TelaVendaRecebimento : public TelaVendaMenus
{
protected:
    void SetUp() override
    {
        TelaVendaMenus::SetUp();
        // Rows go before they are inserted, so leftovers of an interrupted run cannot clash with
        // the fixed ids. The order is links, write-offs, accounts, dependants first. Write-offs
        // are deleted by account, which also takes those the F11 test adds from 9301 on.
        executa(QStringLiteral("delete from TB_PDV_CTAREC_BAIXA"));
        executa(QStringLiteral("delete from TB_CTAREC_BAIXA where ID_CTAREC in (901, 902)"));
        executa(QStringLiteral("delete from TB_CONTA_RECEBER where ID_CTAREC in (901, 902)"));
        executa(QStringLiteral("delete from TB_FUNC_MODULO where ID_FUNCIONARIO = 30"));
        // Employee 30 is the number the tests pass when they open the register, so the row for
        // module 10 must belong to the same one.
        executa(QStringLiteral("insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) "
                               "values (30, 10, '11100000')"));
        // One arg call fills both places of %1: 901 gives account 901 with document DOC901, the
        // text later looked for in the receipt.
        for (int id : {901, 902})
            executa(
                QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_VENCTO, VLR_CTAREC) "
                               "values (%1, 'DOC%1', '2026-01-10', 50)")
                    .arg(id));
        // 902 received in two parts: its first write-off is an older one.
        const struct
        {
            int baixa, conta;
        } baixas[] = {{9101, 901}, {9201, 902}, {9202, 902}};
        // Inserts 9101 for account 901, then 9201 and 9202 for account 902. The receiving reports
        // only 9101 and 9202, so 9201 must stay without a link.
        for (const auto &b : baixas)
            executa(QStringLiteral("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB) "
                                   "values (%1, %2, '2026-01-05', 25)")
                        .arg(b.baixa)
                        .arg(b.conta));
    }
    void TearDown() override
    {
        executa(QStringLiteral("delete from TB_PDV_CTAREC_BAIXA"));
        executa(QStringLiteral("delete from TB_FUNC_MODULO where ID_FUNCIONARIO = 30"));
        TelaVendaMenus::TearDown();
    }
    // The result a receiving window would hand back. The values 25 and 25.5 add up to 50.5, which
    // the receipts show as 50,50 or 50,500 depending on the decimals. Account 902 comes with 9202,
    // its second write-off.
    static TRecebimentoCaixa duasContas()
    {
        TRecebimentoCaixa r;
        r.recebidas.push_back({QStringLiteral("MARIA"), QStringLiteral("DOC901"), 901,
                               platform::Currency::fromDouble(25), 9101});
        r.recebidas.push_back({QStringLiteral("JOSE"), QStringLiteral("DOC902"), 902,
                               platform::Currency::fromDouble(25.5), 9202});
        return r;
    }
};

TEST_F(TelaVendaRecebimento, F11AbreOCaixaVinculaCadaBaixaEImprimeOsRecibos)
{
    bool abre = false;
    int aberturas = 0, recebimentos = 0;
    // The hook below returns this by value but captures it by reference, so changing its ids
    // between key presses changes what the next receiving reports.
    TRecebimentoCaixa devolve = duasContas();
    std::vector<std::pair<int, QString>> impressos; // copies and the receipt's text
    fiscal::TSaidaDANFE saida;
    // Takes the place of the printer: the prepared pages are exported to a PDF and read back as
    // text, stored with the number of copies asked for. The PDF lives in a temporary folder, so
    // its text must be taken before the function ends.
    saida.imprimir = [&](const platform::report::PreparedReport &paginas, const QString &, int copias) {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("recibo.pdf"));
        platform::report::exportPdf(paginas, pdf);
        impressos.emplace_back(copias, testes::danfe::TextoPdf(pdf));
        // QFile::copy does not overwrite, so a receipt already in that folder is kept.
        QFile::copy(pdf, QStringLiteral("screenshots/pos_recibo_recebimento.pdf"));
    };
    fiscal::DefineSaidaDANFE(saida);
    // The hooks have to be in place before cria(). Their bodies read local variables by reference,
    // which lets the test change their behaviour while the window is up.
    preparaGanchos = [&](TGanchosPrincipal &g) {
        // Counts each request to open the register but opens it only when abre is true. With false
        // it acts like a cashier who closes the opening window without opening.
        g.abreCaixa = [&] {
            ++aberturas;
            if (abre)
                TPdv::aberturaCaixa(1, platform::Currency::fromDouble(100), 30, &conexao());
        };
        g.recebeContas = [&] {
            ++recebimentos;
            return devolve;
        };
    };
    ASSERT_TRUE(cria());
    tela->show();
    ASSERT_TRUE(tela->imgRecebimento->isEnabled());
    // Closed and left closed.
    teclas(Qt::Key_F11);
    // The opening was offered once and the register is still closed, so the key press ends in the
    // message and the receiving hook is never reached.
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Caixa fechado. Abra o caixa para receber contas."));
    EXPECT_EQ(recebimentos, 0);
    // Opened: the opening voucher question, then the receiving; the receipt refused.
    abre = true;
    // Two questions are expected in this order, and both are declined: the opening voucher, then
    // the receipt. A third question would find no answer prepared.
    hook->answers = {platform::AnswerNo, platform::AnswerNo};
    teclas(Qt::Key_F11);
    EXPECT_EQ(recebimentos, 1);
    // Guards the index two from the end, which would be out of range with fewer texts.
    ASSERT_GE(hook->texts().size(), 2);
    EXPECT_EQ(hook->texts()[hook->texts().size() - 2],
              QStringLiteral("Deseja imprimir o comprovante de abertura de caixa?"));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Deseja imprimir o recibo da(s) conta(s) recebida(s)?"));
    // Read after the opening, since the movement exists only from then on; both links must carry
    // this number.
    const int movimento = TPdv::CaixaAberto(1, &conexao());
    // Sorted by write-off so that the comparison does not depend on the order in which the rows
    // were stored.
    db::Query q(conexao(),
                QStringLiteral("select ID_PDV_MOV, ID_BAIXA from TB_PDV_CTAREC_BAIXA order by ID_BAIXA"));
    q.open();
    std::vector<std::pair<int, int>> vinculos;
    for (; !q.eof(); q.next())
        vinculos.emplace_back(q.field(0).asInteger(), q.field(1).asInteger());
    // Exactly two links: 9101 for the first account and 9202 for the second. A link made by
    // looking up the account's first write-off would give 9201 and fail here.
    EXPECT_EQ(vinculos, (std::vector<std::pair<int, int>>{{movimento, 9101}, {movimento, 9202}}));
    EXPECT_TRUE(impressos.empty());

    // The receipt on the station's queue, VIAS_RECIBO times ("x" reads 1).
    if (!test::CupsTestServer::isInstalled())
        GTEST_SKIP() << "cupsd or lpadmin is not installed";
    // Everything above has been checked without a print server. From here on the station's queue
    // must exist, so a private server with a raw queue is started.
    test::CupsTestServer cups;
    ASSERT_TRUE(cups.start() && cups.addRawQueue(QStringLiteral("CUPOM"))) << cups.error().toStdString();
    // Points this process's CUPS calls at the test server; the null at the end goes back to the
    // default one.
    cupsSetServer(cups.address().toUtf8().constData());
    shared::GravaParametroIni(tela->Configuracoes.sArquivoIni, QStringLiteral("NFCE"),
                              QStringLiteral("IMPRESSORA"), int(platform::FieldType::ftString),
                              QStringLiteral("CUPOM"));
    const struct
    {
        const char *vias;
        int copias;
    } casos[] = {{"3", 3}, {"x", 1}};
    // Incremented before use, so the first round writes 9301 and 9302 and the second 9303 and
    // 9304, clear of the ids inserted by SetUp.
    int baixa = 9300;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.vias);
        parametro(QStringLiteral("VIAS_RECIBO"), QString::fromLatin1(c.vias));
        // Each receiving writes its own write-offs.
        for (auto &r : devolve.recebidas) {
            // Changes devolve itself through the reference, so the row inserted next and the
            // result the hook returns carry the same id.
            r.idBaixa = ++baixa;
            executa(QStringLiteral("insert into TB_CTAREC_BAIXA (ID_BAIXA, ID_CTAREC, DT_BAIXA, VLR_RECEB) "
                                   "values (%1, %2, '2026-01-06', 1)")
                        .arg(r.idBaixa)
                        .arg(r.idContaReceber));
        }
        impressos.clear();
        // One answer is enough now: the register is already open, so the voucher question does not
        // come and the receipt question is the first.
        hook->answers = {platform::AnswerYes};
        teclas(Qt::Key_F11);
        // One print job is expected, with the number of copies passed along with it, not one job
        // for each copy. The assertion also protects the index used below.
        ASSERT_EQ(impressos.size(), 1u) << hook->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(impressos[0].first, c.copias);
        const QString texto = testes::danfe::Compacta(impressos[0].second);
        EXPECT_TRUE(texto.contains(QStringLiteral("COMPROVANTE DE RECEBIMENTO"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("DOC902"))) << texto.toStdString();
        // The receipt's total, 25 + 25.5, with two decimals and a decimal comma.
        EXPECT_TRUE(texto.contains(QStringLiteral("50,50"))) << texto.toStdString();
    }
    // The output function refers to local variables of this test, so it must be taken out before
    // they go.
    fiscal::DefineSaidaDANFE({});
    cupsSetServer(nullptr);
}

TEST_F(TelaVendaRecebimento, ContasParaANFCe5949SoSemVendaAberta)
{
    // Opened directly, so that receiving starts at once and no opening hook is needed.
    ASSERT_TRUE(TPdv::aberturaCaixa(1, platform::Currency::fromDouble(100), 30, &conexao()));
    QList<TNFCe_Decreto56670_22> entregues;
    bool abreVenda = false;
    preparaGanchos = [&](TGanchosPrincipal &g) {
        g.recebeContas = [&] {
            TRecebimentoCaixa r;
            // These accounts come in the decreto list, not in recebidas, and so lead to the NFC-e
            // hook. The fields are the account, the customer and the value, as the checks at the
            // end read them.
            r.decreto.push_back({901, 7, platform::Currency::fromDouble(50)});
            r.decreto.push_back({902, 7, platform::Currency::fromDouble(50)});
            // A sale opened elsewhere while the receiving window was up.
            if (abreVenda)
                tela->bCupomAberto = true;
            return r;
        };
        g.geraNFCe5949 = [&](const QList<TNFCe_Decreto56670_22> &contas) { entregues = contas; };
    };
    ASSERT_TRUE(cria());
    tela->show();
    abreVenda = true;
    // No sale is open when the icon is clicked; the flag rises only inside the hook. The refusal
    // therefore depends on checking again after the receiving returns, not just before it starts.
    tela->imgRecebimentoClick();
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Há uma venda aberta no momento.\r\nFinalize ou cancele essa "
                             "venda para poder \"Emitir NFC-e (CFOP 5949)\"."));
    EXPECT_TRUE(entregues.empty());
    abreVenda = false;
    // The hook raised the flag and no real sale exists to end, so it is lowered by hand before the
    // second try.
    tela->bCupomAberto = false;
    tela->imgRecebimentoClick();
    ASSERT_EQ(entregues.size(), 2);
    EXPECT_EQ(entregues[1].id_ctaRec, 902);
    EXPECT_EQ(entregues[1].id_cliente, 7);
    EXPECT_EQ(entregues[1].valor, platform::Currency::fromDouble(50));
}

// The receipt of the accounts received shows each value as the screen shows prices (three decimals
// here), as its total.
TEST_F(TelaVendaRecebimento, ReciboComOsValoresNaMascaraDePreco)
{
    parametro(QStringLiteral("CASAS_DEC_PRECO"), QStringLiteral("3"));
    // Runs on any exit from the test, including a failed ASSERT. The display masks are shared by
    // the whole process, so clearing the setting alone would leave three decimals for later tests.
    const auto restaura = qScopeGuard([this] {
        parametro(QStringLiteral("CASAS_DEC_PRECO"), QString());
        shared::DefineMascarasExibicao(2, 2);
    });
    ASSERT_TRUE(cria());
    // The receipt is built directly from the accounts, without F11, questions or printer. It comes
    // after cria(), when the three-decimal setting has been taken up.
    const auto recibo = PreparaRecibo(conexao(), duasContas().recebidas, tela->Configuracoes.sArquivoIni);
    ASSERT_TRUE(recibo);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("recibo.pdf"));
    platform::report::exportPdf(recibo->prepared(), pdf);
    const QString texto = testes::danfe::Compacta(testes::danfe::TextoPdf(pdf));
    // With three decimals 25 becomes 25,000 and 25.5 becomes 25,500. The total, 50,500, must
    // follow the same mask.
    for (const char *esperado : {"DOC901", "MARIA", "25,000", "DOC902", "JOSE", "25,500", "50,500"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(esperado))) << esperado << "\n" << texto.toStdString();
}

TEST_F(TelaVendaMenus, LogoEscolhidoCopiadoOuRemovidoEArquivoQueNaoEImagemRecusado)
{
    QTemporaryDir fora;
    const QString figura = fora.filePath(QStringLiteral("logo_loja_teste.png"));
    QImage imagem(60, 40, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    ASSERT_TRUE(imagem.save(figura));
    const QString falsa = fora.filePath(QStringLiteral("texto.png"));
    // Plain text under a .png name: the extension would pass, so only looking at the content can
    // refuse it.
    escreve(falsa, "não sou uma imagem");
    QString escolhido;
    preparaGanchos = [&](TGanchosPrincipal &g) {
        // Replaces the file chooser. It reads escolhido at the moment of the call, so the test
        // picks a file by assigning the variable first.
        g.escolheLogo = [&](const QString &) { return escolhido; };
    };
    const QString copia = QDir(platform::programFolder()).filePath(QStringLiteral("logo_loja_teste.png"));
    // A copy left by an earlier run would make the existence check below pass without any copying.
    QFile::remove(copia);
    ASSERT_TRUE(cria());
    tela->show();

    escolhido = figura;
    QTest::mouseDClick(tela->LabelLogo, Qt::LeftButton);
    // The ini holds the bare file name, not the path it was chosen from, because the picture
    // itself now sits in the program folder.
    EXPECT_EQ(logoGravado(), QStringLiteral("logo_loja_teste.png"));
    EXPECT_TRUE(QFile::exists(copia));
    EXPECT_FALSE(tela->ImageLogo->pixmap().isNull());
    EXPECT_TRUE(tela->LabelLogo->isHidden());
    // Calls the menu's opening handler directly, as that is where the state of the remove entry is
    // brought up to date; no popup has to be shown.
    tela->PopupMenuLogoPopup();
    EXPECT_TRUE(tela->mnuLogoRemover->isEnabled());

    tela->mnuLogoRemover->trigger();
    // Two different markers stand for no logo: "sem logo fiscal" in the ini file and "sem logo" in
    // the window's settings. Code that compares one must not expect the other.
    EXPECT_EQ(logoGravado(), QStringLiteral("sem logo fiscal"));
    EXPECT_EQ(tela->Configuracoes.sCaminhoLogoEmpresa, QStringLiteral("sem logo"));
    EXPECT_FALSE(tela->LabelLogo->isHidden());
    tela->PopupMenuLogoPopup();
    EXPECT_FALSE(tela->mnuLogoRemover->isEnabled());

    // Not a picture (its name says png): refused, nothing stored or copied.
    escolhido = falsa;
    // This time through the menu entry instead of the double click, which leads to the same
    // chooser hook.
    acao(tela->PopupMenuLogo, "mnuLogoAlterar")->trigger();
    EXPECT_EQ(hook->texts().last(), MensagemCopiaLogo(TCopiaLogo::NaoImagem));
    // The marker written by the removal is still there, so the refused file changed nothing in the
    // settings.
    EXPECT_EQ(logoGravado(), QStringLiteral("sem logo fiscal"));
    EXPECT_FALSE(QFile::exists(QDir(platform::programFolder()).filePath(QStringLiteral("texto.png"))));
    QFile::remove(copia);
}

TEST(CopiaLogo, NuncaSubstituiOutroArquivoDaPastaDoPrograma)
{
    QTemporaryDir programa, fora;
    QImage imagem(10, 10, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    const QString figura = fora.filePath(QStringLiteral("EsquemaNFCeAzul.bmp"));
    ASSERT_TRUE(imagem.save(figura));
    // Different size and colour from the first picture, so the two files differ in their bytes and
    // a replacement cannot go unnoticed.
    QImage outra(12, 12, QImage::Format_RGB32);
    outra.fill(Qt::green);
    const QString existente = QDir(programa.path()).filePath(QStringLiteral("EsquemaNFCeAzul.bmp"));
    ASSERT_TRUE(outra.save(existente));
    const QByteArray antes = estacao_teste::le(existente);
    QString nome;
    // The third argument names the current logo, the one file that the copy may replace. The
    // existing picture is not that logo, so its name counts as taken.
    EXPECT_EQ(CopiaLogo(figura, programa.path(), QString(), &nome), TCopiaLogo::NomeOcupado);
    EXPECT_EQ(estacao_teste::le(existente), antes);
    // The current logo of that name is replaced by the new picture.
    EXPECT_EQ(CopiaLogo(figura, programa.path(), QStringLiteral("EsquemaNFCeAzul.bmp"), &nome),
              TCopiaLogo::Copiada);
    // Equal bytes: the chosen file is copied as it is, not decoded and saved again.
    EXPECT_EQ(estacao_teste::le(existente), estacao_teste::le(figura));
    // Only bmp, jpg, jpeg and png.
    const QString gif = fora.filePath(QStringLiteral("logo.gif"));
    // Qt may have no GIF writer, in which case PNG data is saved under the .gif name. The picture
    // is valid in both cases, and the copy must still be refused.
    ASSERT_TRUE(imagem.save(gif, "GIF") || imagem.save(gif, "PNG"));
    EXPECT_EQ(CopiaLogo(gif, programa.path(), QString(), &nome), TCopiaLogo::NaoImagem);
}

// The store's NFC-e certificate: a throw-away RSA company certificate packed as a PFX.
platform::CertificadoA1 certificadoRsa(QTemporaryDir &dir)
{
    test::TestPki pki;
    // The same number is given to empresaTeste in the PAF test, so certificate and company match.
    const auto cliente = pki.client("11222333000181");
    const QString pfx = dir.filePath("nfce.pfx");
    EXPECT_TRUE(test::TestPki::writePfx(cliente, "segredo", pfx));
    return platform::CertificadoA1::CarregaPFX(pfx, "segredo");
}

// An elliptic-curve key: the Menu Fiscal signing refuses it naming "dgstSHA256".
platform::CertificadoA1 certificadoEc(QTemporaryDir &dir)
{
    const QString key = dir.filePath("ec.key"), crt = dir.filePath("ec.crt"), pfx = dir.filePath("ec.pfx");
    // The key is written without a password (-nodes), otherwise the export below would stop to ask
    // for one. The curve is set explicitly, and the subject has the company number after the name.
    EXPECT_EQ(QProcess::execute("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                                            "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out",
                                            crt, "-subj", "/CN=EMPRESA TESTE:11222333000181", "-days", "2"}),
              0);
    EXPECT_EQ(QProcess::execute("openssl", {"pkcs12", "-export", "-inkey", key, "-in", crt, "-out", pfx,
                                            "-passout", "pass:segredo"}),
              0);
    return platform::CertificadoA1::CarregaPFX(pfx, "segredo");
}

// A program folder of the test's own, with the scheme pictures and a tavil.ini the test writes; the
// former folder is back when it goes.
struct PastaProgramaTeste
{
    QTemporaryDir dir;
    // Initialised before the constructor's body changes the folder, so it holds the former one.
    QString anterior = platform::programFolder();
    PastaProgramaTeste()
    {
        EXPECT_TRUE(GravaFundosEsquema(dir.path()));
        platform::setProgramFolder(dir.path());
    }
    // Runs before the members are destroyed, so the program folder points back to the former place
    // by the time the temporary one is deleted.
    ~PastaProgramaTeste() { platform::setProgramFolder(anterior); }
    // Writes straight to the file. The tests call it before cria(), so the window finds the values
    // when it is built.
    void ini(const char *secao, const char *chave, const QString &valor) const
    {
        shared::GravaValorIni(dir.filePath(QStringLiteral("tavil.ini")), QString::fromLatin1(secao),
                              QString::fromLatin1(chave), int(platform::FieldType::ftString), valor);
    }
};

TEST_F(TelaVendaMenus, ArquivosDoPafNaPastaCfeOuAPerguntaDoCertificado)
{
    empresaTeste(QStringLiteral("SC"), QStringLiteral("11222333000181"));
    QTemporaryDir dir;
    // Captured by reference in the hook below; assigning another certificate later changes what
    // the next signing receives, with the same window still open.
    platform::CertificadoA1 certificado = certificadoRsa(dir);
    bool falhaCertificado = false;
    preparaGanchos = [&](TGanchosPrincipal &g) {
        // Supplies the certificate in place of the station's own lookup. The exception stands for
        // a failure to obtain one, before any signing starts.
        g.certificadoPAF = [&] {
            if (falhaCertificado)
                throw std::runtime_error("Certificado do token: PIN incorreto");
            return certificado;
        };
        // A fixed clock keeps the run independent of the real date. The period filled in below, 1
        // to 4 March, ends the day before it.
        g.agora = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 8, 7)); };
    };
    // Plays the user in the period window: fills in both dates and accepts. Other dialogs are
    // turned down.
    modal = [](QDialog &d) {
        if (auto *janela = dynamic_cast<TfrmRegistroPAFNFCe *>(&d)) {
            janela->dtpInicial->setDate(QDate(2026, 3, 1));
            janela->dtpFinal->setDate(QDate(2026, 3, 4));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    // These files are in the process's program folder and may be left from earlier runs. Removing
    // them first makes their existence below prove that this run wrote them.
    const QDir cfe(QDir(platform::programFolder()).filePath(QStringLiteral("CFE")));
    for (const char *nome :
         {"RegistrosPAFNFCe.txt", "RegistrosPAFNFCe.xml", "ControleDAV.txt", "ControleDAV.xml"})
        QFile::remove(cfe.filePath(QString::fromLatin1(nome)));
    ASSERT_TRUE(cria());
    tela->show();
    EXPECT_TRUE(tela->imgMenuFiscal->isVisible());
    // Left of "F7 - Vendas Emitidas", clear of the other icons.
    EXPECT_LT(tela->imgMenuFiscal->geometry().right(), tela->imgVendas->x());
    salvaTela(tela.get(), QStringLiteral("pos_menu_fiscal_sc"));
    acao(tela->pMenuFiscal, "RegistrodoPAFNFCe1")->trigger();
    EXPECT_EQ(
        hook->texts().last(),
        QStringLiteral("Arquivo gerado com sucesso! Caminho: ") +
            QDir::toNativeSeparators(QDir(platform::programFolder()).filePath("CFE/RegistrosPAFNFCe.txt")));
    EXPECT_TRUE(cfe.exists(QStringLiteral("RegistrosPAFNFCe.txt")));
    // Only the presence of a signature is checked here; the token test verifies one
    // cryptographically.
    EXPECT_TRUE(le(cfe.filePath(QStringLiteral("RegistrosPAFNFCe.xml"))).contains("<Signature"));
    acao(tela->pMenuFiscal, "ControledosDAV1")->trigger();
    EXPECT_TRUE(
        hook->texts().last().endsWith(QDir::toNativeSeparators(QStringLiteral("CFE/ControleDAV.txt"))));
    EXPECT_TRUE(cfe.exists(QStringLiteral("ControleDAV.xml")));

    // A key that cannot sign with SHA-256: the certificate question, no success message.
    certificado = certificadoEc(dir);
    // The successful run above left this file, and it has to go for its absence to show that the
    // refused signing wrote none.
    QFile::remove(cfe.filePath(QStringLiteral("RegistrosPAFNFCe.xml")));
    hook->answers = {platform::AnswerNo};
    // Exactly one more text must follow. Together with the checks on its wording, this rules out a
    // success message next to the question.
    const qsizetype antes = hook->texts().size();
    acao(tela->pMenuFiscal, "RegistrodoPAFNFCe1")->trigger();
    ASSERT_EQ(hook->texts().size(), antes + 1);
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral(
        "Certificado instalado incorretamente \rOs arquivos do PAF-NFCe não vão ser gerados \r")));
    EXPECT_TRUE(hook->texts().last().contains(QStringLiteral("dgstSHA256")));
    EXPECT_FALSE(cfe.exists(QStringLiteral("RegistrosPAFNFCe.xml")));

    // Any other failure (here the certificate cannot be read: a token's wrong PIN ends the same way) is
    // shown, never a silent end nor the success message.
    const qsizetype antesErro = hook->texts().size();
    falhaCertificado = true;
    acao(tela->pMenuFiscal, "RegistrodoPAFNFCe1")->trigger();
    ASSERT_EQ(hook->texts().size(), antesErro + 1);
    EXPECT_TRUE(hook->texts().last().startsWith(QStringLiteral("Arquivo do PAF-NFC-e não gerado.\r")));
    EXPECT_TRUE(hook->texts().last().contains(QStringLiteral("PIN incorreto")));
    EXPECT_FALSE(cfe.exists(QStringLiteral("RegistrosPAFNFCe.xml")));
}

// The fiscal menu's identification: the developer of the installation settings, the program and the
// emitter's registrations, read-only; "Não informado" where the installation holds nothing; Esc closes it.
TEST_F(TelaVendaMenus, IdentificacaoDoPafComDesenvolvedorProgramaEContribuinte)
{
    empresaTeste(QStringLiteral("SC"), QStringLiteral("11222333000181"));
    const PastaProgramaTeste programa;
    // Name, CNPJ and IE are given and the municipal registration is left out on purpose, which is
    // what makes its field show the "not informed" text.
    programa.ini("PAF", "SH_NOME", QStringLiteral("SOFTWARE DE LOJA LTDA"));
    programa.ini("PAF", "SH_CNPJ", QStringLiteral("11444777000161"));
    programa.ini("PAF", "SH_IE", QStringLiteral("254011555"));
    std::map<std::string, QString> vistos;
    bool fechou = false;
    // The fields are read and checked inside the hook, while the dialog certainly exists; their
    // values are copied to vistos for the comparisons after the trigger returns.
    modal = [&](QDialog &d) {
        auto *janela = dynamic_cast<TfrmIdentificacao *>(&d);
        if (!janela)
            return int(QDialog::Rejected);
        EXPECT_EQ(janela->windowTitle(), QStringLiteral("Identificação do PAF-NFCe"));
        for (const char *campo : {"edtDesenvolvedorNome", "edtDesenvolvedorCNPJ", "edtDesenvolvedorIE",
                                  "edtDesenvolvedorIM", "edtNomeComercial", "edtVersao", "edtExecutavel",
                                  "edtRazaoSocial", "edtNomeFantasia", "edtCNPJ", "edtIE", "edtIM"}) {
            vistos[campo] = janela->Valor(QString::fromLatin1(campo));
            auto *e = janela->findChild<QLineEdit *>(QString::fromLatin1(campo));
            EXPECT_TRUE(e && e->isReadOnly()) << campo;
        }
        // The hook replaces exec, so the dialog has to be shown here to be pictured, measured and
        // closed by a real key press.
        janela->show();
        salvaTela(janela, QStringLiteral("pos_identificacao_paf"));
        EXPECT_LE(janela->width(), 1366);
        EXPECT_LE(janela->height(), 768);
        QTest::keyClick(janela, Qt::Key_Escape);
        // Starts as false, so a true value also proves that the identification window was the one
        // opened.
        fechou = !janela->isVisible();
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(cria());
    tela->show();
    acao(tela->pMenuFiscal, "IdentificadordoPAFNFCe1")->trigger();

    EXPECT_TRUE(fechou);
    EXPECT_EQ(vistos["edtDesenvolvedorNome"], QStringLiteral("SOFTWARE DE LOJA LTDA"));
    // Stored as bare digits and shown with the mask: 11444777000161 becomes 11.444.777/0001-61.
    // The state registration is shown as stored.
    EXPECT_EQ(vistos["edtDesenvolvedorCNPJ"], QStringLiteral("11.444.777/0001-61"));
    EXPECT_EQ(vistos["edtDesenvolvedorIE"], QStringLiteral("254011555"));
    EXPECT_EQ(vistos["edtDesenvolvedorIM"], kNaoInformado);
    // The name and version the files declare.
    EXPECT_EQ(vistos["edtNomeComercial"], QStringLiteral("Tavil Pro"));
    EXPECT_EQ(vistos["edtVersao"], QStringLiteral("1.0.0.0.0"));
    EXPECT_EQ(vistos["edtExecutavel"], QStringLiteral("test_pos_sale_forms"));
    EXPECT_EQ(vistos["edtRazaoSocial"], QStringLiteral("LOJA MODELO LTDA"));
    EXPECT_EQ(vistos["edtNomeFantasia"], QStringLiteral("LOJA MODELO"));
    EXPECT_EQ(vistos["edtCNPJ"], QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(vistos["edtIE"], QStringLiteral("255555555"));
    EXPECT_EQ(vistos["edtIM"], QStringLiteral("9876"));
    // After the window closes the focus must be back in the command field, or the cashier's next
    // keys would miss it.
    EXPECT_EQ(tela->focusWidget(), tela->EditComando);
}

// The station's certificate on a token (repository "0", the serial of the company's settings, the module
// of tavil.ini): the register file's XML is signed there, with the PIN asked once, and the signature
// verifies against the certificate's authority.
TEST_F(TelaVendaMenus, ArquivoDoPafAssinadoNoToken)
{
    static test::SoftHsmTokens tokens; // before the module is first loaded in this run
    ASSERT_TRUE(tokens.isValid());
    test::TestPki pki;
    // Kept for the whole test: it is stored on the token, gives the serial for the settings, and
    // is compared with the certificate found in the XML.
    const test::TestCertificate doToken = pki.client(QStringLiteral("11222333000181"));
    ASSERT_TRUE(tokens.createToken(QStringLiteral("TOKEN PAF"), QStringLiteral("2468")));
    ASSERT_TRUE(tokens.store(QStringLiteral("TOKEN PAF"), QStringLiteral("2468"), doToken, 7));
    QStringList pedidosPin;
    // Each request adds the token's label, so the list records both how often the PIN was asked
    // and for which token.
    fiscal::DefinirPedidoPINToken([&pedidosPin](const QString &rotulo) {
        pedidosPin << rotulo;
        return std::optional<QString>(QStringLiteral("2468"));
    });
    const PastaProgramaTeste programa;
    programa.ini("FISCAL", "PKCS11_MODULO", test::SoftHsmTokens::module());
    empresaTeste(QStringLiteral("SC"), QStringLiteral("11222333000181"));
    parametro(QStringLiteral("NFCE-CERT-REPOSITORIO"), QStringLiteral("0"));
    // The setting's name ends in the company's CNPJ, so it has to match the one passed to
    // empresaTeste; its value is the serial that picks the certificate on the token.
    parametro(QStringLiteral("NUMCERTIFICADO11222333000181"), test::SoftHsmTokens::serialOf(doToken));
    // Only the clock is replaced. With no certificate hook, the screen has to find the certificate
    // through the station's settings and the token.
    preparaGanchos = [](TGanchosPrincipal &g) {
        g.agora = [] { return QDateTime(QDate(2026, 3, 5), QTime(9, 8, 7)); };
    };
    modal = [](QDialog &d) {
        if (auto *janela = dynamic_cast<TfrmRegistroPAFNFCe *>(&d)) {
            janela->dtpInicial->setDate(QDate(2026, 3, 1));
            janela->dtpFinal->setDate(QDate(2026, 3, 4));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(cria());
    tela->show();
    QAction *registro = acao(tela->pMenuFiscal, "RegistrodoPAFNFCe1");
    EXPECT_TRUE(registro->isEnabled());
    registro->trigger();
    const QDir cfe(QDir(programa.dir.path()).filePath(QStringLiteral("CFE")));
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Arquivo gerado com sucesso! Caminho: ") +
                  QDir::toNativeSeparators(cfe.filePath(QStringLiteral("RegistrosPAFNFCe.txt"))));
    const QString xml = cfe.filePath(QStringLiteral("RegistrosPAFNFCe.xml"));
    ASSERT_TRUE(QFile::exists(xml));
    // The token's certificate is the one carried, and the signature holds.
    QByteArray der = doToken.certificatePEM;
    der.replace("-----BEGIN CERTIFICATE-----", "").replace("-----END CERTIFICATE-----", "").replace("\n", "");
    EXPECT_TRUE(le(xml).replace("\r", "").replace("\n", "").contains(der));
    const QString autoridade = programa.dir.filePath(QStringLiteral("ac.pem"));
    // The authority is handed to the verifier as its trusted root, so the check covers the
    // certificate's chain as well as the signature.
    ASSERT_TRUE(test::TestPki::writeFile(pki.authority().certificatePEM, autoridade));
    QProcess verifica;
    // Errors go into the same stream as normal output, so the message of a failed check carries
    // the verifier's own explanation.
    verifica.setProcessChannelMode(QProcess::MergedChannels);
    verifica.start(QStringLiteral("xmlsec1"),
                   {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), autoridade, xml});
    ASSERT_TRUE(verifica.waitForFinished(30000));
    EXPECT_EQ(verifica.exitCode(), 0) << verifica.readAll().toStdString();
    // One label in the list: a single PIN request served the whole signing.
    EXPECT_EQ(pedidosPin, QStringList{QStringLiteral("TOKEN PAF")});
    // The callback refers to pedidosPin, a local variable, so it must not stay defined after the
    // test ends.
    fiscal::DefinirPedidoPINToken({});
}

} // namespace
