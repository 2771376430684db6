// The daily movement's "Excluir" through the browse window: a pair typed by hand (written by the cash entry)
// reversed in one transaction from either of its rows and mirrored into the bank of its chart account;
// entries posted elsewhere and entries of another movement date refused; a failed mirror leaves everything as
// it was.
#include "treasury_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QTimer>

#include "backoffice/browse/browse_window_rules.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/finance/bank/bank_movements.h"
#include "backoffice/finance/bank/cash_movement.h"
#include "backoffice/finance/bank/estorno_movimento_diario.h"
#include "backoffice/finance/bank/ui/cash_movement_form.h"
#include "backoffice/finance/bank/ui/install_bank_browse_actions.h"
#include "forms_test_support.h"
#include "platform/dataset/dataset_model.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/image_button.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "support/account_balances.h"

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
        // 100,00 into bank A (chart 201) from 302 through the cash entry; a deposit of bank A against 302
        // through the bank movements (its daily rows are that module's, linked to the bank row only); a pair
        // whose movement date differs from its posting date
        par = lancaPar(201, 302, hoje);
        TMovimentoBancario deposito;
        deposito.idConta = 1;
        deposito.emissao = deposito.preDatada = deposito.recebimentoPagamento = hoje;
        deposito.historico = QStringLiteral("Aporte");
        deposito.valor = platform::Currency(100);
        deposito.idContaDestino = 302;
        const TGravacaoMovimento d = GravaMovimentoBancario(
            conexao(), deposito, 1, 302, TipoLancamentoDoMovimento(TTipoMovimento::Deposito),
            ValorDoMovimento(TTipoMovimento::Deposito, deposito.valor));
        ASSERT_TRUE(d.gravado) << d.mensagens.join(' ').toStdString();
        outroModulo =
            numero(QStringLiteral("select min(ID_MOVTO) from TB_MOVDIARIO where ID_MOVTO > %1").arg(par[1]));
        outraData = lancaPar(201, 302, hoje.addDays(-3));
        ultimoDiario = numero(QStringLiteral("select max(ID_MOVTO) from TB_MOVDIARIO"));
        ultimoBanco = numero(QStringLiteral("select max(ID_MOVBCO) from TB_BANCO_CTA_MOVTO"));
        InstalaAcoesBrowseMovimentoDiario();
    }

    void TearDown() override
    {
        for (const char *n : {"mniMovDiarioExcluirClick", "mniCaixaExcluirClick"})
            RegistraManipuladorBrowse(QLatin1String(n), {});
        TreasuryMovementsTest::TearDown();
    }

    // A pair typed by hand as the cash entry writes it (entry "D" on `entrada`, exit "C" on `saida` linked to
    // it): its keys, entry first.
    QList<int> lancaPar(int entrada, int saida, const QDate &dataReal)
    {
        TMovimentoCaixa m;
        m.idContaEntrada = entrada;
        m.idContaSaida = saida;
        m.historicoEntrada = m.historicoSaida = QStringLiteral("Aporte");
        m.valor = platform::Currency(100);
        m.data = hoje;
        m.dataReal = dataReal;
        const TGravacaoMovimento r = GravaMovimentoCaixa(conexao(), m, 5);
        EXPECT_TRUE(r.gravado) << r.mensagens.join(' ').toStdString();
        return r.movimentos.size() == 2 ? r.movimentos : QList<int>{0, 0};
    }

    // The module's window (the daily movement unless told) with every row listed; `contaCaixa`: the cash
    // integration account.
    std::unique_ptr<TFormBrowse> abre(const QString &modulo = QStringLiteral("MOVDIARIO"), int contaCaixa = 0,
                                      bool todos = true)
    {
        ContextoBrowse c;
        c.conexao = shared::ConexaoPrincipal;
        c.iFuncionarioLogado = 3;
        c.iContaIntegracaoCAIXA = contaCaixa;
        shared::ModuloAtual = modulo;
        auto janela = std::make_unique<TFormBrowse>(modulo, c);
        janela->FormShow();
        if (todos)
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

    // The daily rows and bank movements written since the set-up and the links left.
    QString estado() const
    {
        return le(
            QStringLiteral("select (select count(*) from TB_MOVDIARIO where ID_MOVTO > %1) || ' ' || (select "
                           "count(*) from TB_MOVDIARIO where ID_MOVTO_VINC is not null) || ' ' || (select "
                           "count(*) from TB_BANCO_CTA_MOVTO where ID_MOVBCO > %2) from rdb$database")
                .arg(ultimoDiario)
                .arg(ultimoBanco));
    }

    // The rows of kind, account and amount written since the set-up, by key.
    QString novosDiarios() const
    {
        return le(QStringLiteral(
                      "select list(TIP_MOVTO || ' ' || ID_CTAPLA || ' ' || VLR_MOVTO, ', ') from (select "
                      "* from TB_MOVDIARIO where ID_MOVTO > %1 order by ID_MOVTO)")
                      .arg(ultimoDiario));
    }

    QList<int> par, outraData;
    int outroModulo = 0, ultimoDiario = 0, ultimoBanco = 0;
};

