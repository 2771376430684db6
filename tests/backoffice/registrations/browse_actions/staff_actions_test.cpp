// The employee and discount modules' writing actions through their browse windows: deactivation instead
// of deleting, the extras of the listed employees, and a discount reversed with its counter-entries.
#include "registration_actions_fixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include "backoffice/registrations/browse_actions/staff_actions.h"
#include "backoffice/registrations/staff/desconto_funcionario.h"
#include "modal_script.h"
#include "shared/routines/business/parameter_rows.h"

using namespace tavil;
using namespace tavil::test;
using platform::AnswerNo;
using platform::Currency;

namespace {

// These ids repeat the literals in the inserts of SetUpTestSuite, so a change here must be made
// there too. The first three are chart-of-accounts rows; kBanco is a row of TB_BANCO_CTA that
// points to account 902.
constexpr int kCaixa = 900, kDescontos = 901, kPlanoBanco = 902, kBanco = 77;

// The tests share the accounts created once for the suite, and each one works on employees of its
// own, ids 41 to 48. A new test needs an unused id. Movements are compared with counts taken
// inside the test, not with fixed totals.
class AcoesFuncionariosTest : public AcoesCadastrosTest
{
protected:
    // This static method hides the one of the base class, so the base has to be called explicitly,
    // and before the first insert that builds on its setup.
    static void SetUpTestSuite()
    {
        AcoesCadastrosTest::SetUpTestSuite();
        executaSql(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (900, '1.1', 'CAIXA')"));
        executaSql(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (901, '3.1', "
                                  "'DESCONTOS DE FUNCIONARIOS')"));
        executaSql(QStringLiteral("insert into TB_PLANO_CONTAS (ID_CTAPLA, COD_CONTA, DESCRICAO) values (902, '1.2', "
                                  "'BANCO DO POVO')"));
        executaSql(QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_CTAPLA, DESCRICAO, STATUS) values (77, 902, "
                                  "'BANCO DO POVO', 'A')"));
        // Same account as kDescontos, which desconto() passes when saving; the reversal test
        // expects its credit there.
        shared::GravaParametro(*shared::ConexaoPrincipal, QStringLiteral("CTA_DESC_FUNC"), QStringLiteral("901"),
                               QStringLiteral("Conta de descontos de funcionários"), 0, false);
    }
    // EXTRA starts at 55, a value that no calculation in these tests yields, so a written 0 or 150
    // can be told from an untouched row. The salary goes into the SQL without quotes and must be a
    // plain numeric literal; name and status must not contain an apostrophe.
    static void funcionario(int id, const char *nome, const char *status, const char *salario)
    {
        // The first arg() fills %1; the call with three arguments then fills %2 to %4 in one pass,
        // so a percent sign in a name is not taken for a placeholder.
        executaSql(QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS, SALARIO, EXTRA) values "
                                  "(%1, '%2', '%3', %4, 55)")
                       .arg(id)
                       .arg(QLatin1String(nome), QLatin1String(status), QLatin1String(salario)));
    }
    // A discount saved as the discount form saves it: from the cash or a bank account.
    static int desconto(int idFuncionario, const char *nome, Currency valor, bool banco)
    {
        backoffice::DescontoFuncionario d;
        d.idFuncionario = idFuncionario;
        d.nomeFuncionario = QLatin1String(nome);
        d.idDesc = 1;
        d.valor = valor;
        d.historico = QStringLiteral("VALE");
        d.mesAno = QStringLiteral("03/26");
        // The origin decides which account the reversal must hit: ledger account 902 with bank
        // account 77, or ledger account 900 with bank account id 0 for the cash.
        d.origem = banco ? backoffice::ContaOrigem{kPlanoBanco, kBanco, QStringLiteral("BANCO DO POVO"), QStringLiteral("1.2")}
                         : backoffice::ContaOrigem{kCaixa, 0, QStringLiteral("CAIXA"), QStringLiteral("1.1")};
        // This date and the history above reappear in the text of the counter-entry, "Estorno de
        // 05/03/2026-VALE".
        d.data = QDate(2026, 3, 5);
        d.dataEstacao = QDate(2026, 3, 5);
        d.hora = QStringLiteral("10:00");
        QString erro;
        // EXPECT rather than ASSERT, because the fatal form works only in functions returning
        // void. After a failed save the test therefore goes on with the returned id.
        const int id = backoffice::GravaDescontoFuncionario(*shared::ConexaoPrincipal, d, kDescontos, &erro);
        EXPECT_GT(id, 0) << erro.toStdString();
        return id;
    }
    // Counts the whole table, so only the difference from an earlier call says anything.
    static int movimentosDiarios() { return contaSql(QStringLiteral("select count(*) from TB_MOVDIARIO")); }
    static int movimentosBancarios() { return contaSql(QStringLiteral("select count(*) from TB_BANCO_CTA_MOVTO")); }
};

} // namespace

