// "Emitir Boleto" and "Recibo" of the grouped receivables' list, driven offscreen: the wallet menu, the group's
// figures in the instruction lines, the payer at the billing address, the refusals, the registration of an API
// wallet's boleto stored for the group, and the group's receipt.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "aplicacao_teste.h"
#include "backoffice/finance/boleto/registration/boleto_ws_registro.h"
#include "backoffice/finance/boleto/ui/boleto_bancario_form.h"
#include "backoffice/finance/receivables/recibo_recebimento.h"
#include "backoffice/finance/receivables/ui/form_conta_receber_grupo.h"
#include "platform/core/program_folder.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_definition.h"
#include "shared/routines/finance/finance_fixture.h"
#include "shared/routines/system/local_paths.h"
#include "standins/boleto_bancos_standin.h"
#include "standins/test_pki.h"

using namespace tavil::backoffice;
using tavil::test::BoletoBancosStandIn;
using tavil::test::FinanceTest;

namespace {

// Group 41 ("90000041", 150,00 due 10/05/2030) of customer 1, who has a billing address; wallet 5 of bank 748
// with the fine, interest and protest markers.
class BoletoAgrupamentoForm : public FinanceTest
{
protected:
    // Made anew for each test and deleted with the fixture. It serves as the program folder, holds
    // the local ini and, in the API wallet's test, the client certificate and key.
    QTemporaryDir pasta;

