/*
 * Exercises the bank statement import window and the invoice entry window through clicks and keys,
 * checking grids, messages and database rows. For an import, escreve writes an OFX file, prepara
 * points the window at it, and the import button pairs its entries with the pending movements of
 * the account. The result can then be saved, postponed to a file, or completed by registering the
 * entries that found no movement. All tests share hook, which records messages and holds the
 * answers to questions, so answers are set before the action that asks.
 */
#include "../ofx_fixture.h"
#include "treasury_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "backoffice/finance/bankfiles/statement_postponement.h"
#include "backoffice/finance/bankfiles/ui/deposit_invoices_form.h"
#include "backoffice/finance/bankfiles/ui/statement_import_form.h"
#include "forms_test_support.h"
#include "shared/routines/ui/form_registry.h"
#include "support/account_balances.h"

using namespace tavil;
using namespace tavil::backoffice;
using namespace tavil::test;
using platform::Currency;

namespace {

using Entrada = EntradaOfx;

QByteArray extrato(const std::vector<Entrada> &entradas, const QDate &dia, const QString &saldo)
{
    return ExtratoOfx(entradas, dia, saldo);
}

// Keeps one temporary folder per test for both the OFX file and the postponed work, which lets a
// later window in the same test find what an earlier one left.
class StatementForms : public TreasuryMovementsTest
{
protected:
    void SetUp() override
    {
        formsApp();
        TreasuryMovementsTest::SetUp();
        movimentosAConciliar(); // +500 (2), −200 (3), −40 (4) pending on account 1 (bank 341 below)
        // Gives account 1 the number that the imported file carries, so the import raises no
        // message about a different bank or account.
        exec(QStringLiteral("update TB_BANCO_CTA set ID_BANCO = 2, CONTA = '12345-6' where ID_CONTA = 1"));
        exec(QStringLiteral("update TB_BANCO_CTA set ID_BANCO = 3, CONTA = '777-1' where ID_CONTA = 2"));
        // Moves new ids clear of the seeded movements 2 to 4, so the registration test can pick
        // out its own rows with ID_MOVBCO > 100.
        exec(QStringLiteral("alter sequence GEN_TB_BANCO_CTA_MOVTO_ID restart with 100"));
        // Registers the window classes by name; the last test looks both names up.
        InstalaFormulariosExtrato();
    }

    // Call it before the window is shown: postponed work is loaded on opening, and that depends on
    // the account and folder set here.
    void prepara(TFormConciliacao_Importar &f, int conta = 1)
    {
        f.iContaEmUso = conta;
        f.idFuncionario = 7;
        f.sCNPJEmitente = QStringLiteral("12.345.678/0001-90");
        // The slash is added because QTemporaryDir::path() returns the folder without one.
        f.pastaAdiados = pasta.path() + QLatin1Char('/');
        // Stands in for the file dialog. The lambda reads ofx when it is called, so it returns the
        // path escreve stored last.
        f.escolheArquivo = [this] { return ofx; };
    }