TEST_F(AcoesFuncionariosTest, FuncionarioEhDesativadoEmVezDeExcluido)
{
    funcionario(41, "JOAO PEREIRA", "A", "2000");
    auto janela = abre(QStringLiteral("FUNCIONARIOS"), QStringLiteral("ID_FUNCIONARIO"), 41);
    clica(*janela, "ImageButtonExcluir");
    EXPECT_EQ(perguntas(), QStringList{"Não é possível excluir funcionário.\n\nDesativar o cadastro de: JOAO PEREIRA?"});
    EXPECT_EQ(mensagens(), QStringList{"Cadastro desativado."});
    EXPECT_EQ(textoSql(QStringLiteral("select STATUS from TB_FUNCIONARIO where ID_FUNCIONARIO = 41")), QStringLiteral("I"));
    // The deactivation must also leave exactly one audit row naming the employee.
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_FUNC_AUDITORIA_SIS where ID_AUDTIPO = 12 and "
                                      "DESCRICAO = 'Cadastro do funcionário 41'")),
              1);
    // once more: already inactive
    hook->clear();
    janela->LeTodosRegistros();
    ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_FUNCIONARIO"), 41));
    clica(*janela, "ImageButtonExcluir");
    EXPECT_EQ(textos(), QStringList{"O cadastro já está desativado."});
}