// Reversing the credit entry reverses both: the two reversals, the pair unlinked and the bank's "E" movement
// of −100,00 against 302; the same pair cannot be reversed again, from either row.
TEST_F(DailyBrowseActions, APairIsReversedAndMirroredIntoItsBank)
{
    auto janela = abre();
    exclui(*janela, par[1]);
    EXPECT_EQ(hook->texts(), (QStringList{kConfirmaEstornoMovimento, QStringLiteral("Dados gravados com sucesso.")}));
    EXPECT_EQ(novosDiarios(), QStringLiteral("D 302 100.0000, C 201 100.0000"));
    EXPECT_EQ(le(QStringLiteral(
                     "select ID_CONTA || ' ' || TIP_MOVTO || ' ' || VALOR || ' ' || TIPO_LACTO || ' ' || "
                     "ID_CTA_DEST || ' ' || HISTORICO from TB_BANCO_CTA_MOVTO where ID_MOVBCO > %1")
                     .arg(ultimoBanco)),
              QStringLiteral("1 D -100.0000 E 302 Estorno Aporte"));
    EXPECT_EQ(estado(), QStringLiteral("2 1 1"));
    for (int id : par) {
        exclui(*janela, id);
        EXPECT_EQ(hook->texts(), QStringList{kMovimentoSemVinculo});
    }
    EXPECT_EQ(estado(), QStringLiteral("2 1 1"));
}

// The entry row of a pair (the debit, which keeps no link of its own: its exit row names it) leads to the
// pair as well: reversing it from the daily window gives every balance back, a bank's movement included
// (mirrored back and marked reversed), and the pair is gone from both rows. Into the cash account and into
// bank B.
TEST_F(DailyBrowseActions, APairIsReversedFromItsEntryRow)
{
    auto janela = abre();
    for (const int entrada : {5, 202}) {
        SCOPED_TRACE(entrada);
        const SaldosContas semPar = FotografaSaldos(conexao());
        const QList<int> ids = lancaPar(entrada, 302, hoje);
        ASSERT_EQ(le(QStringLiteral("select coalesce(ID_MOVTO_VINC, 0) from TB_MOVDIARIO where ID_MOVTO = %1")
                         .arg(ids[0])),
                  QStringLiteral("0"));
        ultimoDiario = ids[1];
        janela->menuContexto->AtualizaListaMantendoPosicao();
        exclui(*janela, ids[0]);
        EXPECT_EQ(hook->texts(),
                  (QStringList{kConfirmaEstornoMovimento, QStringLiteral("Dados gravados com sucesso.")}));
        EXPECT_EQ(novosDiarios(), QStringLiteral("C %1 100.0000, D 302 100.0000").arg(entrada));
        const SaldosContas depois = FotografaSaldos(conexao());
        EXPECT_EQ(TextoDiferencas(semPar, depois), "");
        EXPECT_TRUE(depois.bancosConferem()) << depois.divergencias().join('\n').toStdString();
        EXPECT_EQ(le(QStringLiteral("select coalesce(max(M.TIPO_LACTO), '-') from TB_BANCO_CTA_MOVTO M join "
                                    "TB_BANCO_MOVDIARIO L on L.ID_MOVBCO = M.ID_MOVBCO where L.ID_MOVTO = %1")
                         .arg(ids[0])),
                  entrada == 202 ? QStringLiteral("E") : QStringLiteral("-"));
        for (int id : ids) {
            exclui(*janela, id);
            EXPECT_EQ(hook->texts(), QStringList{kMovimentoSemVinculo});
        }
        EXPECT_EQ(TextoDiferencas(semPar, FotografaSaldos(conexao())), "");
    }
}