    // Each entry is dated yesterday, which is why the tests expect matched movements to be cleared
    // on hoje - 1. The file is closed when f goes out of scope, before a window reads it.
    void escreve(const std::vector<Entrada> &entradas, const QString &saldo)
    {
        ofx = pasta.filePath(QStringLiteral("extrato.ofx"));
        QFile f(ofx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(extrato(entradas, hoje.addDays(-1), saldo));
    }

    // Selecting everything first makes the typed text replace the old content, and Return ends the
    // entry as a user would.
    static void digita(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }

    // Digits only, as typed into the date field, which shows them with slashes: 05032026 appears
    // as 05/03/2026.
    QString dia(int dias) const { return hoje.addDays(dias).toString(QStringLiteral("ddMMyyyy")); }

    // The text colour of an entry tells its state: blue for matched at import, orange for a
    // repeated amount, green for registered from this window.
    static QColor cor(TFormConciliacao_Importar &f, int linha)
    {
        return f.grdImportados->item(linha, TFormConciliacao_Importar::ColDescricao)->foreground().color();
    }

    // Kind and counterpart of an entry as the pick lists leave them.
    static void escolhe(TFormConciliacao_Importar &f, int linha, const QString &tipo, const QString &conta)
    {
        f.grdImportados->item(linha, TFormConciliacao_Importar::ColTipo)->setText(tipo);
        f.grdImportados->item(linha, TFormConciliacao_Importar::ColContaDestino)->setText(conta);
        const QRect r =
            f.grdImportados->visualItemRect(f.grdImportados->item(linha, TFormConciliacao_Importar::ColX));
        // The click toggles the mark in ColX, so a second call on the same row unmarks it.
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the table.
        QTest::mouseClick(f.grdImportados->viewport(), Qt::LeftButton, {}, r.center());
    }

    QTemporaryDir pasta;
    QString ofx;
};

} // namespace

TEST_F(StatementForms, AnImportedStatementMatchesThePendingMovementsAndSaves)
{
    // The order differs from that of the pending movements (+500, -200, -40), so the pairing
    // cannot rest on position. The entries add up to +260, so a final balance of 1260 means 1000
    // before them.
    escreve({{"-200.00", "CHEQUE 9"}, {"500.00", "DEPOSITO"}, {"-40.00", "CHEQUE 10"}},
            QStringLiteral("1260.00"));
    TFormConciliacao_Importar f;
    prepara(f);
    ASSERT_TRUE(showActive(&f));
    // Nothing was postponed for this account, so the window opens without the import panel and
    // with registration disabled.
    EXPECT_FALSE(f.panelImportacao->isVisible());
    EXPECT_FALSE(f.btnCadastrar->isEnabled());
    // the statement's totals and the last reconciliation under the window's captions
    QStringList legendas;
    // A caption is found as the visible label whose buddy is the field. The outer loop runs over
    // the fields, so the list follows their order, whatever order findChildren returns.
    for (QLineEdit *campo : {f.edtUltimaConciliacao, f.edtDataExtrato, f.edtSaldoInicial, f.edtSaldoFinal})
        for (QLabel *rotulo : f.findChildren<QLabel *>())
            if (rotulo->buddy() == campo && rotulo->isVisible())
                legendas << rotulo->text();
    EXPECT_EQ(legendas, (QStringList{"Data da última Conciliação:", "Data último lançamento do extrato:",
                                     "Saldo Inicial:", "Saldo Final:"}));
    QTest::mouseClick(f.btnImportar, Qt::LeftButton);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString(); // same bank and account
    EXPECT_TRUE(f.panelImportacao->isVisible());
    EXPECT_EQ(f.lblContaArquivo->text(), QStringLiteral("Número da conta : 12345-6"));
    EXPECT_EQ(f.lblBancoArquivo->text(), QStringLiteral("Número do banco: 341"));
    ASSERT_EQ(f.grdImportados->rowCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cor(f, i), QColor(Qt::blue)) << i;
    // A matched movement takes the day of its entry as its clearing date.
    for (const TMovimentoConciliacao &m : f.Movimentos())
        EXPECT_EQ(m.compensacao, hoje.addDays(-1));
    digita(f.edtDataExtrato, dia(-1));
    digita(f.edtSaldoFinal, QStringLiteral("1260"));
    // The difference reaches zero once all three movements are cleared and the typed balance
    // agrees, and processing is then available.
    EXPECT_EQ(f.LabelDiferenca->text(), QStringLiteral("Diferença: R$ 0,00"));
    EXPECT_TRUE(f.BitBtnProcessar->isEnabled());
    saveScreenshot(&f, QStringLiteral("TFormConciliacao_Importar"));

    // a second statement needs the window opened again
    QTest::mouseClick(f.btnImportar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("Um arquivo já foi importado. Para importar outro arquivo cancele "
                             "ou grave as informações e abra novamente a tela."));
    QTest::mouseClick(f.BitBtnProcessar, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Dados gravados com sucesso."));
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO where ID_CONTA = 1 and DT_COMPENS = "
                                "current_date - 1")),
              QStringLiteral("3"));
    // Saving also moves the account's last reconciliation to the statement date typed above.
    EXPECT_EQ(le(QStringLiteral("select DT_ULTCONC from TB_BANCO_CTA where ID_CONTA = 1")),
              hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(FotografaSaldos(conexao()).bancosConferem());
    // No postponed copy may remain after a save, or the next opening would load finished work.
    EXPECT_FALSE(QFile::exists(f.ArquivoExtrato()));
}