    void SetUp() override
    {
        tavil::test::cobranca::Aplicacao();
        FinanceTest::SetUp();
        tavil::platform::setProgramFolder(pasta.path());
        tavil::shared::ArquivoIniLocal = pasta.filePath(QStringLiteral("tavil_local.ini"));
        // Cleared from referring tables to referred ones: a group's boletos and items before the
        // group, the wallet links before wallets and accounts, the banks last. A foreign key
        // between them would refuse the opposite order.
        for (const char *t : {"TB_CTAREC_AGRUPA_BOLETO", "TB_CTAREC_AGRUPA_ITENS", "TB_CTAREC_AGRUPA",
                              "TB_CLI_END_CMPL", "TB_BANCO_CTA_CART", "TB_BANCO_CARTEIRA", "TB_BANCO_CART_SIS",
                              "TB_BANCO_CTA", "TB_BANCO_SIS"})
            exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        exec(QStringLiteral("delete from TB_EMITENTE"));
        exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, NOME, NOME_FANTA, CNPJ, END_TIPO, END_LOGRAD, "
                            "END_NUMERO, END_BAIRRO, END_CEP) values (1, 'Mercado Modelo Ltda', 'Modelo', "
                            "'11222333000181', 'Rua', 'Sete', '77', 'Centro', '90010-000')"));
        cliente(1, QStringLiteral("0"));
        exec(QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (4314902, "
                            "'Porto Alegre', 'RS') matching (ID_CIDADE)"));
        exec(QStringLiteral("update TB_CLIENTE set END_TIPO = 'Rua', END_LOGRAD = 'das Flores', END_NUMERO = "
                            "'100', END_BAIRRO = 'Centro', END_CEP = '90010-000', ID_CIDADE = 4314902 where "
                            "ID_CLIENTE = 1"));
        // The customer's own street is 'das Flores' and this one 'da Cobrança', so the street on
        // the boleto tells which address was taken.
        exec(QStringLiteral("insert into TB_CLI_END_CMPL (ID_CLI_END_CMPL, ID_CLIENTE, ID_TIPOEND, END_TIPO, END_LOGRAD, "
                            "END_NUMERO, END_BAIRRO, END_CEP, ID_CIDADE) values (1, 1, 1, 'Av.', 'da Cobrança', "
                            "'9', 'Bom Fim', '90035-000', 4314902)"));
        // The group is written straight to its table, without items, so 150 and the due date of
        // 10/05/2030 are the base of the figures expected below.
        exec(QStringLiteral("insert into TB_CTAREC_AGRUPA (ID_RECAGRUPA, ID_PORTADOR, ID_CLIENTE, VLR_CTAREC, "
                            "DT_VENCTO, DOCUMENTO, HISTORICO, DT_EMISSAO) values (41, 1, 1, 150, '2030-05-10', "
                            "'90000041', 'PARCELAS DE MAIO', '2030-04-10')"));
        exec(QStringLiteral("insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (1, '748', 'Sicredi')"));
        carteira(5, QStringLiteral("Sicredi Centro"), QStringLiteral("1"));
    }
    // The program folder is shared by the whole process, so it is reset here before the temporary
    // one is deleted. The base's TearDown runs last, after the statement sent through its
    // connection.
    void TearDown() override
    {
        exec(QStringLiteral("delete from TB_CLI_END_CMPL"));
        tavil::platform::setProgramFolder(QString());
        FinanceTest::TearDown();
    }

    // Writes one complete wallet: account, bank wallet, settings and the row that links them. The
    // same id is the key in the four tables, so a test can name the wallet by one number; conta
    // becomes the account's description and nome the wallet's name, the two parts of a menu entry.
    void carteira(int id, const QString &conta, const QString &nome, int tipoGeracao = 0)
    {
        exec(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_BANCO, AGENCIA, CONTA, STATUS, DESCRICAO) "
                            "values (%1, 1, '0100', '54321-0', 'A', '%2')")
                 .arg(id)
                 .arg(conta));
        exec(QStringLiteral("insert into TB_BANCO_CART_SIS (ID_CARTEIRA, ID_BANCO, CARTEIRA) values (%1, 1, '%2')")
                 .arg(id)
                 .arg(nome));
        tavil::platform::db::Query q(
            conexao(),
            QStringLiteral(
                "insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ID_PORTADOR, CLIENT_ID, CLIENT_SECRET, DEVELOPER_KEY, "
                "POSTO_BENEFICIARIO, COD_CEDENTE, JUROS, MULTA, PROTESTO_DIAS, TIPO_GERACAO, FAIXA_ATU, "
                "FAIXA_FIM, FORM_PAPEL, ESPECIE, ACEITE, LOCAL_PGTO, LINHAINST1, LINHAINST2, LINHAINST3, "
                "LINHAINST4) values (:ID, 1, :CID, :SEG, :CHAVE, '02', '12345', 1, 2, 5, :TIPO, 14, 99999, 'A', "
                "'02', 'N', 'Pagável em qualquer banco', 'Multa de <Multa>', 'Juros de<Juro> ao dia', "
                "'Protestar em<DataP>', 'Não receber em cheque')"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("CID")).setString(QString::fromLatin1(BoletoBancosStandIn::kSicrediUsuario));
        q.param(QStringLiteral("SEG")).setString(QString::fromLatin1(BoletoBancosStandIn::kSicrediSenha));
        q.param(QStringLiteral("CHAVE")).setString(QString::fromLatin1(BoletoBancosStandIn::kSicrediApiKey));
        q.param(QStringLiteral("TIPO")).setInteger(tipoGeracao);
        q.execute();
        exec(QStringLiteral("insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (%1, %1, %1)")
                 .arg(id));
    }

    // The list with the group current; the boleto form's contents are kept when it would be shown.
    std::unique_ptr<TFContaReceberGrupo> lista()
    {
        auto f = std::make_unique<TFContaReceberGrupo>(0, &conexao());
        // Called in place of showing the dialog. The cast is unchecked, so it relies on being
        // handed the boleto form; the results go into the fixture because the form need not
        // outlive the call.
        f->mostraFormBoleto = [this](QDialog &d) {
            auto &form = static_cast<boleto::TformBoletoBancarioFast &>(d);
            grupo = form.bGrupo();
            boletos = form.boletos();
        };
        f->show();
        QApplication::processEvents();
        return f;
    }

    // Both keep these initial values until a boleto form would be shown, so an empty list after a
    // refusal means that no boleto reached the form.
    bool grupo = false;
    std::vector<boleto::TBoletoFR> boletos;
};