// "Alterar" on the entry row opens the cash entry on the whole pair: both sides as they were posted.
TEST_F(DailyBrowseActions, TheEntryRowOfAPairOpensItsChange)
{
    const shared::FabricaFormulario anterior =
        shared::RegistraFormulario(QStringLiteral("TFormCadMovimento"),
                                   [](QWidget *dono) -> QWidget * { return new TFormCadMovimento(dono); });
    auto janela = abre();
    ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_MOVTO"), par[0]));
    hook->clear();
    QStringList lados;
    QTimer formulario;
    formulario.setSingleShot(true);
    QObject::connect(&formulario, &QTimer::timeout, [&lados] {
        auto *f = dynamic_cast<TFormCadMovimento *>(QApplication::activeModalWidget());
        if (!f)
            return;
        lados << f->cbbContaEntrada->currentText() << f->edtHistoricoEntrada->text()
              << f->cbbContaSaida->currentText();
        f->reject();
    });
    formulario.start(0);
    auto *b = janela->findChild<platform::ui::TImageButton *>(QStringLiteral("ImageButtonAlterar"));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled());
    const SaldosContas antes = FotografaSaldos(conexao());
    b->Click();
    EXPECT_TRUE(hook->texts().isEmpty()) << hook->texts().join('|').toStdString();
    EXPECT_EQ(lados, (QStringList{QStringLiteral("BANCO A"), QStringLiteral("Aporte"),
                                  QStringLiteral("RECEITA Y")}));
    EXPECT_EQ(TextoDiferencas(antes, FotografaSaldos(conexao())), "");
    shared::RegistraFormulario(QStringLiteral("TFormCadMovimento"), anterior);
}

// The cash window shows only the cash account's row of a pair; for an "Entrada" that is the entry row, which
// keeps no link of its own. It is reversed from there, and every balance is back where it was.
TEST_F(DailyBrowseActions, ACashEntryIsReversedFromTheCashWindow)
{
    exec(
        QStringLiteral("update or insert into TB_FUNC_MODULO (ID_FUNCIONARIO, ID_MODULO, NIVEL_1) values (3, "
                       "%1, '11110000') matching (ID_FUNCIONARIO, ID_MODULO)")
            .arg(ModuloBrowsePorNome(QStringLiteral("CAIXA"))->numero));
    const SaldosContas semEntrada = FotografaSaldos(conexao());
    TMovimentoCaixa m;
    m.modoCaixa = m.entrada = true;
    m.idContaSaida = 302;
    m.historicoSaida = QStringLiteral("Aporte");
    m.valor = platform::Currency(100);
    m.data = m.dataReal = hoje;
    const TGravacaoMovimento r = GravaMovimentoCaixa(conexao(), m, 5);
    ASSERT_TRUE(r.gravado) << r.mensagens.join(' ').toStdString();
    ultimoDiario = r.movimentos[1];
    auto janela = abre(QStringLiteral("CAIXA"), 5);
    exclui(*janela, r.movimentos[0]);
    EXPECT_EQ(hook->texts(),
              (QStringList{kConfirmaEstornoMovimento, QStringLiteral("Dados gravados com sucesso.")}));
    EXPECT_EQ(novosDiarios(), QStringLiteral("C 5 100.0000, D 302 100.0000"));
    EXPECT_EQ(TextoDiferencas(semEntrada, FotografaSaldos(conexao())), "");
}

