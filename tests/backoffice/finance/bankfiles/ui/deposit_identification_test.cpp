// "Depósito Identificado" through the daily movement's browse window: the refusals, the invoice picker, the
// identification with its bank mirror and daily pair in one transaction, and a second identification refused.
#include "treasury_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/bankfiles/ui/deposit_identification_actions.h"
#include "backoffice/finance/bankfiles/ui/deposit_invoices_form.h"
#include "forms_test_support.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

constexpr int kFuncionario = 3;

class DepositIdentification : public TreasuryMovementsTest
{
protected:
    void SetUp() override
    {
        formsApp();
        TreasuryMovementsTest::SetUp();
        TestDatabase::instance().emptyTables({"TB_NF_DEP_LOCALIZADOS", "TB_DEP_LOCALIZADOS", "TB_NFSE"});
        shared::CodigoFuncionarioLogado = kFuncionario;
        exec(QStringLiteral("update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values "
                            "(%1, %2, '11110000') matching (ID_FUNCIONARIO, ID_MODULO)")
                 .arg(kFuncionario)
                 .arg(ModuloBrowsePorNome(QStringLiteral("MOVDIARIO"))->numero));
        exec(QStringLiteral("delete from TB_NFVENDA where ID_NFVENDA = 9101"));
        exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_SERIE, NF_MODELO, CFOP, DT_EMISSAO) "
                            "values (9101, 1, '1', '99', '5933', current_date)"));
        exec(QStringLiteral("insert into TB_NFSE (ID_NFSE, NFS_NUMERO, ID_NFVENDA) values (1, 501, 9101)"));
        exec(QStringLiteral("alter sequence GEN_TB_MOVDIARIO_ID restart with 1000"));
        exec(QStringLiteral("alter sequence GEN_TB_BANCO_CTA_MOVTO_ID restart with 1000"));
        // the unidentified deposit of 500,00 into bank A (chart 201) against 302, and an ordinary entry
        // with its counter-entry
        movimento(1, 201, "D", 2, "S");
        movimento(2, 302, "C", 1, "S");
        movimento(3, 201, "D", 4, "");
        movimento(4, 302, "C", 3, "");
        InstalaFormulariosExtrato();
        InstalaDepositoIdentificado();
    }

    void TearDown() override
    {
        RegistraManipuladorBrowse(QStringLiteral("DepsitoLocalizado1Click"), {});
        for (const char *n : {"TFormConciliacao_Importar", "TFormInformarNota"})
            shared::RegistraFormulario(QLatin1String(n), {});
        TreasuryMovementsTest::TearDown();
    }

    static void movimento(int id, int conta, const char *tipo, int vinculo, const char *naoIdentificado)
    {
        exec(QStringLiteral(
                 "insert into TB_MOVDIARIO (ID_MOVTO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, HISTORICO, DT_MOVTO, "
                 "HR_MOVTO, DT_MOVTO_REAL, ID_MOVTO_VINC, DEP_NAO_IDENTIFICADO) values (%1, %2, '%3', 500, "
                 "'Deposito 77', current_date, '09:00', current_date, %4, %5)")
                 .arg(id)
                 .arg(conta)
                 .arg(QLatin1String(tipo))
                 .arg(vinculo > 0 ? QString::number(vinculo) : QStringLiteral("null"))
                 .arg(*naoIdentificado ? QStringLiteral("'S'") : QStringLiteral("null")));
    }

    std::unique_ptr<TFormBrowse> abre()
    {
        ContextoBrowse c;
        c.conexao = shared::ConexaoPrincipal;
        c.iFuncionarioLogado = kFuncionario;
        shared::ModuloAtual = QStringLiteral("MOVDIARIO");
        auto janela = std::make_unique<TFormBrowse>(QStringLiteral("MOVDIARIO"), c);
        janela->FormShow();
        janela->LimpaFiltros();
        return janela;
    }

    // Triggers the context item on entry `id`; `numero` is typed into the invoice picker, which is then
    // confirmed (an empty number: the picker is cancelled).
    void identifica(TFormBrowse &janela, int id, const QString &numero = QString())
    {
        ASSERT_TRUE(janela.cdsModulo.locate(QStringLiteral("ID_MOVTO"), id));
        hook->clear();
        abriuSeletor = false;
        // a timer of this call only: one left from a call that opened no picker must not reach the next one
        QTimer seletor;
        seletor.setSingleShot(true);
        QObject::connect(&seletor, &QTimer::timeout, [this, numero] {
            auto *f = dynamic_cast<TFormInformarNota *>(QApplication::activeModalWidget());
            if (!f)
                return;
            abriuSeletor = true;
            if (numero.isEmpty()) {
                f->reject();
                return;
            }
            f->edtNumNota->setText(numero);
            QTest::mouseClick(f->btnAdicionar, Qt::LeftButton);
            QTest::mouseClick(f->btnOK, Qt::LeftButton);
        });
        seletor.start(0);
        janela.menuContexto->PopupMenuContextoPopup();
        QAction *a = janela.findChild<QAction *>(QStringLiteral("DepsitoLocalizado1"));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isVisible() && a->isEnabled());
        a->trigger();
    }

    // Daily entries, bank movements, identifications and their invoices.
    static QString estado()
    {
        return le(QStringLiteral("select (select count(*) from TB_MOVDIARIO) || ' ' || (select count(*) from "
                                 "TB_BANCO_CTA_MOVTO) || ' ' || (select count(*) from TB_DEP_LOCALIZADOS) || ' ' || "
                                 "(select count(*) from TB_NF_DEP_LOCALIZADOS) from rdb$database"));
    }

    bool abriuSeletor = false;
};