TEST_F(BoletoAgrupamentoForm, OneWalletIssuesTheGroupsBoletoWithItsFiguresAtTheBillingAddress)
{
    auto f = lista();
    ASSERT_EQ(f->Grid->rowCount(), 1);
    ASSERT_TRUE(f->BitBtnEmitirBoleto->isEnabled());
    QTest::mouseClick(f->BitBtnEmitirBoleto, Qt::LeftButton);
    EXPECT_FALSE(f->MenuCarteiras->isVisible()); // one wallet: no menu
    ASSERT_EQ(boletos.size(), 1u) << hook->texts().join(u'|').toStdString();
    EXPECT_TRUE(grupo);
    const boleto::TBoletoFR &b = boletos.front();
    EXPECT_EQ(b.idCtaRec, 41);
    EXPECT_EQ(b.numeroDocumento, QStringLiteral("90000041"));
    EXPECT_EQ(b.valorTitulo, tavil::test::reais("150"));
    EXPECT_EQ(b.dtVencimento, QDate(2030, 5, 10));
    // From 150,00: the 2 % fine is 3,00 and the 1 % interest 1,50 a day. The protest date is the
    // due date plus five days plus one: 10 + 5 + 1 = 16 May. The lines are joined by carriage
    // returns, with one after the last, which is why the split ends in an empty string.
    EXPECT_EQ(b.textoCedente.split(u'\r'),
              (QStringList{QStringLiteral("Multa de  R$ 3,00"), QStringLiteral("Juros de R$ 1,50 ao dia"),
                           QStringLiteral("Protestar em 16/05/2030"), QStringLiteral("Não receber em cheque"),
                           QString()}));
    EXPECT_EQ(b.logradouro, QStringLiteral("da Cobrança"));
    EXPECT_TRUE(b.sacado.startsWith(QStringLiteral("000001 "))) << b.sacado.toStdString();
    EXPECT_EQ(b.localPagamento, QStringLiteral("Pagável em qualquer banco"));
}

// The click only opens the menu; composing waits for an entry to be triggered.
TEST_F(BoletoAgrupamentoForm, SeveralWalletsOpenTheMenuAndTheChosenOneIsUsed)
{
    carteira(6, QStringLiteral("Sicredi Norte"), QStringLiteral("3"));
    auto f = lista();
    QTest::mouseClick(f->BitBtnEmitirBoleto, Qt::LeftButton);
    EXPECT_TRUE(boletos.empty());
    const QList<QAction *> itens = f->MenuCarteiras->actions();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0]->text(), QStringLiteral("Sicredi Centro Carteira: 1"));
    EXPECT_EQ(itens[1]->text(), QStringLiteral("Sicredi Norte Carteira: 3"));
    f->MenuCarteiras->hide();
    // trigger() fires the action without the mouse, so the popup can be closed first and the test
    // does not depend on where it appears.
    itens[1]->trigger();
    ASSERT_EQ(boletos.size(), 1u) << hook->texts().join(u'|').toStdString();
    EXPECT_EQ(boletos.front().idCtaCart, 6);
}