// The cash window's "+/-" column shows an entry into the cash account ("D") as "+" and an exit ("C") as "-";
// no other module's column changes its text.
TEST_F(DailyBrowseActions, TheCashGridShowsDebitsAsPlusAndCreditsAsMinus)
{
    for (const auto &[modulo, texto, mostrado] :
         {std::tuple{"CAIXA", "D", "+"}, std::tuple{"CAIXA", "C", "-"}, std::tuple{"CAIXA", "X", "X"},
          std::tuple{"MOVDIARIO", "D", "D"}})
        EXPECT_EQ(TextoCelulaModulo(QLatin1String(modulo), QStringLiteral("TIPOSD"), QLatin1String(texto)),
                  QLatin1String(mostrado))
            << modulo << " " << texto;
    QMap<int, QString> esperado; // the cash row of each movement and what its "+/-" cell shows
    for (const bool entrada : {true, false}) {
        TMovimentoCaixa m;
        m.modoCaixa = true;
        m.entrada = entrada;
        m.idContaSaida = 302; // the account chosen against the cash account
        m.historicoSaida = entrada ? QStringLiteral("Aporte") : QStringLiteral("Sangria");
        m.valor = platform::Currency(40);
        m.data = m.dataReal = hoje;
        const TGravacaoMovimento r = GravaMovimentoCaixa(conexao(), m, 5);
        ASSERT_TRUE(r.gravado) << r.mensagens.join(' ').toStdString();
        const int caixa =
            numero(QStringLiteral("select ID_MOVTO from TB_MOVDIARIO where ID_MOVTO in (%1, %2) and "
                                  "ID_CTAPLA = 5")
                       .arg(r.movimentos[0])
                       .arg(r.movimentos[1]));
        esperado.insert(caixa, entrada ? QStringLiteral("+") : QStringLiteral("-"));
    }
    auto janela = abre(QStringLiteral("CAIXA"), 5);
    janela->LeTodosRegistros();
    auto *modelo = janela->DBGridPrincipal->dataModel();
    int coluna = -1;
    for (int i = 0; i < modelo->columnCount(); ++i)
        if (modelo->fieldOf(i) && modelo->fieldOf(i)->fieldName() == QLatin1String("TIPOSD"))
            coluna = i;
    ASSERT_GE(coluna, 0);
    EXPECT_EQ(modelo->headerData(coluna, Qt::Horizontal).toString(), QStringLiteral("+/-"));
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_MOVTO"), it.key()));
        EXPECT_EQ(modelo->index(janela->cdsModulo.recNo() - 1, coluna).data().toString(), it.value())
            << it.key();
    }
}