TEST_F(AcoesFuncionariosTest, ExtrasDaoOPercentualDoSalarioAosAtivosListados)
{
    funcionario(42, "MARTA LIMA", "A", "1500");
    funcionario(43, "PAULO REIS", "I", "3000");
    auto janela = abre(QStringLiteral("FUNCIONARIOS"));
    // every employee listed, the inactive one too
    janela->Filtra(QStringLiteral("TEMPORÁRIO-TODOS os Funcionários"));
    QAction *extras = item(*janela, "MenuItemZerarExtras");
    ASSERT_NE(extras, nullptr);
    ASSERT_TRUE(extras->isEnabled());
    // The script is set up before trigger(), because the dialog opens and is answered while
    // trigger() is still running; the results can be checked right after it returns.
    RoteiroModal roteiro;
    roteiro.passo(QStringLiteral("FormPercentualExtras"), [](QWidget *w) {
        auto *edit = w->findChild<QLineEdit *>(QStringLiteral("EditPercentual"));
        EXPECT_EQ(edit->text(), QStringLiteral("0"));
        edit->setText(QStringLiteral("10"));
        w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    extras->trigger();
    // Shows that the dialog really appeared and the step ran, so its expectations were not skipped
    // silently.
    EXPECT_TRUE(roteiro.concluido());
    EXPECT_EQ(textos(), (QStringList{"Zerar extras?", "Dados gravados com sucesso."}));
    // 10 percent of 1500 is 150. The inactive employee does not keep the old 55 but is written
    // with 0, although 10 percent of 3000 would be 300.
    EXPECT_EQ(textoSql(QStringLiteral("select EXTRA from TB_FUNCIONARIO where ID_FUNCIONARIO = 42")), QStringLiteral("150"));
    EXPECT_EQ(textoSql(QStringLiteral("select EXTRA from TB_FUNCIONARIO where ID_FUNCIONARIO = 43")), QStringLiteral("0"));
}

// Needs neither window nor database. An empty text counts as 0, surrounding blanks are ignored,
// comma and point both work as decimal separator, and 7,555 is rounded to two places as 7.56.
TEST(PercentualExtras, LeituraDoTextoDigitado)
{
    struct Caso
    {
        const char *texto;
        bool valido;
        double percentual;
    } casos[] = {{"10", true, 10}, {"", true, 0}, {" 7,555 ", true, 7.56}, {"2.5", true, 2.5}, {"dez", false, 0}};
    for (const Caso &c : casos) {
        // No case expects -1, so a valid text whose result was never stored fails the comparison
        // below. For an invalid text the value is not checked.
        double p = -1;
        EXPECT_EQ(backoffice::LePercentualExtras(QLatin1String(c.texto), &p), c.valido) << c.texto;
        if (c.valido)
            EXPECT_DOUBLE_EQ(p, c.percentual) << c.texto;
    }
    // Two ways to a zero extra: an active employee at 0 percent, and an inactive one at 10
    // percent, where an active one would get 150.
    EXPECT_EQ(backoffice::ExtraFuncionario({1, Currency(1500), QStringLiteral("A")}, 0), Currency());
    EXPECT_EQ(backoffice::ExtraFuncionario({1, Currency(1500), QStringLiteral("I")}, 10), Currency());
}

TEST_F(AcoesFuncionariosTest, PercentualInvalidoNaoGravaNada)
{
    funcionario(44, "RITA GOMES", "A", "1000");
    auto janela = abre(QStringLiteral("FUNCIONARIOS"));
    RoteiroModal roteiro;
    roteiro.passo(QStringLiteral("FormPercentualExtras"), [](QWidget *w) {
        w->findChild<QLineEdit *>(QStringLiteral("EditPercentual"))->setText(QStringLiteral("dez"));
        w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    item(*janela, "MenuItemZerarExtras")->trigger();
    EXPECT_EQ(mensagens(), QStringList{"\"dez\" não é um percentual válido."});
    // Still the 55 from the insert: the refused text was not treated as 0, which would have
    // cleared the extra.
    EXPECT_EQ(textoSql(QStringLiteral("select EXTRA from TB_FUNCIONARIO where ID_FUNCIONARIO = 44")), QStringLiteral("55"));
}

TEST_F(AcoesFuncionariosTest, EstornoDeDescontoPeloBancoGravaAContrapartida)
{
    funcionario(45, "LUCAS MOTA", "A", "1800");
    const int id = desconto(45, "LUCAS MOTA", Currency(150), true);
    // Taken after the discount is saved, so the differences below belong to the reversal alone.
    const int diarios = movimentosDiarios(), bancarios = movimentosBancarios();
    // Marks the newest bank movement so far; rows with a higher id are the ones the reversal
    // added.
    const int maxBanco = contaSql(QStringLiteral("select max(ID_MOVBCO) from TB_BANCO_CTA_MOVTO"));
    auto janela = abre(QStringLiteral("DESCONTOS"), QStringLiteral("ID_FUNDESC"), id);
    clica(*janela, "ImageButtonExcluir");
    EXPECT_EQ(textos(), (QStringList{"O sistema não permite excluir lançamentos.\nO lançamento será estornado.\nProsseguir?",
                                     "Registro estornado."}));
    EXPECT_EQ(textoSql(QStringLiteral("select TIPO_LACTO from TB_FUNC_DESCONTO where ID_FUNDESC = %1").arg(id)),
              QStringLiteral("E"));
    // one counter-movement: the outflow of 150 comes back as a credit
    ASSERT_EQ(movimentosBancarios(), bancarios + 1);
    // Shared tail of the queries below. It yields a single row because the assertion above stops
    // the test unless exactly one movement was added.
    const QString novo = QStringLiteral("from TB_BANCO_CTA_MOVTO where ID_MOVBCO > %1").arg(maxBanco);
    EXPECT_EQ(textoSql(QStringLiteral("select VALOR ") + novo), QStringLiteral("150"));
    EXPECT_EQ(textoSql(QStringLiteral("select TIP_MOVTO ") + novo), QStringLiteral("C"));
    EXPECT_EQ(textoSql(QStringLiteral("select TIPO_LACTO ") + novo), QStringLiteral("E"));
    EXPECT_EQ(textoSql(QStringLiteral("select ID_CONTA ") + novo), QStringLiteral("77"));
    EXPECT_EQ(textoSql(QStringLiteral("select HISTORICO ") + novo), QStringLiteral("Estorno de 05/03/2026-VALE"));
    // the bank's balance of the discount and its reversal is 0
    EXPECT_EQ(textoSql(QStringLiteral("select sum(VALOR) from TB_BANCO_CTA_MOVTO where ID_CONTA = 77")), QStringLiteral("0"));
    // two ledger rows, both linked to the discount; the credit linked to the counter-movement
    ASSERT_EQ(movimentosDiarios(), diarios + 2);
    // Two links from saving the discount and two from its reversal.
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_FUNC_MOVTO where ID_FUNDESC = %1").arg(id)), 4);
    // The reversal credits the discount account 901 and debits the bank's account 902, one row
    // each.
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_MOVDIARIO m join TB_FUNC_MOVTO f on f.ID_MOVTO = "
                                      "m.ID_MOVTO where f.ID_FUNDESC = %1 and m.HISTORICO starting with 'Estorno' and "
                                      "m.TIP_MOVTO = 'C' and m.ID_CTAPLA = 901")
                           .arg(id)),
              1);
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_MOVDIARIO m join TB_FUNC_MOVTO f on f.ID_MOVTO = "
                                      "m.ID_MOVTO where f.ID_FUNDESC = %1 and m.HISTORICO starting with 'Estorno' and "
                                      "m.TIP_MOVTO = 'D' and m.ID_CTAPLA = 902")
                           .arg(id)),
              1);
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_BANCO_MOVDIARIO where ID_MOVBCO > %1").arg(maxBanco)), 1);
    // a reversal is not reversed again
    hook->clear();
    // The reload brings in the type E set by the first click, which is what makes the second one
    // end in a refusal without a question.
    janela->LeTodosRegistros();
    ASSERT_TRUE(janela->cdsModulo.locate(QStringLiteral("ID_FUNDESC"), id));
    clica(*janela, "ImageButtonExcluir");
    EXPECT_EQ(textos(), QStringList{"Este lançamento é um estorno e não pode ser estornado novamente."});
}