TEST_F(DepositIdentification, OnlyTheDebitOfAnUnidentifiedDepositIsIdentified)
{
    auto janela = abre();
    identifica(*janela, 3);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Este lançamento não é referente a depósito não localizado.")});
    identifica(*janela, 2);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Selecione o registro de débito para efetuar essa operação.")});
    identifica(*janela, 1);
    EXPECT_TRUE(abriuSeletor);
    EXPECT_TRUE(hook->texts().isEmpty());
    EXPECT_EQ(estado(), QStringLiteral("4 0 0 0"));
}

// The identification mirrors the debit side into bank A (an "E" "D" movement of −500,00), posts the pair
// "Est - ..." ("D" on 302, "C" on 201) and records the deposit with its invoice; a second identification of
// either entry says it was identified.
TEST_F(DepositIdentification, ADepositIsIdentifiedOnceWithItsPostingsAndInvoices)
{
    auto janela = abre();
    identifica(*janela, 1, QStringLiteral("501"));
    EXPECT_TRUE(abriuSeletor);
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(estado(), QStringLiteral("6 1 1 1"));
    EXPECT_EQ(le(QStringLiteral(
                  "select ID_CONTA || ' ' || TIP_MOVTO || ' ' || VALOR || ' ' || TIPO_LACTO || ' ' || "
                  "ID_CTA_DEST || ' ' || HISTORICO from TB_BANCO_CTA_MOVTO")),
              QStringLiteral("1 D -500.0000 E 302 Estorno Deposito 77"));
    EXPECT_EQ(le(QStringLiteral(
                  "select list(TIP_MOVTO || ' ' || ID_CTAPLA || ' ' || VLR_MOVTO || ' ' || HISTORICO, "
                  "', ') from (select * from TB_MOVDIARIO where ID_MOVTO >= 1000 order by ID_MOVTO)")),
              QStringLiteral("D 302 500.0000 Est - Deposito 77, C 201 500.0000 Est - Deposito 77"));
    EXPECT_EQ(le(QStringLiteral(
                  "select D.ID_MOVTO_NAO_LOCALIZADO || ' ' || M.TIP_MOVTO || ' ' || M.ID_CTAPLA || ' ' || "
                  "N.ID_NFVENDA from TB_DEP_LOCALIZADOS D join TB_MOVDIARIO M on M.ID_MOVTO = "
                  "D.ID_MOVTO_LOCALIZADO join TB_NF_DEP_LOCALIZADOS N on N.ID_DEP_LOCALIZADO = D.ID")),
              QStringLiteral("1 C 201 9101"));
    for (int id : {1, 2}) {
        identifica(*janela, id);
        EXPECT_FALSE(abriuSeletor);
        EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Esse lançamento já foi identificado.")});
    }
    EXPECT_EQ(estado(), QStringLiteral("6 1 1 1"));
}

// A failure in the invoice link's insert leaves no posting at all, and the deposit can be identified later.
TEST_F(DepositIdentification, AFailedLinkInsertLeavesNoPosting)
{
    auto janela = abre();
    exec(QStringLiteral("create exception EX_TESTE_DEPOSITO 'falha injetada'"));
    exec(QStringLiteral("create trigger TG_TESTE_DEPOSITO for TB_NF_DEP_LOCALIZADOS before insert as begin "
                        "exception EX_TESTE_DEPOSITO; end"));
    identifica(*janela, 1, QStringLiteral("501"));
    exec(QStringLiteral("drop trigger TG_TESTE_DEPOSITO"));
    exec(QStringLiteral("drop exception EX_TESTE_DEPOSITO"));
    EXPECT_TRUE(abriuSeletor);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Não foi possível gravar os dados.")});
    EXPECT_EQ(estado(), QStringLiteral("4 0 0 0"));
    identifica(*janela, 1, QStringLiteral("501"));
    EXPECT_EQ(estado(), QStringLiteral("6 1 1 1"));
}

} // namespace
} // namespace tavil::test