// The fixed filters of "Exibir" in the daily movement and in the cash: each lists what its label says.
TEST_F(DailyBrowseActions, TheDailyAndCashFixedFiltersListWhatTheySay)
{
    const struct
    {
        const char *modulo, *item, *legenda, *descricao;
    } casos[] = {
        {"MOVDIARIO", "MenuItemTodasDiario", "Todas", ""},
        {"MOVDIARIO", "MenuItemTodasDoMesDiario", "do Mês Corrente",
         "Movimentação de Todas as Contas do Mês Corrente"},
        {"MOVDIARIO", "MenuItemTodasDoAnoDiario", "do Ano Corrente",
         "Movimentação de Todas as Contas do Ano Corrente"},
        {"MOVDIARIO", "MenuItemCaixaDiario", "Conta Caixa", "Conta CAIXA"},
        {"CAIXA", "MenuItemDoDiaCaixa", "Do dia", "Movimentação do dia"},
        {"CAIXA", "MenuItemDoMesCaixa", "Do Mês", "Movimentação do mês"},
        {"CAIXA", "MenuItemTodosCaixa", "Todos", ""},
        {"CAIXA", "MenuItemDosultimos3dias", "Dos últimos 3 dias", "Movimentação dos últimos 3 dias"},
    };
    for (const auto &caso : casos) {
        auto janela = abre(QLatin1String(caso.modulo), 201, false);
        QAction *a = janela->ItensMenu.value(QLatin1String(caso.item));
        ASSERT_NE(a, nullptr) << caso.item;
        EXPECT_EQ(a->text(), QString::fromUtf8(caso.legenda));
        EXPECT_TRUE(janela->MenuExibir->actions().contains(a)) << caso.item;
        a->trigger();
        EXPECT_EQ(janela->Filtro.sBrowseTempDescricao, QString::fromUtf8(caso.descricao)) << caso.item;
        if (QLatin1String(caso.item) == QLatin1String("MenuItemCaixaDiario")) {
            // only the rows of the cash account: the hand-typed pairs' 201 side among them
            janela->LeTodosRegistros();
            EXPECT_GE(janela->cdsModulo.recordCount(), 2);
            for (janela->cdsModulo.first(); !janela->cdsModulo.eof(); janela->cdsModulo.next())
                EXPECT_EQ(janela->cdsModulo.fieldByName(QStringLiteral("ID_CTAPLA")).asInteger(), 201);
        }
    }
    auto diario = abre();
    QAction *plano = diario->ItensMenu.value(QStringLiteral("PlanodeContasXContasaPagareReceber1"));
    ASSERT_NE(plano, nullptr);
    EXPECT_EQ(plano->text(), QStringLiteral("Contas a Receber / Pagar por Plano de Contas"));
}

// An entry posted by another module and a pair of another movement date are refused with their messages.
TEST_F(DailyBrowseActions, EntriesPostedElsewhereOrOfAnotherDateAreRefused)
{
    auto janela = abre();
    const SaldosContas antes = FotografaSaldos(conexao());
    exclui(*janela, outroModulo);
    EXPECT_EQ(hook->texts(), QStringList{kMovimentoSemVinculo});
    for (int id : outraData) {
        exclui(*janela, id);
        EXPECT_EQ(hook->texts(), QStringList{kMovimentoDatasDiferentes});
    }
    EXPECT_EQ(estado(), QStringLiteral("0 2 0"));
    EXPECT_EQ(TextoDiferencas(antes, FotografaSaldos(conexao())), "");
}

// A failed bank mirror leaves the entries, their links and the bank as they were.
TEST_F(DailyBrowseActions, AFailedMirrorLeavesEverythingAsItWas)
{
    auto janela = abre();
    const SaldosContas antes = FotografaSaldos(conexao());
    exec(QStringLiteral("create exception EX_TESTE_DIARIO_PAR 'falha injetada'"));
    exec(QStringLiteral("create trigger TG_TESTE_DIARIO_PAR for TB_BANCO_CTA_MOVTO before insert as begin exception "
                        "EX_TESTE_DIARIO_PAR; end"));
    exclui(*janela, par[0]);
    exec(QStringLiteral("drop trigger TG_TESTE_DIARIO_PAR"));
    exec(QStringLiteral("drop exception EX_TESTE_DIARIO_PAR"));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Não foi possível gravar os dados."));
    EXPECT_EQ(estado(), QStringLiteral("0 2 0"));
    EXPECT_EQ(TextoDiferencas(antes, FotografaSaldos(conexao())), "");
}

} // namespace
} // namespace tavil::test