TEST_F(BoletoAgrupamentoForm, RefusalsShowNothing)
{
    // semGrupo takes away the current row; registro1601 turns on the parameter that demands a
    // financial agent, which the wallet's account lacks because carteira() sets none.
    struct Caso
    {
        const char *nome;
        bool semGrupo;
        bool registro1601;
        QString mensagem;
    };
    const Caso casos[] = {
        {"sem grupo", true, false, QStringLiteral("Nenhuma conta a receber selecionada.")},
        {"registro 1601 sem agente", false, true,
         QStringLiteral("O parâmetro para gerar reg. 1601 do Sped está ativado. O cadastro da conta bancária "
                        "deve possuir agente financeiro associado, verifique.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        parametro(QStringLiteral("GERAR_REGISTRO_1601"), c.registro1601 ? QStringLiteral("S") : QStringLiteral("N"));
        auto f = lista();
        // Cell -1, -1 leaves the grid with no current row although the group is still listed.
        if (c.semGrupo)
            f->Grid->setCurrentCell(-1, -1);
        // The hook accumulates messages, so the count before the click marks where this case's own
        // begin.
        const auto antes = hook->texts().size();
        QTest::mouseClick(f->BitBtnEmitirBoleto, Qt::LeftButton);
        EXPECT_EQ(hook->texts().mid(antes), QStringList{c.mensagem});
        EXPECT_TRUE(boletos.empty());
    }
    parametro(QStringLiteral("GERAR_REGISTRO_1601"), QStringLiteral("N"));
}

TEST_F(BoletoAgrupamentoForm, AnApiWalletsBoletoIsRegisteredAndStoredForTheGroup)
{
    // Wallet 5 from SetUp has generation type 0. It is removed, link row first, and made again
    // with type 1, so there is still one wallet and the click opens no menu.
    exec(QStringLiteral("delete from TB_BANCO_CTA_CART"));
    exec(QStringLiteral("delete from TB_BANCO_CARTEIRA"));
    exec(QStringLiteral("delete from TB_BANCO_CART_SIS"));
    exec(QStringLiteral("delete from TB_BANCO_CTA"));
    carteira(5, QStringLiteral("Sicredi Centro"), QStringLiteral("1"), 1);
    // Declared before the list, so it is destroyed after it: configuraWS keeps a reference to it.
    BoletoBancosStandIn banco{tavil::test::cobranca::Autoridade()};
    const auto cert = tavil::test::cobranca::Autoridade().client(QStringLiteral("11222333000181"));
    ASSERT_TRUE(tavil::test::TestPki::writeFile(cert.certificatePEM,
                                                pasta.filePath(QStringLiteral("SicrediCertificado.pem"))));
    ASSERT_TRUE(tavil::test::TestPki::writeFile(cert.keyPEM, pasta.filePath(QStringLiteral("SicrediChavePrivada.key"))));
    auto f = lista();
    f->configuraWS = [&banco, this](TBoletoWS &ws) {
        ws.pastaArquivos = pasta.path();
        ws.enderecos.SicrediAPI = banco.baseUrl();
        ws.enderecos.CaBundle = banco.caBundle();
    };
    QTest::mouseClick(f->BitBtnEmitirBoleto, Qt::LeftButton);
    ASSERT_EQ(boletos.size(), 1u) << hook->texts().join(u'|').toStdString();
    const QString linha = QStringLiteral("74891125110061420512803153351030188640000009990");
    EXPECT_EQ(boletos.front().linhaDigitavel, linha);
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_AGRUPA_BOLETO")), 1);
    EXPECT_EQ(valor(QStringLiteral("select ID_RECAGRUPA || ' ' || ID_CTA_CART || ' ' || LINHA_DIGITAVEL from "
                                   "TB_CTAREC_AGRUPA_BOLETO")),
              QStringLiteral("41 5 ") + linha);
    // The group's boleto has its own table; the one for single receivables must stay empty.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_BOLETO")), 0);
    // The list shows the group's nosso número.
    EXPECT_FALSE(f->Grid->item(0, 7)->text().isEmpty());
}

TEST_F(BoletoAgrupamentoForm, TheReceiptRefersToTheGroupsDocumentAndHistory)
{
    auto f = lista();
    const auto antes = hook->texts().size();
    std::vector<QString> textos;
    // Replaces the preview with a walk through the prepared pages that gathers their texts. A
    // failed ASSERT in the lambda leaves only the lambda, not the test.
    contas::InstalaVisualizacaoRecibo([&textos](tavil::platform::report::Report &r) {
        ASSERT_TRUE(r.prepare());
        for (const auto &p : r.prepared().pages)
            for (const auto &banda : p.bands)
                for (const auto &o : banda.objects)
                    textos.push_back(o.text);
    });
    QTest::mouseClick(f->BitBtnRecibo, Qt::LeftButton);
    // Removed at once, because the installed function holds a reference to the local textos and
    // would outlive it.
    contas::InstalaVisualizacaoRecibo({});
    EXPECT_EQ(hook->texts().size(), antes) << hook->texts().join(u'|').toStdString();
    const auto tem = [&textos](const QString &parte) {
        return std::any_of(textos.begin(), textos.end(), [&parte](const QString &t) { return t.contains(parte); });
    };
    EXPECT_TRUE(tem(QStringLiteral("90000041, Referente PARCELAS DE MAIO")));
    EXPECT_TRUE(tem(QStringLiteral("cento e cinquenta reais")));

    // Same list, now without a current row. The count in antes still fits, as the first click
    // added no message.
    f->Grid->setCurrentCell(-1, -1);
    QTest::mouseClick(f->BitBtnRecibo, Qt::LeftButton);
    EXPECT_EQ(hook->texts().mid(antes), QStringList{QStringLiteral("Nenhum registro selecionado")});
}

} // namespace