TEST_F(AcoesFuncionariosTest, EstornoDeDescontoDoCaixaNaoMexeNoBanco)
{
    funcionario(46, "VERA CRUZ", "A", "1200");
    const int id = desconto(46, "VERA CRUZ", Currency(80), false);
    const int diarios = movimentosDiarios(), bancarios = movimentosBancarios();
    auto janela = abre(QStringLiteral("DESCONTOS"), QStringLiteral("ID_FUNDESC"), id);
    clica(*janela, "ImageButtonExcluir");
    EXPECT_EQ(mensagens(), QStringList{"Registro estornado."});
    EXPECT_EQ(movimentosBancarios(), bancarios);
    EXPECT_EQ(movimentosDiarios(), diarios + 2);
    // For a cash discount the debit goes to 900, while the bank movements stay as they were.
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_MOVDIARIO m join TB_FUNC_MOVTO f on f.ID_MOVTO = "
                                      "m.ID_MOVTO where f.ID_FUNDESC = %1 and m.HISTORICO starting with 'Estorno' and "
                                      "m.TIP_MOVTO = 'D' and m.ID_CTAPLA = 900")
                           .arg(id)),
              1);
}

TEST_F(AcoesFuncionariosTest, FalhaNoSegundoLancamentoNaoMudaNada)
{
    funcionario(47, "IVO SALES", "A", "1200");
    const int id = desconto(47, "IVO SALES", Currency(60), true);
    const int diarios = movimentosDiarios(), bancarios = movimentosBancarios();
    const int vinculos = contaSql(QStringLiteral("select count(*) from TB_FUNC_MOVTO"));
    executaSql(QStringLiteral("create exception E_TESTE_ESTORNO 'falha injetada'"));
    // Only the debit row of a reversal raises the exception; other ledger inserts pass. The
    // exception must exist before the trigger that names it and is dropped after it.
    executaSql(QStringLiteral("create trigger TR_TESTE_ESTORNO for TB_MOVDIARIO before insert as begin "
                              "if (new.TIP_MOVTO = 'D' and new.HISTORICO starting with 'Estorno') then "
                              "exception E_TESTE_ESTORNO; end"));
    auto janela = abre(QStringLiteral("DESCONTOS"), QStringLiteral("ID_FUNDESC"), id);
    clica(*janela, "ImageButtonExcluir");
    // Removed right after the click, before any check, so that later reversals in the same
    // database are not hit.
    executaSql(QStringLiteral("drop trigger TR_TESTE_ESTORNO"));
    executaSql(QStringLiteral("drop exception E_TESTE_ESTORNO"));
    EXPECT_EQ(mensagens(), QStringList{"Não foi possível gravar os dados."});
    // The type is still D and all three counts match their starting values, so nothing written
    // before the failure may remain.
    EXPECT_EQ(textoSql(QStringLiteral("select TIPO_LACTO from TB_FUNC_DESCONTO where ID_FUNDESC = %1").arg(id)),
              QStringLiteral("D"));
    EXPECT_EQ(movimentosDiarios(), diarios);
    EXPECT_EQ(movimentosBancarios(), bancarios);
    EXPECT_EQ(contaSql(QStringLiteral("select count(*) from TB_FUNC_MOVTO")), vinculos);
}

TEST_F(AcoesFuncionariosTest, RespostaNaoAoEstornoNaoMudaNada)
{
    funcionario(48, "EDU NUNES", "A", "1200");
    const int id = desconto(48, "EDU NUNES", Currency(30), false);
    const int diarios = movimentosDiarios();
    auto janela = abre(QStringLiteral("DESCONTOS"), QStringLiteral("ID_FUNDESC"), id);
    // Set before the click that asks the question. In the other tests no answer is given and the
    // action goes ahead.
    hook->answers = {AnswerNo};
    clica(*janela, "ImageButtonExcluir");
    // The list leaves out questions, so empty means that neither success nor an error was
    // reported.
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(movimentosDiarios(), diarios);
}