TEST_F(StatementForms, PostponedStatementReopensForItsAccountOnlyAndADiscardDropsIt)
{
    // Two entries of -40 compete for the single pending -40, so neither can be paired with
    // certainty; +500 occurs once on each side and is matched.
    escreve({{"-40.00", "TARIFA"}, {"-40.00", "TARIFA 2"}, {"500.00", "DEPOSITO"}},
            QStringLiteral("1420.00"));
    // Declared outside the block because the path is needed after the window is gone. Destroying
    // that window ensures the later one gets its state from the file and not from memory.
    QString arquivo;
    {
        TFormConciliacao_Importar f;
        prepara(f);
        ASSERT_TRUE(showActive(&f));
        QTest::mouseClick(f.btnImportar, Qt::LeftButton);
        ASSERT_EQ(f.grdImportados->rowCount(), 3);
        EXPECT_EQ(cor(f, 0), QColor(0xFF, 0x7D, 0x3E)); // repeated amounts: orange, never matched
        EXPECT_EQ(cor(f, 2), QColor(Qt::blue));
        digita(f.edtDataExtrato, dia(-1));
        QTest::mouseClick(f.btnAdiar, Qt::LeftButton);
        arquivo = f.ArquivoExtrato();
    }
    ASSERT_TRUE(QFile::exists(arquivo));
    {
        TFormConciliacao_Importar outra;
        // Same folder but account 2: the window must neither load account 1's work nor delete it
        // on closing.
        prepara(outra, 2);
        ASSERT_TRUE(showActive(&outra));
        EXPECT_FALSE(outra.panelImportacao->isVisible());
        outra.close();
    }
    ASSERT_TRUE(QFile::exists(arquivo));
    TFormConciliacao_Importar f;
    prepara(f);
    ASSERT_TRUE(showActive(&f));
    ASSERT_TRUE(f.panelImportacao->isVisible());
    ASSERT_EQ(f.grdImportados->rowCount(), 3);
    EXPECT_EQ(f.edtDataExtrato->text(), hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    // Entry 2 is the deposit; its match survives being postponed and reopened.
    EXPECT_TRUE(f.Lancamentos()[2].Encontrado);
    EXPECT_EQ(f.Movimentos()[0].compensacao, hoje.addDays(-1)); // the +500

    // filters: found ones hidden, then one hidden by hand, then asked before showing it again
    f.Ocultarregistrosencontrados1->trigger();
    // Only the deposit was found, so 3 - 1 = 2 rows stay.
    EXPECT_EQ(f.grdImportados->rowCount(), 2);
    f.grdImportados->setCurrentCell(0, TFormConciliacao_Importar::ColDescricao);
    f.Ocultarregistroatual1->trigger();
    EXPECT_EQ(f.grdImportados->rowCount(), 1);
    // Answering no must leave the view as it was, with the hidden row still out and one entry
    // showing.
    hook->answers = {platform::AnswerNo};
    f.Ocultarregistrosencontrados1->trigger();
    EXPECT_EQ(
        hook->texts().last(),
        QStringLiteral("Os registros ocultados manualmente voltarão a ser exibidos. \rDeseja Continuar?"));
    EXPECT_EQ(f.grdImportados->rowCount(), 1);
    // Brings back both kinds of hidden row, the found one and the one hidden by hand.
    f.Mostrartodososregistros1->trigger();
    EXPECT_EQ(f.grdImportados->rowCount(), 3);
    // "Atribuir data compensado": the current movement takes the current entry's day
    f.grdMovimentos->setCurrentCell(1, TFormConciliacao::ColCompensado);
    // Entry 0 is one of the repeated -40 amounts that the import left unmatched, so the date
    // checked below can only come from this assignment. Both current cells must be set before the
    // call.
    f.grdImportados->setCurrentCell(0, TFormConciliacao_Importar::ColDescricao);
    f.AtribuiDataCompensado();
    EXPECT_EQ(f.Movimentos()[1].compensacao, hoje.addDays(-1));

    // a confirmed discard drops the postponed work
    hook->answers = {platform::AnswerYes};
    f.close();
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(StatementForms, MarkedEntriesAreRegisteredAndMatchedAndAFailedTransferIsNamed)
{
    // Only +500 equals a pending movement. Entries 1 to 5 stay free to register, and the transfer
    // of -1000000000.00 is the one whose saving is expected to fail.
    escreve({{"500.00", "DEPOSITO"},
             {"-15.00", "TARIFA PACOTE"},
             {"80.00", "DEP. DINHEIRO"},
             {"-100.00", "TED BANCO B"},
             {"-1000000000.00", "TRANSF. GRANDE"},
             {"30.00", "ESTORNO"}},
            QStringLiteral("1500.00"));
    TFormConciliacao_Importar f;
    prepara(f);
    ASSERT_TRUE(showActive(&f));
    QTest::mouseClick(f.btnImportar, Qt::LeftButton);
    ASSERT_EQ(f.grdImportados->rowCount(), 6);
    EXPECT_TRUE(f.btnCadastrar->isEnabled());

    // refusals before anything is written, as one table
    struct Caso
    {
        // Zero-based grid row in file order: 1 is the -15 fee, 3 the -100 transfer and 5 the +30
        // reversal. The cases cover a missing type, a typed counterpart, a cheque with a positive
        // value, a transfer to the account's own bank, and a transfer to something that is not a
        // bank account.
        int linha;
        const char *tipo;
        const char *conta;
        const char *mensagem;
    } casos[] = {
        {1, "", "FORNECEDOR X",
         "Falta preencher o(s) campo(s) Tipo Lacto e/ou Conta origem/destino em um ou mais registros "
         "marcados. Por "
         "favor, verifique."},
        {1, "Saque", "CONTA DIGITADA",
         "Falta preencher o(s) campo(s) Tipo Lacto e/ou Conta origem/destino em um ou mais registros "
         "marcados. Por "
         "favor, verifique."},
        {5, "Cheque", "RECEITA Y",
         "Um ou mais lançamentos contém dados inconsistentes:\r\rPara Depósitos o valor deve ser positivo. "
         "\rPara "
         "Saques e Cheques o valor deve ser negativo. \r\rPor favor verifique."},
        {3, "Transferência", "BANCO A",
         "A tranferência não pode ser feita para o mesmo banco. Por favor verifique a Conta de Destino nos "
         "lançamentos com tipo Tranferência."},
        {3, "Transferência", "FORNECEDOR X",
         "É necessário selecionar uma conta bancária cadastrada no campo Conta Destino, quando o Tipo de "
         "Lançamento "
         "for Transferência."},
    };
    // Each pass marks one row, tries to register it and expects exactly one message. The row is
    // unmarked at the end, or the next case would be judged with two rows marked.
    for (const Caso &c : casos) {
        hook->clear();
        escolhe(f, c.linha, QString::fromUtf8(c.tipo), QString::fromUtf8(c.conta));
        QTest::mouseClick(f.btnCadastrar, Qt::LeftButton);
        EXPECT_EQ(hook->texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.linha << c.tipo;
        escolhe(f, c.linha, QString(), QString()); // unmarked again
    }
    // The four movements that existed before are still the only ones, so a refusal writes nothing.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")), QStringLiteral("4"));

    hook->clear();
    escolhe(f, 1, QStringLiteral("Saque"), QStringLiteral("FORNECEDOR X"));
    escolhe(f, 2, QStringLiteral("Depósito"), QStringLiteral("RECEITA Y"));
    escolhe(f, 3, QStringLiteral("Transferência"), QStringLiteral("BANCO B"));
    // Differs from the entry above only in its amount, and is registered in the same click to show
    // that one failure does not undo the others.
    escolhe(f, 4, QStringLiteral("Transferência"), QStringLiteral("BANCO B"));
    QTest::mouseClick(f.btnCadastrar, Qt::LeftButton);
    const QStringList mensagens = hook->texts();
    ASSERT_GE(mensagens.size(), 2);
    // The failed entry raises its own message, and the closing summary then reports success and
    // names it.
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Não foi possível gravar os dados.")));
    EXPECT_TRUE(mensagens.last().startsWith(QStringLiteral("Dados gravados com sucesso.\r\rLançamentos não "
                                                           "cadastrados:\r")))
        << mensagens.last().toStdString();
    EXPECT_TRUE(mensagens.last().contains(QStringLiteral("TRANSF. GRANDE")));
    // Three entries give four rows, because a transfer writes both sides: -100 as D on account 1
    // pointing to 202, and +100 as C on account 2 pointing to 201. The inner order by fixes the
    // sequence that list() joins.
    EXPECT_EQ(le(QStringLiteral(
                  "select list(HISTORICO || '|' || VALOR || '|' || TIP_MOVTO || '|' || TIPO_LACTO || "
                  "'|' || ID_CONTA || '|' || ID_CTA_DEST, ';') from (select * from TB_BANCO_CTA_MOVTO "
                  "where ID_MOVBCO > 100 order by ID_MOVBCO)")),
              QStringLiteral("Saque TARIFA PACOTE|-15.0000|D|S|1|301;DEP. DINHEIRO|80.0000|C|D|1|302;"
                             "Transferência TED BANCO B|-100.0000|D|T|1|202;Transferência TED BANCO "
                             "B|100.0000|C|T|2|201"));
    // Six daily rows against four new movements, so the two tables do not pair one to one.
    EXPECT_EQ(le(QStringLiteral("select count(*) from TB_BANCO_MOVDIARIO where ID_MOVBCO > 100")),
              QStringLiteral("6"));
    // the new movements are pending, matched with their entries at once, and the entries green
    for (int linha : {1, 2, 3})
        EXPECT_EQ(cor(f, linha), QColor(0, 128, 0)) << linha;
    EXPECT_FALSE(f.Lancamentos()[4].Cadastrado);
    // The +100 side of the transfer lies on account 2, so it adds nothing to the count for this
    // window.
    int datados = 0;
    for (const TMovimentoConciliacao &m : f.Movimentos())
        datados += m.compensacao == hoje.addDays(-1) ? 1 : 0;
    EXPECT_EQ(datados, 4); // +500 matched at import, −15, +80 and −100 now
    EXPECT_TRUE(FotografaSaldos(conexao()).bancosConferem());

    // registered entries are not registered again
    hook->clear();
    // Entry 4 failed and kept its mark, so this click clears it. With 1 to 3 already registered,
    // nothing is left for the button to do.
    escolhe(f, 4, QString(), QString());
    QTest::mouseClick(f.btnCadastrar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{"Não há dados para cadastrar."});
    hook->answers = {platform::AnswerYes};
}

TEST_F(StatementForms, TheIdentifiedDepositNamesInvoicesOfOneCustomer)
{
    // One invoice for each of two customers. The user types the NFS_NUMERO, 501 or 502, which
    // differs from both the NF_NUMERO and the ID_NFVENDA of the same invoice.
    for (const char *l :
         {"insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (91, 'ANA', 'A')",
          "insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (92, 'BRUNO', 'A')",
          "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CFOP, ID_CLIENTE, "
          "DT_EMISSAO) values (9101, 1, '1', '99', '5933', 91, '2026-12-01')",
          "insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CFOP, ID_CLIENTE, "
          "DT_EMISSAO) values (9102, 2, '1', '99', '5933', 92, '2026-12-02')",
          "insert into TB_NFSE (ID_NFSE, NFS_NUMERO, ID_NFVENDA) values (1, 501, 9101)",
          "insert into TB_NFSE (ID_NFSE, NFS_NUMERO, ID_NFVENDA) values (2, 502, 9102)"})
        exec(QString::fromUtf8(l));
    TFormInformarNota f;
    ASSERT_TRUE(showActive(&f));
    // Confirming an empty list is refused and the window stays open.
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
    EXPECT_EQ(hook->texts().last(),
              QStringLiteral("É obrigatório informar ao menos uma nota quando o lançamento é identificado."));
    EXPECT_TRUE(f.isVisible());
    QTest::keyClicks(f.edtNumNota, QStringLiteral("501"));
    QTest::keyClick(f.edtNumNota, Qt::Key_Return);
    // Return in the number field moves the focus on to the add button; it does not add the invoice
    // by itself.
    EXPECT_TRUE(f.btnAdicionar->hasFocus());
    QTest::mouseClick(f.btnAdicionar, Qt::LeftButton);
    ASSERT_EQ(f.DBGridNotas->rowCount(), 1);
    EXPECT_EQ(f.DBGridNotas->item(0, 2)->text(), QStringLiteral("ANA"));
    EXPECT_TRUE(f.edtNumNota->text().isEmpty());
    hook->clear();
    // With ANA's invoice already listed, each unknown number raises two messages, first the
    // customer warning and then the not-found one. Text that is not a number takes the same path,
    // so two inputs give four messages.
    for (const char *numero : {"999", "abc"}) {
        f.edtNumNota->setText(QString::fromLatin1(numero));
        QTest::mouseClick(f.btnAdicionar, Qt::LeftButton);
    }
    const QString outro =
        QStringLiteral("A nota informada não é do mesmo clientes da(s) nota(s) já informadas. Verifique!");
    EXPECT_EQ(hook->texts(), (QStringList{outro, "Nota não encontrada!", outro, "Nota não encontrada!"}));
    hook->clear();
    f.edtNumNota->setText(QStringLiteral("502"));
    QTest::mouseClick(f.btnAdicionar, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{outro});
    ASSERT_EQ(f.DBGridNotas->rowCount(), 2); // added after the warning
    // The current customer follows the invoice added last, so it changes from ANA's 91 to BRUNO's
    // 92.
    EXPECT_EQ(f.iIDCliente, 92);
    saveScreenshot(&f, QStringLiteral("TFormInformarNota"));
    // Row 0 is the first invoice, 9101, so removing it leaves 9102. One remaining invoice is
    // enough for OK to accept.
    f.DBGridNotas->setCurrentCell(0, 0);
    QTest::mouseClick(f.btnRemover, Qt::LeftButton);
    ASSERT_EQ(f.Notas().size(), 1u);
    EXPECT_EQ(f.Notas()[0].idNF, 9102);
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    // Looks the classes up by the text of their names, which therefore has to match what SetUp
    // registered.
    for (const char *classe : {"TFormConciliacao_Importar", "TFormInformarNota"})
        EXPECT_TRUE(shared::FormularioInstalado(QString::fromLatin1(classe))) << classe;
}
