/*
 * Adds to the receiving window's fixture the data a posting reads, the cleaning of what it writes,
 * and the gestures that drive one. A test seeds receivables, opens the window with lista, chooses
 * the payment with forma, presses the button with processa and counts settlements with baixas.
 * SetUp installs the posting with no card or cheque dialog, so a test that needs one installs its
 * own. These hooks are process-wide, and TearDown clears them so that nothing installed by one
 * test reaches the next.
 */
#pragma once

// The receiving form's posting on the test database: the cash (5), customer-advance (76) and bank (7 "BANCO
// DO POVO" on chart account 130) accounts, the PIX and card payment forms, the receiving window opened with
// documents listed and "Processar" pressed.
#include "recebimento_forms_fixture.h"

#include <QComboBox>
#include <QPushButton>

#include "backoffice/finance/receivables/posta_recebimento.h"

namespace tavil::test {
namespace {

class PostagemForms : public RecebimentoForms
{
protected:
    // What the postings write, emptied before the receivables (their links first).
    static void limpa()
    {
        // Tests that loop over cases call this again in each round, so their absolute counts start
        // from zero.
        TestDatabase::instance().emptyTables({"TB_CTAREC_BAIXA_MOVTO", "TB_CTAREC_BANDEIRA", "TB_CRED_CLI",
                                              "TB_BANCO_MOVDIARIO", "TB_BANCO_CTA_MOVTO",
                                              "TB_LOCACAO_CTAREC"});
        esvazia();
    }

