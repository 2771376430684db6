// The daily movement's "Excluir" through the browse window: a pair typed by hand reversed in one transaction
// and mirrored into the bank of its chart account; entries posted elsewhere and entries of another movement
// date refused; a failed mirror leaves everything as it was.
#include "treasury_fixture.h"

#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/bank/estorno_movimento_diario.h"
#include "backoffice/finance/bank/ui/install_bank_browse_actions.h"
#include "forms_test_support.h"
#include "platform/ui/image_button.h"
#include "shared/routines/system/program_values.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

class DailyBrowseActions : public TreasuryMovementsTest
{
protected:
    void SetUp() override
    {
        formsApp();
        // what the cheque tests of this binary leave
        TestDatabase::instance().emptyTables({"TB_CTAREC_CHEQUE_CP", "TB_CTAREC_CHEQUE_MOVTO", "TB_CTAREC_CHEQUE",
                                              "TB_CTAPAG_MOVTO", "TB_CTAPAG_BAIXA", "TB_NFC_CTAPAG",
                                              "TB_CTAREC_BAIXA_MOVTO", "TB_CTAREC_MOVTO", "TB_CTAREC_BAIXA",
                                              "TB_NFV_CTAREC", "TB_CTAREC_ADIC", "TB_CTAREC_BOLETO"});
        TreasuryMovementsTest::SetUp();
        shared::CodigoFuncionarioLogado = 3;
        exec(QStringLiteral("update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (3, "
                            "%1, '11110000') matching (ID_FUNCIONARIO, ID_MODULO)")
                 .arg(ModuloBrowsePorNome(QStringLiteral("MOVDIARIO"))->numero));
        exec(QStringLiteral("alter sequence GEN_TB_MOVDIARIO_ID restart with 1000"));
        exec(QStringLiteral("alter sequence GEN_TB_BANCO_CTA_MOVTO_ID restart with 1000"));
        // 100,00 into bank A (chart 201) from 302, typed by hand; an entry posted by another module; a pair
        // whose movement date differs from its posting date
        movimento(1, 201, "D", 2, "current_date");
        movimento(2, 302, "C", 1, "current_date");
        movimento(3, 201, "D", 0, "current_date");
        movimento(4, 201, "D", 5, "current_date - 3");
        movimento(5, 302, "C", 4, "current_date - 3");
        movimento(6, 302, "C", 0, "current_date"); // the counter-entry of 3, so the books balance
        InstalaAcoesBrowseMovimentoDiario();
    }

    void TearDown() override
    {
        for (const char *n : {"mniMovDiarioExcluirClick", "mniCaixaExcluirClick"})
            RegistraManipuladorBrowse(QLatin1String(n), {});
        TreasuryMovementsTest::TearDown();
    }

    static void movimento(int id, int conta, const char *tipo, int vinculo, const char *dataReal)
    {
        exec(QStringLiteral(
                 "insert into TB_MOVDIARIO (ID_MOVTO, ID_CTAPLA, TIP_MOVTO, VLR_MOVTO, HISTORICO, DT_MOVTO, "
                 "HR_MOVTO, DT_MOVTO_REAL, ID_MOVTO_VINC) values (%1, %2, '%3', 100, 'Aporte', current_date, "
                 "'09:00', %4, %5)")
                 .arg(id)
                 .arg(conta)
                 .arg(QLatin1String(tipo), QLatin1String(dataReal))
                 .arg(vinculo > 0 ? QString::number(vinculo) : QStringLiteral("null")));
    }

    std::unique_ptr<TFormBrowse> abre()
    {
        ContextoBrowse c;
        c.conexao = shared::ConexaoPrincipal;
        c.iFuncionarioLogado = 3;
        shared::ModuloAtual = QStringLiteral("MOVDIARIO");
        auto janela = std::make_unique<TFormBrowse>(QStringLiteral("MOVDIARIO"), c);
        janela->FormShow();
        janela->LimpaFiltros();
        return janela;
    }

    void exclui(TFormBrowse &janela, int id)
    {
        ASSERT_TRUE(janela.cdsModulo.locate(QStringLiteral("ID_MOVTO"), id));
        hook->clear();
        hook->answers = {platform::AnswerYes};
        auto *b = janela.findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonExcluir"));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled());
        b->Click();
    }

    static QString estado()
    {
        return le(
            QStringLiteral("select (select count(*) from TB_MOVDIARIO) || ' ' || (select count(*) from "
                           "TB_MOVDIARIO where ID_MOVTO_VINC is not null) || ' ' || (select count(*) from "
                           "TB_BANCO_CTA_MOVTO) from rdb$database"));
    }
};

// Reversing the credit entry reverses both: the two reversals, the pair unlinked and the bank's "E" movement
// of −100,00 against 302; the same pair cannot be reversed again.
TEST_F(DailyBrowseActions, APairIsReversedAndMirroredIntoItsBank)
{
    auto janela = abre();
    exclui(*janela, 2);
    EXPECT_EQ(hook->texts(), (QStringList{kConfirmaEstornoMovimento, QStringLiteral("Dados gravados com sucesso.")}));
    EXPECT_EQ(le(QStringLiteral(
                  "select list(TIP_MOVTO || ' ' || ID_CTAPLA || ' ' || VLR_MOVTO, ', ') from (select * "
                  "from TB_MOVDIARIO where ID_MOVTO >= 1000 order by ID_MOVTO)")),
              QStringLiteral("D 302 100.0000, C 201 100.0000"));
    EXPECT_EQ(le(QStringLiteral(
                  "select ID_CONTA || ' ' || TIP_MOVTO || ' ' || VALOR || ' ' || TIPO_LACTO || ' ' || "
                  "ID_CTA_DEST || ' ' || HISTORICO from TB_BANCO_CTA_MOVTO")),
              QStringLiteral("1 D -100.0000 E 302 Estorno Aporte"));
    EXPECT_EQ(estado(), QStringLiteral("8 2 1"));
    exclui(*janela, 1);
    EXPECT_EQ(hook->texts(), QStringList{kMovimentoSemVinculo});
    EXPECT_EQ(estado(), QStringLiteral("8 2 1"));
}

// An entry posted by another module and a pair of another movement date are refused with their messages.
TEST_F(DailyBrowseActions, EntriesPostedElsewhereOrOfAnotherDateAreRefused)
{
    auto janela = abre();
    exclui(*janela, 3);
    EXPECT_EQ(hook->texts(), QStringList{kMovimentoSemVinculo});
    exclui(*janela, 4);
    EXPECT_EQ(hook->texts(), QStringList{kMovimentoDatasDiferentes});
    EXPECT_EQ(estado(), QStringLiteral("6 4 0"));
}

// A failed bank mirror leaves the entries, their links and the bank as they were.
TEST_F(DailyBrowseActions, AFailedMirrorLeavesEverythingAsItWas)
{
    auto janela = abre();
    exec(QStringLiteral("create exception EX_TESTE_DIARIO_PAR 'falha injetada'"));
    exec(QStringLiteral("create trigger TG_TESTE_DIARIO_PAR for TB_BANCO_CTA_MOVTO before insert as begin exception "
                        "EX_TESTE_DIARIO_PAR; end"));
    exclui(*janela, 1);
    exec(QStringLiteral("drop trigger TG_TESTE_DIARIO_PAR"));
    exec(QStringLiteral("drop exception EX_TESTE_DIARIO_PAR"));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não foi possível gravar os dados."));
    EXPECT_EQ(estado(), QStringLiteral("6 4 0"));
}

} // namespace
} // namespace tavil::test
