#pragma once

// The receipt pairs' fixture: the receiving window on the test database with the interest (501), addition
// (502) and discount (503) accounts, the list's values typed, the reversal window run on a document, and the
// balances compared after each step.
#include "postagem_forms_fixture.h"

#include "backoffice/finance/receivables/estorno_recebimento.h"
#include "backoffice/finance/receivables/ui/form_estorno_recebimento.h"
#include "platform/db/transaction.h"
#include "shared/routines/finance/credito_cliente_adiantamento.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/postings.h"
#include "shared/routines/finance/receivables.h"
#include "support/account_balances.h"

namespace tavil::test {
namespace {

class ParesRecebimentoForms : public PostagemForms
{
protected:
    void SetUp() override
    {
        PostagemForms::SetUp();
        TestDatabase::instance().emptyTables({"TB_PDV_CTAREC_BAIXA"});
        for (const char *sql : {
                 "delete from TB_PLANO_CONTAS where ID_CTAPLA in (501, 502, 503)",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (501, "
                 "'3.02.01.01.001', 'JUROS RECEBIDOS', 'A')",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (502, "
                 "'3.02.01.01.002', 'ACRESCIMOS RECEBIDOS', 'A')",
                 "insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO, STATUS) values (503, "
                 "'4.02.01.01.001', 'DESCONTOS CONCEDIDOS', 'A')",
             })
            exec(QString::fromUtf8(sql));
        parametro("CTA_JUROS_REC", "501");
        parametro("CTA_ACRESC_RECEBIDOS", "502");
        parametro("CTA_DESC_CONC", "503");
    }

    // The current row of the list with its interest, discount and amount received.
    static void valores(TFormReceberContas &f, const char *juro, const char *desconto, const char *recebido)
    {
        auto &linha = f.lista().contas();
        linha.edit();
        linha.fieldByName(QStringLiteral("VLR_JURO")).setAsCurrency(reais(juro));
        linha.fieldByName(QStringLiteral("VLR_DESC")).setAsCurrency(reais(desconto));
        linha.fieldByName(QStringLiteral("VLR_RECEB")).setAsCurrency(reais(recebido));
        linha.post();
    }

    // The reversal window on the document: the destination it proposes, or the one given, and OK; a
    // receipt's difference is reversed with it unless `estornaDiferenca` answers No to its question.
    void estornaPelaJanela(const char *documento, const QString &destino = QString(),
                           bool estornaDiferenca = true)
    {
        auto e = std::make_unique<TFormEstornoRecebimento>(&conexao());
        e->idFuncionario = 1;
        ASSERT_TRUE(showActive(e.get()));
        hook->clear();
        e->EditDocumento->setFocus();
        e->EditDocumento->setText(QString::fromUtf8(documento));
        QTest::keyClick(e->EditDocumento, Qt::Key_Return);
        ASSERT_TRUE(e->BitBtnOK->isEnabled()) << hook->texts().join("|").toStdString();
        if (!destino.isEmpty()) {
            const int i = e->ComboBoxFormaPgto->findText(destino);
            ASSERT_GE(i, 0) << destino.toStdString();
            e->ComboBoxFormaPgto->setCurrentIndex(i);
        }
        hook->answers = {estornaDiferenca ? platform::AnswerYes : platform::AnswerNo};
        QTest::mouseClick(e->BitBtnOK, Qt::LeftButton);
        ASSERT_EQ(e->result(), QDialog::Accepted) << hook->texts().join("|").toStdString();
    }

    // The customer's advance paid into bank account 7, as the store-credit window records it.
    int adiantamento(const char *valor)
    {
        shared::AdiantamentoCliente a;
        a.idCliente = 123;
        a.cliente = QStringLiteral("MARIA DA SILVA");
        a.idConta = 7;
        a.valor = reais(valor);
        a.obs = QStringLiteral("Adiantamento");
        const int id = shared::GravaAdiantamentoCliente(conexao(), a);
        EXPECT_GT(id, 0) << hook->texts().join("|").toStdString();
        return id;
    }

    // The settlements of the receivables "E-...", the advance's own left out.
    static int baixasE()
    {
        return numero(
            QStringLiteral("select count(*) from TB_CTAREC_BAIXA B join TB_CONTA_RECEBER R on R.ID_CTAREC = "
                           "B.ID_CTAREC where R.DOCUMENTO starting with 'E-'"));
    }

    // The snapshot now, its stored bank balances checked against their rows, without the real balances
    // (SemSaldoReal: a reversal's uncleared debit lowers the real balance at once, the receipt's uncleared
    // credit only once the bank clears it).
    static SaldosContas agora()
    {
        const SaldosContas s = FotografaSaldos(conexao());
        EXPECT_TRUE(s.bancosConferem()) << s.divergencias().join("\n").toStdString();
        return SemSaldoReal(s);
    }

    // Every balance line that moved from the snapshot, one text.
    static std::string moveu(const SaldosContas &antes)
    {
        return DiferencasSaldos(SemSaldoReal(antes), agora()).join(QLatin1Char('\n')).toStdString();
    }
};

} // namespace
} // namespace tavil::test