    void SetUp() override
    {
        // Runs before the base setup, so that links left by the previous test are gone before the
        // receivables are touched.
        limpa();
        RecebimentoForms::SetUp();
        TestDatabase::instance().emptyTables({"TB_FORMA_PAGTO_NFCE", "TB_BANCO_CTA"});
        // Run in order: the deletes free the fixed ids, and chart account 130 goes in before bank
        // account 7, which refers to it.
        for (const char *sql : {
                 "delete from TB_PARAMETRO where INFORMACAO in ('CTA_CAIXA', 'CTA_CTAS_RECEBER', "
                 "'HISTORICO_DIFERENCA_CONTA', 'CTA_ADIANT_CLIENTE')",
                 "delete from TB_PLANO_CONTAS where ID_CTAPLA in (5, 76, 130)",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (5, "
                 "'1.01.01.01.001', 'CAIXA', 'A')",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (76, "
                 "'2.01.05.01.001', 'ADIANTAMENTO DE CLIENTES', 'A')",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (130, "
                 "'1.01.01.02.001', 'BANCO DO POVO', 'A')",
                 "insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, STATUS, DESCRICAO, HABILITAR_RECEBIMENTO) "
                 "values (7, 130, 'A', 'BANCO DO POVO', 'A')",
                 "insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (31, '17', "
                 "'Pagamento Instantâneo (PIX)')",
                 "insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (32, '03', "
                 "'Cartão de Crédito')",
                 "insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO) values (33, '04', "
                 "'Cartão de Débito')",
             })
            exec(QString::fromUtf8(sql));
        // These bind the roles to accounts: cash to 5, receivables to 120 and customer advances to
        // 76. Account 120 is not among the rows inserted above.
        parametro("CTA_CAIXA", "5");
        parametro("CTA_CTAS_RECEBER", "120");
        parametro("CTA_ADIANT_CLIENTE", "76");
        // A test that stopped between creating and dropping its trigger would make later
        // settlements fail. The existence check is needed because dropping an absent trigger is an
        // error.
        exec(QStringLiteral("execute block as begin if (exists(select 1 from rdb$triggers where "
                            "rdb$trigger_name = 'TR_TESTE_BAIXA')) then execute statement 'drop trigger "
                            "TR_TESTE_BAIXA'; end"));
        contas::InstalaPostagemRecebimento();
        contas::InstalaDialogoCartao({});
        contas::InstalaDialogoCheque({});
    }

    void TearDown() override
    {
        // Dialogs installed by the tests capture local variables by reference, so they must not be
        // called once the test body has returned.
        contas::InstalaProcessarRecebimento({});
        contas::InstalaDialogoCartao({});
        contas::InstalaDialogoCheque({});
        RecebimentoForms::TearDown();
    }

    // Writes a parameter for employee 0. The matching clause makes a second call replace the value
    // instead of adding a row.
    static void parametro(const char *nome, const char *valor)
    {
        exec(QStringLiteral("update or insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, "
                            "ID_FUNCIONARIO) values (gen_id(GEN_TB_PARAMETRO_ID, 1), '%1', '%2', 0) matching "
                            "(INFORMACAO, ID_FUNCIONARIO)")
                 .arg(QString::fromLatin1(nome), QString::fromLatin1(valor)));
    }

    // The window with the documents listed, OK pressed and the total typed.
    std::unique_ptr<TFormReceberContas> lista(const std::vector<const char *> &documentos, const char *total)
    {
        auto f = abre();
        for (const char *d : documentos)
            documento(*f, d);
        QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
        EXPECT_TRUE(f->PanelTotal->isVisible());
        // A null total leaves the value the window worked out from the list, so no difference
        // arises.
        if (total) {
            digita(f->KvDBEditTOTAL, QString::fromUtf8(total));
            // Leaving the edit is what ends the typing, so the difference is known before the
            // caller looks at it.
            f->ComboBoxFormaPgto->setFocus();
        }
        return f;
    }

    // Selects a payment form by its exact text. A missing text fails the test but returns only
    // from this helper.
    static void forma(TFormReceberContas &f, const QString &texto)
    {
        const int i = f.ComboBoxFormaPgto->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        f.ComboBoxFormaPgto->setCurrentIndex(i);
    }

    // The current row received in part without a discount (the rest stays owed), OK pressed and the
    // customer's store credit chosen.
    static void parteComCredito(TFormReceberContas &f, const char *valor)
    {
        // The discount is written as zero after the received value, so the unpaid part is not
        // given away. Received 60 of 100, the row keeps 40 owed.
        auto &linha = f.lista().contas();
        linha.edit();
        linha.fieldByName(QStringLiteral("VLR_RECEB")).setAsCurrency(reais(valor));
        linha.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(Currency());
        linha.post();
        QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
        forma(f, QStringLiteral("<Adiantamento Cliente>"));
    }

    static void processa(TFormReceberContas &f)
    {
        // Qt ignores clicks on a disabled button, so without this check the test would go on as if
        // the posting had run.
        ASSERT_TRUE(f.BitBtnProcessar->isEnabled());
        QTest::mouseClick(f.BitBtnProcessar, Qt::LeftButton);
    }

    static int baixas() { return numero(QStringLiteral("select count(*) from TB_CTAREC_BAIXA")); }

    // The payment form 3 "Boleto" with its plan 9 "2X BOLETO" (two instalments, 30 and 60 days on).
    static void planoBoleto()
    {
        // The renegotiation's links are emptied before the renegotiation itself. The plan table is
        // emptied too, so plan 9 can be inserted plainly, while form 3 may already exist and is
        // updated or inserted.
        TestDatabase::instance().emptyTables(
            {"TB_RENEGOCIACAO_CTAREC", "TB_RENEGOCIACAO_CTAPAG", "TB_RENEGOCIACAO", "TB_PARCELAMENTO"});
        exec(QStringLiteral(
            "update or insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO, STATUS) values ('3', "
            "'Boleto', 'A') matching (ID_FMAPGTO)"));
        exec(QStringLiteral(
            "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, ID_FMAPGTO, N_PARCELAS, ENTRADA, "
            "INTERVALO_VAR, STATUS) values (9, '2X BOLETO', 3, 2, 'N', '030 030 ', 'A')"));
    }
};

} // namespace
} // namespace tavil::test
