/*
 * Gives the tests a receiving window over emptied tables, driven by the key events a user would
 * make. SetUp clears tables and parameters, receber inserts receivables, abre configures and shows
 * a window, and documento types a number and confirms it with Enter. The duplicate question is
 * answered from escolha and its number of candidates lands in oferecidos, so a test sets escolha
 * before the document is typed.
 */
#pragma once

// The receiving form on the test database: receivables of customers 123 and 124 typed in its document
// edit, the window opened offscreen with the duplicate picker scripted.
#include "../contas_fixture.h"

#include <memory>

#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "backoffice/finance/receivables/ui/form_receber_contas.h"
#include "forms_test_support.h"
#include "shared/routines/system/program_values.h"

namespace tavil::test {

using namespace tavil::backoffice;
using platform::Currency;

class RecebimentoForms : public ContasTest
{
protected:
    void SetUp() override
    {
        formsApp();
        TestDatabase::instance().emptyTables(
            {"TB_CTAREC_AGRUPA_ITENS", "TB_CTAREC_AGRUPA", "TB_TEMP_MARCADO"});
        ContasTest::SetUp();
        shared::CodigoFuncionarioLogado = 1;
        // A value stored by another test must not change how received amounts are judged here.
        exec(QStringLiteral(
            "delete from TB_PARAMETRO where INFORMACAO in ('RECEBER_COM_JUROS', "
            "'LIMITE_DESC_RECEB_CONTAS', 'RECEBER_MENOR_CALCULADO', 'RECEBER_CONTAS_SEPARADAS')"));
    }

    int receber(const char *documento, const char *valor, int cliente = 123)
    {
        const int id = numero(QStringLiteral("select gen_id(GEN_TB_CTAREC_ID, 1) from rdb$database"));
        // Due ten days ahead, so the receivable is not overdue.
        exec(QStringLiteral(
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, DT_VENCTO, "
                 "VLR_CTAREC, TIP_CTAREC, ID_CLIENTE) values (%1, '%2', 'Venda', current_date - 5, "
                 "current_date + 10, %3, 'D', %4)")
                 .arg(id)
                 .arg(QString::fromUtf8(documento))
                 .arg(reais(valor).toPlainString())
                 .arg(cliente));
        return id;
    }

    std::unique_ptr<TFormReceberContas> abre(int tag = 0)
    {
        auto f = std::make_unique<TFormReceberContas>(&conexao());
        // Set before showing: a list postponed in pastaAdiados is taken up as the window opens.
        f->Tag = tag;
        f->idFuncionario = 1;
        f->pastaAdiados = pasta.path();
        f->contexto().duplicidade = [this](const std::vector<contas::TContaDuplicada> &c) {
            oferecidos = int(c.size());
            return escolha;
        };
        EXPECT_TRUE(showActive(f.get()));
        return f;
    }

    // Replaces the whole text. The forms take the value in when the focus leaves the edit or Enter
    // is pressed.
    static void digita(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }
    static void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }
    void documento(TFormReceberContas &f, const char *doc)
    {
        digita(f.EditDocumento, QString::fromUtf8(doc));
        enter(f.EditDocumento);
    }
    static QString celula(TFormReceberContas &f, int linha, int coluna)
    {
        auto *i = f.DBGridContas->item(linha, coluna);
        return i ? i->text() : QString();
    }

    // Shared by the windows of one test, so a second one finds what the first postponed.
    QTemporaryDir pasta;
    int oferecidos = 0;
    // -1 is also what the picker gives when closed without a choice.
    int escolha = -1;
};

} // namespace tavil::test
